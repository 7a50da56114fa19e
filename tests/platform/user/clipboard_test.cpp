// The clipboard: open, empty, set, get and close with CF_TEXT; another owner
// holding it open; the mirror to and from the backend's system clipboard.
#include "platform/display/headless/headless.h"
#include "platform/kernel/kernel.h"
#include "platform/user/clipboard_testing.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

class Clipboard : public testing::Test {
  protected:
    void SetUp() override {
        auto b = std::make_unique<display::HeadlessBackend>();
        backend_ = b.get();
        display::installBackend(std::move(b));
        user::resetUser();
        user::resetClipboard();
    }
    void TearDown() override {
        user::clipboardHeldByOther(false);
        user::resetClipboard();
    }

    static HGLOBAL textBlock(const std::string& s) {
        const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(s.size() + 1));
        auto* p = static_cast<char*>(GlobalLock(h));
        std::memcpy(p, s.c_str(), s.size() + 1);
        GlobalUnlock(h);
        return h;
    }
    static std::string textOf(HANDLE h) {
        const auto* p = static_cast<const char*>(GlobalLock(h));
        std::string s = p ? std::string(p) : std::string("<no lock>");
        GlobalUnlock(h);
        return s;
    }
    // Opens, reads CF_TEXT and closes, as a program pasting would.
    static std::string pasted() {
        EXPECT_TRUE(OpenClipboard(0));
        const HANDLE h = GetClipboardData(CF_TEXT);
        std::string s = h ? textOf(h) : std::string("<none>");
        CloseClipboard();
        return s;
    }

    display::HeadlessBackend* backend_ = nullptr;
};

TEST_F(Clipboard, SetTextIsKeptAndMirroredWithLfLineEnds) {
    const std::string text = "Zeile 1\r\nZeile 2 \xE4\xDF\rEnde";
    ASSERT_TRUE(OpenClipboard(0));
    ASSERT_TRUE(EmptyClipboard());
    const HGLOBAL block = textBlock(text);
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    EXPECT_EQ(backend_->systemClipboard(), std::nullopt); // nothing mirrored while open
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(backend_->systemClipboard(), std::string("Zeile 1\nZeile 2 \xC3\xA4\xC3\x9F\rEnde"));

    // Opened again, the program's own bytes come back unchanged (the lone CR too).
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(pasted(), text);
    // The OEM form is made from the text on request.
    ASSERT_TRUE(OpenClipboard(0));
    const HANDLE oem = GetClipboardData(CF_OEMTEXT);
    ASSERT_NE(oem, 0);
    EXPECT_EQ(textOf(oem), std::string("Zeile 1\r\nZeile 2 \x84\xE1\rEnde"));
    CloseClipboard();
}

TEST_F(Clipboard, CallsFollowTheOpenRules) {
    const HGLOBAL block = textBlock("x");
    // Not open: nothing can be changed or read.
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    EXPECT_FALSE(CloseClipboard());
    // Open once only, by the same owner as by any other.
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_FALSE(OpenClipboard(0));
    EXPECT_FALSE(OpenClipboard(7));
    EXPECT_EQ(SetClipboardData(CF_TEXT, 0), 0);      // no delayed rendering
    EXPECT_EQ(SetClipboardData(CF_TEXT, 0x7777), 0); // not a memory block
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(7));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, AnotherProgramHoldingItOpenMakesOpenFail) {
    user::clipboardHeldByOther(true);
    EXPECT_FALSE(OpenClipboard(0));
    EXPECT_FALSE(OpenClipboard(5));
    user::clipboardHeldByOther(false);
    EXPECT_TRUE(OpenClipboard(0));
    // Held while this program has it open: the others cannot take it.
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, TextOfAnotherProgramComesInWithCrLfAndQuestionMarks) {
    backend_->systemClipboard() = std::string("eins\nzwei \xE2\x82\xAC\r\n\xE4\xB8\xAD \xC3\xBC\n");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(pasted(), std::string("eins\r\nzwei \x80\r\n? \xFC\r\n"));
    // Another program empties the system clipboard: nothing is left to paste.
    backend_->systemClipboard() = std::nullopt;
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(pasted(), "<none>");
}

TEST_F(Clipboard, EmptyingMirrorsAnEmptyTextAndReplacingFreesTheOldData) {
    backend_->systemClipboard() = std::string("alt");
    ASSERT_TRUE(OpenClipboard(0));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(backend_->systemClipboard(), std::string());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    const HGLOBAL first = textBlock("erste");
    const HGLOBAL second = textBlock("zweite");
    SetClipboardData(CF_TEXT, first);
    SetClipboardData(CF_TEXT, second);
    EXPECT_EQ(GetClipboardData(CF_TEXT), second);
    EXPECT_EQ(GlobalSize(first), 0u); // the clipboard owned and freed it
    CloseClipboard();
    EXPECT_EQ(backend_->systemClipboard(), std::string("zweite"));

    // Opening and closing without a change leaves the system clipboard alone.
    backend_->systemClipboard() = std::string("fremd");
    ASSERT_TRUE(OpenClipboard(0));
    CloseClipboard();
    EXPECT_EQ(backend_->systemClipboard(), std::string("fremd"));
    EXPECT_EQ(pasted(), "fremd");
}

} // namespace
