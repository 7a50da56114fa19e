// GetPrivateProfileString and the Windows directory.
#include "platform/kernel/profile.h"

#include "platform/dos/dos.h"
#include "platform/dos/host_descriptor.h"
#include "platform/kernel/kernel.h"
#include "platform/text/blanks.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {
namespace {

// Profile files are small; a larger file is read only this far.
constexpr std::size_t kMaxProfileBytes = 1 << 20;

// An unset variable and one set to nothing give the same empty result, so callers test only
// empty() before trying the next source.
std::string nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::optional<std::string> readProfileFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the type is
    // checked next, on the descriptor itself, so it applies to the very file that is read.
    const dos::HostDescriptor fd(
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) // never a FIFO or device
        return std::nullopt;
    std::string text;
    char buffer[4096];
    while (text.size() < kMaxProfileBytes) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // End of file and a read error both stop here, and a failure midway keeps the text read so
        // far.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// The first match wins: keys under a later section with the same name are not seen.
const ProfileSection* findSection(const std::vector<ProfileSection>& sections,
                                  std::string_view name) {
    for (const auto& s : sections)
        if (text::ansiCompareNoCase(s.name, name) == 0) return &s;
    return nullptr;
}

// Copies a text cut to size - 1 with its NUL; returns the count without it.
int copyCut(std::string_view value, char* buffer, int size) {
    std::size_t n = std::min<std::size_t>(value.size(), std::size_t(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return int(n);
}

// Names one after the other, each with its NUL, and a second NUL at the end;
// when they do not fit, the list is cut and size - 2 returned, as of old.
int copyList(const std::vector<std::string_view>& names, char* buffer, int size) {
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t pos = 0;
    const std::size_t room = std::size_t(size) - 1; // the last byte is the final NUL
    for (auto name : names) {
        // With size 8 and the names ab and cdef, room is 7 and pos is 3 after ab. The second name
        // would need 8 bytes, so n is 3, cde is copied, bytes 6 and 7 become NUL and 6 is
        // returned.
        if (pos + name.size() + 1 > room) {
            std::size_t n = room > pos + 1 ? room - pos - 1 : 0;
            std::memcpy(buffer + pos, name.data(), n);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + pos, name.data(), name.size());
        pos += name.size();
        buffer[pos++] = '\0';
    }
    buffer[pos] = '\0';
    // Counts the NUL after each name but not the final one: ab and cd give 6.
    return int(pos);
}

} // namespace

// The result holds copies, so it may outlive the text. Sections keep file order and duplicates
// stay separate.
std::vector<ProfileSection> parseProfile(std::string_view text) {
    std::vector<ProfileSection> sections;
    while (!text.empty()) {
        auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = text::trimBlanks(line);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            auto close = line.find(']');
            // Anything after the bracket is dropped. Without a closing bracket, close is npos and
            // substr stops at the line's end, so [Main still gives Main.
            sections.push_back({std::string(text::trimBlanks(line.substr(1, close - 1))), {}});
            continue;
        }
        auto eq = line.find('=');
        // Keys ahead of the first section belong nowhere and are skipped, which also keeps back()
        // valid below.
        if (eq == std::string_view::npos || sections.empty()) continue;
        // Only the first equals sign splits: a=b=c gives key a and value b=c.
        sections.back().keys.push_back({std::string(text::trimBlanks(line.substr(0, eq))),
                                        std::string(text::trimBlanks(line.substr(eq + 1)))});
    }
    return sections;
}

std::string windowsDirectory() {
    std::string dir = nonEmptyEnv("QOR_WINDIR");
    if (dir.empty()) dir = nonEmptyEnv("XDG_CONFIG_HOME");
    if (!dir.empty()) return dir;
    std::string home = nonEmptyEnv("HOME");
    if (home.empty()) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : "";
    }
    // A home of / is treated as empty so that the result is /.config without a double slash.
    return (home.empty() || home == "/" ? std::string() : home) + "/.config";
}

std::optional<std::string> profileHostPath(const char* fileName) {
    if (!fileName || !*fileName) return std::nullopt;
    std::string_view name = fileName;
    if (name.find_first_of("\\:") != std::string_view::npos) return dos::hostPath(fileName);
    // A host path is passed on without checking that it exists; a missing file shows up when it is
    // opened.
    if (name.find('/') != std::string_view::npos) return std::string(name);

    std::string dir = windowsDirectory();
    std::string exact = dir + "/" + std::string(name);
    struct stat st {};
    // The exact spelling is preferred over names that differ only in case; among those, the scan
    // below takes the first that readdir yields.
    if (::stat(exact.c_str(), &st) == 0) return exact;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* e = ::readdir(d)) {
        // The name is ANSI while host entries are UTF-8, so each entry is converted before the
        // comparison.
        if (text::ansiCompareNoCase(text::utf8ToAnsi(e->d_name), name) == 0) {
            found = dir + "/" + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

} // namespace kernel

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName) {
    if (!buffer || size <= 0) return 0;
    // The file is read anew on each call. If it can't be found or read, sections stays empty, so
    // lookups give the default and lists come out empty.
    std::vector<kernel::ProfileSection> sections;
    if (auto path = kernel::profileHostPath(fileName))
        if (auto text = kernel::readProfileFile(*path)) sections = kernel::parseProfile(*text);

    if (!section) { // the names of all sections
        std::vector<std::string_view> names;
        for (const auto& s : sections)
            names.push_back(s.name);
        return kernel::copyList(names, buffer, size);
    }
    const kernel::ProfileSection* found = kernel::findSection(sections, section);
    if (!key) { // the names of the section's keys
        std::vector<std::string_view> names;
        if (found)
            for (const auto& k : found->keys)
                names.push_back(k.name);
        return kernel::copyList(names, buffer, size);
    }
    // A key present with an empty value returns that empty value, not the default.
    if (found)
        for (const auto& k : found->keys)
            if (text::ansiCompareNoCase(k.name, key) == 0)
                return kernel::copyCut(k.value, buffer, size);
    return kernel::copyCut(defaultValue ? defaultValue : "", buffer, size);
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    std::string host = kernel::windowsDirectory();
    std::string text = dos::dosPathOf(host.c_str()).value_or(host);
    // When the buffer is null or too small, nothing is written and the needed size with its NUL is
    // returned: a path of 10 characters needs 11. On success the length excludes the NUL, so a
    // result below size means the path was copied.
    if (text.size() + 1 > size || !buffer)
        return UINT(std::min<std::size_t>(text.size() + 1, 0xFFFF));
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return UINT(text.size());
}
