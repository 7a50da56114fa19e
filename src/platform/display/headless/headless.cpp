// The headless backend: surfaces kept in memory, input from a script, a
// virtual clock that moves only while the program waits.
#include "platform/display/headless/headless.h"

#include "platform/display/screen_setting.h"

#include <algorithm>
#include <cstdlib>

namespace display {

namespace {

// How many times endOfScript asks the windows to close before it throws instead.
constexpr int kClosingRounds = 4;

// A value that cannot be read keeps the default; the program's entry refuses
// it before a backend is made.
void parseScreen(int* w, int* h) {
    if (const std::optional<ScreenSize> s = readScreenSetting(std::getenv("QOR_SCREEN"), nullptr)) {
        *w = s->width;
        *h = s->height;
    }
}

} // namespace

HeadlessBackend::HeadlessBackend() {
    parseScreen(&screenW_, &screenH_);
}

// Ids count upwards and a destroyed surface's id is not handed out again, so a late call with an
// old id finds nothing and is ignored.
SurfaceId HeadlessBackend::createSurface(int x, int y, int width, int height) {
    const SurfaceId id = next_++;
    SurfaceState& s = surfaces_[id];
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    return id;
}

// Dialogs kept above the destroyed surface fall back to 0, so that none refers to an id that is
// gone.
void HeadlessBackend::destroySurface(SurfaceId id) {
    surfaces_.erase(id);
    for (auto& [other, s] : surfaces_)
        if (s.above == id) s.above = 0;
}

// Showing also ends a minimised state; hiding leaves that flag as it was.
void HeadlessBackend::showSurface(SurfaceId id, bool visible) {
    const auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return;
    it->second.visible = visible;
    if (visible) it->second.minimized = false;
}

void HeadlessBackend::moveSurface(SurfaceId id, int x, int y, int width, int height) {
    const auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return;
    it->second.x = x;
    it->second.y = y;
    it->second.width = width;
    it->second.height = height;
}

void HeadlessBackend::setTitle(SurfaceId id, const std::string& utf8) {
    const auto it = surfaces_.find(id);
    if (it != surfaces_.end()) it->second.title = utf8;
}

// The pixels are copied, so the caller's array need not outlive the call. Unusable arguments leave
// the former icon in place.
void HeadlessBackend::setIcon(SurfaceId id, int width, int height, const std::uint32_t* argb) {
    const auto it = surfaces_.find(id);
    if (it == surfaces_.end() || width <= 0 || height <= 0 || argb == nullptr) return;
    it->second.iconWidth = width;
    it->second.iconHeight = height;
    it->second.icon.assign(argb, argb + std::size_t(width) * std::size_t(height));
}

// Counts the requests only; no stacking order is kept.
void HeadlessBackend::raiseSurface(SurfaceId id) {
    const auto it = surfaces_.find(id);
    if (it != surfaces_.end()) ++it->second.raised;
}

void HeadlessBackend::setDialogOver(SurfaceId dialog, SurfaceId over) {
    const auto it = surfaces_.find(dialog);
    if (it == surfaces_.end()) return;
    // Recorded at the first call only, since a dialog is to be marked before it is shown. A later
    // call may change `over` without altering this record.
    if (!it->second.dialog) it->second.markedWhenHidden = !it->second.visible;
    it->second.dialog = true;
    it->second.above = over != dialog && surfaces_.count(over) ? over : 0;
}

// Sets the flag without queueing a Minimized event.
void HeadlessBackend::minimizeSurface(SurfaceId id) {
    const auto it = surfaces_.find(id);
    if (it != surfaces_.end()) it->second.minimized = true;
}

void HeadlessBackend::present(SurfaceId id, int width, int height, const std::uint32_t* pixels,
                              const SurfaceRect* changed, int count) {
    const auto it = surfaces_.find(id);
    if (it == surfaces_.end() || width < 0 || height < 0 ||
        (pixels == nullptr && width * height > 0) || count < 0 || (count > 0 && !changed))
        return;
    SurfaceState& s = it->second;
    s.width = width;
    s.height = height;
    s.lastChanged.clear();
    // The size is compared with that of the stored frame, not with the surface's own, because
    // moveSurface changes the latter without touching the pixels. Copying parts into a buffer of
    // another size would misplace rows or run past its end.
    if (width != s.framedWidth || height != s.framedHeight || s.presents == 0) {
        s.pixels.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
        s.framedWidth = width;
        s.framedHeight = height;
        s.lastChanged.push_back(SurfaceRect{0, 0, width, height});
        ++s.presents;
        return;
    }
    // Only the parts that changed are copied, each cut to the frame.
    for (int i = 0; i < count; ++i) {
        // In a 100 x 50 frame, a part at (90, 40) of size 30 x 20 is cut to x 90 to 100 and y 40
        // to 50, so 10 x 10 pixels are copied, the first row from index 40 * 100 + 90 = 4090.
        const int x0 = std::max(changed[i].x, 0), y0 = std::max(changed[i].y, 0);
        const int x1 = std::min(changed[i].x + changed[i].width, width);
        const int y1 = std::min(changed[i].y + changed[i].height, height);
        if (x0 >= x1 || y0 >= y1) continue;
        s.lastChanged.push_back(SurfaceRect{x0, y0, x1 - x0, y1 - y0});
        for (int y = y0; y < y1; ++y) {
            const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x0);
            std::copy_n(pixels + at, x1 - x0, s.pixels.begin() + std::ptrdiff_t(at));
        }
    }
    // A present with no changed parts still counts as one.
    ++s.presents;
}

void HeadlessBackend::screenSize(int* width, int* height) {
    if (width) *width = screenW_;
    if (height) *height = screenH_;
}

// Keeps the queue sorted by time, which waitEvent relies on when it looks at the front alone. With
// the clock at 100 and events due at 100 and 150, a delay of 20 gives 120 and a place between
// them. Events due at the same time stay in the order injected.
void HeadlessBackend::inject(Event e, std::uint32_t delayMs) {
    e.timeMs = now_ + delayMs;
    auto it = input_.end();
    while (it != input_.begin() && std::prev(it)->timeMs > e.timeMs)
        --it;
    input_.insert(it, std::move(e));
}

// The program waits although the script has ended: the run has failed. Its
// windows are asked to close so that it can end on its own.
void HeadlessBackend::endOfScript() {
    // The first failure's text is kept, as later rounds would only repeat it.
    if (failure_.empty())
        failure_ =
            "the program waits for input after its script ended (last step: " + lastLabel_ + ")";
    if (++idleAfterEnd_ > kClosingRounds) throw ScriptExhausted(failure_);
    for (const auto& [id, s] : surfaces_) {
        if (!s.visible) continue;
        Event close;
        close.type = EventType::Close;
        close.surface = id;
        inject(close);
    }
    Event esc;
    esc.type = EventType::KeyDown;
    esc.virtualKey = 0x1B;
    inject(esc);
    // inject takes its own copy, so changing the type here leaves the queued KeyDown alone.
    esc.type = EventType::KeyUp;
    inject(esc);
}

// Serves queued input first, then the script, and treats a wait with neither as a failed run.
// While input is queued, even if not yet due, no further script step runs.
std::optional<Event> HeadlessBackend::waitEvent(int timeoutMs) {
    for (;;) {
        if (!input_.empty()) {
            const std::uint32_t due = input_.front().timeMs;
            // The clock jumps instead of sleeping. At 100 with an event due at 130, a wait of 20
            // ends empty at 120, and the next one returns the event at 130. A negative timeout is
            // tested first, so it is never converted to unsigned.
            if (timeoutMs < 0 || due <= now_ + std::uint32_t(timeoutMs)) {
                if (due > now_) now_ = due;
                Event e = std::move(input_.front());
                input_.pop_front();
                return e;
            }
            now_ += std::uint32_t(timeoutMs);
            return std::nullopt;
        }
        if (!script_.empty()) {
            // A poll runs only a step marked for it; other steps stay until the program really
            // waits.
            if (timeoutMs == 0 && !script_.front().atPoll) return std::nullopt;
            ScriptStep step = std::move(script_.front());
            // The step leaves the queue before its action runs, so an action that waits for input
            // itself does not start the same step again.
            script_.pop_front();
            lastLabel_ = step.label.empty() ? "(unnamed step)" : step.label;
            if (step.action) step.action();
            // A step may also have posted messages or changed windows: the
            // program looks at its own queue before waiting again.
            if (input_.empty()) return std::nullopt;
            // The step injected input: the loop goes round to apply the same timeout to it.
            continue;
        }
        if (timeoutMs == 0) return std::nullopt;
        // Either throws, or queues events that are due now and that the next round returns.
        endOfScript();
    }
}

} // namespace display
