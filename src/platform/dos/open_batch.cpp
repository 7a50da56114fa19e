// Prepared opens carried out together through the host's ring: the opens
// (with the closes the readers left) in one submission, then the first reads
// of the plain files in a second. Where the host opens plain files only
// (regular_open.h), that is all; elsewhere each opened file's status is asked
// in between, by a plain fstat: the ring's statx is carried out on a worker
// thread of the kernel and costs more than the call it saves. Nothing but a
// plain file is ever read, so a FIFO, a device or a link put in a listing's
// place after its find is refused as the reader's own open refuses it.
#include "platform/dos/dos.h"
#include "platform/dos/file_read.h"
#include "platform/dos/host_ring.h"
#include "platform/dos/read_ahead.h"
#include "platform/dos/regular_open.h"
#include "platform/dos/state.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {
namespace {

// Room for the opens of a batch and the closes of the last one.
constexpr unsigned ringEntries = 2 * OpenBatch::mostOpens;
// Each first read has two pages of its own and lands, as the read-ahead's
// reads do, kReadOffset into the first; the bytes before it are the room a
// held read keeps its last bytes in.
constexpr std::size_t slotBytes = 2 * ReadAhead::kPageBytes;
static_assert(ReadAhead::kReadOffset + ReadAhead::kFirstRead <= slotBytes);

// What an answer is for: the tag's kind in its high half, the index of the
// open or close in its low half.
enum class Asked : std::uint64_t { Open = 1, Read = 2, Close = 3 };
std::uint64_t tagOf(Asked what, std::size_t index) {
    return (static_cast<std::uint64_t>(what) << 32) | index;
}
Asked askedOf(std::uint64_t tag) {
    return static_cast<Asked>(tag >> 32);
}
std::size_t indexOf(std::uint64_t tag) {
    return static_cast<std::size_t>(tag & 0xffff'ffffu);
}

} // namespace

struct OpenBatch::State {
    explicit State(bool refused) : ring(refused ? 0 : ringEntries) {}
    HostRing ring;
    std::unique_ptr<char[]> room;
    char* slots = nullptr; // page-aligned, mostOpens slots of slotBytes
    std::vector<int> closeLater;
    std::vector<int> closing; // those handed to the ring, by index
    std::vector<PreparedOpen::Impl*> batch;

    // A submission is counted with the batch's first open, so that a batch
    // on another thread touches no counter of the services; one without an
    // open (the last closes) is counted when the batch ends.
    const std::vector<HostRing::Answer>& submit() {
        const std::vector<HostRing::Answer>& answers = ring.submit();
        if (answers.empty()) return answers;
        if (batch.empty())
            ++ownSubmissions;
        else
            ++batch.front()->submissions;
        return answers;
    }
    std::uint64_t ownSubmissions = 0;

    char* slot(std::size_t i) { return slots + i * slotBytes + ReadAhead::kReadOffset; }

    void makeRoom() {
        if (slots) return;
        const std::size_t bytes = mostOpens * slotBytes;
        room = std::make_unique_for_overwrite<char[]>(bytes + ReadAhead::kPageBytes);
        const auto start = reinterpret_cast<std::uintptr_t>(room.get());
        const std::uintptr_t page =
            (start + ReadAhead::kPageBytes - 1) & ~std::uintptr_t(ReadAhead::kPageBytes - 1);
        slots = room.get() + (page - start);
    }

    // The closes the readers left go first; a close the host never took is
    // made here.
    void queueCloses() {
        closing.swap(closeLater);
        closeLater.clear();
        for (std::size_t i = 0; i < closing.size(); ++i)
            if (!ring.close(closing[i], tagOf(Asked::Close, i))) {
                ::close(closing[i]);
                closing[i] = -1;
            }
    }

    void submitOpens() {
        const std::vector<HostRing::Answer>& answers = submit();
        for (const HostRing::Answer& a : answers) {
            const std::size_t i = indexOf(a.tag);
            if (askedOf(a.tag) == Asked::Close) {
                if (a.result == HostRing::notTaken) ::close(closing[i]);
                continue;
            }
            if (a.result == HostRing::notTaken) continue; // the reader opens it itself
            PreparedOpen::Impl& impl = *batch[i];
            impl.ahead.done = true;
            if (a.result >= 0) {
                impl.fd.reset(a.result);
                impl.ahead.closeLater = &closeLater;
            } else if (impl.regularOnly)
                impl.ahead.openError =
                    -regularOpenAnswer(impl.directoryFd, impl.name.c_str(), a.result);
            else
                impl.ahead.openError = -a.result;
        }
        closing.clear();
    }

    // The status of each file opened, unless it could open as a plain file
    // only: only a plain file is read.
    void checkOpened() {
        for (PreparedOpen::Impl* impl : batch) {
            if (!impl->ahead.done || !impl->fd.valid()) continue;
            if (impl->regularOnly) {
                impl->ahead.regular = true;
                impl->ahead.size = ReadAhead::kSizeUnknown;
                continue;
            }
            struct stat info {};
            ++impl->stats;
            impl->ahead.regular = ::fstat(impl->fd.get(), &info) == 0 && S_ISREG(info.st_mode);
            impl->ahead.size = static_cast<std::uint64_t>(info.st_size);
        }
    }

    void readFirstBlocks() {
        bool any = false;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            PreparedOpen::Impl& impl = *batch[i];
            if (!impl.ahead.regular) continue;
            any |= ring.readFirst(impl.fd.get(), slot(i), unsigned(ReadAhead::kFirstRead),
                                  tagOf(Asked::Read, i));
        }
        if (!any) return;
        const std::vector<HostRing::Answer>& answers = submit();
        for (const HostRing::Answer& a : answers) {
            if (a.result == HostRing::notTaken) continue; // the reader reads it itself
            PreparedOpen::Impl& impl = *batch[indexOf(a.tag)];
            ++impl.hostReads;
            // A failed read is made again by the reader, which then has the
            // host's reason.
            if (a.result < 0) continue;
            impl.ahead.first = slot(indexOf(a.tag));
            impl.ahead.firstCount = a.result;
        }
    }

    void closeLeft() {
        if (closeLater.empty()) return;
        queueCloses();
        batch.clear();
        submitOpens();
    }
};

OpenBatch::OpenBatch() : state_(std::make_unique<State>(state().refuseRing)) {}

OpenBatch::~OpenBatch() {
    State& st = *state_;
    if (st.ring.ready()) st.closeLeft();
    for (int fd : st.closeLater)
        ::close(fd);
    state().calls.submissions += st.ownSubmissions;
}

bool OpenBatch::active() const {
    return state_->ring.ready();
}

void OpenBatch::openTogether(PreparedOpen* const* opens, std::size_t count) {
    State& st = *state_;
    if (!st.ring.ready()) return;
    st.makeRoom();
    st.batch.clear();
    st.queueCloses();
    for (std::size_t i = 0; i < count && st.batch.size() < mostOpens; ++i) {
        PreparedOpen::Impl* impl = opens[i] ? opens[i]->impl() : nullptr;
        // Only what is opened by name in its directory; one opened already
        // (beneath the drive's root) is left to the reader.
        if (!impl || impl->directoryFd < 0 || impl->fd.valid() || impl->ahead.done) continue;
        const std::uint64_t tag = tagOf(Asked::Open, st.batch.size());
        const char* name = impl->name.c_str();
        // Where the ring has no regular-only open, the listing is opened
        // plainly and its status asked, here and by its reader alike.
        if (impl->regularOnly && !st.ring.openAt2(impl->directoryFd, name, regularOnlyHow(), tag))
            impl->regularOnly = false;
        if (!impl->regularOnly && !st.ring.openAt(impl->directoryFd, name, preparedOpenFlags, tag))
            continue;
        st.batch.push_back(impl);
    }
    st.submitOpens();
    st.checkOpened();
    st.readFirstBlocks();
}

} // namespace dos
