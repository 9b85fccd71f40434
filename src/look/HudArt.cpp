#include "look/HudArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "look/BallPalette.h"
#include "look/HouseAdArt.h"
#include "look/MenuArt.h"
#include "look/Shapes.h"

namespace {

using namespace shapes;

const Rgba kWhite{1, 1, 1, 1};

// A round button: a soft drop shadow, a darker rim and a face lit from above.
void roundButton(Picture& pic, Rgba face) {
    pic.fill([](P p) { return circle(p, P(0, -0.04f), 0.95f); }, Rgba{0, 0, 0, 0.35f});
    pic.fill([](P p) { return circle(p, P(0), 0.91f); }, shade(face, 0.55f));
    pic.fill([](P p) { return circle(p, P(0), 0.82f); },
             [face](P p) {
                 return mix(shade(face, 0.8f), mix(face, kWhite, 0.25f), (p.y + 0.82f) / 1.64f);
             });
    pic.fill([](P p) { return std::max(circle(p, P(0), 0.78f), circle(p, P(0, 0.55f), 0.6f)); },
             Rgba{1, 1, 1, 0.14f});
}

void crosshair(Picture& pic) {
    pic.fill([](P p) { return std::abs(circle(p, P(0), 0.4f)) - 0.06f; }, kWhite);
    pic.fill(
        [](P p) {
            return std::min({segment(p, P(0.22f, 0), P(0.6f, 0), 0.05f),
                             segment(p, P(-0.22f, 0), P(-0.6f, 0), 0.05f),
                             segment(p, P(0, 0.22f), P(0, 0.6f), 0.05f),
                             segment(p, P(0, -0.22f), P(0, -0.6f), 0.05f)});
        },
        kWhite);
    pic.fill([](P p) { return circle(p, P(0), 0.09f); }, kWhite);
}

// A circular arrow turning clockwise, its head at the end of the arc.
void rotateArrow(Picture& pic, Rgba colour) {
    const float r = 0.45f, from = 70, to = 370;
    pic.fill([=](P p) { return arc(p, P(0), r, 0.085f, from + 12, to); }, colour);
    const P tip = polar(P(0), r, from - 18);
    const P base = polar(P(0), r, from + 14);
    const P out = polar(P(0), 1, from + 14);
    pic.fill([=](P p) { return triangle(p, tip, base + out * 0.2f, base - out * 0.2f); }, colour);
}

void speaker(Picture& pic) {
    pic.fill([](P p) { return box(p, P(-0.36f, 0), P(0.12f, 0.16f), 0.03f); }, kWhite);
    pic.fill([](P p) { return triangle(p, P(-0.3f, 0.14f), P(0.05f, 0.42f), P(-0.3f, -0.14f)); },
             kWhite);
    pic.fill([](P p) { return triangle(p, P(-0.3f, -0.14f), P(0.05f, 0.42f), P(0.05f, -0.42f)); },
             kWhite);
}

// A pool ball seen from above: the cue ball (0), solid (1-8) or a white ball with a coloured
// band (9-15), its number on a white spot.
void ballIcon(Picture& pic, int n) {
    // A stripe's white is the cue ball's.
    const Rgba ivory = BallPalette::cueBall().flat.value();
    const Rgba colour = n == 0 ? ivory : BallPalette::pool(n).flat.value();
    pic.fill([](P p) { return circle(p, P(0), 0.94f); }, Rgba{0, 0, 0, 0.3f});
    const auto lit = [](Rgba c) {
        return [c](P p) {
            return mix(c, shade(c, 0.55f),
                       std::clamp(glm::length(p - P(-0.3f, 0.35f)) / 1.3f, 0.0f, 1.0f));
        };
    };
    if (n <= 8) {
        pic.fill([](P p) { return circle(p, P(0), 0.9f); }, lit(colour));
    } else {
        pic.fill([](P p) { return circle(p, P(0), 0.9f); }, lit(ivory));
        pic.fill([](P p) { return std::max(circle(p, P(0), 0.9f), std::abs(p.y) - 0.5f); },
                 lit(colour));
    }
    if (n > 0) {
        pic.fill([](P p) { return circle(p, P(0), 0.46f); }, BallPalette::spot().flat.value());
        const std::u32string number = n < 10 ? std::u32string(1, U'0' + char32_t(n))
                                             : std::u32string{U'1', U'0' + char32_t(n - 10)};
        pic.text(platform::Font::bold(), number, float(pic.size()) * (n < 10 ? 0.36f : 0.3f), P(0),
                 BallPalette::ink().flat.value());
    }
    pic.fill([](P p) { return circle(p, P(-0.35f, 0.45f), 0.16f); }, Rgba{1, 1, 1, 0.35f});
}

// ---------------------------------------------------------------- the tutorial's finger

// A right hand seen from its back, the index finger stretched out and the other fingers curled
// into the fist, in a sleeve. It is drawn upright in its own units around the fingertip (the
// top of the index finger at the origin, the wrist below), then turned so that the finger
// points up and to the left, away from the hand, and scaled into the picture with the
// fingertip on HudArt::fingerTip(): the hand never hides the point it touches.
class Hand {
public:
    explicit Hand(bool pressed)
        : pressed_(pressed),
          // Pressing brings the hand down onto the screen: it is drawn a little smaller about
          // the fingertip, the finger foreshortened.
          scale_(pressed ? 0.95f : 1.0f),
          tip_(HudArt::fingerTip() * 2.0f - 1.0f) {}

    void draw(Picture& pic) const;

private:
    // The parts, in the hand's own units (the finger 0.26 wide).
    static float index(P q) { return segment(q, P(0, -0.13f), P(0, -0.66f), 0.13f); }
    static float nail(P q) { return box(q, P(0, -0.15f), P(0.072f, 0.085f), 0.06f); }
    static float fist(P q) { return box(q, P(0.2f, -0.9f), P(0.34f, 0.3f), 0.2f); }
    // Middle (0), ring (1) and little (2) finger folded down: the knuckles along the fist's top.
    static float curled(P q, int f) {
        static const P tops[] = {{0.2f, -0.64f}, {0.37f, -0.7f}, {0.51f, -0.8f}};
        static const float radii[] = {0.125f, 0.115f, 0.1f};
        return segment(q, tops[f], tops[f] + P(0.02f, -0.2f), radii[f]);
    }
    static float thumb(P q) { return segment(q, P(0.02f, -0.93f), P(-0.25f, -0.7f), 0.11f); }
    static float sleeve(P q) { return box(q, P(0.2f, -1.42f), P(0.36f, 0.2f), 0.06f); }
    static float cuff(P q) { return box(q, P(0.2f, -1.23f), P(0.37f, 0.075f), 0.05f); }

    P local(P p) const {
        const P d = (p - tip_) / scale_;
        const float a = glm::radians(-kTilt);
        return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    }
    // A part's distance in picture units, as the picture's antialiasing needs.
    template <class F>
    auto at(F distance) const {
        return [this, distance](P p) { return distance(local(p)) * scale_; };
    }

    // A dark outline, then the part lit from above on the left and rounded by a shade that
    // deepens towards its edge.
    template <class F>
    void part(Picture& pic, F distance, Rgba face, Rgba edge) const {
        pic.fill([this, distance](P p) { return (distance(local(p)) - kOutline) * scale_; },
                 kOutlineColour);
        pic.fill(at(distance), [this, distance, face, edge](P p) {
            const P q = local(p);
            const float depth = std::clamp(-distance(q) / 0.09f, 0.0f, 1.0f);
            const float light = std::clamp(0.55f - 0.5f * q.x + 0.12f * q.y, 0.0f, 1.0f);
            return mix(edge, mix(face, kWhite, 0.18f * light), 0.35f + 0.65f * depth);
        });
    }

    // The joint lines across the back of the index finger.
    void crease(Picture& pic, float y) const {
        pic.fill(at([y](P q) {
                     return std::max(segment(q, P(-0.06f, y), P(0.06f, y), 0.012f),
                                     index(q) + 0.04f);
                 }),
                 Rgba{kOutlineColour.r, kOutlineColour.g, kOutlineColour.b, 0.45f});
    }

    // A soft shadow below and to the right of the hand, for it to stand out on any colour.
    void shadow(Picture& pic) const {
        const P offset(0.05f, -0.06f);
        const auto whole = [](P q) {
            float d = std::min({index(q), fist(q), thumb(q), sleeve(q), cuff(q)});
            for (int f = 0; f < 3; ++f) d = std::min(d, curled(q, f));
            return d;
        };
        pic.fill([this, offset, whole](P p) { return (whole(local(p - offset)) - 0.1f) * scale_; },
                 [this, offset, whole](P p) {
                     const float d = whole(local(p - offset));
                     return Rgba{0, 0, 0, 0.32f * std::clamp(0.5f - d * 5, 0.0f, 1.0f)};
                 });
    }

    // The touch: two rings spreading from the fingertip, white with a dark rim so that they
    // show on a light button too.
    void ripples(Picture& pic) const {
        const P tip = tip_;
        const auto ring = [&pic, tip](float radius, float halfWidth, float alpha) {
            pic.fill([=](P p) { return std::abs(circle(p, tip, radius)) - halfWidth - 0.014f; },
                     Rgba{0, 0, 0, 0.3f * alpha});
            pic.fill([=](P p) { return std::abs(circle(p, tip, radius)) - halfWidth; },
                     Rgba{1, 1, 1, alpha});
        };
        ring(0.2f, 0.022f, 0.9f);
        ring(0.31f, 0.016f, 0.5f);
    }

    static constexpr float kTilt = 24;
    static constexpr float kOutline = 0.035f;
    static constexpr Rgba kSkin{0.98f, 0.8f, 0.65f, 1};
    static constexpr Rgba kSkinPressed{0.98f, 0.74f, 0.62f, 1};
    static constexpr Rgba kSkinShade{0.84f, 0.58f, 0.44f, 1};
    static constexpr Rgba kNail{0.99f, 0.86f, 0.82f, 1};
    static constexpr Rgba kOutlineColour{0.33f, 0.19f, 0.13f, 1};
    static constexpr Rgba kSleeve{0.16f, 0.42f, 0.82f, 1};
    static constexpr Rgba kCuff{0.95f, 0.96f, 0.98f, 1};

    bool pressed_;
    float scale_;
    P tip_;
};

void Hand::draw(Picture& pic) const {
    if (pressed_) ripples(pic);
    shadow(pic);
    // Back to front: the sleeve, the thumb behind the fist, the fist and its curled
    // fingers, and the index finger rising from it.
    part(pic, sleeve, kSleeve, shade(kSleeve, 0.7f));
    part(pic, cuff, kCuff, shade(kCuff, 0.82f));
    part(pic, thumb, kSkin, kSkinShade);
    part(pic, fist, kSkin, kSkinShade);
    for (int f = 2; f >= 0; --f)
        part(
            pic, [f](P q) { return curled(q, f); }, kSkin, kSkinShade);
    part(pic, index, pressed_ ? kSkinPressed : kSkin, kSkinShade);
    pic.fill(at([](P q) { return nail(q); }), [this](P p) {
        return mix(kNail, kWhite, std::clamp(0.5f - local(p).x * 4, 0.0f, 0.6f));
    });
    crease(pic, -0.43f);
    crease(pic, -0.6f);
}

// ---------------------------------------------------------------- the atlas's pictures

using Draw = std::function<void(Picture&)>;

// A round button of `face` with `glyph` on it.
Draw onRoundButton(Rgba face, Draw glyph) {
    return [face, glyph](Picture& p) {
        roundButton(p, face);
        glyph(p);
    };
}

void whiteArrow(Picture& p) {
    rotateArrow(p, kWhite);
}

void pauseBars(Picture& p) {
    p.fill(
        [](P q) {
            return std::min(box(q, P(-0.18f, 0), P(0.09f, 0.36f), 0.04f),
                            box(q, P(0.18f, 0), P(0.09f, 0.36f), 0.04f));
        },
        kWhite);
}

void menuBars(Picture& p) {
    p.fill(
        [](P q) {
            return std::min({box(q, P(0, 0.26f), P(0.4f, 0.07f), 0.05f),
                             box(q, P(0), P(0.4f, 0.07f), 0.05f),
                             box(q, P(0, -0.26f), P(0.4f, 0.07f), 0.05f)});
        },
        kWhite);
}

// The speaker with its sound waves.
void soundOn(Picture& p) {
    speaker(p);
    p.fill(
        [](P q) {
            return std::min(arc(q, P(0.02f, 0), 0.24f, 0.05f, -45, 45),
                            arc(q, P(0.02f, 0), 0.44f, 0.05f, -45, 45));
        },
        kWhite);
}

// The speaker, crossed out.
void soundOff(Picture& p) {
    speaker(p);
    p.fill(
        [](P q) {
            return std::min(segment(q, P(0.18f, 0.17f), P(0.5f, -0.17f), 0.055f),
                            segment(q, P(0.18f, -0.17f), P(0.5f, 0.17f), 0.055f));
        },
        Rgba{1.0f, 0.35f, 0.3f, 1});
}

// A "MAX" badge for the power lesson.
void maxPower(Picture& p) {
    const Rgba gold{1.0f, 0.66f, 0.1f, 1}, deep{0.86f, 0.3f, 0.04f, 1};
    p.fill([](P q) { return box(q, P(0, -0.04f), P(0.95f, 0.6f), 0.3f); }, Rgba{0, 0, 0, 0.35f});
    p.fill([](P q) { return box(q, P(0), P(0.92f, 0.56f), 0.28f); }, shade(deep, 0.7f));
    p.fill([](P q) { return box(q, P(0), P(0.84f, 0.48f), 0.22f); },
           [=](P q) { return mix(deep, gold, (q.y + 0.48f) / 0.96f); });
    p.text(platform::Font::bold(), U"MAX", float(p.size()) * 0.3f, P(0), kWhite);
}

void sliderKnob(Picture& p) {
    p.fill([](P q) { return circle(q, P(0, -0.05f), 0.92f); }, Rgba{0, 0, 0, 0.35f});
    p.fill([](P q) { return circle(q, P(0), 0.86f); }, Rgba{0.55f, 0.57f, 0.6f, 1});
    p.fill([](P q) { return circle(q, P(0), 0.72f); },
           [](P q) {
               return mix(Rgba{0.78f, 0.8f, 0.82f, 1}, kWhite, (q.y + 0.72f) / 1.44f);
           });
}

// The cue ball face on for the spin control: lit from the upper left, a hairline cross through
// the centre and the ring of the miscue limit at half the radius.
void spinBall(Picture& p) {
    const Rgba ivory = BallPalette::cueBall().flat.value();
    const Rgba line{0.35f, 0.4f, 0.45f, 0.55f};
    p.fill([](P q) { return circle(q, P(0, -0.03f), 0.97f); }, Rgba{0, 0, 0, 0.35f});
    constexpr float r = HudArt::kSpinBallRadius;
    p.fill([](P q) { return circle(q, P(0), r); },
           [ivory](P q) {
               return mix(ivory, shade(ivory, 0.6f),
                          std::clamp(glm::length(q - P(-0.35f, 0.4f)) / 1.4f, 0.0f, 1.0f));
           });
    p.fill(
        [](P q) {
            return std::max(circle(q, P(0), r - 0.05f),
                            std::min(std::abs(q.x), std::abs(q.y)) - 0.008f);
        },
        line);
    p.fill([](P q) { return std::abs(circle(q, P(0), r * HudArt::kSpinRingRadius)) - 0.012f; },
           line);
}

// The chosen point: a red tip mark with a white rim.
void spinPoint(Picture& p) {
    p.fill([](P q) { return circle(q, P(0), 0.95f); }, kWhite);
    p.fill([](P q) { return circle(q, P(0), 0.7f); }, Rgba{0.86f, 0.16f, 0.12f, 1});
}

struct Recipe {
    std::string name;
    int size;
    Draw draw;
};

std::vector<Recipe> recipes() {
    const Rgba red{0.86f, 0.2f, 0.14f, 1}, blue{0.14f, 0.4f, 0.86f, 1};
    const Rgba slate{0.2f, 0.25f, 0.3f, 1}, green{0.12f, 0.6f, 0.3f, 1};
    std::vector<Recipe> out = {
        {"FireButtonPlayer1", 128, onRoundButton(red, crosshair)},
        {"FireButtonPlayer2", 128, onRoundButton(blue, crosshair)},
        {"AimButton", 128, onRoundButton(slate, whiteArrow)},
        {"MaxPower", 128, maxPower},
        {"PauseButton", 128, onRoundButton(slate, pauseBars)},
        {"RestartButton", 128, onRoundButton(green, whiteArrow)},
        {"MenuButton", 128, onRoundButton(slate, menuBars)},
        {"SoundOn", 128, onRoundButton(slate, soundOn)},
        {"SoundOff", 128, onRoundButton(slate, soundOff)},
        {"SliderKnob", 64, sliderKnob},
        {"SpinBall", 256, spinBall},
        {"SpinPoint", 64, spinPoint},
        {"CueBallIcon", 64, [](Picture& p) { ballIcon(p, 0); }},
        {"Finger", 192, [](Picture& p) { Hand(false).draw(p); }},
        {"FingerPressed", 192, [](Picture& p) { Hand(true).draw(p); }},
    };
    for (int n = 1; n <= 15; ++n)
        out.push_back({"BallIcon" + std::to_string(n), 64, [n](Picture& p) { ballIcon(p, n); }});
    return out;
}

}  // namespace

platform::SpriteAtlas HudArt::atlas() {
    platform::SpriteAtlas atlas;
    for (const Recipe& r : recipes()) {
        Picture picture(r.size);
        r.draw(picture);
        atlas.add(r.name, picture.image());
    }
    HouseAdArt::addTo(atlas);
    atlas.addShape("RoundedRect", platform::SpriteAtlas::Sprite::Kind::RoundedRect, 12);
    atlas.addShape("Pill", platform::SpriteAtlas::Sprite::Kind::Pill);
    MenuArt::addTo(atlas);
    return atlas;
}
