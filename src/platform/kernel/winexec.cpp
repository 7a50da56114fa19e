// WinExec: starts a program through the drive map, without a shell, detached.
#include "platform/dos/dos.h"
#include "platform/kernel/command_line.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/state.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kernel {
namespace {

// The old results: above 31 on success, else an error number.
constexpr UINT kStarted = 33;
constexpr UINT kOutOfMemory = 0;
constexpr UINT kFileNotFound = 2;
constexpr UINT kPathNotFound = 3;
constexpr UINT kAccessDenied = 5;
constexpr UINT kNotAProgram = 11;

// The program: a DOS path, or a host path that lies inside a drive of the map.
std::optional<std::string> programPath(const std::string& word) {
    if (auto host = dos::hostPath(word.c_str())) return host;
    if (!word.empty() && word.front() == '/')
        if (auto dosPath = dos::dosPathOf(word.c_str())) return dos::hostPath(dosPath->c_str());
    return std::nullopt;
}

UINT errorResult(int error) {
    switch (error) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case ENOEXEC:
    case ELIBBAD:
    case ETXTBSY: return kNotAProgram;
    case ENOMEM:
    case EAGAIN: return kOutOfMemory;
    default: return kAccessDenied;
    }
}

// Only async-signal-safe calls from here on: the process may have threads.
[[noreturn]] void runChild(const char* program, char* const* argv, const char* directory,
                           int reportFd) {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        ::sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::chdir(directory) != 0) { /* stays where it is */
    }
    int null = ::open("/dev/null", O_RDONLY);
    if (null > 0) {
        ::dup2(null, 0);
        ::close(null);
    }
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    ::execv(program, argv);
    int error = errno;
    ssize_t ignored = ::write(reportFd, &error, sizeof error);
    (void)ignored;
    ::_exit(127);
}

// Double fork: the intermediate child starts a new session, forks the program
// and ends at once, so it is reaped here and the program is never our child.
UINT spawnDetached(const std::string& program, const std::vector<std::string>& args,
                   const std::string& directory) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return kOutOfMemory;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return kOutOfMemory;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild == 0) runChild(program.c_str(), argv.data(), directory.c_str(), report[1]);
        if (grandchild < 0) {
            int error = errno;
            ssize_t ignored = ::write(report[1], &error, sizeof error);
            (void)ignored;
        }
        ::_exit(0);
    }
    ::close(report[1]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // End of file: the program's image replaced the child; else its errno.
    int error = 0;
    ssize_t n;
    while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return n == ssize_t(sizeof error) ? errorResult(error) : kStarted;
}

} // namespace
} // namespace kernel

UINT WinExec(LPCSTR commandLine, UINT show) {
    kernel::state().lastCommandLine = commandLine ? commandLine : "";
    kernel::state().lastShowCommand = show;
    if (!commandLine) return kernel::kFileNotFound;
    auto line = kernel::readCommandLine(commandLine);
    if (!line) return kernel::kFileNotFound;

    auto program = kernel::programPath(line->programWord);
    if (!program) return kernel::kFileNotFound;
    struct stat st {};
    if (::stat(program->c_str(), &st) != 0) return kernel::kFileNotFound;
    if (!S_ISREG(st.st_mode) || ::access(program->c_str(), X_OK) != 0) return kernel::kAccessDenied;

    // No shell sees any of the arguments.
    std::vector<std::string> args{*program};
    args.insert(args.end(), line->arguments.begin(), line->arguments.end());

    std::string directory = dos::hostPath(".").value_or(dos::hostPath("\\").value_or("/"));
    return kernel::spawnDetached(*program, args, directory);
}
