#pragma once
// The GL copies of what the game hands the renderer: a vertex array per mesh (uploaded again
// when its version changes), a texture per image, each on a texture unit of its own, and a
// linked program per shader with the renderer's prelude in front; textures and programs are
// kept for the renderer's life, meshes while renderers use them. A program that does not
// build is reported once and its renderers are left out. Needs a current GL context.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/GlProgram.h"

namespace platform {

class Log;
class Mesh;
struct Shader;
struct Texture;

class GlResources {
public:
    struct GlMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        std::uint64_t version = 0;
    };

    explicit GlResources(Log& log) : log_(&log) {}
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // The mesh in GL, up to date; `used` marks it kept by the next purge.
    GlMesh& mesh(const Mesh& mesh);
    // The unit the texture is bound on.
    int texture(const std::shared_ptr<const Texture>& texture);
    // nullptr when the shader does not build.
    const GlProgram* program(const std::shared_ptr<const Shader>& shader);
    // Binds every texture to its unit again (an overlay may have used the units).
    void bindTextures() const;
    // Forgets the meshes not asked for since the last purge.
    void purgeMeshes();

    // Sets the vertex attributes of Mesh::Vertex on the bound vertex array from the bound
    // buffer.
    static void meshAttributes();
    // One attribute of floats from the bound array buffer; divisor 1 for one per instance.
    static void attribute(unsigned index, int size, int stride, std::size_t offset,
                          unsigned divisor = 0);

    // Units below this one are left to the overlay.
    static constexpr int kFirstUnit = 8;

private:
    struct MeshEntry {
        GlMesh gl;
        bool used = true;
    };
    struct TextureEntry {
        std::shared_ptr<const Texture> texture;
        unsigned id = 0;
        int unit = 0;
    };
    struct ProgramEntry {
        std::shared_ptr<const Shader> shader;
        GlProgram program;
    };

    Log* log_;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::vector<TextureEntry> textures_;
    // A deque, so that a program once handed out stays where it is.
    std::deque<ProgramEntry> programs_;
};

}  // namespace platform
