// The listings of a tree search read and scanned on worker threads. The walk
// stays on its own thread with everything the DOS services hold: it opens
// each listing there, detaches the open file and hands it in, and a worker
// reads and scans it. Findings come back in the order they were handed in,
// so that the sink hears exactly what one thread would have told it.
#pragma once

#include "platform/dos/dos.h"
#include "search/listing_scan.h"
#include "search/search_pattern.h"
#include "search/search_sink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ListingWorkers {
  public:
    // Starts `threads` workers (fewer when the host gives fewer); at most
    // `window` findings are held at once.
    ListingWorkers(int threads, const SearchPattern& pattern, std::size_t window);
    ~ListingWorkers(); // drops what is held and ends the workers
    ListingWorkers(const ListingWorkers&) = delete;
    ListingWorkers& operator=(const ListingWorkers&) = delete;

    // Workers that started; 0 when none could.
    std::size_t workerCount() const { return workers_.size(); }

    // An opened listing, detached, to be scanned.
    void addListing(const std::string& entry, dos::DetachedFile file);
    // A listing or directory passed over, known at once: told in its turn.
    void addListingPassedOver(const std::string& entry, const PassOver& why);
    void addDirectoryPassedOver(const std::string& path, const PassOver& why);

    bool empty() const { return slots_.empty(); }
    bool full() const { return slots_.size() >= window_; }
    // Tells the sink the findings at the head that are finished, in order.
    void deliverFinished(SearchSink& sink);
    // Waits up to `wait` for the first finding held to be finished; true when
    // it is or nothing is held.
    bool waitForHead(std::chrono::milliseconds wait);
    // Drops every finding held: workers give up their listing at its next
    // block. Returns when no worker holds one any more.
    void dropAll();

  private:
    enum class Kind { Scan, ListingPassedOver, DirectoryPassedOver };
    struct Slot {
        Kind kind = Kind::Scan;
        std::string entry;
        PassOver why;
        std::optional<dos::DetachedFile> file;
        ListingScan scan;
        bool finished = false; // under mutex_
    };

    void add(Slot slot);
    void work();
    void scan(Slot& slot);
    static void deliver(Slot& slot, SearchSink& sink);

    const SearchPattern& pattern_;
    const std::size_t window_;
    std::deque<Slot> slots_; // in walk order; the walk's thread adds and removes
    std::mutex mutex_;
    std::condition_variable workToDo_, finished_;
    std::deque<Slot*> queue_; // not yet taken by a worker, under mutex_
    int idle_ = 0;            // workers waiting for work, under mutex_
    int busy_ = 0;            // workers scanning, under mutex_
    bool headWaited_ = false; // the walk waits for the head, under mutex_
    bool ending_ = false;     // under mutex_
    std::atomic<bool> dropped_{false};
    std::vector<std::thread> workers_;
};
