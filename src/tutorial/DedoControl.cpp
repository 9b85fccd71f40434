/*
 * Swaps the sprite of the image on its own object between two looks and keeps in index which was
 * asked for last, so that the toggle never has to read the sprite back.
 */
#include "tutorial/DedoControl.h"

void DedoControl::awake() {
    img = getComponent<platform::Image>();
}

void DedoControl::start() {
    if (!img) img = getComponent<platform::Image>();
    PonerImagenDedoSuelo();
}

void DedoControl::show(const std::string& sprite, int shown) {
    if (platform::Image* image = img.get()) image->sprite = sprite;
    // The index changes even when there is no image, so the toggle still alternates.
    index = shown;
}

void DedoControl::PonerImagenDedoSuelo() {
    show(dedoSuelto, 0);
}

void DedoControl::PonerImagenDedoPush() {
    show(dedoPush, 1);
}

void DedoControl::CambiarImagen() {
    if (index == 1)
        PonerImagenDedoSuelo();
    else if (index == 0)
        PonerImagenDedoPush();
}
