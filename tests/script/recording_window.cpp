/*
 * Notes each message before it is handled, then lets the test's answer settle it or hands it to
 * DefWindowProc. Record and answer sit in one object shared by all classes registered here, so
 * only the handle tells windows apart.
 */
#include "script/recording_window.h"

#include <utility>

namespace script {

namespace {

struct Recording {
    std::vector<Received> received;
    Answer answer;
};

Recording& recording() {
    static Recording r;
    return r;
}

LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Recording& r = recording();
    r.received.push_back(Received{hwnd, message, wParam, lParam});
    LRESULT result = 0;
    // A copy: the answer may set another one.
    const Answer answer = r.answer;
    if (answer && answer(hwnd, message, wParam, lParam, &result)) return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

std::vector<Received>& received() {
    return recording().received;
}

std::vector<Received> receivedOf(UINT message, HWND hwnd) {
    std::vector<Received> out;
    // Zero is a wildcard in both filters: receivedOf(0) copies the whole record.
    for (const Received& r : received())
        if ((message == 0 || r.message == message) && (hwnd == 0 || r.hwnd == hwnd))
            out.push_back(r);
    return out;
}

void answerWith(Answer answer) {
    recording().answer = std::move(answer);
}

void registerRecordingClass(const char* name, int background, UINT style) {
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = recordingProc;
    // Windows takes a system colour as a class brush only as index plus one, because index 0 would
    // read as no brush.
    wc.hbrBackground = HBRUSH(background + 1);
    wc.hCursor = LoadCursor(0, IDC_ARROW());
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

void resetRecording() {
    recording() = Recording{};
}

} // namespace script
