#pragma once
// Lays the active children of its object out in a column (top to bottom) or a row (left to
// right), centred across, `spacing` apart and `padding` inside its edges, each at its own size,
// and fits its own rectangle to them; a stacked child that stacks its own children is laid out
// first. Children stretched over it (their anchors apart) are its background and are left
// alone. It lays out after every update, so whatever was shown or hidden during a frame is in
// place when the frame is drawn.

#include "platform/platform.h"

class StackLayout : public platform::Component {
public:
    enum class Direction { Column, Row };

    Direction direction = Direction::Column;
    // Canvas units between neighbours and between the outer ones and its edges.
    float spacing = 0;
    float padding = 0;

    void layout();

protected:
    void start() override;
    void lateUpdate() override;
};
