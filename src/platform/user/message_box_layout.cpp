// Buttons and geometry of a message box.
#include "platform/user/message_box_layout.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/user.h"

#include <algorithm>
#include <climits>

namespace user {

namespace {

// Message box types beyond the two the shared constants name.
constexpr UINT kTypeMask = 0x000F;
constexpr UINT kAbortRetryIgnore = 0x0002;
constexpr UINT kYesNoCancel = 0x0003;
constexpr UINT kYesNo = 0x0004;
constexpr UINT kRetryCancel = 0x0005;
constexpr UINT kDefaultButtonMask = 0x0F00;
constexpr UINT kDefaultButtonStep = 0x0100; // MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200

// The button labels of a German system.
constexpr MessageBoxButton kOk{IDOK, "OK"};
constexpr MessageBoxButton kCancel{IDCANCEL, "Abbrechen"};
constexpr MessageBoxButton kAbort{IDABORT, "&Abbrechen"};
constexpr MessageBoxButton kRetry{IDRETRY, "&Wiederholen"};
constexpr MessageBoxButton kIgnore{IDIGNORE, "&Ignorieren"};
constexpr MessageBoxButton kYes{IDYES, "&Ja"};
constexpr MessageBoxButton kNo{IDNO, "&Nein"};

// Measures without drawing, since DT_CALCRECT only resizes the rectangle. DT_NOPREFIX is left out,
// so the '&' of a mnemonic takes no width.
int labelWidth(HDC dc, const char* label) {
    RECT r{0, 0, INT_MAX / 2, INT_MAX / 2};
    DrawText(dc, label, -1, &r, DT_SINGLELINE | DT_CALCRECT);
    return r.right - r.left;
}

} // namespace

// Types with a Cancel button answer IDCANCEL to Esc, and OK alone answers IDOK. Abort/Retry/Ignore
// and Yes/No leave cancelResult at 0, so the user has to pick a button.
MessageBoxButtons messageBoxButtonsFor(UINT flags) {
    MessageBoxButtons set;
    switch (flags & kTypeMask) {
    case MB_OKCANCEL:
        set.buttons = {kOk, kCancel};
        set.cancelResult = IDCANCEL;
        break;
    case kAbortRetryIgnore: set.buttons = {kAbort, kRetry, kIgnore}; break;
    case kYesNoCancel:
        set.buttons = {kYes, kNo, kCancel};
        set.cancelResult = IDCANCEL;
        break;
    case kYesNo: set.buttons = {kYes, kNo}; break;
    case kRetryCancel:
        set.buttons = {kRetry, kCancel};
        set.cancelResult = IDCANCEL;
        break;
    default:
        set.buttons = {kOk};
        set.cancelResult = IDOK;
        break;
    }
    // The masked bits divided by the step give a zero-based index: 0x100 gives 1. An index past
    // the last button falls back to the first, so 0x200 with Yes/No gives 2, which is not below 2,
    // and becomes 0.
    const int wanted = int((flags & kDefaultButtonMask) / kDefaultButtonStep);
    set.defaultIndex = wanted < int(set.buttons.size()) ? wanted : 0;
    return set;
}

MessageBoxLayout layoutMessageBox(const char* text, bool hasIcon,
                                  const std::vector<MessageBoxButton>& buttons) {
    // A memory DC used only for measuring; it needs the same font the box is drawn with, or the
    // sizes will not fit.
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SIZE cell{};
    gdi::textCell(dc, &cell);
    const int unitX = std::max(1, cell.cx);
    const int unitY = std::max(1, cell.cy);
    const int screenW = std::max(1, GetSystemMetrics(SM_CXSCREEN));
    const int screenH = std::max(1, GetSystemMetrics(SM_CYSCREEN));
    const int margin = std::max(8, unitY * 3 / 4);
    const int iconSize = hasIcon ? std::max(32, GetSystemMetrics(SM_CXICON)) : 0;
    const int textLeft = margin + (hasIcon ? iconSize + margin : 0);

    // The text wraps at about three quarters of the screen.
    const int maxTextWidth = std::max(8 * unitX, screenW * 3 / 4 - textLeft - margin);
    // The right edge sets the wrap width going in; DrawText puts the size of the wrapped text back
    // into the rectangle. DT_NOPREFIX keeps an '&' in the message literal, unlike in the labels.
    RECT textSize{0, 0, maxTextWidth, 0};
    DrawText(dc, text, -1, &textSize, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    const int textW = textSize.right - textSize.left;
    int textH = textSize.bottom - textSize.top;

    // Buttons of 40 x 14 dialog units at least, all as wide as the widest label needs.
    int buttonW = MulDiv(40, unitX, 4);
    // Four extra cell widths leave room on both sides of the label. With cells 8 wide the minimum
    // is 80, and a label of 88 makes every button 120 wide.
    for (const MessageBoxButton& b : buttons)
        buttonW = std::max(buttonW, labelWidth(dc, b.label) + 4 * unitX);
    const int buttonH = MulDiv(14, unitY, 8);
    const int gap = 2 * unitX;
    const int count = int(buttons.size());
    const int buttonsW = count * buttonW + std::max(0, count - 1) * gap;

    // A text too long for the screen is cut off at the bottom of the box.
    const int frameH = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    // The three margins lie above the content, between content and buttons, and below the buttons.
    // One line of text is kept even on a tiny screen.
    const int maxContent = std::max(unitY, screenH - frameH - 3 * margin - buttonH);
    textH = std::min(textH, maxContent);
    const int contentH = std::max(textH, iconSize);

    MessageBoxLayout layout;
    // The wider of the text row and the button row decides. Two buttons of 80 with a gap of 16 and
    // margins of 12 need at least 200.
    layout.client.cx = std::max(textLeft + textW + margin, buttonsW + 2 * margin);
    layout.client.cy = margin + contentH + margin + buttonH + margin;
    // The lower of text and icon is centred against the taller: text 16 high beside an icon of 32
    // with a margin of 12 starts at 20.
    const int textTop = margin + (contentH - textH) / 2;
    layout.text = RECT{textLeft, textTop, textLeft + textW, textTop + textH};
    layout.icon = POINT{margin, margin + (contentH - iconSize) / 2};
    const int buttonTop = margin + contentH + margin;
    int x = (layout.client.cx - buttonsW) / 2;
    for (int i = 0; i < count; ++i, x += buttonW + gap)
        layout.buttons.push_back(RECT{x, buttonTop, x + buttonW, buttonTop + buttonH});

    // The font goes back first, so that the DC is deleted without a borrowed object selected.
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return layout;
}

} // namespace user
