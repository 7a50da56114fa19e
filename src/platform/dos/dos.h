// The DOS file services of the stand-in, one call per INT 21h function.
// Each reports like INT 21h: carry set on failure with AX the DOS error code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

struct Regs {
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
    bool carry = false;
};

// DOS error codes.
constexpr std::uint16_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::uint16_t ERROR_PATH_NOT_FOUND = 3;
constexpr std::uint16_t ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr std::uint16_t ERROR_ACCESS_DENIED = 5;
constexpr std::uint16_t ERROR_INVALID_HANDLE = 6;
constexpr std::uint16_t ERROR_INVALID_DRIVE = 15;
constexpr std::uint16_t ERROR_NO_MORE_FILES = 18;
constexpr std::uint16_t ERROR_LFN_UNSUPPORTED = 0x7100;

// Attributes.
constexpr std::uint8_t ATTR_READONLY = 0x01;
constexpr std::uint8_t ATTR_HIDDEN = 0x02;
constexpr std::uint8_t ATTR_SYSTEM = 0x04;
constexpr std::uint8_t ATTR_VOLUME = 0x08;
constexpr std::uint8_t ATTR_DIRECTORY = 0x10;
constexpr std::uint8_t ATTR_ARCHIVE = 0x20;

// The disk transfer area of find first/next: 44 bytes.
constexpr int DTA_SIZE = 44;
constexpr int DTA_ATTRIBUTE = 21;
constexpr int DTA_TIME = 22;
constexpr int DTA_DATE = 24;
constexpr int DTA_SIZE_FIELD = 26;
constexpr int DTA_NAME = 30;
constexpr int LFN_FS_LFN_APIS = 0x4000;

void* getDta();         // 2Fh
void setDta(void* dta); // 1Ah
// What a find reports of each entry: everything DOS does, or, by the
// caller's choice, its name and kind only (directory, hidden, system): the
// read-only bit, size, time and date then read 0 unless already known, and a
// regular file on a local file system costs the host no status of its own.
enum class FindDetail { Full, NamesAndKinds };
Regs findFirst(const char* path, std::uint16_t attributes,
               FindDetail detail = FindDetail::Full);                   // 4Eh, results into the DTA
Regs findNext();                                                        // 4Fh
Regs openFile(const char* path, std::uint8_t mode);                     // 3Dh, AX = handle
Regs readFile(std::uint16_t handle, void* buffer, std::uint16_t count); // 3Fh, AX = bytes read
Regs closeFile(std::uint16_t handle);                                   // 3Eh
// 3Fh without the copy, for a caller that only looks at the bytes: AX the
// bytes read, which lie at `bytes` in the services' own buffer until the next
// read or close of the handle; carry and the DOS error as readFile gives
// them. It may give fewer bytes than asked for before the end (0 only at the
// end). The `keep` bytes (at most heldReadKeep) just before `bytes` are the
// last ones that the held reads before gave; `bytes` is set at the end and on
// a failure too, for them.
constexpr std::uint16_t heldReadKeep = 2048;
Regs readFileHeld(std::uint16_t handle, std::uint16_t count, std::uint16_t keep,
                  const unsigned char*& bytes);
Regs getCurrentDrive();              // 19h, AL = drive (0 = A:)
Regs selectDisk(std::uint8_t drive); // 0Eh, AL = number of drives
// 47h: drive 0 = default, 1 = A: ...; 64-byte buffer, path without drive and
// leading backslash. A current directory that vanished keeps its name here.
Regs getCurrentDirectory(std::uint8_t drive, char* buffer);
// 3Bh: 3 for no such directory, 5 for one the user may not list or enter.
Regs changeDirectory(const char* path);
// 71A0h: BX file system flags, CX max name length, DX max path length.
Regs getVolumeInformation(const char* root, char* fsName, std::uint16_t fsNameSize);
// 7160h: form (CL) 1 short, 2 long; subst (CH). Result buffer of at least 261
// bytes. The long form gives a step short where its long form does not fit.
Regs getPathName(const char* path, std::uint8_t form, std::uint8_t subst, char* result);

// Stand-in extensions (not old calls).
// The host path of a DOS path that names an existing entry (not one that is
// a link out of its drive).
std::optional<std::string> hostPath(const char* dosPath);
// The DOS path (C:\DIR\FILE.LST, short names) of an existing host entry that
// lies inside a drive of the map (links in its directory part resolved).
std::optional<std::string> dosPathOf(const char* hostPath);
// Drive letters of the map, in order ('C', 'D', ...).
std::string driveLetters();
// In the manner of Get Extended Error (59h): the host's words for why the
// last find, open, read or close that failed did so, as the host's C library
// gives them ("Permission denied", "No such file or directory").
std::string lastErrorText();
// The host's words for a name or path longer than a caller may hand over
// ("File name too long"), for a caller that refuses such a path itself.
std::string nameTooLongText();
// How many file handles a program may have (SetHandleCount): at least 20,
// at most 255; returns the count now in force.
int setHandleCount(int count);
// Opening and reading files on other threads. The services' own thread
// prepares each open (prepareOpen: the name, the checks and the hooks of
// openFile); a worker thread opens and reads it with a FileReader of its own,
// touching no state of the services; back on the services' thread
// settleOpen counts what the worker did as openFile and readFile count it.
class PreparedOpen {
  public:
    struct Impl;
    PreparedOpen();
    explicit PreparedOpen(std::unique_ptr<Impl> impl);
    PreparedOpen(PreparedOpen&&) noexcept;
    PreparedOpen& operator=(PreparedOpen&&) noexcept;
    ~PreparedOpen();
    Impl* impl() { return impl_.get(); }

  private:
    std::unique_ptr<Impl> impl_;
};
// As openFile (3Dh, read access) would fail: carry and the DOS error, the
// reason kept for lastErrorText. Else `out` is ready for a FileReader and no
// handle is taken. A spent open in `out` (settled) is used again.
Regs prepareOpen(const char* path, PreparedOpen& out);
// Counts the host calls and bytes of a prepared open once its reader is done
// with it (closed), and lets go of its file and directory; on the services'
// thread.
void settleOpen(PreparedOpen& prepared);

class FileReader {
  public:
    // A reader on the services' own thread counts what it does into their
    // counters as it goes, as openFile and readFile do; settleOpen then
    // finds nothing left to count.
    enum class Thread { Worker, Services };
    explicit FileReader(Thread thread = Thread::Worker);
    ~FileReader(); // closes a file still open
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens the prepared file: carry and the DOS error as openFile gives
    // them. With mustOpenOnServices() the open could not be done here (the
    // entry became a link since its directory was read): the services'
    // thread opens it again by its path.
    Regs open(PreparedOpen& prepared);
    bool mustOpenOnServices() const { return servicesOpen_; }
    // As readFile (3Fh): AX the bytes read, or carry and the DOS error.
    Regs read(void* buffer, std::uint16_t count);
    // As readFileHeld: the bytes in the reader's own buffer.
    Regs readHeld(std::uint16_t count, std::uint16_t keep, const unsigned char*& bytes);
    // The host's words for the last failed open or read.
    std::string errorText() const;
    // Closes the file; its counts go to the prepared open.
    void close();

    struct State;

  private:
    std::unique_ptr<State> state_;
    bool servicesOpen_ = false;
    bool countAtOnce_ = false;
};
// Prepared opens carried out together, on the thread that reads them: their
// opens in one submission to the host, each one's status, and the first read
// of each plain file in a second submission; the closes of the files read
// before go with the next opens. A FileReader then opens each without a host
// call of its own and reads on from there as ever. Where the host gives no
// way to submit calls together, openTogether leaves the prepared opens as
// they are (active() is false) and the reader opens and reads them itself.
// The first reads lie in the batch's buffers until its next openTogether:
// every reader of the last ones is closed before that. A batch is made and
// ended on the services' thread; openTogether may be called on another
// (one thread at a time), as the readers of its files are. What it did is
// counted when its prepared opens are settled.
class OpenBatch {
  public:
    static constexpr std::size_t mostOpens = 64;
    OpenBatch();
    ~OpenBatch(); // closes what the readers left
    OpenBatch(const OpenBatch&) = delete;
    OpenBatch& operator=(const OpenBatch&) = delete;

    bool active() const;
    // Opens, checks and reads ahead the first `count` (at most mostOpens)
    // of `opens`; an empty or failed prepared open is left as it is.
    void openTogether(PreparedOpen* const* opens, std::size_t count);

    struct State;

  private:
    std::unique_ptr<State> state_;
};
// The setting QOR_THREADS: on how many threads a search reads and scans
// files. Unset or empty: as many as there are processors this process may
// run on, at most defaultThreadCap (more cost the walk's thread more than
// they read: on 15 processors 8 searched fastest); else a whole number from
// 1 to mostThreads. A value that means nothing gives `error` (and 1 thread).
// Unset, a search may add threads while its reads wait for the disk: up to
// threadsPerProcessorOnDisk for each of the processors' threads.
constexpr int defaultThreadCap = 8;
constexpr int mostThreads = 64;
constexpr int threadsPerProcessorOnDisk = 4;
struct ThreadSetting {
    int threads = 1;
    int mostThreads = 1; // what a search may grow to
    std::string error;
};
ThreadSetting readThreadSetting(const char* value);
// The processors this process may run on, and of them no more than its
// control group's CPU quota keeps busy.
int processorCount();
// The processors a CPU quota keeps busy, rounded up: "QUOTA PERIOD" as a
// control group gives it (cpu.max; "max" or a negative quota: none); 0 for
// none or a text that means nothing.
int quotaProcessors(std::string_view quota);
// How much the calling thread has read from the storage so far (in blocks of
// 512 bytes the host had to fetch, not those the page cache held), to tell
// whether the reads of a thread wait for the disk.
long threadBlocksRead();
// A run of calls that belong together, by the caller's choice (the finds and
// opens of one directory's entries in a tree search): while one lives, the
// changes of watched host directories are taken in once, when the first one
// starts, instead of at every call. A change made meanwhile shows in the first
// call after the last one ends; an entry that became a directory, a link, a
// FIFO or a device meanwhile is still refused by the open.
class ChangesTakenOnce {
  public:
    ChangesTakenOnce();
    ~ChangesTakenOnce();
    ChangesTakenOnce(const ChangesTakenOnce&) = delete;
    ChangesTakenOnce& operator=(const ChangesTakenOnce&) = delete;
};
// Closes every file the program left open; one of the steps at the end of
// the program.
void closeAllFiles();

} // namespace dos
