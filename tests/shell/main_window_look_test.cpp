// How the main window looks: a snapshot read by pixels, the cursor over its
// background and over the search field, the program icon.
#include "platform/display/headless/headless.h"
#include "platform/gdi/gdi.h"
#include "platform/user/testing.h"
#include "program/main_window.h"
#include "program/program_run.h"
#include "services/program_icon.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <map>

namespace {

using testrun::controlRef;
using testrun::mainControl;
using testrun::mainHandle;

// Compared for exact equality with single pixels, so a sampled point must not touch text, a frame
// or a check mark.
constexpr COLORREF grey = RGB(192, 192, 192);
constexpr COLORREF white = RGB(255, 255, 255);

// A client point of the main window that lies inside control `id` at a
// fraction of its size (0..1), away from its text.
POINT inside(int id, double fx, double fy) {
    RECT r{};
    GetWindowRect(mainControl(id), &r);
    // A fraction of 1.0 gives the right or bottom edge, one pixel past the control. The tests use
    // this to step off the listing list; at() below stays inside instead.
    POINT p{r.left + int((r.right - r.left) * fx), r.top + int((r.bottom - r.top) * fy)};
    ScreenToClient(mainHandle(), &p);
    return p;
}

// The label, group box or check box with this text.
HWND childWithText(const std::string& text) {
    // The text must match in full, with any & of a mnemonic. If several controls share it, the
    // first in sibling order is taken.
    for (HWND c = GetWindow(mainHandle(), GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT))
        if (script::textOf(c) == text) return c;
    return 0;
}

// A point of `child` at a fraction of its client size, in the main window's
// client coordinates (those of its pixels and of its snapshot).
POINT at(HWND child, double fx, double fy) {
    RECT r{};
    GetClientRect(child, &r);
    // Scaling by size - 1 keeps a fraction of 1.0 on the last pixel: a width of 100 gives x = 99.
    // The client area is used, so borders are left out.
    POINT p{int((r.right - 1) * fx), int((r.bottom - 1) * fy)};
    ClientToScreen(child, &p);
    ScreenToClient(mainHandle(), &p);
    return p;
}

// The pixels of a PNG file as 0x00RRGGBB, row by row; empty when unreadable.
std::vector<std::uint32_t> readPng(const std::string& path, int* width) {
    // libpng's simplified reader wants the structure zeroed and the version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Has to be set before PNG_IMAGE_SIZE, which works out the buffer size from the format: three
    // bytes per pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // The row stride 0 means rows packed without padding, which is why pixel i starts at byte 3 *
    // i below.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    *width = int(image.width);
    std::vector<std::uint32_t> pixels(std::size_t(image.width) * image.height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint32_t(bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2]);
    return pixels;
}

TEST(MainWindowLook, GreyDialogBackgroundWhiteListsAndField) {
    testrun::ProgramRun run;
    run.reset();
    // Filled while the window is open and read after the run, when the controls no longer exist to
    // be measured.
    std::map<std::string, POINT> points;
    bool png = false;
    const std::string path = run.tree / "main.png";
    script::check(
        [&, path] {
            // Carries out pending paints first, so that the snapshot does not catch controls still
            // undrawn.
            user::flushPaints();
            png = script::snapshot(mainHandle(), path);
            // Background between the two group boxes.
            const POINT gap = inside(mainWindow::listingList, 0.5, 1.0);
            // Four pixels below the listing list, at the middle of its width, where no control but
            // the group box around it lies.
            points["background"] = POINT{gap.x, gap.y + 4};
            // The fractions here and below keep clear of the text: far right for the label, the
            // group box and the check box.
            points["label"] = at(childWithText("Listings:"), 0.97, 0.5);
            points["group box"] = at(childWithText("Durchsuchen..."), 0.97, 0.3);
            points["check box"] = at(mainControl(mainWindow::subdirectoriesBox), 0.99, 0.1);
            points["status line"] = at(mainControl(mainWindow::statusLine), 0.5, 0.5);
            points["listing list"] = at(mainControl(mainWindow::listingList), 0.5, 0.9);
            points["result list"] = at(mainControl(mainWindow::resultList), 0.5, 0.5);
            points["search field"] = at(mainControl(mainWindow::searchField), 0.9, 0.5);
        },
        "pixels");
    script::key(VK_ESCAPE);
    run.run(shellMain);
    ASSERT_TRUE(png);
    // The colours are read back from the file.
    int width = 0;
    const std::vector<std::uint32_t> pixels = readPng(path, &width);
    ASSERT_FALSE(pixels.empty());
    // Takes only names stored in the script check; points[] would quietly give (0, 0) for another
    // one.
    const auto colour = [&](const char* name) {
        const POINT p = points[name];
        // Rows follow each other without gaps: with a width of 500, the point (3, 2) is pixel
        // 1003.
        const std::size_t i = std::size_t(p.y) * std::size_t(width) + std::size_t(p.x);
        EXPECT_TRUE(p.x >= 0 && p.x < width && i < pixels.size()) << name;
        // EXPECT_TRUE does not stop the test, so an index past the end yields black, which matches
        // neither colour.
        const std::uint32_t v = i < pixels.size() ? pixels[i] : 0;
        // The file's pixels have red in the high byte, a COLORREF has it in the low one; RGB puts
        // the parts in place.
        return RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v));
    };
    for (const char* name : {"background", "label", "group box", "check box", "status line"})
        EXPECT_EQ(colour(name), grey) << name;
    for (const char* name : {"listing list", "result list", "search field"})
        EXPECT_EQ(colour(name), white) << name;
}

TEST(MainWindowLook, ArrowOverTheBackgroundIBeamOverTheSearchField) {
    testrun::ProgramRun run;
    run.reset();
    display::CursorShape overField{}, overBackground{}, overFieldAgain{};
    script::move(controlRef(mainWindow::searchField));
    script::check([&] { overField = script::backend().cursor(); }, "over the field");
    // The background is no control that script::move could aim at, so the mouse event is put
    // together by hand, in the main window's client coordinates.
    script::step(
        [] {
            const POINT gap = inside(mainWindow::listingList, 0.5, 1.0);
            display::Event e;
            e.type = display::EventType::MouseMove;
            e.surface = user::surfaceOf(mainHandle());
            e.x = gap.x;
            e.y = gap.y + 4;
            script::backend().inject(e);
        },
        "move over the background");
    script::check([&] { overBackground = script::backend().cursor(); }, "over the background");
    // Going back shows that the shape follows the mouse both ways and the arrow does not stick.
    script::move(controlRef(mainWindow::searchField));
    script::check([&] { overFieldAgain = script::backend().cursor(); }, "over the field again");
    script::key(VK_ESCAPE);
    run.run(shellMain);
    EXPECT_EQ(overField, display::CursorShape::IBeam);
    EXPECT_EQ(overBackground, display::CursorShape::Arrow);
    EXPECT_EQ(overFieldAgain, display::CursorShape::IBeam);
}

TEST(MainWindowLook, TheProgramIconIsShownAndIsTheWindowIcon) {
    testrun::ProgramRun run;
    run.reset();
    std::vector<std::uint32_t> windowIcon;
    int iconWidth = 0;
    int matching = 0, opaque = 0;
    const std::vector<std::uint32_t> picture = programIconPixels();
    script::check(
        [&, picture] {
            const auto& surfaces = script::backend().surfaces();
            const auto it = surfaces.find(user::surfaceOf(mainHandle()));
            // Leaves only the lambda, not the test; iconWidth then stays 0 and the expectations
            // after the run fail.
            ASSERT_NE(it, surfaces.end());
            // Copied out, since the window is gone by the time the comparison is made.
            windowIcon = it->second.icon;
            iconWidth = it->second.iconWidth;
            user::flushPaints();
            // The icon control draws the picture at its top left corner.
            const HWND icon = [] {
                // The icon control is the last child created, so the last sibling is taken; a
                // control added after it would break this.
                HWND last = 0;
                for (HWND c = GetWindow(mainHandle(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                    last = c;
                return last;
            }();
            RECT shown{};
            GetClientRect(icon, &shown);
            for (int y = 0; y < programIconSize && y < shown.bottom; ++y)
                for (int x = 0; x < programIconSize && x < shown.right; ++x) {
                    const std::uint32_t argb = picture[std::size_t(y * programIconSize + x)];
                    // Pixels that are not fully opaque let the background through, so their colour
                    // on the screen says nothing about the picture.
                    if ((argb >> 24) != 0xFF) continue;
                    ++opaque;
                    const COLORREF c = script::pixel(icon, x, y);
                    if (c == RGB(BYTE(argb >> 16), BYTE(argb >> 8), BYTE(argb))) ++matching;
                }
        },
        "icon");
    script::key(VK_ESCAPE);
    run.run(shellMain);
    EXPECT_EQ(iconWidth, programIconSize);
    EXPECT_EQ(windowIcon, picture);
    // Without this lower bound the next expectation would also pass with nothing compared, as 0
    // equals 0.
    EXPECT_GT(opaque, 300);
    EXPECT_EQ(matching, opaque);
}

TEST(ProgramIcon, RedSquareWithWhiteFrameGreyShadowYellowLettersBlueQuestionMark) {
    const std::vector<std::uint32_t> p = programIconPixels();
    // Must hold before the fixed indexes below are used. They count in rows of 32: 31 * 32 + 31 =
    // 1023 is the bottom right pixel, 31 * 32 = 992 the bottom left one.
    ASSERT_EQ(p.size(), std::size_t(programIconSize * programIconSize));
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t v : p)
        ++counts[v];
    EXPECT_EQ(p[0], 0xFFFFFFFFu) << "white frame";
    EXPECT_EQ(p[std::size_t(31 * 32 + 31)], 0xFF555555u) << "grey shadow";
    EXPECT_EQ(p[std::size_t(31 * 32)], 0u) << "transparent corner";
    EXPECT_GT(counts[0xFFAA0000u], 300) << "red square";
    EXPECT_GT(counts[0xFFFFFF55u], 40) << "yellow letters";
    EXPECT_GT(counts[0xFF5555FFu], 40) << "blue question mark";
    // The transparent value 0 counts as one of the sixteen. Looking up a colour that is absent
    // would add an entry to the map, but then its own expectation above has already failed.
    EXPECT_LE(counts.size(), 16u);
}

} // namespace
