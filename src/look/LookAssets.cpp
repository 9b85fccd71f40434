/*
 * Builds the graphics resources that matches draw with and hands the shared ones out by reference.
 * Each shared getter keeps its result in a function-local static, so the first call does the work
 * and later calls return the same object. Getters call one another: the ball's material pulls in
 * the number atlas, and a table's pulls in noise and wood, so no set-up order is needed. Only
 * table() returns a fresh, changeable material on each call.
 */
#include "look/LookAssets.h"

#include <charconv>
#include <string>

#include "look/BallPalette.h"
#include "look/CueLook.h"
#include "look/CueMesh.h"
#include "look/LookShaders.h"
#include "look/ProceduralTextures.h"

using platform::Material;
using platform::Shader;
using platform::Texture;
using platform::Vec2;
using platform::Vec3;

namespace {

// Drawn after the table and the cue: the shadows darken the cloth, and the balls blend their
// smoothed edges over both.
constexpr int kShadowQueue = Material::kGeometry + 500, kBallQueue = Material::kGeometry + 600;

// Kept apart from table() so that the separate material made for each table still uses one shader.
const std::shared_ptr<const Shader>& tableShader() {
    static const auto s =
        Shader::make("table", LookShaders::tableVertex, LookShaders::tableFragment);
    return s;
}

// The ball palette's print colours as the ball shader's constants, each channel in the shortest
// digits that read back as the same float.
std::string printColours() {
    const auto define = [](const char* name, const platform::Color& c) {
        std::string out = std::string("#define ") + name + " vec3(";
        const float channels[] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) {
            char digits[32];
            // to_chars ignores the locale, so the decimal sign is a point, as GLSL needs. A whole
            // value such as 1.0f comes out as "1", which vec3() accepts.
            char* end = std::to_chars(digits, digits + sizeof digits, channels[i]).ptr;
            // to_chars writes no terminating zero, hence the append by range. The closing newline
            // ends the #define, so whatever follows starts on a line of its own.
            out.append(digits, end).append(i < 2 ? ", " : ")\n");
        }
        return out;
    };
    return define("SPOT_COLOUR", BallPalette::spot().lit) +
           define("INK_COLOUR", BallPalette::ink().lit);
}

}  // namespace

void LookAssets::install(platform::Engine& engine) {
    platform::RenderSettings& settings = engine.renderSettings();
    settings.lightDirection = lightDirection();
    // Asking for room() here builds its shader, unless something has asked before.
    settings.background = room();
}

Vec3 LookAssets::lightDirection() {
    // The shaders use the light's direction in dot products as it comes, so it must have length 1:
    // this gives about (-0.29, 0.90, 0.34).
    return glm::normalize(Vec3(-0.32f, 1.0f, 0.38f));
}

const std::shared_ptr<const Texture>& LookAssets::noise() {
    // Repeat is needed because the table shader samples by world position, well outside 0 to 1: at
    // its factor of 1.3 one tile spans about 0.77 units.
    static const auto t = Texture::make(ProceduralTextures::noise(256), Texture::Wrap::Repeat);
    return t;
}

const std::shared_ptr<const Texture>& LookAssets::wood() {
    static const auto t = Texture::make(ProceduralTextures::wood(512, 128), Texture::Wrap::Repeat);
    return t;
}

const std::shared_ptr<const Texture>& LookAssets::numbers() {
    // Three levels: coarser ones would blur neighbouring cells of the atlas together.
    static const auto t =
        Texture::make(ProceduralTextures::ballNumbers(64, kMaxNumber), Texture::Wrap::Clamp, 3);
    return t;
}

const std::shared_ptr<const platform::Mesh>& LookAssets::quad() {
    static const auto m = std::make_shared<const platform::Mesh>(platform::Mesh::quad());
    return m;
}

const std::shared_ptr<const platform::Mesh>& LookAssets::cueMesh() {
    static const auto m = std::make_shared<const platform::Mesh>(
        CueMesh::build(CueLook::kLength, CueLook::kTipRadius, CueLook::kButtRadius));
    return m;
}

const std::shared_ptr<const Material>& LookAssets::room() {
    static const std::shared_ptr<const Material> m = std::make_shared<const Material>(
        Shader::make("room", LookShaders::roomVertex, LookShaders::roomFragment));
    return m;
}

const std::shared_ptr<const Material>& LookAssets::ball() {
    // The lambda fills in a changeable material once; callers then see it only as const, since
    // every ball shares it.
    static const std::shared_ptr<const Material> m = [] {
        auto ball = std::make_shared<Material>(Shader::make(
            "ball", LookShaders::ballVertex, printColours() + LookShaders::ballFragment));
        ball->queue = kBallQueue;
        ball->blend = Material::Blend::Alpha;
        ball->instanceProperties = {"iColor", "iShape"};
        ball->setTexture("uNumbers", numbers());
        // The grid must come from the same kMaxNumber as numbers(), or the shader would cut the
        // atlas into the wrong cells.
        ball->set("uNumberGrid", Vec2(float(ProceduralTextures::kNumberColumns),
                                      float(ProceduralTextures::numberRows(kMaxNumber))));
        return ball;
    }();
    return m;
}

const std::shared_ptr<const Material>& LookAssets::shadow() {
    static const std::shared_ptr<const Material> m = [] {
        auto shadow = std::make_shared<Material>(
            Shader::make("shadow", LookShaders::shadowVertex, LookShaders::shadowFragment));
        shadow->queue = kShadowQueue;
        shadow->blend = Material::Blend::Darken;
        // A shadow's quad is larger than its visible shape, and depth written by the clear corners
        // could hide things drawn later.
        shadow->depthWrite = false;
        shadow->instanceProperties = {"iSegment", "iShape"};
        return shadow;
    }();
    return m;
}

const std::shared_ptr<const Material>& LookAssets::cue() {
    static const std::shared_ptr<const Material> m = [] {
        auto cue = std::make_shared<Material>(Shader::standard());
        cue->set("uTint", platform::Vec4(1));
        cue->set("uGloss", 0.45f);
        return cue;
    }();
    return m;
}

std::shared_ptr<Material> LookAssets::table() {
    auto table = std::make_shared<Material>(tableShader());
    table->queue = Material::kBackground;
    table->isStatic = true;
    table->cull = Material::Cull::Back;
    table->setTexture("uNoise", noise());
    table->setTexture("uWood", wood());
    // The cloth, in sRGB.
    table->set("uClothColor", Vec3(0.16f, 0.52f, 0.25f));
    // The paint of the cloth's markings: a warm white, laid on at each mark's own opacity.
    table->set("uMarkColor", Vec3(0.93f, 0.94f, 0.88f));
    return table;
}
