#pragma once
// A finger anchor over the table: a UI point put where the main camera shows a point of the
// table (or an object on it) whenever the finger reads it, so that the finger finds the cue
// ball and the cloth at every screen shape and after every change of the camera's fit.

#include "platform/platform.h"

class TableAnchor : public platform::Component {
public:
    // The world point shown, unless `follow` is set: then the object's position.
    platform::Vec3 worldPoint{0};
    platform::Ref<platform::GameObject> follow;

    // Moves the anchor's UI object onto the point's screen pixel now.
    void place();
};
