#pragma once
// The platform log: free-text diagnostic lines, kept for tests and optionally echoed.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Log {
public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }
    // Where lines go besides memory (stderr in the game, nothing in tests).
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

private:
    // Only the newest lines are kept so that a long headless run stays small.
    static constexpr std::size_t kKeep = 4096;
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace platform
