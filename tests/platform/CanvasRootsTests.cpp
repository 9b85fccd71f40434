// The root canvases come from the canvases' own list of the running ones: it must follow every
// way a canvas starts and stops running, and keep the order a search of the scenes gave.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

using namespace platform;

std::vector<std::string> rootNames(Engine& engine) {
    std::vector<std::string> names;
    for (Canvas* c : Canvas::roots(engine)) names.push_back(c->gameObject().name());
    return names;
}

using Names = std::vector<std::string>;

TEST(CanvasRoots, FollowCanvasesSwitchedMovedKeptAndDestroyedInDrawOrder) {
    Engine engine;
    Canvas& a = engine.createObject("A").addComponent<Canvas>();
    Canvas& b = engine.createObject("B").addComponent<Canvas>();
    b.sortingOrder = -1;
    GameObject& kept = engine.createObject("Kept");
    kept.addComponent<Canvas>();
    engine.dontDestroyOnLoad(kept);
    engine.createObject("C").addComponent<Canvas>();
    engine.frame(1.0f / 60.0f);
    // Ties: the active scene's in the order they were made, then the kept ones.
    EXPECT_EQ(rootNames(engine), (Names{"B", "A", "C", "Kept"}));

    b.setEnabled(false);
    EXPECT_EQ(rootNames(engine), (Names{"A", "C", "Kept"}));
    b.setEnabled(true);
    a.gameObject().setActive(false);
    EXPECT_EQ(rootNames(engine), (Names{"B", "C", "Kept"}));
    a.gameObject().setActive(true);
    EXPECT_EQ(rootNames(engine), (Names{"B", "A", "C", "Kept"}));

    // A canvas under another is drawn as part of it.
    engine.find("C")->transform().setParent(&a.transform());
    EXPECT_EQ(rootNames(engine), (Names{"B", "A", "Kept"}));

    // Another engine's canvases are its own.
    Engine other;
    other.createObject("Elsewhere").addComponent<Canvas>();
    other.frame(1.0f / 60.0f);
    EXPECT_EQ(rootNames(other), (Names{"Elsewhere"}));

    engine.destroy(b.gameObject());
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(rootNames(engine), (Names{"A", "Kept"}));
}

}  // namespace
