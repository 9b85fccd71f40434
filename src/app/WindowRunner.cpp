/*
 * Joins a window's video to the run loop and serves as the loop's hooks, writing its lines to out_
 * and a missing scene to err_.
 */
#include "app/WindowRunner.h"

#include "app/RunLoop.h"
#include "app/WindowVideo.h"

WindowRunner::WindowRunner(platform::Engine& engine, const CommandLine& options, std::ostream& out,
                           std::ostream& err, InputScript* script)
    : engine_(engine),
      options_(options),
      out_(out),
      err_(err),
      script_(script)
#ifdef __EMSCRIPTEN__
      ,
      reporter_(engine, out)
#endif
{
}

int WindowRunner::run() {
    // Lives only for this call; its destructor takes the draw hook off the engine.
    WindowVideo video(engine_, options_);
    return RunLoop(engine_, video, *this, script_, err_).run(options_.scene, options_.frames);
}

void WindowRunner::print(const std::string& line) {
    out_ << line << std::endl;
}

void WindowRunner::sceneMissing(int scene) {
    err_ << "billiards: scene " << scene << " is not in the build\n";
}
