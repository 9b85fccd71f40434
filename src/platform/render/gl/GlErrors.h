#pragma once
// Collects GL errors after each pass without ever stopping the game: counts them for tests and
// writes a line naming the pass to the log (the first few only, so a broken driver cannot
// flood it). Needs a current GL context for check().

#include <string>

namespace platform {

class Log;

class GlErrors {
public:
    explicit GlErrors(Log* log = nullptr) : log_(log) {}

    // Drains the GL's error flags; returns how many there were. `where` names the pass.
    int check(const char* where);
    int count() const { return count_; }
    // The last error as "<where>: <name>", empty when none was seen.
    const std::string& last() const { return last_; }

    static const char* name(unsigned error);

private:
    static constexpr int kLoggedAtMost = 20;
    Log* log_;
    int count_ = 0;
    int logged_ = 0;
    std::string last_;
};

}  // namespace platform
