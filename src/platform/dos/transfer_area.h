// The 44-byte disk transfer area of a directory search, made the DOS transfer
// address for as long as the object lives; the previous address is put back
// at its end. A copy taken before a nested search and put back afterwards
// resumes the outer search.
#pragma once

#include "platform/dos/dos.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace dos {

class TransferArea {
  public:
    TransferArea() : previous_(getDta()) { setDta(bytes_.data()); }
    ~TransferArea() { setDta(previous_); }
    TransferArea(const TransferArea&) = delete;
    TransferArea& operator=(const TransferArea&) = delete;

    using Copy = std::array<unsigned char, DTA_SIZE>;
    Copy copy() const { return bytes_; }
    void restore(const Copy& kept) { bytes_ = kept; }

    std::uint8_t attribute() const { return bytes_[DTA_ATTRIBUTE]; }
    // The first byte of that name (NUL for none), looked at without copying it.
    char firstNameByte() const { return static_cast<char>(bytes_[DTA_NAME]); }
    // The NUL-terminated short name of the entry found last.
    std::string name() const {
        const auto* first = reinterpret_cast<const char*>(bytes_.data() + DTA_NAME);
        const auto* last = reinterpret_cast<const char*>(bytes_.data() + DTA_SIZE);
        return std::string(first, std::find(first, last, '\0'));
    }

  private:
    Copy bytes_{};
    void* previous_;
};

} // namespace dos
