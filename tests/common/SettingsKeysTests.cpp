/*
 * Checks what typed settings keys make of stored values. Each table row writes a raw value into
 * the settings and reads it back through its key: a value of the wrong type or out of range gives
 * the fallback, logs one warning and is erased, while an allowed one comes back unchanged and logs
 * nothing. Each row has its own engine, so neither entries nor log lines leak into the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "common/SettingsKeys.h"
#include "platform/platform.h"

namespace {

// One row of either table. The two steps are held as functions because integer and float keys
// differ in type and still have to fit one array.
struct StoredCase {
    const char* name;
    std::string_view key;
    // Writes to the settings directly, so that a value the key would refuse can be there for the
    // read to find.
    std::function<void(platform::Settings&)> store;
    // Returns a double to cover both kinds of key; the values compared, such as 7 and 0.5, convert
    // exactly.
    std::function<double(platform::Engine&)> read;
    // For a refused value this is the fallback: the second argument of the read, or 0 where the
    // row passes none.
    double expected;
    // What the warning shows of the stored value.
    const char* shown;
};

TEST(StoredValues, ValueAKeyMayNotHoldReadsAsAbsentWithOneWarningAndIsDropped) {
    using K = SettingsKeys;
    // Values are refused for their range (INT_MAX, -1), for their type (an integer 1 as volume,
    // although 1.0 would do) and for being NaN. NaN needs its own row because it compares false
    // with both limits, so a check of the form "below 0 or above 1" would let it pass.
    const StoredCase cases[] = {
        {"players beyond any count", K::nomHumans, [](auto& s) { s.setInt(K::nomHumans, INT_MAX); },
         [](auto& e) { return K::nomHumans.read(e); }, 0, "2147483647"},
        {"negative computers", K::nomAI, [](auto& s) { s.setInt(K::nomAI, -1); },
         [](auto& e) { return K::nomAI.read(e); }, 0, "-1"},
        {"the tutorial as a game", K::GameType, [](auto& s) { s.setInt(K::GameType, 4); },
         [](auto& e) { return K::GameType.read(e, 1); }, 1, "4"},
        {"a stage no championship has", K::RankChamp, [](auto& s) { s.setInt(K::RankChamp, 3); },
         [](auto& e) { return K::RankChamp.read(e); }, 0, "3"},
        {"a level above pro", K::AIlevel, [](auto& s) { s.setInt(K::AIlevel, 7); },
         [](auto& e) { return K::AIlevel.read(e); }, 0, "7"},
        {"a fourth opponent", K::Enemy, [](auto& s) { s.setInt(K::Enemy, 3); },
         [](auto& e) { return K::Enemy.read(e); }, 0, "3"},
        {"a third game mode", K::modoGame, [](auto& s) { s.setInt(K::modoGame, 2); },
         [](auto& e) { return K::modoGame.read(e); }, 0, "2"},
        {"a consent the ads SDK does not know", K::gdpr, [](auto& s) { s.setInt(K::gdpr, -5); },
         [](auto& e) { return K::gdpr.read(e, 1); }, 1, "-5"},
        {"a float where a count belongs", K::nomHumans,
         [](auto& s) { s.setFloat(K::nomHumans, 1.5f); },
         [](auto& e) { return K::nomHumans.read(e); }, 0, "1.5"},
        {"sound louder than on", K::AudioVolume, [](auto& s) { s.setFloat(K::AudioVolume, 2.5f); },
         [](auto& e) { return K::AudioVolume.read(e, 1.0f); }, 1, "2.5"},
        {"sound below off", K::AudioVolume, [](auto& s) { s.setFloat(K::AudioVolume, -1.0f); },
         [](auto& e) { return K::AudioVolume.read(e); }, 0, "-1"},
        {"sound that is not a number", K::AudioVolume,
         [](auto& s) { s.setFloat(K::AudioVolume, NAN); },
         [](auto& e) { return K::AudioVolume.read(e); }, 0, "nan"},
        {"an integer where the volume belongs", K::AudioVolume,
         [](auto& s) { s.setInt(K::AudioVolume, 1); },
         [](auto& e) { return K::AudioVolume.read(e); }, 0, "1"},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        c.store(engine.settings());
        EXPECT_EQ(c.read(engine), c.expected);
        // Fatal on failure, because the lines below index the first log entry.
        ASSERT_EQ(engine.log().lines().size(), 1u);
        const std::string& line = engine.log().lines()[0];
        EXPECT_EQ(engine.log().levels()[0], platform::LogLevel::Warning);
        // A char, not a one-letter string: GCC 12 at -O3 warns falsely here (-Wrestrict).
        EXPECT_NE(line.find('"' + std::string(c.key) + "\" is "), std::string::npos) << line;
        EXPECT_NE(line.find(c.shown), std::string::npos) << line;
        EXPECT_FALSE(engine.settings().hasKey(c.key));
        // Read again, as every match start does: the same value and no second line.
        EXPECT_EQ(c.read(engine), c.expected);
        // The first read erased the entry, so the second finds the key absent and takes the
        // fallback without a warning.
        EXPECT_EQ(engine.log().lines().size(), 1u);
    }
}

TEST(StoredValues, ValueAKeyMayHoldReadsAsStoredWithoutALine) {
    using K = SettingsKeys;
    // Where a row passes a fallback, it differs from the stored value: consent stores 0 against
    // -1, sound off stores 0 against 1. A read that wrongly fell back would therefore show. The
    // last row stores nothing and must get its fallback, 2.
    const StoredCase cases[] = {
        {"snooker", K::GameType, [](auto& s) { s.setInt(K::GameType, 7); },
         [](auto& e) { return K::GameType.read(e); }, 7, ""},
        {"the final", K::RankChamp, [](auto& s) { s.setInt(K::RankChamp, 2); },
         [](auto& e) { return K::RankChamp.read(e); }, 2, ""},
        {"two computers", K::nomAI, [](auto& s) { s.setInt(K::nomAI, 2); },
         [](auto& e) { return K::nomAI.read(e); }, 2, ""},
        // Yes/no keys read any non-zero value as yes.
        {"English as any non-zero value", K::isUK, [](auto& s) { s.setInt(K::isUK, 5); },
         [](auto& e) { return K::isUK.read(e); }, 5, ""},
        {"consent chosen", K::showGDPR, [](auto& s) { s.setInt(K::showGDPR, 0); },
         [](auto& e) { return K::showGDPR.read(e, -1); }, 0, ""},
        {"sound off", K::AudioVolume, [](auto& s) { s.setFloat(K::AudioVolume, 0.0f); },
         [](auto& e) { return K::AudioVolume.read(e, 1.0f); }, 0, ""},
        {"sound at half", K::AudioVolume, [](auto& s) { s.setFloat(K::AudioVolume, 0.5f); },
         [](auto& e) { return K::AudioVolume.read(e); }, 0.5, ""},
        {"never written", K::Enemy, [](auto&) {}, [](auto& e) { return K::Enemy.read(e, 2); }, 2,
         ""},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        c.store(engine.settings());
        EXPECT_EQ(c.read(engine), c.expected);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(engine.log().lines().empty()) << engine.log().lines().front();
    }
}

}  // namespace
