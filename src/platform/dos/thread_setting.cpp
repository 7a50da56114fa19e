// How many threads a search reads files on: the QOR_THREADS setting and the
// processors the process may use.
#include "platform/dos/dos.h"

#include <algorithm>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace dos {

int processorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : 1;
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

long threadWaitCount() {
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
    return usage.ru_nvcsw;
}

} // namespace dos
