// Platform services besides the framework: the system database, queues and
// error texts (the record service is in bag.cpp, the trees of the edit
// callback in edit_tree.cpp).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services.h"
#include "state.h"
#include "vmk/arena.h"
#include "vmk/bag.h"
#include "vmk/dorvan.h"
#include "vmk/position_index.h"
#include "vmk/queue.h"
#include "vmk/testing_db.h"
#include "vmk/vorn.h"

// A data list: the items found under one path, as positions in the store.
struct dorvan_datalist {
    // Positions rather than pointers, so the list stays usable when the store's vector grows and
    // moves its items.
    std::vector<size_t> items;
    size_t next = 0;
};

namespace vmk::testing {

namespace {

// Item texts and data live in an arena, in the order they were stored, so
// that reading a long list streams through memory.  Nothing is released
// before db_clear or reset.
struct Item {
    // A view into the arena, like data: both are valid until the arena is cleared.
    std::string_view path;
    const uint8_t *data;
    uint32_t data_len;
    std::string_view listed_under;  // when it is yielded under another path
};

// The one store behind the db_ functions and the dorvan_ calls, reached through db(). Positions in
// items are the common currency: the path index and open data lists hold them, so items are
// appended and never removed singly.
struct Db {
    vmk::Arena arena;
    std::vector<Item> items;
    // Items of db_put by their paths, which only the items hold.
    vmk::PositionIndex by_path;
    // Paths that exist without holding an item; a find at or above one succeeds with an empty
    // list.
    std::set<std::string> created;
    std::vector<std::string> reads;
    size_t open_lists = 0;
    // Failures to inject, each staying on until it is set to nullopt or reset. The wrapper calls
    // the find, so fail_find shows through both.
    std::optional<uint32_t> fail_wrapper, fail_find;
    // next_seen numbers the calls of dorvan_datalist_next, and next_fail_at is the number of the
    // call that is to fail, 0 for none.
    unsigned next_seen = 0, next_fail_at = 0;
    uint32_t next_fail_status = 0;
    // Read and written under g_stats_lock.
    DbStats stats;
};

Db &db() {
    static Db d;
    return d;
}

// The platform's lock around the read statistics.
std::mutex g_stats_lock;

// The total over all queues, not one queue's count.
size_t g_queued = 0;

// A path of slashes alone becomes empty, which under() takes as the root of everything.
std::string_view trim_slash(std::string_view p) {
    while (!p.empty() && p.back() == '/') p.remove_suffix(1);
    return p;
}

// Whether path lies at or below base (token-wise).
bool under(std::string_view path, std::string_view base) {
    base = trim_slash(base);
    if (path.compare(0, base.size(), base) != 0) return false;
    // The next character must be a slash, so base /a/b covers /a/b/c but not /a/bc. Equal sizes
    // are tested first, so the character is read only when path is longer than base.
    return path.size() == base.size() || path[base.size()] == '/' || base.empty();
}

}  // namespace

namespace {

// Copies path and data into the arena, so the caller's buffers may go away afterwards. Adding the
// item to the store is left to the caller.
Item new_item(Db &d, const std::string &path, const std::vector<uint8_t> &data) {
    Item i{};
    i.path = std::string_view(d.arena.text(path), path.size());
    i.data = reinterpret_cast<const uint8_t *>(d.arena.bytes(data.data(), data.size()));
    i.data_len = static_cast<uint32_t>(data.size());
    return i;
}

}  // namespace

// Stores an item, or replaces the data of the one db_put stored under the same path. A replaced
// item keeps its position, so the order of reads does not change; its old bytes stay in the arena
// until that is cleared. The result holds the position and whether it was a replacement.
DbPut db_put(const std::string &item_path, std::vector<uint8_t> data) {
    Db &d = db();
    const std::string_view path(item_path);
    // The index records this position before the item exists, so the push_back below must be the
    // next thing to grow items.
    const size_t at = d.items.size();
    const size_t was = d.by_path.add(std::hash<std::string_view>()(path), at,
                                     [&](size_t k) { return d.items[k].path == path; });
    if (was != vmk::PositionIndex::npos) {
        Item &i = d.items[was];
        i.data = reinterpret_cast<const uint8_t *>(d.arena.bytes(data.data(), data.size()));
        i.data_len = static_cast<uint32_t>(data.size());
        return {was, true};
    }
    d.items.push_back(new_item(d, item_path, data));
    return {at, false};
}
// The item is found by list_path but handed out with its own path. It does not enter by_path, so
// storing the same path twice gives two items, and a later db_put of that path adds another
// instead of replacing it.
void db_put_listed(const std::string &list_path, const std::string &item_path,
                   std::vector<uint8_t> data) {
    Db &d = db();
    Item i = new_item(d, item_path, data);
    i.listed_under = std::string_view(d.arena.text(list_path), list_path.size());
    d.items.push_back(i);
}
void db_create_path(const std::string &path) { db().created.insert(std::string(trim_slash(path))); }
// Items, arena and index go together: items point into the arena and the index holds positions in
// items. Recorded reads, injected failures, statistics and the count of open lists stay.
void db_clear() {
    Db &d = db();
    d.items.clear();
    d.arena.clear();
    d.by_path.clear();
    d.created.clear();
}
size_t db_item_count() { return db().items.size(); }
// A position past the end gives an empty view.
std::string_view db_item_path(size_t position) {
    const Db &d = db();
    return position < d.items.size() ? d.items[position].path : std::string_view();
}
const std::vector<std::string> &db_reads() { return db().reads; }
size_t db_open_datalists() { return db().open_lists; }
void db_fail_wrapper(std::optional<uint32_t> status) { db().fail_wrapper = status; }
void db_fail_find(std::optional<uint32_t> status) { db().fail_find = status; }
// Counts from the calls already made: after 5 calls, nth = 2 sets the mark to 7, so the second
// call from now fails. An nth of 0 disarms it.
void db_fail_next(unsigned nth, uint32_t status) {
    Db &d = db();
    d.next_fail_at = nth ? d.next_seen + nth : 0;
    d.next_fail_status = status;
}
// Returns a copy taken under the lock, so the figures belong together.
DbStats db_stats() {
    std::lock_guard<std::mutex> g(g_stats_lock);
    return db().stats;
}

size_t queued_elements() { return g_queued; }

// Beyond what db_clear drops, this forgets the recorded reads, the injected failures and the
// statistics, and resets bags and edit targets.
void reset_services() {
    Db &d = db();
    d.items.clear();
    d.arena.clear();
    d.by_path.clear();
    d.created.clear();
    d.reads.clear();
    d.fail_wrapper.reset();
    d.fail_find.reset();
    d.next_seen = d.next_fail_at = 0;
    {
        std::lock_guard<std::mutex> g(g_stats_lock);
        d.stats = DbStats();
    }
    // Lists still out and elements still queued stay counted: a test that
    // leaked them should see it.
    reset_bags();
    reset_edit_targets();
}

}  // namespace vmk::testing

using namespace vmk::testing;

extern "C" {

// ---- system database ----------------------------------------------------------

uint32_t dorvan_find_data(void *conn, const char *path, const char *filter, uint32_t *count,
                          dorvan_datalist **list, uint32_t, uint32_t) {
    // Cleared before the arguments are checked, so a failed call leaves a zero count and a null
    // list.
    if (count) *count = 0;
    if (list) *list = nullptr;
    if (!conn || !path || !count || !list || (filter && *filter)) return DORVAN_ERR_INVALID_ARG;
    Db &d = db();
    // Recorded before the injected failure is looked at, so failed finds show up too. The cap
    // bounds the memory a long run takes.
    if (d.reads.size() < 100000) d.reads.emplace_back(path);
    if (d.fail_find) return *d.fail_find;
    auto *l = new (std::nothrow) dorvan_datalist;
    if (!l) return DORVAN_ERR_NO_MEMORY;
    std::string_view base(path);
    // Scans the whole store, so the list comes out in the order the items were stored.
    for (size_t k = 0; k < d.items.size(); ++k) {
        const Item &i = d.items[k];
        if (under(i.listed_under.empty() ? i.path : i.listed_under, base)) l->items.push_back(k);
    }
    bool exists = !l->items.empty();
    for (const std::string &c : d.created)
        if (under(c, base)) exists = true;
    // An empty list with status 0 means the path was created but holds no items; not found means
    // neither an item nor a created path lies at or below it.
    if (!exists) {
        delete l;
        return DORVAN_ERR_NOT_FOUND;
    }
    *count = static_cast<uint32_t>(l->items.size());
    *list = l;
    // Counted only once the list is handed out; dorvan_datalist_free takes it back.
    ++d.open_lists;
    return 0;
}

uint32_t dorvan_wrapper_datalist(void *conn, const char *path, const char *filter, uint32_t *count,
                                 dorvan_datalist **list, uint32_t depth, uint32_t flags) {
    Db &d = db();
    // An injected failure counts as a read and a failure, but the find is not run, so no path is
    // recorded and no time added.
    if (d.fail_wrapper) {
        if (count) *count = 0;
        if (list) *list = nullptr;
        std::lock_guard<std::mutex> g(g_stats_lock);
        ++d.stats.reads;
        ++d.stats.failures;
        return *d.fail_wrapper;
    }
    auto t0 = std::chrono::steady_clock::now();
    uint32_t st = dorvan_find_data(conn, path, filter, count, list, depth, flags);
    auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    // Taken after the clock has stopped, so waiting for the lock is not counted as read time.
    std::lock_guard<std::mutex> g(g_stats_lock);
    ++d.stats.reads;
    // A path that is not there is an ordinary answer and not a failure.
    if (st != 0 && st != DORVAN_ERR_NOT_FOUND) ++d.stats.failures;
    d.stats.nanoseconds += static_cast<uint64_t>(ns);
    return st;
}

uint32_t dorvan_datalist_next(dorvan_datalist *list, char **item_path, uint32_t *unused,
                              void **data, uint32_t *data_len, void **unused2) {
    if (unused) *unused = 0;
    if (unused2) *unused2 = nullptr;
    if (!list || !item_path || !data || !data_len) return DORVAN_ERR_INVALID_ARG;
    *item_path = nullptr;
    *data = nullptr;
    *data_len = 0;
    Db &d = db();
    // Calls that only reach the end of the list count too, which matters when choosing nth for
    // db_fail_next.
    ++d.next_seen;
    if (d.next_fail_at && d.next_seen == d.next_fail_at) {
        // Disarmed after one failure. The list has not moved on, so the next call yields the item
        // this one would have given.
        d.next_fail_at = 0;
        return d.next_fail_status;
    }
    if (list->next >= list->items.size()) return DORVAN_ERR_END_OF_LIST;
    size_t k = list->items[list->next++];
    // The store was cleared while the list was out.
    if (k >= d.items.size()) return DORVAN_ERR_END_OF_LIST;
    // The pointers handed out lead into the arena: the caller must not free them, and they outlive
    // the list but not a clearing of the store.
    const Item &i = d.items[k];
    *item_path = const_cast<char *>(i.path.data());
    *data = const_cast<uint8_t *>(i.data);
    *data_len = i.data_len;
    return 0;
}

void dorvan_datalist_free(dorvan_datalist *list) {
    if (!list) return;
    --db().open_lists;
    delete list;
}

// ---- queues -----------------------------------------------------------------

void queue_enqueue(queue_t *q, void *elem) {
    if (!q || !elem) return;
    // The element must begin with its queue_link, since the queue links elements through it and
    // allocates nothing itself. An element can therefore be in one queue at a time.
    auto *l = static_cast<queue_link *>(elem);
    l->next = nullptr;
    if (q->tail)
        q->tail->next = l;
    else
        q->head = l;
    q->tail = l;
    ++q->count;
    ++g_queued;
}

void *queue_dequeue(queue_t *q) {
    if (!q || !q->head) return nullptr;
    queue_link *l = q->head;
    q->head = l->next;
    // With the last element gone the tail must go too, or the next enqueue would link to an
    // element that has left the queue.
    if (!q->head) q->tail = nullptr;
    --q->count;
    --g_queued;
    l->next = nullptr;
    return l;
}

// Steps to the following element without removing anything; null at the end.
void *queue_get_next(void *elem) { return elem ? static_cast<queue_link *>(elem)->next : nullptr; }

// ---- error texts --------------------------------------------------------------

const char *vorn_strerror(uint32_t status) {
    switch (status) {
        case EOK:
            return "Success";
        case VMK_MAP_ERR_INVALID_ARG:
            return "Invalid argument";
        case VMK_MAP_ERR_FAILED:
            return "Operation failed";
        case VMK_MAP_ERR_NO_MEMORY:
            return "Out of memory";
        case VMK_MAP_ERR_BAD_REQUEST:
            return "Bad request";
        case VMK_MAP_ERR_BAD_LIST_KEY:
            return "Bad list key";
        case VMK_MAP_ERR_KEY_DELETE:
            return "List key cannot be deleted";
        case VMK_MAP_ERR_AUGMENT_REJECTED:
            return "Augmentation rejected";
        case YMAP_ERR_NOT_SUPPORTED:
            return "Not supported";
        case DORVAN_ERR_NOT_FOUND:
            return "Dorvan: path not found";
        case DORVAN_ERR_INVALID_ARG:
            return "Dorvan: invalid argument";
        case DORVAN_ERR_NO_MEMORY:
            return "Dorvan: out of memory";
        case DORVAN_ERR_END_OF_LIST:
            return "Dorvan: no more items";
        case DORVAN_ERR_INTERNAL:
            return "Dorvan: internal error";
        case BAG_ERR_INVALID_ARG:
            return "Bag: invalid argument";
        case BAG_ERR_DECODE:
            return "Bag: data does not match the record descriptor";
        case BAG_ERR_DESCRIPTOR:
            return "Bag: record descriptor cannot be read";
        case BAG_ERR_NO_MEMORY:
            return "Bag: out of memory";
        case BAG_ERR_REGISTRATION:
            return "Bag: registration failed";
        default: {
            // The longest text takes 24 characters and the terminator. Unlike the literals above,
            // it lasts only until the same thread asks for another unknown status.
            static thread_local char buf[32];
            std::snprintf(buf, sizeof buf, "Unknown error 0x%08x", status);
            return buf;
        }
    }
}

}  // extern "C"
