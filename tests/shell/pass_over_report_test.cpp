// The line on standard error for what a search passes over: UTF-8, and no
// byte of a name that could steer the terminal (C0 and C1 controls, DEL).
#include "shell/pass_over_report.h"

#include <gtest/gtest.h>

namespace {

std::string lineFor(const std::u32string& where, const std::string& why) {
    ::testing::internal::CaptureStderr();
    writeErrorLine(where, why);
    return ::testing::internal::GetCapturedStderr();
}

TEST(PassOverReport, OneLineInUtf8WithControlsShownAsEscapes) {
    EXPECT_EQ(lineFor(U"C:\\\u00DCBUNG\\A.LST", "Permission denied"),
              "qor-suchmaschine: C:\\\xC3\x9C"
              "BUNG\\A.LST: Permission denied\n");
    EXPECT_EQ(lineFor(U"C:\\A\x1B[2J\u009D\x7F\n.LST", "File name too long"),
              "qor-suchmaschine: C:\\A\\x1B[2J\\x9D\\x7F\\x0A.LST: File name too long\n");
}

} // namespace
