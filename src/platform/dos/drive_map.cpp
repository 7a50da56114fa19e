// Reading the drive map text and finding the drives that are not ready.
#include "platform/dos/drive_map.h"

#include "platform/text/blanks.h"

#include <algorithm>
#include <string_view>
#include <sys/stat.h>

namespace dos {
namespace {

std::string quoted(std::string_view item) {
    std::string q(1, '"');
    q.append(item);
    q += '"';
    return q;
}

// The reason an item cannot be read, or empty; `item` is one on success.
std::string readItem(std::string_view text, DriveMapItem& item) {
    // Only the first '=' splits the item, so a directory may contain one itself: "D=/a=b" gives
    // the letter D and the directory "/a=b".
    const auto eq = text.find('=');
    if (eq == std::string_view::npos)
        return quoted(text) + " has no '=' (items are LETTER=DIRECTORY, e.g. C=/,D=/mnt/data)";
    const std::string_view letter = text::trimBlanks(text.substr(0, eq));
    const std::string_view directory = text::trimBlanks(text.substr(eq + 1));
    // A letter part that is empty or longer than one character becomes '\0', which the range check
    // below refuses.
    char l = letter.size() == 1 ? letter[0] : '\0';
    if (l >= 'a' && l <= 'z') l = char(l - 'a' + 'A');
    if (l < 'A' || l > 'Z') return quoted(text) + ": the drive letter must be one of A to Z";
    if (directory.empty()) return quoted(text) + ": no host directory after '='";
    item.letter = l;
    item.hostDirectory = std::string(directory);
    return {};
}

} // namespace

DriveMapReading readDriveMap(const char* text) {
    DriveMapReading reading;
    // A null text reads as an empty one: no items and no error.
    std::string_view rest = text ? text : "";
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view part = text::trimBlanks(rest.substr(0, comma));
        // Without a comma, substr above has taken all that is left, and the emptied rest ends the
        // loop.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (part.empty()) continue;
        DriveMapItem item;
        std::string why = readItem(part, item);
        // The reason is tested first because a refused item still has its default letter 'C' and
        // would otherwise pass for a second mention of C.
        const bool known = why.empty() && std::any_of(reading.items.begin(), reading.items.end(),
                                                      [&](const DriveMapItem& i) {
                                                          return i.letter == item.letter;
                                                      });
        if (known) why = quoted(part) + ": drive " + item.letter + ": is given twice";
        if (!why.empty()) {
            // The first reason is kept, but reading goes on: "C=/,X,D=/mnt" yields C and D along
            // with the error about X.
            if (reading.error.empty()) reading.error = why;
            continue;
        }
        reading.items.push_back(std::move(item));
    }
    return reading;
}

std::vector<DriveMapItem> drivesNotReady(const std::vector<DriveMapItem>& items) {
    std::vector<DriveMapItem> notReady;
    for (const DriveMapItem& item : items) {
        struct stat st {};
        // stat follows links, so a link to a directory counts as ready; a failure of stat for
        // whatever reason does not.
        if (::stat(item.hostDirectory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            notReady.push_back(item);
    }
    return notReady;
}

} // namespace dos
