#pragma once
// Facts about the running application and device, and the request to quit.

#include <string>

namespace platform {

class Application {
public:
    // The device's interface language by English name ("Spanish", "English", ...).
    std::string systemLanguage = "English";
    std::string platform = "LinuxPlayer";
    bool internetReachable = false;
    int targetFrameRate = -1;
    int vSyncCount = 0;
    int qualityLevel = 2;

    // Asks the main loop to end after this frame; the settings are flushed on the way out.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Language name from POSIX locale variables in their order of precedence (first non-empty
    // of LC_ALL, LC_MESSAGES, LANG); "English" when none names a known language.
    static std::string languageFromLocale(const char* lcAll, const char* lcMessages,
                                          const char* lang);

private:
    bool quitRequested_ = false;
};

}  // namespace platform
