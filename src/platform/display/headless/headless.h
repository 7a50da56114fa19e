// The headless backend: no screen. Input comes from a script of steps run
// whenever the program waits for input; time is virtual.
//
// waitEvent(timeout): with input queued, the first event is returned when it
// is due within the timeout (the clock moves to its time); otherwise the clock
// moves by the timeout and nothing comes. With nothing queued, the next script
// step runs (a poll, timeout 0, runs only steps marked atPoll) and it looks
// again (a step that queued no input returns nothing at once, so that the
// program can see what the step posted). When the script has ended and the program still waits
// (timeout not 0), the run has failed: failure() says so and names the last step, a Close for every
// visible surface and an Escape key are injected, and after a few such rounds ScriptExhausted is
// thrown.
#pragma once

#include "platform/display/display.h"

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace display {

// Thrown from waitEvent when the program keeps waiting for input after its
// script has ended and the closing rounds did not end it either, so that a
// test can never hang.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptStep {
    std::function<void()> action; // queues input (inject) and/or checks state
    bool atPoll = false;          // also run from a poll (timeout 0), e.g. a check during a search
    std::string label;            // for failure messages
};

class HeadlessBackend : public Backend {
  public:
    HeadlessBackend(); // screen size from QOR_SCREEN, default 640x480
    const char* name() const override { return "headless"; }

    SurfaceId createSurface(int x, int y, int width, int height) override;
    void destroySurface(SurfaceId id) override;
    void showSurface(SurfaceId id, bool visible) override;
    void moveSurface(SurfaceId id, int x, int y, int width, int height) override;
    void setTitle(SurfaceId id, const std::string& utf8) override;
    void setIcon(SurfaceId id, int width, int height, const std::uint32_t* argb) override;
    void raiseSurface(SurfaceId id) override;
    void minimizeSurface(SurfaceId id) override;
    void setDialogOver(SurfaceId dialog, SurfaceId over) override;
    using Backend::present;
    void present(SurfaceId id, int width, int height, const std::uint32_t* pixels,
                 const SurfaceRect* changed, int count) override;
    void setCursor(CursorShape shape) override { cursor_ = shape; }
    void screenSize(int* width, int* height) override;
    void setClipboardText(const std::string& utf8) override { clipboard_ = utf8; }
    std::optional<std::string> clipboardText() override { return clipboard_; }
    std::optional<Event> waitEvent(int timeoutMs) override;
    std::uint32_t nowMs() override { return now_; }
    int pollIntervalMs() const override { return 0; } // a poll is a look at a deque
    // No frames by default: every change is presented when the queue is idle.
    int frameIntervalMs() const override { return frameIntervalMs_; }
    void setFrameIntervalMs(int ms) { frameIntervalMs_ = ms; } // for tests of the pacing
    bool pacesDrawnFrames() const override { return pacesDrawnFrames_; }
    void setPacesDrawnFrames(bool paced) { pacesDrawnFrames_ = paced; } // the same

    // Script and input.
    void addStep(ScriptStep step) { script_.push_back(std::move(step)); }
    void inject(Event e, std::uint32_t delayMs = 0); // stamped now + delay, kept in time order
    bool inputPending() const { return !input_.empty(); }
    std::size_t stepsLeft() const { return script_.size(); }
    const std::string& lastStep() const { return lastLabel_; }
    void advance(std::uint32_t ms) { now_ += ms; }
    bool scriptDone() const { return script_.empty(); }
    // Set when the program waited for input after the script ended.
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // What the backend shows.
    struct SurfaceState {
        int x = 0, y = 0, width = 0, height = 0;
        bool visible = false;
        std::string title;
        std::vector<std::uint32_t> pixels;
        int iconWidth = 0, iconHeight = 0;
        std::vector<std::uint32_t> icon;
        bool minimized = false;
        int presents = 0;                      // how often pixels were handed over
        std::vector<SurfaceRect> lastChanged;  // the parts taken from the last of them
        int framedWidth = 0, framedHeight = 0; // the size `pixels` hold
        int raised = 0;                        // how often it was raised
        bool dialog = false;                   // shown as a dialog box
        SurfaceId above = 0;                   // a dialog box: the surface it is kept above, 0 all
        bool markedWhenHidden = false;         // it was still hidden when it was made a dialog
    };
    const std::map<SurfaceId, SurfaceState>& surfaces() const { return surfaces_; }
    CursorShape cursor() const { return cursor_; }
    std::optional<std::string>& systemClipboard() { return clipboard_; }

  private:
    std::map<SurfaceId, SurfaceState> surfaces_;
    std::deque<ScriptStep> script_;
    std::deque<Event> input_;
    std::optional<std::string> clipboard_;
    CursorShape cursor_ = CursorShape::Arrow;
    SurfaceId next_ = 1;
    std::uint32_t now_ = 1000;
    int frameIntervalMs_ = 0;
    bool pacesDrawnFrames_ = false;
    int screenW_ = 640, screenH_ = 480;
    int idleAfterEnd_ = 0;
    std::string failure_;
    std::string lastLabel_ = "(none)";

    void endOfScript();
};

} // namespace display
