/*
 * Paints the house ads' pictures and their close button from plain shapes and adds them to a
 * sprite atlas by name. Each painter works in a square from -1 to 1 with y upwards, and a later
 * fill covers an earlier one, so the order of calls is the order of layers; the ads all begin with
 * card(). Shapes are distances, negative inside: std::min joins two of them, std::max keeps only
 * their overlap. Ball colours are BallPalette's poster shades.
 */
#include "look/HouseAdArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "look/BallPalette.h"
#include "look/Shapes.h"

namespace {

using namespace shapes;

constexpr int kSize = 256;

const Rgba kWhite{1, 1, 1, 1};
const Rgba kShadow{0, 0, 0, 0.35f};

// The card every picture stands on: a rounded square lit from its top.
void card(Picture& pic, Rgba top, Rgba bottom) {
    pic.fill([](P p) { return box(p, P(0), P(0.98f), 0.2f); },
             [=](P p) { return mix(bottom, top, (p.y + 1) / 2); });
}

// A table seen from above: a wooden rail around the cloth.
void table(Picture& pic, Rgba cloth) {
    pic.fill([](P p) { return box(p, P(0), P(0.86f, 0.66f), 0.1f); }, Rgba{0.42f, 0.24f, 0.12f, 1});
    pic.fill([](P p) { return box(p, P(0), P(0.76f, 0.56f), 0.03f); },
             [=](P p) { return mix(cloth, shade(cloth, 0.7f), glm::length(p) / 0.9f); });
}

// A ball lit from the top left, with its shadow a fixed step down and to the right.
void ball(Picture& pic, P at, float radius, Rgba colour) {
    BallLight light;
    // The light works in ball radii, hence the division: the same step is about (0.17, -0.25) for
    // a ball of radius 0.06 and (0.02, -0.03) for one of 0.56.
    light.shadowOffset = P(0.01f, -0.015f) / radius;
    light.shadowRadius = 1.05f;
    light.shadow = kShadow;
    light.light = P(-0.4f, 0.4f);
    // The poster shades were picked for a fall to this half brightness, so changing it calls for
    // picking them again.
    light.dark = 0.5f;
    light.falloff = 1.6f;
    light.glints = {{P(-0.35f, 0.35f), 0.25f, 0.55f}};
    shapes::ball(pic, at, radius, colour, light);
}

using Snooker = BallPalette::Snooker;
using Carom = BallPalette::Carom;

// Throws std::bad_optional_access for a ball without a poster shade, such as the pool 2 or the
// snooker green; give the palette a shade before painting a new ball here.
Rgba poster(const BallPalette::Shades& ball) {
    return ball.poster.value();
}

void snooker(Picture& pic) {
    card(pic, Rgba{0.2f, 0.45f, 0.25f, 1}, Rgba{0.05f, 0.2f, 0.1f, 1});
    table(pic, Rgba{0.1f, 0.55f, 0.25f, 1});
    // The reds' spacing follows from this radius: rows lie 1.75 r = 0.105 apart and balls within a
    // row 2.05 r = 0.123, which puts neighbours in adjacent rows about 0.122 apart, just over the
    // 0.12 diameter, so they do not overlap.
    const float r = 0.06f;
    // The fifteen reds in their triangle, its apex towards the pink.
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i <= row; ++i)
            ball(pic, P(0.12f + float(row) * r * 1.75f, (float(i) - float(row) / 2) * 2.05f * r), r,
                 poster(BallPalette::snooker(Snooker::Red)));
    ball(pic, P(-0.02f, 0), r, poster(BallPalette::snooker(Snooker::Pink)));
    ball(pic, P(-0.3f, 0), r, poster(BallPalette::snooker(Snooker::Blue)));
    ball(pic, P(0.64f, 0), r, poster(BallPalette::snooker(Snooker::Black)));
    ball(pic, P(-0.58f, 0.22f), r, poster(BallPalette::cueBall()));
}

void threeCushion(Picture& pic) {
    card(pic, Rgba{0.25f, 0.35f, 0.6f, 1}, Rgba{0.08f, 0.12f, 0.3f, 1});
    table(pic, Rgba{0.15f, 0.35f, 0.75f, 1});
    // The diamonds of the rails.
    for (int i = -3; i <= 3; ++i) {
        // Seven marks from -0.6 to 0.6, at the middle of the wood that table() leaves between 0.56
        // and 0.66.
        const float x = float(i) * 0.2f;
        for (float y : {0.61f, -0.61f})
            pic.fillWithin(
                P(x, y) - P(0.03f), P(x, y) + P(0.03f),
                [=](P p) { return circle(p, P(x, y), 0.018f); }, [](P) { return kWhite; });
    }
    // The cue ball's way round three cushions to the red, drawn as dots.
    const std::vector<P> way = {P(-0.5f, -0.3f), P(0.1f, 0.52f), P(0.72f, 0.05f), P(0.3f, -0.52f),
                                P(-0.12f, -0.1f)};
    for (std::size_t leg = 0; leg + 1 < way.size(); ++leg) {
        const P a = way[leg], b = way[leg + 1];
        // Rounded down, then spread evenly: the first leg is about 1.016 long, giving 14 steps of
        // 0.073. Both ends are skipped, so 13 dots are drawn, and a leg too short for two steps
        // draws none and never divides by zero.
        const int dots = int(glm::distance(a, b) / 0.07f);
        for (int d = 1; d < dots; ++d) {
            const P at = a + (b - a) * (float(d) / float(dots));
            pic.fillWithin(
                at - P(0.02f), at + P(0.02f), [=](P p) { return circle(p, at, 0.014f); },
                [](P) {
                    return Rgba{1, 1, 1, 0.8f};
                });
        }
    }
    // The balls come after the dots, to lie on top of the path's two ends.
    ball(pic, way.front(), 0.07f, poster(BallPalette::carom(Carom::White)));
    ball(pic, P(-0.45f, 0.3f), 0.07f, poster(BallPalette::carom(Carom::Yellow)));
    ball(pic, way.back(), 0.07f, poster(BallPalette::carom(Carom::Red)));
}

void championship(Picture& pic) {
    card(pic, Rgba{0.55f, 0.12f, 0.16f, 1}, Rgba{0.22f, 0.03f, 0.06f, 1});
    const Rgba gold{1.0f, 0.8f, 0.25f, 1}, deep{0.7f, 0.42f, 0.05f, 1};
    // Shaded by the picture's x, not each part's own, so the separate parts read as one piece of
    // metal: full gold at x = -0.425, an even mix at 0.2, the deep tone at 0.825.
    const auto metal = [=](P p) { return mix(deep, gold, 0.5f + 0.8f * (0.2f - p.x)); };
    // The handles: rings around the bowl's sides, only outside it.
    pic.fill(
        [](P p) {
            // The absolute distance to a circle of radius 0.2, less 0.05, is a band from 0.15 to
            // 0.25 around its centre.
            const float ring = std::min(std::abs(circle(p, P(-0.42f, 0.3f), 0.2f)),
                                        std::abs(circle(p, P(0.42f, 0.3f), 0.2f))) -
                               0.05f;
            // Cuts away whatever lies within 0.3 of the middle line, leaving the outer part of
            // each ring.
            return std::max(ring, 0.3f - std::abs(p.x));
        },
        metal);
    // The bowl: a disc cut flat at the rim.
    pic.fill([](P p) { return std::max(circle(p, P(0, 0.3f), 0.42f), p.y - 0.55f); }, metal);
    pic.fill([](P p) { return box(p, P(0, 0.55f), P(0.36f, 0.05f), 0.03f); }, gold);
    pic.fill([](P p) { return box(p, P(0, -0.22f), P(0.07f, 0.16f), 0.02f); }, metal);
    pic.fill([](P p) { return box(p, P(0, -0.46f), P(0.22f, 0.06f), 0.03f); }, metal);
    pic.fill([](P p) { return box(p, P(0, -0.62f), P(0.34f, 0.1f), 0.04f); },
             Rgba{0.25f, 0.12f, 0.05f, 1});
    // A shine down the bowl's lit side.
    pic.fill([](P p) { return segment(p, P(-0.22f, 0.42f), P(-0.16f, 0.08f), 0.035f); },
             Rgba{1, 1, 0.9f, 0.55f});
    for (const P at : {P(-0.7f, 0.7f), P(0.68f, 0.62f), P(-0.62f, -0.2f), P(0.66f, -0.3f)})
        pic.fill([=](P p) { return circle(p, at, 0.035f); }, Rgba{1, 0.95f, 0.7f, 0.9f});
}

void twoPlayers(Picture& pic) {
    card(pic, Rgba{0.3f, 0.36f, 0.42f, 1}, Rgba{0.1f, 0.12f, 0.16f, 1});
    // One cue between the two players' buttons, in their fire buttons' colours.
    pic.fill([](P p) { return segment(p, P(-0.8f, -0.62f), P(0.8f, 0.62f), 0.04f); },
             [](P p) {
                 // x + y runs from -1.42 at the lower end to 1.42 at the upper, so the wood goes
                 // from dark to light along the cue.
                 return mix(Rgba{0.3f, 0.15f, 0.06f, 1}, Rgba{0.9f, 0.75f, 0.5f, 1},
                            (p.x + p.y + 1.4f) / 2.8f);
             });
    pic.fill([](P p) { return segment(p, P(0.72f, 0.56f), P(0.8f, 0.62f), 0.045f); },
             Rgba{0.25f, 0.45f, 0.85f, 1});
    const platform::Font& font = platform::Font::bold();
    struct Seat {
        P at;
        Rgba colour;
        const char32_t* number;
    };
    for (const Seat& s : {Seat{P(-0.42f, 0.36f), Rgba{0.86f, 0.2f, 0.14f, 1}, U"1"},
                          Seat{P(0.42f, -0.36f), Rgba{0.14f, 0.4f, 0.86f, 1}, U"2"}}) {
        // Lowered by 0.03 and 0.03 larger than the button, the shadow is level with its top edge
        // and shows 0.06 below it.
        pic.fill([=](P p) { return circle(p, s.at + P(0, -0.03f), 0.33f); }, kShadow);
        pic.fill([=](P p) { return circle(p, s.at, 0.3f); },
                 [=](P p) {
                     return mix(shade(s.colour, 0.7f), s.colour, (p.y - s.at.y + 0.3f) / 0.6f);
                 });
        pic.text(font, s.number, float(kSize) * 0.2f, s.at, kWhite);
    }
}

void eightBall(Picture& pic) {
    card(pic, Rgba{0.12f, 0.5f, 0.3f, 1}, Rgba{0.03f, 0.22f, 0.12f, 1});
    ball(pic, P(-0.52f, -0.5f), 0.2f, poster(BallPalette::pool(1)));
    ball(pic, P(0.55f, -0.52f), 0.2f, poster(BallPalette::pool(4)));
    ball(pic, P(0.05f, 0.1f), 0.56f, poster(BallPalette::pool(8)));
    // The ball, its spot and the figure share the centre (0.05, 0.1) and must be moved together,
    // in this order of painting.
    pic.fill([](P p) { return circle(p, P(0.05f, 0.1f), 0.26f); }, poster(BallPalette::spot()));
    pic.text(platform::Font::bold(), U"8", float(kSize) * 0.22f, P(0.05f, 0.1f),
             poster(BallPalette::ink()));
}

void closeButton(Picture& pic) {
    pic.fill([](P p) { return circle(p, P(0), 0.96f); }, Rgba{1, 1, 1, 0.9f});
    pic.fill([](P p) { return circle(p, P(0), 0.84f); }, Rgba{0.12f, 0.12f, 0.14f, 1});
    pic.fill(
        [](P p) {
            // The two diagonals joined into one shape, so their crossing is painted once.
            return std::min(segment(p, P(-0.36f), P(0.36f), 0.1f),
                            segment(p, P(-0.36f, 0.36f), P(0.36f, -0.36f), 0.1f));
        },
        kWhite);
}

}  // namespace

void HouseAdArt::addTo(platform::SpriteAtlas& atlas) {
    const std::pair<const char*, std::function<void(Picture&)>> pictures[] = {
        {"AdSnooker", snooker},           {"AdThreeCushion", threeCushion},
        {"AdChampionship", championship}, {"AdTwoPlayers", twoPlayers},
        {"AdEightBall", eightBall},
    };
    for (const auto& [name, draw] : pictures) {
        Picture picture(kSize);
        draw(picture);
        atlas.add(name, picture.image());
    }
    // A smaller picture works here because shapes scale with the square and the button has no
    // text. The ads' figures are sized from kSize, so those painters need a picture of exactly
    // that size.
    Picture close(64);
    closeButton(close);
    atlas.add("AdClose", close.image());
}
