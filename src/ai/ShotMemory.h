#pragma once
// What one computer player remembers of the shots it played: the table it played each from, the
// shot, and whether it failed. A deterministic search given the same table chooses the same
// shot, so a shot that failed must not be chosen again from that table, or a foul that puts the
// cue ball back on its spot repeats for ever.

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "platform/math.h"

class ShotMemory {
public:
    // Where every ball of the player's list stood, in its order; a ball off the table at the
    // far point kOffTable.
    using Table = std::vector<platform::Vec3>;
    static constexpr float kOffTable = 1e6f;

    // Two tables are one when every ball is within this of its place, in table units: the
    // cue ball put back on its spot stands exactly where it stood, the others unmoved.
    static constexpr float kSamePlace = 0.01f;
    // Two shots are one when their directions along the cloth differ by less than this, in
    // degrees, and their powers by less than kSamePower percent of the cue's power.
    static constexpr float kSameDegrees = 0.5f;
    static constexpr float kSamePower = 5;
    // Shots remembered; the oldest is forgotten first.
    static constexpr std::size_t kCapacity = 64;

    // The shot handed to the cue from `table`, towards `direction` (its height is ignored) at
    // `power` percent; its end is told by ended(), or withdrawn() when it is never struck.
    void struck(Table table, platform::Vec3 direction, float power);
    // The shot struck last ended, failed or not. Nothing happens when none is under way.
    void ended(bool failed);
    // The shot handed over was not struck (its turn ended first): another shot's verdict must
    // not end it.
    void withdrawn() { underWay_.reset(); }
    // Whether this shot failed before from this table.
    bool failedBefore(const Table& table, platform::Vec3 direction, float power) const;

    std::size_t size() const { return shots_.size(); }
    // Whether every ball of `a` stands within kSamePlace of its place in `b`: the one test of
    // an unchanged table, which the cue ball's placement asks too.
    static bool sameTable(const Table& a, const Table& b);

private:
    struct Shot {
        Table table;
        platform::Vec3 direction{0};
        float power = 0;
        bool failed = false;
    };
    static bool sameShot(const Shot& s, platform::Vec3 direction, float power);

    std::deque<Shot> shots_;
    std::optional<Shot> underWay_;
};
