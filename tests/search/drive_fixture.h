// A drive C: of its own for a test: a temporary host directory mapped as C:,
// made the current drive with its root as the current directory.
#pragma once

#include "platform/dos/dos.h"
#include "shell/program_run.h"

#include <optional>
#include <string>

class DriveC {
  public:
    explicit DriveC(std::optional<std::string> lfn = std::nullopt)
        : drives_("QOR_DRIVES", "C=" + tree_.makeDir("c")), lfn_("QOR_LFN", std::move(lfn)) {
        dos::resetDos();
        dos::selectDisk(2);
        dos::changeDirectory("\\");
    }
    ~DriveC() {
        dos::failReadsAfter(-1);
        dos::failOpen(nullptr);
        dos::resetDos();
    }
    DriveC(const DriveC&) = delete;
    DriveC& operator=(const DriveC&) = delete;

    // The host path of a name under the drive's root ('/' separated).
    std::string host(const std::string& relative) const { return tree_.path("c/" + relative); }
    // Writes a file under the drive's root with exactly these bytes.
    void write(const std::string& relative, const std::string& bytes) const {
        tree_.write("c/" + relative, bytes);
    }
    void mkdir(const std::string& relative) const { tree_.makeDir("c/" + relative); }

  private:
    testrun::Tree tree_;
    testrun::Env drives_;
    testrun::Env lfn_;
};
