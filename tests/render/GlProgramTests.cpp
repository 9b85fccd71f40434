/*
 * Checks that a shader program builds, looks up its uniforms and reports failures in words, using
 * a real OpenGL context from a hidden window. The fixture opens that window before each test,
 * because the program's calls need a current context.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/Window.h"
#include "platform/platform.h"

namespace {

// Neither source has a #version line, so build has to supply one for this syntax to compile.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
constexpr const char* kFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

class GlProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Window::Options options;
        options.hidden = true;
        std::string error;
        window = platform::Window::open(engine, options, error);
        // Skips the test, rather than failing it, on a machine that cannot open a window.
        if (!window) GTEST_SKIP() << "no display: " << error;
    }
    // Declared before the window, so it is destroyed after it.
    platform::Engine engine;
    std::unique_ptr<platform::Window> window;
};

TEST_F(GlProgramTest, BuildsAndFindsItsUniformsOnce) {
    platform::GlProgram p;
    ASSERT_TRUE(p.build("flat", kVertex, kFragment, &engine.log())) << p.error();
    EXPECT_TRUE(p.valid());
    EXPECT_GE(p.uniform("uColor"), 0);
    EXPECT_EQ(p.uniform("uColor"), p.uniform("uColor"));
    EXPECT_EQ(p.uniform("uMissing"), -1);
    // Uniforms are set on the program in use, so this has to come before the set calls.
    p.use();
    p.set("uColor", platform::Vec4(1, 0, 0, 1));
    // OpenGL ignores a value sent to location -1 without raising an error.
    p.set("uMissing", 3.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "setting an absent uniform is harmless";
}

TEST_F(GlProgramTest, AShaderThatDoesNotCompileGivesOneLineNamingProgramAndStage) {
    platform::GlProgram p;
    ASSERT_TRUE(p.build("flat", kVertex, kFragment));
    // Kept to show that the failed build below leaves the same program in place.
    const unsigned working = p.id();
    EXPECT_FALSE(
        p.build("flat", kVertex, "out vec4 c; void main() { c = vec4(oops); }", &engine.log()));
    EXPECT_NE(p.error().find("GL program 'flat': fragment shader does not compile"),
              std::string::npos)
        << p.error();
    EXPECT_EQ(p.error().find('\n'), std::string::npos);
    EXPECT_TRUE(engine.log().contains("GL program 'flat'"));
    EXPECT_EQ(p.id(), working) << "a failed rebuild keeps the program that worked";

    platform::GlProgram broken;
    EXPECT_FALSE(broken.build("broken", "void main() { gl_Position = nope; }", kFragment));
    EXPECT_NE(broken.error().find("vertex shader"), std::string::npos) << broken.error();
    EXPECT_FALSE(broken.valid());
    // Must be harmless on a program that was never built.
    broken.use();
    EXPECT_EQ(broken.uniform("uColor"), -1);
}

TEST_F(GlProgramTest, AProgramThatDoesNotLinkSaysSo) {
    platform::GlProgram p;
    // Compiles on its own, but a program needs a main in each stage.
    const char* noMain = "out vec4 c; void paint() { c = vec4(1.0); }";
    EXPECT_FALSE(p.build("headless", kVertex, noMain));
    EXPECT_NE(p.error().find("does not link"), std::string::npos) << p.error();
}

}  // namespace
