/*
 * Works out a ball's paint from its number, snooker colour, name or scene object, with every
 * colour a lit shade of BallPalette. The cue ball and snooker sets are settled by the PoolBall's
 * own type; other sets go by the object's name and end in pool().
 */
#include "look/BallLook.h"

#include <charconv>
#include <string>

#include "common/MatchContext.h"
#include "look/BallPalette.h"
#include "table/PoolBall.h"

BallLook BallLook::pool(int number) {
    // The palette indexes by (number - 1) % 8 unchecked, so 0 must stop here; 9 gives index 0, the
    // yellow of 1, striped.
    if (number < 1 || number > 15) return cueBall();
    return {BallPalette::pool(number).lit, number > 8, number};
}

BallLook BallLook::cueBall() {
    return {BallPalette::cueBall().lit, false, 0};
}

BallLook BallLook::snooker(int colour) {
    const auto known = BallPalette::Snooker(colour >= 0 && colour < 7 ? colour : 0);
    return {BallPalette::snooker(known).lit, false, 0};
}

std::optional<BallLook> BallLook::fromName(const platform::GameObject& object) {
    const std::string& name = object.name();
    // Tested before "White", so a name holding both stays absent.
    if (name.find("Ghost") != std::string::npos) return std::nullopt;
    if (name.find("White") != std::string::npos) return cueBall();
    const std::size_t at = name.find("Ball");
    if (at == std::string::npos) return std::nullopt;
    int number = 0;
    const char* first = name.data() + at + 4;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // Digits must run to the name's end: "Ball12" gives 12, "Ball3x" or a bare "Ball" gives 0 and
    // so plain white.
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
