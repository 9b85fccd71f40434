#pragma once
// The game's own scenes headless, for the menus: the engine with every scene and template, a
// screen of a chosen size, and a player's mouse that clicks the visible control of a given name
// at its centre, as a person would.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "platform/platform.h"
#include "platform/services/sqlite/SqliteSettings.h"
#include "scenes/GameScenes.h"

// The real store, in memory, noting which keys each flush wrote.
class FlushProbe : public platform::Settings {
public:
    FlushProbe() : store_(platform::SqliteSettings::openInMemory(log_)) {}
    std::vector<std::set<std::string>> flushes;

    int getInt(std::string_view key, int d) const override { return store_->getInt(key, d); }
    float getFloat(std::string_view key, float d) const override {
        return store_->getFloat(key, d);
    }
    void setInt(std::string_view key, int value) override {
        pending_.emplace(key);
        store_->setInt(key, value);
    }
    void setFloat(std::string_view key, float value) override {
        pending_.emplace(key);
        store_->setFloat(key, value);
    }
    // Never flushed, so never noted.
    void setIntForRun(std::string_view key, int value) override {
        store_->setIntForRun(key, value);
    }
    bool hasKey(std::string_view key) const override { return store_->hasKey(key); }
    void deleteKey(std::string_view key) override {
        pending_.emplace(key);
        store_->deleteKey(key);
    }
    std::vector<std::string> keys() const override { return store_->keys(); }
    void flush() override {
        if (!pending_.empty()) flushes.push_back(std::move(pending_));
        pending_.clear();
        store_->flush();
    }

private:
    platform::Log log_;
    std::unique_ptr<platform::Settings> store_;
    std::set<std::string> pending_;
};

class MenuFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    FlushProbe* store = nullptr;
    platform::Engine engine{config()};
    platform::ScriptedInput script;

    void SetUp() override {
        RunState::of(engine).isUk = true;
        // A player who has made the ads consent choice once, so that its panel does not lie over
        // the menus; the tests of the panel itself take the key away.
        store->setInt(SettingsKeys::showGDPR, 0);
        store->flush();
        store->flushes.clear();
        GameScenes::registerAll(engine);
        engine.setInputSource([this](long frame, platform::Input& in) { script.feed(frame, in); });
    }

    // Opens a scene on a screen of the given size and runs its first frames.
    void open(int scene = SceneIndex::Menu, int width = 1280, int height = 720) {
        engine.screen().width = width;
        engine.screen().height = height;
        ASSERT_TRUE(engine.openScene(scene));
        run(2);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            beforeFrame();
            engine.frame(kFrame);
        }
    }
    // What a window does between frames (its events).
    virtual void beforeFrame() {}
    void runSeconds(float seconds) { run(int(seconds / kFrame + 0.5f)); }

    // The object of that name active in the scene or among those that outlive it, if any.
    platform::GameObject* visible(const std::string& name) {
        for (platform::Scene* s : {&engine.activeScene(), &engine.persistentScene()})
            for (const auto& o : s->objects())
                if (o->name() == name && o->activeInHierarchy()) return o.get();
        return nullptr;
    }
    // The object of that name, shown or not.
    platform::GameObject& object(const std::string& name) {
        for (platform::Scene* s : {&engine.activeScene(), &engine.persistentScene()})
            for (const auto& o : s->objects())
                if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        throw std::runtime_error("no object " + name);
    }
    // The caption of a button (its "Label" child) or the text of a label's own object, shown or
    // not.
    std::string caption(const std::string& name) {
        const auto* label = object(name).getComponentInChildren<platform::Label>(true);
        return label ? label->text : "<" + name + " has no text>";
    }
    // The caption of a visible button (its "Label" child), or of a label's own object.
    std::string text(const std::string& name) {
        const platform::GameObject* o = visible(name);
        if (!o) return "<" + name + " not shown>";
        const auto* label = o->getComponentInChildren<platform::Label>();
        return label ? label->text : "<" + name + " has no text>";
    }
    std::string title() { return text("Title"); }

    // A mouse click at the centre of the visible object of that name, over three frames. False
    // (with a failure) when no such object is shown.
    bool click(const std::string& name) {
        const platform::GameObject* o = visible(name);
        if (!o) {
            ADD_FAILURE() << "no " << name << " shown to click";
            return false;
        }
        const platform::Vec2 at = o->getComponent<platform::RectTransform>()->screenRect().center();
        const long f = engine.time().frameCount() + 1;
        script.press(f, at);
        script.release(f + 1, at);
        run(3);
        return true;
    }
    // Clicks each in turn.
    void clickAll(const std::vector<std::string>& names) {
        for (const std::string& n : names)
            if (!click(n)) return;
    }

    // The texts of every visible label, in scene order.
    std::vector<const platform::Label*> visibleLabels() {
        std::vector<const platform::Label*> out;
        for (platform::Label* l : engine.findObjectsOfType<platform::Label>())
            if (l->isActiveAndEnabled() && !l->text.empty()) out.push_back(l);
        return out;
    }

private:
    platform::EngineConfig config() {
        auto probe = std::make_unique<FlushProbe>();
        store = probe.get();
        platform::EngineConfig c;
        c.settings = std::move(probe);
        return c;
    }
};
