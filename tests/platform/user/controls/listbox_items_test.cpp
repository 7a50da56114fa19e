// The list box's item store against a plain vector, through enough inserts
// and erases to split and drop its blocks many times.
#include "platform/text/collation.h"
#include "platform/user/controls/listbox_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Draws 1 to 6 bytes from 15 letters and signs, so short names repeat and others differ only in
// case or umlaut. The - 1 leaves out the array's closing NUL.
std::string randomName(std::mt19937& rng) {
    static const char letters[] = "abcXYZ\xE4\xC4\xF6[]._- ";
    std::string s;
    const int n = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < n; ++i)
        s += letters[rng() % (sizeof(letters) - 1)];
    return s;
}

TEST(ListBoxItems, InsertEraseAndLookupMatchAPlainVector) {
    std::mt19937 rng(7);
    user::ListItems items;
    std::vector<std::string> model;
    for (int step = 0; step < 6000; ++step) {
        // About one step in four erases, so some 3000 items are left at the end. Testing for empty
        // first keeps the modulo below from dividing by zero.
        const bool erase = !model.empty() && rng() % 4 == 0;
        if (erase) {
            const int i = static_cast<int>(rng() % model.size());
            items.erase(i);
            model.erase(model.begin() + i);
        } else {
            // One more than the size, so an item can also go after the last one, and an empty
            // store gets position 0.
            const int i = static_cast<int>(rng() % (model.size() + 1));
            // The step number makes each text unique, so a misplaced item cannot pass for its
            // neighbour.
            const std::string s = "#" + std::to_string(step);
            items.insert(i, user::ListItem{s, static_cast<DWORD>(step)});
            model.insert(model.begin() + i, s);
        }
        ASSERT_EQ(items.size(), static_cast<int>(model.size()));
    }
    // Forwards, backwards and at random: the cache of the last block must not mislead.
    for (int i = 0; i < items.size(); ++i)
        ASSERT_EQ(items.at(i).text, model[i]) << i;
    for (int i = items.size() - 1; i >= 0; --i)
        ASSERT_EQ(items.at(i).text, model[i]) << i;
    for (int n = 0; n < 2000; ++n) {
        const int i = static_cast<int>(rng() % model.size());
        ASSERT_EQ(items.at(i).text, model[i]) << i;
    }
    items.clear();
    EXPECT_EQ(items.size(), 0);
    EXPECT_EQ(items.sortedPosition("x"), 0);
}

TEST(ListBoxItems, SortedPositionKeepsTheOrderOfLists) {
    std::mt19937 rng(11);
    user::ListItems items;
    std::vector<std::string> added;
    for (int n = 0; n < 3000; ++n) {
        const std::string s = randomName(rng);
        // The position is right only while the list is already sorted, so each insert relies on
        // those before it. The data holds the order of arrival.
        items.insert(items.sortedPosition(s), user::ListItem{s, static_cast<DWORD>(n)});
        added.push_back(s);
    }
    for (int i = 1; i < items.size(); ++i)
        ASSERT_LE(text::ansiCollate(items.at(i - 1).text, items.at(i).text), 0) << i;
    // Items of the same text stay in the order they came.
    for (int i = 1; i < items.size(); ++i) {
        // Equal texts stand side by side in a sorted list, so neighbours suffice: two equal names
        // added as 3 and 9 must read 3, 9.
        if (text::ansiCollate(items.at(i - 1).text, items.at(i).text) == 0) {
            ASSERT_LT(items.at(i - 1).data, items.at(i).data) << i;
        }
    }
    // Byte order on both sides takes the list's own order out, leaving a check that no text was
    // lost, doubled or changed.
    std::sort(added.begin(), added.end());
    std::vector<std::string> stored;
    for (int i = 0; i < items.size(); ++i)
        stored.push_back(items.at(i).text.str());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, added);
}

} // namespace
