// Inspection and control API of the framework stand-in, for the host, the
// tests and the benchmarks.  The plug-in never includes this header.
#ifndef VMK_TESTING_H
#define VMK_TESTING_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vmk/vmk.h"

namespace vmk::testing {

// One add-path call as the plug-in made it.
struct AddPathCall {
    std::string path;
    std::optional<std::string> value;
    std::string ns;
    vmk_datatree_node *node = nullptr;  // request node passed, if any
    std::optional<uint32_t> op;         // that node's operation at call time
    uint32_t is_list = 0;
    uint32_t flags = 0;
    uint32_t status = 0;                // what the stand-in returned
};

struct LogLine {
    bool error = false;  // written to the error handle (else the trace handle)
    const uint32_t *site = nullptr;
    std::string text;
};

struct TraceLine {
    uint64_t code = 0;
    std::string text;
};

struct HierarchyEvent {
    bool add = true;
    vmk_datatree_node *node = nullptr;
    uint32_t level = 0;
};

// Node of the output tree as the stand-in assembles it from add-path calls.
// Texts and nodes live as long as the tree; children are linked in the
// order they were added.
struct OutTreeNode {
    const char *tag = nullptr;
    const char *ns = "";            // "" for none
    const char *value = nullptr;    // nullptr for none
    const char *list_path = nullptr;  // for list instances: the list path
    OutTreeNode *first = nullptr, *last = nullptr, *next = nullptr;
    uint32_t op = 0;
    bool has_op = false;
    bool list_instance = false;
};

// The same tree as objects that own their texts and children, for tests.
struct OutNode {
    std::string tag;
    std::string ns;
    std::optional<std::string> value;
    std::optional<uint32_t> op;
    bool list_instance = false;
    std::string schema_path;  // for list instances: the list path
    OutNode *parent = nullptr;
    std::vector<std::unique_ptr<OutNode>> children;
    OutNode *child(const std::string &t) const;  // first child with that tag
};

// Everything the framework keeps for one mapping request.  The host, tests
// and benchmarks create one, call the plug-in with ctx() and out(), and
// read what happened.
class Session {
public:
    explicit Session(uint32_t kind = VMK_MAP_REQ_CONFIG_READ);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    vmk_map_ctx *ctx() { return &ctx_; }
    vmk_datatree *out() { return out_; }
    vmk_map_req_state *state() { return &state_; }
    void set_kind(uint32_t kind) { req_.kind = kind; }
    void set_trace(bool on) { ctx_.trace_on = on ? 1u : 0u; }
    void set_log_levels(bool error, bool trace);

    // Closes the walk: the list instance still waiting for an operation
    // gets cur_list_op (as the framework does when the walk returns).
    void finish_walk();
    // Starts a new output tree; records are kept.
    void clear_output();
    // Forgets every record (calls, lines, marks) and starts a new output tree.
    void clear_records();

private:
    vmk_map_request req_{};
    vmk_map_req_state state_{};
    vmk_map_ctx ctx_{};
    vmk_datatree *out_ = nullptr;
};

// ---- records ----------------------------------------------------------
const std::vector<AddPathCall> &add_path_calls();
const std::vector<LogLine> &log_lines();
const std::vector<TraceLine> &trace_lines();
const std::vector<HierarchyEvent> &hierarchy_events();
const std::vector<std::string> &current_list_calls();
unsigned error_path_marks();
// The path of each mark (recorded with the debug-log lines), as the node
// hierarchy stood: "/" and the tag of each node in it, a list entry's key
// values after its tag as NETCONF names an entry
// ("/access-lists/acl[acl-type='ipv4-acl'][acl-name='a']"), and last the
// error tag when the plug-in set one since the previous mark.  "" when the
// hierarchy was empty.
const std::vector<std::string> &error_paths();
unsigned trace_indexes_taken();
// Depth of the node hierarchy now, and whether a remove ever named another
// node than the one on top (or popped an empty hierarchy).
size_t hierarchy_depth();
bool hierarchy_unbalanced();
size_t itree_depth();
// Output-list traffic: entries added and removed so far, and the number on
// the list now.
unsigned output_list_adds();
unsigned output_list_removes();
size_t output_list_size();

// The output tree assembled from the add-path calls of a session: its root
// (no tag) holds the model roots.
const OutTreeNode &output_tree(vmk_datatree *out);
// The same as OutNode objects, made when asked for and kept until the tree
// changes.
const OutNode &output_root(vmk_datatree *out);
// Indented XML of the output tree, with nc:operation attributes; the second
// form writes it to a file as it walks the tree, and gives 0 or the error
// number of the first write that failed.
std::string output_xml(vmk_datatree *out);
int write_output_xml(vmk_datatree *out, std::FILE *to);

// ---- failure injection and framework behaviour ------------------------
// The n-th add-path call from now (1 = the next) fails with status.
void fail_add_path(unsigned nth, uint32_t status);
// vmk_map_update_current_list_node fails for that list path.
void fail_current_list(const std::string &path, uint32_t status);
// The output list refuses every entry (the count does not move).
void refuse_output_list(bool refuse);
// vmk_map_util_itree_stack_peak_level answers with this status.
void force_peak_level_status(std::optional<uint32_t> status);
// While a list handler adds the list path, the framework pushes an iterator
// of these instances.
void push_instances_on_add(const std::string &list_path, vmk_datatree_node *nodes,
                           uint32_t count, vmk_map_itree_cb cb);
// Insert attribute of a node reads as invalid.
void set_insert_attribute_invalid(const vmk_datatree_node *node, bool invalid);
// The backend session or the database connection is not available.
void fail_backend_session(bool fail);
void fail_dorvan_conn(bool fail);

// What the stand-in records: add-path calls; debug-log lines and the paths
// of error-path marks; trace-buffer lines; node-hierarchy and current-list
// calls and freed records.  All of it by default; benchmarks switch it off,
// the host keeps what it prints.  Only the levels that are on make lines.
enum Record : unsigned {
    kRecordCalls = 1u,
    kRecordLogs = 2u,
    kRecordTraces = 4u,
    kRecordEvents = 8u,
    kRecordAll = 15u,
};
void record_only(unsigned kinds);
// All of it or nothing.
void set_recording(bool on);
// Forget every record, injection and stack (between tests).
void reset();

// "merge", "replace", "create", "delete" or "remove".
const char *operation_name(uint32_t op);
// Name of a status code ("VMK_MAP_ERR_FAILED"), or "" when it has none.
const char *status_name(uint32_t status);

// A text of the input for a message, between open and close ('text',
// <tag>, or bare with ""): past 64 bytes it is cut where a UTF-8 character
// begins and its length is said ('abc...' (100000 bytes)), and control
// characters are written as escapes (\n, \r, \t, \xNN), so that a message
// stays one readable line.
std::string quoted(std::string_view text, std::string_view open = "'",
                   std::string_view close = "'");
// The text with its control characters written as quoted() writes them.
std::string escaped(std::string_view text);

}  // namespace vmk::testing

#endif
