/*
 * Turns a request to close into an application quit.
 */
#include "app/NoVideo.h"

NoVideo::NoVideo(platform::Engine& engine, float frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds) {}

void NoVideo::requestClose() {
    engine_.application().quit();
}
