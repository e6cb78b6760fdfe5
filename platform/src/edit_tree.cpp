// The native trees handed to the edit callback: the paths that the callback
// adds with an access-list-entries node in place of an output tree, and the
// trees as they stand afterwards.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "emit_xml.h"
#include "services.h"
#include "state.h"
#include "vmk/testing_db.h"

namespace vmk::testing {

namespace {

// Leaves and containers added to one entry.
struct Added {
    vmk_datatree_node *existing = nullptr;  // the edited entry they join, if any
    std::unique_ptr<OutNode> node;          // an "access-list-entry" holding them
};

// What one registered entries node has collected so far. The vector may move its elements as it
// grows, so by_seq and current hold indexes into added, not pointers; current is -1 until a first
// entry is opened or chosen.
struct Target {
    std::vector<Added> added;
    std::unordered_map<std::string, size_t> by_seq;  // added entries by sequence string
    long current = -1;
};

// Keyed by the address of the registered native node, so a lookup matches that very node and not
// an equal one elsewhere.
std::map<const void *, Target> &targets() {
    static std::map<const void *, Target> t;
    return t;
}

bool is_seq_leaf(std::string_view t) { return t == "sequence-str" || t == "sequence_str"; }

// The segments are views into p, so the text of p must outlive them.
std::vector<std::string_view> split(std::string_view p) {
    std::vector<std::string_view> v;
    path_segments(p, v);
    return v;
}

// The hyphenated spelling wins even when it comes second: children sequence_str "5" and
// sequence-str "10" give "10". Null when neither has a value.
const char *node_seq(const vmk_datatree_node &n) {
    if (!(n.flags & VMK_DATATREE_FLAG_HAS_CHILDREN) || !n.children) return nullptr;
    const char *alt = nullptr;
    for (uint32_t i = 0; i < n.child_count; ++i) {
        const vmk_datatree_node &c = n.children[i];
        if (!c.tag || !c.value) continue;
        if (std::strcmp(c.tag, "sequence-str") == 0) return c.value;
        if (!alt && std::strcmp(c.tag, "sequence_str") == 0) alt = c.value;
    }
    return alt;
}

// Compares the tag alone, not the namespace, and takes the first match.
OutNode *plain_child(OutNode *parent, std::string_view tag) {
    for (auto &c : parent->children)
        if (c->tag == tag) return c.get();
    return nullptr;
}

std::unique_ptr<OutNode> new_entry(const char *ns, std::optional<uint32_t> op) {
    auto n = std::make_unique<OutNode>();
    n->tag = "access-list-entry";
    n->ns = ns ? ns : "";
    n->op = op;
    n->list_instance = true;
    return n;
}

// Sets or adds the leaf below the entry; containers on the way are made.
void place(OutNode *entry, const std::vector<std::string_view> &leaf, const char *ns,
           const char *value, std::optional<uint32_t> op) {
    // Existing containers are reused, so the leaves a/b and a/c end up under a single a.
    OutNode *cur = entry;
    for (size_t i = 0; i < leaf.size(); ++i) {
        OutNode *c = plain_child(cur, leaf[i]);
        cur = c ? c : new_child(cur, leaf[i], ns);
    }
    // A null value or an absent operation leaves what an earlier call set on the same leaf.
    if (value) cur->value = value;
    if (op) cur->op = op;
}

std::unique_ptr<OutNode> convert(const vmk_datatree_node &n, OutNode *parent) {
    auto o = std::make_unique<OutNode>();
    o->tag = n.tag ? n.tag : "";
    // A node without a namespace takes that of its converted parent, so the nearest one declared
    // above reaches down through the recursion.
    o->ns = n.ns ? n.ns : (parent ? parent->ns : "");
    o->parent = parent;
    if ((n.flags & VMK_DATATREE_FLAG_HAS_VALUE) && n.value) o->value = n.value;
    if (n.flags & VMK_DATATREE_FLAG_HAS_OP) o->op = n.op;
    if ((n.flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && n.children) {
        // kids[i] is the copy of n.children[i]. That pairing lets an added entry find the copy of
        // the edited entry it joins, and the pointers hold when o->children grows because the
        // nodes are owned through unique_ptr.
        std::vector<OutNode *> kids;
        for (uint32_t i = 0; i < n.child_count; ++i) {
            o->children.push_back(convert(n.children[i], o.get()));
            kids.push_back(o->children.back().get());
        }
        auto it = targets().find(&n);
        if (it != targets().end()) {
            for (Added &a : it->second.added) {
                OutNode *into = nullptr;
                // With no existing entry the loop does not run, into stays null and the addition
                // becomes an entry of its own.
                for (uint32_t i = 0; a.existing && i < n.child_count; ++i)
                    if (&n.children[i] == a.existing) into = kids[i];
                if (into) {
                    // Merge the added leaves into the edited entry.
                    std::vector<std::pair<OutNode *, OutNode *>> work{{a.node.get(), into}};
                    while (!work.empty()) {
                        auto [from, to] = work.back();
                        work.pop_back();
                        for (auto &c : from->children) {
                            // A leaf that the edited entry already has gets the added value but
                            // keeps its own operation; the added operation is copied only onto
                            // nodes made here.
                            OutNode *t = plain_child(to, c->tag);
                            if (!t) {
                                t = new_child(to, c->tag, c->ns.c_str());
                                t->op = c->op;
                            }
                            if (c->value) t->value = c->value;
                            work.push_back({c.get(), t});
                        }
                    }
                } else {
                    auto copy = std::make_unique<OutNode>();
                    // Move is not possible (the additions stay for another
                    // call); copy the entry.
                    std::vector<std::pair<const OutNode *, OutNode *>> work{
                        {a.node.get(), copy.get()}};
                    copy->tag = a.node->tag;
                    copy->ns = a.node->ns;
                    copy->op = a.node->op;
                    copy->value = a.node->value;
                    copy->list_instance = true;
                    copy->parent = o.get();
                    // The loop copies only what lies below a pair, which is why the fields of the
                    // entry itself are set beforehand. All children of a node are added in one
                    // pass, so siblings keep their order although the pairs are taken last first.
                    while (!work.empty()) {
                        auto [from, to] = work.back();
                        work.pop_back();
                        for (auto &c : from->children) {
                            OutNode *t = new_child(to, c->tag, c->ns.c_str());
                            t->op = c->op;
                            t->value = c->value;
                            work.push_back({c.get(), t});
                        }
                    }
                    o->children.push_back(std::move(copy));
                }
            }
        }
    }
    return o;
}

}  // namespace

// Returns false, with status untouched, when out is not a registered node, and the caller then
// adds the path to the output tree. True means the path was dealt with here and status holds the
// result.
bool edit_target_add(vmk_datatree *out, const char *path, const char *ns, const char *value,
                     std::optional<uint32_t> op, uint32_t is_list, uint32_t &status) {
    auto it = targets().find(out);
    if (it == targets().end()) return false;
    Target &t = it->second;
    auto *entries = reinterpret_cast<vmk_datatree_node *>(out);
    // Set up front, so each early "return true" below reports an invalid argument; only the paths
    // that store something reset it to 0.
    status = VMK_MAP_ERR_INVALID_ARG;
    auto segs = split(path ? path : "");
    size_t at = segs.size();
    // Searches from the end, so the last entries segment counts. For
    // /x/access-list-entries/access-list-entry/y it is found at i = 1, at becomes 2 and leaf is
    // {y}. Without a match, at stays segs.size() and the path is refused.
    for (size_t i = segs.size(); i-- > 0;)
        if (segs[i] == "access-list-entries") {
            at = i + 1;
            break;
        }
    if (at >= segs.size() || segs[at] != "access-list-entry") return true;
    std::vector<std::string_view> leaf(segs.begin() + static_cast<long>(at) + 1, segs.end());
    if (leaf.empty()) {
        if (!is_list) return true;
        // Each call on the list path opens a new entry, which has no sequence string until a later
        // leaf gives it one.
        t.added.push_back({nullptr, new_entry(ns, op)});
        t.current = static_cast<long>(t.added.size() - 1);
        status = 0;
        return true;
    }
    if (is_list) return true;
    if (leaf.size() == 1 && is_seq_leaf(leaf[0]) && value) {
        // A sequence leaf either names the entry just opened or switches to another. After the
        // list path, "10" goes into the new entry at index 0; a following "20" finds that entry
        // already named and is looked up instead.
        bool open_without_seq = false;
        if (t.current >= 0) {
            OutNode *cur = t.added[static_cast<size_t>(t.current)].node.get();
            open_without_seq =
                !plain_child(cur, "sequence-str") && !plain_child(cur, "sequence_str");
        }
        if (!open_without_seq) {
            // The leaves that follow belong to the entry of that sequence string.
            long found = -1;
            // Entries already added come first, then the edited ones, and a new entry is made only
            // if both fail. Once an edited entry has been joined, by_seq finds its addition again,
            // so later leaves gather in the same place.
            auto bs = t.by_seq.find(value);
            if (bs != t.by_seq.end()) found = static_cast<long>(bs->second);
            for (uint32_t i = 0; found < 0 && (entries->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) &&
                                 entries->children && i < entries->child_count;
                 ++i) {
                const char *s = node_seq(entries->children[i]);
                if (s && std::strcmp(s, value) == 0) {
                    // No operation is set on the joined entry; the one passed in goes only to the
                    // leaf, through place() below.
                    t.added.push_back({&entries->children[i], new_entry(ns, std::nullopt)});
                    found = static_cast<long>(t.added.size() - 1);
                }
            }
            if (found < 0) {
                t.added.push_back({nullptr, new_entry(ns, op)});
                found = static_cast<long>(t.added.size() - 1);
            }
            t.current = found;
        }
        // emplace does not overwrite, so the first entry stored under a sequence string stays the
        // one found by it.
        t.by_seq.emplace(value, static_cast<size_t>(t.current));
    }
    // A leaf that arrives before any entry is open has nowhere to go and is refused.
    if (t.current < 0) return true;
    place(t.added[static_cast<size_t>(t.current)].node.get(), leaf, ns, value, op);
    status = 0;
    return true;
}

// True while any node is registered. The add-path call tests it first and so skips the map lookup
// otherwise; it has to change together with targets().
bool g_edit_targets = false;

void reset_edit_targets() {
    targets().clear();
    g_edit_targets = false;
}

void register_edit_target(vmk_datatree_node *entries) {
    if (entries) {
        // Registering a node again discards what was added to it before.
        targets()[entries] = Target();
        g_edit_targets = true;
    }
}

// Replaces whatever root held. The additions are copied and not consumed, so the call can be
// repeated with the same result until the targets are reset.
void edit_result(const std::vector<vmk_datatree_node *> &model_roots, OutNode &root) {
    root.children.clear();
    for (vmk_datatree_node *r : model_roots)
        if (r) root.children.push_back(convert(*r, &root));
}

namespace {

// A node of a native tree as edit_result converts it, read in place: only
// an entries node that took added paths is converted, and printed from
// that copy.
struct NativeView {
    // Lets TagTexts use the addresses of the tag and namespace texts as keys, so the native
    // strings must stay in place during printing.
    static constexpr bool kStable = true;
    const vmk_datatree_node *n;
    const char *own_ns;  // its namespace, or the one it inherits

    static bool has_array(const vmk_datatree_node &d) {
        return (d.flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && d.children;
    }
    static bool took_paths(const vmk_datatree_node &d) {
        if (!has_array(d)) return false;
        auto it = targets().find(&d);
        return it != targets().end() && !it->second.added.empty();
    }
    const char *tag() const { return n->tag ? n->tag : ""; }
    const char *ns() const { return own_ns; }
    const char *value() const {
        return (n->flags & VMK_DATATREE_FLAG_HAS_VALUE) ? n->value : nullptr;
    }
    bool has_op() const { return n->flags & VMK_DATATREE_FLAG_HAS_OP; }
    uint32_t op() const { return n->op; }
    bool has_children() const { return has_array(*n) && n->child_count > 0; }
    template <class F>
    bool any_child(F f) const {
        // Testing has_array in the condition keeps a node without the flag or the array from being
        // indexed, whatever its child_count says.
        for (uint32_t i = 0; has_array(*n) && i < n->child_count; ++i)
            if (visit(n->children[i], own_ns, f)) return true;
        return false;
    }
    // f on the view of d, a child of a node whose namespace is parent_ns.
    template <class F>
    static bool visit(const vmk_datatree_node &d, const char *parent_ns, F &f) {
        if (!took_paths(d)) return f(NativeView{&d, d.ns ? d.ns : parent_ns});
        // Exists only to hand the inherited namespace to convert(). The copy points to it as its
        // parent, so both live until f returns.
        OutNode parent;
        parent.ns = parent_ns;
        std::unique_ptr<OutNode> copy = convert(d, &parent);
        // ObjectView is not marked stable: this copy is freed after the call, and a later one
        // could reuse its addresses and hit the wrong cached tag text.
        return f(xml::ObjectView{copy.get()});
    }
};

void emit_native(xml::Sink &o, const std::vector<vmk_datatree_node *> &model_roots) {
    xml::TagTexts tag_texts;
    for (vmk_datatree_node *r : model_roots) {
        auto each = [&](const auto &v) {
            // The empty parent namespace makes a root that has a namespace declare it.
            xml::emit(o, tag_texts, v, 0, "");
            return false;
        };
        if (r) NativeView::visit(*r, "", each);
    }
}

}  // namespace

std::string edit_result_xml(const std::vector<vmk_datatree_node *> &model_roots) {
    std::string s;
    {
        // The inner block ends the sink before s is returned: its destructor flushes the buffered
        // text, which would otherwise be missing from the result.
        xml::Sink o(s);
        emit_native(o, model_roots);
    }
    return s;
}

int write_edit_result_xml(const std::vector<vmk_datatree_node *> &model_roots, std::FILE *to) {
    xml::Sink o(to);
    emit_native(o, model_roots);
    // Flushes the sink and gives 0 or the error number of the first failed write. The stream is
    // left open for the caller.
    return o.finish();
}

}  // namespace vmk::testing
