/*
 * Reads the source tree from disk and runs the layering rules over it: the tree as it stands must
 * break none, and a copy in memory with one bad include planted must break exactly one more. Both
 * checks take their files from sourceTree and their verdict from layering::violations. A last test
 * pins how a path is mapped to its folder, on which the verdicts rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "architecture/Layering.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> sourceTree() {
    const fs::path src = fs::path(BILLIARDS_SOURCE_DIR) / "src";
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".in")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Keys are relative to src/ and use forward slashes on any platform, because folderOf
        // splits on '/': "table/PoolBall.cpp", for instance.
        files[fs::relative(entry.path(), src).generic_string()] = text.str();
    }
    return files;
}

// One string for the whole list, so that a failed comparison with "" prints the offending
// includes.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(Layering, TheSourceTreeKeepsItsLayers) {
    const std::map<std::string, std::string> tree = sourceTree();
    // A wrong or nearly empty directory would have no violations and pass, so the size is checked
    // first.
    ASSERT_GT(tree.size(), 100u);
    EXPECT_EQ(joined(layering::violations(tree)), "");
}

struct PlantedCase {
    const char* label;
    const char* path;
    const char* line;
};

class PlantedInclude : public ::testing::TestWithParam<PlantedCase> {};

// Each include breaks one rule: planted in the tree, it is refused, by that line alone.
TEST_P(PlantedInclude, IsRefused) {
    const PlantedCase& c = GetParam();
    std::map<std::string, std::string> tree = sourceTree();
    const std::vector<std::string> before = layering::violations(tree);
    // The leading newline keeps the include off a last line that has no line end. Planting at the
    // end leaves earlier line numbers alone, so old messages still match those in `before`. A path
    // the tree lacks gets a new entry here.
    tree[c.path] += std::string("\n") + c.line + "\n";
    std::vector<std::string> found = layering::violations(tree);
    std::erase_if(found, [&](const std::string& v) {
        return std::find(before.begin(), before.end(), v) != before.end();
    });
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_EQ(found.front().rfind(c.path, 0), 0u) << found.front();
}

// For example, table ranks 11 and core 13, so the first case fails for not being below; bullet
// shares rank 2 with physics and is refused as a private backend instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedInclude,
    ::testing::Values(
        PlantedCase{"table_reaches_the_referee", "table/PoolBall.cpp",
                    "#include \"core/PoolGameScript.h\""},
        PlantedCase{"referee_reaches_the_controls", "core/PoolGameScript.cpp",
                    "#include \"controls/ButtonFireScript.h\""},
        PlantedCase{"hub_reaches_the_table", "common/BaseGameManager.h",
                    "#include \"table/PoolBall.h\""},
        PlantedCase{"sideways_between_subsystems", "ads/HouseAds.cpp", "#include \"ui/MenuKit.h\""},
        PlantedCase{"runtime_reaches_the_engine", "platform/runtime/Scene.cpp",
                    "#include \"platform/engine/Engine.h\""},
        PlantedCase{"runtime_reaches_the_game", "platform/ui/Canvas.cpp",
                    "#include \"common/SceneIndex.h\""},
        PlantedCase{"public_physics_reaches_bullet", "platform/physics/Rigidbody.h",
                    "#include \"platform/physics/bullet/PhysicsWorldImpl.h\""},
        PlantedCase{"game_reaches_a_backend", "scenes/MatchHud.cpp",
                    "#include \"platform/render/gl/Renderer.h\""},
        PlantedCase{"game_names_a_library", "table/WhiteBall.cpp",
                    "#include <btBulletDynamicsCommon.h>"},
        PlantedCase{"sqlite_outside_its_backend", "platform/services/AdsService.cpp",
                    "#include <sqlite3.h>"},
        PlantedCase{"an_unknown_folder", "tools/Thing.cpp", "#include \"common/SceneIndex.h\""}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// Covers folderOf's four ways out: a game folder, a runtime part cut at the second slash, a
// backend kept whole, and a file directly in platform/.
TEST(Layering, FoldersAreTheirTopFolderOrTheirRuntimePart) {
    EXPECT_EQ(layering::folderOf("core/PoolGameScript.h"), "core");
    EXPECT_EQ(layering::folderOf("platform/ui/text/Font.h"), "platform/ui");
    EXPECT_EQ(layering::folderOf("platform/physics/bullet/X.h"), "platform/physics/bullet");
    EXPECT_EQ(layering::folderOf("platform/platform.h"), "platform");
}

}  // namespace
