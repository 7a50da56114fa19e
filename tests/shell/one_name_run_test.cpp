// Listings whose host names DOS would show alike, each holding its own word:
// a flat and a tree search find every one once, and each result opens its
// own listing, through the DOS services and in the viewer, in both layouts.
#include "search_run.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace searchtest;

const char* const kHostNames[] = {
    "README.LST",
    "readme.lst",
    "_.lst",
    "a:b.lst",
    "back\\slash.lst",
    "back_slash.lst",
    "wer?.lst",
    "\xC3\x9C"
    "bung.lst",
    "\xC3\xA4"
    "rger.lst",
    "\xE4"
    "rger.lst",
    "\xE2\x82\xAC.LST",
    "\xE2\x82\xAC.lst",
    "\xE2\x82\xAC~1.LST",
    "\xE2\x96\x84"
    "bung.lst",
};

constexpr int viewerWindow = 3;
constexpr int viewerTextBox = 200;

// The word between the quotes of `10 PRINT "wortN"`.
std::string quotedWord(const std::string& text) {
    const auto quote = text.find('"');
    return quote == std::string::npos ? text : text.substr(quote + 1, text.rfind('"') - quote - 1);
}

// The word in a listing, read through the DOS services by the result's text.
std::string wordOf(const std::string& result) {
    const dos::Regs r = dos::openFile(result.c_str(), 0);
    if (r.carry) return "<error " + std::to_string(r.ax) + ">";
    char buffer[64] = {};
    const dos::Regs read = dos::readFile(r.ax, buffer, sizeof buffer - 1);
    dos::closeFile(r.ax);
    return quotedWord(std::string(buffer, read.ax));
}

struct Layout {
    bool longNames;
    bool tree;
};

class OneNameRun : public ::testing::TestWithParam<Layout> {};

TEST_P(OneNameRun, EveryListingIsFoundOnceAndOpensItself) {
    testrun::ProgramRun run{GetParam().longNames};
    for (std::size_t i = 0; i < std::size(kHostNames); ++i)
        run.tree.writeFile(std::string("drive_C/") + kHostNames[i],
                           "10 PRINT \"wort" + std::to_string(i) + "\"\r\n");
    run.reset();
    setBox(mainWindow::subdirectoriesBox, GetParam().tree);
    retype("PRINT");
    script::key(VK_RETURN);
    std::vector<std::string> results;
    std::set<std::string> words;
    script::check(
        [&] {
            results = listItems(mainControl(mainWindow::resultList));
            for (const auto& r : results)
                words.insert(wordOf(r));
            EXPECT_EQ(statusText(), "Gefunden: " + std::to_string(std::size(kHostNames)));
        },
        "the results");
    // Each result opened in the viewer: its title names the result, and the
    // line selected holds the word of the listing it stands for.
    std::vector<std::string> titles, viewed;
    for (std::size_t i = 0; i < std::size(kHostNames); ++i) {
        script::step(
            [i] { SendMessage(mainControl(mainWindow::resultList), LB_SETCURSEL, WPARAM(i), 0); },
            "select result " + std::to_string(i));
        script::click(controlRef(mainWindow::viewButton));
        script::check(
            [&] {
                const HWND box = controlHandle(viewerWindow, viewerTextBox);
                titles.push_back(script::textOf(windowHandle(viewerWindow)));
                const LRESULT sel = SendMessage(box, EM_GETSEL, 0, 0);
                const std::string page = script::textOf(box);
                const std::size_t from = LOWORD(DWORD(sel)), to = HIWORD(DWORD(sel));
                viewed.push_back(from < to && to <= page.size()
                                     ? quotedWord(page.substr(from, to - from))
                                     : "<nothing selected>");
            },
            "viewer of result " + std::to_string(i));
        script::key('B', script::Alt);
    }
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    ASSERT_EQ(titles.size(), results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(titles[i], "Suche von PRINT in der Datei " + results[i]);
        EXPECT_EQ(viewed[i], wordOf(results[i])) << results[i];
    }
    EXPECT_EQ(std::set<std::string>(viewed.begin(), viewed.end()).size(), results.size())
        << "every viewer showed a listing of its own";
    EXPECT_EQ(results.size(), std::size(kHostNames));
    EXPECT_EQ(std::set<std::string>(results.begin(), results.end()).size(), results.size());
    std::set<std::string> expected;
    for (std::size_t i = 0; i < std::size(kHostNames); ++i)
        expected.insert("wort" + std::to_string(i));
    EXPECT_EQ(words, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OneNameRun,
                         ::testing::Values(Layout{true, false}, Layout{true, true},
                                           Layout{false, false}, Layout{false, true}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return std::string(info.param.longNames ? "LongNames" : "ShortNames") +
                                    (info.param.tree ? "Tree" : "Flat");
                         });

} // namespace
