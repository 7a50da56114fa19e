// The process's fontconfig configuration is loaded without FcInit's pass over
// the unused templates: every font request must still be answered with the
// font FcInit's configuration gives, under the system's configuration and
// under a user's own.
#include "platform/gdi/font_config.h"

#include "fixture/fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Request {
    const char* family;
    bool bold;
    bool italic;
};

// The list mixes families a system may have installed, generic names, names that a configuration
// may alias, and one unknown family, so substitution rules and the last resort are compared as
// well as direct hits.
const Request kRequests[] = {
    {"Liberation Sans", false, false}, {"Liberation Sans", true, false},
    {"Liberation Sans", true, true},   {"DejaVu Sans", false, false},
    {"Liberation Mono", false, false}, {"DejaVu Sans Mono", true, false},
    {"sans-serif", false, false},      {"monospace", false, true},
    {"MS Sans Serif", false, false},   {"Arial", true, false},
    {"No Such Family", false, false},
};

// The file, face index and family a configuration picks, as one text.
std::string chosen(FcConfig* config, const Request& r) {
    // The pattern carries the request in fontconfig's own terms; what the request leaves open is
    // filled in by the two substitution calls below.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(r.family));
    FcPatternAddInteger(pattern, FC_WEIGHT, r.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, r.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The configuration's rules run before the defaults are filled in, and both must run before
    // FcFontMatch. Otherwise the user's edits would be missing from the pattern that is matched.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return "(none)";
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    // The values -1 and "?" stay in the text when the matched pattern lacks a property, so a
    // missing file or index still shows up as a difference.
    int index = -1;
    FcPatternGetString(found, FC_FILE, 0, &file);
    FcPatternGetString(found, FC_FAMILY, 0, &family);
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    // The two strings belong to the matched pattern, so they are copied into the text before the
    // pattern is destroyed. A result reads like "DejaVu Sans /path/font.ttf#0".
    std::string text = std::string(family ? reinterpret_cast<const char*>(family) : "?") + " " +
                       (file ? reinterpret_cast<const char*>(file) : "?") + "#" +
                       std::to_string(index);
    FcPatternDestroy(found);
    return text;
}

// Cuts the text of chosen() where the absolute path starts: "DejaVu Sans /path/font.ttf#0" gives
// "DejaVu Sans". Without " /", as in "(none)", find returns npos and the whole text comes back.
std::string familyOf(const std::string& choice) {
    return choice.substr(0, choice.find(" /"));
}

// Both configurations of the moment, each request matched in both.
void expectSameChoices(const char* setting) {
    // Both configurations are loaded here, under the same environment, so a caller that wants
    // another configuration must set FONTCONFIG_FILE before the call. A failed ASSERT leaves this
    // function but not the calling test.
    FcConfig* ours = gdi::loadFontConfig();
    FcConfig* theirs = FcInitLoadConfigAndFonts();
    ASSERT_NE(ours, nullptr) << setting;
    ASSERT_NE(theirs, nullptr) << setting;
    for (const Request& r : kRequests)
        EXPECT_EQ(chosen(ours, r), chosen(theirs, r))
            << setting << ": " << r.family << (r.bold ? " bold" : "")
            << (r.italic ? " italic" : "");
    FcConfigDestroy(ours);
    FcConfigDestroy(theirs);
}

// The root element is left open: the test appends a setting's rules and the closing tag. The
// system's configuration is included first, so the rules add to it, and ignore_missing="no" makes
// its absence an error.
const char* const kHeader = "<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n"
                            "  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n";

struct UserSetting {
    const char* name;
    const char* rules;
    const char* familyForLiberationSans; // what the setting makes of it
};

// The first setting puts another family in front of the requested one; the second drops the font
// files whose path matches the glob. A null family means that the replacement depends on the
// machine, so the test checks just that it is not a Liberation font.
const UserSetting kUserSettings[] = {
    {"DejaVu preferred",
     "  <match target=\"pattern\">\n"
     "    <test name=\"family\"><string>Liberation Sans</string></test>\n"
     "    <edit name=\"family\" mode=\"prepend\" binding=\"strong\">"
     "<string>DejaVu Sans</string></edit>\n"
     "  </match>\n",
     "DejaVu Sans"},
    {"Liberation refused",
     "  <selectfont><rejectfont><glob>*Liberation*</glob></rejectfont></selectfont>\n", nullptr},
};

TEST(FontConfig, ChoosesWhatFcInitsConfigurationChooses) {
    expectSameChoices("the system's configuration");
}

TEST(FontConfig, ReadsTheUsersOwnConfiguration) {
    for (const UserSetting& s : kUserSettings) {
        fixture::TempDir dir;
        const std::string file =
            dir.writeFile("fonts.conf", std::string(kHeader) + s.rules + "</fontconfig>\n");
        // The variable has to stay set through both loads below. Being declared after the
        // directory, it is destroyed first, so it does not outlive the file it names.
        fixture::ScopedEnv env("FONTCONFIG_FILE", file);
        expectSameChoices(s.name);
        // Equal choices alone would also result if both loaders ignored the user's file, so the
        // effect of the rules is checked separately on a fresh configuration.
        FcConfig* ours = gdi::loadFontConfig();
        ASSERT_NE(ours, nullptr);
        const std::string family = familyOf(chosen(ours, {"Liberation Sans", false, false}));
        if (s.familyForLiberationSans)
            EXPECT_EQ(family, s.familyForLiberationSans) << s.name;
        else
            EXPECT_EQ(family.find("Liberation"), std::string::npos) << s.name << ": " << family;
        FcConfigDestroy(ours);
    }
}

// The file ends inside a tag, so it cannot be parsed. The loader must answer with null instead of
// a half-read configuration, which lets its caller tell that a fallback is needed.
TEST(FontConfig, AnUnreadableConfigurationIsLeftToFcInitsFallbacks) {
    fixture::TempDir dir;
    const std::string file = dir.writeFile("fonts.conf", "<fontconfig><broken");
    fixture::ScopedEnv env("FONTCONFIG_FILE", file);
    EXPECT_EQ(gdi::loadFontConfig(), nullptr);
}

} // namespace
