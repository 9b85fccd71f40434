#pragma once
// The platform log: free-text lines with a level, kept for tests and handed to a sink that
// decides which levels reach the console.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Debug traces the game's state; info notes something worth knowing that is not wrong;
// warning is bad content or input the game works around; error is something that failed.
enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    void debug(std::string line) { write(LogLevel::Debug, std::move(line)); }
    void info(std::string line) { write(LogLevel::Info, std::move(line)); }
    void warning(std::string line) { write(LogLevel::Warning, std::move(line)); }
    void error(std::string line) { write(LogLevel::Error, std::move(line)); }
    void write(LogLevel level, std::string line);

    // The kept lines of every level, oldest first, and their levels index for index.
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<LogLevel>& levels() const { return levels_; }
    bool contains(std::string_view fragment) const;
    // The level of the newest line holding `fragment`; empty when no line holds it.
    std::optional<LogLevel> levelOf(std::string_view fragment) const;
    void clear();
    // Gets every line as it is written, whatever its level (the game filters for the console,
    // tests set none).
    void setSink(Sink sink) { sink_ = std::move(sink); }

private:
    // Only the newest lines are kept so that a long headless run stays small.
    static constexpr std::size_t kKeep = 4096;
    std::vector<std::string> lines_;
    std::vector<LogLevel> levels_;
    Sink sink_;
};

}  // namespace platform
