/*
 * Draws a scene frame with OpenGL: the listed mesh renderers, the line ribbons, then an optional
 * overlay. draw() refreshes the scene list, turns it into sorted items and then into batches, and
 * runs drawCamera() for each camera. Items with a static material sort to the front, and later
 * steps stop at the first that is not static. For the first camera those items are shaded into an
 * off-screen buffer, and copyStatic() copies that picture to the screen while camera and content
 * stay the same. Where window buffers keep their content, the patches narrow the copy to what
 * moving things covered. The calls need a current GL context, and Gl holds the state they share.
 */
#include "platform/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/LineMesh.h"
#include "platform/render/gl/RenderShaders.h"
#include "platform/render/gl/RendererPatches.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Where an instanced material's per-instance data starts: the model matrix, then its
// properties.
constexpr unsigned kModelLocation = 5, kFirstPropertyLocation = 9;
// The model matrix takes locations 5 to 8 and the properties 9 to 15, which uses up the 16 vertex
// attributes GL guarantees. A material that lists more has the rest left out of its instance data.
constexpr std::size_t kMaxInstanceProperties = 7;
// The highlight of renderers drawn without a material.
constexpr float kPlainGloss = 0.3f;
// The window buffers a swap may take turns with: a buffer drawn now was last drawn at most this
// many frames ago.
constexpr int kKeptFrames = 3;

// Mesa's software renderers draw into buffers of their own that a swap copies out, so what a
// frame drew is still there when that buffer is drawn again; a GPU's swap may hand back a
// buffer of anything.
bool keepsWindowBuffers() {
    // glGetString gives null when it fails, and the answer is then no: the whole picture is copied
    // each frame, which is slower but does not depend on old buffer content.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string_view renderer(name);
    return renderer.find("llvmpipe") != std::string_view::npos ||
           renderer.find("softpipe") != std::string_view::npos;
}

// What every shader's prelude reads of the camera, the light and the fog.
struct CameraUniforms {
    // The defaults are what the background's shader gets when the scene has no camera; light and
    // fog are still filled in from the settings then.
    Mat4 viewProj{1};
    Vec3 eye{0}, forward{0}, right{0}, up{0};
    // ortho is 1 for an orthographic camera and 0 for a perspective one. pixel is the world height
    // of one screen pixel, for a perspective camera at distance 1.
    float ortho = 0, pixel = 0;
    Vec3 light{0, 1, 0};
    // Fog colour in xyz, already raised to the power 2.2, and density in w; a density of 0 stands
    // for no fog.
    Vec4 fog{0};
};

// Needs `p` in use, since both branches set uniforms of the bound program.
void setValue(const GlProgram& p, const std::string& name, const ShaderProperties::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::vector<Vec3>>) {
                // The array goes straight to the GL, past GlProgram's record of values already
                // set, so it is uploaded on each call. It is read as one run of floats, which
                // needs Vec3 to be three packed floats. An empty vector leaves the uniform as it
                // was.
                if (!v.empty()) glUniform3fv(p.uniform(name), GLsizei(v.size()), &v[0].x);
            } else {
                p.set(name, v);
            }
        },
        value);
}

// Sets blending, depth writes and culling, but leaves the depth test to the caller. Each of the
// three is set either way, so nothing of the previous material's choice lingers.
void applyState(const Material& m) {
    switch (m.blend) {
        case Material::Blend::Opaque:
            glDisable(GL_BLEND);
            break;
        case Material::Blend::Alpha:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Material::Blend::Darken:
            glEnable(GL_BLEND);
            // The source colour is dropped and the picture is scaled by one minus the source's
            // alpha: an alpha of 0.25 leaves 75% of what was there.
            glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
    glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
    if (m.cull == Material::Cull::Back) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

// The depth format matching the screen's depth buffer, which a depth copy needs (0 for a screen
// without one); false when no renderbuffer format matches it.
bool screenDepthFormat(GLenum& format) {
    // Asking the size of a buffer the screen lacks is an error: ask whether it is there first.
    auto bits = [](GLenum attachment, GLenum size) {
        // Both start out as "absent", so an attachment the screen lacks reports 0 bits.
        GLint type = GL_NONE, value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &value);
        return value;
    };
    // GL_DEPTH and GL_STENCIL name attachments of the default framebuffer, so this has to run
    // while framebuffer 0 is bound.
    const GLint depth = bits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const GLint stencil = bits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    // For example, 24 depth bits with 8 of stencil give GL_DEPTH24_STENCIL8 and 24 without stencil
    // GL_DEPTH_COMPONENT24, while 16 with a stencil matches nothing. No depth at all counts as
    // success with format 0, and then only colour is copied.
    if (depth == 0)
        format = 0;
    else if (depth == 24)
        format = stencil > 0 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
    else if (depth == 16 && stencil == 0)
        format = GL_DEPTH_COMPONENT16;
    else if (depth == 32)
        format = stencil > 0 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
    else
        return false;
    return true;
}

}  // namespace

// Keeps the GL types out of the header. Batches point into `items` and `resources`, so those must
// not be rebuilt between prepareFrame() and the last draw of the frame.
struct Renderer::Gl {
    explicit Gl(Log& log) : resources(log) {}

    GlResources resources;
    GlProgram line;
    // For renderers without a material of their own.
    std::shared_ptr<Material> opaque, alpha;
    std::shared_ptr<const Mesh> box, sphere;
    // A core profile context draws nothing without a bound vertex array, even when the shader
    // reads no attributes, as with the background's triangle.
    GLuint emptyVao = 0;
    GLuint lineVao = 0, lineVertices = 0;

    // The first camera's static renderers, drawn once and copied to the screen each frame:
    // their shading is most of what the software renderer has to do.
    struct StaticCache {
        // The colour and depth are renderbuffers because the picture is only ever blitted, not
        // sampled.
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        GLenum depthFormat = 0;
        GLint samples = 0;
        // Whether the buffers hold a finished picture; new or resized ones start out without.
        bool valid = false;
        // Off for good once the screen's buffers turn out not to take the copy.
        bool usable = true;
        // The camera values and content list the stored picture was shaded with; a difference from
        // the current frame's means shading again.
        CameraUniforms camera;
        std::vector<std::uint64_t> content;
        // Leaves `usable` alone, so a resize can release and rebuild while a refusal by the screen
        // still lasts. Calling it twice does no harm, as the names are zeroed.
        void release() {
            if (fbo) glDeleteFramebuffers(1, &fbo);
            for (GLuint rb : {color, depth})
                if (rb) glDeleteRenderbuffers(1, &rb);
            fbo = color = depth = 0;
            width = height = 0;
            valid = false;
        }
    } cache;

    // This frame's renderers in drawing order, and the draws they make.
    struct Item {
        // The pointers are borrowed for one frame. `material` is set even for a renderer without
        // one, to the shared opaque or alpha material, and `plain` records that case so the
        // renderer's colour is used.
        const MeshRenderer* renderer;
        const Material* material;
        const Mesh* mesh;
        Mat4 model;
        bool plain;
    };
    // Batches keep the order of the items they start from, so the static ones come first here too.
    struct Batch {
        const Material* material;
        const GlProgram* program;
        GLuint vao;
        GLsizei count;
        GLsizei instances;
        // The one renderer of a draw that is not instanced.
        const Item* item;
    };
    std::vector<Item> items;
    std::vector<Batch> batches;
    // Rebuilt each frame and compared with the cache's own list.
    std::vector<std::uint64_t> staticContent;

    // What moving things and the overlay covered over the static picture, while only that is
    // copied back: with kept window buffers, one camera and an overlay that says where it drew.
    bool keptBuffers = false;
    // Holds for the current frame and can be switched off midway, when the static picture turns
    // out not to be copied or the buffers are multisampled.
    bool patching = false;
    RendererPatches patches{kKeptFrames};
    // Each drawn mesh's box in its own space.
    struct MeshBox {
        // 0 marks a box not measured yet.
        std::uint64_t version = 0;
        Vec3 lo{0}, hi{0};
    };
    // Keyed by address, so it is emptied when the scene list changes and an address may come to
    // belong to another mesh.
    std::map<const Mesh*, MeshBox> meshBoxes;
    const MeshBox& meshBox(const Mesh& mesh);

    // A vertex array per instanced mesh and material, over the mesh's buffers and a buffer of
    // its instances.
    struct InstanceArrays {
        GLuint vao = 0, buffer = 0;
        // The mesh's vertex array at the time this one was laid out. A different name now means
        // the mesh's buffers were made anew and the layout has to follow.
        GLuint meshVao = 0;
        std::size_t properties = 0;
        bool used = true;
    };
    std::map<std::pair<const Mesh*, const Material*>, InstanceArrays> instanced;
    // Scratch space for one batch at a time: 16 floats of matrix and 4 per property for each
    // instance.
    std::vector<float> instanceData;

    // The steps of a frame's preparation.
    // Lists the visible renderers in drawing order, counting them in `stats`.
    void listItems(const SceneDrawList& list, Stats& stats);
    // How `r` draws this frame; none when its mesh has no triangles.
    std::optional<Item> itemOf(const MeshRenderer& r) const;
    // What the static picture shows, to tell when it must be shaded afresh.
    void noteStaticContent(const RenderSettings& settings);
    // One draw per renderer, and one per mesh and material of an instanced material.
    void makeBatches();
    // The draw of every renderer from `first` on with `first`'s mesh and instanced material,
    // each marked `taken`, their instance data uploaded.
    Batch instancedBatch(std::size_t first, std::vector<bool>& taken, const GlProgram& program,
                         const GlResources::GlMesh& mesh);
    // Gathers the instance data of those renderers into instanceData; returns how many they are.
    GLsizei gatherInstances(std::size_t first, std::size_t properties, std::vector<bool>& taken);
    // The vertex array of `item`'s mesh and material, laid out for `properties` properties.
    InstanceArrays& instanceArrays(const Item& item, const GlResources::GlMesh& mesh,
                                   std::size_t properties);

    LineMesh lines;

    // Frees the GL objects created directly here; `resources` and `line` clean up after themselves
    // once this body has run. The context must still be current.
    ~Gl() {
        for (GLuint v : {emptyVao, lineVao})
            if (v) glDeleteVertexArrays(1, &v);
        if (lineVertices) glDeleteBuffers(1, &lineVertices);
        for (auto& [key, a] : instanced) {
            glDeleteVertexArrays(1, &a.vao);
            glDeleteBuffers(1, &a.buffer);
        }
        cache.release();
    }
};

// Counts renderers, not draw calls: twelve renderers sharing one instanced material give 12 though
// they may be a single draw. Materials are told apart by address, and one that drew nothing gives
// 0.
int Renderer::Stats::drawn(const Material& material) const {
    for (const auto& [m, n] : perMaterial)
        if (m == &material) return n;
    return 0;
}

// On failure the half-built renderer is destroyed on return, freeing what init() had already
// created, and `error` holds the reason.
std::unique_ptr<Renderer> Renderer::create(Log& log, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(log));
    // The caller reports the failure, once.
    if (!r->init(error)) return nullptr;
    return r;
}

Renderer::Renderer(Log& log) : log_(&log), gl_(std::make_unique<Gl>(log)), errors_(&log) {}

// Defined here because destroying the unique_ptr needs the full definition of Gl.
Renderer::~Renderer() = default;

bool Renderer::init(std::string& error) {
    // epoxy_gl_version() is ten times the major version plus the minor, so 33 is 3.3, and a
    // desktop context of 31 is refused with "offers 3.1". This comes first because the shaders and
    // calls below rely on that version.
    if (!epoxy_is_desktop_gl() ? epoxy_gl_version() < 30 : epoxy_gl_version() < 33) {
        error = "renderer: needs OpenGL 3.3 or OpenGL ES 3.0, the context offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    Gl& g = *gl_;
    const std::string prelude = RenderShaders::prelude;
    if (!g.line.build("line", prelude + RenderShaders::lineVertex,
                      prelude + RenderShaders::lineFragment)) {
        error = "renderer: " + g.line.error();
        return false;
    }
    g.opaque = std::make_shared<Material>(Shader::standard());
    g.alpha = std::make_shared<Material>(Shader::standard());
    g.alpha->blend = Material::Blend::Alpha;
    // Built now so that a failure stops the start-up with a message. Plain renderers depend on
    // this shader.
    if (!g.resources.program(Shader::standard())) {
        error = "renderer: the standard shader does not build";
        return false;
    }
    g.keptBuffers = keepsWindowBuffers();
    g.box = std::make_shared<const Mesh>(Mesh::box());
    g.sphere = std::make_shared<const Mesh>(Mesh::sphere(24, 16));

    glGenVertexArrays(1, &g.emptyVao);
    glGenVertexArrays(1, &g.lineVao);
    // Each attribute records the array buffer bound when it is set, so the buffer must be bound
    // before the three calls below. Its data can come later: drawCamera() fills it whenever there
    // are lines.
    glBindVertexArray(g.lineVao);
    glGenBuffers(1, &g.lineVertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.lineVertices);
    const auto lineStride = int(sizeof(LineMesh::Vertex));
    GlResources::attribute(0, 3, lineStride, offsetof(LineMesh::Vertex, position));
    GlResources::attribute(1, 4, lineStride, offsetof(LineMesh::Vertex, color));
    GlResources::attribute(2, 1, lineStride, offsetof(LineMesh::Vertex, across));
    glBindVertexArray(0);
    if (errors_.check("renderer set-up") > 0) {
        error = "renderer: GL error while setting up: " + errors_.last();
        return false;
    }
    return true;
}

// Makes sure an off-screen buffer of this size exists, and returns false when the static pass must
// be drawn straight to the screen. It is called with the screen bound and leaves the screen bound.
// New buffers hold no picture yet; the caller sees that from `valid`.
bool Renderer::prepareStaticCache(int width, int height) {
    Gl::StaticCache& c = gl_->cache;
    if (!c.usable) return false;
#ifdef __EMSCRIPTEN__
    // A WebGL canvas takes the copy without an error and shows none of it: the browser draws
    // the stored table every frame.
    return false;
#endif
    if (c.fbo && c.width == width && c.height == height) return true;
    c.release();
    // Read while the screen is still bound. A copy between multisampled buffers needs equal sample
    // counts on both sides, so the cache takes the screen's.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (!screenDepthFormat(c.depthFormat)) {
        c.usable = false;
        return false;
    }
    glGenFramebuffers(1, &c.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
    glGenRenderbuffers(1, &c.color);
    glBindRenderbuffer(GL_RENDERBUFFER, c.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, c.color);
    if (c.depthFormat) {
        glGenRenderbuffers(1, &c.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, c.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, c.depthFormat, width, height);
        // A format with stencil bits must be attached to both points at once for the framebuffer
        // to match the screen's.
        const bool stencil =
            c.depthFormat == GL_DEPTH24_STENCIL8 || c.depthFormat == GL_DEPTH32F_STENCIL8;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, c.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    c.samples = samples;
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A refusal is taken as lasting: `usable` goes off, so later frames do not try again.
    if (!complete) {
        c.release();
        c.usable = false;
        return false;
    }
    c.width = width;
    c.height = height;
    return true;
}

const Renderer::Gl::MeshBox& Renderer::Gl::meshBox(const Mesh& mesh) {
    MeshBox& entry = meshBoxes[&mesh];
    // The vertices are walked again only after the mesh's version moves. A mesh at version 0 is
    // measured on each call, since 0 also means unmeasured.
    if (entry.version == mesh.version() && entry.version != 0) return entry;
    entry.version = mesh.version();
    // Starts inside out, so that the first vertex sets both corners.
    entry.lo = Vec3(1e30f);
    entry.hi = Vec3(-1e30f);
    for (const auto& v : mesh.vertices) {
        entry.lo = glm::min(entry.lo, v.position);
        entry.hi = glm::max(entry.hi, v.position);
    }
    // Without vertices the corners would stay inside out; a point at the origin is at least a
    // valid box.
    if (mesh.vertices.empty()) entry.lo = entry.hi = Vec3(0);
    return entry;
}

// The order matters: noteStaticContent() and makeBatches() both read the sorted items, and the
// batches keep pointers to them. Clearing keeps the vectors' memory for the next frame.
void Renderer::prepareFrame(const RenderSettings& settings) {
    Gl& g = *gl_;
    g.items.clear();
    g.batches.clear();
    g.staticContent.clear();
    g.listItems(list_, stats_);
    g.noteStaticContent(settings);
    g.makeBatches();
}

void Renderer::Gl::listItems(const SceneDrawList& list, Stats& stats) {
    for (const Ref<MeshRenderer>& ref : list.meshes()) {
        const MeshRenderer* r = ref.get();
        // A listed reference may have lost its renderer since the list was made, so null is
        // skipped like a hidden one.
        if (!r || !r->isVisible()) continue;
        const std::optional<Item> item = itemOf(*r);
        if (!item) continue;
        items.push_back(*item);
        ++stats.meshes;
        auto counted = std::find_if(stats.perMaterial.begin(), stats.perMaterial.end(),
                                    [&](const auto& e) { return e.first == item->material; });
        if (counted == stats.perMaterial.end())
            stats.perMaterial.emplace_back(item->material, 1);
        else
            ++counted->second;
    }
    // Static ones first, then by queue; the scenes' order within a queue.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Having the static items in one run at the front is what lets noteStaticContent() and the
        // static pass stop at the first other item.
        if (a.material->isStatic != b.material->isStatic) return a.material->isStatic;
        return a.material->queue < b.material->queue;
    });
}

std::optional<Renderer::Gl::Item> Renderer::Gl::itemOf(const MeshRenderer& r) const {
    const bool plain = !r.material;
    // A colour with alpha 0.5 gets the blended material, one with alpha 1 the opaque one. The
    // colour itself is set as a uniform when the item is drawn.
    const Material* m = plain ? (r.color.a < 1.0f ? alpha : opaque).get() : r.material.get();
    const Mesh* mesh = r.sharedMesh      ? r.sharedMesh.get()
                       : r.drawsSphere() ? sphere.get()
                                         : box.get();
    if (mesh->indices.empty()) return std::nullopt;
    // A shared mesh is placed by the transform alone, while the built-in box and sphere take their
    // size and place from shapeMatrix().
    const Mat4 model = r.sharedMesh ? r.transform().localToWorld() : r.shapeMatrix();
    return Item{&r, m, mesh, model, plain};
}

// Writes down addresses and version numbers instead of the values themselves, so comparing two
// frames is a comparison of two number lists.
void Renderer::Gl::noteStaticContent(const RenderSettings& settings) {
    if (const Material* bg = settings.background.get()) {
        staticContent.push_back(std::uint64_t(reinterpret_cast<std::uintptr_t>(bg)));
        staticContent.push_back(bg->version());
    }
    for (const Item& item : items) {
        if (!item.material->isStatic) break;
        const Material& m = *item.material;
        // Six numbers per renderer, in drawing order, so hiding, moving, adding or reordering one
        // changes the list. The last packs the draw state: blend in the low four bits, depthWrite
        // at bit 4, cull from bit 5 up.
        for (std::uint64_t v : {std::uint64_t(reinterpret_cast<std::uintptr_t>(item.renderer)),
                                item.renderer->transform().version(), item.mesh->version(),
                                m.version(), item.renderer->properties.version(),
                                std::uint64_t(m.blend) | std::uint64_t(m.depthWrite) << 4 |
                                    std::uint64_t(m.cull) << 5})
            staticContent.push_back(v);
    }
}

// An instanced batch stands where its first renderer stood and draws later ones with it. They
// share its material, hence its queue and static flag, so none crosses into another group.
void Renderer::Gl::makeBatches() {
    std::vector<bool> taken(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (taken[i]) continue;
        const Item& item = items[i];
        const Material& m = *item.material;
        const GlProgram* program = resources.program(m.shader());
        // A shader that does not build drops its items from the frame, though they remain counted
        // in the stats.
        if (!program) continue;
        const GlResources::GlMesh& mesh = resources.mesh(*item.mesh);
        if (m.instanced())
            batches.push_back(instancedBatch(i, taken, *program, mesh));
        else
            batches.push_back({&m, program, mesh.vao, mesh.count, 1, &item});
    }
}

Renderer::Gl::Batch Renderer::Gl::instancedBatch(std::size_t first, std::vector<bool>& taken,
                                                 const GlProgram& program,
                                                 const GlResources::GlMesh& mesh) {
    const Item& item = items[first];
    const Material& m = *item.material;
    // Used for both the data and the layout below; the two have to agree on the count or the
    // stride would be off.
    const std::size_t props = std::min(m.instanceProperties.size(), kMaxInstanceProperties);
    const GLsizei instances = gatherInstances(first, props, taken);
    const InstanceArrays& a = instanceArrays(item, mesh, props);
    // Bound again here because instanceArrays() returns early, binding nothing, when the layout
    // still fits.
    glBindBuffer(GL_ARRAY_BUFFER, a.buffer);
    // Replaces the whole content each frame. With 10 instances of 2 properties that is 10 × 24
    // floats, 960 bytes. The vertex array refers to the buffer by name, so its layout stays good.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData.size() * sizeof(float)),
                 instanceData.data(), GL_STREAM_DRAW);
    return {&m, &program, a.vao, mesh.count, instances, nullptr};
}

GLsizei Renderer::Gl::gatherInstances(std::size_t first, std::size_t properties,
                                      std::vector<bool>& taken) {
    const Item& item = items[first];
    const Material& m = *item.material;
    instanceData.clear();
    GLsizei instances = 0;
    for (std::size_t j = first; j < items.size(); ++j) {
        const Item& other = items[j];
        // Starting at `first` is enough: an earlier item with the same mesh and material would
        // have taken this one already.
        if (other.material != &m || other.mesh != item.mesh) continue;
        taken[j] = true;
        ++instances;
        // The matrix goes in column by column, as glm stores it, which matches the four column
        // attributes set up in instanceArrays().
        const float* model = glm::value_ptr(other.model);
        instanceData.insert(instanceData.end(), model, model + 16);
        for (std::size_t k = 0; k < properties; ++k) {
            // Read from the renderer's own properties, not the material's. One that was never set
            // still adds four zeros, so each instance keeps the same length.
            const Vec4 v = other.renderer->properties.vec4(m.instanceProperties[k]);
            instanceData.insert(instanceData.end(), {v.x, v.y, v.z, v.w});
        }
    }
    return instances;
}

Renderer::Gl::InstanceArrays& Renderer::Gl::instanceArrays(const Item& item,
                                                           const GlResources::GlMesh& mesh,
                                                           std::size_t properties) {
    InstanceArrays& a = instanced[{item.mesh, item.material}];
    a.used = true;
    // Laid out again only when the mesh's vertex array or the number of properties differs;
    // otherwise just the buffer's data is new.
    if (a.vao && a.meshVao == mesh.vao && a.properties == properties) return a;
    // Bytes per instance: 2 properties give 24 floats, 96 bytes.
    const auto stride = int((16 + 4 * properties) * sizeof(float));
    if (!a.vao) {
        glGenVertexArrays(1, &a.vao);
        glGenBuffers(1, &a.buffer);
    }
    glBindVertexArray(a.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    // The index buffer binding belongs to the vertex array, so it must be set while that is bound;
    // the draw call then finds the indices by itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    GlResources::meshAttributes();
    // The attributes above keep pointing at the mesh's buffer; those set from here on read the
    // instance buffer and advance once per instance.
    glBindBuffer(GL_ARRAY_BUFFER, a.buffer);
    for (unsigned c = 0; c < 4; ++c)
        GlResources::attribute(kModelLocation + c, 4, stride, c * 4 * sizeof(float), 1);
    // Property 1, for example, sits at location 10 and starts 80 bytes in, after the 64 of the
    // matrix and the 16 of property 0.
    for (unsigned k = 0; k < properties; ++k)
        GlResources::attribute(kFirstPropertyLocation + k, 4, stride, (16 + 4 * k) * sizeof(float),
                               1);
    glBindVertexArray(0);
    a.meshVao = mesh.vao;
    a.properties = properties;
    return a;
}

// Runs one frame in a fixed order: list, batches, textures, cameras, overlay, and last the record
// of what was covered.
void Renderer::draw(Engine& engine) {
    Gl& g = *gl_;
    stats_ = {};
    if (list_.refresh(engine)) {
        // What the listed renderers no longer use goes; what they use stays even while hidden.
        for (const Ref<MeshRenderer>& ref : list_.meshes())
            if (const MeshRenderer* r = ref.get(); r && r->sharedMesh)
                g.resources.mesh(*r->sharedMesh);
        g.resources.purgeMeshes();
        g.meshBoxes.clear();
        // An entry goes if no batch used it since the previous refresh. The others have their mark
        // cleared, to be set again by instanceArrays() when they are drawn.
        for (auto it = g.instanced.begin(); it != g.instanced.end();) {
            if (!it->second.used) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.buffer);
                it = g.instanced.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    }
    // At least 1, since a minimised window may report 0 and the height is divided by in
    // drawCamera().
    const int width = std::max(engine.screen().width, 1),
              height = std::max(engine.screen().height, 1);
    glViewport(0, 0, width, height);
    const RenderSettings& settings = engine.renderSettings();
    prepareFrame(settings);
    // Each texture keeps a unit of its own, so that no unit changes between passes: Mesa's
    // software renderer revalidates a changed unit and can wait there for the pixels drawn so
    // far (it cost that renderer half the frame).
    g.resources.bindTextures();

    const std::vector<Camera*> cameras = list_.cameras();
    stats_.cameras = int(cameras.size());
    // Patching needs the covered places to be known, so an overlay that cannot tell where it drew
    // rules it out, as does more than one camera.
    const bool patching = g.keptBuffers && (!overlay_ || overlayCovered_) && cameras.size() == 1;
    // While patching is off nothing tracks what the window buffers hold, so the record starts
    // afresh both then and on the first frame it is on again.
    if (!patching || !g.patching) g.patches.reset(width, height);
    g.patching = patching;
    // Without a camera the screen is still cleared and given its background.
    if (cameras.empty()) drawCamera(nullptr, settings, true, width, height);
    bool first = true;
    for (const Camera* camera : cameras) {
        drawCamera(camera, settings, first, width, height);
        first = false;
    }
    errors_.check("3D passes");

    // Hands the overlay a plain GL state instead of whatever the last material left.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    if (overlay_) {
        overlay_();
        errors_.check("overlay");
    }
    // Checked again because drawCamera() may have given up patching. The overlay is asked for its
    // rectangles after it has drawn, and they are recorded before the frame is closed.
    if (g.patching) {
        if (overlayCovered_)
            for (const Rect& rect : overlayCovered_()) g.patches.cover(rect);
        g.patches.endFrame();
    }
}

// Brings the stored static picture to the screen, whole or in boxes. The places this frame's
// moving items will cover are noted before the boxes to restore are asked for.
void Renderer::copyStatic(const Mat4& viewProj, bool shadedNow, int width, int height) {
    Gl& g = *gl_;
    Gl::StaticCache& c = g.cache;
    // Multisampled buffers resolve on a copy to the screen: only a whole one is the same.
    if (c.samples > 0) g.patching = false;
    // A picture shaded just now differs from what the window buffers hold, so the record of
    // covered places no longer tells what to restore.
    if (shadedNow || !g.patching) g.patches.reset(width, height);
    if (g.patching)
        for (const Gl::Item& item : g.items) {
            if (item.material->isStatic) continue;
            // An item that writes no depth spoils only the colour, so its place needs no depth
            // copy.
            const bool depth = item.material->depthWrite;
            // The box from reach_ is in world space and goes with viewProj alone; the mesh's box
            // further down is in its own space and needs the model matrix too.
            if (const std::optional<Bounds> b = reach_ ? reach_(*item.renderer) : std::nullopt) {
                g.patches.cover(viewProj, b->min(), b->max(), depth);
            } else if (item.material->instanced()) {
                // No box is worked out for an instanced item, so without one from reach_ the whole
                // screen counts as covered.
                g.patches.cover(RendererPatches::Box{0, 0, width, height}, depth);
            } else {
                const Gl::MeshBox& box = g.meshBox(*item.mesh);
                g.patches.cover(viewProj * item.model, box.lo, box.hi, depth);
            }
        }
    // A scissor left on would cut the blits short.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, c.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const GLbitfield depthBit = c.depthFormat ? GL_DEPTH_BUFFER_BIT : 0;
    auto copy = [&](const RendererPatches::Box& b, GLbitfield mask) {
        // Source and target rectangles are equal, so nothing is scaled, and depth can be blitted
        // only with GL_NEAREST.
        glBlitFramebuffer(b.x0, b.y0, b.x1, b.y1, b.x0, b.y0, b.x1, b.y1, mask, GL_NEAREST);
        // Colour alone is counted, so a box copied for depth as well is not counted twice.
        if (mask & GL_COLOR_BUFFER_BIT) stats_.copiedPixels += b.area();
    };
    if (g.patching && g.patches.ready()) {
        const RendererPatches::Restore boxes = g.patches.restore();
        for (const RendererPatches::Box& b : boxes.color) copy(b, GL_COLOR_BUFFER_BIT);
        if (depthBit)
            for (const RendererPatches::Box& b : boxes.depth) copy(b, depthBit);
    } else {
        copy({0, 0, width, height}, GL_COLOR_BUFFER_BIT | depthBit);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the static part, by copy or directly, then the other batches in queue order, then the
// lines. `first` marks the camera that clears the colour and may use the cache; later ones draw
// over its picture.
void Renderer::drawCamera(const Camera* camera, const RenderSettings& settings, bool first,
                          int width, int height) {
    Gl& g = *gl_;
    CameraUniforms cam;
    // The direction must not be zero, which cannot be normalised.
    cam.light = glm::normalize(settings.lightDirection);
    const Color fc = settings.fogColor;
    // The power 2.2 takes the colour from display to linear values: 0.5 becomes about 0.22.
    cam.fog = Vec4(std::pow(fc.r, 2.2f), std::pow(fc.g, 2.2f), std::pow(fc.b, 2.2f),
                   settings.fog ? settings.fogDensity : 0.0f);
    if (camera) {
        const Transform& t = camera->transform();
        const Mat4 view = camera->viewMatrix();
        cam.viewProj = camera->projectionMatrix() * view;
        cam.eye = t.position();
        cam.forward = t.forward();
        cam.right = t.right();
        cam.up = t.up();
        cam.ortho = camera->orthographic ? 1.0f : 0.0f;
        // An orthographic size of 5 on 1000 rows gives 10 / 1000 = 0.01 units per pixel. A
        // perspective view of 90 degrees gives 2 × tan(45°) / 1000 = 0.002 per unit of distance.
        cam.pixel = camera->orthographic
                        ? 2.0f * camera->orthographicSize / float(height)
                        : 2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f) / float(height);
        // Our cameras see x to the right and y up while looking along +z: a mirror of the GL's
        // eye space, which turns every triangle's winding on screen.
        glFrontFace(glm::determinant(glm::mat3(view)) < 0 ? GL_CW : GL_CCW);
    }

    // The program must be in use before its uniforms are set. The material's values come after the
    // camera's, so on a shared name the material's wins.
    auto bind = [&](const Material& m, const GlProgram& p) {
        p.use();
        p.set("uViewProj", cam.viewProj);
        p.set("uEye", cam.eye);
        p.set("uForward", cam.forward);
        p.set("uRight", cam.right);
        p.set("uUp", cam.up);
        p.set("uOrtho", cam.ortho);
        p.set("uPixel", cam.pixel);
        p.set("uLightDir", cam.light);
        p.set("uFog", cam.fog);
        for (const auto& [name, value] : m.uniforms().values()) setValue(p, name, value);
        for (const auto& [name, texture] : m.textures()) p.set(name, g.resources.texture(texture));
        applyState(m);
    };
    auto drawBatch = [&](const Gl::Batch& b) {
        bind(*b.material, *b.program);
        if (const Gl::Item* item = b.item) {
            b.program->set("uModel", item->model);
            if (item->plain) {
                const Color c = item->renderer->color;
                b.program->set("uTint", Vec4(c.r, c.g, c.b, c.a));
                b.program->set("uGloss", kPlainGloss);
            }
            // Set last, so that a renderer's own value overrides both the material's and the plain
            // tint or gloss.
            for (const auto& [name, value] : item->renderer->properties.values())
                setValue(*b.program, name, value);
        }
        glBindVertexArray(b.vao);
        if (b.item)
            glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
        else
            glDrawElementsInstanced(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr, b.instances);
        ++stats_.drawCalls;
    };
    // Draws into whichever framebuffer is bound, so the same steps serve the cache and the screen.
    auto drawStatic = [&] {
        stats_.staticShaded = true;
        // glClear respects the depth mask: left off by an earlier material, it would keep the old
        // depth.
        glDepthMask(GL_TRUE);
        if (first) {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            const Color c = settings.clearColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (const Material* bg = settings.background.get())
                if (const GlProgram* p = g.resources.program(bg->shader())) {
                    bind(*bg, *p);
                    // bind() has applied the background material's state, but the depth test is
                    // not part of that. With the test off the GL writes no depth either, so the
                    // background stays behind what follows.
                    glDisable(GL_DEPTH_TEST);
                    glBindVertexArray(g.emptyVao);
                    glDrawArrays(GL_TRIANGLES, 0, 3);
                    ++stats_.drawCalls;
                }
        } else {
            // A later camera keeps the colours and clears only the depth, so its objects are not
            // hidden by those of the camera before.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        if (!camera) return;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        for (const Gl::Batch& b : g.batches) {
            if (!b.material->isStatic) break;
            drawBatch(b);
        }
        glDisable(GL_CULL_FACE);
    };
    if (!camera) {
        drawStatic();
        return;
    }

    bool copied = false;
    if (first && prepareStaticCache(width, height)) {
        Gl::StaticCache& c = g.cache;
        const CameraUniforms& k = c.camera;
        bool shadedNow = false;
        // Exact comparison is enough, as a camera that stays put yields the same numbers each
        // frame. The price of a mismatch is one more static pass.
        if (!c.valid || k.viewProj != cam.viewProj || k.eye != cam.eye ||
            k.forward != cam.forward || k.right != cam.right || k.up != cam.up ||
            k.ortho != cam.ortho || k.pixel != cam.pixel || k.light != cam.light ||
            k.fog != cam.fog || c.content != g.staticContent) {
            glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
            drawStatic();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            c.valid = true;
            c.camera = cam;
            c.content = g.staticContent;
            shadedNow = true;
        }
        // Errors so far are the static pass's own, not the copy's.
        errors_.check("static pass");
        copyStatic(cam.viewProj, shadedNow, width, height);
        // The error flags were emptied by the check above, so an error now comes from
        // copyStatic().
        if (glGetError() == GL_NO_ERROR) {
            copied = true;
            ++stats_.drawCalls;
        } else {
            // The screen's buffers do not take the copy: draw the static pass each frame instead.
            while (glGetError() != GL_NO_ERROR) {
            }
            c.release();
            // With `copied` still false the static pass is drawn to the screen below, so this
            // frame is complete as well.
            c.usable = false;
            g.patching = false;
        }
    } else {
        // A static pass drawn straight to the screen repaints everything, so there is nothing to
        // patch.
        g.patching = false;
    }
    if (copied) {
        // The same state drawStatic() would have left; on most copied frames it has not run, and
        // draw() turns the depth test off at its end.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
    } else {
        drawStatic();
    }

    // These test against the static pass's depth, copied or drawn, and so are hidden behind static
    // objects correctly.
    for (const Gl::Batch& b : g.batches)
        if (!b.material->isStatic) drawBatch(b);
    glDisable(GL_CULL_FACE);

    // Built anew for each camera, because the ribbons turn towards its eye.
    g.lines.clear();
    for (const Ref<LineRenderer>& ref : list_.lines())
        if (const LineRenderer* line = ref.get(); line && line->isVisible()) {
            // Marks where this line's vertices begin, so its box can be taken from them alone. A
            // line that added none is skipped, as its box would stay inside out.
            const std::size_t from = g.lines.vertices.size();
            g.lines.add(*line, cam.eye, cam.forward, camera->orthographic);
            ++stats_.lines;
            if (!g.patching || from == g.lines.vertices.size()) continue;
            Vec3 lo(1e30f), hi(-1e30f);
            for (std::size_t i = from; i < g.lines.vertices.size(); ++i) {
                lo = glm::min(lo, g.lines.vertices[i].position);
                hi = glm::max(hi, g.lines.vertices[i].position);
            }
            // Ribbon vertices are already in world space, and the lines write no depth, so only
            // colour has to be restored there.
            g.patches.cover(cam.viewProj, lo, hi, false);
        }
    if (!g.lines.vertices.empty()) {
        g.line.use();
        g.line.set("uViewProj", cam.viewProj);
        g.line.set("uEye", cam.eye);
        g.line.set("uForward", cam.forward);
        g.line.set("uOrtho", cam.ortho);
        g.line.set("uFog", cam.fog);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Lines are hidden by nearer objects but write no depth themselves, so overlapping ribbons
        // blend instead of cutting each other off.
        glDepthMask(GL_FALSE);
        glBindVertexArray(g.lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.lineVertices);
        // The ribbons of all lines go up together and take a single draw call.
        glBufferData(GL_ARRAY_BUFFER,
                     GLsizeiptr(g.lines.vertices.size() * sizeof(LineMesh::Vertex)),
                     g.lines.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(g.lines.vertices.size()));
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
