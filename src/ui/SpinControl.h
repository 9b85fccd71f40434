#pragma once
// The spin control of a match: a small cue ball beside the fire button showing where the tip
// will meet the ball, which opens a large one to drag that point on (within the miscue limit)
// with the cue's elevation below it. It writes the shared cue's tip and shows it back, so the
// reset after each shot shows at once; it is up only while the fire button is.

#include "platform/platform.h"

class PoolCue;
class SpinPad;

class SpinControl : public platform::Component {
public:
    // The small ball and its marker, the panel, its pad, elevation slider and texts.
    platform::Ref<platform::Button> opener;
    platform::Ref<platform::RectTransform> smallMarker;
    platform::Ref<platform::GameObject> panel;
    platform::Ref<SpinPad> pad;
    platform::Ref<platform::Slider> elevation;
    platform::Ref<platform::Label> caption;
    platform::Ref<platform::Label> elevationText;
    platform::Ref<platform::Button> closer;
    // The fire button's object: the control is up while it is.
    platform::Ref<platform::GameObject> fireButton;

    // Makes the control on `canvas`: the small ball at `ball`, the panel at `panelAt`.
    static SpinControl& build(platform::Scene& scene, platform::GameObject& canvas,
                              platform::GameObject& fireButton, const platform::ElementDef& ball,
                              const platform::ElementDef& panelAt);

    bool isOpen() const;
    void open(bool shown);

protected:
    void start() override;
    void update() override;

private:
    PoolCue* cue();
    // The markers, the slider and the texts as the cue's tip and the language stand.
    void showTip();

    platform::Ref<PoolCue> cue_;
};
