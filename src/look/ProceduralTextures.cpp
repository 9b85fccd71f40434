#include "look/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/math.h"

using platform::TextureImage;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

// Clamps first, so the cast can't overflow, then adds a half to round to nearest: 0.5 becomes 128.
std::uint8_t toByte(float v) {
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A small, fast hash; the textures only need to look random and be the same every run.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so the large products are well defined and
    // repeatable.
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float random01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Keeps the low 24 bits, which a float holds exactly; both 0 and 1 can occur.
    return float(hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF);
}

// Value noise on a lattice of `cells` × `cells` that wraps, so the texture tiles.
float tiledValueNoise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * float(cells), y = v * float(cells);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto lattice = [&](int i, int j) {
        // The second modulo brings negative indices into range: with 4 cells, -1 becomes 3. Index
        // `cells` becomes 0, so the value at u = 1 matches that at u = 0. `cells` must not be
        // zero.
        const int wi = ((i % cells) + cells) % cells, wj = ((j % cells) + cells) % cells;
        return random01(std::uint32_t(wi), std::uint32_t(wj), seed);
    };
    // Smoothstep weights have zero slope at the lattice points, which hides the creases plain
    // linear blending would leave along cell borders.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice(x0, y0), b = lattice(x0 + 1, y0);
    const float c = lattice(x0, y0 + 1), d = lattice(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Each octave doubles the cell count and halves the amplitude, and since every cell count is
// whole, the sum tiles as well. Dividing by the total weight, 1.75 for three octaves, keeps the
// result within 0..1. At least one octave is needed, or this is 0 / 0.
float tiledFbm(float u, float v, int cells, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += tiledValueNoise(u, v, cells << o, seed + std::uint32_t(o) * 101u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

// ---------------------------------------------------------------- digits as strokes

using Stroke = std::vector<Vec2>;

// Points along a circular arc, angles in degrees, counter-clockwise when `to` > `from`.
Stroke arc(Vec2 c, float rx, float ry, float from, float to, int steps = 20) {
    Stroke s;
    // Both ends are included, so a 0 to 360 arc returns to its start and closes the loop.
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(from + (to - from) * float(i) / float(steps));
        s.push_back(c + Vec2(std::cos(a) * rx, std::sin(a) * ry));
    }
    return s;
}

// A quadratic curve that starts at a, ends at c and is pulled towards b without generally touching
// it.
Stroke bezier(Vec2 a, Vec2 b, Vec2 c, int steps = 16) {
    Stroke s;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        s.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * b + t * t * c);
    }
    return s;
}

// Consecutive points of a stroke are later connected, so joining also draws a straight line from
// the end of a to the start of b.
Stroke join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One digit: strokes in a box 0..width × 0..1 (y up), and that width.
struct Glyph {
    std::vector<Stroke> strokes;
    float width = 0.62f;
};

// Strokes of one digit are meant to touch: the two arcs of 3 meet at (0.3, 0.53), and the tail of
// 6 starts at the leftmost point of its loop, (0.06, 0.3). Moving an arc means moving its partner
// too.
Glyph digit(int d) {
    switch (d) {
        case 0:
            return {{arc({0.31f, 0.5f}, 0.25f, 0.44f, 0, 360, 40)}};
        case 1:
            return {{{{0.08f, 0.76f}, {0.3f, 0.95f}, {0.3f, 0.05f}}}, 0.42f};
        case 2:
            return {{join(arc({0.31f, 0.69f}, 0.25f, 0.26f, 160, -35),
                          Stroke{{0.06f, 0.05f}, {0.58f, 0.05f}})}};
        case 3:
            return {{arc({0.3f, 0.74f}, 0.22f, 0.21f, 155, -90),
                     arc({0.3f, 0.29f}, 0.26f, 0.24f, 90, -155)}};
        case 4:
            return {{{{0.46f, 0.05f}, {0.46f, 0.95f}, {0.04f, 0.33f}, {0.6f, 0.33f}}}};
        case 5:
            return {{join(Stroke{{0.55f, 0.95f}, {0.14f, 0.95f}, {0.1f, 0.55f}},
                          arc({0.31f, 0.33f}, 0.26f, 0.28f, 125, -140))}};
        case 6:
            return {{arc({0.32f, 0.3f}, 0.26f, 0.25f, 0, 360, 32),
                     bezier({0.06f, 0.3f}, {0.06f, 0.93f}, {0.52f, 0.93f})}};
        case 7:
            return {{{{0.04f, 0.95f}, {0.58f, 0.95f}, {0.22f, 0.05f}}}};
        case 8:
            return {{arc({0.31f, 0.74f}, 0.21f, 0.21f, 0, 360, 32),
                     arc({0.31f, 0.29f}, 0.26f, 0.24f, 0, 360, 32)}};
        case 9:
        default:
            return {{arc({0.3f, 0.7f}, 0.26f, 0.25f, 0, 360, 32),
                     bezier({0.56f, 0.7f}, {0.56f, 0.07f}, {0.1f, 0.07f})}};
    }
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t measures to the nearer end beyond the segment, which gives strokes round caps and
    // joints. A zero-length segment counts as a point, avoiding a division by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

TextureImage ProceduralTextures::noise(int size, unsigned seed) {
    TextureImage image(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Dividing by size, not size - 1, leaves u = 1 to the next repeat's first texel, so no
            // column is doubled where copies meet.
            const float u = float(x) / float(size), v = float(y) / float(size);
            // Fibres: per-texel noise stretched a little along one direction, like a weave.
            const float fibre = 0.6f * random01(std::uint32_t(x), std::uint32_t(y), seed) +
                                0.4f * tiledValueNoise(u * 4, v, size / 2, seed + 1);
            // Red holds the fibres, green medium mottling from 16 cells, blue broad patches from 4
            // cells, and alpha independent per-texel noise. The differing seeds keep the channels
            // from repeating one another.
            image.at(x, y, 0) = toByte(fibre);
            image.at(x, y, 1) = toByte(tiledFbm(u, v, 16, 3, seed + 2));
            image.at(x, y, 2) = toByte(tiledFbm(u, v, 4, 4, seed + 3));
            image.at(x, y, 3) = toByte(random01(std::uint32_t(x), std::uint32_t(y), seed + 4));
        }
    return image;
}

TextureImage ProceduralTextures::wood(int width, int height, unsigned seed) {
    TextureImage image(width, height, 3);
    // Walnut from the dark of the late wood to the light of the early wood.
    const Vec3 dark(0.23f, 0.11f, 0.05f), light(0.46f, 0.25f, 0.12f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = float(x) / float(width), v = float(y) / float(height);
            // Quarter-sawn: the rings run nearly straight along u, drifting slowly across the
            // board; fine pores streak along them and a faint ripple of figure crosses them.
            const float drift = tiledFbm(u, v * 0.25f, 4, 4, seed) * 0.45f;
            const float rings = 0.5f + 0.5f * std::sin((v * 9.0f + drift) * 2 * kPi);
            const float pores = tiledValueNoise(u * 2.0f, v * 40.0f, 64, seed + 1);
            const float ripple = 0.5f + 0.5f * std::sin((u * 24.0f + drift * 3.0f) * 2 * kPi);
            const float figure = std::pow(rings, 3.0f) * 0.62f + pores * 0.28f + ripple * 0.1f;
            const Vec3 c = glm::mix(dark, light, figure);
            for (int k = 0; k < 3; ++k) image.at(x, y, k) = toByte(c[k]);
        }
    return image;
}

TextureImage ProceduralTextures::ballNumbers(int size, int maxNumber) {
    TextureImage image(size * kNumberColumns, size * numberRows(maxNumber), 1);
    // Glyph height and stroke as fractions of the square; the circle is the inscribed disc.
    // Bold, so that the strokes still read where a ball is a score of pixels wide.
    const float glyphHeight = 0.6f, stroke = 0.22f * glyphHeight, spacing = 0.05f;
    const float texel = 1.0f / float(size);
    for (int n = 1; n <= maxNumber; ++n) {
        const std::string text = std::to_string(n);
        std::vector<Glyph> glyphs;
        float total = 0;
        for (char ch : text) {
            glyphs.push_back(digit(ch - '0'));
            total += glyphs.back().width;
        }
        total += spacing * float(glyphs.size() - 1);
        // Two digits would reach past the circle at full height; they shrink to fit.
        const float scale = std::min(glyphHeight, 0.6f / total);
        std::vector<std::pair<Vec2, Vec2>> segments;
        float cursor = 0.5f - total * scale * 0.5f;
        for (const Glyph& g : glyphs) {
            for (const Stroke& s : g.strokes)
                for (std::size_t i = 1; i < s.size(); ++i) {
                    auto place = [&](Vec2 p) {
                        return Vec2(cursor + p.x * scale, 0.5f + (p.y - 0.5f) * scale);
                    };
                    segments.push_back({place(s[i - 1]), place(s[i])});
                }
            cursor += (g.width + spacing) * scale;
        }
        const float halfStroke = stroke * scale / glyphHeight * 0.5f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Rows from the top, glyphs with y up.
                const Vec2 p((float(x) + 0.5f) * texel, 1.0f - (float(y) + 0.5f) * texel);
                float d = 1e9f;
                for (const auto& [a, b] : segments) d = std::min(d, distanceToSegment(p, a, b));
                image.at(x + (n % kNumberColumns) * size, y + (n / kNumberColumns) * size) =
                    toByte((halfStroke - d) / texel + 0.5f);
            }
    }
    return image;
}
