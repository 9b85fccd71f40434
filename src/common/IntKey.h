#pragma once
// A key of the settings store that holds an integer, with every value it may hold. A stored
// value outside them (a hand-edited file, another build) reads as the reader's absent value.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/SettingKey.h"

class IntKey : public SettingKey {
public:
    // Any value: yes/no keys take every non-zero value for yes, and some keys only exist.
    constexpr explicit IntKey(std::string_view keyName) : SettingKey(keyName) {}
    // Exactly one of `values`.
    constexpr IntKey(std::string_view keyName, std::initializer_list<int> values)
        : SettingKey(keyName) {
        if (values.size() > values_.size()) throw "an IntKey lists at most four values";
        for (const int value : values) values_[count_++] = value;
    }

    constexpr bool holds(int value) const {
        if (count_ == 0) return true;
        for (std::size_t i = 0; i < count_; ++i)
            if (values_[i] == value) return true;
        return false;
    }
    // The values it may hold, for messages: "0, 1 or 2".
    std::string allowed() const;

    // The stored value, or `absent` when the key was never written or holds something it may
    // not (a float included); such a value is reported and dropped (SettingKey::drop).
    int read(platform::Engine& engine, int absent = 0) const;

private:
    std::array<int, 4> values_{};
    std::size_t count_ = 0;
};
