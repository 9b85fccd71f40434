#include "display/MyQualitySettings.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace {

// The class name of a component without its namespaces, as a post-effect is looked up by. C++
// keeps no class names at run time, so they come from the ABI's demangler where there is one
// (GCC, Clang) and from the compiler's own readable name elsewhere.
std::string typeNameOf(const platform::Component& c) {
    const char* raw = typeid(c).name();
    std::string name = raw;
#if __has_include(<cxxabi.h>)
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) name = demangled.get();
#endif
    for (const char* prefix : {"class ", "struct "})
        if (name.starts_with(prefix)) name.erase(0, std::char_traits<char>::length(prefix));
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

void MyQualitySettings::start() {
    for (const auto& c : gameObject().components())
        if (c.get() != this && typeNameOf(*c) == "FastBloom") {
            m_fastBloomComponent = c.get();
            break;
        }
}

void MyQualitySettings::update() {
    const int level = engine().application().qualityLevel;
    if (level == QUALITY_SETTINGS) return;
    changeQuality();
    QUALITY_SETTINGS = level;
}

void MyQualitySettings::changeQuality() {
    platform::RenderSettings& render = engine().renderSettings();
    platform::Component* bloom = m_fastBloomComponent.get();
    switch (engine().application().qualityLevel) {
        case 0:
            render.fog = false;
            if (bloom) bloom->setEnabled(false);
            break;
        case 1:
            render.fog = true;
            if (bloom) bloom->setEnabled(false);
            break;
        case 2:
            render.fog = true;
            if (bloom) bloom->setEnabled(highqualityFog);
            break;
        default:
            break;
    }
}
