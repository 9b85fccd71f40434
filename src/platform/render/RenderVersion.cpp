/*
 * Draws rising numbers from one atomic counter; the first is 2.
 */
#include "platform/render/RenderVersion.h"

#include <atomic>

namespace platform {

std::uint64_t nextRenderVersion() {
    static std::atomic<std::uint64_t> clock{1};
    return ++clock;
}

}  // namespace platform
