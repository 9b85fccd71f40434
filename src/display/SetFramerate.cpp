/*
 * Sets both pacing values once, at start, on the engine's application settings.
 */
#include "display/SetFramerate.h"

void SetFramerate::start() {
    platform::Application& app = engine().application();
    app.targetFrameRate = 60;
    app.vSyncCount = 0;
}
