#pragma once
// The two score counters of a match, copied from the referee's scores every frame.

#include "platform/platform.h"

class MostrarPuntos : public platform::Component {
public:
    platform::Label* countP1 = nullptr;
    platform::Label* countP2 = nullptr;

protected:
    void update() override;
};
