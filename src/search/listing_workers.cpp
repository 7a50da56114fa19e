#include "search/listing_workers.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// Listings handed to the workers together: fewer wake-ups and locks per
// listing where listings are small.
constexpr std::size_t batchSize = 32;
// Listings a worker takes at once, at most.
constexpr std::size_t mostTaken = 4;

} // namespace

ListingWorkers::ListingWorkers(int threads, const SearchPattern& pattern, std::size_t window,
                               int mostThreads)
    : pattern_(pattern), window_(window < 1 ? 1 : window),
      most_(std::size_t(std::max({threads, mostThreads, 0}))) {
    for (std::size_t i = 0; i < window_; ++i)
        slots_.push_back(std::make_unique<Slot>());
    start(std::size_t(std::max(threads, 0)));
}

void ListingWorkers::start(std::size_t count) {
    for (std::size_t i = 0; i < count && workers_.size() < most_; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break; // the host gives no more threads: fewer workers do
        }
        started_.store(workers_.size());
    }
}

void ListingWorkers::growWhenWaiting() {
    if (workers_.size() >= most_ || workers_.empty() ||
        !diskWaits_.exchange(false, std::memory_order_relaxed))
        return;
    start(workers_.size());
}

ListingWorkers::~ListingWorkers() {
    dropAll();
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    workToDo_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

ListingWorkers::Slot& ListingWorkers::add(Kind kind, const std::string& entry) {
    // A free slot's last finding was told, and no worker holds it any more.
    if (held_ == slots_.size()) {
        std::rotate(slots_.begin(), slots_.begin() + std::ptrdiff_t(first_), slots_.end());
        first_ = 0;
        slots_.push_back(std::make_unique<Slot>());
    }
    Slot& slot = heldAt(held_++);
    slot.kind = kind;
    slot.entry.assign(entry);
    slot.scan.opened = slot.scan.hit = slot.scan.readFailed = slot.scan.stopped = false;
    slot.scan.dosError = 0;
    slot.scan.hostText.clear();
    slot.openOnServices = false;
    slot.finished.store(false, std::memory_order_relaxed);
    return slot;
}

void ListingWorkers::addListing(const std::string& entry, dos::PreparedOpen& open) {
    Slot& slot = add(Kind::Scan, entry);
    std::swap(slot.open, open); // the slot's former one goes back to the walk for the next
    batch_.push_back(&slot);
    if (batch_.size() >= batchSize) handOver();
}

void ListingWorkers::addListingPassedOver(const std::string& entry, const PassOver& why) {
    Slot& slot = add(Kind::ListingPassedOver, entry);
    slot.why = why;
    slot.finished.store(true, std::memory_order_relaxed);
}

void ListingWorkers::addDirectoryPassedOver(const std::string& path, const PassOver& why) {
    Slot& slot = add(Kind::DirectoryPassedOver, path);
    slot.why = why;
    slot.finished.store(true, std::memory_order_relaxed);
}

void ListingWorkers::handOver() {
    growWhenWaiting();
    if (batch_.empty()) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        queue_.insert(queue_.end(), batch_.begin(), batch_.end());
        // A worker that is awake takes this batch when it is done with its
        // own; one asleep is woken only when none is awake or work piles up.
        wake = idle_ > 0 && (std::size_t(idle_) == started_.load() || queue_.size() > batchSize);
    }
    batch_.clear();
    // One worker is woken; it wakes the next while work is left, so that the
    // walk's thread pays for one wake-up per batch at most.
    if (wake) workToDo_.notify_one();
}

void ListingWorkers::work() {
    dos::FileReader reader; // the worker's own, with its read-ahead buffer
    std::vector<Slot*> taken;
    // The blocks this thread had read after its last listings: between two
    // takes it reads nothing, so one look after each take tells what it read.
    long blocks = started_.load(std::memory_order_relaxed) < most_ ? dos::threadBlocksRead() : 0;
    for (;;) {
        taken.clear();
        bool wakeNext = false;
        {
            std::unique_lock lock(mutex_);
            if (queue_.empty()) {
                ++idle_;
                workToDo_.wait(lock, [this] { return ending_ || !queue_.empty(); });
                --idle_;
                if (queue_.empty()) return; // ending
            }
            // A share of what waits, so that the workers take turns at the
            // lock less often and still split a short queue.
            const std::size_t share = std::clamp<std::size_t>(
                queue_.size() / std::max<std::size_t>(started_.load(), 1), 1, mostTaken);
            for (std::size_t i = 0; i < share; ++i) {
                taken.push_back(queue_.front());
                queue_.pop_front();
            }
            busy_.fetch_add(1);
            wakeNext = !queue_.empty() && idle_ > 0;
        }
        if (wakeNext) workToDo_.notify_one();
        // Whether these listings came from the disk, while more workers may come.
        const bool counting = started_.load(std::memory_order_relaxed) < most_;
        for (Slot* slot : taken) {
            scan(*slot, reader);
            slot->finished.store(true);
            // The walk waits for this finding: it is told at once.
            if (awaited_.load() == slot) {
                std::lock_guard lock(mutex_);
                finished_.notify_all();
            }
        }
        if (counting) {
            const long now = dos::threadBlocksRead();
            if (now - blocks >= long(taken.size()))
                diskWaits_.store(true, std::memory_order_relaxed);
            blocks = now;
        }
        // dropAll waits for the last busy worker.
        if (busy_.fetch_sub(1) == 1 && dropped_.load()) {
            std::lock_guard lock(mutex_);
            finished_.notify_all();
        }
    }
}

// The worker's part of scanListing: open, read to the first hit or the end,
// close; the host's words for a failure come from the worker's reader.
void ListingWorkers::scan(Slot& slot, dos::FileReader& reader) {
    slot.scan =
        scanPreparedListing(slot.open, reader, pattern_, nullptr, &dropped_, slot.openOnServices);
}

void ListingWorkers::deliver(Slot& slot, SearchSink& sink) {
    switch (slot.kind) {
    case Kind::Scan:
        dos::settleOpen(slot.open);
        // An entry that became a link since its directory was read is opened
        // here, by its path, as one thread opens every listing.
        reportScan(slot.entry, slot.openOnServices ? scanListing(slot.entry, pattern_) : slot.scan,
                   sink);
        break;
    case Kind::ListingPassedOver: sink.listingPassedOver(slot.entry, slot.why); break;
    case Kind::DirectoryPassedOver: sink.directoryPassedOver(slot.entry, slot.why); break;
    }
}

void ListingWorkers::deliverFinished(SearchSink& sink) {
    while (held_ > 0 && heldAt(0).finished.load(std::memory_order_acquire)) {
        deliver(heldAt(0), sink);
        first_ = (first_ + 1) % slots_.size();
        --held_;
    }
}

bool ListingWorkers::waitForHead(std::chrono::milliseconds wait, std::size_t ahead) {
    if (held_ == 0) return true;
    handOver();
    // The last of them first, then any earlier one still read: not the last
    // alone, since while an earlier one is still read the wait would end at
    // once and a full window would spin; not each in turn from the first,
    // since the walk would then be woken about once per listing. The workers
    // take the listings in order, so the last is mostly finished after the
    // others.
    const std::size_t last = std::min(ahead, held_ - 1);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::unique_lock lock(mutex_);
    for (std::size_t k = 0; k <= last + 1; ++k) {
        const Slot& awaited = heldAt(k == 0 ? last : k - 1);
        if (awaited.finished.load()) continue;
        awaited_.store(&awaited);
        const bool finished =
            finished_.wait_until(lock, deadline, [&awaited] { return awaited.finished.load(); });
        awaited_.store(nullptr);
        if (!finished) return false;
    }
    return true;
}

void ListingWorkers::dropAll() {
    batch_.clear();
    dropped_.store(true);
    {
        std::unique_lock lock(mutex_);
        queue_.clear();
        finished_.wait(lock, [this] { return busy_.load() == 0; });
    }
    for (std::size_t k = 0; k < held_; ++k)
        if (heldAt(k).kind == Kind::Scan) dos::settleOpen(heldAt(k).open);
    first_ = held_ = 0;
    dropped_.store(false);
}
