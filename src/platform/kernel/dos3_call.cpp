// There is no real-mode memory here: buffers are entered in a table of four
// segments, cleared after every call, and addressed by selector and offset.
#include "platform/kernel/dos3_call.h"

#include "platform/dos/dos.h"

#include <array>

namespace {

// The four slots get selectors 0x1000, 0x1008, 0x1010 and 0x1018, so 0 is free to mean a full
// table.
constexpr std::uint16_t firstSelector = 0x1000;
constexpr std::uint16_t selectorStep = 8;

std::array<char*, 4> segments{};

// Undoes segmentOf: selector 0x1010 gives 0x10 / 8 = slot 2. Zero, a selector past the table and
// an empty slot give null, which makes DOS3Call fail.
char* address(std::uint16_t selector, std::uint32_t offset) {
    if (selector < firstSelector) return nullptr;
    const std::size_t slot = (selector - firstSelector) / selectorStep;
    if (slot >= segments.size() || segments[slot] == nullptr) return nullptr;
    return segments[slot] + (offset & 0xFFFF);
}

std::uint16_t low16(std::uint32_t value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

void store(DosCallRecord& record, const dos::Regs& regs) {
    record.ax = regs.ax;
    record.bx = regs.bx;
    record.cx = regs.cx;
    record.dx = regs.dx;
    // Replaces the carry bit alone; the record's other flag bits survive.
    record.flags = (record.flags & ~carryFlag) | (regs.carry ? carryFlag : 0);
}

dos::Regs unsupported() {
    dos::Regs regs;
    regs.carry = true;
    regs.ax = dos::ERROR_LFN_UNSUPPORTED;
    return regs;
}

} // namespace

std::uint16_t segmentOf(void* buffer) {
    // Slots fill from the front and are emptied together, so a buffer entered before is met ahead
    // of the first empty slot and keeps its selector.
    for (std::size_t slot = 0; slot < segments.size(); ++slot) {
        if (segments[slot] == nullptr || segments[slot] == buffer) {
            segments[slot] = static_cast<char*>(buffer);
            return static_cast<std::uint16_t>(firstSelector + slot * selectorStep);
        }
    }
    return 0; // the table is full: the call will fail
}

void DOS3Call(DosCallRecord& record) {
    // Starting from the failure covers unknown functions and unresolved buffers alike.
    dos::Regs regs = unsupported();
    switch (low16(record.ax)) {
    case lfnVolumeInformation: {
        const char* root = address(record.ds, record.dx);
        char* name = address(record.es, record.di);
        if (root && name) regs = dos::getVolumeInformation(root, name, low16(record.cx));
        break;
    }
    case lfnPathName: {
        const char* path = address(record.ds, record.si);
        char* result = address(record.es, record.di);
        const auto form = static_cast<std::uint8_t>(record.cx & 0xFF);
        const auto subst = static_cast<std::uint8_t>((record.cx >> 8) & 0xFF);
        if (path && result) regs = dos::getPathName(path, form, subst, result);
        break;
    }
    default: break;
    }
    store(record, regs);
    // Selectors last for one call, so buffers must go through segmentOf again before the next.
    segments.fill(nullptr);
}
