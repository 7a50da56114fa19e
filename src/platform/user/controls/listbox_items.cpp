#include "platform/user/controls/listbox_items.h"

#include "platform/text/collation.h"

#include <algorithm>
#include <utility>

namespace user {

namespace {

// A block splits in two when it grows beyond this many items.
constexpr std::size_t kMaxBlock = 512;

bool sortsBefore(std::string_view a, std::string_view b) {
    return text::ansiCollate(a, b) < 0;
}

} // namespace

void ListItems::forgetCache() const {
    cachedBlock_ = 0;
    cachedStart_ = 0;
}

// With blocks of 256 and 257 items, index 300 gives block 1, offset 44. The walk only goes
// forward, so an index before the cached start begins again at block 0.
ListItems::Place ListItems::locate(int index) const {
    if (blocks_.empty()) return {0, 0};
    int block = cachedBlock_;
    int start = cachedStart_;
    if (block >= static_cast<int>(blocks_.size()) || index < start) {
        block = 0;
        start = 0;
    }
    const int last = static_cast<int>(blocks_.size()) - 1;
    while (block < last && index >= start + static_cast<int>(blocks_[block].size())) {
        start += static_cast<int>(blocks_[block].size());
        ++block;
    }
    cachedBlock_ = block;
    cachedStart_ = start;
    return {block, index - start};
}

const ListItem& ListItems::at(int index) const {
    const Place p = locate(index);
    return blocks_[p.block][p.offset];
}

ListItem& ListItems::at(int index) {
    const Place p = locate(index);
    return blocks_[p.block][p.offset];
}

void ListItems::insert(int index, ListItem item) {
    if (blocks_.empty()) blocks_.emplace_back();
    const Place p = locate(index);
    Block& block = blocks_[p.block];
    block.insert(block.begin() + p.offset, std::move(item));
    ++size_;
    if (block.size() > kMaxBlock) {
        // Items added at the end (a list filled in order) leave the block
        // full and start the next one; elsewhere the block splits in halves.
        // The block keeps only the room its items take (a list of a million
        // items would hold up to twice their size in room).
        const bool atEnd = p.block + 1 == static_cast<int>(blocks_.size()) &&
                           p.offset + 1 == static_cast<int>(block.size());
        const std::size_t keep = atEnd ? kMaxBlock : kMaxBlock / 2;
        Block tail(std::make_move_iterator(block.begin() + static_cast<std::ptrdiff_t>(keep)),
                   std::make_move_iterator(block.end()));
        block.erase(block.begin() + static_cast<std::ptrdiff_t>(keep), block.end());
        block.shrink_to_fit();
        blocks_.insert(blocks_.begin() + p.block + 1, std::move(tail));
        forgetCache();
    }
}

// Both searches are binary and rely on the items already being in collation order.
int ListItems::sortedPosition(std::string_view text) const {
    if (blocks_.empty()) return 0;
    // The first block whose last item sorts after `text` takes it; blocks are
    // never left empty, so every block has a last item.
    const auto block = std::upper_bound(
        blocks_.begin(), blocks_.end(), text,
        [](std::string_view t, const Block& b) { return sortsBefore(t, b.back().text); });
    if (block == blocks_.end()) return size_;
    int start = 0;
    for (auto b = blocks_.begin(); b != block; ++b)
        start += static_cast<int>(b->size());
    const auto inBlock = std::upper_bound(
        block->begin(), block->end(), text,
        [](std::string_view t, const ListItem& i) { return sortsBefore(t, i.text); });
    return start + static_cast<int>(inBlock - block->begin());
}

void ListItems::erase(int index) {
    const Place p = locate(index);
    Block& block = blocks_[p.block];
    block.erase(block.begin() + p.offset);
    --size_;
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + p.block);
        forgetCache();
    }
}

void ListItems::clear() {
    blocks_.clear();
    size_ = 0;
    forgetCache();
}

} // namespace user
