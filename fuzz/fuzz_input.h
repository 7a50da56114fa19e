// Reading a fuzz input as a sequence of fields. Reads past the end give
// zeros and empty strings, so every input is a valid one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ == size_; }

    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

    std::uint16_t word() {
        const std::uint16_t low = byte();
        return std::uint16_t(low | std::uint16_t(byte()) << 8);
    }

    // Up to n bytes.
    std::string bytes(std::size_t n) {
        const std::size_t take = n < size_ - at_ ? n : size_ - at_;
        std::string out(reinterpret_cast<const char*>(data_ + at_), take);
        at_ += take;
        return out;
    }

    // The bytes before the next `stop` (consumed) or the end.
    std::string upTo(char stop) {
        std::string out;
        while (at_ < size_) {
            const char c = static_cast<char>(data_[at_++]);
            if (c == stop) break;
            out += c;
        }
        return out;
    }

    std::string rest() { return bytes(size_ - at_); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};
