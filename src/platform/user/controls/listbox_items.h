// The items of a list box: texts with a 32-bit value each, in display order.
// Kept in blocks of a few hundred, so that inserting into a sorted list of
// many thousands of results moves a few hundred items, not all of them.
#pragma once

#include "platform/text/compact_text.h"
#include "platform/windef.h"

#include <string>
#include <string_view>
#include <vector>

namespace user {

struct ListItem {
    text::CompactText text;
    DWORD data = 0;
};

class ListItems {
  public:
    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // `index` must be in 0..size()-1.
    const ListItem& at(int index) const;
    ListItem& at(int index);

    // Inserts before `index` (0..size()).
    void insert(int index, ListItem item);
    // The index at which `text` belongs in the sort order of lists
    // (text::ansiCollate): after every item of the same text, so such items
    // keep the order in which they came.
    int sortedPosition(std::string_view text) const;
    void erase(int index);
    void clear();

  private:
    using Block = std::vector<ListItem>;
    struct Place {
        int block;
        int offset;
    };
    // Block and offset of `index`; index == size() gives the end of the last block.
    Place locate(int index) const;
    void forgetCache() const;

    std::vector<Block> blocks_;
    int size_ = 0;
    // Sequential access (painting, searching) asks for neighbouring indexes:
    // the block found last and its first index make that constant time.
    mutable int cachedBlock_ = 0;
    mutable int cachedStart_ = 0;
};

} // namespace user
