// The walk shares one find buffer; each level keeps a 44-byte copy of it while
// it descends, so that the level above resumes its own search afterwards.
// Directory links are system entries to the directory search, so the walk
// never follows one and no loop can hold it. With workers the walk prepares
// each listing's open and hands it to them; what it finds reaches the sink
// through them, in walk order.
#include "search/tree_walk.h"

#include "platform/dos/dos.h"
#include "platform/dos/transfer_area.h"
#include "search/listing_scan.h"
#include "search/listing_workers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view listingMask = "*.LST";
constexpr std::string_view everyEntry = "*.*";
constexpr std::uint8_t findDirectories = dos::ATTR_DIRECTORY;
constexpr std::uint8_t findPlainFiles = 0;
constexpr std::uint8_t notAListing = dos::ATTR_DIRECTORY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM;
// The walk looks at names and kinds only, never at sizes, times or the
// read-only bit: a listing costs the host no status of its own.
constexpr dos::FindDetail namesAndKinds = dos::FindDetail::NamesAndKinds;

// Every path the walk builds in a directory fits the characters that reach
// DOS only while the directory's path and the longer of its masks do; a
// deeper path is never cut, since a cut path names another file or none.
bool directoryFits(const std::string& path) {
    return fitsPathLimit(path + std::string(listingMask));
}

// A failed first search that means the directory could not be read, not that
// it holds nothing the search asked for.
bool cannotSearch(const dos::Regs& r) {
    return r.carry && r.ax != dos::ERROR_FILE_NOT_FOUND && r.ax != dos::ERROR_NO_MORE_FILES;
}

// Right after the failed search, while DOS still has its reason.
PassOver notSearchable(std::uint16_t dosError) {
    return PassOver{PassOverCause::NotSearchable, dosError, dos::lastErrorText()};
}

// How long the walk waits for a worker before it looks at the sink's stop
// again. With the time it gives the listings handed in before a stop, an Esc
// during one long listing ends the search well within 0.2 s.
constexpr std::chrono::milliseconds stopLook{25};
// After a stop the listings handed in before it are still told, as one thread
// would have told them, for this long at most; a listing still being read
// then counts as stopped inside it, and it and the rest are dropped.
constexpr std::chrono::milliseconds finishAfterStop{120};
// Findings held at most: enough to keep every worker and the disk's queue
// busy across directories of few listings; each may hold a directory open.
// Where listings are small the walk hands them in about as fast as the
// workers read them: a window of only 32 per worker then fills at every
// listing that takes a little longer, and the walk waits while workers
// idle (50,000 listings of 2.6 KB on 4 workers: 10 % slower than with 64).
constexpr std::size_t findingsPerWorker = 64;
constexpr std::size_t mostFindingsHeld = 256;

// A listing of one thread's batch: found, prepared and opened ahead, told in
// its turn.
struct ListingAhead {
    std::string entry;
    bool plainFile = false;
    bool prepared = false;
    PassOver why; // the prepared open's failure
    dos::PreparedOpen open;
};

class Walk {
  public:
    // With `threads` above 1 the listings go to workers kept in `pool`.
    // Up to `mostThreads` when the workers' reads wait for the disk. On one
    // thread with a `batch`, a directory's listings are opened and read
    // together.
    Walk(const SearchPattern& pattern, SearchSink& sink, std::optional<ListingWorkers>& pool,
         int threads, int mostThreads, dos::OpenBatch* batch)
        : pattern_(pattern), sink_(sink), pool_(pool), threads_(threads),
          mostThreads_(std::max(threads, mostThreads)), batch_(batch) {
        if (batch_) ahead_.resize(dos::OpenBatch::mostOpens);
    }

    // Visits one directory ("\" or "\DIR\SUB\") and, through itself,
    // everything below it. False: stopped.
    bool directory(const std::string& path) {
        // A tree of many directories and few listings takes long too.
        sink_.betweenSteps();
        if (sink_.stopRequested()) return false;
        if (!directoryFits(path)) {
            directoryPassedOver(path, pathTooLong());
            return true;
        }
        const dos::TransferArea::Copy kept = buffer_.copy();
        bool searchable = true;
        const bool goOn = subdirectories(path, searchable) && (!searchable || listings(path));
        buffer_.restore(kept);
        return goOn;
    }

  private:
    // `searchable` false: the directory could not be searched (told to the sink).
    bool subdirectories(const std::string& path, bool& searchable) {
        dos::Regs r;
        {
            // The files this search meets are passed over: the directory's
            // changes are looked at once for them all, not once per file.
            const dos::ChangesTakenOnce step;
            r = dos::findFirst((path + std::string(everyEntry)).c_str(), findDirectories,
                               namesAndKinds);
            if (cannotSearch(r)) {
                directoryPassedOver(path, notSearchable(r.ax));
                searchable = false;
                return true;
            }
            r = nextSubdirectory(r);
        }
        while (!r.carry) {
            if (!directory(path + buffer_.name() + "\\")) return false;
            const dos::ChangesTakenOnce step;
            r = nextSubdirectory(dos::findNext());
        }
        return true;
    }

    // From the entry found by `r` on, the first that is a subdirectory to
    // walk (or the search's end).
    dos::Regs nextSubdirectory(dos::Regs r) {
        for (; !r.carry; r = dos::findNext()) {
            if (!(buffer_.attribute() & dos::ATTR_DIRECTORY)) continue;
            const char first = buffer_.firstNameByte();
            if (first != '\0' && first != '.') break;
        }
        return r;
    }

    bool listings(const std::string& path) {
        // One step: the changes of the host's directories are taken in when
        // it starts. A listing that changed meanwhile is still opened as a
        // plain file or refused.
        const dos::ChangesTakenOnce step;
        dos::Regs r = dos::findFirst((path + std::string(listingMask)).c_str(), findPlainFiles,
                                     namesAndKinds);
        if (cannotSearch(r)) // it went since its subdirectories were searched
            directoryPassedOver(path, notSearchable(r.ax));
        if (batch_) return listingsTogether(path, r);
        while (!r.carry) {
            const std::string name = buffer_.name();
            const bool plainFile = !(buffer_.attribute() & notAListing);
            // The next entry is asked for before the listing is read.
            r = dos::findNext();
            sink_.betweenListings();
            if (sink_.stopRequested()) return false;
            if (!plainFile) continue;
            // One buffer for every entry's path: a listing costs no allocation.
            entry_.assign(path).append(name);
            startWorkers();
            if (!workers_) {
                if (!listing(entry_)) return false;
            } else if (!handListingOver(entry_)) {
                return false;
            }
        }
        if (workers_) workers_->handOver(); // the workers need not wait for more
        return true;
    }

    // One thread with a batch: the directory's next listings (up to a
    // batch) are found and prepared ahead and opened and read together; each
    // is then told in its turn, after betweenListings and the stop as ever.
    // False: stopped.
    bool listingsTogether(const std::string& path, dos::Regs r) {
        while (!r.carry) {
            std::size_t found = 0;
            std::size_t prepared = 0;
            while (!r.carry && found < ahead_.size()) {
                ListingAhead& a = ahead_[found++];
                a.entry.assign(path).append(buffer_.name());
                a.plainFile = !(buffer_.attribute() & notAListing);
                a.prepared = false;
                r = dos::findNext();
                if (!a.plainFile || !fitsPathLimit(a.entry)) continue;
                const dos::Regs regs = dos::prepareOpen(a.entry.c_str(), a.open);
                if (regs.carry) {
                    a.why = PassOver{PassOverCause::NotOpened, regs.ax, dos::lastErrorText()};
                    continue;
                }
                a.prepared = true;
                opens_[prepared++] = &a.open;
            }
            batch_->openTogether(opens_.data(), prepared);
            for (std::size_t i = 0; i < found; ++i) {
                sink_.betweenListings();
                if (sink_.stopRequested() || !listingAhead(ahead_[i])) {
                    dropAhead(i, found);
                    return false;
                }
            }
        }
        return true;
    }

    // False: stopped while the listing was read.
    bool listingAhead(ListingAhead& a) {
        if (!a.plainFile) return true;
        if (!fitsPathLimit(a.entry)) {
            sink_.listingPassedOver(a.entry, pathTooLong());
            return true;
        }
        if (!a.prepared) {
            sink_.listingPassedOver(a.entry, a.why);
            return true;
        }
        bool onServices = false;
        ListingScan scan =
            scanPreparedListing(a.open, reader_, pattern_, &sink_, nullptr, onServices);
        dos::settleOpen(a.open); // spent: its room used again
        // An entry that became a link since its directory was read is opened
        // by its path, as without a batch.
        if (onServices) scan = scanListing(a.entry, pattern_, &sink_);
        reportScan(a.entry, scan, sink_);
        return !scan.stopped;
    }

    // After a stop: what was opened ahead and not told is let go.
    void dropAhead(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            dos::settleOpen(ahead_[i].open);
    }

    // False: stopped while the listing was read.
    bool listing(const std::string& entry) {
        if (!fitsPathLimit(entry)) {
            sink_.listingPassedOver(entry, pathTooLong());
            return true;
        }
        const ListingScan scan = scanListing(entry, pattern_, &sink_);
        reportScan(entry, scan, sink_);
        return !scan.stopped;
    }

    // With workers: the listing's open is prepared here, and a worker opens
    // and scans it; what is finished meanwhile is told. False: stopped while
    // waiting for room.
    bool handListingOver(const std::string& entry) {
        if (!fitsPathLimit(entry)) {
            workers_->addListingPassedOver(entry, pathTooLong());
        } else {
            const dos::Regs regs = dos::prepareOpen(entry.c_str(), open_);
            if (regs.carry)
                workers_->addListingPassedOver(
                    entry, {PassOverCause::NotOpened, regs.ax, dos::lastErrorText()});
            else
                workers_->addListing(entry, open_);
        }
        workers_->deliverFinished(sink_);
        // A full window waits until half of it is done, not for each
        // listing on its own: fewer waits and wake-ups.
        while (workers_->full())
            if (!waitForWorkers(workers_->window() / 2)) return false;
        return true;
    }

    void directoryPassedOver(const std::string& path, const PassOver& why) {
        if (workers_)
            workers_->addDirectoryPassedOver(path, why);
        else
            sink_.directoryPassedOver(path, why);
    }

    // The workers start when the walk meets its first listing, so that a tree
    // without one starts no thread. Nothing is held before: what was told so
    // far went to the sink at once, in walk order. Where the host gives no
    // thread, the walk goes on alone.
    void startWorkers() {
        if (workersTried_) return;
        workersTried_ = true;
        if (threads_ <= 1) return;
        pool_.emplace(threads_, pattern_,
                      std::min(mostFindingsHeld, findingsPerWorker * std::size_t(threads_)),
                      mostThreads_);
        if (pool_->workerCount() == 0)
            pool_.reset();
        else
            workers_ = &*pool_;
    }

  public:
    // Waits for the first finding held and tells what is finished. A wait
    // that lasts looks at the stop as between listings; false: stopped.
    bool waitForWorkers(std::size_t ahead = 0) {
        const bool finished = workers_->waitForHead(stopLook, ahead);
        workers_->deliverFinished(sink_);
        if (finished) return true;
        sink_.betweenListings();
        return !sink_.stopRequested();
    }

  private:
    const SearchPattern& pattern_;
    SearchSink& sink_;
    std::optional<ListingWorkers>& pool_;
    const int threads_;
    const int mostThreads_;
    bool workersTried_ = false;
    ListingWorkers* workers_ = nullptr;
    dos::TransferArea buffer_;
    std::string entry_;
    dos::PreparedOpen open_; // one prepared open after another, its room used again
    dos::OpenBatch* batch_;
    std::vector<ListingAhead> ahead_;
    std::array<dos::PreparedOpen*, dos::OpenBatch::mostOpens> opens_{};
    // Of the batch's listings, closed before the batch ends; on the
    // services' thread, so what it reads is counted as it goes.
    dos::FileReader reader_{dos::FileReader::Thread::Services};
};

} // namespace

std::optional<std::string> treeStartPath() {
    std::array<char, 68> directory{};
    if (dos::getCurrentDirectory(0, directory.data()).carry) return std::nullopt;
    // Appended, not "x" + string: GCC 12 at -O3 warns falsely of overlap there.
    std::string path(1, '\\');
    path += directory.data();
    if (path.back() != '\\') path += '\\';
    return path;
}

SearchEnd walkTree(const std::string& startPath, const SearchPattern& pattern, SearchSink& sink,
                   int threads, int mostThreads) {
    std::optional<ListingWorkers> workers;
    // One thread opens and reads a directory's listings in batches where the
    // host lets it.
    std::optional<dos::OpenBatch> batch;
    if (threads <= 1) {
        batch.emplace();
        if (!batch->active()) batch.reset();
    }
    Walk walk(pattern, sink, workers, threads, mostThreads, batch ? &*batch : nullptr);
    bool completed = walk.directory(startPath);
    if (workers) {
        while (completed && !workers->empty())
            completed = walk.waitForWorkers();
        if (!completed) {
            const auto deadline = std::chrono::steady_clock::now() + finishAfterStop;
            for (;;) {
                workers->deliverFinished(sink);
                const auto now = std::chrono::steady_clock::now();
                if (workers->empty() || now >= deadline) break;
                workers->waitForHead(
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                    std::chrono::milliseconds(1));
            }
        }
        workers->dropAll();
    }
    return completed ? SearchEnd::Completed : SearchEnd::Stopped;
}
