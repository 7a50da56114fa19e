// The text of the run-time error report.
#include "services/error_report.h"

#include <gtest/gtest.h>

namespace {

// Feeds error numbers to errorReportText and compares the whole line. The sign takes one column, a
// minus or a blank, and the magnitude is padded with zeros to three digits: 14 ends in " 014", -2
// in "-002".
TEST(ErrorReportText, SignAndThreeDigits) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {-2, "QOR-BASIC Runtime Error -002"},  {49, "QOR-BASIC Runtime Error  049"},
        {14, "QOR-BASIC Runtime Error  014"},  {-128, "QOR-BASIC Runtime Error -128"},
        {127, "QOR-BASIC Runtime Error  127"}, {0, "QOR-BASIC Runtime Error  000"},
        {-3, "QOR-BASIC Runtime Error -003"},  {67, "QOR-BASIC Runtime Error  067"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorReportText(c.number), c.text) << c.number;
}

} // namespace
