#pragma once
// A real table scene with the table's cue and shot preview, headless.

#include <string>

#include "cue/CapaFantasma.h"
#include "cue/PoolCue.h"
#include "cue/PoolGhostBall.h"
#include "scenes/CueBuilder.h"
#include "scenes/GhostBallTemplates.h"
#include "table/Constraint.h"
#include "table/TableFixture.h"

class CueFixture : public TableFixture {
protected:
    static constexpr float kBallY = -2.3f;

    void SetUp() override {
        TableFixture::SetUp();
        GhostBallTemplates::registerAll(engine);
    }

    // Opens a table with its cue as scene `index`; `def` defaults to the eight-ball rack.
    void openWithCue(int index, CueBuilder::Kind kind = CueBuilder::Kind::EightBall,
                     const TableDef& def = TableDef::eightBall()) {
        engine.sceneTable().add(index, "Table", [def, kind](platform::Scene& s) {
            test_support::describeGameOf(s);
            TableBuilder::build(s, def);
            CueBuilder::build(s, kind);
        });
        ASSERT_TRUE(engine.openScene(index));
        run(0.1f);
        ASSERT_NE(stick(), nullptr);
    }

    PoolCue* stick() const {
        auto all = engine.findObjectsOfType<PoolCue>(true);
        return all.empty() ? nullptr : all.front();
    }
    CapaFantasma* preview() const { return engine.findObjectOfType<CapaFantasma>(); }
    platform::LineRenderer& aimLine() const { return *stick()->lineRenderer; }
    platform::LineRenderer* previewLine() const { return preview()->lineRenderer.get(); }
    bool previewShown() const { return previewLine() && previewLine()->isVisible(); }
    long simulations() const { return preview()->simulationCount(); }

    // Turns the cue ball so that its forward points at `point` (flat on the table).
    void turnTowards(platform::Vec3 point) {
        WhiteBall* w = cue();
        platform::Vec3 d = point - w->transform().position();
        d.y = 0;
        w->transform().setRotation(platform::lookRotation(platform::normalizeOrZero(d)));
    }
    // Asks for an aim update and lets the cue serve it in the next frame.
    void aim() {
        stick()->requestRotate();
        engine.frame(kFrame);
    }
    // Turns towards `point`, then aims. A resting ball creeps by a few millionths, so turning
    // again towards the same point is not holding the aim still: use aim() for that.
    void aimAt(platform::Vec3 point) {
        turnTowards(point);
        aim();
    }
    // Clears the table around the cue ball: everything but the named balls goes off the cloth.
    void keepOnly(std::initializer_list<const char*> names) {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
            if (b->isCueBall()) continue;
            bool keep = false;
            for (const char* n : names) keep = keep || b->gameObject().name() == n;
            if (!keep) engine.destroy(b->gameObject());
        }
        engine.frame(kFrame);
    }
    int logCount(std::string_view line) {
        int n = 0;
        for (const std::string& l : engine.log().lines()) n += l == line;
        return n;
    }
};
