// DOS3Call, the KERNEL entry that issues an INT 21h call, with the register
// record a program hands it. Before a call the registers are taken from the
// record; afterwards AX, BX, CX, DX, SI, DI, BP, DS, ES, SP, SS and the flags
// are stored back. The entry offers the long-name functions the program uses;
// the other DOS functions are reached through platform/dos directly.
#pragma once

#include <cstdint>

struct DosCallRecord {
    std::uint32_t ax = 0;
    std::uint32_t bx = 0;
    std::uint32_t cx = 0;
    std::uint32_t dx = 0;
    std::uint32_t si = 0;
    std::uint32_t di = 0;
    std::uint32_t bp = 0;
    std::uint32_t sp = 0;
    std::uint32_t reserved = 0; // left alone by the call
    std::uint32_t flags = 0;    // bit 0: carry
    std::uint16_t reserved16 = 0;
    std::uint16_t ds = 0;
    std::uint16_t es = 0;
    std::uint16_t ss = 0;
};

constexpr std::uint32_t carryFlag = 0x0001;

// The functions the entry offers (AX).
constexpr std::uint16_t lfnVolumeInformation = 0x71A0; // DS:DX root, ES:DI name buffer, CX its size
constexpr std::uint16_t lfnPathName = 0x7160; // CL form, CH subst, DS:SI path, ES:DI result

// There is no real-mode memory: a buffer handed to a call is entered in a
// small segment table, and its selector goes into DS or ES (offset 0).
std::uint16_t segmentOf(void* buffer);
// Issues the call the record describes. Any other function than the two above
// fails as not supported (carry, AX 7100h). The segment table is emptied
// afterwards.
void DOS3Call(DosCallRecord& record);
