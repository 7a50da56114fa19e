// A text in 16 bytes: up to 15 bytes held in place, longer ones on the heap.
// For what is kept a million times over (the names of a directory's entries,
// the items of a list box), where std::string takes twice the room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

class CompactText {
  public:
    CompactText() noexcept { clearBytes(); }
    explicit CompactText(std::string_view s) { assign(s); }
    CompactText(const std::string& s) { assign(s); } // NOLINT: stands for the string
    CompactText(const CompactText& o) { assign(o.view()); }
    CompactText(CompactText&& o) noexcept;
    CompactText& operator=(const CompactText& o);
    CompactText& operator=(CompactText&& o) noexcept;
    CompactText& operator=(std::string_view s);
    CompactText& operator=(const std::string& s) { return *this = std::string_view(s); }
    ~CompactText() { release(); }

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const char* data() const;
    const char* c_str() const { return data(); } // always ends in a NUL
    char operator[](std::size_t i) const { return data()[i]; }
    std::string_view view() const { return {data(), size()}; }
    operator std::string_view() const { return view(); } // NOLINT: reads as a string
    std::string str() const { return std::string(view()); }

    friend bool operator==(const CompactText& a, const CompactText& b) {
        return a.view() == b.view();
    }
    friend bool operator==(const CompactText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const CompactText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const CompactText& a, const char* b) { return a.view() == b; }

  private:
    // Held in place: the last byte is 15 - size, so that a text of 15 bytes
    // ends in the NUL it needs. On the heap: the last byte is kOnHeap, the
    // first eight the pointer and the next four the size.
    static constexpr unsigned char kOnHeap = 0xFF;
    static constexpr std::size_t kInPlace = 15;

    bool onHeap() const { return bytes_[kInPlace] == kOnHeap; }
    char* heapPointer() const;
    void clearBytes();
    void assign(std::string_view s);
    void release();

    alignas(8) unsigned char bytes_[16];
};

} // namespace text
