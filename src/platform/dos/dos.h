// The DOS file services of the stand-in, one call per INT 21h function.
// Each reports like INT 21h: carry set on failure with AX the DOS error code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace dos {

struct Regs {
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
    bool carry = false;
};

// DOS error codes.
constexpr std::uint16_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::uint16_t ERROR_PATH_NOT_FOUND = 3;
constexpr std::uint16_t ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr std::uint16_t ERROR_ACCESS_DENIED = 5;
constexpr std::uint16_t ERROR_INVALID_HANDLE = 6;
constexpr std::uint16_t ERROR_INVALID_DRIVE = 15;
constexpr std::uint16_t ERROR_NO_MORE_FILES = 18;
constexpr std::uint16_t ERROR_LFN_UNSUPPORTED = 0x7100;

// Attributes.
constexpr std::uint8_t ATTR_READONLY = 0x01;
constexpr std::uint8_t ATTR_HIDDEN = 0x02;
constexpr std::uint8_t ATTR_SYSTEM = 0x04;
constexpr std::uint8_t ATTR_VOLUME = 0x08;
constexpr std::uint8_t ATTR_DIRECTORY = 0x10;
constexpr std::uint8_t ATTR_ARCHIVE = 0x20;

// The disk transfer area of find first/next: 44 bytes.
constexpr int DTA_SIZE = 44;
constexpr int DTA_ATTRIBUTE = 21;
constexpr int DTA_TIME = 22;
constexpr int DTA_DATE = 24;
constexpr int DTA_SIZE_FIELD = 26;
constexpr int DTA_NAME = 30;
constexpr int LFN_FS_LFN_APIS = 0x4000;

void* getDta();                                                         // 2Fh
void setDta(void* dta);                                                 // 1Ah
Regs findFirst(const char* path, std::uint16_t attributes);             // 4Eh, results into the DTA
Regs findNext();                                                        // 4Fh
Regs openFile(const char* path, std::uint8_t mode);                     // 3Dh, AX = handle
Regs readFile(std::uint16_t handle, void* buffer, std::uint16_t count); // 3Fh, AX = bytes read
Regs closeFile(std::uint16_t handle);                                   // 3Eh
Regs getCurrentDrive();                                                 // 19h, AL = drive (0 = A:)
Regs selectDisk(std::uint8_t drive); // 0Eh, AL = number of drives
// 47h: drive 0 = default, 1 = A: ...; 64-byte buffer, path without drive and
// leading backslash. A current directory that vanished keeps its name here.
Regs getCurrentDirectory(std::uint8_t drive, char* buffer);
// 3Bh: 3 for no such directory, 5 for one the user may not list or enter.
Regs changeDirectory(const char* path);
// 71A0h: BX file system flags, CX max name length, DX max path length.
Regs getVolumeInformation(const char* root, char* fsName, std::uint16_t fsNameSize);
// 7160h: form (CL) 1 short, 2 long; subst (CH). Result buffer of at least 261
// bytes. The long form gives a step short where its long form does not fit.
Regs getPathName(const char* path, std::uint8_t form, std::uint8_t subst, char* result);

// Stand-in extensions (not old calls).
// The host path of a DOS path that names an existing entry (not one that is
// a link out of its drive).
std::optional<std::string> hostPath(const char* dosPath);
// The DOS path (C:\DIR\FILE.LST, short names) of an existing host entry that
// lies inside a drive of the map (links in its directory part resolved).
std::optional<std::string> dosPathOf(const char* hostPath);
// Drive letters of the map, in order ('C', 'D', ...).
std::string driveLetters();
// In the manner of Get Extended Error (59h): the host's words for why the
// last find, open, read or close that failed did so, as the host's C library
// gives them ("Permission denied", "No such file or directory").
std::string lastErrorText();
// The host's words for a name or path longer than a caller may hand over
// ("File name too long"), for a caller that refuses such a path itself.
std::string nameTooLongText();
// How many file handles a program may have (SetHandleCount): at least 20,
// at most 255; returns the count now in force.
int setHandleCount(int count);
// Closes every file the program left open; one of the steps at the end of
// the program.
void closeAllFiles();

} // namespace dos
