#include "look/BallLook.h"

#include <charconv>
#include <string>

#include "common/MatchContext.h"
#include "table/PoolBall.h"

using platform::Color;

namespace {

constexpr Color rgb(int hex) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f,
            float(hex & 0xFF) / 255.0f, 1};
}

// The usual colours of a pool set, 1 to 8; 9 to 15 repeat 1 to 7 as stripes. Saturated and a
// shade deeper than print colours, since the balls' gloss lightens them.
constexpr Color kPoolColours[8] = {rgb(0xF2B705), rgb(0x1340A8), rgb(0xC8161D), rgb(0x4A1F7A),
                                   rgb(0xF05A0A), rgb(0x0B5A48), rgb(0x7A1414), rgb(0x101010)};

constexpr Color kSnookerColours[7] = {rgb(0xB0101A), rgb(0xF2C50F), rgb(0x0A5C3E), rgb(0x6B3A1C),
                                      rgb(0x1749B0), rgb(0xF28FB0), rgb(0x101010)};

constexpr Color kCueBall = rgb(0xF4F1E8);

}  // namespace

BallLook BallLook::pool(int number) {
    if (number < 1 || number > 15) return cueBall();
    return {kPoolColours[(number - 1) % 8], number > 8, number};
}

BallLook BallLook::cueBall() {
    return {kCueBall, false, 0};
}

BallLook BallLook::snooker(int colour) {
    return {kSnookerColours[colour >= 0 && colour < 7 ? colour : 0], false, 0};
}

std::optional<BallLook> BallLook::fromName(const platform::GameObject& object) {
    const std::string& name = object.name();
    if (name.find("Ghost") != std::string::npos) return std::nullopt;
    if (name.find("White") != std::string::npos) return cueBall();
    const std::size_t at = name.find("Ball");
    if (at == std::string::npos) return std::nullopt;
    int number = 0;
    const char* first = name.data() + at + 4;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    return pool(error == std::errc() && end == last ? number : 0);
}

std::optional<BallLook> BallLook::of(const platform::GameObject& object) {
    const PoolBall* ball = object.getComponent<PoolBall>();
    if (!ball) return std::nullopt;
    if (ball->ballType == PoolBall::BallType::WHITE) return cueBall();
    const GameTraits::Balls set = MatchContext::of(object.scene()).game.balls;
    if (set == GameTraits::Balls::Snooker) return snooker(int(ball->ballSnookerType));
    std::optional<BallLook> look = fromName(object);
    // Carom balls are plain: the colour of their pool number, without the number.
    if (look && set == GameTraits::Balls::Carom) look->number = 0;
    return look;
}
