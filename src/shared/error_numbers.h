// The numbers of the run-time error report (services/error_report.h): signed
// 8-bit values, the low 8 bits of which become the exit code. Negative numbers
// stand for failures the operating system reports, positive ones for
// conditions the program's layer detects itself.
#pragma once

// An integer division by zero.
inline constexpr int errorDivisionByZero = 1;
// A window text of more than 32760 characters is read.
inline constexpr int errorTextTooLong = 13;
// A text would outgrow its limits. (The directory walk of the old program
// met it more than 15 levels below its start; this walk has no such limit.)
inline constexpr int errorTextSpace = 14;
// A window number outside 0 to 31.
inline constexpr int errorBadWindowNumber = 48;
// A control made while no window is open, or something that is not a window.
inline constexpr int errorNotAWindow = 49;
// The current directory of a drive cannot be read.
inline constexpr int errorCurrentDirectory = 59;
// The clipboard cannot be opened (another program holds it).
inline constexpr int errorClipboardHeld = 67;
// A file cannot be opened, whatever the DOS reason.
inline constexpr int errorOpenFailed = -2;
// No memory for an array of texts.
inline constexpr int errorNoMemoryForTexts = -8;
// No memory for a window text, or the platform cannot make a window.
inline constexpr int errorNoMemory = -12;

// A failed change of directory reports the DOS error code, negated.
inline constexpr int errorFromDos(unsigned dosErrorCode) {
    return -static_cast<int>(dosErrorCode);
}
