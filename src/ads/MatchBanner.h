#pragma once
// The banner's tie to the match that asked for it: made in that match's scene, it takes the
// banner down when the referee ends the match or when the scene goes, so that no banner follows
// a player out to the menus.

#include <string>

#include "platform/platform.h"

class ManagerAds;

class MatchBanner : public platform::Component {
public:
    platform::Ref<ManagerAds> ads;

    void onGameOver(const std::string& results);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void hide();
};
