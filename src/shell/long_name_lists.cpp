// The long-name entries of the directory list and the listing list.
#include "shell/long_name_lists.h"

#include "platform/dos/dos.h"
#include "platform/dos/transfer_area.h"
#include "search/case_fold.h"
#include "shared/limits.h"
#include "shell/long_names.h"

#include <array>
#include <optional>

namespace {

// The directory bit widens a DOS search and does not restrict it: ordinary files are found too,
// which is why listLongNames checks the attribute of each find.
constexpr std::uint8_t findDirectories =
    dos::ATTR_READONLY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM | dos::ATTR_DIRECTORY; // 0x17
constexpr std::uint8_t findListings = dos::ATTR_READONLY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM; // 7

// "C:\PROJEKT\LISTINGS\" in short names, "C:\\" at a drive's root.
std::optional<std::string> currentPathText() {
    // DOS returns the drive in AL counted from A = 0, so 2 becomes 'C'; the mask drops AH.
    const auto drive = static_cast<char>('A' + (dos::getCurrentDrive().ax & 0xFF));
    std::array<char, 68> directory{};
    if (dos::getCurrentDirectory(0, directory.data()).carry) return std::nullopt;
    // DOS gives the directory without a leading backslash and as an empty text at the root. The
    // two separators then meet as "C:\\", the mark atRoot looks for.
    return std::string(1, drive) + ":\\" + directory.data() + "\\";
}

bool atRoot(const std::string& pathText) {
    return pathText.size() >= 2 && pathText.compare(pathText.size() - 2, 2, "\\\\") == 0;
}

// longPath answers with a full path, so the directory in front is cut off by length. With pathText
// "C:\DATA\" the cut is 8, and "C:\DATA\Long name.lst" leaves "Long name.lst". At the root the cut
// is 3, for "C:\", because pathText has one backslash too many there. An answer no longer than the
// cut gives an empty name.
std::string displayName(const std::string& shortName, const std::string& pathText, bool root) {
    const std::string answer = longPath(shortName);
    const std::size_t cut = root ? 3 : pathText.size();
    const std::string name = cut < answer.size() ? answer.substr(cut) : std::string();
    return name == shortName ? lowerFold(name) : name;
}

} // namespace

bool listLongNames(NameList list, const char* mask, const ListEntryTaker& take) {
    const bool directories = list == NameList::Directories;
    std::optional<std::string> pathText = currentPathText();
    if (!pathText) return false;
    const bool root = atRoot(*pathText);
    dos::TransferArea buffer;
    if (!root) {
        // displayName cuts by the length of this text, so it must be in the same long form as the
        // answers: "C:\PROGRA~1\" has 12 characters, "C:\Program Files\" 17.
        if (longPath(*pathText) != *pathText) pathText = longPath(*pathText);
        if (directories) take("[..]", false);
    }
    const std::string pattern = std::string(mask).substr(0, pathLimit);
    const std::uint8_t attributes = directories ? findDirectories : findListings;
    // The first carry ends the loop, whether nothing matched or the matches ran out; both count as
    // a successful listing.
    for (dos::Regs r = dos::findFirst(pattern.c_str(), attributes); !r.carry; r = dos::findNext()) {
        const bool isDirectory = (buffer.attribute() & dos::ATTR_DIRECTORY) != 0;
        if (isDirectory != directories) continue;
        const std::string shortName = buffer.name();
        // DOS reports these two as directories as well; the parent already has its entry from
        // above.
        if (shortName == "." || shortName == "..") continue;
        const std::string name = displayName(shortName, *pathText, root);
        take(directories ? "[" + name + "]" : name, true);
    }
    return true;
}
