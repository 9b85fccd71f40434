// Mesa's software renderer starts a rasteriser thread per CPU unless told otherwise; the window
// tells it how many its size needs, before the driver starts, and leaves a user's own choice.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "platform/platform.h"
#include "platform/render/gl/Window.h"

namespace {

struct Opened {
    std::string threads;
    bool software = false;
    bool said = false;
};

// Opens and closes a hidden window of `width` x `height`: LP_NUM_THREADS after it, and whether
// the log's line on the renderer says `line`.
Opened open(int width, int height, const std::string& line) {
    platform::Engine engine;
    platform::Window::Options options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    std::string error;
    const auto window = platform::Window::open(engine, options, error);
    EXPECT_TRUE(window) << error;
    Opened o;
    if (const char* v = std::getenv("LP_NUM_THREADS")) o.threads = v;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    o.software = name && std::string_view(name).find("llvmpipe") != std::string_view::npos;
    o.said = engine.log().contains(line);
    return o;
}

TEST(RasteriserThreads, AreChosenForTheWindowsSizeUnlessTheUserSetThem) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    unsetenv("LP_NUM_THREADS");
    const Opened table = open(1280, 720, "1 rasteriser thread chosen for 1280x720 pixels");
    EXPECT_EQ(table.threads, "1") << "a table-sized window keeps one thread busy";
    if (table.software) {
        EXPECT_TRUE(table.said);
    }

    unsetenv("LP_NUM_THREADS");
    const int cpus = int(std::max(std::thread::hardware_concurrency(), 1u));
    const std::string big = std::to_string(std::min(4, cpus));
    const Opened wide = open(2560, 1440, big + " rasteriser thread");
    EXPECT_EQ(wide.threads, big) << "3.7 million pixels";
    if (wide.software) {
        EXPECT_TRUE(wide.said);
    }

    setenv("LP_NUM_THREADS", "3", 1);
    const Opened own = open(1280, 720, "LP_NUM_THREADS=3 as set");
    EXPECT_EQ(own.threads, "3");
    if (own.software) {
        EXPECT_TRUE(own.said);
    }
}

}  // namespace
