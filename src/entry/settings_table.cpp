/*
 * Keeps the rows that describe the settings as constant data and hands them out as a read-only
 * view. Text pieces standing next to each other within a row join into one string, so the commas
 * between fields matter.
 */
#include "entry/settings_table.h"

namespace {

constexpr SettingRow rows[] = {
    {"QORBASIC.INI",
     "in the Windows directory: [QORBasic] Interpreter=PATH names the QOR-Basic interpreter that "
     "a listing can be handed to",
     nullptr},
    {"QOR_DRIVES", "drive letters and their host directories, e.g. C=/,D=/mnt/data", "C=/"},
    {"QOR_LFN", "0: short file names only, in the narrower layout; 1: long names", "1"},
    {"QOR_WINDIR", "the Windows directory, where QORBASIC.INI is looked up",
     "$XDG_CONFIG_HOME or ~/.config"},
    {"QOR_DISPLAY",
     "sdl: the desktop, X11 where DISPLAY is set, else Wayland; x11 or wayland: that one "
     "alone; headless: no screen (tests)",
     "sdl"},
    {"QOR_SCALE",
     "desktop pixels per screen pixel, 1 to 4, or auto: from the desktop's DPI or the Wayland "
     "output's scale, as far as the windows fit",
     "auto"},
    {"QOR_SCREEN", "the screen size of the headless display, WIDTHxHEIGHT", "640x480"},
    {"QOR_SMOOTH_TEXT", "1: text smoothed with grey levels instead of crisp one-colour pixels",
     "off"},
    {"QOR_THREADS", "threads a tree search reads listings on, 1 to 64",
     "every processor, at most 8"},
};

} // namespace

// The span takes its length from the array, so an added row needs no count changed. It owns
// nothing, but stays valid because the rows live as long as the program.
std::span<const SettingRow> settingsTable() {
    return rows;
}
