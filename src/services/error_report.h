// The run-time error report: one fixed box naming an error number, then the
// program ends in order with the number's low 8 bits as its exit code.
#pragma once

#include <string>

// "QOR-BASIC Runtime Error" with sign and three digits, e.g. " 049", "-002".
std::string errorReportText(int errorNumber);

[[noreturn]] void reportError(int errorNumber);
