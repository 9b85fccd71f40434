/*
 * Plays each tutorial lesson to its middle in a real window and checks on the captured picture
 * that the finger is on the screen and over the thing it explains. Each case opens a window of its
 * shape and language, clicks the lesson's button, runs half the lesson and takes a picture.
 * Positions are then compared with the rectangles of the interface and the camera's view of the
 * ball, and one pixel proves that the finger was really drawn.
 */
#include <gtest/gtest.h>

#include "TutorialWindow.h"
#include "look/HudArt.h"
#include "scenes/TutorialHud.h"

namespace {

using platform::Rect;
using platform::Vec2;
using platform::Vec3;

// What the finger shows at the middle of each lesson, as a screen rectangle it must be over.
enum class Over { Cloth, CueBall, PowerSlider };

struct PictureCase {
    LessonCase lesson;
    Over over;
    bool english;
    Shape shape;
};

class LessonPicture : public TutorialWindow, public ::testing::WithParamInterface<PictureCase> {
protected:
    // The finger's skin a little way down its finger from the tip, in screen pixels.
    Vec2 onTheFinger() const {
        const Rect r = rectOf("Finger");
        // The offset below is in the finger's layout units, so it grows with the picture: at one
        // and a half times kFingerSize it becomes (10.5, -27). Screen y points up, so the negative
        // part leads down the finger.
        const float k = r.width / TutorialHud::kFingerSize;
        return Vec2(fingerTip()) + Vec2(7, -18) * k;
    }
};

TEST_P(LessonPicture, AtItsMiddleTheFingerIsOnTheScreenOverWhatItShows) {
    const PictureCase& c = GetParam();
    // Without a window there is nothing to capture, and the case ends without checking anything.
    if (!openWindow(c.shape.width, c.shape.height, c.english)) return;
    const std::string size = std::to_string(c.shape.width) + "x" + std::to_string(c.shape.height);
    const std::string language = c.english ? "en" : "es";
    shoot();
    keep("Menu_" + language + "_" + size);

    click(c.lesson.button);
    runFor(c.lesson.seconds / 2);
    shoot();
    const std::string path = keep(std::string(c.lesson.button) + "_" + language + "_" + size);
    // Adds the kept picture's path to each later failure, so the right image can be opened.
    SCOPED_TRACE(path);

    const Rect screen{0, 0, float(c.shape.width), float(c.shape.height)};
    const Rect fingerRect = rectOf("Finger");
    EXPECT_TRUE(inside(fingerRect, screen)) << "the finger's picture leaves the screen";
    const Vec2 tip(fingerTip());
    switch (c.over) {
        case Over::Cloth:
            EXPECT_TRUE(inside(tip, cloth())) << "the drag is not on the cloth";
            EXPECT_EQ(finger()->index, 1) << "a drag is shown with the finger down";
            break;
        case Over::CueBall: {
            const Vec3 ball =
                engine.mainCamera()->worldToScreenPoint(cueBall()->transform().position());
            // The slack is 2 pixels at either window size. Converting to Vec2 drops the depth that
            // the camera returns as z.
            EXPECT_LT(glm::length(tip - Vec2(ball)), 2.0f) << "the finger is off the cue ball";
            EXPECT_EQ(finger()->index, 1);
            break;
        }
        case Over::PowerSlider:
            EXPECT_TRUE(inside(tip, rectOf("PowerSlider"))) << "the finger is off the slider";
            break;
    }
    // Drawn: skin where the finger runs down from its tip.
    const auto skin = pixel(onTheFinger());
    EXPECT_GT(skin[0], 200);
    EXPECT_GT(skin[0], skin[2] + 40);
}

std::vector<PictureCase> pictureCases() {
    // Two shapes, two languages and three lessons give 12 cases.
    std::vector<PictureCase> out;
    for (Shape shape : {Shape{1280, 720}, Shape{2400, 1080}})
        for (bool english : {true, false}) {
            out.push_back({kCueLesson, Over::Cloth, english, shape});
            out.push_back({kBallLesson, Over::CueBall, english, shape});
            out.push_back({kPowerLesson, Over::PowerSlider, english, shape});
        }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tutorial, LessonPicture, ::testing::ValuesIn(pictureCases()),
                         [](const auto& paramInfo) {
                             const PictureCase& c = paramInfo.param;
                             // Language and size are part of the name because test names must be
                             // unique, and each lesson occurs four times.
                             return lessonName(c.lesson) + (c.english ? "_en_" : "_es_") +
                                    std::to_string(c.shape.width) + "x" +
                                    std::to_string(c.shape.height);
                         });

}  // namespace
