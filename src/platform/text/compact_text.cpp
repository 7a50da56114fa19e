/*
 * Copies, moves and frees a text whose bytes_ hold either the characters or an owned heap pointer,
 * told apart by the last byte. assign() overwrites the bytes without freeing what they held, so it
 * is for fresh objects; a move takes the bytes over and resets the source, which leaves the heap
 * block one owner.
 */
#include "platform/text/compact_text.h"

#include <cstring>
#include <stdexcept>

namespace text {

CompactText::CompactText(CompactText&& o) noexcept {
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
    o.clearBytes();
}

CompactText& CompactText::operator=(const CompactText& o) {
    if (this != &o) *this = o.view();
    return *this;
}

CompactText& CompactText::operator=(CompactText&& o) noexcept {
    if (this != &o) {
        release();
        std::memcpy(bytes_, o.bytes_, sizeof bytes_);
        o.clearBytes();
    }
    return *this;
}

CompactText& CompactText::operator=(std::string_view s) {
    // `s` may lie inside this text: the old room goes after the copy.
    CompactText copy(s);
    // Should the copy throw, this text is still unchanged.
    return *this = std::move(copy);
}

std::size_t CompactText::size() const {
    if (!onHeap()) return kInPlace - bytes_[kInPlace];
    std::uint32_t n;
    std::memcpy(&n, bytes_ + sizeof(char*), sizeof n);
    return n;
}

const char* CompactText::data() const {
    return onHeap() ? heapPointer() : reinterpret_cast<const char*>(bytes_);
}

char* CompactText::heapPointer() const {
    char* p;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
}

void CompactText::clearBytes() {
    std::memset(bytes_, 0, sizeof bytes_);
    // A last byte of zero would read as size 15; 15 here makes the text empty.
    bytes_[kInPlace] = kInPlace;
}

void CompactText::assign(std::string_view s) {
    clearBytes();
    if (s.size() <= kInPlace) {
        if (!s.empty()) std::memcpy(bytes_, s.data(), s.size());
        // "abc" stores 12, and size() gets 3 back as 15 - 12.
        bytes_[kInPlace] = static_cast<unsigned char>(kInPlace - s.size());
        return;
    }
    // The size field has only four bytes.
    if (s.size() > 0xFFFFFFFFu) throw std::length_error("CompactText: text too long");
    char* p = new char[s.size() + 1];
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = '\0';
    const auto n = static_cast<std::uint32_t>(s.size());
    std::memcpy(bytes_, &p, sizeof p);
    std::memcpy(bytes_ + sizeof p, &n, sizeof n);
    bytes_[kInPlace] = kOnHeap;
}

void CompactText::release() {
    if (onHeap()) delete[] heapPointer();
    clearBytes();
}

} // namespace text
