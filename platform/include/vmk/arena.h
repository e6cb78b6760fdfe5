// Storage that grows in blocks and is given back whole: the nodes and texts
// of one request tree or one output tree.  A tree of a large request holds
// millions of small nodes and texts; allocating each on its own made the
// allocator the largest cost of a run.  For the host, the tests and the
// stand-in; the plug-in never includes this header.
#ifndef VMK_ARENA_H
#define VMK_ARENA_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Under the address sanitizer every allocation stands on its own, so that
// a read or write past a node or a text is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define VMK_ARENA_EACH_ALONE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VMK_ARENA_EACH_ALONE 1
#endif
#endif
#ifndef VMK_ARENA_EACH_ALONE
#define VMK_ARENA_EACH_ALONE 0
#endif

namespace vmk {

class Arena {
public:
    Arena() = default;
    ~Arena() { release(); }
    Arena(Arena &&o) noexcept { swap(o); }
    Arena &operator=(Arena &&o) noexcept {
        if (this != &o) {
            release();
            cur_ = end_ = nullptr;
            next_ = kFirst;
            used_ = 0;
            swap(o);
        }
        return *this;
    }
    void swap(Arena &o) noexcept {
        blocks_.swap(o.blocks_);
        std::swap(cur_, o.cur_);
        std::swap(end_, o.end_);
        std::swap(next_, o.next_);
        std::swap(used_, o.used_);
    }
    Arena(const Arena &) = delete;
    Arena &operator=(const Arena &) = delete;

    // n zeroed bytes aligned for any object.
    void *zeroed(size_t n) {
        void *p = raw(n, alignof(std::max_align_t));
        std::memset(p, 0, n);
        return p;
    }
    // A value-initialized array of n objects of a trivial type.
    template <class T>
    T *array(size_t n) {
        return static_cast<T *>(zeroed(n * sizeof(T)));
    }
    // One value-initialized object.
    template <class T>
    T *make() {
        return new (raw(sizeof(T), alignof(T))) T();
    }
    // A copy of n bytes.
    char *bytes(const void *p, size_t n) {
        char *d = static_cast<char *>(raw(n, 1));
        if (n) std::memcpy(d, p, n);
        return d;
    }
    // A writable copy of t with a terminating NUL.
    char *text(std::string_view t) {
        char *p = static_cast<char *>(raw(t.size() + 1, 1));
        if (!t.empty()) std::memcpy(p, t.data(), t.size());
        p[t.size()] = '\0';
        return p;
    }
    // Takes over all that other holds; what either handed out stays valid.
    void adopt(Arena &&other) {
        blocks_.insert(blocks_.end(), other.blocks_.begin(), other.blocks_.end());
        used_ += other.used_;
        other.blocks_.clear();
        other.clear();
    }
    // Bytes handed out so far.
    size_t used() const { return used_; }
    void clear() {
        release();
        cur_ = end_ = nullptr;
        next_ = kFirst;
        used_ = 0;
    }

private:
    static constexpr size_t kFirst = 4096, kLargest = size_t(2) << 20;

    struct Block {
        char *p;
        size_t n;
    };
    // Full-size blocks of trees that are gone, for the next tree: a run
    // that frees its request tree builds its native trees in the same
    // memory instead of asking the system for more.  Kept for the life of
    // the process.  Not under the address sanitizer: a block handed out
    // again would hide a use of the tree that freed it.
    static constexpr bool kPooled = !VMK_ARENA_EACH_ALONE;
    struct Pool {
        std::mutex lock;
        std::vector<char *> free;
    };
    static Pool &pool() {
        static Pool *p = new Pool;
        return *p;
    }
    char *block(size_t n) {
        char *p = nullptr;
        if (kPooled && n == kLargest) {
            Pool &pl = pool();
            std::lock_guard<std::mutex> g(pl.lock);
            if (!pl.free.empty()) {
                p = pl.free.back();
                pl.free.pop_back();
            }
        }
#if defined(MADV_HUGEPAGE)
        // Full-size blocks go in huge pages where the system offers them:
        // a large tree otherwise spends much of its time in page faults.
        if (!p && n == kLargest) {
            p = static_cast<char *>(std::aligned_alloc(kLargest, kLargest));
            if (p) madvise(p, kLargest, MADV_HUGEPAGE);
        }
#endif
        if (!p) p = static_cast<char *>(std::malloc(n > 0 ? n : 1));
        if (!p) throw std::bad_alloc();
        blocks_.push_back({p, n});
        return p;
    }
    void release() {
        for (const Block &b : blocks_) {
            if (kPooled && b.n == kLargest) {
                Pool &pl = pool();
                std::lock_guard<std::mutex> g(pl.lock);
                pl.free.push_back(b.p);
            } else {
                std::free(b.p);
            }
        }
        blocks_.clear();
    }
    void *raw(size_t n, size_t align) {
        used_ += n;
#if VMK_ARENA_EACH_ALONE
        (void)align;
        return block(n);
#else
        // A request that would waste much of a block gets a block of its
        // own; the current block goes on serving the small ones.
        if (n > kLargest / 8) return block(n);
        size_t pad = static_cast<size_t>(-reinterpret_cast<uintptr_t>(cur_)) & (align - 1);
        if (!cur_ || n + pad > static_cast<size_t>(end_ - cur_)) {
            size_t size = next_ > n + align ? next_ : n + align;
            cur_ = block(size);
            end_ = cur_ + size;
            if (next_ < kLargest) next_ *= 2;
            pad = static_cast<size_t>(-reinterpret_cast<uintptr_t>(cur_)) & (align - 1);
        }
        char *p = cur_ + pad;
        cur_ = p + n;
        return p;
#endif
    }

    std::vector<Block> blocks_;
    char *cur_ = nullptr, *end_ = nullptr;
    size_t next_ = kFirst, used_ = 0;
};

// One copy of each text, kept in an arena: the tags and namespaces of a
// tree.  The same source pointer mostly comes back (a parser's dictionary,
// another tree's shared texts), so a hit on it is found without hashing the
// text, and still checked against the text.
class TextSet {
public:
    explicit TextSet(Arena &arena) : arena_(arena), slots_(256) {}
    const char *get(const char *s) { return find(s, true); }
    // The same for a source whose texts do not change while the set is in
    // use (a parser's dictionary, the texts of another tree).
    const char *get_kept(const char *s) { return find(s, false); }
    // The copy of a text already in the set, or nullptr.
    const char *lookup(std::string_view t) const {
        auto it = by_text_.find(t);
        return it == by_text_.end() ? nullptr : it->second;
    }

private:
    struct Slot {
        const char *from = nullptr;
        const char *to = nullptr;
    };
    const char *find(const char *s, bool check) {
        if (!s) return nullptr;
        Slot &slot = slots_[(reinterpret_cast<uintptr_t>(s) >> 3) * 0x9E3779B97F4A7C15ull >> 56];
        if (slot.from == s && (!check || std::strcmp(slot.to, s) == 0)) return slot.to;
        return miss(slot, s);
    }
    __attribute__((noinline)) const char *miss(Slot &slot, const char *s) {
        // A set of a few texts (namespaces) is searched in order; a buffer
        // that the caller fills with one of them again and again lands here.
        const char *kept = nullptr;
        if (few_.size() < kFew) {
            for (const char *k : few_)
                if (std::strcmp(k, s) == 0) kept = k;
        } else if (auto it = by_text_.find(s); it != by_text_.end()) {
            kept = it->second;
        }
        if (!kept) {
            kept = arena_.text(s);
            by_text_.emplace(kept, kept);
            if (few_.size() < kFew) few_.push_back(kept);
        }
        slot = {s, kept};
        return kept;
    }
    static constexpr size_t kFew = 8;
    Arena &arena_;
    std::vector<Slot> slots_;
    std::vector<const char *> few_;  // the first texts, while there are fewer than kFew
    std::unordered_map<std::string_view, const char *> by_text_;
};

}  // namespace vmk

#endif
