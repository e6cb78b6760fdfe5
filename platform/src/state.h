// Internal state of the framework stand-in, shared by its source files.
#ifndef VMK_STANDIN_STATE_H
#define VMK_STANDIN_STATE_H

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vmk/arena.h"
#include "vmk/testing.h"
#include "vmk/vmk.h"

namespace vmk::testing {

// The output tree of one request, and the index that files each add-path
// call in it without searching: the schema paths seen so far form a tree
// of their segments, found by the whole path text in one hash lookup; each
// keeps the latest open instance when it is a list path, and the node it
// found last under a given parent.
class OutTree {
public:
    OutTree();
    ~OutTree();
    OutTree(const OutTree &) = delete;
    OutTree &operator=(const OutTree &) = delete;

    // Files one add-path call: a list path with is_list 1 opens a new
    // instance under the latest open instance of its parent list and closes
    // the instances of the lists inside it; any other path lands in the
    // latest open instance of its nearest enclosing list; missing containers
    // are made on the way.  Returns the new instance when it has no
    // operation, else nullptr.
    OutTreeNode *add(const char *path, const char *ns, const char *value,
                     std::optional<uint32_t> op, uint32_t is_list);
    OutTreeNode &root() { return root_; }
    // The tree changed (a pending instance took its operation).
    void touch() { ++version_; }
    // The tree as OutNode objects, made again only after a change.
    const OutNode &objects();

private:
    struct Schema;
    struct Slot;
    Schema *schema_of(const char *path);
    Schema *schema_slow(std::string_view path);
    OutTreeNode *plain_child(Schema *s, OutTreeNode *parent, const char *ns);
    OutTreeNode *new_node(OutTreeNode *parent, Schema *s, const char *ns);
    void mark_list(Schema *s);

    Arena arena_;
    OutTreeNode root_;
    std::vector<std::unique_ptr<Schema>> schemas_;
    Schema *top_;
    std::vector<Slot> slots_;
    size_t filled_ = 0;
    TextSet ns_{arena_};
    std::vector<Schema *> chain_;
    std::vector<std::string_view> segs_;
    uint64_t version_ = 0, objects_version_ = ~uint64_t(0);
    std::unique_ptr<OutNode> objects_;
};

}  // namespace vmk::testing

// The output datatree of one request.
struct vmk_datatree {
    vmk::testing::OutTree tree;
    // Instance opened without an operation, waiting for cur_list_op.
    vmk::testing::OutTreeNode *pending = nullptr;
    vmk_map_ctx *ctx = nullptr;
};

namespace vmk::testing {

struct FreeDeleter {
    void operator()(char *p) const { std::free(p); }
};

struct State {
    struct Hier {
        vmk_datatree_node *node;
        uint32_t level;
        // The tag path of the hierarchy down to this node ("/t0/.../ti")
        // ends here in hier_path; ok when every node on it has a tag.
        uint32_t path_end;
        bool path_ok;
    };
    struct Instances {
        vmk_datatree_node *nodes;
        uint32_t count;
        vmk_map_itree_cb cb;
    };

    unsigned record = kRecordAll;
    bool records(unsigned kind) const { return (record & kind) != 0; }
    std::vector<AddPathCall> calls;
    std::vector<LogLine> logs;
    std::vector<TraceLine> traces;
    std::vector<HierarchyEvent> hier_events;
    std::vector<std::string> current_list;
    std::vector<Hier> hierarchy;
    std::string hier_path;
    bool unbalanced = false;
    std::vector<vmk_map_itree_entry> itree;
    vmk_datatree_node *fw_itree_owner = nullptr;
    vmk_datatree_node *fw_itree_nodes = nullptr;
    std::vector<vmk_datatree_node *> output_list;
    unsigned output_adds = 0, output_removes = 0;
    unsigned error_marks = 0;
    std::vector<std::string> error_paths;
    // The error tag of the last mark: a later mark names a tag only when the
    // plug-in set a new one.
    const char *error_tag_seen = nullptr;
    uint32_t trace_index = 0;
    std::vector<std::unique_ptr<char, FreeDeleter>> owned;

    unsigned add_path_seen = 0, add_path_fail_at = 0;
    uint32_t add_path_fail_status = 0;
    std::map<std::string, uint32_t> current_list_fail;
    bool refuse_output = false;
    std::optional<uint32_t> forced_peak_status;
    std::map<std::string, Instances> instances_on_add;
    std::set<const vmk_datatree_node *> bad_insert;
    bool fail_session = false, fail_conn = false;

    void reset_framework() { *this = State(); }
};

State &fw();
// The key leaves of the entries of a list, in the order the model gives
// them: NETCONF reads an entry's keys before its other children, and names
// an entry in a path by them.
struct ListKeys {
    const char *list;
    const char *ns;
    const char *key[2];  // the second nullptr when there is one
};
// The keys of an entry of that tag in that namespace; nullptr for a node
// of no keyed list.
const ListKeys *list_keys(const char *tag, const char *ns);
// A new last child of an output-tree node.
OutNode *new_child(OutNode *parent, std::string_view tag, const char *ns);
// The segments of a schema path ("/a/b/c" gives a, b, c).
void path_segments(std::string_view p, std::vector<std::string_view> &segs);
void settle_pending(vmk_datatree *out);
// Database, record and queue services keep their own state.
void reset_services();

}  // namespace vmk::testing

#endif
