/*
 * Reduces a frame to a hash of what must match exactly and a list of floats that may differ
 * slightly, and compares both with the picture last drawn. picture() feeds the screen, look and UI
 * to the hash, refreshes the draw list, then splits the cameras, meshes and lines between hash and
 * floats. The floats carry no marks of what they belong to, so they can be compared one by one
 * only once the hashes agree.
 */
#include "app/StillPicture.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace {

// FNV-1a over the bytes of what is fed to it.
class Hash {
public:
    // Hashes the value's raw bytes, so T must be trivially copyable and without padding: stray
    // padding bytes would make equal values hash apart.
    template <class T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) mix(b);
    }
    // The length goes in first, so "ab" then "c" differs from "a" then "bc". Callers wrap a
    // std::string in a string_view, because a bare one would match the template above and have its
    // object bytes hashed instead of its text.
    void add(std::string_view text) {
        add(text.size());
        for (char c : text) mix(static_cast<unsigned char>(c));
    }
    std::uint64_t value() const { return h_; }

private:
    void mix(unsigned char b) {
        h_ ^= b;
        h_ *= 0x100000001b3ull;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// The floats of a pose or a shader value, in order.
class Poses {
public:
    explicit Poses(std::vector<float>& out) : out_(out) {}
    void add(float v) { out_.push_back(v); }
    void add(const platform::Vec2& v) { out_.insert(out_.end(), {v.x, v.y}); }
    void add(const platform::Vec3& v) { out_.insert(out_.end(), {v.x, v.y, v.z}); }
    void add(const platform::Vec4& v) { out_.insert(out_.end(), {v.x, v.y, v.z, v.w}); }
    void add(const platform::Color& c) { out_.insert(out_.end(), {c.r, c.g, c.b, c.a}); }
    void add(const platform::Mat4& m) {
        for (int c = 0; c < 4; ++c) add(platform::Vec4(m[c]));
    }
    void add(int v) { add(float(v)); }
    void add(const std::vector<platform::Vec3>& points) {
        for (const platform::Vec3& p : points) add(p);
    }

private:
    std::vector<float>& out_;
};

void addUi(Hash& h, platform::Engine& engine, const platform::UiRenderData& ui) {
    h.add(engine.screen().width);
    h.add(engine.screen().height);
    const platform::RenderSettings& look = engine.renderSettings();
    h.add(look.clearColor);
    h.add(look.fog);
    h.add(look.fogDensity);
    h.add(look.fogColor);
    h.add(look.lightDirection);
    h.add(reinterpret_cast<std::uintptr_t>(look.background.get()));
    // The address alone would miss a change made inside the same background object, so its version
    // goes in too.
    if (look.background) h.add(look.background->version());
    for (const platform::UiDrawItem& item : ui.items()) {
        h.add(item.kind);
        h.add(item.rect);
        h.add(item.color);
        h.add(std::string_view(item.sprite));
        h.add(std::string_view(item.text));
        h.add(item.fontSize);
        h.add(item.bold);
        h.add(item.alignment);
    }
}

// What the cameras see: each camera's view, each visible mesh and line as drawn. A renderer's
// own shader values go in by value, not by version: they are set anew from trembling poses.
void addScene(Hash& h, Poses& p, const platform::SceneDrawList& list) {
    for (const platform::Camera* camera : list.cameras()) {
        h.add(reinterpret_cast<std::uintptr_t>(camera));
        h.add(camera->depth);
        p.add(camera->viewMatrix());
        p.add(camera->projectionMatrix());
    }
    for (const platform::Ref<platform::MeshRenderer>& ref : list.meshes()) {
        const platform::MeshRenderer* r = ref.get();
        // A hidden mesh adds nothing, not even its address, so showing or hiding one changes the
        // hash.
        if (!r || !r->isVisible()) continue;
        h.add(reinterpret_cast<std::uintptr_t>(r));
        h.add(r->color);
        h.add(reinterpret_cast<std::uintptr_t>(r->sharedMesh.get()));
        if (r->sharedMesh) h.add(r->sharedMesh->version());
        h.add(reinterpret_cast<std::uintptr_t>(r->material.get()));
        if (r->material) h.add(r->material->version());
        p.add(r->sharedMesh ? r->transform().localToWorld() : r->shapeMatrix());
        for (const auto& [name, value] : r->properties.values()) {
            h.add(std::string_view(name));
            // The alternative held is hashed because the floats don't show it: a Vec4 and a Color
            // each leave four.
            h.add(value.index());
            std::visit([&](const auto& v) { p.add(v); }, value);
        }
    }
    for (const platform::Ref<platform::LineRenderer>& ref : list.lines()) {
        const platform::LineRenderer* line = ref.get();
        if (!line || !line->isVisible()) continue;
        h.add(reinterpret_cast<std::uintptr_t>(line));
        h.add(line->positions().size());
        h.add(std::string_view(line->material()));
        p.add(line->positions());
        p.add(line->startColor());
        p.add(line->endColor());
        p.add(line->startWidth());
        p.add(line->endWidth());
    }
}

}  // namespace

StillPicture::Picture StillPicture::picture(platform::Engine& engine,
                                            const platform::UiRenderData& ui) {
    Picture picture;
    Hash h;
    Poses p(picture.poses);
    addUi(h, engine, ui);
    list_.refresh(engine);
    addScene(h, p, list_);
    h.add(picture.poses.size());
    picture.kinds = h.value();
    return picture;
}

bool StillPicture::Picture::same(const Picture& other) const {
    // The sizes are compared directly as well as through the hash, since the loop below indexes
    // both lists and equal hashes don't prove equal lengths.
    if (kinds != other.kinds || poses.size() != other.poses.size()) return false;
    // A value going from 1.0 to 1.00005 is within the tolerance, one going to 1.0002 is not. The
    // test is negated so that a NaN, which fails any comparison, counts as a change.
    for (std::size_t i = 0; i < poses.size(); ++i)
        if (!(std::fabs(poses[i] - other.poses[i]) <= kPoseTolerance)) return false;
    return true;
}

bool StillPicture::mustDraw(platform::Engine& engine, const platform::UiRenderData& ui,
                            bool visible) {
    if (!visible) {
        // Whatever the window shows when it comes back must be drawn anew.
        shown_.reset();
        return false;
    }
    const double now = engine.time().unscaledTime();
    Picture seen = picture(engine, ui);
    // shown_ is replaced only when the frame is drawn, so slow drift adds up against the drawn
    // picture: a value creeping by 0.00004 a frame passes at 0.00004 and 0.00008, and at 0.00012
    // forces a drawing.
    if (shown_ && shown_->same(seen) && now - shownAt_ < kRefreshSeconds) return false;
    shown_ = std::move(seen);
    shownAt_ = now;
    return true;
}
