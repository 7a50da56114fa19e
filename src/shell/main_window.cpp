// The main window in its two layouts. Both have the same controls, ids, texts,
// classes and creation order; the long-name layout is 100 dialog units wider
// and gives the listing and directory lists horizontal scroll bars.
#include "shell/main_window.h"

#include "platform/user/user.h"
#include "services/windows.h"
#include "shell/shell_state.h"

#include <array>

namespace {

// Builds the main window from one table of controls that holds the position and style for both
// layouts. buildMainWindow sets units and font, opens the window, passes each table row to
// createMainControl, and then sets the starting state and shows the window. It reads the program
// title and interpreter path from the shell state, so both must be filled in beforehand. Each box
// is in dialog units, relative to the client area.
struct Box {
    int x, y, width, height;
};

// How a control is made: by kind (labels, push buttons, the icon) or by class.
enum class Maker { Kind, Class };

// One table row. The maker decides which fields count: Kind rows use kind and leave className
// null, while Class rows use className and ignore kind. Rows with noId are labels, group boxes and
// the icon, which the program does not address later.
struct ControlLayout {
    int id;
    Maker maker;
    ControlKind kind;
    const char* className;
    const char* text;
    Box longLayout;
    Box shortLayout;
    DWORD longStyle;
    DWORD shortStyle;
};

// Every control is a visible child; the sums below are the numbers the
// program's layout has always given.
constexpr DWORD child = WS_CHILD | WS_VISIBLE;
// LBS_NOTIFY makes the list report double clicks, which the directory and drive lists need for
// their commands. LBS_SORT puts entries in order whatever the sequence in which they are added.
constexpr DWORD sortedList =
    child | WS_BORDER | WS_VSCROLL | LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY;
// WS_HSCROLL only allows the bar; fillLongNameList supplies the extent it scrolls over.
constexpr DWORD listWithBars = sortedList | WS_HSCROLL; // lists with both scroll bars
constexpr DWORD listVertical = sortedList;
constexpr DWORD editStyle = child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD checkBoxStyle = child | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD pushButtonStyle = child | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD groupBoxStyle = child | BS_GROUPBOX;
constexpr DWORD labelStyle = child | SS_LEFT;
constexpr DWORD iconStyle = child | SS_ICON;
// These checks stop the build when a change to a shared part, such as child or sortedList, alters
// a finished style.
static_assert(listWithBars == 0x50B00043);
static_assert(listVertical == 0x50A00043);
static_assert(editStyle == 0x50810080);
static_assert(checkBoxStyle == 0x50010003);
static_assert(pushButtonStyle == 0x50010000);
static_assert(groupBoxStyle == 0x50000007);
static_assert(labelStyle == 0x50000000);
static_assert(iconStyle == 0x50000003);

// A filler for Class rows. It equals a real kind, so code must test maker, not kind, to tell the
// rows apart.
constexpr ControlKind noKind = ControlKind::LeftText;

// clang-format off
constexpr std::array<ControlLayout, 22> controls = {{
    {mainWindow::listingList, Maker::Class, noKind, "LISTBOX", "", {11, 25, 120, 167}, {11, 25, 70, 167}, listWithBars, listVertical},
    {mainWindow::directoryList, Maker::Class, noKind, "LISTBOX", "", {137, 25, 113, 119}, {87, 25, 63, 119}, listWithBars, listVertical},
    {mainWindow::driveList, Maker::Class, noKind, "LISTBOX", "", {137, 153, 63, 44}, {87, 153, 63, 44}, listVertical, listVertical},
    {mainWindow::searchField, Maker::Class, noKind, "EDIT", "", {267, 25, 122, 12}, {167, 25, 122, 12}, editStyle, editStyle},
    {mainWindow::resultList, Maker::Class, noKind, "LISTBOX", "", {267, 75, 219, 82}, {167, 75, 219, 82}, listWithBars, listWithBars},
    {mainWindow::searchButton, Maker::Kind, ControlKind::PushButton, nullptr, "&OK", {394, 24, 38, 14}, {294, 24, 38, 14}, pushButtonStyle, pushButtonStyle},
    {mainWindow::immediateSearchBox, Maker::Class, noKind, "BUTTON", "&sofort durchsuchen", {267, 40, 90, 12}, {167, 40, 90, 12}, checkBoxStyle, checkBoxStyle},
    {mainWindow::matchCaseBox, Maker::Class, noKind, "BUTTON", "&Gro\xDF-/Kleinschreibung", {367, 40, 100, 12}, {267, 40, 100, 12}, checkBoxStyle, checkBoxStyle},
    {mainWindow::subdirectoriesBox, Maker::Class, noKind, "BUTTON", "&Unterverzeichnisse einschlie\xDF" "en", {267, 50, 135, 12}, {167, 50, 135, 12}, checkBoxStyle, checkBoxStyle},
    {mainWindow::statusLine, Maker::Kind, ControlKind::LeftText, nullptr, "", {345, 161, 140, 8}, {245, 161, 140, 8}, labelStyle, labelStyle},
    {mainWindow::viewButton, Maker::Kind, ControlKind::PushButton, nullptr, "&Datei ansehen", {267, 158, 73, 14}, {167, 158, 73, 14}, pushButtonStyle, pushButtonStyle},
    {mainWindow::launchButton, Maker::Kind, ControlKind::PushButton, nullptr, "&Lade in QOR-Basic", {391, 182, 80, 14}, {291, 182, 80, 14}, pushButtonStyle, pushButtonStyle},
    {mainWindow::quitButton, Maker::Kind, ControlKind::PushButton, nullptr, "&Beenden", {328, 182, 55, 14}, {228, 182, 55, 14}, pushButtonStyle, pushButtonStyle},
    {mainWindow::infoButton, Maker::Kind, ControlKind::PushButton, nullptr, "&Info", {265, 182, 55, 14}, {165, 182, 55, 14}, pushButtonStyle, pushButtonStyle},
    {mainWindow::noId, Maker::Kind, ControlKind::LeftText, nullptr, "Listings:", {11, 15, 70, 8}, {11, 15, 70, 8}, labelStyle, labelStyle},
    {mainWindow::noId, Maker::Kind, ControlKind::LeftText, nullptr, "Verzeichnis:", {137, 15, 51, 8}, {87, 15, 51, 8}, labelStyle, labelStyle},
    {mainWindow::noId, Maker::Kind, ControlKind::LeftText, nullptr, "Laufwerk:", {136, 143, 39, 8}, {86, 143, 39, 8}, labelStyle, labelStyle},
    {mainWindow::noId, Maker::Kind, ControlKind::LeftText, nullptr, "Suchstring:", {267, 15, 45, 8}, {167, 15, 45, 8}, labelStyle, labelStyle},
    {mainWindow::noId, Maker::Class, noKind, "button", "Verzeichnis w\xE4hlen...", {5, 4, 251, 195}, {5, 4, 151, 195}, groupBoxStyle, groupBoxStyle},
    {mainWindow::noId, Maker::Class, noKind, "button", "Durchsuchen...", {261, 4, 232, 173}, {161, 4, 232, 173}, groupBoxStyle, groupBoxStyle},
    {mainWindow::noId, Maker::Kind, ControlKind::LeftText, nullptr, "String enthalten in:", {267, 65, 71, 8}, {167, 65, 71, 8}, labelStyle, labelStyle},
    {mainWindow::noId, Maker::Kind, ControlKind::Icon, nullptr, "#1", {450, 20, 16, 16}, {350, 20, 16, 16}, iconStyle, iconStyle},
}};
// clang-format on

constexpr int windowX = 10;
constexpr int windowY = 10;
// The 100 extra units are shared out: the listing list grows by 50 and the directory list by 50,
// which moves the search half right by 100, for example the search field from 167 to 267.
constexpr int longWidth = 500;
constexpr int shortWidth = 400;
constexpr int clientHeight = 205;
// WS_BORDER is only half of WS_CAPTION. For this style outerRectangle still adds the caption
// height, because WS_POPUP is not set. WS_VISIBLE is absent too, so the window stays hidden until
// it is shown at the end.
constexpr DWORD windowStyle = WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
static_assert(windowStyle == 0x008A0080);
// Red, green and blue are equal, so the byte order of the colour value makes no difference.
constexpr DWORD backgroundGrey = 0x00C0C0C0;

void createMainControl(const ControlLayout& c, bool longNameMode) {
    const Box& b = longNameMode ? c.longLayout : c.shortLayout;
    const DWORD style = longNameMode ? c.longStyle : c.shortStyle;
    // The branch also protects createControl from a null className, which must not be turned into
    // a std::string. Both makers take the style as two words: 0x50B00043 is passed as 0x50B0 and
    // 0x0043.
    if (c.maker == Maker::Kind) {
        createControlOfKind(c.text, c.id, b.x, b.y, b.width, b.height, HIWORD(style), LOWORD(style),
                            c.kind);
    } else {
        createControl(c.text, c.id, c.className, HIWORD(style), LOWORD(style), b.x, b.y, b.width,
                      b.height);
    }
}

} // namespace

void buildMainWindow(bool longNameMode) {
    const ShellState& state = shellState();
    setUnitMode(unitsDialog);
    // The font comes before the window and its controls because dialog units are measured from it;
    // a later change would leave sizes based on the old one.
    setControlFont("MS Sans Serif, 8,f2");
    // Makes the width and height below those of the client area, so that the control boxes fit
    // whatever the thickness of the frame.
    setUnitMode(clientSizeOn);
    openWindow(mainWindow::number, windowX, windowY, longNameMode ? longWidth : shortWidth,
               clientHeight, state.programTitle, HIWORD(windowStyle), LOWORD(windowStyle), 0, "");
    // Controls need an open window, so this follows openWindow. Table order is creation order, and
    // with it the order in which Tab visits the controls; moving a row changes that.
    for (const ControlLayout& c : controls)
        createMainControl(c, longNameMode);
    endControls();
    setBackground(mainWindow::number, backgroundGrey);
    // Case matters in a search until the user clears the box. The box must already exist, so this
    // comes after the loop.
    setCheck(mainWindow::number, mainWindow::matchCaseBox, 1);
    // With no usable interpreter the button is hidden rather than left out, so the table and
    // creation order stay the same. The handle is 0 when the button could not be made.
    if (state.interpreterPath.empty()) {
        if (const HWND launch = controlHandle(mainWindow::number, mainWindow::launchButton);
            launch != 0)
            showControl(launch, SW_HIDE);
    }
    // Shown last, so the user does not see the controls being added or the launch button vanish.
    showWindowFocused(mainWindow::number);
}
