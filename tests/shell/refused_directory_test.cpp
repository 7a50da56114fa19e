// A double click on a directory the user may not enter ends in the error
// report with the DOS error 5, in both layouts. Root may enter everything,
// so the run is made as an ordinary user.
#include "fixture/fixture.h"
#include "program/main_window.h"
#include "program/message_boxes.h"
#include "program/program_run.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class RefusedDirectory : public ::testing::TestWithParam<bool> {};

TEST_P(RefusedDirectory, EndsInTheErrorReportWithAccessDenied) {
    testrun::ProgramRun run{GetParam()};
    run.tree.writeFile("drive_C/GESPERRT/DRIN.LST", "10 PRINT\r\n");
    for (const char* p : {"", "drive_C", "windows"})
        ASSERT_EQ(::chmod((run.tree / p).c_str(), 0755), 0) << p;
    ASSERT_EQ(::chmod((run.tree / "drive_C/GESPERRT").c_str(), 0700), 0);
    const std::string item = GetParam() ? "[gesperrt]" : "[GESPERRT]";
    // The child may not use assertions: it gives 1 for the box seen, 2 for
    // the exit code of error -5 (its low 8 bits).
    const int result = fixture::runUnprivileged([&] {
        run.reset();
        testrun::doubleClickItem(mainWindow::directoryList, item);
        testrun::BoxSeen box;
        testrun::answerBox("Fehler", &box);
        const int code = run.run(shellMain, true);
        return (box.found && box.text == "QOR-BASIC Runtime Error -005" ? 1 : 0) |
               (code == 251 ? 2 : 0);
    });
    EXPECT_EQ(result, 3);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RefusedDirectory, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "LongNames" : "ShortNames";
                         });

} // namespace
