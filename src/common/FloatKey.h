#pragma once
// A key of the settings store that holds a float within a closed range. A stored value outside
// it, NaN included, reads as the reader's absent value.

#include <string>
#include <string_view>

#include "common/SettingKey.h"

class FloatKey : public SettingKey {
public:
    constexpr FloatKey(std::string_view keyName, float lowest, float highest)
        : SettingKey(keyName), lowest_(lowest), highest_(highest) {}

    constexpr bool holds(float value) const { return value >= lowest_ && value <= highest_; }
    // The range, for messages: "a float from 0 to 1".
    std::string allowed() const;

    // The stored value, or `absent` when the key was never written or holds something it may
    // not (an integer included); such a value is reported and dropped (SettingKey::drop).
    float read(platform::Engine& engine, float absent = 0.0f) const;

private:
    float lowest_;
    float highest_;
};
