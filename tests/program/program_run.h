// Runs of the real program (or of any body under runProgram) on a drive tree
// of its own: drive C: (and D: when asked) in a temporary directory, a Windows
// directory for QORBASIC.INI, the long-name services on or off.
//
//   testrun::ProgramRun run;                  // long names off, drive C: only
//   run.tree.writeFile("drive_C/DEMO.LST", "10 PRINT\r\n");
//   run.reset("C:\\");                        // fresh platform; the script follows
//   script::key(VK_ESCAPE);
//   EXPECT_EQ(run.run(shellMain), 0);         // the exit code
#pragma once

#include "fixture/fixture.h"
#include "script/script.h"

#include <functional>
#include <string>

namespace testrun {

// The dialog-unit bases of the control font "MS Sans Serif, 8,f2", measured
// independently of the layer: the same font in a memory context.
SIZE controlFontBases();

class ProgramRun {
  public:
    explicit ProgramRun(bool longNames = false, bool withDriveD = false);

    // The host directory of a drive of the run ('C', or 'D' when asked for).
    std::string drive(char letter) const;
    // QORBASIC.INI in the Windows directory, written as given (CR LF lines).
    void writeIni(const std::string& content) const;

    // Resets the platform and enters `directory` (a DOS path) before the run;
    // the script steps are added by the caller after this.
    display::HeadlessBackend& reset(const std::string& directory = "C:\\");

    // Runs the body under runProgram on the script; returns the exit code. A
    // run-time error ends the run, not the test's process: the program-end
    // hook throws back to runProgram meanwhile.
    int run(const std::function<void()>& body, bool quiet = false);

    // Selects the drive of a DOS path and changes to its directory.
    static void enter(const std::string& dosPath);

    // drive_<letter>/ for the drives, windows/ for the Windows directory.
    fixture::TempDir tree;
    script::Result result;

  private:
    fixture::ScopedEnv drives_;
    fixture::ScopedEnv windir_;
    fixture::ScopedEnv lfn_;
    fixture::ScopedEnv screen_;
    std::string directory_;
};

} // namespace testrun
