#pragma once
// Switches the fog, and a bloom post-effect of type name "FastBloom" on its own object if there
// is one, by the platform's quality level: checked every frame, applied once per change.

#include "platform/platform.h"

class MyQualitySettings : public platform::Component {
public:
    // The quality level last applied; -1 until the first.
    int QUALITY_SETTINGS = -1;
    // Whether the bloom is on at the highest level.
    bool highqualityFog = true;
    platform::Ref<platform::Component> m_fastBloomComponent;

protected:
    void start() override;
    void update() override;

private:
    void changeQuality();
};
