/*
 * Turns each listing or directory that a search passed over into one UTF-8 line on standard error.
 * Both report methods build the full DOS path through whereIs and hand it with the reason to
 * writeErrorLine. A tree path lacks just the drive, while a flat name needs drive and directory,
 * which are worked out at the first report and then kept. Names stay bytes in one code page until
 * the path is complete, and are decoded to Unicode in one go, so the parts joined must share that
 * code page.
 */
#include "shell/pass_over_report.h"

#include "platform/dos/dos.h"
#include "platform/text/codepage.h"
#include "shell/long_names.h"

#include <array>
#include <cstdio>

namespace {

char driveLetter() {
    return static_cast<char>('A' + (dos::getCurrentDrive().ax & 0xFF));
}

// Decodes one byte to one character; the flag has to match the code page the bytes are really in,
// or characters above 0x7F come out wrong.
std::u32string unicodeOf(const std::string& bytes, bool ansi) {
    std::u32string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.push_back(ansi ? text::ansiToUnicode(b) : text::oemToUnicode(b));
    }
    return out;
}

std::string oemToAnsi(const std::string& oem) {
    std::string ansi(oem.size(), '\0');
    OemToAnsiBuff(oem.data(), ansi.data(), static_cast<unsigned>(oem.size()));
    return ansi;
}

// The current directory as "C:\PFAD\" in OEM short names ("C:\" at the root).
std::string currentDirectoryText() {
    std::array<char, 68> directory{};
    std::string text = std::string(1, driveLetter()) + ":\\";
    // An empty directory means the root and returns before a second backslash is added. A failed
    // call gives the same "C:\" form, so a message still has a place to name.
    if (dos::getCurrentDirectory(0, directory.data()).carry || directory[0] == '\0') return text;
    return text + directory.data() + "\\";
}

// C0 and C1 controls and DEL.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void appendShown(std::u32string& line, const std::u32string& part) {
    for (char32_t c : part) {
        if (!isControl(c)) {
            line.push_back(c);
            continue;
        }
        std::array<char, 8> escaped{};
        // Controls end at 0x9F, so two digits suffice: 0x1B becomes the four characters \x1B,
        // which fit the buffer with their NUL.
        std::snprintf(escaped.data(), escaped.size(), "\\x%02X", unsigned(c));
        for (const char* p = escaped.data(); *p; ++p)
            line.push_back(char32_t(*p));
    }
}

} // namespace

// Only a flat search in long-name mode delivers ANSI names; a tree search walks in OEM short names
// whatever the mode.
PassOverReport::PassOverReport(SearchScope scope, bool longNameMode)
    : scope_(scope), ansiNames_(scope == SearchScope::Flat && longNameMode) {}

void PassOverReport::listing(const std::string& entry, const PassOver& why) {
    writeErrorLine(whereIs(entry), why.hostText);
}

void PassOverReport::directory(const std::string& path, const PassOver& why) {
    // A directory is named without its closing backslash, the root as "\".
    const std::string name =
        path.size() > 1 && path.back() == '\\' ? path.substr(0, path.size() - 1) : path;
    writeErrorLine(whereIs(name), why.hostText);
}

std::u32string PassOverReport::whereIs(const std::string& entryOrPath) {
    // A walk path begins with a backslash, so "\A\B" becomes "C:\A\B" with nothing put between.
    if (scope_ == SearchScope::Tree)
        return unicodeOf(std::string(1, driveLetter()) + ":" + entryOrPath, false);
    return unicodeOf(flatDirectory() + entryOrPath, ansiNames_);
}

// Kept for the life of the object, so a report serves one search from one current directory; a
// later change of directory would not show in its lines.
const std::string& PassOverReport::flatDirectory() {
    if (!flatDirectory_) {
        std::string directory = currentDirectoryText();
        if (ansiNames_) {
            // Long names are shown under the long form of their directory.
            const std::string longForm = longPath(directory);
            // Without a long form the short directory is used, but converted to ANSI, since
            // whereIs decodes directory and entry together as ANSI.
            directory = longForm.empty() ? oemToAnsi(directory) : longForm;
        }
        flatDirectory_ = std::move(directory);
    }
    return *flatDirectory_;
}

// Place and reason both pass through appendShown, while the fixed parts do not. A line feed inside
// a name therefore appears as \x0A, and the one added at the end is the only real one, which keeps
// each message on a single line.
void writeErrorLine(const std::u32string& where, const std::string& why) {
    std::u32string line = U"qor-suchmaschine: ";
    appendShown(line, where);
    line += U": ";
    // The host's words come in its own encoding, taken as UTF-8.
    appendShown(line, text::utf8ToUnicodeLenient(why));
    line += U'\n';
    std::fputs(text::unicodeToUtf8(line).c_str(), stderr);
}
