/*
 * Appends each line and its level to two parallel vectors after the sink has seen it, and searches
 * them from the newest end.
 */
#include "platform/runtime/Log.h"

#include <algorithm>

namespace platform {

void Log::write(LogLevel level, std::string line) {
    if (sink_) sink_(level, line);
    lines_.push_back(std::move(line));
    levels_.push_back(level);
    // Trim in halves so that writing stays amortised constant.
    if (lines_.size() > 2 * kKeep) {
        // The 8193rd line triggers this and leaves the newest 4096; both vectors are cut alike so
        // that indexes still match.
        lines_.erase(lines_.begin(), lines_.end() - kKeep);
        levels_.erase(levels_.begin(), levels_.end() - kKeep);
    }
}

bool Log::contains(std::string_view fragment) const {
    return levelOf(fragment).has_value();
}

std::optional<LogLevel> Log::levelOf(std::string_view fragment) const {
    for (std::size_t i = lines_.size(); i-- > 0;)
        if (lines_[i].find(fragment) != std::string::npos) return levels_[i];
    return std::nullopt;
}

void Log::clear() {
    lines_.clear();
    levels_.clear();
}

}  // namespace platform
