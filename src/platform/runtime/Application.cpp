/*
 * Maps the POSIX locale variables to one of a fixed set of English language names, with English as
 * the fallback.
 */
#include "platform/runtime/Application.h"

#include <string_view>

namespace platform {

std::string Application::languageFromLocale(const char* lcAll, const char* lcMessages,
                                            const char* lang) {
    std::string_view locale;
    // The first non-empty value decides alone: LC_ALL "C" with LANG "es_ES" gives English, not
    // Spanish.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) {
            locale = v;
            break;
        }
    // Cuts before territory, encoding or modifier, so "pt_BR.UTF-8" becomes "pt"; without a
    // separator the whole string is kept.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    struct Known {
        std::string_view code, name;
    };
    static constexpr Known kKnown[] = {{"es", "Spanish"},  {"en", "English"}, {"fr", "French"},
                                       {"de", "German"},   {"it", "Italian"}, {"pt", "Portuguese"},
                                       {"ca", "Catalan"},  {"nl", "Dutch"},   {"ru", "Russian"},
                                       {"ja", "Japanese"}, {"zh", "Chinese"}, {"ko", "Korean"}};
    for (const Known& k : kKnown)
        if (code == k.code) return std::string(k.name);
    return "English";
}

}  // namespace platform
