#pragma once
// The tutorial's HUD, in the match HUD's look and places: the power slider on the left, the aim
// button top right and the fire button bottom right, the menu button bottom left, the skip
// button and the power lesson's message in the top strip, the lessons' menu panel over the
// table, and the finger over everything. The finger's anchors on the controls are points of
// the controls' rectangles, those over the table follow the camera: both hold at every screen
// shape.

#include <array>
#include <vector>

#include "platform/platform.h"

class CanvasTutorial;
class CapaFantasma;
class PoolCue;
class TutorialControl;

class TutorialHud {
public:
    // What the HUD is given of the table. Positions are world points of the table.
    struct Table {
        // The tutorial player, whose finger anchors the HUD sets.
        TutorialControl* player = nullptr;
        PoolCue* cue = nullptr;
        // Holds the two points of the power lesson's line.
        CapaFantasma* preview = nullptr;
        platform::GameObject* cueBall = nullptr;
        // The demonstrated drag: its middle, and a column on the left and on the right, each
        // top, middle and bottom.
        platform::Vec3 dragMiddle{0};
        std::array<platform::Vec3, 3> dragLeft{}, dragRight{};
    };

    // Builds the canvas with CanvasTutorial on it, wired to the table; returns the buttons of
    // the tutorial's own menus (the lessons, skip, the main menu), which click as menus do.
    static std::vector<platform::Button*> build(platform::Scene& scene, const Table& table);

    // The size of the finger's picture on the reference canvas.
    static constexpr float kFingerSize = 130;
};
