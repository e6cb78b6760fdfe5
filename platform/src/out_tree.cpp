// The output tree that the framework stand-in assembles from add-path calls.
//
// add-path runs for every mapped node, and it used to cost more than the
// plug-in it hosts: each call split its path, built every prefix as a text
// to look for an open list instance, and scanned children for the
// containers on the way.  Now a path is found by its whole text in a hash
// table that leads to the node of its last segment in a tree of the schema
// paths seen so far; a list path's node holds its latest open instance, and
// every node remembers the output node it found last under a given parent,
// which is all a run of calls inside one list instance needs.
#include <cstring>

#include "state.h"

namespace vmk::testing {

struct OutTree::Schema {
    Schema *parent = nullptr;
    const char *seg = "";  // the segment's own text; output nodes share it
    uint32_t len = 0, depth = 0;
    std::vector<Schema *> kids;
    bool is_list = false;
    const char *path = nullptr;         // "/s0/.../sk", once it is a list path
    std::vector<Schema *> inner_lists;  // list paths below this one
    OutTreeNode *inst = nullptr;        // latest open instance
    OutTreeNode *cache_parent = nullptr, *cache_child = nullptr;
};

struct OutTree::Slot {
    uint64_t hash = 0;
    const char *key = nullptr;
    size_t len = 0;
    Schema *schema = nullptr;
};

namespace {

// The paths of one model share long beginnings and differ near their ends:
// the length and the last sixteen bytes tell them apart well enough, and a
// whole compare confirms a hit.
uint64_t hash_text(const char *p, size_t n) {
    uint64_t a = 0, b = 0;
    if (n >= 16) {
        std::memcpy(&a, p + n - 16, 8);
        std::memcpy(&b, p + n - 8, 8);
    } else if (n >= 8) {
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + n - 8, 8);
    } else {
        std::memcpy(&b, p, n);
    }
    uint64_t h = (a ^ (n * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ b) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

}  // namespace

OutTree::OutTree() : slots_(64) {
    segs_.reserve(16);
    schemas_.reserve(64);
    schemas_.push_back(std::make_unique<Schema>());
    top_ = schemas_.back().get();
}

OutTree::~OutTree() = default;

OutTree::Schema *OutTree::schema_of(const char *path) {
    size_t n = std::strlen(path);
    uint64_t h = hash_text(path, n);
    size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        Slot &s = slots_[i];
        if (!s.key) break;
        if (s.hash == h && s.len == n && std::memcmp(s.key, path, n) == 0) return s.schema;
    }
    Schema *found = schema_slow(std::string_view(path, n));
    if (2 * (filled_ + 1) > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask = slots_.size() - 1;
        for (Slot &s : old)
            if (s.key) {
                size_t i = s.hash & mask;
                while (slots_[i].key) i = (i + 1) & mask;
                slots_[i] = s;
            }
    }
    size_t i = h & mask;
    while (slots_[i].key) i = (i + 1) & mask;
    slots_[i] = {h, arena_.text(std::string_view(path, n)), n, found};
    ++filled_;
    return found;
}

// A path text seen for the first time: its segments (empty ones skipped)
// lead through the schema tree, which grows where they are new.
OutTree::Schema *OutTree::schema_slow(std::string_view path) {
    path_segments(path, segs_);
    Schema *cur = top_;
    for (std::string_view seg : segs_) {
        Schema *next = nullptr;
        for (Schema *k : cur->kids)
            if (std::string_view(k->seg, k->len) == seg) next = k;
        if (!next) {
            schemas_.push_back(std::make_unique<Schema>());
            next = schemas_.back().get();
            next->parent = cur;
            next->seg = arena_.text(seg);
            next->len = static_cast<uint32_t>(seg.size());
            next->depth = cur->depth + 1;
            cur->kids.push_back(next);
        }
        cur = next;
    }
    return cur;
}

void OutTree::mark_list(Schema *s) {
    s->is_list = true;
    std::string p;
    std::vector<Schema *> up;
    for (Schema *a = s; a != top_; a = a->parent) up.push_back(a);
    for (auto it = up.rbegin(); it != up.rend(); ++it) {
        p += '/';
        p.append((*it)->seg, (*it)->len);
    }
    s->path = arena_.text(p);
    for (Schema *a = s->parent; a != top_; a = a->parent) a->inner_lists.push_back(s);
}

OutTreeNode *OutTree::new_node(OutTreeNode *parent, Schema *s, const char *ns) {
    auto *n = arena_.make<OutTreeNode>();
    n->tag = s->seg;
    n->ns = ns;
    if (parent->last)
        parent->last->next = n;
    else
        parent->first = n;
    parent->last = n;
    return n;
}

// The first child of parent that is no list instance and has the segment
// as its tag, made when there is none.  The children of one output node all
// come from the schema children of one schema node, so the same tag means
// the same schema node, and its text is shared.
OutTreeNode *OutTree::plain_child(Schema *s, OutTreeNode *parent, const char *ns) {
    if (s->cache_parent == parent) return s->cache_child;
    OutTreeNode *c = parent->first;
    while (c && (c->list_instance || c->tag != s->seg)) c = c->next;
    if (!c) c = new_node(parent, s, ns);
    s->cache_parent = parent;
    s->cache_child = c;
    return c;
}

OutTreeNode *OutTree::add(const char *path, const char *ns, const char *value,
                          std::optional<uint32_t> op, uint32_t is_list) {
    Schema *leaf = schema_of(path);
    if (leaf == top_) return nullptr;
    ++version_;
    const char *own_ns = ns ? ns_.get(ns) : "";
    // Nearest enclosing list with an open instance; the containers between
    // it and the leaf.
    chain_.clear();
    OutTreeNode *cur = &root_;
    for (Schema *s = leaf->parent; s != top_; s = s->parent) {
        if (s->inst) {
            cur = s->inst;
            break;
        }
        chain_.push_back(s);
    }
    for (size_t i = chain_.size(); i-- > 0;) cur = plain_child(chain_[i], cur, own_ns);
    OutTreeNode *n;
    if (is_list) {
        if (!leaf->is_list) mark_list(leaf);
        for (Schema *inner : leaf->inner_lists) inner->inst = nullptr;
        n = new_node(cur, leaf, own_ns);
        n->list_instance = true;
        n->list_path = leaf->path;
        leaf->inst = n;
    } else {
        n = plain_child(leaf, cur, own_ns);
    }
    if (value) n->value = arena_.text(value);
    if (op) {
        n->op = *op;
        n->has_op = true;
    }
    return is_list && !op ? n : nullptr;
}

namespace {

std::unique_ptr<OutNode> objects_of(const OutTreeNode &t, OutNode *parent) {
    auto o = std::make_unique<OutNode>();
    o->tag = t.tag ? t.tag : "";
    o->ns = t.ns;
    if (t.value) o->value = t.value;
    if (t.has_op) o->op = t.op;
    o->list_instance = t.list_instance;
    if (t.list_path) o->schema_path = t.list_path;
    o->parent = parent;
    for (const OutTreeNode *c = t.first; c; c = c->next) o->children.push_back(objects_of(*c, o.get()));
    return o;
}

}  // namespace

const OutNode &OutTree::objects() {
    if (!objects_ || objects_version_ != version_) {
        objects_ = objects_of(root_, nullptr);
        objects_version_ = version_;
    }
    return *objects_;
}

}  // namespace vmk::testing
