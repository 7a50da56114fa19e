// The app id is in SDL's variable only while SDL's video starts: a program
// started later from here does not inherit it; a value of the user's stays.
#include "platform/display/sdl/wayland_app_id.h"

#include "fixture/fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr const char* kVariable = "SDL_VIDEO_WAYLAND_WMCLASS";

std::optional<std::string> now() {
    const char* v = std::getenv(kVariable);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(WaylandAppId, OnlyWhileTheVideoStarts) {
    struct Case {
        std::optional<std::string> before;
        const char* during;
    } cases[] = {
        {std::nullopt, "org.qor_suchmaschine.qor_suchmaschine"},
        {"", "org.qor_suchmaschine.qor_suchmaschine"},
        {"my-own-id", "my-own-id"},
    };
    for (const Case& c : cases) {
        fixture::ScopedEnv env(kVariable, c.before);
        std::optional<std::string> seen;
        for (const bool answer : {true, false}) {
            EXPECT_EQ(display::withWaylandAppId([&] {
                          seen = now();
                          return answer;
                      }),
                      answer);
            EXPECT_EQ(seen, std::optional<std::string>(c.during));
            const bool userSet = c.before && !c.before->empty();
            EXPECT_EQ(now(), userSet ? c.before : std::nullopt);
        }
    }
}

} // namespace
