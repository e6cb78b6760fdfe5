// Positions of items (in a vector of a store, say) by a 64-bit hash of a
// key of theirs, the key itself left where the items keep it: a slot holds
// 32 bits of the hash and the position, and a hash equal in those bits is
// checked by the caller against the item.  An index of a hundred thousand
// paths is then two megabytes, with no copy of a path and no allocation of
// its own for each.  For the host and the stand-in; the plug-in never
// includes this header.
#ifndef VMK_POSITION_INDEX_H
#define VMK_POSITION_INDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vmk {

class PositionIndex {
public:
    static constexpr size_t npos = SIZE_MAX;

    // Files position under the hash of its key unless a position with that
    // key is filed already (same(k) tells whether the item at k has the
    // key): that position, or npos when position was filed.
    template <class Same>
    size_t add(uint64_t hash, size_t position, Same same) {
        Slot &s = slot(hash, same);
        if (s.item) return s.item - 1;
        fill(s, hash, position);
        return npos;
    }
    // Files position under the hash of its key in the place of a position
    // with that key: that position, or npos when none had it.
    template <class Same>
    size_t move(uint64_t hash, size_t position, Same same) {
        Slot &s = slot(hash, same);
        if (!s.item) {
            fill(s, hash, position);
            return npos;
        }
        const size_t was = s.item - 1;
        s.item = static_cast<uint32_t>(position + 1);
        return was;
    }
    size_t size() const { return count_; }
    void clear() {
        slots_.clear();
        slots_.shrink_to_fit();
        count_ = 0;
        bits_ = 0;
    }

private:
    struct Slot {
        uint32_t check = 0;  // the hash's top 32 bits
        uint32_t item = 0;   // position + 1; 0 for a free slot
    };

    // The slot whose position has the key, or the free slot where it goes.
    // The table is grown first, so that it stays at most half full.
    template <class Same>
    Slot &slot(uint64_t hash, Same same) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        const auto check = static_cast<uint32_t>(hash >> 32);
        const size_t mask = slots_.size() - 1;
        for (size_t i = static_cast<size_t>(hash >> (64 - bits_));; i = (i + 1) & mask) {
            Slot &s = slots_[i];
            if (!s.item || (s.check == check && same(size_t(s.item) - 1))) return s;
        }
    }
    void fill(Slot &s, uint64_t hash, size_t position) {
        s.check = static_cast<uint32_t>(hash >> 32);
        s.item = static_cast<uint32_t>(position + 1);
        ++count_;
    }
    // Twice the slots.  A slot's place is the top bits of its hash, which
    // its check holds (up to 2^32 slots, for two billion positions), so no
    // key is hashed again.
    void grow() {
        const unsigned bits = bits_ ? bits_ + 1 : 10;
        std::vector<Slot> old(size_t(1) << bits);
        old.swap(slots_);
        bits_ = bits;
        const size_t mask = slots_.size() - 1;
        for (const Slot &s : old) {
            if (!s.item) continue;
            size_t i = static_cast<size_t>(s.check >> (32 - bits_));
            while (slots_[i].item) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    unsigned bits_ = 0;
};

}  // namespace vmk

#endif
