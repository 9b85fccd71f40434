/*
 * Checks which language name comes out of the three locale variables, one table row per test.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

using platform::Application;

// A null pointer stands for a variable that isn't set.
struct LocaleCase {
    const char *lcAll, *lcMessages, *lang;
    const char* language;
};

class LanguageFromLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageFromLocale, NamesTheLanguageOfTheFirstSetVariable) {
    const LocaleCase c = GetParam();
    EXPECT_EQ(Application::languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.language);
}

// The language code before any underscore, dot or at sign decides, so ca_ES@valencia gives Catalan
// and a bare es gives Spanish. C counts as a set value: in LC_ALL it gives English even when LANG
// is Spanish.
INSTANTIATE_TEST_SUITE_P(
    Application, LanguageFromLocale,
    ::testing::Values(LocaleCase{nullptr, nullptr, "es_ES.UTF-8", "Spanish"},
                      LocaleCase{nullptr, nullptr, "en_US", "English"},
                      LocaleCase{nullptr, nullptr, "C", "English"},
                      LocaleCase{nullptr, nullptr, "POSIX", "English"},
                      LocaleCase{nullptr, nullptr, nullptr, "English"},
                      LocaleCase{"", "", "", "English"},
                      LocaleCase{nullptr, nullptr, "es", "Spanish"},
                      LocaleCase{nullptr, nullptr, "ca_ES@valencia", "Catalan"},
                      LocaleCase{nullptr, nullptr, "eo.UTF-8", "English"},  // not one we know
                      // LC_ALL wins over LC_MESSAGES, which wins over LANG; empty ones are unset.
                      LocaleCase{"en_GB.UTF-8", "es_ES.UTF-8", "es_ES.UTF-8", "English"},
                      LocaleCase{"", "es_MX", "en_US.UTF-8", "Spanish"},
                      LocaleCase{"C", nullptr, "es_ES.UTF-8", "English"},
                      LocaleCase{nullptr, "", "es_AR.UTF-8", "Spanish"}));

}  // namespace
