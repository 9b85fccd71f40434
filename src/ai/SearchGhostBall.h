#pragma once
// A ghost ball of the shot search's own pair. Its trials are silent: it raises no contact
// events, which would sound a rattle of clicks from invisible balls while the computer thinks.
// Only a touch of its partner counts as bolaGolpeada, so that a preview ghost left on the cloth
// cannot pass for the result of a trial.

#include "cue/PoolGhostBall.h"

class SearchGhostBall : public PoolGhostBall {
public:
    // The other ghost of the pair.
    platform::Ref<platform::GameObject> pareja;

protected:
    void onCollisionEnter(const platform::Collision& collision) override;
};
