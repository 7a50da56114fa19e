// Scripted runs of the real program entry on a drive tree of its own: drive
// C: (and more) in a temporary directory, a Windows directory for
// QORBASIC.INI, the long-name services on or off.
#pragma once

#include "fixture/fixture.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/user/testing.h"
#include "script/script.h"
#include "services/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testrun {

// Sets an environment variable (or unsets it) for the life of the object.
using Env = fixture::ScopedEnv;

// The dialog-unit bases of the control font "MS Sans Serif, 8,f2", measured
// independently of the layer: the same font in a memory context.
inline SIZE controlFontBases() {
    LOGFONT lf{};
    lf.lfHeight = 8;
    lf.lfPitchAndFamily = 2;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    const HFONT font = CreateFontIndirect(&lf);
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return SIZE{tm.tmAveCharWidth + tm.tmOverhang, tm.tmHeight};
}

// A temporary tree: drives under drive_<letter>/, the Windows directory under windows/.
class Tree {
  public:
    Tree() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qor-shell-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        std::filesystem::create_directories(root_ / "windows");
    }
    ~Tree() {
        // Opens up what a test made unreadable; follows no link.
        try {
            fixture::removeTree(root_.string());
        } catch (...) {
            // A destructor must not throw; a leftover temporary tree is harmless.
        }
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    std::string path(const std::string& relative = {}) const { return (root_ / relative).string(); }
    std::string drive(char letter) const { return path(std::string("drive_") + letter); }
    std::string windows() const { return path("windows"); }

    std::string makeDir(const std::string& relative) const {
        std::filesystem::create_directories(root_ / relative);
        return path(relative);
    }
    std::string write(const std::string& relative, const std::string& bytes = {}) const {
        const std::filesystem::path p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << bytes;
        return p.string();
    }

  private:
    std::filesystem::path root_;
};

// One program run: drives C: (and D: when asked), QORBASIC.INI, long names on
// or off. The platform is reset and the current directory chosen before the run.
class ProgramRun {
  public:
    explicit ProgramRun(bool longNames = false, bool withDriveD = false)
        : drives_("QOR_DRIVES", drivesValue(withDriveD)), windir_("QOR_WINDIR", tree.windows()),
          lfn_("QOR_LFN", longNames ? "1" : "0"), screen_("QOR_SCREEN", std::nullopt) {
        tree.makeDir("drive_C");
        if (withDriveD) tree.makeDir("drive_D");
    }

    // QORBASIC.INI in the Windows directory, written with CR LF lines.
    void writeIni(const std::string& content) const { tree.write("windows/QORBASIC.INI", content); }

    // Resets the platform and enters `directory` (a DOS path) before the run;
    // the script steps are added by the caller after this.
    display::HeadlessBackend& reset(const std::string& directory = "C:\\") {
        display::HeadlessBackend& b = script::resetPlatform();
        directory_ = directory;
        return b;
    }

    // Runs the body under runProgram on the script; returns the exit code.
    int run(void (*body)(), bool quiet = false) {
        if (!directory_.empty()) enter(directory_);
        int code = -1;
        const auto program = [&] { code = runProgram(body); };
        result = quiet ? script::runQuietly(program) : script::run(program);
        return code;
    }

    static void enter(const std::string& dosPath) {
        if (dosPath.size() >= 2 && dosPath[1] == ':')
            dos::selectDisk(std::uint8_t((dosPath[0] & 0x1F) - 1));
        const dos::Regs r = dos::changeDirectory(dosPath.c_str());
        ASSERT_FALSE(r.carry) << "cannot enter " << dosPath;
    }

    Tree tree;
    script::Result result;

  private:
    std::string drivesValue(bool withDriveD) const {
        std::string v = "C=" + tree.drive('C');
        if (withDriveD) v += ",D=" + tree.drive('D');
        return v;
    }

    Env drives_;
    Env windir_;
    Env lfn_;
    Env screen_;
    std::string directory_;
};

} // namespace testrun

namespace testrun {

// What a message box showed when a script step found it.
struct BoxSeen {
    bool found = false;
    std::string caption;
    std::string text;
    int buttons = 0;
    bool redPixels = false;       // the stop sign
    int drawnOutsideControls = 0; // pixels off the background outside every child: an icon
};

// The open message box with this caption, read: its text, its buttons and
// whether it shows anything red.
// The visible message box with this caption (not one of the program's own
// windows, which may carry the same title).
inline HWND findBox(const std::string& caption) {
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!IsWindowVisible(h) || script::textOf(h) != caption) continue;
        char cls[32] = {};
        GetClassName(h, cls, int(sizeof cls));
        const std::string name(cls);
        if (name.size() == 6 && name.substr(4) == "QX") continue;
        return h;
    }
    return 0;
}

inline BoxSeen readBox(const std::string& caption) {
    BoxSeen seen;
    const HWND box = findBox(caption);
    if (box == 0) return seen;
    seen.found = true;
    seen.caption = caption;
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassName(child, cls, int(sizeof cls));
        const std::string name(cls);
        if (name == "Button" || name == "button" || name == "BUTTON") ++seen.buttons;
        if ((name == "Static" || name == "static") && GetDlgCtrlID(child) == 0xFFFF)
            seen.text = script::textOf(child);
    }
    user::flushPaints();
    RECT client{};
    GetClientRect(box, &client);
    std::vector<RECT> children;
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ScreenToClient(box, &a);
        ScreenToClient(box, &b);
        children.push_back(RECT{a.x, a.y, b.x, b.y});
    }
    const COLORREF background = script::pixel(box, 0, 0);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF c = script::pixel(box, x, y);
            if (c == script::kNoPixel) continue;
            if (GetRValue(c) > 180 && GetGValue(c) < 80 && GetBValue(c) < 80) seen.redPixels = true;
            const POINT p{x, y};
            const bool onChild = std::any_of(children.begin(), children.end(),
                                             [p](const RECT& r) { return PtInRect(&r, p); });
            if (!onChild && c != background) ++seen.drawnOutsideControls;
        }
    return seen;
}

// A step that reads the box with this caption into *seen and presses Enter on it.
inline void answerBox(const std::string& caption, BoxSeen* seen) {
    script::check([caption, seen] { *seen = readBox(caption); }, "read box " + caption);
    script::key(VK_RETURN);
}

} // namespace testrun

namespace testrun {

inline constexpr const char* mainTitle = "QOR-Suchmaschine 2.0";

// The program's main window (its class is the program's window class).
inline HWND mainHandle() {
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
        if (script::textOf(h) != mainTitle) continue;
        char cls[32] = {};
        GetClassName(h, cls, int(sizeof cls));
        const std::string name(cls);
        if (name.size() == 6 && name.substr(4) == "QX") return h;
    }
    return 0;
}
inline script::WindowRef mainRef() {
    return [] { return mainHandle(); };
}
inline script::WindowRef controlRef(int id) {
    return script::control(mainRef(), id);
}

// The items of a list box, in its order.
inline std::vector<std::string> listItems(HWND list) {
    std::vector<std::string> items;
    const LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        const LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0);
        std::string text(std::size_t(length > 0 ? length : 0) + 1, '\0');
        SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::size_t(length > 0 ? length : 0));
        items.push_back(text);
    }
    return items;
}

// The centre of item `index` of a list box, in its client coordinates.
inline POINT itemPoint(HWND list, int index) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The index of an item by its exact text, or -1.
inline int itemIndex(HWND list, const std::string& text) {
    const auto items = listItems(list);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return int(i);
    return -1;
}

inline std::string currentDirectory() {
    char buffer[80] = {};
    dos::getCurrentDirectory(0, buffer);
    const dos::Regs drive = dos::getCurrentDrive();
    return std::string(1, char('A' + (drive.ax & 0xFF))) + ":\\" + buffer;
}

// Mouse presses and releases at a client point of `w`, injected now (inside a
// step, where the point can be computed from the window as it is then).
inline void injectClicks(HWND w, POINT p, int clicks) {
    HWND top = w;
    while (top != 0 && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        top = GetParent(top);
    POINT screen = p;
    ClientToScreen(w, &screen);
    POINT origin{};
    ClientToScreen(top, &origin);
    display::Event e;
    e.surface = user::surfaceOf(top);
    e.x = screen.x - origin.x;
    e.y = screen.y - origin.y;
    script::backend().advance(600); // never a double click with an earlier click
    for (int i = 0; i < clicks; ++i) {
        e.type = display::EventType::MouseDown;
        script::backend().inject(e);
        e.type = display::EventType::MouseUp;
        script::backend().inject(e);
    }
}

// One or two clicks on the item with this text of a list of the main window.
inline void clickItem(int listId, const std::string& text, int clicks = 1) {
    script::step(
        [listId, text, clicks] {
            const HWND list = GetDlgItem(mainHandle(), listId);
            const int index = itemIndex(list, text);
            ASSERT_GE(index, 0) << text;
            SendMessage(list, LB_SETTOPINDEX, WPARAM(index), 0);
            injectClicks(list, itemPoint(list, index), clicks);
        },
        "click " + text);
}
inline void doubleClickItem(int listId, const std::string& text) {
    clickItem(listId, text, 2);
}

} // namespace testrun
