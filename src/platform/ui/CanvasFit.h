#pragma once
// Keeps a canvas's whole reference layout on the screen at the largest size that fits, before
// the first frame and after every resize: a screen wider than its CanvasScaler's reference
// resolution is laid out by its height, a narrower one by its width.

#include "platform/runtime/Component.h"

namespace platform {

class CanvasFit : public Component {
protected:
    void start() override;
    void update() override;

private:
    void fit();

    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace platform
