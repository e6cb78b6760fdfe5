// Text form of the trees the stand-in prints: one emitter over a view of a
// node (tag, namespace, value, operation, children), written as it walks
// the tree, so that a large tree is never held a second time as text.
#ifndef VMK_STANDIN_EMIT_XML_H
#define VMK_STANDIN_EMIT_XML_H

#include <array>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "state.h"
#include "vmk/zarvik_ns.h"

namespace vmk::testing::xml {

const char *op_name(uint32_t op);

// Text out to a string or a file, through one buffer.
class Sink {
public:
    explicit Sink(std::string &s) : str_(&s) {}
    explicit Sink(std::FILE *f) : file_(f) {}
    ~Sink() { flush(); }
    Sink(const Sink &) = delete;
    Sink &operator=(const Sink &) = delete;

    void put(const char *p, size_t n) {
        // Most texts are short: two overlapping moves of a fixed size
        // instead of a call.
        if (n <= 32 && kSize - len_ >= 32) {
            char *o = buf_.get() + len_;
            len_ += n;
            if (n >= 16) {
                std::memcpy(o, p, 16);
                std::memcpy(o + n - 16, p + n - 16, 16);
            } else if (n >= 8) {
                std::memcpy(o, p, 8);
                std::memcpy(o + n - 8, p + n - 8, 8);
            } else if (n >= 4) {
                std::memcpy(o, p, 4);
                std::memcpy(o + n - 4, p + n - 4, 4);
            } else {
                for (size_t i = 0; i < n; ++i) o[i] = p[i];
            }
            return;
        }
        put_long(p, n);
    }
    // A text that ends with its NUL.
    void put(const char *s) { put(s, std::strlen(s)); }
    // A literal, its length known here.
    template <size_t N>
    void lit(const char (&s)[N]) {
        put(s, N - 1);
    }
    void put(char c) {
        if (len_ == kSize) flush();
        buf_[len_++] = c;
    }
    void spaces(size_t n) {
        static const char kSpaces[] = "                                                ";
        while (n > 0) {
            size_t k = n < sizeof kSpaces - 1 ? n : sizeof kSpaces - 1;
            put(kSpaces, k);
            n -= k;
        }
    }
    // The text with <, >, & and " as entities.
    void escaped(const char *t) {
        static constexpr auto kStop = [] {
            std::array<bool, 256> a{};
            a['\0'] = a['<'] = a['>'] = a['&'] = a['"'] = true;
            return a;
        }();
        for (;;) {
            const char *run = t;
            while (!kStop[static_cast<unsigned char>(*t)]) ++t;
            put(run, static_cast<size_t>(t - run));
            switch (*t++) {
            case '\0': return;
            case '<': lit("&lt;"); break;
            case '>': lit("&gt;"); break;
            case '&': lit("&amp;"); break;
            default: lit("&quot;"); break;
            }
        }
    }
    void flush() {
        write(buf_.get(), len_);
        len_ = 0;
    }
    // Everything written out: 0, or the error number of the first write to
    // the file that failed.
    int finish() {
        flush();
        return error_;
    }

private:
    static constexpr size_t kSize = 1 << 16;
    void put_long(const char *p, size_t n) {
        if (n > kSize - len_) {
            flush();
            if (n > kSize) {
                write(p, n);
                return;
            }
        }
        std::memcpy(buf_.get() + len_, p, n);
        len_ += n;
    }
    void write(const char *p, size_t n) {
        if (!n) return;
        if (str_)
            str_->append(p, n);
        else if (std::fwrite(p, 1, n, file_) != n && !error_)
            error_ = errno ? errno : EIO;
    }
    std::string *str_ = nullptr;
    std::FILE *file_ = nullptr;
    std::unique_ptr<char[]> buf_{new char[kSize]};
    size_t len_ = 0;
    int error_ = 0;
};

// Views: tag(), ns(), value() (nullptr for none), has_op(), op(),
// has_children(), and any_child(f), which calls f on each child's view
// until f returns true.

// A node of the stand-in's own output tree.
struct TreeView {
    static constexpr bool kStable = true;
    const OutTreeNode *n;
    const char *tag() const { return n->tag; }
    const char *ns() const { return n->ns; }
    const char *value() const { return n->value; }
    bool has_op() const { return n->has_op; }
    uint32_t op() const { return n->op; }
    bool has_children() const { return n->first != nullptr; }
    template <class F>
    bool any_child(F f) const {
        for (const OutTreeNode *c = n->first; c; c = c->next)
            if (f(TreeView{c})) return true;
        return false;
    }
};

// An OutNode object.
struct ObjectView {
    static constexpr bool kStable = false;
    const OutNode *n;
    const char *tag() const { return n->tag.c_str(); }
    const char *ns() const { return n->ns.c_str(); }
    const char *value() const { return n->value ? n->value->c_str() : nullptr; }
    bool has_op() const { return n->op.has_value(); }
    uint32_t op() const { return *n->op; }
    bool has_children() const { return !n->children.empty(); }
    template <class F>
    bool any_child(F f) const {
        for (const auto &c : n->children)
            if (f(ObjectView{c.get()})) return true;
        return false;
    }
};

template <class V>
bool any_op(const V &n) {
    return n.has_op() || n.any_child([](const auto &c) { return any_op(c); });
}

// The start of a node's line up to the end of its attributes, and its end
// tags: the same for every node of one tag, namespace, depth and
// operation, so a large tree's lines are mostly copied from these.
struct TagText {
    const char *tag = nullptr, *ns = nullptr, *parent_ns = nullptr;
    int depth = -1;
    bool has_op = false;
    uint32_t op = 0;
    uint64_t hash = 0;
    std::string open, end_leaf, end_node;
    const ListKeys *keys = nullptr;  // for an entry of a keyed list
};

// The tag texts of a node; made on their first use.  Only for views whose texts
// stay where they are while the tree is printed (the key is their address).
class TagTexts {
public:
    template <class V>
    const TagText &of(const V &n, int depth, const char *parent_ns) {
        const char *tag = n.tag(), *ns = n.ns();
        bool has_op = n.has_op();
        uint32_t op = has_op ? n.op() : 0;
        uint64_t h = reinterpret_cast<uintptr_t>(tag) * 0x9E3779B97F4A7C15ull ^
                     reinterpret_cast<uintptr_t>(ns) * 0xBF58476D1CE4E5B9ull ^
                     reinterpret_cast<uintptr_t>(parent_ns) ^ (static_cast<uint64_t>(depth) << 40) ^
                     (uint64_t(op) << 8) ^ has_op;
        h ^= h >> 29;
        // They stay where they are (a node's end tag is written after its
        // children); the table of them grows with the keys.
        if (2 * (made_.size() + 1) > slots_.size()) {
            std::vector<TagText *> old(2 * slots_.size());
            old.swap(slots_);
            for (TagText *q : old)
                if (q) *free_slot(q->hash) = q;
        }
        size_t mask = slots_.size() - 1;
        for (size_t i = h & mask; slots_[i]; i = (i + 1) & mask) {
            TagText *q = slots_[i];
            if (q->tag == tag && q->ns == ns && q->parent_ns == parent_ns && q->depth == depth &&
                q->has_op == has_op && q->op == op)
                return *q;
        }
        TagText &p = made_.emplace_back(
            TagText{tag, ns, parent_ns, depth, has_op, op, h, {}, {}, {}, list_keys(tag, ns)});
        *free_slot(h) = &p;
        {
            Sink s(p.open);
            open_tag(s, n, depth, parent_ns);
        }
        p.end_leaf = std::string("</") + tag + ">\n";
        p.end_node = std::string(static_cast<size_t>(depth) * 2, ' ') + p.end_leaf;
        return p;
    }

    // The indentation, the start tag and the node's own attributes.
    template <class V>
    static void open_tag(Sink &o, const V &n, int depth, const char *parent_ns) {
        o.spaces(static_cast<size_t>(depth) * 2);
        o.put('<');
        o.put(n.tag());
        if (n.ns() != parent_ns && std::strcmp(n.ns(), parent_ns) != 0) {
            o.lit(" xmlns=\"");
            o.escaped(n.ns());
            o.put('"');
        }
        if (depth == 0 && any_op(n)) o.lit(" xmlns:nc=\"" NETCONF_BASE_NS "\"");
        if (n.has_op()) {
            o.lit(" nc:operation=\"");
            o.put(op_name(n.op()));
            o.put('"');
        }
    }

private:
    TagText **free_slot(uint64_t h) {
        size_t mask = slots_.size() - 1, i = h & mask;
        while (slots_[i]) i = (i + 1) & mask;
        return &slots_[i];
    }
    std::vector<TagText *> slots_ = std::vector<TagText *>(64);
    std::deque<TagText> made_;
};

template <class V>
void emit(Sink &o, TagTexts &tag_texts, const V &n, int depth, const char *parent_ns);

// The children of an entry of a keyed list: its key leaves first, in key
// order, then the others in the order they were added.  Each key pass
// stops at its key, which the plug-in mostly adds first.
template <class V>
void emit_keys_first(Sink &o, TagTexts &tag_texts, const V &n, int depth, const ListKeys &keys) {
    size_t at[2] = {SIZE_MAX, SIZE_MAX};
    for (size_t k = 0; k < 2 && keys.key[k]; ++k) {
        size_t i = 0;
        n.any_child([&](const auto &c) {
            if (std::strcmp(c.tag(), keys.key[k]) == 0) {
                at[k] = i;
                emit(o, tag_texts, c, depth + 1, n.ns());
                return true;
            }
            ++i;
            return false;
        });
    }
    size_t i = 0;
    n.any_child([&](const auto &c) {
        if (i != at[0] && i != at[1]) emit(o, tag_texts, c, depth + 1, n.ns());
        ++i;
        return false;
    });
}

// Indented XML of one node and what is below it; the top node (depth 0)
// declares the nc prefix when any node below it has an operation.
template <class V>
void emit(Sink &o, TagTexts &tag_texts, const V &n, int depth, const char *parent_ns) {
    const TagText *p = nullptr;
    if constexpr (V::kStable)
        if (depth > 0) p = &tag_texts.of(n, depth, parent_ns);
    if (p)
        o.put(p->open.data(), p->open.size());
    else
        TagTexts::open_tag(o, n, depth, parent_ns);
    auto end_tag = [&](bool leaf) {
        if (p) {
            const std::string &e = leaf ? p->end_leaf : p->end_node;
            o.put(e.data(), e.size());
            return;
        }
        if (!leaf) o.spaces(static_cast<size_t>(depth) * 2);
        o.lit("</");
        o.put(n.tag());
        o.lit(">\n");
    };
    if (!n.has_children()) {
        if (const char *v = n.value()) {
            o.put('>');
            o.escaped(v);
            end_tag(true);
        } else {
            o.lit("/>\n");
        }
        return;
    }
    o.lit(">\n");
    if (const char *v = n.value()) {
        o.spaces(static_cast<size_t>(depth + 1) * 2);
        o.escaped(v);
        o.put('\n');
    }
    if (const ListKeys *keys = p ? p->keys : list_keys(n.tag(), n.ns()))
        emit_keys_first(o, tag_texts, n, depth, *keys);
    else
        n.any_child([&](const auto &c) {
            emit(o, tag_texts, c, depth + 1, n.ns());
            return false;
        });
    end_tag(false);
}

// Every child of a root (the model roots) at depth 0.
template <class V>
void emit_roots(Sink &o, const V &root) {
    TagTexts tag_texts;
    root.any_child([&](const auto &c) {
        emit(o, tag_texts, c, 0, "");
        return false;
    });
}

}  // namespace vmk::testing::xml

#endif
