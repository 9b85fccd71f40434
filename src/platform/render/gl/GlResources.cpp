/*
 * Keeps GL objects in step with the meshes, textures and shaders the renderer asks for, making
 * them on first request and returning the stored ones afterwards. Meshes are looked up by address
 * and refilled when their version differs; textures and programs are searched by shared pointer
 * and stay until destruction. Asking for a mesh marks it, and purgeMeshes() deletes the unmarked
 * ones and clears the marks. A requested texture stays bound on its own unit, and bindTextures()
 * restores those bindings after other code has changed them.
 */
#include "platform/render/gl/GlResources.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/RenderShaders.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Must name as many components as internalFormatOf() does for the same count; counts outside 1 to
// 3 are read as four.
GLenum formatOf(int channels) {
    switch (channels) {
        case 1:
            return GL_RED;
        case 2:
            return GL_RG;
        case 3:
            return GL_RGB;
        default:
            return GL_RGBA;
    }
}

GLenum internalFormatOf(int channels) {
    switch (channels) {
        case 1:
            return GL_R8;
        case 2:
            return GL_RG8;
        case 3:
            return GL_RGB8;
        default:
            return GL_RGBA8;
    }
}

// A mipmapped texture with the levels made on the CPU.
GLuint upload(const Texture& t) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are read without padding. With the default alignment of 4, a three-channel row 5 pixels
    // wide (15 bytes) would be taken as 16 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = formatOf(t.image.channels);
    TextureImage level = t.image;
    int n = 0;
    // Stops at 1x1 or after mipLevels levels, 0 meaning the full chain: with mipLevels 3 it
    // uploads levels 0, 1 and 2 and leaves n at 2.
    for (;; ++n) {
        glTexImage2D(GL_TEXTURE_2D, n, GLint(internalFormatOf(t.image.channels)), level.width,
                     level.height, 0, format, GL_UNSIGNED_BYTE, level.pixels.data());
        if ((level.width == 1 && level.height == 1) || (t.mipLevels > 0 && n + 1 >= t.mipLevels))
            break;
        level = level.halved();
    }
    const GLint wrap = t.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // n is the last level uploaded. Without this limit a chain cut short would be incomplete and
    // could not be sampled with a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return id;
}

void release(GlResources::GlMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
}

}  // namespace

GlResources::~GlResources() {
    for (auto& [mesh, entry] : meshes_) release(entry.gl);
    for (TextureEntry& t : textures_) glDeleteTextures(1, &t.id);
}

void GlResources::attribute(unsigned index, int size, int stride, std::size_t offset,
                            unsigned divisor) {
    glEnableVertexAttribArray(index);
    // The vertex array records the buffer bound at this moment, so the right array buffer must be
    // bound first; the offset travels as a pointer but counts bytes into that buffer.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, divisor);
}

void GlResources::meshAttributes() {
    const auto stride = int(sizeof(Mesh::Vertex));
    attribute(0, 3, stride, offsetof(Mesh::Vertex, position));
    attribute(1, 3, stride, offsetof(Mesh::Vertex, normal));
    attribute(2, 2, stride, offsetof(Mesh::Vertex, uv));
    attribute(3, 4, stride, offsetof(Mesh::Vertex, color));
    attribute(4, 4, stride, offsetof(Mesh::Vertex, extra));
}

GlResources::GlMesh& GlResources::mesh(const Mesh& mesh) {
    MeshEntry& e = meshes_[&mesh];
    e.used = true;
    GlMesh& g = e.gl;
    if (g.vao && g.version == mesh.version()) return g;
    // A changed mesh keeps its buffers' names, so the vertex arrays made over them stay good.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        meshAttributes();
    } else {
        // The index buffer binding belongs to the vertex array and comes back with it; the array
        // buffer binding does not, so it is set again.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Mesh::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding is not recorded in this mesh's vertex array.
    glBindVertexArray(0);
    g.count = int(mesh.indices.size());
    g.version = mesh.version();
    return g;
}

void GlResources::purgeMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.used) {
            release(it->second.gl);
            it = meshes_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

int GlResources::texture(const std::shared_ptr<const Texture>& texture) {
    for (const TextureEntry& t : textures_)
        if (t.texture == texture) return t.unit;
    TextureEntry e{texture, 0, kFirstUnit + int(textures_.size())};
    // upload() binds on the active unit, so the unit is chosen first: the third texture gets 8 + 2
    // = 10.
    glActiveTexture(GLenum(GL_TEXTURE0 + e.unit));
    e.id = upload(*texture);
    glActiveTexture(GL_TEXTURE0);
    textures_.push_back(std::move(e));
    return textures_.back().unit;
}

void GlResources::bindTextures() const {
    for (const TextureEntry& t : textures_) {
        glActiveTexture(GLenum(GL_TEXTURE0 + t.unit));
        glBindTexture(GL_TEXTURE_2D, t.id);
    }
    glActiveTexture(GL_TEXTURE0);
}

const GlProgram* GlResources::program(const std::shared_ptr<const Shader>& shader) {
    for (const ProgramEntry& p : programs_)
        if (p.shader == shader) return p.program.valid() ? &p.program : nullptr;
    ProgramEntry e{shader, {}};
    const std::string prelude = RenderShaders::prelude;
    if (!e.program.build(shader->name, prelude + shader->vertex, prelude + shader->fragment))
        log_->error("renderer: " + e.program.error());
    // A failed program is stored too, so the next search finds it and returns nullptr without
    // building or logging again.
    programs_.push_back(std::move(e));
    const GlProgram& p = programs_.back().program;
    return p.valid() ? &p : nullptr;
}

}  // namespace platform
