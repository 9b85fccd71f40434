#pragma once
// The two ghost balls a shot is replayed with, the object ghost and the cue ghost, made from
// their templates together or not at all: a template that is missing or lacks a PoolGhostBall
// or a Rigidbody gets one warning, and any ghost already made is destroyed.

#include <optional>
#include <string>

#include "platform/platform.h"

struct GhostPair {
    platform::GameObject* choque = nullptr;
    platform::GameObject* blanca = nullptr;

    // Made by `owner`, turned as it is. `who` and `otherwise` word the warning:
    // "WHO: no template named 'T'; OTHERWISE".
    static std::optional<GhostPair> make(platform::Component& owner, const std::string& who,
                                         const std::string& otherwise,
                                         const std::string& objectTemplate, platform::Vec3 objectAt,
                                         const std::string& cueTemplate, platform::Vec3 cueAt);
};
