#pragma once
// The match scenes of the game with their start and result screens shown, as the game's own
// flow shows them, headless; the match request stored as the menus store it; and a player's
// hands and eyes on the screens: taps on buttons found by caption, the texts in reading order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ScreenReader.h"
#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "core/MatchPlayers.h"
#include "rules/GameSceneFixture.h"
#include "ui/MenuGameScript.h"

// What the menus store before they open a match.
struct MatchRequest {
    int humans = 2;
    int computers = 0;
    // 0 normal game, 1 championship.
    int mode = 0;
    int level = 0;
    // Stage of a championship; a normal game carries 8 too.
    int stage = 8;

    void store(platform::Engine& engine) const {
        MatchPlayers{humans, computers}.store(engine);
        platform::Settings& s = engine.settings();
        s.setInt(SettingsKeys::modoGame, mode);
        s.setInt(SettingsKeys::AIlevel, level);
        s.setInt(SettingsKeys::RankChamp, stage);
    }
};

class MatchScreenFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        RunState::of(engine).showStartScreen = true;
    }
    void TearDown() override {
        engine.time().timeScale = 1;
        GameSceneFixture::TearDown();
    }

    void openMatch(int scene, const MatchRequest& request = {}) {
        request.store(engine);
        ASSERT_TRUE(engine.openScene(scene));
        run(0.1f);
    }

    std::vector<std::string> screen() { return ScreenReader::texts(engine); }
    bool shows(const std::string& text) {
        const std::vector<std::string> all = screen();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    std::string screenLine() {
        std::string line;
        for (const std::string& t : screen()) line += (line.empty() ? "" : " | ") + t;
        return line;
    }

    // A tap on the button a player would tap for `text`, and a few frames for what it does.
    void click(const std::string& text) {
        const platform::Button* b = ScreenReader::button(engine, text);
        ASSERT_NE(b, nullptr) << "no button '" << text << "' on: " << screenLine();
        const platform::Vec2 at = b->screenRect().center();
        const long f = engine.time().frameCount() + 1;
        input.press(f, at);
        input.release(f + 1, at);
        for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    }

    // The referee's verdict as every rule set gives it: the winning seat, then the game over.
    void decide(int winnerSeat) {
        MatchContext::of(engine.activeScene()).winner = winnerSeat;
        hubOf(engine.activeScene()).gameover("Player: Wins!");
        run(0.1f);
    }

    MenuGameScript& menu() { return *engine.findObjectOfType<MenuGameScript>(); }
    platform::GameObject* object(const std::string& name) {
        for (const auto& o : engine.activeScene().objects())
            if (o->name() == name) return o.get();
        return nullptr;
    }
};
