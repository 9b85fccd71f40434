#pragma once
// A headless engine with an event system (made first, so it updates before the game's
// components) and a screen-space canvas scaled from a 1280×720 reference, plus helpers that
// place elements by anchors, pivot, position and size in canvas units.

#include <string>

#include "platform/platform.h"

namespace testing_ui {

using namespace platform;

struct Layout {
    Vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, position{0.0f}, sizeDelta{100.0f};
};

// Bottom-left anchored rect with its corner at `min` and the given size, in canvas units.
inline Layout at(Vec2 min, Vec2 size) {
    return {Vec2(0), Vec2(0), Vec2(0), min, size};
}
// Fills the parent.
inline Layout stretched() {
    return {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)};
}

inline RectTransform& place(GameObject& o, const Layout& l) {
    RectTransform& rt = o.getComponent<RectTransform>() ? *o.getComponent<RectTransform>()
                                                        : o.addComponent<RectTransform>();
    rt.setAnchors(l.anchorMin, l.anchorMax);
    rt.setPivot(l.pivot);
    rt.setSizeDelta(l.sizeDelta);
    rt.setAnchoredPosition(l.position);
    return rt;
}

struct UiScene {
    explicit UiScene(int width = 1280, int height = 720, float match = 0.0f) {
        engine.screen().width = width;
        engine.screen().height = height;
        events = &engine.createObject("EventSystem").addComponent<EventSystem>();
        canvasObject = &engine.createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
        scaler = &canvasObject->addComponent<CanvasScaler>();
        scaler->referenceResolution = {1280, 720};
        scaler->matchWidthOrHeight = match;
        engine.setInputSource([this](long f, Input& in) { script.feed(f, in); });
    }

    template <class T>
    T& add(const std::string& name, const Layout& layout, GameObject* parent = nullptr) {
        GameObject& o = engine.activeScene().createObject(name, parent ? parent : canvasObject);
        place(o, layout);
        return o.addComponent<T>();
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60.0f);
    }
    // Runs until the last scripted frame has been played.
    void runScript() {
        while (engine.time().frameCount() < script.lastFrame()) engine.frame(1.0f / 60.0f);
    }

    Engine engine;
    ScriptedInput script;
    EventSystem* events = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace testing_ui
