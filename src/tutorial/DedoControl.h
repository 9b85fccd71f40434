#pragma once
// The finger's two looks: released, and pressed on the screen. It lives on the finger's image.

#include <string>

#include "platform/platform.h"

class DedoControl : public platform::Component {
public:
    // Sprite names of the released and of the pressed finger.
    std::string dedoSuelto;
    std::string dedoPush;
    // The image it changes, its own object's.
    platform::Ref<platform::Image> img;
    // 0 while the released finger shows, 1 while the pressed one does.
    int index = 0;

    void PonerImagenDedoSuelo();
    void PonerImagenDedoPush();
    // Pressed after released and released after pressed; any other index changes nothing.
    void CambiarImagen();

protected:
    // Takes the image early too, so that a call before its first frame finds it.
    void awake() override;
    void start() override;

private:
    void show(const std::string& sprite, int shown);
};
