#pragma once
// The ads manager's object as a scene holds it: the manager with this build's account settings
// and the house ads' drawing. The start scene has one, and so has every match scene, so that a
// run opened straight on a match has its manager too; a later scene's gives way to the run's.

#include "platform/platform.h"

class ManagerAds;

class AdsManagerObject {
public:
    static ManagerAds& build(platform::Scene& scene);
    // The scene's object, in a build that ships the ads stand-in; nothing in one without.
    static void place(platform::Scene& scene);
};
