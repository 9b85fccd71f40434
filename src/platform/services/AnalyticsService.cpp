#include "platform/services/AnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const std::string why = write(line + "\n");
    if (why.empty() || reported_) return;
    reported_ = true;
    log_->error("analytics: cannot write '" + path_ + "': " + why);
}

std::string AnalyticsService::write(const std::string& text) const {
    // Opened for each event: they are rare, and a line is on disk once the call returns. The file
    // is only ever one we own, and anything else is refused before it is opened: a link could
    // lead anywhere, written as whoever runs the game, and opening a FIFO or a device can block
    // the game or set the device going. Should one take the name between the look and the
    // open, the open neither follows it nor waits on it, and the kind is checked again.
    struct stat kind {};
    if (::lstat(path_.c_str(), &kind) == 0) {
        if (S_ISLNK(kind.st_mode)) return "it is a link";
        if (!S_ISREG(kind.st_mode)) return "it is not a regular file";
    }
    const int fd = ::open(
        path_.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        // ENXIO: a FIFO no one reads, refused at once instead of waited on.
        return errno == ELOOP   ? "it is a link"
               : errno == ENXIO ? "it is not a regular file"
                                : std::strerror(errno);
    }
    std::string why;
    if (::fstat(fd, &kind) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(kind.st_mode)) {
        why = "it is not a regular file";
    } else {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0)
            why = std::strerror(errno);
        else if (static_cast<std::size_t>(written) != text.size())
            why = "short write";
    }
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

}  // namespace platform
