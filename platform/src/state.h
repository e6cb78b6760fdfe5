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

#include "vmk/testing.h"
#include "vmk/vmk.h"

// The output datatree of one request.
struct vmk_datatree {
    vmk::testing::OutNode root;
    // Latest open instance of every list path seen with is_list 1.
    std::map<std::string, vmk::testing::OutNode *> instances;
    // Instance opened without an operation, waiting for cur_list_op.
    vmk::testing::OutNode *pending = nullptr;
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
    };
    struct Instances {
        vmk_datatree_node *nodes;
        uint32_t count;
        vmk_map_itree_cb cb;
    };

    bool recording = true;
    std::vector<AddPathCall> calls;
    std::vector<LogLine> logs;
    std::vector<TraceLine> traces;
    std::vector<HierarchyEvent> hier_events;
    std::vector<std::string> current_list;
    std::vector<Hier> hierarchy;
    bool unbalanced = false;
    std::vector<vmk_map_itree_entry> itree;
    vmk_datatree_node *fw_itree_owner = nullptr;
    vmk_datatree_node *fw_itree_nodes = nullptr;
    std::vector<vmk_datatree_node *> output_list;
    unsigned output_adds = 0, output_removes = 0;
    unsigned error_marks = 0;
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
// A new last child of an output-tree node.
OutNode *new_child(OutNode *parent, std::string_view tag, const char *ns);
// The segments of a schema path ("/a/b/c" gives a, b, c).
void path_segments(std::string_view p, std::vector<std::string_view> &segs);
void settle_pending(vmk_datatree *out);
void assemble(vmk_datatree *out, const char *path, const char *ns, const char *value,
              std::optional<uint32_t> op, uint32_t is_list);
// Database, record and queue services keep their own state.
void reset_services();

}  // namespace vmk::testing

#endif
