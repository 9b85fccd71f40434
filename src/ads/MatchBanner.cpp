/*
 * Hides the banner at game over, heard only while enabled, and again on destruction; a repeated
 * hide finds bannerShow at oculto and does nothing.
 */
#include "ads/MatchBanner.h"

#include "ads/ManagerAds.h"
#include "common/MatchContext.h"

void MatchBanner::onEnable() {
    hubOf(*this).onGameOver.subscribe(this, &MatchBanner::onGameOver);
}

void MatchBanner::onDisable() {
    hubOf(*this).onGameOver.unsubscribe(this, &MatchBanner::onGameOver);
}

void MatchBanner::onGameOver(const std::string& /*results*/) {
    hide();
}

void MatchBanner::onDestroy() {
    hide();
}

void MatchBanner::hide() {
    if (ManagerAds* manager = ads.get()) manager->HiddenBanner();
}
