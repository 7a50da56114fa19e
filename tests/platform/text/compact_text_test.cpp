// A compact text holds what it was given, in place or on the heap, through
// copies, moves and assignments.
#include "platform/text/compact_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using text::CompactText;

const std::vector<std::string> kTexts = {
    "",
    "a",
    "L0000000.LST",
    std::string(15, 'x'), // the most held in place
    std::string(16, 'y'), // the least on the heap
    std::string("nul\0inside", 10),
    "caf\xE9 \x9A"
    "bung.lst",
    std::string(255, 'n'),
};

TEST(CompactText, HoldsWhatItWasGiven) {
    for (const std::string& s : kTexts) {
        SCOPED_TRACE(s.size());
        CompactText t(s);
        EXPECT_EQ(t.view(), s);
        EXPECT_EQ(t.size(), s.size());
        EXPECT_EQ(t.empty(), s.empty());
        EXPECT_EQ(t.c_str()[s.size()], '\0');
        EXPECT_EQ(t.str(), s);

        CompactText copy(t);
        EXPECT_EQ(copy.view(), s);
        CompactText moved(std::move(copy));
        EXPECT_EQ(moved.view(), s);
        EXPECT_TRUE(copy.empty()); // NOLINT: a moved-from text is empty

        for (const std::string& other : kTexts) {
            CompactText a(other);
            a = t; // copy over another text, in place or on the heap
            EXPECT_EQ(a.view(), s);
            CompactText b(other);
            b = std::move(moved);
            EXPECT_EQ(b.view(), s);
            moved = b;
        }
        t = t.view().substr(s.size() / 2); // from inside itself
        EXPECT_EQ(t.view(), s.substr(s.size() / 2));
        const CompactText& self = t;
        t = self;
        EXPECT_EQ(t.view(), s.substr(s.size() / 2));
    }
}

TEST(CompactText, TakesNoMoreRoomThanTwoWords) {
    static_assert(sizeof(CompactText) == 16);
    EXPECT_EQ(CompactText().view(), "");
}

} // namespace
