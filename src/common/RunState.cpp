/*
 * Keeps one run state per engine, made on first request.
 */
#include "common/RunState.h"

#include "platform/runtime.h"

RunState& RunState::of(platform::Engine& engine) {
    return engine.context().findOrEmplace<RunState>();
}
