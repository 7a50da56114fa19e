// DOS3Call: the register record in and out, the two long-name functions it
// offers, and what it refuses.
#include "fixture/drive_c.h"
#include "platform/kernel/dos3_call.h"

#include <gtest/gtest.h>

namespace {

TEST(DosCall, RecordInAndOut) {
    fixture::DriveC drive;
    char root[] = "c:\\";
    char name[16] = {};
    DosCallRecord r;
    r.ax = 0x71A0;
    r.ds = segmentOf(root);
    r.es = segmentOf(name);
    r.cx = sizeof name;
    r.flags = carryFlag;
    DOS3Call(r);
    EXPECT_EQ(r.flags & carryFlag, 0u);
    EXPECT_NE(r.bx & 0x4000, 0u);
    EXPECT_EQ(r.dx, 260u);
    EXPECT_NE(name[0], '\0');

    // A function the entry does not offer fails as on a DOS without it, and a
    // buffer that was never entered in the segment table is no buffer.
    DosCallRecord other;
    other.ax = 0x7147;
    DOS3Call(other);
    EXPECT_EQ(other.flags & carryFlag, carryFlag);
    EXPECT_EQ(other.ax, 0x7100u);
    DosCallRecord stale;
    stale.ax = 0x7160;
    stale.cx = 2;
    stale.ds = 0x1000;
    stale.es = 0x1008;
    DOS3Call(stale);
    EXPECT_EQ(stale.flags & carryFlag, carryFlag);
}

} // namespace
