/*
 * Initializes the engine's ads service with default settings, unless the service already reports
 * that it is initialized.
 */
#include "ui/AdsStart.h"

void AdsStart::start() {
    platform::AdsService& ads = engine().ads();
    if (!ads.isInitialized()) ads.initialize({});
}
