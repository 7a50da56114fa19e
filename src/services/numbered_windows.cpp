// Opening, closing and showing the numbered top-level windows.
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "services/error_report.h"
#include "services/layer_state.h"
#include "services/texts.h"
#include "services/units.h"
#include "services/windows.h"
#include "shared/error_numbers.h"

namespace {

// Selects the system font into the window's own context and deletes the font
// that was selected there (the window font or the control font of openWindow).
void releaseWindowFont(WindowSlot& slot) {
    // The class of these windows has CS_OWNDC, so the font openWindow selected is still in the
    // context here. The system font replaces it first, because a font must not be deleted while it
    // is selected.
    LayerState& s = layerState();
    const HDC own = GetDC(slot.window);
    if (own != 0) {
        const HGDIOBJ previous = SelectObject(own, GetStockObject(SYSTEM_FONT));
        ReleaseDC(slot.window, own);
        if (previous > 0x20) {
            DeleteObject(previous);
            // A deleted control font must not be deleted again by setControlFont.
            if (previous == s.controlFont) s.controlFont = 0;
            if (previous == slot.windowFont) slot.windowFont = 0;
        }
    }
    // The slot's own font goes with its window even when the control font won.
    if (slot.windowFont != 0) deleteFont(slot.windowFont);
    slot.windowFont = 0;
}

} // namespace

// An out-of-range number gives 0, the same as an unopened slot; no error is reported.
HWND windowHandle(int number) {
    if (!validWindowNumber(number)) return 0;
    return layerState().slots[std::size_t(number)].window;
}

// Closing an unopened number is no error. The current window and selected font are cleared
// whichever number is closed; the slot's background brush stays until endOfProgramSteps.
void closeWindow(int number) {
    LayerState& s = layerState();
    if (!validWindowNumber(number)) reportError(errorBadWindowNumber);
    WindowSlot& slot = s.slots[std::size_t(number)];
    if (slot.window != 0) {
        if (IsWindow(slot.window)) {
            // The font goes first, since releasing it needs the context of a living window.
            releaseWindowFont(slot);
            DestroyWindow(slot.window);
        }
        slot.window = 0;
        slot.windowFont = 0;
    }
    s.currentWindow = 0;
    s.windowFontSelected = 0;
}

void openWindow(int number, int x, int y, int width, int height, const std::string& title,
                WORD styleHigh, WORD styleLow, int fontHeight, const std::string& fontName) {
    LayerState& s = layerState();
    // Closing the old window also deletes the control font and clears its field if that font was
    // selected there; the new window then opens without it.
    if (validWindowNumber(number) && s.slots[std::size_t(number)].window != 0) closeWindow(number);
    const std::string caption = cutText(title, windowTextLimit);
    const std::string face = cutText(fontName, windowTextLimit);
    // For example, styleHigh 0x8000 with styleLow 0 gives 0x80000000, which is WS_POPUP.
    DWORD style = MAKELONG(styleLow, styleHigh);
    if (style == 0) style = caption.empty() ? (WS_POPUP | DS_MODALFRAME) : (WS_POPUP | WS_CAPTION);
    if (!validWindowNumber(number)) reportError(errorBadWindowNumber);
    WindowSlot& slot = s.slots[std::size_t(number)];

    HFONT windowFont = 0;
    if (!face.empty()) {
        windowFont = CreateFont(fontHeight, 0, 0, 0, s.boldWindowFont ? FW_BOLD : FW_NORMAL, 0, 0,
                                0, 0, 0, 0, 0, 0, face.c_str());
    }
    // The slot remembers this font because a control font selected below pushes it out of the
    // context, where releaseWindowFont could no longer find it.
    slot.windowFont = windowFont;
    const DWORD exStyle = (style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    Placement place = convertUnits(Placement{x, y, width, height}, true);
    if (s.clientSize) place = outerRectangle(style, place);

    const HWND window =
        CreateWindowEx(exStyle, s.windowClass.c_str(), caption.c_str(), style, place.x, place.y,
                       place.width, place.height, 0, 0, s.instance, nullptr);
    if (window == 0) {
        // Cleanup comes before reportError, which does not return; the slot has no window yet, so
        // the end-of-program steps would not release this font.
        if (windowFont != 0) deleteFont(windowFont);
        slot.windowFont = 0;
        reportError(errorNoMemory);
    }
    slot.window = window;
    s.currentWindow = window;

    const HDC own = GetDC(window);
    if (windowFont != 0) {
        SelectObject(own, windowFont);
        s.windowFontSelected = windowFont;
    }
    // Selected last, so the control font wins in the context while windowFontSelected still names
    // the window font.
    if (s.controlFont != 0) SelectObject(own, s.controlFont);
    ReleaseDC(window, own);
}

// The control font is only forgotten, since a window's context may still hold it;
// releaseWindowFont deletes it from there.
void endControls() {
    LayerState& s = layerState();
    s.currentWindow = 0;
    s.windowFontSelected = 0;
    s.controlFont = 0;
}

void showWindowFocused(int number) {
    if (!validWindowNumber(number)) reportError(errorBadWindowNumber);
    const HWND window = layerState().slots[std::size_t(number)].window;
    if (window == 0) return;
    ShowWindow(window, SW_SHOW);
    // Focus goes to the first tab-stop child in window order; without one it is left alone.
    for (HWND child = GetWindow(window, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (DWORD(GetWindowLong(child, GWL_STYLE)) & WS_TABSTOP) {
            SetFocus(child);
            return;
        }
    }
}

// An empty caption is passed as an empty string, not null, so the platform's "Error" does not
// replace it as in showReport.
int messageBox(const std::string& text, const std::string& caption, UINT flags) {
    const std::string t = cutText(text, windowTextLimit);
    const std::string c = cutText(caption, windowTextLimit);
    return MessageBox(0, t.c_str(), c.c_str(), flags);
}
