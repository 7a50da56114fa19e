/*
 * Runs a program body against a temporary drive tree, with environment variables pointing the
 * program at that tree. A caller first fills the tree, then calls reset(), which replaces the
 * platform, then queues script steps, and last calls run(). The run enters the chosen directory,
 * turns a program end into an exception and gives back the exit code.
 */
#include "program/program_run.h"

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "services/program.h"
#include "services/program_end.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testrun {

namespace {

// Puts the program-end hook in place for one run and takes it away again.
class EndHook {
  public:
    EndHook() {
        // Throwing unwinds the program's stack back to the caller, so the test process goes on
        // after the program has ended.
        setProgramEndHook([](int exitCode) { throw ProgramEnded{exitCode}; });
    }
    ~EndHook() { setProgramEndHook({}); }
    EndHook(const EndHook&) = delete;
    EndHook& operator=(const EndHook&) = delete;
};

std::string drivesValue(const fixture::TempDir& tree, bool withDriveD) {
    std::string v = "C=" + (tree / "drive_C");
    if (withDriveD) v += ",D=" + (tree / "drive_D");
    return v;
}

} // namespace

SIZE controlFontBases() {
    LOGFONT lf{};
    lf.lfHeight = 8;
    lf.lfPitchAndFamily = 2;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    const HFONT font = CreateFontIndirect(&lf);
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The font must be deselected before it is deleted, because GDI objects may not be deleted
    // while a context holds them.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return SIZE{tm.tmAveCharWidth + tm.tmOverhang, tm.tmHeight};
}

// tree is declared before the environment members and so is constructed first; drivesValue already
// needs it.
ProgramRun::ProgramRun(bool longNames, bool withDriveD)
    : drives_("QOR_DRIVES", drivesValue(tree, withDriveD)),
      windir_("QOR_WINDIR", tree.makeDir("windows")), lfn_("QOR_LFN", longNames ? "1" : "0"),
      screen_("QOR_SCREEN", std::nullopt) {
    tree.makeDir("drive_C");
    if (withDriveD) tree.makeDir("drive_D");
}

std::string ProgramRun::drive(char letter) const {
    return tree / (std::string("drive_") + letter);
}

void ProgramRun::writeIni(const std::string& content) const {
    tree.writeFile("windows/QORBASIC.INI", content);
}

display::HeadlessBackend& ProgramRun::reset(const std::string& directory) {
    display::HeadlessBackend& b = script::resetPlatform();
    directory_ = directory;
    return b;
}

int ProgramRun::run(const std::function<void()>& body, bool quiet) {
    if (!directory_.empty()) enter(directory_);
    // The code stays -1 when the script runs out before the body has finished.
    int code = -1;
    const EndHook hook;
    const auto program = [&] { code = runProgram(body); };
    result = quiet ? script::runQuietly(program) : script::run(program);
    return code;
}

void ProgramRun::enter(const std::string& dosPath) {
    if (dosPath.size() >= 2 && dosPath[1] == ':')
        dos::selectDisk(std::uint8_t((dosPath[0] & 0x1F) - 1));
    const dos::Regs r = dos::changeDirectory(dosPath.c_str());
    ASSERT_FALSE(r.carry) << "cannot enter " << dosPath;
}

} // namespace testrun
