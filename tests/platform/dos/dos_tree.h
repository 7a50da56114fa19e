// A temporary tree mapped as drive C: for the tests of the DOS services.
#pragma once

#include "fixture/fixture.h"
#include "platform/dos/dos.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dostest {

// One entry as find first/next put it into the DTA.
struct Found {
    std::string name;
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;
};

inline Found foundIn(const std::array<unsigned char, dos::DTA_SIZE>& dta) {
    Found f;
    f.name = reinterpret_cast<const char*>(dta.data() + dos::DTA_NAME);
    f.attributes = dta[dos::DTA_ATTRIBUTE];
    for (int i = 0; i < 4; ++i)
        f.size |= std::uint32_t(dta[dos::DTA_SIZE_FIELD + i]) << (8 * i);
    return f;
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
