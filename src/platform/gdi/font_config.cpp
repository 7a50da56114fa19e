#include "platform/gdi/font_config.h"

namespace gdi {

namespace {

// The version from which FcConfigSetCurrent takes a reference of its own.
constexpr int setCurrentHoldsReference = 21300;

bool namesCacheDirectory(FcConfig* config) {
    FcStrList* dirs = FcConfigGetCacheDirs(config);
    if (!dirs) return false;
    bool any = FcStrListNext(dirs) != nullptr;
    FcStrListDone(dirs);
    return any;
}

} // namespace

// FcInit parses the same files and then, for the descriptions a configuration
// tool lists, every template of the configuration directory that is not in
// use; those are never applied, and they cost a third of its time.
FcConfig* loadFontConfig() {
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && namesCacheDirectory(config) &&
        FcConfigBuildFonts(config))
        return config;
    FcConfigDestroy(config);
    return nullptr;
}

bool startFontconfig() {
    if (FcGetVersion() >= setCurrentHoldsReference) {
        if (FcConfig* config = loadFontConfig()) {
            bool current = FcConfigSetCurrent(config);
            FcConfigDestroy(config); // the current configuration keeps its own reference
            if (current) return true;
        }
    }
    return FcInit();
}

} // namespace gdi
