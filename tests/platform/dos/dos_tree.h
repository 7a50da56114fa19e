// A temporary tree mapped as drive C: for the tests of the DOS services.
#pragma once

#include "fixture/fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/testing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace dostest {

// One entry as find first/next put it into the DTA.
struct Found {
    std::string name;
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;
    std::uint16_t date = 0; // DOS packed
};

inline Found foundIn(const std::array<unsigned char, dos::DTA_SIZE>& dta) {
    Found f;
    f.name = reinterpret_cast<const char*>(dta.data() + dos::DTA_NAME);
    f.attributes = dta[dos::DTA_ATTRIBUTE];
    for (int i = 0; i < 4; ++i)
        f.size |= std::uint32_t(dta[dos::DTA_SIZE_FIELD + i]) << (8 * i);
    f.date = std::uint16_t(dta[dos::DTA_DATE] | dta[dos::DTA_DATE + 1] << 8);
    return f;
}

// What a file holds, read through the DOS services (up to 63 bytes), or
// "<error N>" when it cannot be opened.
inline std::string readDos(const std::string& path) {
    dos::Regs r = dos::openFile(path.c_str(), 0);
    if (r.carry) return "<error " + std::to_string(r.ax) + ">";
    char buffer[64] = {};
    dos::Regs read = dos::readFile(r.ax, buffer, sizeof buffer - 1);
    dos::closeFile(r.ax);
    return read.carry ? "<read error>" : std::string(buffer, read.ax);
}

// What a prepared file gave its reader: the open, whether it must be opened on
// the services' thread, every byte to its end (by copies of 2,048 bytes or by
// held reads) and a failure's host words.
struct PreparedRead {
    dos::Regs open;
    bool onServices = false;
    std::string bytes;
    bool failed = false;
    std::string errorText;
};

inline PreparedRead readPrepared(dos::FileReader& reader, dos::PreparedOpen& prepared,
                                 bool held = false) {
    PreparedRead out;
    out.open = reader.open(prepared);
    out.onServices = reader.mustOpenOnServices();
    if (out.open.carry) {
        out.errorText = reader.errorText();
        return out;
    }
    char block[2048];
    for (;;) {
        const unsigned char* at = nullptr;
        const dos::Regs r = held ? reader.readHeld(3000, 0, at) : reader.read(block, sizeof block);
        if (r.carry) {
            out.failed = true;
            out.errorText = reader.errorText();
            break;
        }
        if (r.ax == 0) break;
        out.bytes.append(held ? reinterpret_cast<const char*>(at) : block, r.ax);
    }
    reader.close();
    return out;
}

// 7160h: the text, or "<error N>".
inline std::string pathName(const std::string& path, std::uint8_t form) {
    char result[261];
    std::memset(result, 'x', sizeof result);
    dos::Regs r = dos::getPathName(path.c_str(), form, 0, result);
    return r.carry ? "<error " + std::to_string(r.ax) + ">" : std::string(result);
}

// 47h of a drive (0: the current one), or "<error N>".
inline std::string currentDirectory(std::uint8_t drive = 0) {
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    dos::Regs r = dos::getCurrentDirectory(drive, buffer);
    return r.carry ? "<error " + std::to_string(r.ax) + ">" : std::string(buffer);
}

class DosTree : public ::testing::Test {
  protected:
    void SetUp() override { mapDrives("C=" + tree.path()); }

    void TearDown() override {
        dos::setDta(nullptr);
        env.clear();
        dos::resetDos();
    }

    // Sets the drive map (and QOR_LFN when given) and resets the services.
    void mapDrives(const std::string& drives, std::optional<std::string> lfn = std::nullopt) {
        env.clear();
        env.emplace_back(std::make_unique<fixture::ScopedEnv>("QOR_DRIVES", drives));
        env.emplace_back(std::make_unique<fixture::ScopedEnv>("QOR_LFN", lfn));
        dos::resetDos();
    }

    // All names find first/next give for a pattern, in order; the error that
    // ended the search goes to `lastError`.
    std::vector<std::string> findAll(const std::string& pattern, std::uint16_t attributes,
                                     std::uint16_t* lastError = nullptr) {
        std::vector<std::string> names;
        std::array<unsigned char, dos::DTA_SIZE> dta{};
        void* previous = dos::getDta();
        dos::setDta(dta.data());
        dos::Regs r = dos::findFirst(pattern.c_str(), attributes);
        while (!r.carry) {
            names.push_back(foundIn(dta).name);
            r = dos::findNext();
        }
        if (lastError) *lastError = r.ax;
        dos::setDta(previous);
        return names;
    }

    // The one entry find first gives for a path, or nothing.
    std::optional<Found> findOne(const std::string& path, std::uint16_t attributes) {
        std::array<unsigned char, dos::DTA_SIZE> dta{};
        void* previous = dos::getDta();
        dos::setDta(dta.data());
        dos::Regs r = dos::findFirst(path.c_str(), attributes);
        dos::setDta(previous);
        if (r.carry) return std::nullopt;
        return foundIn(dta);
    }

    fixture::TempDir tree;
    std::vector<std::unique_ptr<fixture::ScopedEnv>> env;
};

} // namespace dostest
