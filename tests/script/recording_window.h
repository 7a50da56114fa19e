// The recording window of the tests: one window procedure that notes every
// message its windows get, in order, lets the test answer a message itself,
// and passes the rest to DefWindowProc. The window core's, the buttons', the
// edit control's and the lists' tests each register it under a class name of
// their own (the background and class style they need) and read the record.
// script::resetPlatform() clears the record and the answer.
#pragma once

#include "platform/user/user.h"

#include <functional>
#include <vector>

namespace script {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Everything the recording windows got, in order.
std::vector<Received>& received();
// Messages of one kind (or all of `hwnd` when message is 0).
std::vector<Received> receivedOf(UINT message, HWND hwnd = 0);

// Answers a message in place of DefWindowProc; true when it did, with the
// result in *result.
using Answer = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;
void answerWith(Answer answer);

// Registers the recording procedure as class `name`: the background a system
// colour index (COLOR_WINDOW, COLOR_BTNFACE ...), the arrow cursor, `style`.
void registerRecordingClass(const char* name, int background, UINT style = 0);

// Clears the record and the answer (resetPlatform does).
void resetRecording();

} // namespace script
