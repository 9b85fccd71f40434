#pragma once
// The runtime's stand-in for an analytics service: custom events with a name and text
// parameters, kept in memory and, once a file is set, appended to it as they happen, one JSON
// object per line:
//     {"time":"2026-12-24T07:05:37Z","event":"banner","params":{"error: ":"No fill"}}
// Strings are escaped as JSON requires, and bytes that are not UTF-8 become U+FFFD, so every line
// parses whatever the text. A file that cannot be written, or that is not a plain file of ours (a
// link, a FIFO, a device), costs one error line in the log; the events are still kept in memory.
// Main thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Log;

class AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };

    explicit AnalyticsService(Log& log) : log_(&log) {}

    // Where events are appended from now on; empty keeps them in memory only.
    void setFile(std::string path);
    const std::string& file() const { return path_; }

    void logEvent(std::string name, std::vector<std::pair<std::string, std::string>> parameters);
    const std::vector<Event>& events() const { return events_; }

    // The line written for `event` at `time` (ISO 8601), without the line feed.
    static std::string jsonLine(const Event& event, std::string_view time);
    // `text` as a JSON string, quotes included.
    static std::string jsonString(std::string_view text);

private:
    void append(const std::string& line);
    // Appends `text` to the file; why it could not, or empty.
    std::string write(const std::string& text) const;

    Log* log_;
    std::string path_;
    // The write to `path_` failed once already: said once, not at every event.
    bool reported_ = false;
    std::vector<Event> events_;
};

}  // namespace platform
