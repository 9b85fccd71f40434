#pragma once
// The local human player: while it holds the turn, a press that starts outside the user
// interface and is held turns the cue ball (by the touched point in the new control scheme, by
// horizontal drags in the old one), and each step asks the cue for a new aim.

#include <cstdint>
#include <string>

#include "core/BasePlayer.h"
#include "platform/platform.h"

class HumanPlayer : public BasePlayer {
public:
    // Old scheme: degrees per second per unit of horizontal pointer movement.
    float rotationSpeed = 5;
    // Sprite the fire button shows during this player's turns.
    std::string fireTexture;
    // Old scheme: layers that block turning when the pointer ray meets them.
    std::uint32_t layermask = 0;
    // The player's copy of the run's break flag, taken at its start and at each of its turns.
    bool sacarBolaBlanca = true;
    // New scheme: the aim point on the table.
    platform::Vec3 mousePos{0};
    // A press began outside the user interface and is still held: turning is active.
    bool moverCue = false;

    void onMyTurn() override;
    // Fires this player's cue, hiding its controls.
    void Disparar();
    // Turns the cue ball by `degrees` about the vertical, as the arrow keys do, within the
    // break's restriction, and asks the cue for the new aim.
    void turnBy(float degrees);
    // One step of the old scheme.
    void rotateBall();
    // One step of the new scheme.
    void RotarNuevo();
    // The break's forward-half restriction as the player applies it (variant A): yaws in
    // (181, 270) become 180, yaws in (271, 360) become 0.
    static void restrictBreak(platform::Transform& ball);

protected:
    void start() override;
    void update() override;

private:
    bool pressedThisFrame() const;
    bool pointerHeld() const;
    bool isPhone() const;
};
