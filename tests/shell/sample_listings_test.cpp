// The sample listings that ship with the program: what they hold, and the
// program started on them.
#include "program/main_window.h"
#include "program/message_boxes.h"
#include "program/program_run.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using testrun::listItems;
using testrun::mainHandle;

// Checks the sample listings first as plain bytes on disk, then through the running program. The
// byte helpers read a file whole and cut it at CR LF, and both the format test and the find next
// test build on them. The two tests that start the program copy the samples to drive C of a fresh
// tree before reset, queue their script steps, and only then call run, which carries the steps
// out. What the steps record is compared after run has returned.
fs::path samplesDir() {
    if (const char* assets = std::getenv("QOR_TEST_ASSETS")) return fs::path(assets) / "listings";
    // Run by hand, outside CTest: the tree beside this source file.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / "listings";
}

// Binary mode keeps CR LF and Ctrl-Z as they are on disk. A file that cannot be opened gives an
// empty string, not an error, so callers have to check for that.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The extension is folded to upper case, so "hallo.lst" and "HALLO.LST" both count. The cast to
// unsigned char is needed because toupper is undefined for negative values.
bool isListing(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); });
    return ext == ".LST";
}

// Cuts only at CR LF, and a final CR LF adds no empty line: "A\r\nB\r\n" gives A and B. Bytes
// after the last CR LF, such as a lone Ctrl-Z, become a line of their own.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// The search runs over a std::string and not a C string, so a zero byte is not taken for a match
// with the terminator.
bool isUmlaut(unsigned char c) {
    return std::string("\xC4\xD6\xDC\xE4\xF6\xFC\xDF").find(char(c)) != std::string::npos;
}

TEST(SampleListings, ShortProgramsInCodePage1252WithCrLf) {
    const fs::path dir = samplesDir();
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::set<std::string> keywords;
    int listings = 0, longLines = 0, endingInCtrlZ = 0, umlautComments = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || !isListing(e.path())) continue;
        SCOPED_TRACE(e.path().string());
        ++listings;
        const std::string bytes = bytesOf(e.path());
        // Has to be fatal, because back() further down is undefined on an empty string.
        ASSERT_FALSE(bytes.empty());
        EXPECT_LT(bytes.size(), 4096u) << "a short program";
        // Every line ends in CR LF: no bare LF, no bare CR.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Both directions are tested: a LF needs a CR before it, and a CR needs a LF after it.
            // The index checks keep the first and last byte from reading outside the string.
            if (bytes[i] == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF at " << i;
            }
            if (bytes[i] == '\r') {
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR at " << i;
            }
        }
        if (bytes.back() == '\x1A') ++endingInCtrlZ;
        for (const std::string& line : linesOf(bytes)) {
            if (line.size() > 261) ++longLines;
            // Code page 1252, not UTF-8: the only bytes above 127 are umlauts and sharp s.
            for (unsigned char c : line) {
                // The loop variable is unsigned, as bytes from 0x80 up would be negative in a
                // signed char and never exceed 127.
                if (c > 127) {
                    EXPECT_TRUE(isUmlaut(c)) << std::hex << int(c);
                }
            }
            // rfind with position 0 can match only at the start, which makes it a prefix test. A
            // numbered line such as "10 REM" is therefore not counted as a comment here.
            const bool comment = line.rfind("REM", 0) == 0 || line.rfind("'", 0) == 0;
            if (comment && std::any_of(line.begin(), line.end(), [](char c) {
                    return isUmlaut(static_cast<unsigned char>(c));
                }))
                ++umlautComments;
            // Words are split at white space only, so a keyword counts when it stands alone:
            // PRINT"A" would enter the set as one word and not as PRINT.
            std::istringstream words(line);
            for (std::string w; words >> w;)
                keywords.insert(w);
        }
    }
    EXPECT_GE(listings, 5);
    for (const char* k : {"PRINT", "INPUT", "FOR", "NEXT", "IF", "THEN", "GOSUB", "DIM"})
        EXPECT_EQ(keywords.count(k), 1u) << k;
    EXPECT_GE(longLines, 1) << "a line longer than 261 bytes";
    EXPECT_GE(endingInCtrlZ, 1) << "a file ending in Ctrl-Z";
    EXPECT_GE(umlautComments, 1) << "umlauts in comments";
    // Subdirectories, one of them with a long name holding a blank.
    int subdirectories = 0, longWithBlank = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_directory()) continue;
        ++subdirectories;
        const std::string name = e.path().filename().string();
        // More than 8 characters or a blank does not fit a plain short name, so such a directory
        // exercises the long name layout.
        if (name.find(' ') != std::string::npos && name.size() > 8) ++longWithBlank;
    }
    EXPECT_GE(subdirectories, 2);
    EXPECT_GE(longWithBlank, 1);
}

TEST(SampleListings, TheProgramStartsOnThem) {
    for (bool longNames : {false, true}) {
        SCOPED_TRACE(longNames);
        testrun::ProgramRun run(longNames);
        // Copies what the directory holds, not the directory itself, so the top listings land in
        // the root of the drive, where the program's lists show them.
        fs::copy(samplesDir(), run.drive('C'), fs::copy_options::recursive);
        run.reset();
        std::vector<std::string> listings, directories;
        script::check(
            [&] {
                listings = listItems(testrun::mainControl(mainWindow::listingList));
                directories = listItems(testrun::mainControl(mainWindow::directoryList));
            },
            "lists");
        script::key(VK_ESCAPE);
        EXPECT_EQ(run.run(shellMain), 0);
        EXPECT_EQ(listings.size(), 8u);
        for (const std::string& l : listings) {
            EXPECT_EQ(l.find(".TXT"), std::string::npos) << l;
            // The length is tested first, since size() - 4 would wrap around on a shorter name and
            // make substr throw.
            EXPECT_TRUE(l.size() > 4 &&
                        (l.substr(l.size() - 4) == ".LST" || l.substr(l.size() - 4) == ".lst"))
                << l;
        }
        // With long names a name that has only its short form is shown in lower case.
        const std::string hallo = longNames ? "hallo.lst" : "HALLO.LST";
        EXPECT_NE(std::find(listings.begin(), listings.end(), hallo), listings.end());
        // The same two directories in both layouts. The long name with a blank appears as BEISPI~1
        // in the short one, and the comparison also fixes the order of the items.
        const std::vector<std::string> expected =
            longNames ? std::vector<std::string>{"[Beispiele 1997]", "[spiele]"}
                      : std::vector<std::string>{"[BEISPI~1]", "[SPIELE]"};
        EXPECT_EQ(directories, expected);
    }
}

// The long sample listing: a flat search finds it alone, and find next steps
// from hit to hit, each at or past where find next starts (half a page below
// the centre of the page), on screens up to 1080 pixels high, then says that
// no more is found. On a higher screen the second hit lies on the first page
// and is passed over.
TEST(SampleListings, FindNextStepsThroughTheHitsOfTheLongSample) {
    const std::string word = "Bestenliste";
    const fs::path sample = samplesDir() / "RECHNEN.LST";
    std::vector<std::string> lines = linesOf(bytesOf(sample));
    std::vector<int> hits;
    // Keeps line indexes counted from 0, the same count the scroll box position is compared with
    // below.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(word) != std::string::npos) hits.push_back(int(i));
    ASSERT_GT(lines.size(), 100u);
    ASSERT_EQ(hits.size(), 3u);
    // One screen size with half the number of lines on the viewer's page, which decides where find
    // next resumes.
    struct Screen {
        const char* size;
        int halfPage;
        std::vector<std::size_t> stepped; // the hits find next stops at, by index
    };
    const Screen screens[] = {
        {"640x480", 12, {0, 1, 2}},
        {"1024x768", 20, {0, 1, 2}},
        {"1920x1080", 30, {0, 1, 2}},
        {"1920x1200", 34, {0, 2}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.size);
        testrun::ProgramRun run(true);
        // Set before reset and run, so that the program starts with this screen size; it is undone
        // at the end of each pass.
        const fixture::ScopedEnv size("QOR_SCREEN", screen.size);
        fs::copy(samplesDir(), run.drive('C'), fs::copy_options::recursive);
        run.reset();
        script::type(word);
        script::key(VK_RETURN);
        std::vector<std::string> results;
        script::check([&] { results = listItems(testrun::mainControl(mainWindow::resultList)); },
                      "results");
        script::click(testrun::controlRef(mainWindow::viewButton));
        // Where each find left the viewer: the selected text and the scroll box.
        std::vector<std::pair<std::string, int>> finds;
        const auto look = [&] {
            const HWND box = GetDlgItem(
                script::findTopLevel("Suche von " + word + " in der Datei rechnen.lst"), 200);
            // EM_GETSEL packs the start of the selection into the low word and its end into the
            // high word. Both are offsets into the text of the box, which is why they cut from the
            // page and not from the file.
            const LRESULT sel = SendMessage(box, EM_GETSEL, 0, 0);
            const std::string page = script::textOf(box);
            const std::size_t from = LOWORD(DWORD(sel)), to = HIWORD(DWORD(sel));
            // A selection past the text records "?", so the entry still counts and the text
            // comparison fails instead of substr throwing.
            finds.emplace_back(to <= page.size() ? page.substr(from, to - from) : "?",
                               GetScrollPos(GetDlgItem(GetParent(box), 201), SB_CTL));
        };
        script::check(look, "opened");
        // Starts at 1 because opening the viewer already made the first find.
        for (std::size_t step = 1; step < screen.stepped.size(); ++step) {
            script::key('W', script::Alt);
            script::check(look, "find next " + std::to_string(step));
        }
        // One find more than there are hits to stop at, which brings up the box answered next.
        script::key('W', script::Alt);
        testrun::BoxSeen notFound;
        testrun::answerBox(testrun::mainTitle, &notFound);
        script::key('B', script::Alt);
        script::key(VK_ESCAPE);
        EXPECT_EQ(run.run(shellMain), 0);
        EXPECT_EQ(results, std::vector<std::string>{"rechnen.lst"});
        ASSERT_EQ(finds.size(), screen.stepped.size());
        const int halfPage = screen.halfPage;
        for (std::size_t k = 0; k < finds.size(); ++k) {
            const int hit = hits[screen.stepped[k]];
            EXPECT_EQ(finds[k].first, lines[std::size_t(hit)]) << "find " << k;
            EXPECT_EQ(finds[k].second, std::max(hit, halfPage)) << "find " << k;
            if (k > 0) {
                const int previous = hits[screen.stepped[k - 1]];
                EXPECT_GE(hit, std::max(previous, halfPage) + halfPage)
                    << "at or past where find next starts";
            }
        }
        EXPECT_TRUE(notFound.found);
        EXPECT_EQ(notFound.text, "Suchbegriff konnte nicht gefunden werden");
    }
}

} // namespace
