// Reading a host directory into a listing, and looking names up in it.
#include "platform/dos/listing.h"

#include "platform/dos/dos.h"
#include "platform/dos/host_calls.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

std::string ansiUpperString(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(text::ansiUpper(static_cast<unsigned char>(c)));
    return out;
}

std::uint32_t Listing::firstOf(const FoldedIndex& index, const std::string& folded) const {
    auto it = index.first.find(folded);
    return it == index.first.end() ? kNone : it->second;
}

const Entry* Listing::exactIn(const FoldedIndex& index, const std::string& folded,
                              std::string_view component, std::string Entry::*form) const {
    for (std::uint32_t i = firstOf(index, folded); i != kNone; i = index.next[i])
        if (entries[i].*form == component) return &entries[i];
    return nullptr;
}

const Entry* Listing::find(std::string_view component) const {
    const std::string oemUpper = text::oemUpperString(component);
    const std::string ansiUpper = ansiUpperString(component);
    if (const Entry* e = exactIn(byOem_, oemUpper, component, &Entry::longOem)) return e;
    if (const Entry* e = exactIn(byAnsi_, ansiUpper, component, &Entry::longAnsi)) return e;
    if (auto it = byShort_.find(oemUpper); it != byShort_.end()) return &entries[it->second];
    if (std::uint32_t i = firstOf(byOem_, oemUpper); i != kNone) return &entries[i];
    if (std::uint32_t i = firstOf(byAnsi_, ansiUpper); i != kNone) return &entries[i];
    return nullptr;
}

const Entry* Listing::findHost(std::string_view hostName) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), hostName,
                               [](const Entry& e, std::string_view name) { return e.host < name; });
    return it != entries.end() && it->host == hostName ? &*it : nullptr;
}

void Listing::buildIndexes() {
    byShort_.clear();
    byShort_.reserve(entries.size());
    for (FoldedIndex* index : {&byOem_, &byAnsi_}) {
        index->first.clear();
        index->first.reserve(entries.size());
        index->next.assign(entries.size(), kNone);
    }
    // Chains are built from the back, so each runs in byte order.
    for (std::uint32_t i = std::uint32_t(entries.size()); i-- > 0;) {
        const Entry& e = entries[i];
        byShort_[e.shortName] = i;
        for (auto [index, key] : {std::pair{&byOem_, std::string_view(e.longOemUpper)},
                                  std::pair{&byAnsi_, std::string_view(e.longAnsiUpper)}}) {
            auto [it, added] = index->first.try_emplace(key, i);
            if (!added) {
                index->next[i] = it->second;
                it->second = i;
            }
        }
    }
}

std::uint16_t readListing(const std::string& hostDir, MountTable& mounts, Listing& out) {
    ++hostCalls().opens;
    int fd = ::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ERROR_PATH_NOT_FOUND;
    ++hostCalls().stats;
    struct stat self {};
    DIR* dir = ::fstat(fd, &self) == 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        ::close(fd);
        return ERROR_PATH_NOT_FOUND;
    }
    std::vector<std::string> names;
    while (dirent* d = ::readdir(dir)) {
        std::string_view name = d->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());

    ParentInfo parent;
    parent.path = hostDir;
    parent.fd = ::dirfd(dir);
    parent.device = self.st_dev;
    parent.pseudo = isPseudoFileSystem(hostDir.c_str(), self.st_dev, mounts);

    out.hostDir = hostDir;
    out.entries.clear();
    out.entries.reserve(names.size());
    out.self = EntryInfo{};
    out.self.attributes = ATTR_DIRECTORY;
    dosTimeDate(self.st_mtim.tv_sec, out.self.time, out.self.date);

    std::vector<std::string> kept;
    kept.reserve(names.size());
    for (auto& name : names) {
        Entry e;
        if (!readEntryInfo(parent, name, mounts, e.info)) continue; // vanished meanwhile
        e.host = name;
        out.entries.push_back(std::move(e));
        kept.push_back(std::move(name));
    }
    ::closedir(dir);

    std::vector<std::string> shorts = assignShortNames(kept);
    for (std::size_t i = 0; i < out.entries.size(); ++i) {
        Entry& e = out.entries[i];
        e.shortName = std::move(shorts[i]);
        e.longOem = longNameOem(e.host);
        e.longAnsi = longNameAnsi(e.host);
        e.longOemUpper = text::oemUpperString(e.longOem);
        e.longAnsiUpper = ansiUpperString(e.longAnsi);
        e.fcb = fcbName(e.shortName);
    }
    out.buildIndexes();
    return 0;
}

} // namespace dos
