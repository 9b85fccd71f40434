// The X screen of a test process that opens windows: an X server of its own, so that no test
// waits on, or is dropped by, an X server that other tests load. A shared Xvfb resets when its
// last client leaves and closes every connection that arrived meanwhile; on a loaded machine a
// window opened just after another closed lands in that gap and finds no display.
// Linked into the areas that open windows; a machine without Xvfb keeps the session's display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "render/OwnXServer.h"

namespace {

class OwnDisplay : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        if (server_.start(1280, 720, error)) {
            // Only the X screen: SDL would take a Wayland session's display first.
            unsetenv("WAYLAND_DISPLAY");
            return;
        }
        if (!server_.missing()) FAIL() << "no X screen of the test's own: " << error;
    }
    void TearDown() override { server_.stop(); }

private:
    OwnXServer server_;
};

[[maybe_unused]] const ::testing::Environment* const kOwnDisplay =
    ::testing::AddGlobalTestEnvironment(new OwnDisplay);

}  // namespace
