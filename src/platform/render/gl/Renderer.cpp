#include "platform/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/LineMesh.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/gl/RenderShaders.h"
#include "platform/render/gl/SolidMesh.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TableMesh.h"

namespace platform {

namespace {

// Towards the key light: above the table, a little to the left and the top of the picture,
// so highlights sit up-left on the balls and shadows fall down-right.
const Vec3 kLightDir = glm::normalize(Vec3(-0.32f, 1.0f, 0.38f));
// The cloth, in sRGB.
const Vec3 kClothColor(0.16f, 0.52f, 0.25f);
constexpr float kDefaultBallRadius = 0.125f;
constexpr int kMaxPockets = 8;
// Numbers printed on balls: a pool set's.
constexpr int kMaxNumber = 15;
// Texture units, above the ones an overlay usually takes.
constexpr int kNoiseUnit = 1, kWoodUnit = 2, kNumbersUnit = 3;

struct BallInstance {
    Vec4 sphere;    // centre, radius
    Vec4 rotation;  // quaternion x, y, z, w
    Vec4 color;     // sRGB, stripe flag
    float number;
};

struct ShadowInstance {
    Vec4 segment;  // a.xz, b.xz
    Vec4 shape;    // radius, softness, opacity, height
};

Vec4 packQuat(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

// A mesh in GL: vertex array, its buffers and how many indices it draws.
struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    void release() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
        count = 0;
    }
};

void attribute(GLuint index, int size, GLsizei stride, std::size_t offset, GLuint divisor = 0) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, divisor);
}

GlMesh uploadSolid(const SolidMesh& m) {
    GlMesh g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(SolidMesh::Vertex)),
                 m.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(SolidMesh::Vertex));
    attribute(0, 3, stride, offsetof(SolidMesh::Vertex, position));
    attribute(1, 3, stride, offsetof(SolidMesh::Vertex, normal));
    attribute(2, 3, stride, offsetof(SolidMesh::Vertex, color));
    g.count = GLsizei(m.indices.size());
    glBindVertexArray(0);
    return g;
}

// A mipmapped texture; `levels` 0 for a full chain down to one texel.
GLuint texture2D(const TextureImage& image, GLenum format, GLenum wrap, int levels = 0) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum internal = format == GL_RGBA ? GL_RGBA8 : format == GL_RGB ? GL_RGB8 : GL_R8;
    TextureImage level = image;
    int n = 0;
    for (;; ++n) {
        glTexImage2D(GL_TEXTURE_2D, n, GLint(internal), level.width, level.height, 0, format,
                     GL_UNSIGNED_BYTE, level.pixels.data());
        if ((level.width == 1 && level.height == 1) || (levels > 0 && n + 1 >= levels)) break;
        level = level.halved();
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, n);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrap));
    return id;
}

// The depth format matching the screen's depth buffer, which a depth copy needs (0 for a screen
// without one); false when no renderbuffer format matches it.
bool screenDepthFormat(GLenum& format) {
    // Asking the size of a buffer the screen lacks is an error: ask whether it is there first.
    auto bits = [](GLenum attachment, GLenum size) {
        GLint type = GL_NONE, value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type != GL_NONE)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &value);
        return value;
    };
    const GLint depth = bits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const GLint stencil = bits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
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

struct Renderer::Gl {
    GlProgram background, table, shadow, ball, solid, line;
    GLuint noise = 0, wood = 0, numbers = 0;
    GLuint emptyVao = 0;
    GLuint quad = 0;
    GlMesh tableMesh, cue, box, sphere;
    GLuint shadowVao = 0, shadowInstances = 0;
    GLuint ballVao = 0, ballInstances = 0;
    GLuint lineVao = 0, lineVertices = 0;

    // The first camera's room and table, drawn once and copied to the screen each frame:
    // they never move, and their shading is most of what the software renderer has to do.
    struct TableCache {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        GLenum depthFormat = 0;
        bool valid = false;
        // Off for good once the screen's buffers turn out not to take the copy.
        bool usable = true;
        Mat4 viewProj{0};
        Vec3 eye{0}, forward{0};
        float ortho = 0;
        Vec4 fog{0};
        void release() {
            if (fbo) glDeleteFramebuffers(1, &fbo);
            for (GLuint rb : {color, depth})
                if (rb) glDeleteRenderbuffers(1, &rb);
            fbo = color = depth = 0;
            width = height = 0;
            valid = false;
        }
    } cache;

    // This frame's data, gathered once for every camera.
    std::vector<BallInstance> balls;
    std::vector<ShadowInstance> shadows;
    bool cueVisible = false;
    Mat4 cueModel{1};
    struct Plain {
        Mat4 model;
        Color color;
        bool sphere;
    };
    std::vector<Plain> plains;
    LineMesh lines;
    Vec3 pockets[kMaxPockets];
    int pocketCount = 0;
    SceneDrawList::TableLayout layout;

    ~Gl() {
        for (GLuint t : {noise, wood, numbers})
            if (t) glDeleteTextures(1, &t);
        for (GLuint v : {emptyVao, shadowVao, ballVao, lineVao})
            if (v) glDeleteVertexArrays(1, &v);
        for (GLuint b : {quad, shadowInstances, ballInstances, lineVertices})
            if (b) glDeleteBuffers(1, &b);
        for (GlMesh* m : {&tableMesh, &cue, &box, &sphere}) m->release();
        cache.release();
    }
};

std::unique_ptr<Renderer> Renderer::create(Log& log, std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer(log));
    if (!r->init(error)) {
        log.error(error);
        return nullptr;
    }
    return r;
}

Renderer::Renderer(Log& log) : log_(&log), gl_(std::make_unique<Gl>()), errors_(&log) {}

Renderer::~Renderer() = default;

void Renderer::setBallLook(SceneDrawList::BallLookFn look) {
    ballLook_ = std::move(look);
    // Looks are taken when a ball is first seen: see every ball again.
    list_ = SceneDrawList();
}

bool Renderer::init(std::string& error) {
    if (!epoxy_is_desktop_gl() ? epoxy_gl_version() < 30 : epoxy_gl_version() < 33) {
        error = "renderer: needs OpenGL 3.3 or OpenGL ES 3.0, the context offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    Gl& g = *gl_;
    const std::string common = RenderShaders::common;
    struct Source {
        GlProgram* program;
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    const Source sources[] = {
        {&g.background, "background", RenderShaders::backgroundVertex,
         RenderShaders::backgroundFragment},
        {&g.table, "table", RenderShaders::tableVertex, RenderShaders::tableFragment},
        {&g.shadow, "shadow", RenderShaders::shadowVertex, RenderShaders::shadowFragment},
        {&g.ball, "ball", RenderShaders::ballVertex, RenderShaders::ballFragment},
        {&g.solid, "solid", RenderShaders::solidVertex, RenderShaders::solidFragment},
        {&g.line, "line", RenderShaders::lineVertex, RenderShaders::lineFragment},
    };
    for (const Source& s : sources)
        if (!s.program->build(s.name, s.vertex, common + s.fragment)) {
            error = "renderer: " + s.program->error();
            return false;
        }

    g.noise = texture2D(ProceduralTextures::noise(256), GL_RGBA, GL_REPEAT);
    g.wood = texture2D(ProceduralTextures::wood(512, 128), GL_RGB, GL_REPEAT);
    // Three levels: coarser ones would blur neighbouring cells of the atlas together.
    g.numbers =
        texture2D(ProceduralTextures::ballNumbers(64, kMaxNumber), GL_RED, GL_CLAMP_TO_EDGE, 3);

    glGenVertexArrays(1, &g.emptyVao);
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    glGenBuffers(1, &g.quad);
    glBindBuffer(GL_ARRAY_BUFFER, g.quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    // Instanced quads: the corner per vertex, the rest per instance.
    glGenVertexArrays(1, &g.shadowVao);
    glBindVertexArray(g.shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.quad);
    attribute(0, 2, sizeof(Vec2), 0);
    glGenBuffers(1, &g.shadowInstances);
    glBindBuffer(GL_ARRAY_BUFFER, g.shadowInstances);
    attribute(1, 4, sizeof(ShadowInstance), offsetof(ShadowInstance, segment), 1);
    attribute(2, 4, sizeof(ShadowInstance), offsetof(ShadowInstance, shape), 1);

    glGenVertexArrays(1, &g.ballVao);
    glBindVertexArray(g.ballVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.quad);
    attribute(0, 2, sizeof(Vec2), 0);
    glGenBuffers(1, &g.ballInstances);
    glBindBuffer(GL_ARRAY_BUFFER, g.ballInstances);
    attribute(1, 4, sizeof(BallInstance), offsetof(BallInstance, sphere), 1);
    attribute(2, 4, sizeof(BallInstance), offsetof(BallInstance, rotation), 1);
    attribute(3, 4, sizeof(BallInstance), offsetof(BallInstance, color), 1);
    attribute(4, 1, sizeof(BallInstance), offsetof(BallInstance, number), 1);

    glGenVertexArrays(1, &g.lineVao);
    glBindVertexArray(g.lineVao);
    glGenBuffers(1, &g.lineVertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.lineVertices);
    attribute(0, 3, sizeof(LineMesh::Vertex), offsetof(LineMesh::Vertex, position));
    attribute(1, 4, sizeof(LineMesh::Vertex), offsetof(LineMesh::Vertex, color));
    attribute(2, 1, sizeof(LineMesh::Vertex), offsetof(LineMesh::Vertex, across));
    glBindVertexArray(0);

    g.cue = uploadSolid(SolidMesh::cue(kCueLength, 0.036f, 0.075f));
    g.box = uploadSolid(SolidMesh::box());
    g.sphere = uploadSolid(SolidMesh::sphere(24, 16));

    g.ball.use();
    g.ball.set("uNumbers", kNumbersUnit);
    g.ball.set("uNumberGrid", Vec2(float(ProceduralTextures::kNumberColumns),
                                   float(ProceduralTextures::numberRows(kMaxNumber))));
    g.table.use();
    g.table.set("uNoise", kNoiseUnit);
    g.table.set("uWood", kWoodUnit);
    glUseProgram(0);
    if (errors_.check("renderer set-up") > 0) {
        error = "renderer: GL error while setting up: " + errors_.last();
        return false;
    }
    return true;
}

void Renderer::rebuildTable() {
    Gl& g = *gl_;
    g.tableMesh.release();
    const TableMesh mesh = TableMesh::build(list_);
    g.layout = list_.table();
    g.pocketCount = 0;
    for (const Vec3& p : g.layout.pockets)
        if (g.pocketCount < kMaxPockets) g.pockets[g.pocketCount++] = p;
    stats_.tableRebuilt = true;
    g.cache.valid = false;
    if (mesh.indices.empty()) return;
    glGenVertexArrays(1, &g.tableMesh.vao);
    glBindVertexArray(g.tableMesh.vao);
    glGenBuffers(1, &g.tableMesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.tableMesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(TableMesh::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.tableMesh.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.tableMesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(TableMesh::Vertex));
    attribute(0, 3, stride, offsetof(TableMesh::Vertex, position));
    attribute(1, 3, stride, offsetof(TableMesh::Vertex, normal));
    attribute(2, 2, stride, offsetof(TableMesh::Vertex, uv));
    attribute(3, 1, stride, offsetof(TableMesh::Vertex, surface));
    g.tableMesh.count = GLsizei(mesh.indices.size());
    glBindVertexArray(0);
}

bool Renderer::prepareTableCache(int width, int height) {
    Gl::TableCache& c = gl_->cache;
    if (!c.usable) return false;
    if (c.fbo && c.width == width && c.height == height) return true;
    c.release();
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
        const bool stencil =
            c.depthFormat == GL_DEPTH24_STENCIL8 || c.depthFormat == GL_DEPTH32F_STENCIL8;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, c.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        c.release();
        c.usable = false;
        return false;
    }
    c.width = width;
    c.height = height;
    return true;
}

void Renderer::prepareFrame() {
    Gl& g = *gl_;
    const SceneDrawList::TableLayout& table = g.layout;
    const float shadowY = table.clothTop + 0.002f;
    const Vec2 slope = -Vec2(kLightDir.x, kLightDir.z) / kLightDir.y;

    g.balls.clear();
    g.shadows.clear();
    for (const SceneDrawList::Ball& b : list_.balls()) {
        const SphereCollider* sphere = b.collider.get();
        if (!sphere || !SceneDrawList::visible(b.object.get(), b.renderer.get())) continue;
        const Transform& t = sphere->transform();
        const Vec3 c = t.transformPoint(sphere->center());
        const float r = sphere->radius() * t.maxWorldScale();
        const Color& col = b.look.color;
        g.balls.push_back(
            {Vec4(c, r), packQuat(t.rotation()),
             Vec4(col.r, col.g, col.b, b.look.stripe ? 1.0f : 0.0f),
             float(b.look.number >= 0 && b.look.number <= kMaxNumber ? b.look.number : 0)});
        if (!table.hasCloth) continue;
        // A tight contact shadow right under the ball and a soft one thrown by the lamp; both
        // fade as a ball leaves the cloth (a jump, or a drop into a pocket).
        const float h = c.y - table.clothTop;
        if (h < 0) continue;
        const float fade = glm::clamp(1.0f - (h - r) / (4 * r), 0.0f, 1.0f);
        const Vec2 foot(c.x, c.z);
        g.shadows.push_back({Vec4(foot, foot), Vec4(0.35f * r, 0.5f * r, 0.55f * fade, shadowY)});
        const Vec2 thrown = foot + slope * h * 1.6f;
        g.shadows.push_back(
            {Vec4(thrown, thrown), Vec4(0.7f * r, 0.8f * r + 0.2f * h, 0.4f * fade, shadowY)});
    }

    g.cueVisible = false;
    if (GameObject* model = list_.cueModel();
        model && SceneDrawList::visible(model, model->getComponent<MeshRenderer>())) {
        const Transform& t = model->transform();
        const Transform* parent = t.parent();
        const Vec3 anchor = parent ? parent->position() : t.position();
        const SphereCollider* ball = model->getComponentInParent<SphereCollider>();
        const float r =
            ball ? ball->radius() * ball->transform().maxWorldScale() : kDefaultBallRadius;
        Vec3 aim = t.forward();
        aim.y = 0;
        if (glm::dot(aim, aim) > 1e-8f) {
            aim = glm::normalize(aim);
            const float e = glm::radians(kCueElevation);
            const Vec3 back = -aim * std::cos(e) + Vec3(0, std::sin(e), 0);
            const float drawBack = std::max(-t.localPosition().z, 0.0f);
            const Vec3 tip = anchor + back * (r + kCueGap + kCueDrawBack * drawBack);
            const Vec3 butt = tip + back * kCueLength;
            g.cueModel = glm::translate(Mat4(1), tip) * glm::mat4_cast(lookRotation(-back));
            g.cueVisible = true;
            if (table.hasCloth) {
                const Vec2 a = Vec2(tip.x, tip.z) + slope * (tip.y - table.clothTop);
                const Vec2 b = Vec2(butt.x, butt.z) + slope * (butt.y - table.clothTop);
                g.shadows.push_back({Vec4(a, b), Vec4(0.05f, 0.14f, 0.3f, shadowY)});
            }
        }
    }

    g.plains.clear();
    for (const SceneDrawList::Shape& s : list_.shapes()) {
        const MeshRenderer* m = s.renderer.get();
        if (!m || !SceneDrawList::visible(s.object.get(), m)) continue;
        const Transform& t = m->transform();
        const bool sphere = m->mesh == MeshRenderer::Mesh::Sphere;
        const Vec3 size = sphere ? Vec3(m->size.x * t.maxWorldScale()) : m->size;
        Mat4 model = sphere ? glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation())
                            : t.localToWorld();
        g.plains.push_back({glm::scale(model, size), m->color, sphere});
    }

    glBindBuffer(GL_ARRAY_BUFFER, g.ballInstances);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.balls.size() * sizeof(BallInstance)), g.balls.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, g.shadowInstances);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.shadows.size() * sizeof(ShadowInstance)),
                 g.shadows.data(), GL_STREAM_DRAW);
    stats_.balls = int(g.balls.size());
}

void Renderer::draw(Engine& engine) {
    Gl& g = *gl_;
    stats_ = {};
    // Both run every frame: a refresh that finds nothing new still leaves a moved box to spot.
    const bool refreshed = list_.refresh(engine, ballLook_);
    if (list_.tableMoved() || refreshed) rebuildTable();
    const int width = std::max(engine.screen().width, 1),
              height = std::max(engine.screen().height, 1);
    glViewport(0, 0, width, height);
    // Each texture keeps a unit of its own, so that no unit changes between passes: Mesa's
    // software renderer revalidates a changed unit and can wait there for the pixels drawn so
    // far (it cost that renderer half the frame).
    glActiveTexture(GL_TEXTURE0 + kNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, g.noise);
    glActiveTexture(GL_TEXTURE0 + kWoodUnit);
    glBindTexture(GL_TEXTURE_2D, g.wood);
    glActiveTexture(GL_TEXTURE0 + kNumbersUnit);
    glBindTexture(GL_TEXTURE_2D, g.numbers);
    glActiveTexture(GL_TEXTURE0);
    prepareFrame();

    const std::vector<Camera*> cameras = list_.cameras();
    stats_.cameras = int(cameras.size());
    if (cameras.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g.background.use();
        glBindVertexArray(g.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    }
    bool first = true;
    for (const Camera* camera : cameras) {
        drawCamera(*camera, engine.renderSettings(), first, width, height);
        first = false;
    }
    errors_.check("3D passes");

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
}

void Renderer::drawCamera(const Camera& camera, const RenderSettings& settings, bool first,
                          int width, int height) {
    Gl& g = *gl_;
    const Transform& t = camera.transform();
    const Mat4 view = camera.viewMatrix();
    const Mat4 viewProj = camera.projectionMatrix() * view;
    // Our cameras see x to the right and y up while looking along +z: a mirror of the GL's
    // eye space, which turns every triangle's winding on screen.
    glFrontFace(glm::determinant(glm::mat3(view)) < 0 ? GL_CW : GL_CCW);
    const Vec3 eye = t.position(), forward = t.forward();
    const float ortho = camera.orthographic ? 1.0f : 0.0f;
    const float pixel =
        camera.orthographic
            ? 2.0f * camera.orthographicSize / float(height)
            : 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / float(height);
    const Color fc = settings.fogColor;
    const Vec4 fog(std::pow(fc.r, 2.2f), std::pow(fc.g, 2.2f), std::pow(fc.b, 2.2f),
                   settings.fog ? settings.fogDensity : 0.0f);
    auto begin = [&](const GlProgram& p) {
        p.use();
        p.set("uViewProj", viewProj);
        p.set("uLightDir", kLightDir);
        p.set("uEye", eye);
        p.set("uForward", forward);
        p.set("uOrtho", ortho);
        p.set("uFog", fog);
    };

    auto drawRoomAndTable = [&] {
        stats_.tableShaded = true;
        glDepthMask(GL_TRUE);
        if (first) {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            g.background.use();
            glBindVertexArray(g.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);

        if (g.tableMesh.count > 0) {
            begin(g.table);
            const SceneDrawList::TableLayout& l = g.layout;
            g.table.set("uField", Vec4(l.fieldMin, l.fieldMax));
            g.table.set("uRailInner", Vec4(l.railInnerMin, l.railInnerMax));
            g.table.set("uRailOuter", Vec4(l.railOuterMin, l.railOuterMax));
            g.table.set("uLayout", Vec2(l.hasField ? 1.0f : 0.0f, l.hasRails ? 1.0f : 0.0f));
            g.table.set("uPocketCount", g.pocketCount);
            if (g.pocketCount > 0)
                glUniform3fv(g.table.uniform("uPockets[0]"), g.pocketCount, &g.pockets[0].x);
            g.table.set("uClothColor", kClothColor);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glBindVertexArray(g.tableMesh.vao);
            glDrawElements(GL_TRIANGLES, g.tableMesh.count, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
            glDisable(GL_CULL_FACE);
        }
    };

    bool copied = false;
    if (first && prepareTableCache(width, height)) {
        Gl::TableCache& c = g.cache;
        if (!c.valid || c.viewProj != viewProj || c.eye != eye || c.forward != forward ||
            c.ortho != ortho || c.fog != fog) {
            glBindFramebuffer(GL_FRAMEBUFFER, c.fbo);
            drawRoomAndTable();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            c.valid = true;
            c.viewProj = viewProj;
            c.eye = eye;
            c.forward = forward;
            c.ortho = ortho;
            c.fog = fog;
        }
        // Errors so far are the table's own, not the copy's.
        errors_.check("table");
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, c.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height,
                          GL_COLOR_BUFFER_BIT | (c.depthFormat ? GL_DEPTH_BUFFER_BIT : 0),
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (glGetError() == GL_NO_ERROR) {
            copied = true;
            ++stats_.drawCalls;
        } else {
            // The screen's buffers do not take the copy: draw the table each frame instead.
            while (glGetError() != GL_NO_ERROR) {
            }
            c.release();
            c.usable = false;
        }
    }
    if (copied) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
    } else {
        drawRoomAndTable();
    }

    if (g.cueVisible || !g.plains.empty()) {
        begin(g.solid);
        if (g.cueVisible) {
            g.solid.set("uModel", g.cueModel);
            g.solid.set("uTint", Vec4(1));
            g.solid.set("uGloss", 0.45f);
            glBindVertexArray(g.cue.vao);
            glDrawElements(GL_TRIANGLES, g.cue.count, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
        }
        for (const Gl::Plain& p : g.plains) {
            if (p.color.a < 1.0f) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            g.solid.set("uModel", p.model);
            g.solid.set("uTint", Vec4(p.color.r, p.color.g, p.color.b, p.color.a));
            g.solid.set("uGloss", 0.3f);
            const GlMesh& mesh = p.sphere ? g.sphere : g.box;
            glBindVertexArray(mesh.vao);
            glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
        }
    }

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (!g.shadows.empty()) {
        // Shadows darken what is under them: destination × (1 - alpha).
        glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        begin(g.shadow);
        glBindVertexArray(g.shadowVao);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(g.shadows.size()));
        ++stats_.drawCalls;
    }

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!g.balls.empty()) {
        glDepthMask(GL_TRUE);
        begin(g.ball);
        g.ball.set("uRight", t.right());
        g.ball.set("uUp", t.up());
        g.ball.set("uPixel", pixel);
        glBindVertexArray(g.ballVao);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(g.balls.size()));
        ++stats_.drawCalls;
        glDepthMask(GL_FALSE);
    }

    g.lines.clear();
    for (const Ref<LineRenderer>& ref : list_.lines())
        if (const LineRenderer* line = ref.get(); line && line->isVisible()) {
            g.lines.add(*line, eye, forward, camera.orthographic);
            ++stats_.lines;
        }
    if (!g.lines.vertices.empty()) {
        begin(g.line);
        glBindVertexArray(g.lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, g.lineVertices);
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
