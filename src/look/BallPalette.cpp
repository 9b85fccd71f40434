#include "look/BallPalette.h"

namespace {

using Rgba = Picture::Rgba;
using Shades = BallPalette::Shades;

constexpr platform::Color rgb(int hex) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f,
            float(hex & 0xFF) / 255.0f, 1};
}

// The flat black serves the HUD's 8, every black of the ads and the 3D balls' numbers.
constexpr Rgba kFlatBlack{0.06f, 0.06f, 0.07f, 1};
// The HUD's and the menus' numbers, a touch lighter than the flat black.
constexpr Rgba kPrintInk{0.08f, 0.08f, 0.09f, 1};

// 1 to 8.
constexpr Shades kPool[8] = {
    {rgb(0xF2B705), Rgba{0.98f, 0.78f, 0.08f, 1}, Rgba{0.97f, 0.76f, 0.1f, 1},
     Rgba{0.98f, 0.8f, 0.1f, 1}},
    {rgb(0x1340A8), Rgba{0.10f, 0.24f, 0.78f, 1}, {}, {}},
    {rgb(0xC8161D), Rgba{0.86f, 0.12f, 0.10f, 1}, Rgba{0.84f, 0.1f, 0.08f, 1},
     Rgba{0.82f, 0.08f, 0.08f, 1}},
    {rgb(0x4A1F7A), Rgba{0.40f, 0.16f, 0.58f, 1}, {}, Rgba{0.5f, 0.15f, 0.6f, 1}},
    {rgb(0xF05A0A), Rgba{0.98f, 0.45f, 0.06f, 1}, {}, {}},
    {rgb(0x0B5A48), Rgba{0.04f, 0.52f, 0.24f, 1}, {}, {}},
    {rgb(0x7A1414), Rgba{0.52f, 0.10f, 0.12f, 1}, {}, {}},
    {rgb(0x101010), kFlatBlack, Rgba{0.11f, 0.11f, 0.12f, 1}, kFlatBlack},
};

constexpr const Shades& kPoolRed = kPool[2];
constexpr const Shades& kPoolBlack = kPool[7];

constexpr Shades kCueBall{rgb(0xF4F1E8), Rgba{0.96f, 0.95f, 0.9f, 1}, Rgba{0.97f, 0.96f, 0.91f, 1},
                          Rgba{0.97f, 0.96f, 0.9f, 1}};

// On the table snooker's red and black are their own; the pictures paint every game's red in
// one red, and the ads every black in one black. The menus' snooker black is a game button's
// small badge, lighter than the title card's big eight ball.
constexpr Shades kSnooker[7] = {
    {rgb(0xB0101A), {}, kPoolRed.menu, kPoolRed.poster},
    {rgb(0xF2C50F), {}, {}, {}},
    {rgb(0x0A5C3E), {}, {}, {}},
    {rgb(0x6B3A1C), {}, {}, {}},
    {rgb(0x1749B0), {}, {}, Rgba{0.1f, 0.28f, 0.85f, 1}},
    {rgb(0xF28FB0), {}, {}, Rgba{1.0f, 0.5f, 0.68f, 1}},
    {kPoolBlack.lit, {}, Rgba{0.13f, 0.13f, 0.14f, 1}, kPoolBlack.poster},
};

constexpr Shades kSpot{{0.96f, 0.94f, 0.89f, 1},
                       Rgba{0.98f, 0.98f, 0.96f, 1},
                       Rgba{0.97f, 0.96f, 0.92f, 1},
                       Rgba{0.98f, 0.98f, 0.95f, 1}};

constexpr Shades kInk{
    {kFlatBlack.r, kFlatBlack.g, kFlatBlack.b, 1}, kPrintInk, kPrintInk, kFlatBlack};

}  // namespace

const Shades& BallPalette::pool(int number) {
    return kPool[(number - 1) % 8];
}

const Shades& BallPalette::cueBall() {
    return kCueBall;
}

const Shades& BallPalette::snooker(Snooker colour) {
    return kSnooker[int(colour)];
}

const Shades& BallPalette::carom(Carom ball) {
    switch (ball) {
        case Carom::Yellow:
            return pool(1);
        case Carom::Red:
            return pool(3);
        case Carom::White:
            break;
    }
    return cueBall();
}

const Shades& BallPalette::spot() {
    return kSpot;
}

const Shades& BallPalette::ink() {
    return kInk;
}
