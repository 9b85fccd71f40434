#include "platform/runtime/Log.h"

#include <algorithm>

namespace platform {

void Log::write(std::string line) {
    if (sink_) sink_(line);
    lines_.push_back(std::move(line));
    // Trim in halves so that writing stays amortised constant.
    if (lines_.size() > 2 * kKeep) lines_.erase(lines_.begin(), lines_.end() - kKeep);
}

bool Log::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace platform
