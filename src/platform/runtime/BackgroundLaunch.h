#pragma once
// How work that may run beside the main thread is launched: on a thread of its own where there
// are threads, and deferred to whoever first waits for it in the browser build, which has none
// (a thread there aborts the page).

#include <future>

namespace platform {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

}  // namespace platform
