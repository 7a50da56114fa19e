// The order of the main window's sorted lists, as a German user expects it:
// case ignored, symbols before digits before letters, umlauts beside their
// base letter, ß as "ss". The listing list, the directory list and the result
// list of a search all follow it.
#include "search_run.h"

#include <gtest/gtest.h>

namespace {

using namespace searchtest;

// Host names (UTF-8), in no particular order.
const char* const listings[] = {
    "xa.lst",
    "\xC3\x9C"
    "bung 1.lst", // Übung 1
    "Stra\xC3\x9F"
    "e.lst", // Straße
    "strasse2.lst",
    "_uro.lst",
    "1zahl.lst",
    "10zahl.lst",
    "arm.lst",
    "\xC3\x84"
    "rger.lst", // Ärger
    "Abc.lst",
    "ubung 2.lst",
};
const char* const directories[] = {
    "Zebra",
    "\xC3\x9C"
    "bungen", // Übungen
    "_intern",
    "abc",
    "1997",
    "\xC3\x84"
    "rger", // Ärger
};

// As shown, in code page 1252.
const std::vector<std::string> listingOrder = {
    "_uro.lst",
    "10zahl.lst",
    "1zahl.lst",
    "Abc.lst",
    "\xC4rger.lst",
    "arm.lst",
    "Stra\xDF"
    "e.lst",
    "strasse2.lst",
    "\xDC"
    "bung 1.lst",
    "ubung 2.lst",
    "xa.lst",
};
const std::vector<std::string> directoryOrder = {
    "[_intern]",
    "[1997]",
    "[abc]",
    "[\xC4rger]",
    "[\xDC"
    "bungen]",
    "[Zebra]",
};

TEST(ListOrder, TheMainWindowsListsFollowTheLanguageOrder) {
    testrun::ProgramRun run{true};
    for (const char* name : listings)
        run.tree.writeFile(std::string("drive_C/") + name, "10 PRINT\r\n");
    for (const char* name : directories)
        run.tree.makeDir(std::string("drive_C/") + name);
    run.reset();
    std::vector<std::string> listingList, directoryList, resultList;
    script::check(
        [&] {
            listingList = listItems(mainControl(mainWindow::listingList));
            directoryList = listItems(mainControl(mainWindow::directoryList));
        },
        "the lists at start");
    retype("PRINT");
    script::key(VK_RETURN);
    script::check([&] { resultList = listItems(mainControl(mainWindow::resultList)); },
                  "the results");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_EQ(listingList, listingOrder);
    EXPECT_EQ(directoryList, directoryOrder);
    EXPECT_EQ(resultList, listingOrder);
}

} // namespace
