// The "Static" control class.
#include "platform/user/controls/static.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/controls/control_class.h"
#include "platform/user/controls/control_paint.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/window_text.h"
#include "platform/user/paint3d.h"
#include "platform/user/stock_icons.h"
#include "platform/user/user.h"

namespace user {

// Shows a label as text, an icon or a filled rectangle, and reads the window style afresh whenever
// it needs to know which. Messages enter through handle, which sends creation, painting, text and
// icon changes to their own handlers. The icon handle is the state they share: creation, a new
// text or STM_SETICON sets it, then the control is resized to it and painting draws it. For text
// and icons, painting first gets the parent's brush and colours, since the erase message draws
// nothing.
LRESULT StaticControl::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return onCreate(lParam);
    case WM_PAINT: return onPaint();
    case WM_ERASEBKGND: return 1; // the background is painted with the text
    case WM_SETTEXT: return onSetText(wParam, lParam);
    case WM_ENABLE: repaint(); return 0;
    case WM_SETFONT: return onSetFont(wParam, lParam);
    case WM_GETFONT: return onGetFont();
    case STM_SETICON: return onSetIcon(HICON(wParam));
    case STM_GETICON: return icon_;
    // Mouse hits pass through to the window beneath, so a label does not take presses meant for
    // what lies under it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

StaticControl::Kind StaticControl::kind() const {
    // The type is one number in the masked bits, not a set of flags, so it is compared whole. The
    // alignment types all end up as Text and are told apart in paintText.
    switch (DWORD(GetWindowLong(hwnd_, GWL_STYLE)) & SS_TYPEMASK) {
    case SS_ICON: return Kind::Icon;
    case SS_BLACKRECT: return Kind::BlackRect;
    case SS_GRAYRECT: return Kind::GrayRect;
    case SS_WHITERECT: return Kind::WhiteRect;
    default: return Kind::Text;
    }
}

LRESULT StaticControl::onCreate(LPARAM lParam) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // An icon control sizes itself to its icon, whatever size it was given, as the old one did.
    if (kind() == Kind::Icon && cs) {
        // The window name serves as the icon's resource name. Loading comes first because
        // sizeToIcon reads the size from icon_; if nothing was loaded, the given size stays.
        loadIconNamed(cs->lpszName);
        sizeToIcon();
    }
    return 0;
}

void StaticControl::sizeToIcon() {
    const gdi::IconImage* image = icon_ ? gdi::iconImage(icon_) : nullptr;
    if (!image) return;
    RECT r;
    GetWindowRect(hwnd_, &r);
    POINT topLeft{r.left, r.top};
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client coordinates. With the parent's client origin at screen (100, 50), a control at (130,
    // 90) must be moved to (30, 40) to stay where it is.
    if (HWND parent = GetParent(hwnd_)) ScreenToClient(parent, &topLeft);
    if (r.right - r.left == image->width && r.bottom - r.top == image->height) return;
    MoveWindow(hwnd_, topLeft.x, topLeft.y, image->width, image->height, TRUE);
}

void StaticControl::loadIconNamed(const char* name) {
    icon_ = 0;
    // The old icon is already dropped here, so a null or empty name leaves the control without
    // one. IS_INTRESOURCE has to be tested before the first character is read, because a numeric
    // name is not a pointer to text.
    if (!name || (!IS_INTRESOURCE(name) && *name == '\0')) return;
    const HINSTANCE instance = GetWindowWord(hwnd_, GWW_HINSTANCE);
    icon_ = LoadIcon(instance, name);
    if (!icon_ && instance) icon_ = LoadIcon(0, name);
}

// The new text is painted at once, not with the next paint message.
LRESULT StaticControl::onSetText(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = LabelControl::onSetText(wParam, lParam);
    if (kind() == Kind::Icon) {
        // The new text is also a resource name. One that finds no icon clears the old picture, and
        // the control keeps its present size.
        loadIconNamed(reinterpret_cast<const char*>(lParam));
        sizeToIcon();
    }
    paintNow();
    return result;
}

LRESULT StaticControl::onSetIcon(HICON icon) {
    // The old handle is handed back to the sender, not destroyed here; it is 0 if there was none.
    // Setting 0 removes the picture but not the size it gave.
    const HICON previous = icon_;
    icon_ = icon;
    sizeToIcon();
    repaint();
    return previous;
}

LRESULT StaticControl::onPaint() {
    const ControlPaint paint(hwnd_);
    const HDC hdc = paint.dc();
    const RECT& client = paint.client();
    selectFont(hdc);
    switch (kind()) {
    case Kind::BlackRect: fillSolid(hdc, client, GetSysColor(COLOR_WINDOWFRAME)); break;
    case Kind::GrayRect: fillSolid(hdc, client, GetSysColor(COLOR_BACKGROUND)); break;
    case Kind::WhiteRect: fillSolid(hdc, client, GetSysColor(COLOR_WINDOW)); break;
    case Kind::Icon: {
        const HBRUSH brush = parentColours(hwnd_, hdc, CTLCOLOR_STATIC);
        if (brush) FillRect(hdc, &client, brush);
        if (icon_) DrawIcon(hdc, 0, 0, icon_);
        break;
    }
    case Kind::Text: {
        // This must come before paintText, which draws with the text colour and background mode
        // left in the DC.
        const HBRUSH brush = parentColours(hwnd_, hdc, CTLCOLOR_STATIC);
        if (brush) FillRect(hdc, &client, brush);
        paintText(hdc, client);
        break;
    }
    }
    return 0;
}

void StaticControl::paintText(HDC hdc, const RECT& client) const {
    const DWORD style = DWORD(GetWindowLong(hwnd_, GWL_STYLE));
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    // A single line drops its line breaks. SS_LEFTNOWORDWRAP below keeps them but does not wrap,
    // so a long line is cut at the edge.
    case SS_SIMPLE: format |= DT_LEFT | DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // The colours and background mode are the ones the parent set in WM_CTLCOLOR.
    if (!IsWindowEnabled(hwnd_)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const std::string text = windowTextOf(hwnd_);
    // DrawText takes a writable rectangle, so it gets a copy of the client area.
    RECT r = client;
    DrawText(hdc, text.c_str(), int(text.size()), &r, format);
}

void registerStaticClass() {
    // LoadIcon calls ensureSystemClasses before it searches and counts on the stock icons being
    // registered by then.
    registerStockIcons();
    registerControlClass<StaticControl>("Static", 0, IDC_ARROW());
}

} // namespace user
