// A test window class that records the messages it gets, for the window core's tests.
#pragma once

#include "platform/user/user.h"
#include "script/recording_window.h"
#include "script/script.h"

#include <functional>
#include <string>
#include <vector>

namespace coretest {

using Logged = script::Received;

// Everything the recording windows got, in order.
std::vector<Logged>& log();
// Messages of one kind (or all of `hwnd` when message is 0).
std::vector<Logged> logOf(UINT message, HWND hwnd = 0);
void clearLog();

// A hook a test can set to answer messages itself; return true when answered.
using Answer = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
void setAnswer(Answer a);

// The recording window registered as "CoreTest" (white background, arrow
// cursor, CS_DBLCLKS off), "CoreTestDbl" (with CS_DBLCLKS) and "CoreTestOwn"
// (CS_OWNDC). They pass what they do not answer to DefWindowProc, or to
// DefDlgProc while IsDialogMessage runs.
void registerClasses();

// A fresh platform with the classes registered.
void freshPlatform();

HWND makeTop(const char* title = "Top", DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
             int w = 300, int h = 200);
HWND makeChild(HWND parent, int id, int x, int y, int w, int h, DWORD style = WS_VISIBLE,
               const char* cls = "CoreTest", const char* text = "");

// A button-like test control: answers WM_GETDLGCODE as the given code, sends
// BN_CLICKED on a press and release inside (with capture), clicks on Space,
// toggles an auto check box state; registered as "FakeButton".
void registerFakeButton();
HWND makeFakeButton(HWND parent, int id, const char* text, LRESULT dlgCode, DWORD style, int x,
                    int y);
int fakeButtonChecked(HWND button);

} // namespace coretest
