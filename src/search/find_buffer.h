// The 44-byte find buffer of a directory search, made the DOS transfer address
// for as long as the object lives; the previous address is put back at its end.
#pragma once

#include "platform/dos/dos.h"

#include <algorithm>
#include <array>
#include <string>

class FindBuffer {
  public:
    FindBuffer() : previous_(dos::getDta()) { dos::setDta(bytes_.data()); }
    ~FindBuffer() { dos::setDta(previous_); }
    FindBuffer(const FindBuffer&) = delete;
    FindBuffer& operator=(const FindBuffer&) = delete;

    using Copy = std::array<unsigned char, dos::DTA_SIZE>;
    Copy copy() const { return bytes_; }
    void restore(const Copy& kept) { bytes_ = kept; }

    unsigned char attribute() const { return bytes_[dos::DTA_ATTRIBUTE]; }
    // The first byte of that name (NUL for none), looked at without copying it.
    char firstNameByte() const { return static_cast<char>(bytes_[dos::DTA_NAME]); }
    // The NUL-terminated short name of the entry found last.
    std::string name() const {
        const auto* first = reinterpret_cast<const char*>(bytes_.data() + dos::DTA_NAME);
        const auto* last = reinterpret_cast<const char*>(bytes_.data() + dos::DTA_SIZE);
        return std::string(first, std::find(first, last, '\0'));
    }

  private:
    Copy bytes_{};
    void* previous_;
};
