// "&Kopieren": the clipboard is emptied and receives the text box's selection
// as CF_TEXT; a clipboard held by another program ends in run-time error 67.
#include "platform/user/clipboard_testing.h"
#include "viewer/viewer_run.h"

namespace {

using namespace viewertest;

const std::vector<std::string> listing = numberedLines(8, {{6, "  PRINT a"}});

// Filled in while the script plays, so it must outlive `finish()`. `textAvailable` starts true and
// `focusOnTextBox` false, so that values never recorded fail the tests that check them.
struct Copied {
    std::optional<std::string> clipboard;
    bool textAvailable = true;
    std::optional<std::string> system; // what the backend shows other programs
    bool focusOnTextBox = false;
    std::string expected; // the selected part of the page, read before the copy
};

void recordCopy(Copied* c) {
    script::check([c] {
        c->clipboard = clipboardText();
        c->textAvailable = IsClipboardFormatAvailable(CF_TEXT) != FALSE;
        c->system = script::backend().systemClipboard();
        c->focusOnTextBox = GetFocus() == viewerControl(textBoxId);
    });
}

// Must be queued before the copy. The end offset is exclusive: 10 and 19 give 9 bytes, equal
// offsets an empty string.
void expectSelected(Copied* c) {
    script::check([c] {
        const auto [start, end] = selection();
        c->expected = pageText().substr(std::size_t(start), std::size_t(end - start));
    });
}

// The `before` steps play once the viewer is open and may change the selection. Returns the
// program's exit code.
int runCopy(Copied* c, const std::vector<void (*)()>& before, void (*copy)()) {
    ViewerRun run;
    run.write("TEST.LST", listingOf(listing));
    run.start();
    searchFor("PRINT a");
    clickViewButton();
    for (auto b : before)
        b();
    expectSelected(c);
    copy();
    recordCopy(c);
    clickViewer(closeId);
    quitProgram();
    return run.finish();
}

TEST(CopySelection, RightAfterOpeningCopiesExactlyTheHitLine) {
    struct Case {
        const char* label;
        void (*copy)();
    } cases[] = {
        {"the button", [] { clickViewer(copyId); }},
        {"Alt+K", [] { script::key('K', script::Alt); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Copied c;
        EXPECT_EQ(runCopy(&c, {}, k.copy), 0);
        EXPECT_EQ(c.expected, "  PRINT a");
        EXPECT_EQ(c.clipboard, std::optional<std::string>("  PRINT a")) << "9 bytes, no CR LF";
        EXPECT_EQ(c.system, std::optional<std::string>("  PRINT a"));
        EXPECT_TRUE(c.focusOnTextBox);
    }
}

// The old text is put there first, so an empty clipboard afterwards shows that the copy emptied
// it.
TEST(CopySelection, AfterAScrollStepTheClipboardIsLeftEmpty) {
    Copied c;
    const int code = runCopy(
        &c,
        {[] { script::step([] { putOnClipboard("alter Inhalt"); }, "text of another program"); },
         [] { script::click(viewerControlRef(scrollBarId), upArrow()); }},
        [] { clickViewer(copyId); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(c.expected, "") << "a scroll step selects nothing";
    // The message is evaluated only on failure, when the optional holds a value.
    EXPECT_FALSE(c.clipboard.has_value() && !c.clipboard->empty()) << *c.clipboard;
    EXPECT_FALSE(c.textAvailable);
    EXPECT_TRUE(c.focusOnTextBox);
}

TEST(CopySelection, ASelectionOverThreeLinesKeepsTheirLineBreaks) {
    Copied c;
    // The mouse drags from the middle of line 1 to the middle of line 3 of the page.
    const int code = runCopy(&c, {[] {
        script::drag(viewerControlRef(textBoxId), POINT{30, 16 + 8}, POINT{30, 3 * 16 + 8});
    }},
                             [] { clickViewer(copyId); });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(c.clipboard.has_value());
    EXPECT_EQ(*c.clipboard, c.expected);
    std::size_t breaks = 0;
    for (std::size_t at = c.clipboard->find("\r\n"); at != std::string::npos;
         at = c.clipboard->find("\r\n", at + 2))
        ++breaks;
    EXPECT_EQ(breaks, 2u) << *c.clipboard;
    EXPECT_NE(c.clipboard->find("Zeile 2"), std::string::npos) << "the middle line whole";
    // A bare LF before the first pair would make the left side smaller.
    EXPECT_EQ(c.clipboard->find('\n'), c.clipboard->find("\r\n") + 1) << "CR LF pairs";
}

TEST(CopySelection, AClipboardHeldByAnotherProgramEndsInError67) {
    // Declared before the run and so destroyed after it; the hold is lifted even when the test
    // returns early.
    struct Release {
        ~Release() { user::clipboardHeldByOther(false); }
    } release;
    ViewerRun run;
    run.write("TEST.LST", listingOf(listing));
    run.start();
    searchFor("PRINT a");
    clickViewButton();
    script::step([] { user::clipboardHeldByOther(true); }, "another program holds it");
    clickViewer(copyId);
    std::string text;
    int buttons{};
    script::check([&] {
        const HWND box = script::findTopLevel("Fehler");
        ASSERT_NE(box, 0) << "the error report without a caption of its own";
        for (HWND c = GetWindow(box, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[16] = {};
            GetClassName(c, cls, int(sizeof cls));
            if (std::string(cls) == "Button") ++buttons;
            // Skips statics without text, such as one that holds only an icon.
            if (std::string(cls) == "Static" && script::textOf(c) != "") text = script::textOf(c);
        }
    });
    // Closing the report ends the program with the error number as exit code, so no closing or
    // quitting steps follow.
    script::key(VK_RETURN);
    EXPECT_EQ(run.finish(), 67);
    EXPECT_EQ(text, "QOR-BASIC Runtime Error  067");
    EXPECT_EQ(buttons, 1);
}

} // namespace
