// The file-existence test through DOS find first with attribute 1 (normal and
// read-only files only). The caller's DTA is kept: the search lands in a DTA of
// our own, which is released before returning. Only whether an entry is found
// counts, so the find asks for names and kinds only.
#include "search/file_exists.h"

#include "platform/dos/dos.h"
#include "shared/limits.h"

#include <array>

bool fileExists(const std::string& path) {
    const std::string cut = path.substr(0, pathLimit);
    std::array<char, dos::DTA_SIZE> dta{};
    void* previous = dos::getDta();
    dos::setDta(dta.data());
    const dos::Regs r =
        dos::findFirst(cut.c_str(), dos::ATTR_READONLY, dos::FindDetail::NamesAndKinds);
    dos::setDta(previous);
    return !r.carry;
}
