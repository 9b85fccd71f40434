#pragma once
// The persistent key-value store of the game: 32-bit integers and floats under case-sensitive
// string keys. Reading a key of the other type gives the default. Writes are durable once
// flush() returns. A value set for the run only (a command-line flag) reads back as a stored one
// but never reaches the file; the next set or delete of its key stores as usual.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Settings {
public:
    virtual ~Settings() = default;
    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    // Holds until the run ends or the key is set or deleted; what the file holds stays as it is.
    virtual void setIntForRun(std::string_view key, int value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    // The keys it holds values under, stored or for the run, each once, in order.
    virtual std::vector<std::string> keys() const = 0;
    virtual void flush() = 0;
};

}  // namespace platform
