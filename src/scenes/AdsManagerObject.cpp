#include "scenes/AdsManagerObject.h"

#include "ads/AdsAccount.h"
#include "ads/HouseAds.h"
#include "ads/ManagerAds.h"

ManagerAds& AdsManagerObject::build(platform::Scene& scene) {
    platform::GameObject& o = scene.createObject("ManagerAds");
    // First, so that it has taken or given up the run's place before the house ads wake.
    auto& manager = o.addComponent<ManagerAds>();
    manager.appId = AdsAccount::appId;
    manager.idBanner = AdsAccount::bannerUnit;
    manager.idIntertitial = AdsAccount::interstitialUnit;
    manager.ID_Phone = AdsAccount::testDevice;
    manager.isDebug = AdsAccount::debug;
    o.addComponent<HouseAds>();
    return manager;
}

void AdsManagerObject::place(platform::Scene& scene) {
    if (AdsAccount::shipped) build(scene);
}
