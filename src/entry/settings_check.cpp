/*
 * Checks the environment settings in turn and stops at the first that cannot be used, so a failed
 * start gives one reason and the later steps are not reached. The drive map comes first because
 * the start directory and the readiness warnings both use its items. The display is opened last,
 * and only then can its screen size be judged. The reasons and warnings go out through reportLine.
 */
#include "entry/settings_check.h"

#include "platform/display/display.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/long_name_setting.h"
#include "platform/dos/start_directory.h"

#ifdef QOR_HAVE_SDL
#include "platform/display/sdl/sdl_backend.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

void reportLine(const char* text) {
    std::string line = "qor-suchmaschine: ";
    for (const char* p = text; *p; ++p) {
        // Without the cast, a platform with signed char would see UTF-8 bytes as negative, below
        // 0x20, and escape them. A newline becomes \x0A, so the report stays one line.
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(c));
            line += escaped;
        } else {
            line += char(c);
        }
    }
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

bool checkSettingsAndOpenDisplay(const std::string& startDirectory) {
    const dos::DriveMapReading drives = dos::readDriveMap(std::getenv("QOR_DRIVES"));
    if (!drives.error.empty()) {
        reportLine(("QOR_DRIVES: " + drives.error).c_str());
        return false;
    }
    std::string why;
    if (!dos::readLongNameSetting(std::getenv("QOR_LFN"), &why)) {
        reportLine(why.c_str());
        return false;
    }
    const dos::ThreadSetting threads = dos::readThreadSetting(std::getenv("QOR_THREADS"));
    if (!threads.error.empty()) {
        // Appending the variable's value needs it to be set: this relies on an unset QOR_THREADS
        // giving no error.
        reportLine((std::string("QOR_THREADS=") + std::getenv("QOR_THREADS") + ": " + threads.error)
                       .c_str());
        return false;
    }
    if (!startDirectory.empty() && !dos::enterStartDirectory(startDirectory, drives.items, &why)) {
        reportLine(why.c_str());
        return false;
    }
    for (const dos::DriveMapItem& d : dos::drivesNotReady(drives.items)) {
        const std::string warning = std::string("warning: QOR_DRIVES: drive ") + d.letter +
                                    ": is not ready, there is no directory " + d.hostDirectory;
        reportLine(warning.c_str());
    }
#ifdef QOR_HAVE_SDL
    display::offerSdlBackend();
#endif
    if (!display::openBackend(&why)) {
        reportLine(why.c_str());
        return false;
    }
    // A warning does not change the result; only the returns above stop the start.
    if (const std::string warning = display::smallScreenWarning(); !warning.empty())
        reportLine(warning.c_str());
    return true;
}
