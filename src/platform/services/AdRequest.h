#pragma once
// What an ad load asks for besides its ad unit: keywords about the app's content, and text
// extras that the ad network reads (e.g. "npa" = "1": non-personalised ads only).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;

    // The value of the first extra under `key`, if there is one.
    std::optional<std::string> extra(std::string_view key) const {
        for (const auto& [k, v] : extras)
            if (k == key) return v;
        return std::nullopt;
    }
};

}  // namespace platform
