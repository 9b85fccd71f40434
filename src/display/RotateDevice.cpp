#include "display/RotateDevice.h"

void RotateDevice::start() {
    platform::Screen& screen = engine().screen();
    screen.orientation = platform::ScreenOrientation::AutoRotation;
    // The runtime has one portrait orientation; forbidding it covers upside-down portrait too.
    screen.autorotateToPortrait = false;
    engine().dontDestroyOnLoad(gameObject());
}
