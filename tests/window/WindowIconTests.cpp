#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "WindowManagerView.h"
#include "app/CommandLine.h"
#include "app/GameIcon.h"
#include "app/WindowVideo.h"
#include "platform/platform.h"

namespace {

// The window the game opens carries the launcher's class and the game's own icon, so that a
// desktop shows the icon on the window and groups it under the installed launcher.
TEST(WindowIcon, TheGameWindowHasTheLaunchersClassAndTheGamesIcon) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    platform::Engine engine;
    CommandLine options;
    options.width = 320;
    options.height = 240;
    WindowVideo video(engine, options);
    std::ostringstream err;
    ASSERT_TRUE(video.open(err)) << err.str();
    const WindowManagerView view = WindowManagerView::of(SDL_GL_GetCurrentWindow());
    EXPECT_EQ(view.resClass, "billiards");

    const platform::TextureImage drawn = GameIcon::image(GameIcon::kSizes.back());
    ASSERT_GE(view.icon.size(), 2u);
    ASSERT_EQ(view.icon[0], unsigned(drawn.width));
    ASSERT_EQ(view.icon[1], unsigned(drawn.height));
    ASSERT_EQ(view.icon.size(), 2 + std::size_t(drawn.width * drawn.height));
    // The middle pixel (the ball's black) and a corner (outside the rounded tile), as drawn.
    for (const auto& [x, y] : {std::pair{drawn.width / 2, drawn.height / 2}, std::pair{0, 0}}) {
        const std::size_t i = drawn.index(x, y);
        const unsigned long argb = (unsigned long)drawn.pixels[i + 3] << 24 |
                                   (unsigned long)drawn.pixels[i] << 16 |
                                   (unsigned long)drawn.pixels[i + 1] << 8 | drawn.pixels[i + 2];
        EXPECT_EQ(view.icon[2 + std::size_t(y * drawn.width + x)] & 0xffffffffUL, argb)
            << "pixel " << x << "," << y;
    }
}

// Every size the icon theme gets is the same picture: opaque cloth inside the tile, clear
// beyond its rounded corners, the black ball in the middle.
TEST(WindowIcon, EverySizeIsTheTileAndTheBall) {
    for (const int size : GameIcon::kSizes) {
        SCOPED_TRACE(size);
        const platform::TextureImage image = GameIcon::image(size);
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);
        ASSERT_EQ(image.channels, 4);
        EXPECT_EQ(image.pixels[image.index(0, 0, 3)], 0) << "the corner is not clear";
        const std::size_t edge = image.index(size / 2, size / 32 + 1);
        EXPECT_EQ(image.pixels[edge + 3], 255) << "the tile's top edge is not opaque";
        EXPECT_GT(image.pixels[edge + 1], image.pixels[edge] + 40) << "the tile is not green";
        const std::size_t ball = image.index(size / 5, size / 2);
        EXPECT_LT(int(image.pixels[ball]) + image.pixels[ball + 1] + image.pixels[ball + 2], 120)
            << "no black ball in the middle";
    }
}

}  // namespace
