#include <gtest/gtest.h>

#include "core/staticValues.h"

namespace {

// Read before any stored setting is loaded: these are the first-run defaults.
TEST(staticValues, StartWithSpanishUnpausedNewControlsAndNoLoad) {
    EXPECT_FALSE(staticValues::isLoad);
    EXPECT_FALSE(staticValues::isUk);
    EXPECT_FALSE(staticValues::isPause);
    EXPECT_TRUE(staticValues::isNuevoControl);
}

}  // namespace
