// Global memory: blocks behind 16-bit handles.
#include "platform/kernel/kernel.h"
#include "platform/kernel/state.h"

#include <algorithm>
#include <new>

namespace kernel {
namespace {

// Larger requests than this fail, as the old heap could not give them either.
constexpr DWORD kMaxBlock = 16u * 1024 * 1024;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr std::size_t kMaxHandles = 0xFFFF;

MemoryBlock* blockOf(HGLOBAL mem) {
    auto& blocks = state().blocks;
    if (mem == 0 || mem >= blocks.size() || !blocks[mem].used) return nullptr;
    return &blocks[mem];
}

// New bytes come zero-filled always; GMEM_ZEROINIT asks for nothing more.
// `inPlace`: the block is locked and may not move.
bool resize(MemoryBlock& block, DWORD bytes, bool inPlace) {
    std::size_t wanted = std::max<DWORD>(bytes, 1);
    if (inPlace && wanted > block.bytes.capacity()) return false;
    try {
        block.bytes.resize(wanted);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (block.size > bytes) std::fill(block.bytes.begin() + bytes, block.bytes.end(), 0);
    block.size = bytes;
    return true;
}

HGLOBAL takeHandle(KernelState& s) {
    if (s.blocks.empty()) s.blocks.resize(1); // handle 0 stays unused
    if (!s.freeHandles.empty()) {
        HGLOBAL h = s.freeHandles.back();
        s.freeHandles.pop_back();
        return h;
    }
    if (s.blocks.size() > kMaxHandles) return 0;
    s.blocks.emplace_back();
    return HGLOBAL(s.blocks.size() - 1);
}

} // namespace
} // namespace kernel

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (bytes > kernel::kMaxBlock) return 0;
    kernel::KernelState& s = kernel::state();
    HGLOBAL handle = kernel::takeHandle(s);
    if (handle == 0) return 0;
    kernel::MemoryBlock& block = s.blocks[handle];
    block = kernel::MemoryBlock{};
    if (!kernel::resize(block, bytes, false)) {
        s.freeHandles.push_back(handle);
        return 0;
    }
    block.flags = flags;
    block.used = true;
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
    kernel::MemoryBlock* block = kernel::blockOf(mem);
    if (!block) return 0;
    if (flags & kernel::GMEM_MODIFY) {
        block->flags = (block->flags & ~GMEM_MOVEABLE) | (flags & GMEM_MOVEABLE);
        return mem;
    }
    if (bytes > kernel::kMaxBlock) return 0;
    // A locked block may move only when the caller allows it.
    bool inPlace = block->locks > 0 && !(flags & GMEM_MOVEABLE);
    return kernel::resize(*block, bytes, inPlace) ? mem : 0;
}

void* GlobalLock(HGLOBAL mem) {
    kernel::MemoryBlock* block = kernel::blockOf(mem);
    if (!block) return nullptr;
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL mem) {
    kernel::MemoryBlock* block = kernel::blockOf(mem);
    if (!block || block->locks == 0) return FALSE;
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE; // nonzero while still locked
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    kernel::MemoryBlock* block = kernel::blockOf(mem);
    if (!block || block->locks > 0) return mem; // a locked block stays: pointers to it live
    *block = kernel::MemoryBlock{};
    kernel::state().freeHandles.push_back(mem);
    return 0;
}

DWORD GlobalSize(HGLOBAL mem) {
    kernel::MemoryBlock* block = kernel::blockOf(mem);
    return block ? block->size : 0;
}
