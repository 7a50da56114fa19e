#include "search/listing_workers.h"

#include "search/block_scan.h"
#include "search/line_reader.h"

#include <system_error>
#include <utility>

ListingWorkers::ListingWorkers(int threads, const SearchPattern& pattern, std::size_t window)
    : pattern_(pattern), window_(window < 1 ? 1 : window) {
    for (int i = 0; i < threads; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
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

void ListingWorkers::add(Slot slot) {
    Slot& held = slots_.emplace_back(std::move(slot));
    if (held.kind != Kind::Scan) {
        std::lock_guard lock(mutex_);
        held.finished = true;
        return;
    }
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&held);
        wake = idle_ > 0;
    }
    if (wake) workToDo_.notify_one();
}

void ListingWorkers::addListing(const std::string& entry, dos::DetachedFile file) {
    Slot slot;
    slot.entry = entry;
    slot.file.emplace(std::move(file));
    add(std::move(slot));
}

void ListingWorkers::addListingPassedOver(const std::string& entry, const PassOver& why) {
    Slot slot;
    slot.kind = Kind::ListingPassedOver;
    slot.entry = entry;
    slot.why = why;
    add(std::move(slot));
}

void ListingWorkers::addDirectoryPassedOver(const std::string& path, const PassOver& why) {
    Slot slot;
    slot.kind = Kind::DirectoryPassedOver;
    slot.entry = path;
    slot.why = why;
    add(std::move(slot));
}

void ListingWorkers::work() {
    for (;;) {
        Slot* slot = nullptr;
        {
            std::unique_lock lock(mutex_);
            ++idle_;
            workToDo_.wait(lock, [this] { return ending_ || !queue_.empty(); });
            --idle_;
            if (queue_.empty()) return; // ending
            slot = queue_.front();
            queue_.pop_front();
            ++busy_;
        }
        scan(*slot);
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            slot->finished = true;
            --busy_;
            wake = headWaited_;
        }
        if (wake) finished_.notify_all();
    }
}

// The worker's part of scanListing: the open file is read through its
// detached form; the host's words for a failed read come from it too.
void ListingWorkers::scan(Slot& slot) {
    ListingReader reader;
    reader.open = true;
    reader.detached = &*slot.file;
    reader.cancelled = &dropped_;
    slot.scan.opened = true;
    slot.scan.hit = scanOpenListing(reader, pattern_);
    if (reader.readFailed) {
        slot.scan.readFailed = true;
        slot.scan.dosError = reader.readError;
        slot.scan.hostText = slot.file->errorText();
    }
    slot.file->close();
}

void ListingWorkers::deliver(Slot& slot, SearchSink& sink) {
    switch (slot.kind) {
    case Kind::Scan:
        dos::settleFile(*slot.file);
        reportScan(slot.entry, slot.scan, sink);
        break;
    case Kind::ListingPassedOver: sink.listingPassedOver(slot.entry, slot.why); break;
    case Kind::DirectoryPassedOver: sink.directoryPassedOver(slot.entry, slot.why); break;
    }
}

void ListingWorkers::deliverFinished(SearchSink& sink) {
    while (!slots_.empty()) {
        {
            std::lock_guard lock(mutex_);
            if (!slots_.front().finished) return;
        }
        // Out of the deque before the sink hears of it, so that a sink that
        // throws leaves nothing told twice.
        Slot slot = std::move(slots_.front());
        slots_.pop_front();
        deliver(slot, sink);
    }
}

bool ListingWorkers::waitForHead(std::chrono::milliseconds wait) {
    if (slots_.empty()) return true;
    Slot& head = slots_.front();
    std::unique_lock lock(mutex_);
    headWaited_ = true;
    const bool finished = finished_.wait_for(lock, wait, [&head] { return head.finished; });
    headWaited_ = false;
    return finished;
}

void ListingWorkers::dropAll() {
    dropped_.store(true, std::memory_order_relaxed);
    {
        std::unique_lock lock(mutex_);
        queue_.clear();
        headWaited_ = true;
        finished_.wait(lock, [this] { return busy_ == 0; });
        headWaited_ = false;
    }
    for (Slot& slot : slots_)
        if (slot.file) dos::settleFile(*slot.file);
    slots_.clear();
    dropped_.store(false, std::memory_order_relaxed);
}
