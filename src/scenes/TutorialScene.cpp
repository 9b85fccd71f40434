#include "scenes/TutorialScene.h"

#include <cmath>

#include "audio/ButtonClickSound.h"
#include "common/MatchContext.h"
#include "cue/CapaFantasma.h"
#include "cue/PoolCue.h"
#include "cue/cameraScript.h"
#include "look/TableLook.h"
#include "scenes/CueBuilder.h"
#include "scenes/MatchAudio.h"
#include "scenes/SoundBank.h"
#include "scenes/TableBuilder.h"
#include "scenes/TutorialHud.h"
#include "table/WhiteBall.h"
#include "tutorial/TutorialControl.h"
#include "tutorial/TutorialSpawn.h"

using platform::Vec3;
using Type = PoolBall::BallType;
using Colour = PoolBall::BallSnookerType;

namespace {

// The cut of the power lesson's shot, in degrees. A touch more than the thirty degrees the
// geometry asks for: the cloth and the balls' friction throw a cut ball a little forward, and
// the 1 then runs into the corner's mouth.
constexpr float kCutDegrees = 31;

// Where the cue ball is put by hand in the second lesson: up and then down the baulk end.
constexpr float kHandUpX = -11.3f, kHandUpZ = 1.7f;
constexpr float kHandDownX = -10.6f, kHandDownZ = -1.6f;

// The drag of the first lesson, on the lower half of the cloth: the columns' x and the rows' z.
constexpr float kDragLeftX = -9.3f, kDragMiddleX = -7.5f, kDragRightX = -5.4f;
constexpr float kDragTopZ = -0.5f, kDragMiddleZ = -1.3f, kDragBottomZ = -2.1f;

platform::GameObject& point(platform::Scene& scene, const char* name, Vec3 at) {
    platform::GameObject& o = scene.createObject(name);
    o.transform().setPosition(at);
    return o;
}

}  // namespace

TableDef TutorialScene::table() {
    TableDef def = TableDef::eightBall();
    def.balls.clear();
    const Vec3 white = def.cueBallSpot();
    def.balls.push_back({"WhiteBall", Type::WHITE, Colour::RED, white});
    // The 1 lies off the cue ball's line by the cut, at the distance from which its way out
    // runs to the corner where the top rail meets the far one.
    const float cut = glm::radians(kCutDegrees);
    const float offset = 2 * def.ballRadius * std::sin(cut);
    const float along = (def.clothMaxZ - white.z - offset) / std::tan(cut);
    def.balls.push_back(
        {"Ball1", Type::SOLID, Colour::RED, {def.clothMaxX - along, def.ballY, white.z + offset}});
    def.balls.push_back({"Ball11", Type::STRIPE, Colour::RED, {-3.2f, def.ballY, 1.0f}});
    def.balls.push_back({"Ball8", Type::BLACK, Colour::RED, {-2.9f, def.ballY, -0.4f}});
    def.balls.push_back({"Ball3", Type::SOLID, Colour::RED, {-4.0f, def.ballY, -1.9f}});
    return def;
}

Vec3 TutorialScene::targetDeparture(const TableDef& def) {
    const Vec3 white = def.balls[0].spot, target = def.balls[1].spot;
    // The cue ball comes along the table (its resting aim) and touches the 1 one diameter from
    // its centre; the 1 leaves along the line of the centres.
    const float across = target.z - white.z;
    const float d = 2 * def.ballRadius;
    const Vec3 contact(target.x - std::sqrt(d * d - across * across), def.ballY, white.z);
    return platform::normalizeOrZero(target - contact);
}

void TutorialScene::build(platform::Scene& scene) {
    MatchContext::of(scene).game = GameTraits::tutorial();
    // First, so that the pointer is served before the game's updates.
    scene.createObject("EventSystem").addComponent<platform::EventSystem>();
    const TableDef def = table();
    TableBuilder::build(scene, def);
    PoolCue* cue = CueBuilder::build(scene, CueBuilder::Kind::EightBall);
    // A lesson ends by loading the scene again: that is no new table for the ads to count.
    for (cameraScript* camera : scene.findComponents<cameraScript>(true)) camera->setEnabled(false);

    TutorialHud::Table table;
    table.cue = cue;
    for (WhiteBall* white : scene.findComponents<WhiteBall>(true))
        table.cueBall = &white->gameObject();
    if (cue) {
        if (CapaFantasma* preview = cue->cf.get()) {
            // The tutorial's cue never runs the preview: the line's points are the scene's.
            preview->posRealChoque = def.balls[1].spot;
            preview->fin = def.balls[1].spot + targetDeparture(def);
            table.preview = preview;
        }
    }

    platform::GameObject& playerObject = scene.createObject("DedoTutorial");
    // The fire button's player: the only one at this table.
    playerObject.setTag("1_Player");
    auto& player = playerObject.addComponent<TutorialControl>();
    player.playerIndex = 0;
    player.playerName = "Tutorial";
    player.pointWhitePosArriba = &point(scene, "WhiteBallUp", Vec3(kHandUpX, def.ballY, kHandUpZ));
    player.pointWhitePosAbajo =
        &point(scene, "WhiteBallDown", Vec3(kHandDownX, def.ballY, kHandDownZ));
    table.player = &player;
    table.dragMiddle = Vec3(kDragMiddleX, def.ballY, kDragMiddleZ);
    for (int row = 0; row < 3; ++row) {
        const float z = row == 0 ? kDragTopZ : row == 1 ? kDragMiddleZ : kDragBottomZ;
        table.dragLeft[std::size_t(row)] = Vec3(kDragLeftX, def.ballY, z);
        table.dragRight[std::size_t(row)] = Vec3(kDragRightX, def.ballY, z);
    }
    const std::vector<platform::Button*> menuButtons = TutorialHud::build(scene, table);

    scene.createObject("TutorialSpawn").addComponent<TutorialSpawn>();
    MatchAudio::build(scene);
    for (platform::AudioSource* source : scene.findComponents<platform::AudioSource>(true))
        // The rack's clatter opens a match; a lesson has no rack to break.
        if (source->clip() == SoundBank::get().rackClatter) source->gameObject().setActive(false);
    for (ButtonClickSound* clicks : scene.findComponents<ButtonClickSound>(true))
        clicks->buttons.insert(clicks->buttons.end(), menuButtons.begin(), menuButtons.end());
    TableLook::dress(scene);
}
