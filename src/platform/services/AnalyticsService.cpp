/*
 * Turns events into lines of JSON and appends them to a file when a path is set. logEvent() stores
 * the event first and builds the line from the stored one, so a failed write loses nothing in
 * memory. The line gets the UTC time of the call, and append() opens, writes and closes the file.
 */
#include "platform/services/AnalyticsService.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/runtime/Log.h"
#include "platform/runtime/Utf8.h"

namespace platform {

namespace {

std::string utcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::string AnalyticsService::jsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A well-formed sequence is copied as it is; a bad byte becomes U+FFFD.
            const std::size_t from = i;
            // U+FFFD may also stand in the text itself: EF BF BD decodes to the same value but
            // moves `i` by three, so only a step of one byte marks a bad byte.
            if (Utf8::decode(text, i) == Utf8::kReplacement && i == from + 1)
                out += "\\ufffd";
            else
                out.append(text.substr(from, i - from));
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += char(c);
                }
        }
        ++i;
    }
    return out + "\"";
}

std::string AnalyticsService::jsonLine(const Event& event, std::string_view time) {
    std::string line =
        "{\"time\":" + jsonString(time) + ",\"event\":" + jsonString(event.name) + ",\"params\":{";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        if (i > 0) line += ",";
        // Parameters keep their order, and a repeated name is written each time it occurs.
        line +=
            jsonString(event.parameters[i].first) + ":" + jsonString(event.parameters[i].second);
    }
    return line + "}}";
}

void AnalyticsService::setFile(std::string path) {
    path_ = std::move(path);
    // A new path gets an error line of its own, even if the last one had failed.
    reported_ = false;
}

void AnalyticsService::logEvent(std::string name,
                                std::vector<std::pair<std::string, std::string>> parameters) {
    events_.push_back({std::move(name), std::move(parameters)});
    if (!path_.empty()) append(jsonLine(events_.back(), utcNow()));
}

void AnalyticsService::append(const std::string& line) {
    // Opened for each event: they are rare, and a line is on disk once the call returns.
    std::FILE* file = std::fopen(path_.c_str(), "a");
    bool ok = file != nullptr;
    // Taken at once, before another call can change errno; it counts only if the open failed.
    int error = errno;
    if (ok) {
        ok = std::fputs((line + "\n").c_str(), file) >= 0;
        if (!ok) error = errno;
        // Buffered text may reach the disk only at the close, so a full disk can show up here. The
        // file is closed even after a failed write, whose error is then the one kept.
        if (std::fclose(file) != 0 && ok) {
            ok = false;
            error = errno;
        }
    }
    // A later success does not clear `reported_`; only setFile() does.
    if (ok || reported_) return;
    reported_ = true;
    log_->error("analytics: cannot write '" + path_ + "': " + std::strerror(error));
}

}  // namespace platform
