// How many threads a search reads files on: the QOR_THREADS setting and the
// processors the process may use.
#include "platform/dos/dos.h"

#include "platform/dos/host_descriptor.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace dos {
namespace {

// The start of a small file of the kernel, "" when it cannot be read.
std::string fileText(const std::string& path) {
    const HostDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return std::string();
    char buffer[4096];
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, std::size_t(got)) : std::string();
}

// The control group of this process in the hierarchy of `controller` ("":
// the unified one), from lines "ID:CONTROLLERS:PATH".
std::optional<std::string> controlGroup(const std::string& groups, std::string_view controller) {
    std::string_view rest = groups;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::size_t first = line.find(':');
        if (first == std::string_view::npos) continue;
        const std::string_view afterId = line.substr(first + 1);
        const std::size_t second = afterId.find(':');
        if (second == std::string_view::npos) continue;
        std::string_view controllers = afterId.substr(0, second);
        bool named = controller.empty() && controllers.empty();
        while (!named && !controller.empty() && !controllers.empty()) {
            const std::size_t comma = std::min(controllers.find(','), controllers.size());
            named = controllers.substr(0, comma) == controller;
            controllers.remove_prefix(std::min(comma + 1, controllers.size()));
        }
        if (named) return std::string(afterId.substr(second + 1));
    }
    return std::nullopt;
}

// The processors the CPU quota of this process's control group keeps busy;
// 0 when it has none. Only its own group is read, not those above it.
int processorsOfQuota() {
    const std::string groups = fileText("/proc/self/cgroup");
    if (const auto unified = controlGroup(groups, ""))
        if (const int n = quotaProcessors(fileText("/sys/fs/cgroup" + *unified + "/cpu.max")))
            return n;
    if (const auto cpu = controlGroup(groups, "cpu")) {
        const std::string dir = "/sys/fs/cgroup/cpu" + *cpu;
        return quotaProcessors(fileText(dir + "/cpu.cfs_quota_us") + " " +
                               fileText(dir + "/cpu.cfs_period_us"));
    }
    return 0;
}

} // namespace

int quotaProcessors(std::string_view quota) {
    const auto number = [&quota](long& out) {
        while (!quota.empty() && (quota.front() == ' ' || quota.front() == '\n'))
            quota.remove_prefix(1);
        const auto [end, error] = std::from_chars(quota.data(), quota.data() + quota.size(), out);
        if (error != std::errc()) return false;
        quota.remove_prefix(std::size_t(end - quota.data()));
        return true;
    };
    long limit = 0, period = 0;
    if (!number(limit) || !number(period) || limit <= 0 || period <= 0) return 0;
    return int(std::min<long>((limit + period - 1) / period, mostThreads));
}

int processorCount() {
    int count = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        count = std::max(1, CPU_COUNT(&set));
    } else {
        const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
        count = online > 0 ? int(online) : 1;
    }
    const int quota = processorsOfQuota();
    return quota > 0 ? std::min(count, quota) : count;
}

ThreadSetting readThreadSetting(const char* value) {
    ThreadSetting setting;
    if (!value || !*value) {
        setting.threads = std::min(processorCount(), defaultThreadCap);
        setting.mostThreads = std::min(setting.threads * threadsPerProcessorOnDisk, mostThreads);
        return setting;
    }
    int n = 0;
    const char* p = value;
    for (; *p >= '0' && *p <= '9' && n <= mostThreads; ++p)
        n = n * 10 + (*p - '0');
    if (*p != '\0' || n < 1 || n > mostThreads) {
        setting.error = "must be a whole number from 1 to " + std::to_string(mostThreads);
        return setting;
    }
    setting.threads = setting.mostThreads = n;
    return setting;
}

long threadBlocksRead() {
    // Blocks read from the storage, not the times the thread gave up its
    // processor: a thread whose reads all come from the page cache gives it
    // up too, at a contended lock or a page fault, and more workers then only
    // crowd the processors.
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
    return usage.ru_inblock;
}

} // namespace dos
