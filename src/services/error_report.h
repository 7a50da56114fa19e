// The run-time error report: one fixed box naming an error number, then the
// program ends in order with the number's low 8 bits as its exit code.
#pragma once

#include <string>

// "QOR-BASIC Runtime Error" with sign and three digits, e.g. " 049", "-002".
std::string errorReportText(int errorNumber);

// The box, the end-of-program steps, then endProgram: never returns.
[[noreturn]] void reportError(int errorNumber);
// The same from the division fault's signal handler: the process ends with
// std::_Exit, so that nothing is unwound out of the handler and no exit
// handler runs inside it.
[[noreturn]] void reportFault(int errorNumber);
