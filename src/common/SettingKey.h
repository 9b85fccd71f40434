#pragma once
// What every key of the settings store shares: its name, under which values are written, and
// the one way a stored value it may not hold is handled.

#include <string>
#include <string_view>

namespace platform {
class Engine;
}

class SettingKey {
public:
    std::string_view name;

    // Writes, presence tests and the store's own calls take the key by its name.
    constexpr operator std::string_view() const { return name; }

protected:
    constexpr explicit SettingKey(std::string_view keyName) : name(keyName) {}

    // Reports a stored value the key may not hold, once: the value is dropped from the store,
    // so later reads find the key absent and the file is mended at the next save.
    void drop(platform::Engine& engine, const std::string& stored, const std::string& allowed,
              const std::string& absent) const;
    // Shortest text that reads back as the same float: "0.5", "2.5", "nan".
    static std::string text(float value);
};
