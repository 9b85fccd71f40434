/*
 * Logs one event named after the ad, with the message as parameter.
 */
#include "ads/ManagerAnalytics.h"

#include "platform/platform.h"

void ManagerAnalytics::ERROR_ADS(platform::Engine& engine, const std::string& ad,
                                 const std::string& s) {
    engine.analytics().logEvent(ad, {{"error: ", s}});
}
