#include "look/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "look/BallPalette.h"
#include "look/Shapes.h"

namespace {

using namespace shapes;

const Rgba kCream{0.99f, 0.95f, 0.84f, 1};
const Rgba kWoodDark{0.25f, 0.13f, 0.05f, 1};
const Rgba kWood{0.46f, 0.26f, 0.11f, 1};
const Rgba kWoodLight{0.66f, 0.42f, 0.20f, 1};
const Rgba kGold{0.93f, 0.73f, 0.32f, 1};
const Rgba kFelt{0.09f, 0.45f, 0.26f, 1};
const Rgba kFeltDeep{0.03f, 0.22f, 0.12f, 1};
const Rgba kShadow{0, 0, 0, 0.4f};

// The black with its number on a white spot facing the viewer.
void eightBall(Picture& pic, P c, float r) {
    const P spot = c + P(0.06f, -0.04f) * r;
    ball(pic, c, r, BallPalette::pool(8).menu.value(), {}, [&] {
        pic.fill([=](P p) { return circle(p, spot, r * 0.42f); }, BallPalette::spot().menu.value());
        pic.text(platform::Font::bold(), U"8", float(pic.size()) * r * 0.44f, spot,
                 BallPalette::ink().menu.value());
    });
}

// The cue from its butt to its tip: ebony butt with a wrap and rings, a maple shaft that
// tapers, the white ferrule and the blue chalked tip.
void cue(Picture& pic, P butt, P tip, float width) {
    const P along = glm::normalize(tip - butt);
    const float length = glm::length(tip - butt);
    const auto at = [&](float t) { return butt + along * (length * t); };
    const P side(-along.y, along.x);
    pic.fill(
        [=](P p) {
            return taper(p - side * 0.012f - P(0, 0.02f), butt, tip, width, width * 0.45f);
        },
        kShadow);
    const Rgba ebony{0.10f, 0.06f, 0.04f, 1}, maple{0.93f, 0.80f, 0.58f, 1};
    pic.fill([=](P p) { return taper(p, at(0), at(0.42f), width, width * 0.85f); }, ebony);
    pic.fill([=](P p) { return taper(p, at(0.08f), at(0.26f), width * 1.01f, width * 0.92f); },
             Rgba{0.16f, 0.16f, 0.18f, 1});
    for (float t : {0.07f, 0.27f, 0.41f})
        pic.fill([=](P p) { return segment(p, at(t), at(t + 0.006f), width * 0.95f); }, kGold);
    pic.fill([=](P p) { return taper(p, at(0.42f), at(0.975f), width * 0.84f, width * 0.47f); },
             [=](P p) {
                 // Lit along the upper edge, as the balls are.
                 const float across = glm::dot(p - butt, side) / width;
                 return mix(maple, Rgba{0.72f, 0.55f, 0.34f, 1}, 0.5f - across * 0.5f);
             });
    pic.fill([=](P p) { return taper(p, at(0.95f), at(0.985f), width * 0.48f, width * 0.47f); },
             Rgba{0.97f, 0.97f, 0.95f, 1});
    pic.fill([=](P p) { return taper(p, at(0.985f), at(1.0f), width * 0.47f, width * 0.44f); },
             Rgba{0.2f, 0.42f, 0.72f, 1});
}

// The title card: two cues crossed behind a wooden ring round a felt disc with the black, the
// cue ball and a red on it, and a ribbon with the game's name.
void titleCard(Picture& pic) {
    cue(pic, P(-0.93f, -0.93f), P(0.9f, 0.9f), 0.05f);
    cue(pic, P(0.93f, -0.93f), P(-0.9f, 0.9f), 0.05f);
    pic.fill([](P p) { return circle(p, P(0.0f, -0.03f), 0.8f); }, Rgba{0, 0, 0, 0.45f});
    pic.fill([](P p) { return circle(p, P(0), 0.77f); },
             [](P p) { return mix(kWoodLight, kWoodDark, (0.77f - p.y) / 1.54f); });
    // The grain: thin darker rings in the wood.
    for (float r : {0.71f, 0.735f})
        pic.fill([r](P p) { return ring(p, P(0), r, 0.004f); }, withAlpha(kWoodDark, 0.35f));
    pic.fill([](P p) { return ring(p, P(0), 0.67f, 0.011f); }, kGold);
    pic.fill([](P p) { return circle(p, P(0), 0.655f); },
             [](P p) { return mix(kFelt, kFeltDeep, glm::length(p - P(-0.2f, 0.3f)) / 1.1f); });
    ball(pic, P(-0.3f, -0.2f), 0.15f, BallPalette::cueBall().menu.value());
    ball(pic, P(0.3f, -0.2f), 0.15f, BallPalette::snooker(BallPalette::Snooker::Red).menu.value());
    eightBall(pic, P(0, 0.14f), 0.25f);
    // The ribbon over the lower rim, its ends folded back behind it.
    const Rgba ribbon{0.62f, 0.09f, 0.08f, 1}, fold{0.36f, 0.04f, 0.04f, 1};
    for (float side : {-1.0f, 1.0f})
        pic.fill([side](P p) { return box(p, P(side * 0.78f, -0.72f), P(0.16f, 0.1f), 0.02f); },
                 fold);
    pic.fill([](P p) { return box(p, P(0, -0.65f), P(0.72f, 0.135f), 0.03f); },
             Rgba{0, 0, 0, 0.4f});
    pic.fill([](P p) { return box(p, P(0, -0.62f), P(0.7f, 0.13f), 0.025f); },
             [=](P p) { return mix(ribbon, fold, (-0.5f - p.y) / 0.3f); });
    pic.fill([](P p) { return std::abs(box(p, P(0, -0.62f), P(0.66f, 0.095f), 0.02f)) - 0.006f; },
             kGold);
    pic.text(platform::Font::bold(), U"BILLIARD", float(pic.size()) * 0.105f, P(0, -0.62f), kCream);
}

// The screen's cloth: lighter under the lamp over the table at the centre top, darker
// towards the room at its corners. Opaque, so that the screen takes one layer to fill.
void backdrop(Picture& pic) {
    const Rgba cloth{0.055f, 0.34f, 0.2f, 1};
    pic.fill([](P) { return -1.0f; },
             [=](P p) {
                 const float d = glm::length(P(p.x, (p.y - 0.2f) * 1.25f));
                 if (d < 0.55f) return mix(cloth, Rgba{1, 1, 1, 1}, 0.1f * (1 - d / 0.55f));
                 return mix(cloth, Rgba{0, 0, 0, 1}, std::min((d - 0.55f) * 0.55f, 0.6f));
             });
}

// A round wooden button with a cream sign on its face.
void woodButton(Picture& pic) {
    pic.fill([](P p) { return circle(p, P(0, -0.05f), 0.95f); }, kShadow);
    pic.fill([](P p) { return circle(p, P(0), 0.9f); },
             [](P p) { return mix(kWoodLight, kWoodDark, (0.9f - p.y) / 1.8f); });
    pic.fill([](P p) { return ring(p, P(0), 0.76f, 0.03f); }, withAlpha(kGold, 0.9f));
}

void backSign(Picture& pic) {
    woodButton(pic);
    pic.fill(
        [](P p) {
            return std::min({segment(p, P(-0.32f, 0), P(0.34f, 0), 0.08f),
                             segment(p, P(-0.32f, 0), P(-0.05f, 0.27f), 0.08f),
                             segment(p, P(-0.32f, 0), P(-0.05f, -0.27f), 0.08f)});
        },
        kCream);
}

// The power sign: an open ring with a bar through its gap.
void exitSign(Picture& pic) {
    woodButton(pic);
    pic.fill(
        [](P p) {
            const float open = std::max(ring(p, P(0, -0.04f), 0.3f, 0.075f),
                                        -box(p, P(0, 0.28f), P(0.15f, 0.16f), 0));
            return std::min(open, segment(p, P(0, 0.02f), P(0, 0.4f), 0.075f));
        },
        kCream);
}

// A rounded arrowhead pointing right: the next value.
void chevron(Picture& pic) {
    pic.fill(
        [](P p) {
            // Inside the three edges of the triangle (-0.3, ±0.6), (0.42, 0), then rounded.
            const P slant = glm::normalize(P(0.6f, 0.72f));
            const P q(p.x, std::abs(p.y));
            const float edges = std::max(-0.3f - q.x, glm::dot(q - P(-0.3f, 0.6f), slant));
            return edges - 0.08f;
        },
        Rgba{1, 1, 1, 1});
}

struct Recipe {
    const char* name;
    int size;
    std::function<void(Picture&)> draw;
};

}  // namespace

void MenuArt::addTo(platform::SpriteAtlas& atlas) {
    // The game icons' balls: the carom balls, and snooker's reds and black.
    const auto plain = [](const BallPalette::Shades& shades) {
        return [colour = shades.menu.value()](Picture& p) {
            ball(p, P(-0.04f, 0.04f), 0.86f, colour);
        };
    };
    using Carom = BallPalette::Carom;
    const std::vector<Recipe> recipes = {
        {kTitleCard, 512, titleCard},
        {kBackdrop, 128, backdrop},
        {kBack, 96, backSign},
        {kExit, 96, exitSign},
        {kChevron, 64, chevron},
        {kWhiteBall, 64, plain(BallPalette::carom(Carom::White))},
        {kRedBall, 64, plain(BallPalette::carom(Carom::Red))},
        {kYellowBall, 64, plain(BallPalette::carom(Carom::Yellow))},
        {kBlackBall, 64, plain(BallPalette::snooker(BallPalette::Snooker::Black))},
    };
    for (const Recipe& r : recipes) {
        Picture picture(r.size);
        r.draw(picture);
        atlas.add(r.name, picture.image());
    }
    using Kind = platform::SpriteAtlas::Sprite::Kind;
    atlas.addShape(kCardShape, Kind::RoundedRect, kCardRadius);
    atlas.addShape(kFeltShape, Kind::RoundedRect, kFeltRadius);
    atlas.addShape(kButtonShape, Kind::RoundedRect, kButtonRadius);
}
