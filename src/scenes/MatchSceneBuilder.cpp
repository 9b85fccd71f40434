/*
 * Assembles a match scene in stages around the referee, whose type only the header's template
 * knows. The game's traits go into the scene's context first, then the table, cue, HUD and an
 * empty manager object are made and handed on as Pieces. The template adds the referee to that
 * manager, and the last stage wires it to the cue and cue ball and adds the rest.
 */
#include "scenes/MatchSceneBuilder.h"

#include "common/MatchContext.h"
#include "core/PlayerSpawner.h"
#include "core/PoolGameScript.h"
#include "cue/PoolCue.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/AiSearchBuilder.h"
#include "scenes/MatchAudio.h"
#include "scenes/MatchHud.h"
#include "scenes/MatchScreens.h"
#include "scenes/TableBuilder.h"
#include "scenes/TableDef.h"
#include "table/Constraint.h"
#include "table/WhiteBall.h"
#include "ui/BallIconScript.h"

void MatchSceneBuilder::describeGame(platform::Scene& scene, const GameTraits& game) {
    MatchContext::of(scene).game = game;
}

MatchSceneBuilder::Pieces MatchSceneBuilder::buildTable(platform::Scene& scene,
                                                        const MatchDef& def) {
    scene.createObject("EventSystem").addComponent<platform::EventSystem>();
    TableBuilder::build(scene, def.table);
    Pieces pieces;
    pieces.cue = CueBuilder::build(scene, def.cue);
    // A soft touch: the power slider's bottom sends the cue ball off at 0.25 m/s, on the cue's
    // full power as calibrated (the tutorial keeps its own bottom for its quarter-power shot).
    pieces.cue->minPowerScalar = TableDef::toUnits(0.25f) / TableDef{}.fullPowerSpeed;
    pieces.fireButton = &MatchHud::build(scene);
    pieces.manager = &scene.createObject("GameManager");
    return pieces;
}

void MatchSceneBuilder::finish(platform::Scene& scene, const MatchDef& def, const Pieces& pieces,
                               PoolGameScript& referee) {
    referee.pb = pieces.cue;
    // The last WhiteBall found wins; with none in the scene, ct keeps its earlier value.
    for (const auto& o : scene.objects())
        if (auto* white = o->getComponent<WhiteBall>())
            referee.ct = white->getComponent<Constraint>();
    AiSearchBuilder::add(scene);
    scene.createObject("PlayerSpawner").addComponent<PlayerSpawner>().aiToSpawn = def.aiToSpawn;
    // The fire button's direct parent must be the HUD canvas: the screens are built on it and look
    // there for MatchFigures, and they find the pause button and score labels by name, so the HUD
    // has to exist already.
    MatchScreens::build(scene, pieces.fireButton->transform().parent()->gameObject());
    MatchAudio::build(scene);
    AdsManagerObject::place(scene);
    if (!MatchContext::of(scene).game.groupIcons) hideGroupIcons(scene);
}

void MatchSceneBuilder::hideGroupIcons(platform::Scene& scene) {
    for (const auto& o : scene.objects())
        if (auto* icons = o->getComponent<BallIconScript>()) {
            icons->setEnabled(false);
            if (icons->controlBall) icons->controlBall->setActive(false);
        }
}
