// The run-time error report: the fixed box, then the end of the program.
#include "services/error_report.h"

#include "platform/user/user.h"
#include "services/program_end.h"

#include <cfenv>
#include <cstdio>
#include <cstdlib>

namespace {

void showReport(int errorNumber) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const std::string text = errorReportText(errorNumber);
    // No caption: the platform shows its word for "Error".
    MessageBox(0, text.c_str(), nullptr, MB_OK | MB_ICONHAND);
}

} // namespace

std::string errorReportText(int errorNumber) {
    // Error numbers are signed 8-bit values.
    const int number = static_cast<signed char>(static_cast<unsigned char>(errorNumber & 0xFF));
    const int magnitude = number < 0 ? -number : number;
    char digits[8] = {};
    std::snprintf(digits, sizeof digits, "%03d", magnitude);
    std::string text = "QOR-BASIC Runtime Error 0000";
    text.replace(text.size() - 4, 4, std::string(number < 0 ? "-" : " ") + digits);
    return text;
}

void reportError(int errorNumber) {
    showReport(errorNumber);
    endOfProgramSteps();
    endProgram(errorNumber & 0xFF);
}

void reportFault(int errorNumber) {
    showReport(errorNumber);
    endOfProgramSteps();
    std::_Exit(errorNumber & 0xFF);
}
