#pragma once
// A real table with the computer's shot search and a stand-in for the computer player, which
// hands the search its candidates and records the shots it gets back. The searches run frame by
// frame at the game's own time scale, with the work of every frame kept.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ShotRecorder.h"
#include "ai/AI_CapaFantasma.h"
#include "ai/GeometricSearch.h"
#include "ai/PowerTable.h"
#include "ai/SimulatedSearch.h"
#include "common/SettingsKeys.h"
#include "common/TableLayers.h"
#include "scenes/AiSearchBuilder.h"
#include "table/TableFixture.h"

// A point on the cloth at ball height.
inline platform::Vec3 onCloth(float x, float z) {
    return platform::Vec3(x, -2.3f, z);
}

class SearchFixture : public TableFixture {
protected:
    static constexpr float kBallY = -2.3f;
    static constexpr int kFramesAllowed = 3000;

    // The most of each kind of work seen in one frame since the last search started.
    TableProbe::FrameWork most;
    int trialSteps = 0;

    void SetUp() override {
        TableFixture::SetUp();
        engine.settings().setInt(SettingsKeys::nomAI, 1);
    }

    // Opens a table as scene `index` with the search and `players` stand-ins (seats 0, 1...),
    // and lets the computer player prepare the search as it would.
    void openSearch(int index = 5, const TableDef& def = TableDef::eightBall(), int players = 1) {
        engine.sceneTable().add(index, "Table", [def, players](platform::Scene& s) {
            test_support::describeGameOf(s);
            TableBuilder::build(s, def);
            AiSearchBuilder::add(s);
            for (int i = 0; i < players; ++i)
                s.createObject("Computer" + std::to_string(i))
                    .addComponent<ShotRecorder>()
                    .playerIndex = i;
        });
        ASSERT_TRUE(engine.openScene(index));
        run(0.1f);
        ASSERT_NE(search(), nullptr);
        for (ShotRecorder* p : engine.findObjectsOfType<ShotRecorder>()) p->m_whiteBall = cue();
        search()->Iniciar();
        ASSERT_TRUE(search()->done());
    }

    AI_CapaFantasma* search() const { return engine.findObjectOfType<AI_CapaFantasma>(); }
    // The search of the computer's level 1 or 2, started for the player whose turn it is.
    void startLevel(int level) {
        search()->startSearch(level == 1 ? SearchRoutine::Simulated : SearchRoutine::Geometric);
    }
    // The search started last, as the kind it is.
    const SimulatedSearch& simulated() const {
        return dynamic_cast<const SimulatedSearch&>(*search()->lastSearch());
    }
    const GeometricSearch& geometric() const {
        return dynamic_cast<const GeometricSearch&>(*search()->lastSearch());
    }
    ShotRecorder* player(int seat = 0) const {
        for (ShotRecorder* p : engine.findObjectsOfType<ShotRecorder>())
            if (p->playerIndex == seat) return p;
        return nullptr;
    }
    platform::Vec3 pocket(int k) const { return search()->probe().pocketAt(k); }

    // The table's power for a shot at `name` into pocket marker k, as the cue ball stands.
    int expectedPower(const char* name, int marker) {
        const platform::Vec3 b = ball(name)->transform().position();
        return PowerTable::powerFor(platform::distance(cue()->transform().position(), b) +
                                    platform::distance(b, pocket(marker)));
    }
    // The cue ball and the named balls where a shot needs them, the rest off the table.
    void layOut(platform::Vec3 cueAt,
                std::initializer_list<std::pair<const char*, platform::Vec3>> balls) {
        std::vector<const char*> names;
        for (const auto& b : balls) names.push_back(b.first);
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
            if (b->isCueBall()) continue;
            bool keep = false;
            for (const char* n : names) keep = keep || b->gameObject().name() == n;
            if (!keep) engine.destroy(b->gameObject());
        }
        // Destroyed balls leave at the frame's end: placed before, a ball put where the rack
        // stood would be pushed off its spot by the balls still there.
        engine.frame(kFrame);
        place(*cue(), cueAt);
        for (const auto& b : balls) place(*ball(b.first), b.second);
        engine.frame(kFrame);
    }
    void keepOnlyCue() { layOut(cue()->transform().position(), {}); }
    // The candidate list the player hands the search, in order; an empty name is an entry that
    // reads as absent.
    void candidates(std::initializer_list<const char*> names, int seat = 0) {
        ShotRecorder* p = player(seat);
        p->bolasUtiles.clear();
        for (const char* n : names) p->bolasUtiles.emplace_back(*n ? ball(n) : nullptr);
    }

    // Runs frames until some player holds a shot; false when none came within the frames
    // allowed.
    bool runSearch(int maxFrames = kFramesAllowed) {
        most = {};
        trialSteps = 0;
        for (int i = 0; i < maxFrames; ++i) {
            engine.frame(kFrame);
            noteWork();
            for (ShotRecorder* p : engine.findObjectsOfType<ShotRecorder>())
                if (!p->shots.empty()) return true;
        }
        return false;
    }
    void noteWork() {
        const TableProbe::FrameWork& w = search()->probe().lastFrameWork();
        most.trialSteps = std::max(most.trialSteps, w.trialSteps);
        most.railRays = std::max(most.railRays, w.railRays);
        most.ballCasts = std::max(most.ballCasts, w.ballCasts);
        trialSteps += w.trialSteps;
    }
    const ShotRecorder::Shot& onlyShot(int seat = 0) {
        static const ShotRecorder::Shot none{};
        ShotRecorder* p = player(seat);
        EXPECT_EQ(p->shots.size(), 1u);
        return p->shots.empty() ? none : p->shots.front();
    }
    float timeScale() { return engine.time().timeScale; }
};
