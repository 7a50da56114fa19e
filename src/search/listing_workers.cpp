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

ListingWorkers::ListingWorkers(int threads, const SearchPattern& pattern, std::size_t window)
    : pattern_(pattern), window_(window < 1 ? 1 : window) {
    // Each worker opens and reads the listings it takes together where the
    // host lets it; the batches are made here, on the walk's thread.
    for (int i = 0; i < threads; ++i)
        batches_.push_back(std::make_unique<dos::OpenBatch>());
    for (int i = 0; i < threads; ++i) {
        try {
            dos::OpenBatch& batch = *batches_[std::size_t(i)];
            workers_.emplace_back([this, &batch] { work(batch); });
        } catch (const std::system_error&) {
            break; // the host gives no more threads: fewer workers do
        }
    }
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
    Slot& slot = slots_.emplace_back();
    slot.kind = kind;
    slot.entry = entry;
    return slot;
}

void ListingWorkers::addListing(const std::string& entry, dos::PreparedOpen open) {
    Slot& slot = add(Kind::Scan, entry);
    slot.open = std::move(open);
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
    if (batch_.empty()) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        queue_.insert(queue_.end(), batch_.begin(), batch_.end());
        // A worker that is awake takes this batch when it is done with its
        // own; one asleep is woken only when none is awake or work piles up.
        wake = idle_ > 0 && (std::size_t(idle_) == workers_.size() || queue_.size() > batchSize);
    }
    batch_.clear();
    // One worker is woken; it wakes the next while work is left, so that the
    // walk's thread pays for one wake-up per batch at most.
    if (wake) workToDo_.notify_one();
}

void ListingWorkers::work(dos::OpenBatch& batch) {
    dos::FileReader reader; // the worker's own, with its read-ahead buffer
    std::vector<Slot*> taken;
    std::vector<dos::PreparedOpen*> opens;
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
            const std::size_t share =
                std::clamp<std::size_t>(queue_.size() / workers_.size(), 1, mostTaken);
            for (std::size_t i = 0; i < share; ++i) {
                taken.push_back(queue_.front());
                queue_.pop_front();
            }
            busy_.fetch_add(1);
            wakeNext = !queue_.empty() && idle_ > 0;
        }
        if (wakeNext) workToDo_.notify_one();
        if (batch.active() && !dropped_.load()) {
            opens.clear();
            for (Slot* slot : taken)
                opens.push_back(&slot->open);
            batch.openTogether(opens.data(), opens.size());
        }
        for (Slot* slot : taken) {
            scan(*slot, reader);
            slot->finished.store(true);
            // The walk waits for this finding: it is told at once.
            if (awaited_.load() == slot) {
                std::lock_guard lock(mutex_);
                finished_.notify_all();
            }
        }
        // dropAll waits for the last busy worker.
        if (busy_.fetch_sub(1) == 1 && dropped_.load()) {
            std::lock_guard lock(mutex_);
            finished_.notify_all();
        }
    }
}

// The worker's part of scanListing, the host's words from its reader.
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
    while (!slots_.empty() && slots_.front().finished.load(std::memory_order_acquire)) {
        deliver(slots_.front(), sink);
        slots_.pop_front();
    }
}

bool ListingWorkers::waitForHead(std::chrono::milliseconds wait, std::size_t ahead) {
    if (slots_.empty()) return true;
    handOver();
    // The last of them first, then any earlier one still read: not the last
    // alone, since while an earlier one is still read the wait would end at
    // once and a full window would spin; not each in turn from the first,
    // since the walk would then be woken about once per listing. The workers
    // take the listings in order, so the last is mostly finished after the
    // others.
    const std::size_t last = std::min(ahead, slots_.size() - 1);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::unique_lock lock(mutex_);
    for (std::size_t k = 0; k <= last + 1; ++k) {
        const Slot& awaited = slots_[k == 0 ? last : k - 1];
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
    for (Slot& slot : slots_)
        dos::settleOpen(slot.open);
    slots_.clear();
    dropped_.store(false);
}
