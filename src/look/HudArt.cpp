#include "look/HudArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "look/HouseAdArt.h"
#include "look/Picture.h"

namespace {

using P = Picture::P;
using Rgba = Picture::Rgba;

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Rgba shade(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.08f, 0.08f, 0.09f, 1};

// Signed distances (negative inside) in picture units, where a picture spans [-1, 1], y up.
float circle(P p, P c, float r) {
    return glm::length(p - c) - r;
}
float box(P p, P c, P half, float radius) {
    const P q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, P(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float segment(P p, P a, P b, float halfWidth) {
    const P pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}
float triangle(P p, P a, P b, P c) {
    const float edge = std::min({segment(p, a, b, 0), segment(p, b, c, 0), segment(p, c, a, 0)});
    const auto side = [&](P u, P v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -edge : edge;
}
P polar(P c, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return c + radius * P(std::cos(a), std::sin(a));
}
// A stroke of half-width `w` along the circle of radius r, counter-clockwise from `from` to
// `to` degrees, with round ends.
float arc(P p, P c, float r, float w, float from, float to) {
    const P d = p - c;
    float angle = glm::degrees(std::atan2(d.y, d.x));
    while (angle < from) angle += 360;
    while (angle >= from + 360) angle -= 360;
    if (angle <= to) return std::abs(glm::length(d) - r) - w;
    return std::min(circle(p, polar(c, r, from), w), circle(p, polar(c, r, to), w));
}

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

Rgba ballColour(int n) {
    static const Rgba colours[] = {
        {0.98f, 0.78f, 0.08f, 1}, {0.10f, 0.24f, 0.78f, 1}, {0.86f, 0.12f, 0.10f, 1},
        {0.40f, 0.16f, 0.58f, 1}, {0.98f, 0.45f, 0.06f, 1}, {0.04f, 0.52f, 0.24f, 1},
        {0.52f, 0.10f, 0.12f, 1}, {0.06f, 0.06f, 0.07f, 1},
    };
    return colours[(n - 1) % 8];
}

// A pool ball seen from above: solid (1-8) or a white ball with a coloured band (9-15), its
// number on a white spot.
void ballIcon(Picture& pic, int n) {
    const Rgba colour = ballColour(n);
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
        pic.fill([](P p) { return circle(p, P(0), 0.9f); }, lit(Rgba{0.96f, 0.95f, 0.9f, 1}));
        pic.fill([](P p) { return std::max(circle(p, P(0), 0.9f), std::abs(p.y) - 0.5f); },
                 lit(colour));
    }
    pic.fill([](P p) { return circle(p, P(0), 0.46f); }, Rgba{0.98f, 0.98f, 0.96f, 1});
    const std::u32string number = n < 10 ? std::u32string(1, char32_t(U'0' + n))
                                         : std::u32string{U'1', char32_t(U'0' + n - 10)};
    pic.text(platform::Font::bold(), number, float(pic.size()) * (n < 10 ? 0.36f : 0.3f), P(0),
             kInk);
    pic.fill([](P p) { return circle(p, P(-0.35f, 0.45f), 0.16f); }, Rgba{1, 1, 1, 0.35f});
}

struct Recipe {
    std::string name;
    int size;
    std::function<void(Picture&)> draw;
};

std::vector<Recipe> recipes() {
    const Rgba red{0.86f, 0.2f, 0.14f, 1}, blue{0.14f, 0.4f, 0.86f, 1};
    const Rgba slate{0.2f, 0.25f, 0.3f, 1}, green{0.12f, 0.6f, 0.3f, 1};
    std::vector<Recipe> out = {
        {"FireButtonPlayer1", 128,
         [=](Picture& p) {
             roundButton(p, red);
             crosshair(p);
         }},
        {"FireButtonPlayer2", 128,
         [=](Picture& p) {
             roundButton(p, blue);
             crosshair(p);
         }},
        {"AimButton", 128,
         [=](Picture& p) {
             roundButton(p, slate);
             rotateArrow(p, kWhite);
         }},
        {"MaxPower", 128,
         [](Picture& p) {
             const Rgba gold{1.0f, 0.66f, 0.1f, 1}, deep{0.86f, 0.3f, 0.04f, 1};
             p.fill([](P q) { return box(q, P(0, -0.04f), P(0.95f, 0.6f), 0.3f); },
                    Rgba{0, 0, 0, 0.35f});
             p.fill([](P q) { return box(q, P(0), P(0.92f, 0.56f), 0.28f); }, shade(deep, 0.7f));
             p.fill([](P q) { return box(q, P(0), P(0.84f, 0.48f), 0.22f); },
                    [=](P q) { return mix(deep, gold, (q.y + 0.48f) / 0.96f); });
             p.text(platform::Font::bold(), U"MAX", float(p.size()) * 0.3f, P(0), kWhite);
         }},
        {"PauseButton", 128,
         [=](Picture& p) {
             roundButton(p, slate);
             p.fill(
                 [](P q) {
                     return std::min(box(q, P(-0.18f, 0), P(0.09f, 0.36f), 0.04f),
                                     box(q, P(0.18f, 0), P(0.09f, 0.36f), 0.04f));
                 },
                 kWhite);
         }},
        {"RestartButton", 128,
         [=](Picture& p) {
             roundButton(p, green);
             rotateArrow(p, kWhite);
         }},
        {"MenuButton", 128,
         [=](Picture& p) {
             roundButton(p, slate);
             p.fill(
                 [](P q) {
                     return std::min({box(q, P(0, 0.26f), P(0.4f, 0.07f), 0.05f),
                                      box(q, P(0), P(0.4f, 0.07f), 0.05f),
                                      box(q, P(0, -0.26f), P(0.4f, 0.07f), 0.05f)});
                 },
                 kWhite);
         }},
        {"SoundOn", 128,
         [=](Picture& p) {
             roundButton(p, slate);
             speaker(p);
             p.fill(
                 [](P q) {
                     return std::min(arc(q, P(0.02f, 0), 0.24f, 0.05f, -45, 45),
                                     arc(q, P(0.02f, 0), 0.44f, 0.05f, -45, 45));
                 },
                 kWhite);
         }},
        {"SoundOff", 128,
         [=](Picture& p) {
             roundButton(p, slate);
             speaker(p);
             p.fill(
                 [](P q) {
                     return std::min(segment(q, P(0.18f, 0.17f), P(0.5f, -0.17f), 0.055f),
                                     segment(q, P(0.18f, -0.17f), P(0.5f, 0.17f), 0.055f));
                 },
                 Rgba{1.0f, 0.35f, 0.3f, 1});
         }},
        {"SliderKnob", 64,
         [](Picture& p) {
             p.fill([](P q) { return circle(q, P(0, -0.05f), 0.92f); }, Rgba{0, 0, 0, 0.35f});
             p.fill([](P q) { return circle(q, P(0), 0.86f); }, Rgba{0.55f, 0.57f, 0.6f, 1});
             p.fill([](P q) { return circle(q, P(0), 0.72f); },
                    [](P q) {
                        return mix(Rgba{0.78f, 0.8f, 0.82f, 1}, kWhite, (q.y + 0.72f) / 1.44f);
                    });
         }},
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
    return atlas;
}
