// No path leaves its drive: a link whose target lies outside the drive's
// host directory is not followed, whatever its form; links that stay inside
// are. Both ways of resolving host paths are shown: the kernel's resolution
// beneath a directory and the walk that stands in for it.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include <cstring>
#include <unistd.h>

namespace {

using dostest::DosTree;
using dostest::pathName;
using dostest::readDos;

struct LinkCase {
    const char* name;    // in the drive's root
    bool leaves;         // the target lies outside the drive
    bool directory;      // where it stays inside: it leads to a directory
    const char* through; // a path through it, "" for none
    const char* word;    // what that path (or the link) reads when followed
};

// The drive is tree/c; tree/outside lies beside it.
const LinkCase kLinks[] = {
    {"ROOT", true, false, "ROOT\\ETC\\HOSTNAME", ""},        // absolute, to the host root
    {"UP", true, false, "UP\\OUTSIDE\\SECRET.LST", ""},      // ".." of the drive root
    {"CHAIN1", true, false, "CHAIN1\\SECRET.LST", ""},       // leaves in its third step
    {"CHAIN2", true, false, "CHAIN2\\SECRET.LST", ""},       // the rest of that chain
    {"OUT.LST", true, false, "", ""},                        // a file outside
    {"ABSOUT", true, false, "ABSOUT\\SECRET.LST", ""},       // absolute, outside
    {"IN", false, true, "IN\\FILE.LST", "inside"},           // relative, inside
    {"INCHAIN", false, true, "INCHAIN\\FILE.LST", "inside"}, // a chain that stays inside
    {"ABSIN", false, true, "ABSIN\\FILE.LST", "inside"},     // absolute, inside
    {"IN.LST", false, false, "", "inside"},                  // a file inside
};

// The links of the table in `base`/c, and `base`/outside beside it.
void buildLinks(const std::string& base) {
    auto link = [](const std::string& target, const std::string& at) {
        ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
    };
    const std::string c = base + "/c";
    fixture::writeFile(c + "/DIR/FILE.LST", "inside");
    fixture::writeFile(c + "/sub/keep.lst", "");
    fixture::writeFile(base + "/outside/SECRET.LST", "secret");
    link("/", c + "/ROOT");
    link("..", c + "/UP");
    link("CHAIN2", c + "/CHAIN1");
    link("sub/CHAIN3", c + "/CHAIN2");
    link("../../outside", c + "/sub/CHAIN3");
    link("../outside/SECRET.LST", c + "/OUT.LST");
    link(base + "/outside", c + "/ABSOUT");
    link("DIR", c + "/IN");
    link("sub/../IN", c + "/INCHAIN");
    link(c + "/DIR", c + "/ABSIN");
    link("DIR/FILE.LST", c + "/IN.LST");
}

class Links : public DosTree, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        buildLinks(tree.path());
        mapDrives("C=" + (tree / "c"));
        dos::resolveBeneathByWalk(GetParam());
    }
};

TEST_P(Links, ALinkThatLeavesTheDriveIsABrokenLinkEverywhere) {
    for (const auto& c : kLinks) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("C:\\") + c.name;
        auto found = findOne(path, 0x17);
        ASSERT_TRUE(found);
        if (c.leaves) {
            // Listed as a system entry that is neither file nor directory.
            EXPECT_EQ(found->attributes & (dos::ATTR_SYSTEM | dos::ATTR_DIRECTORY),
                      dos::ATTR_SYSTEM);
            EXPECT_EQ(found->size, 0u);
            EXPECT_FALSE(findOne(path, 0x10)) << "the tree walk meets it";
            EXPECT_EQ(readDos(path), "<error 2>");
            dos::Regs cd = dos::changeDirectory(path.c_str());
            EXPECT_TRUE(cd.carry);
            EXPECT_EQ(cd.ax, dos::ERROR_PATH_NOT_FOUND);
            EXPECT_EQ(pathName(path, 2), path); // the entry is there, like a broken link
            EXPECT_FALSE(dos::hostPath(path.c_str())) << "a host path to follow out";
            if (*c.through) {
                const std::string inside = std::string("C:\\") + c.through;
                EXPECT_EQ(readDos(inside), "<error 3>") << inside;
                EXPECT_EQ(pathName(inside, 1), "<error 3>") << inside;
                EXPECT_FALSE(dos::hostPath(inside.c_str())) << inside;
            }
        } else if (c.directory) {
            EXPECT_EQ(found->attributes, dos::ATTR_DIRECTORY | dos::ATTR_SYSTEM);
            EXPECT_EQ(readDos(std::string("C:\\") + c.through), c.word);
            EXPECT_FALSE(dos::changeDirectory(path.c_str()).carry);
            EXPECT_EQ(readDos("FILE.LST"), c.word);
            dos::changeDirectory("C:\\");
        } else {
            EXPECT_EQ(found->attributes & (dos::ATTR_SYSTEM | dos::ATTR_DIRECTORY), 0);
            EXPECT_EQ(readDos(path), c.word);
        }
    }
    // A listing of the drive shows every link once; none of the outside leaks in.
    EXPECT_FALSE(findOne("C:\\SUB\\CHAIN3\\SECRET.LST", 0x17));
    EXPECT_EQ(readDos("C:\\SUB\\CHAIN3"), "<error 2>");
}

// A directory under /tmp whose name is an 8.3 name: its short name stays
// the same however /tmp changes meanwhile.
struct StableTempDir {
    StableTempDir() {
        char pattern[] = "/tmp/QXXXXXX";
        if (::mkdtemp(pattern)) path = pattern;
    }
    ~StableTempDir() {
        if (!path.empty()) fixture::removeTree(path);
    }
    std::string path;
};

TEST_P(Links, OnADriveOfTheWholeHostNothingLeaves) {
    StableTempDir base;
    ASSERT_FALSE(base.path.empty());
    buildLinks(base.path);
    mapDrives("C=/");
    dos::resolveBeneathByWalk(GetParam());
    const std::string c = dos::dosPathOf((base.path + "/c").c_str()).value_or("<none>");
    auto root = findOne(c + "\\ROOT", 0x17);
    ASSERT_TRUE(root) << c;
    EXPECT_EQ(root->attributes, dos::ATTR_DIRECTORY | dos::ATTR_SYSTEM);
    EXPECT_TRUE(findOne(c + "\\ROOT\\TMP", 0x10)) << "the host root through the link";
    ASSERT_FALSE(dos::changeDirectory((c + "\\ROOT").c_str()).carry);
    EXPECT_EQ(readDos(c + "\\UP\\OUTSIDE\\SECRET.LST"), "secret");
    EXPECT_EQ(readDos(c + "\\CHAIN1\\SECRET.LST"), "secret");
    EXPECT_EQ(readDos(c + "\\ABSOUT\\SECRET.LST"), "secret");
    EXPECT_EQ(readDos(c + "\\OUT.LST"), "secret");
}

INSTANTIATE_TEST_SUITE_P(Resolution, Links, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "PerComponentWalk" : "Kernel";
                         });

} // namespace
