#pragma once
// The keys of a match, beside the rules in the reader, in the language the rules are read in:
// the game's when the reader opens, then whichever its language buttons ask for.

#include "common/RuleText.h"
#include "platform/platform.h"

class ReaderKeys : public platform::Component {
public:
    static constexpr RuleText kKeys{
        "KEYS IN A MATCH\n\nLeft / Right: aim,\nwith Shift finely\n\nWheel, Page Up,\nPage Down: "
        "power\n\nSpace: shoot\n\nEscape: pause",
        "TECLAS EN PARTIDA\n\nIzquierda / Derecha:\napuntar, con Mayús\nfino\n\nRueda, Re Pág,\n"
        "Av Pág: fuerza\n\nEspacio: tirar\n\nEscape: pausa"};

    platform::Ref<platform::Label> text;

    void show(bool isUk);

protected:
    void onEnable() override;
};
