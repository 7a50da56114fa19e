// Find first/next: attribute masks, "." and "..", patterns, errors and the
// search state inside the DTA.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include "platform/dos/host_calls.h"

#include <algorithm>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

using dostest::DosTree;
using Names = std::vector<std::string>;

class Find : public DosTree {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        tree.writeFile("attr/normal.lst", "n");
        tree.writeFile("attr/.hidden.lst", "h");
        tree.makeDir("attr/sub");
        ASSERT_EQ(::mkfifo((tree / "attr/pipe.lst").c_str(), 0644), 0);
        ASSERT_EQ(::symlink("sub", (tree / "attr/linkdir.lst").c_str()), 0);
        ASSERT_EQ(::symlink("normal.lst", (tree / "attr/link.lst").c_str()), 0);
        // DosTree::SetUp reset the services while the tree was still empty; after this reset every
        // test starts from the finished tree.
        dos::resetDos();
    }
};

TEST_F(Find, AttributeMasksFollowTheDosRules) {
    // An entry is found when the mask holds all of its hidden, system and directory bits.
    // LINKDIR.LST has 0x14, so neither 0x04 nor 0x10 alone finds it, but 0x14 does. Bit 0x01
    // changes nothing, since a read-only file is found under any mask.
    struct Case {
        std::uint16_t mask;
        Names expected;
    } cases[] = {
        {0x00, {"LINK.LST", "NORMAL.LST"}},
        {0x01, {"LINK.LST", "NORMAL.LST"}},
        {0x02, {"HIDDEN~1.LST", "LINK.LST", "NORMAL.LST"}},
        {0x04, {"LINK.LST", "NORMAL.LST", "PIPE.LST"}},
        {0x10, {".", "..", "LINK.LST", "NORMAL.LST", "SUB"}},
        {0x14, {".", "..", "LINK.LST", "LINKDIR.LST", "NORMAL.LST", "PIPE.LST", "SUB"}},
        {0x17,
         {".", "..", "HIDDEN~1.LST", "LINK.LST", "LINKDIR.LST", "NORMAL.LST", "PIPE.LST", "SUB"}},
    };
    for (const auto& c : cases) {
        std::uint16_t last = 0;
        EXPECT_EQ(findAll("C:\\ATTR\\*.*", c.mask, &last), c.expected) << "mask " << c.mask;
        // A search that found something ends with "no more files"; "file not found" is kept for
        // one that never found anything.
        EXPECT_EQ(last, dos::ERROR_NO_MORE_FILES) << "mask " << c.mask;
    }
}

TEST_F(Find, EachEntryCarriesItsAttributeBitsAndSize) {
    struct Case {
        const char* path;
        std::uint8_t attributes;
        std::uint32_t size;
    } cases[] = {
        {"C:\\ATTR\\NORMAL.LST", 0x00, 1},
        {"C:\\ATTR\\LINK.LST", 0x00, 1}, // a link to a file is that file
        {"C:\\ATTR\\.hidden.lst", 0x02, 1},
        {"C:\\ATTR\\PIPE.LST", 0x04, 0},
        {"C:\\ATTR\\LINKDIR.LST", 0x14, 0},
        {"C:\\ATTR\\SUB", 0x10, 0},
        {"C:\\ATTR\\..", 0x10, 0},
    };
    for (const auto& c : cases) {
        // 0x17 holds the read-only, hidden, system and directory bits, so the mask hides none of
        // these entries and their own bits can be compared.
        auto found = findOne(c.path, 0x17);
        ASSERT_TRUE(found) << c.path;
        EXPECT_EQ(found->attributes, c.attributes) << c.path;
        EXPECT_EQ(found->size, c.size) << c.path;
    }
}

// Every DTA a search gives, bytes 21 to 43 (attribute, time, date, size,
// name), in order.
std::vector<std::string> foundBlocks(const char* pattern, std::uint16_t mask,
                                     dos::FindDetail detail) {
    // The blocks hold binary fields with zero bytes, so each string is built with an explicit
    // length and compared in full.
    std::vector<std::string> blocks;
    std::array<unsigned char, dos::DTA_SIZE> dta{};
    void* previous = dos::getDta();
    dos::setDta(dta.data());
    // The detail is given to findFirst alone; findNext carries on the search as it was begun.
    for (dos::Regs r = dos::findFirst(pattern, mask, detail); !r.carry; r = dos::findNext())
        blocks.emplace_back(reinterpret_cast<const char*>(dta.data()) + dos::DTA_ATTRIBUTE,
                            dos::DTA_SIZE - dos::DTA_ATTRIBUTE);
    dos::setDta(previous);
    return blocks;
}

TEST_F(Find, NamesAndKindsCostNoStatusOfEachFileAndAFullFindStillGivesEverything) {
    constexpr int files = 20;
    // File i holds i bytes, so the sizes differ and a size put to the wrong name shows up in the
    // comparison.
    for (int i = 0; i < files; ++i)
        tree.writeFile("attr/f" + std::to_string(i) + ".lst", std::string(std::size_t(i), 'x'));
    const char* all = "C:\\ATTR\\*.*";
    const std::vector<std::string> full = foundBlocks(all, 0x17, dos::FindDetail::Full);
    // The eight are the entries that mask 0x17 finds in the prepared directory, "." and ".."
    // included: 20 + 8 = 28.
    ASSERT_EQ(full.size(), std::size_t(files + 8));

    // Both resets are needed: the first drops what the full search has learned, the second sets
    // the counters to zero, so the search below pays for everything it needs.
    dos::resetDos();
    dos::resetHostCalls();
    const std::vector<std::string> kinds = foundBlocks(all, 0x17, dos::FindDetail::NamesAndKinds);
    // The statuses of the directories on the way, one entry's, the links',
    // the FIFO's and the subdirectory's: none for each plain file.
    EXPECT_LT(dos::hostCalls().stats, std::uint64_t(files));
    ASSERT_EQ(kinds.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        // The block begins at the attribute byte, so the offset of the name is counted from there.
        // The comparison runs to the end of the block and includes the bytes after the name.
        const std::string name = full[i].substr(dos::DTA_NAME - dos::DTA_ATTRIBUTE);
        EXPECT_EQ(kinds[i].substr(dos::DTA_NAME - dos::DTA_ATTRIBUTE), name);
        // Only these three bits have to agree. The read-only bit, time, date and size are left
        // open for a search that asked for names and kinds.
        const std::uint8_t kind = dos::ATTR_DIRECTORY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM;
        EXPECT_EQ(kinds[i][0] & kind, full[i][0] & kind) << name;
    }
    // The same listing, by a search that wants everything: the same blocks
    // as from a listing read with every status.
    const std::uint64_t reads = dos::directoryReadCount();
    EXPECT_EQ(foundBlocks(all, 0x17, dos::FindDetail::Full), full);
    // The F directly before the 7 keeps F17.LST from matching.
    const auto seven = std::find_if(full.begin(), full.end(), [](const std::string& block) {
        return block.find("F7.LST") != std::string::npos;
    });
    ASSERT_NE(seven, full.end());
    EXPECT_EQ(foundBlocks("C:\\ATTR\\F7.LST", 0, dos::FindDetail::Full), (std::vector{*seven}));
    EXPECT_EQ(dos::directoryReadCount(), reads);
}

TEST_F(Find, DotEntriesComeOnlyInSubdirectories) {
    tree.makeDir("TOP");
    EXPECT_EQ(findAll("C:\\*.*", 0x10), (Names{"TOP", "ATTR"})); // byte order: "TOP" < "attr"
    EXPECT_EQ(findAll("C:\\TOP\\*.*", 0x10), (Names{".", ".."}));
    // The dot entries count as directories, so a mask without 0x10 leaves them out.
    EXPECT_EQ(findAll("C:\\TOP\\*.*", 0x00), Names{});
}

TEST_F(Find, PatternsMatchTheShortNames) {
    tree.writeFile("pat/ONE.LST", "");
    tree.writeFile("pat/two.lst", "");
    tree.writeFile("pat/three.txt", "");
    tree.writeFile("pat/NOEXT", "");
    tree.writeFile("pat/langer name.lst", "");
    // "*.*" also matches a name without an extension, while "*" matches only such names. Case does
    // not matter, and "langer name.lst" is met through its short name LANGER~1.LST.
    struct Case {
        const char* pattern;
        Names expected;
    } cases[] = {
        // In byte order of the host names: "NOEXT" "ONE.LST" "langer name.lst" ...
        {"*.*", {"NOEXT", "ONE.LST", "LANGER~1.LST", "THREE.TXT", "TWO.LST"}},
        {"*.LST", {"ONE.LST", "LANGER~1.LST", "TWO.LST"}},
        {"*.lst", {"ONE.LST", "LANGER~1.LST", "TWO.LST"}},
        {"T*.*", {"THREE.TXT", "TWO.LST"}},
        {"?NE.LST", {"ONE.LST"}},
        {"*", {"NOEXT"}},
        {"*.T?T", {"THREE.TXT"}},
        {"LANGER~1.*", {"LANGER~1.LST"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findAll(std::string("C:\\PAT\\") + c.pattern, 0), c.expected) << c.pattern;
}

TEST_F(Find, FailuresReportTheirDosCodes) {
    // "Path not found" means there is no directory to search: it is missing, is a file, lies on an
    // unmapped drive or the path is empty. "File not found" means the directory is there but
    // nothing in it matches.
    struct Case {
        const char* path;
        std::uint16_t error;
    } cases[] = {
        {"C:\\NOPE\\*.*", dos::ERROR_PATH_NOT_FOUND},
        {"C:\\ATTR\\NORMAL.LST\\*.*", dos::ERROR_PATH_NOT_FOUND},
        {"C:\\ATTR\\*.XYZ", dos::ERROR_FILE_NOT_FOUND},
        {"C:\\ATTR\\MISSING.LST", dos::ERROR_FILE_NOT_FOUND},
        {"Q:\\*.*", dos::ERROR_PATH_NOT_FOUND},
        {"", dos::ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        dos::Regs r = dos::findFirst(c.path, 0x17);
        EXPECT_TRUE(r.carry) << c.path;
        EXPECT_EQ(r.ax, c.error) << c.path;
    }
    EXPECT_TRUE(dos::findFirst(nullptr, 0).carry);
    // The existence test of a plain name: attribute 1 finds no hidden file, no directory.
    EXPECT_TRUE(findOne("C:\\ATTR\\NORMAL.LST", 1));
    EXPECT_FALSE(findOne("C:\\ATTR\\.hidden.lst", 1));
    EXPECT_FALSE(findOne("C:\\ATTR\\SUB", 1));
    EXPECT_FALSE(findOne("C:\\ATTR\\PIPE.LST", 1));
}

TEST_F(Find, NextAfterTheLastEntryAndWithoutASearchGivesNoMoreFiles) {
    std::array<unsigned char, dos::DTA_SIZE> dta{};
    // The DTA still points to this local array when the test ends; TearDown sets it back to null.
    dos::setDta(dta.data());
    dos::Regs r = dos::findNext(); // a zeroed block holds no search
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, dos::ERROR_NO_MORE_FILES);
    ASSERT_FALSE(dos::findFirst("C:\\ATTR\\NORMAL.LST", 0).carry);
    // The end is lasting: asking again neither starts the search anew nor changes the error.
    for (int i = 0; i < 3; ++i) {
        r = dos::findNext();
        EXPECT_TRUE(r.carry);
        EXPECT_EQ(r.ax, dos::ERROR_NO_MORE_FILES);
    }
}

TEST_F(Find, ACopyOfTheDtaPutBackAfterANestedSearchResumesTheOuterOne) {
    for (const char* d : {"A", "B", "C", "D"})
        for (const char* f : {"1.LST", "2.LST", "3.LST"})
            tree.writeFile(std::string("nest/") + d + "/" + f, "");
    tree.writeFile("nest/X.LST", "");
    const Names plain = findAll("C:\\NEST\\*.*", 0x10);
    ASSERT_EQ(plain, (Names{".", "..", "A", "B", "C", "D", "X.LST"}));

    std::array<unsigned char, dos::DTA_SIZE> dta{};
    dos::setDta(dta.data());
    Names outer, inner;
    dos::Regs r = dos::findFirst("C:\\NEST\\*.*", 0x10);
    while (!r.carry) {
        auto found = dostest::foundIn(dta);
        outer.push_back(found.name);
        // The dot entries are directories too; without this test the search would also look into
        // NEST itself and its parent.
        if ((found.attributes & dos::ATTR_DIRECTORY) && found.name[0] != '.') {
            // The inner search writes into the same block and overwrites the outer search's state,
            // so the copy must be taken before it starts.
            auto saved = dta;
            std::string path = "C:\\NEST\\" + found.name + "\\*.LST";
            for (dos::Regs in = dos::findFirst(path.c_str(), 0); !in.carry; in = dos::findNext())
                inner.push_back(found.name + "\\" + dostest::foundIn(dta).name);
            // Without this the findNext below would continue the finished inner search, and the
            // outer loop would end after "A".
            dta = saved;
        }
        r = dos::findNext();
    }
    EXPECT_EQ(outer, plain);
    EXPECT_EQ(inner.size(), 12u);
    EXPECT_EQ(inner.front(), "A\\1.LST");
    EXPECT_EQ(inner.back(), "D\\3.LST");
}

TEST_F(Find, TheSearchStateMovesWithTheBlock) {
    for (const char* f : {"A.LST", "B.LST", "C.LST", "D.LST"})
        tree.writeFile(std::string("move/") + f, "");
    std::array<unsigned char, dos::DTA_SIZE> first{}, second{};
    dos::setDta(first.data());
    ASSERT_FALSE(dos::findFirst("C:\\MOVE\\*.LST", 0).carry);
    ASSERT_FALSE(dos::findNext().carry); // B
    // The copy is taken while the search stands at B.LST. The search in `first` then runs to its
    // end, which must not move or end the one in `second`.
    second = first;
    ASSERT_FALSE(dos::findNext().carry); // C
    ASSERT_FALSE(dos::findNext().carry); // D
    EXPECT_TRUE(dos::findNext().carry);
    // findNext continues the search held in the current DTA, so the copy has to be made current
    // first.
    dos::setDta(second.data());
    ASSERT_FALSE(dos::findNext().carry);
    EXPECT_EQ(dostest::foundIn(second).name, "C.LST");
    EXPECT_EQ(dos::getDta(), second.data());
}

TEST_F(Find, ReadOnlyMeansTheUserMayNotWriteIt) {
    tree.writeFile("ro/locked.lst", "");
    tree.writeFile("ro/open.lst", "");
    // chmod sets the modes exactly, whatever the umask is. 0666 is needed for the second file, as
    // the ordinary user may not be its owner.
    ASSERT_EQ(::chmod((tree / "ro/locked.lst").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((tree / "ro/open.lst").c_str(), 0666), 0);
    fixture::openForOthers(tree);
    // As root everything is writable, so the check runs as an ordinary user.
    int result = fixture::runUnprivileged([this] {
        dos::resetDos();
        auto locked = findOne("C:\\RO\\LOCKED.LST", 0);
        auto open = findOne("C:\\RO\\OPEN.LST", 0);
        // Each failure has its own number, so the result tells which step went wrong: 1 a file not
        // found, 2 the locked one not read-only, 3 the open one read-only.
        if (!locked || !open) return 1;
        if (!(locked->attributes & dos::ATTR_READONLY)) return 2;
        if (open->attributes & dos::ATTR_READONLY) return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(Find, DevicesAndPseudoFileSystemsAreSystemEntries) {
    // The root has to be a drive of its own, so that /proc is met as an entry of a directory and
    // not as the top of a drive.
    mapDrives("C=/,D=/dev");
    auto null = findOne("D:\\NULL", 0x04);
    ASSERT_TRUE(null);
    EXPECT_EQ(null->attributes & dos::ATTR_SYSTEM, dos::ATTR_SYSTEM);
    EXPECT_FALSE(findOne("D:\\NULL", 0x00));
    struct statfs fs {};
    // Where proc is not mounted, /proc is missing or an ordinary directory, and the checks below
    // would say nothing.
    if (::statfs("/proc", &fs) != 0 || fs.f_type != 0x9fa0) GTEST_SKIP() << "no proc at /proc";
    auto proc = findOne("C:\\PROC", 0x14);
    ASSERT_TRUE(proc);
    // Both bits together are 0x14, so the mask 0x14 finds it, while 0x10 lacks the system bit.
    EXPECT_EQ(proc->attributes, dos::ATTR_DIRECTORY | dos::ATTR_SYSTEM);
    EXPECT_FALSE(findOne("C:\\PROC", 0x10)); // the tree walk never meets it
}

} // namespace
