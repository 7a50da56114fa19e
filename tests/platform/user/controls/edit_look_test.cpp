// The look of the edit control: white field, navy selection with white text
// while focused, grey text when disabled, the I-beam, and a caret that blinks
// without any message reaching the program.
#include "platform/user/controls/edit_harness.h"
#include "platform/user/controls/pixel_probe.h"

#include "platform/user/testing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using edittest::harness;
using edittest::makeEdit;

constexpr RECT kField{20, 20, 260, 44};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);

int darkest(HWND w, RECT r) {
    int best = 255 * 3;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = script::pixel(w, x, y);
            best = std::min(best, GetRValue(c) + GetGValue(c) + GetBValue(c));
        }
    return best;
}

bool has(HWND w, RECT r, COLORREF colour) {
    return probe::countColour(w, r, colour) > 0;
}

TEST(EditLook, FieldSelectionAndDisabledColours) {
    const std::string text = "aaaa";
    auto& h = makeEdit(edittest::kSearchFieldStyle, kField, text);
    const HWND e = h.edit;
    RECT fr;
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fr));
    const int width = edittest::textX(text, 4);
    const RECT textArea{fr.left, fr.top, fr.left + width, fr.bottom};
    RECT client;
    GetClientRect(e, &client);

    // Enabled, not focused: black text on white, nothing highlighted.
    EXPECT_EQ(script::pixel(e, client.right - 3, client.bottom / 2), kWhite);
    EXPECT_LT(darkest(e, textArea), 3 * 60);
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    EXPECT_FALSE(has(e, textArea, kNavy)); // the selection shows only with the focus

    SetFocus(e);
    EXPECT_EQ(script::pixel(e, fr.left, fr.top), kNavy); // the cell's empty top row
    EXPECT_TRUE(has(e, textArea, kWhite));               // the text inside it
    EXPECT_EQ(script::pixel(e, fr.left + width + 3, fr.top), kWhite);

    SetFocus(h.button);
    EXPECT_FALSE(has(e, textArea, kNavy));
    EnableWindow(e, FALSE);
    const int grey = darkest(e, textArea);
    EXPECT_GT(grey, 3 * 100); // no black left: grey text
    EXPECT_LT(grey, 3 * 230); // but the text is there
}

TEST(EditLook, IBeamOverTheFieldAndACaretThatBlinksWithoutMessages) {
    auto& h = makeEdit(edittest::kSearchFieldStyle, kField, "abc");
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(0, "edit", &wc));
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_IBEAM()));

    static int editMessages = 0;
    editMessages = 0;
    // The caret's pixel on the shown surface (the caret inverts it).
    auto caretPixel = [&h] {
        POINT caret;
        GetCaretPos(&caret);
        ClientToScreen(h.edit, &caret);
        POINT origin;
        ClientToScreen(h.top, &origin);
        const auto& shown = script::backend().surfaces().at(user::surfaceOf(h.top));
        return shown.pixels.at(std::size_t(caret.y - origin.y + 2) * std::size_t(shown.width) +
                               std::size_t(caret.x - origin.x));
    };
    std::uint32_t first = 0;
    int before = 0;
    script::move(script::window(h.edit));
    script::click(script::window(h.edit), edittest::pointAt("abc", 1));
    script::check(
        [&] {
            EXPECT_EQ(script::backend().cursor(), display::CursorShape::IBeam);
            first = caretPixel();
            before = editMessages;
        },
        "focused");
    script::wait(GetCaretBlinkTime() + 1);
    script::check(
        [&] {
            EXPECT_NE(caretPixel(), first);
            EXPECT_EQ(editMessages, before);
        },
        "blinked");
    script::wait(GetCaretBlinkTime() + 1);
    script::check(
        [&] {
            EXPECT_EQ(caretPixel(), first);
            EXPECT_EQ(editMessages, before);
        },
        "blinked back");
    edittest::quit();
    script::run([&] {
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) {
            if (m.hwnd == h.edit) ++editMessages;
            if (IsDialogMessage(h.top, &m)) continue;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    });
}

} // namespace
