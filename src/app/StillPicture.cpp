/*
 * Condenses what a frame would show into one 64-bit number and compares it with the number kept
 * from the last drawing. `mustDraw` stores the new number and time only when it answers true, so
 * the caller has to draw then.
 */
#include "app/StillPicture.h"

#include <cstring>
#include <string_view>

namespace {

// FNV-1a over the bytes of what is fed to it.
class Hash {
public:
    template <class T>
    void add(const T& value) {
        // The raw bytes are hashed, so T must be trivially copyable, and padding bytes, where it
        // has some, count too.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) mix(b);
    }
    void add(std::string_view text) {
        // The length goes in first so that neighbouring texts cannot run together: "ab", "c" and
        // "a", "bc" feed different bytes.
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

}  // namespace

std::uint64_t StillPicture::signature(platform::Engine& engine, const platform::UiRenderData& ui) {
    Hash h;
    h.add(engine.screen().width);
    h.add(engine.screen().height);
    const platform::RenderSettings& look = engine.renderSettings();
    h.add(look.clearColor);
    h.add(reinterpret_cast<std::uintptr_t>(look.background.get()));
    // The address alone cannot show a change within the same background object.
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
    return h.value();
}

bool StillPicture::mustDraw(platform::Engine& engine, const platform::UiRenderData& ui) {
    const double now = engine.time().unscaledTime();
    bool seen = false;
    for (const platform::Camera* camera : engine.findObjectsOfType<platform::Camera>())
        seen = seen || camera->isActiveAndEnabled();
    const std::uint64_t picture = signature(engine, ui);
    // Before the first drawing `shown_` is empty and equals no number, so that frame is drawn.
    if (!seen && shown_ == picture && now - shownAt_ < kRefreshSeconds) return false;
    shown_ = picture;
    shownAt_ = now;
    return true;
}
