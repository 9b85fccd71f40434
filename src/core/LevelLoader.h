#pragma once
// The menu scene's match loader: stores the requested match settings and opens the match scene.

#include "platform/platform.h"

class LevelLoader : public platform::Component {
public:
    // Handler of the hub's match request; `offlineMode` is accepted and not used.
    void connect(bool offlineMode, int levelToLoad, int nomHumans, int nomAI, int modoGame,
                 int AIlevel, int rankChampionship);

protected:
    void onEnable() override;
    void onDisable() override;
};
