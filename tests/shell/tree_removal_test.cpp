// The drive tree of a scripted run goes without touching what its links
// point at.
#include "program/program_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using fixture::modeOf;

// Links inside the tree point at a read-only file and directory outside it. Since chmod follows
// symlinks, a removal that loosened modes through a link would show in the two modes read after
// the inner block has destroyed the tree.
TEST(RunTree, ItsRemovalChangesNoModeOutsideIt) {
    fixture::TempDir outside;
    const std::string file = outside.writeFile("file.txt", "keep");
    const std::string dir = outside.makeDir("dir");
    ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0500), 0);
    std::string removed;
    {
        fixture::TempDir tree;
        removed = tree.path();
        tree.writeFile("drive_C/LOCKED/A.LST", "x");
        ASSERT_EQ(::symlink(file.c_str(), (tree / "drive_C/to-file").c_str()), 0);
        ASSERT_EQ(::symlink(dir.c_str(), (tree / "drive_C/to-dir").c_str()), 0);
        // Mode 0 keeps an unprivileged removal from listing or emptying this directory until its
        // mode is changed.
        ASSERT_EQ(::chmod((tree / "drive_C/LOCKED").c_str(), 0), 0);
    }
    EXPECT_FALSE(fixture::exists(removed));
    EXPECT_EQ(modeOf(file), 0400u);
    EXPECT_EQ(modeOf(dir), 0500u);
}

} // namespace
