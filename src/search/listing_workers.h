// The listings of a tree search opened, read and scanned on worker threads.
// The walk stays on its own thread with everything the DOS services hold: it
// prepares each listing's open there (the name, the checks) and hands it in;
// a worker opens, reads and scans it with a file reader of its own. Findings
// come back in the order they were handed in, so that the sink hears exactly
// what one thread would have told it.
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
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ListingWorkers {
  public:
    // Starts `threads` workers (fewer when the host gives fewer), and more up
    // to `mostThreads` while their reads wait for the disk more than they
    // scan (the disk's queue is kept full); at most `window` findings are
    // held at once.
    ListingWorkers(int threads, const SearchPattern& pattern, std::size_t window,
                   int mostThreads = 0);
    ~ListingWorkers(); // drops what is held and ends the workers
    ListingWorkers(const ListingWorkers&) = delete;
    ListingWorkers& operator=(const ListingWorkers&) = delete;

    // Workers that started; 0 when none could.
    std::size_t workerCount() const { return workers_.size(); }

    // A listing whose open is prepared, to be opened and scanned. `open` is
    // taken; a spent one comes back in it, for the next prepareOpen to use.
    void addListing(const std::string& entry, dos::PreparedOpen& open);
    // A listing or directory passed over, known at once: told in its turn.
    void addListingPassedOver(const std::string& entry, const PassOver& why);
    void addDirectoryPassedOver(const std::string& path, const PassOver& why);

    // Hands what was added to the workers now (else it goes in batches).
    void handOver();

    bool empty() const { return held_ == 0; }
    bool full() const { return held_ >= window_; }
    // Tells the sink the findings at the head that are finished, in order.
    void deliverFinished(SearchSink& sink);
    // Waits up to `wait` until the first finding held is finished, or with
    // `ahead` every one up to that many after it (or the last); true when they
    // are or nothing is held.
    bool waitForHead(std::chrono::milliseconds wait, std::size_t ahead = 0);
    std::size_t window() const { return window_; }
    // Drops every finding held: workers give up their listing at its next
    // block. Returns when no worker holds one any more.
    void dropAll();

  private:
    enum class Kind { Scan, ListingPassedOver, DirectoryPassedOver };
    struct Slot {
        Kind kind = Kind::Scan;
        std::string entry;
        PassOver why;
        dos::PreparedOpen open;
        ListingScan scan;
        bool openOnServices = false; // the worker could not open it (see FileReader)
        std::atomic<bool> finished{false};
    };

    Slot& add(Kind kind, const std::string& entry);
    // Starts up to `count` more workers; on the walk's thread.
    void start(std::size_t count);
    // More workers when the reads wait for the disk: as many again.
    void growWhenWaiting();
    // The finding held `k` places after the first (k < held_).
    Slot& heldAt(std::size_t k) { return *slots_[(first_ + k) % slots_.size()]; }
    void work();
    void scan(Slot& slot, dos::FileReader& reader);
    void deliver(Slot& slot, SearchSink& sink);

    const SearchPattern& pattern_;
    const std::size_t window_;
    // The findings held, a ring in walk order from first_: the walk's thread
    // adds and removes them. A slot is used again with the room its strings
    // and its prepared open already have, so that a listing allocates nothing.
    // Listings fill the window at most; directories passed over one after
    // another may go past it, and the ring grows (its slots stay in place).
    std::vector<std::unique_ptr<Slot>> slots_;
    std::size_t first_ = 0, held_ = 0;
    std::vector<Slot*> batch_; // added, not yet handed to the workers
    std::mutex mutex_;
    std::condition_variable workToDo_, finished_;
    std::deque<Slot*> queue_; // handed over, not yet taken by a worker; under mutex_
    int idle_ = 0;            // workers waiting for work, under mutex_
    bool ending_ = false;     // under mutex_
    std::atomic<const Slot*> awaited_{nullptr}; // the finding the walk waits for
    std::atomic<bool> dropped_{false};
    std::atomic<int> busy_{0}; // workers scanning what they took
    const std::size_t most_;
    std::atomic<std::size_t> started_{0}; // workers_.size(), for the workers
    // A worker's listings waited for the disk at least once each: more
    // workers keep more reads in the disk's queue.
    std::atomic<bool> diskWaits_{false};
    std::vector<std::thread> workers_; // the walk's thread starts and ends them
};
