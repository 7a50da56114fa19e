// Other numbers of the old window system: keys, metrics, colours, message boxes,
// show commands, directory-list flags, window and class word offsets.
#pragma once

#include "platform/windef.h"

// Virtual keys.
constexpr WORD VK_LBUTTON = 0x01;
constexpr WORD VK_RBUTTON = 0x02;
constexpr WORD VK_CANCEL = 0x03;
constexpr WORD VK_MBUTTON = 0x04;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_CLEAR = 0x0C;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
// The Alt key.
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_PAUSE = 0x13;
constexpr WORD VK_CAPITAL = 0x14;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
// Page Up, and VK_NEXT is Page Down.
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_SNAPSHOT = 0x2C;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_HELP = 0x2F;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr WORD VK_NUMPAD0 = 0x60;
// The keypad digits fill 0x60 to 0x69, so digit 7 is VK_NUMPAD0 + 7 = 0x67 and the operators start
// right after 9.
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SEPARATOR = 0x6C;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_DECIMAL = 0x6E;
constexpr WORD VK_DIVIDE = 0x6F;
constexpr WORD VK_F1 = 0x70;
// Function keys are consecutive: Fn is VK_F1 + n - 1, so F4 is 0x70 + 3 = 0x73.
constexpr WORD VK_F4 = 0x73;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_F12 = 0x7B;
constexpr WORD VK_NUMLOCK = 0x90;
constexpr WORD VK_SCROLL = 0x91;

// GetSystemMetrics indexes.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// The width of a vertical scroll bar; SM_CYVSCROLL below is the height of its arrow button. The
// horizontal pair is the same with the axes swapped.
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;

// GetSysColor indexes.
constexpr int COLOR_SCROLLBAR = 0;
// Where a class background brush is given as a colour, Windows expects the index plus one, since
// index 0 would look like no brush.
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;

// MessageBox flags and answers.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ICONHAND = 0x0010;
// Same value as MB_ICONHAND, so a switch cannot have a case for both.
constexpr UINT MB_ICONSTOP = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
// The icons are numbers within one field, not single bits: 0x30 is also MB_ICONHAND |
// MB_ICONQUESTION. Mask with MB_ICONMASK and compare, do not test with &.
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
// For example, 0x2031 & 0x00F0 gives 0x0030, the exclamation icon, whatever the button and
// modality bits are.
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_TASKMODAL = 0x2000;

// Answers start at 1, which leaves 0 for a MessageBox that failed.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
// The show commands are plain numbers to compare, not flags to combine.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// Scroll bar selectors.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
// Not a union of bits: SB_HORZ | SB_VERT is 1, which is SB_VERT alone, so code taking a selector
// must check for SB_BOTH by value.
constexpr int SB_BOTH = 3;

// DlgDirList / LB_DIR file types.
constexpr UINT DDL_READWRITE = 0x0000;
// The values up to DDL_ARCHIVE equal the DOS file attribute bits; the higher ones steer the
// listing itself.
constexpr UINT DDL_READONLY = 0x0001;
constexpr UINT DDL_HIDDEN = 0x0002;
constexpr UINT DDL_SYSTEM = 0x0004;
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_ARCHIVE = 0x0020;
constexpr UINT DDL_POSTMSGS = 0x2000;
constexpr UINT DDL_DRIVES = 0x4000;
// Leaves out ordinary read-write files, which are otherwise listed along with the types asked for.
constexpr UINT DDL_EXCLUSIVE = 0x8000;

// GetWindow relations.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
// Next means further down the z-order, previous means nearer the top.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// Window and class word offsets.
constexpr int GWL_WNDPROC = -4;
// Negative offsets name fields the window system keeps; offsets from 0 up address the extra bytes
// of the window or class.
constexpr int GWW_HINSTANCE = -6;
constexpr int GWW_HWNDPARENT = -8;
constexpr int GWW_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GCW_HBRBACKGROUND = -10;
// The same number as GWW_ID: window and class offsets are separate sets, so each works only with
// its own family of calls.
constexpr int GCW_HCURSOR = -12;
constexpr int GCW_HICON = -14;
constexpr int GCW_STYLE = -26;
constexpr int DWL_MSGRESULT = 0;
// The dialog offsets are not negative because these values lie in the dialog window's extra bytes,
// four bytes apiece.
constexpr int DWL_DLGPROC = 4;
constexpr int DWL_USER = 8;

// Stock cursors and icons (resource numbers).
constexpr WORD IDC_ARROW_ID = 32512;
constexpr WORD IDC_IBEAM_ID = 32513;
constexpr WORD IDC_WAIT_ID = 32514;
// Icons and cursors are different resource types, so sharing numbers with the cursors above does
// not clash.
constexpr WORD IDI_APPLICATION_ID = 32512;
constexpr WORD IDI_HAND_ID = 32513;
// The one-line helpers read as a table.
// clang-format off
inline LPCSTR IDC_ARROW() { return MAKEINTRESOURCE(IDC_ARROW_ID); }
// The result carries the number in a pointer's place; it must not be read as a string.
inline LPCSTR IDC_IBEAM() { return MAKEINTRESOURCE(IDC_IBEAM_ID); }
inline LPCSTR IDI_HAND() { return MAKEINTRESOURCE(IDI_HAND_ID); }
// clang-format on

// Clipboard formats.
constexpr UINT CF_TEXT = 1;
// GetClipboardData makes this form from CF_TEXT when it was not set itself.
constexpr UINT CF_OEMTEXT = 7;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
// Top and left are zero, so they cannot be tested with &; they hold when the centre, right and
// bottom bits are absent.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
// This and DT_BOTTOM take effect only together with DT_SINGLELINE.
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
// Measures the text into the rectangle and draws nothing.
constexpr UINT DT_CALCRECT = 0x0400;
// Without it, an ampersand underlines the next character instead of being drawn.
constexpr UINT DT_NOPREFIX = 0x0800;
