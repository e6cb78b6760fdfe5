// The native-to-IETF engine.  Every function here works for one descriptor
// d and speaks under d's name, with d's log-site words; the assertion on a
// NULL context prints the source path of the file that defines d, so
// YMAP_SRC_PATH is taken from the descriptor instead of being this file's.
#define YMAP_SRC_PATH (d.src)
#include "ymap_native.h"

namespace ymap_native {

namespace {

Node *find_child(const Node &d, vmk_map_ctx *ctx, const char *tag) {
    for (uint32_t i = 0; i < d.nchildren; ++i) {
        if (!vmk_map_do_these_match(tag, d.children[i].tag)) continue;
        // The operational models dispatch only in an operational read; the
        // kind is read afresh for every tag that matched.
        if (!d.model->oper_gate || ymap::kind_of(ctx) == VMK_MAP_REQ_OPER_READ)
            return d.children[i].node;
    }
    return nullptr;
}

// The child loop of a container or list entry.  The tag alone picks a
// known child, whatever its namespace; an unknown tag is skipped in the
// model's namespace and handed to the hook in any other.
uint32_t dispatch(Node &d, vmk_map_ctx *ctx, vmk_datatree_node *kids, uint32_t count,
                  vmk_datatree *out) {
    uint32_t rc = EOK;
    for (uint32_t i = 0; rc == EOK && i < count; ++i) {
        vmk_datatree_node *c = &kids[i];
        if (!c->tag) {
            YMAP_ERR_AT(ctx, d.name, d.site[W_NOTAG], "Tag name is not available!");
            return VMK_MAP_ERR_FAILED;
        }
        if (Node *t = find_child(d, ctx, c->tag))
            rc = walk(*t, ctx, c, out);
        else if (vmk_map_do_these_match(d.model->ns, c->ns))
            YMAP_TRC_AT(ctx, d.name, d.site[W_UNSUPPORTED], "Unsupported tag. Ignoring.");
        else
            rc = d.hook(ctx, c, out);
    }
    return rc;
}

uint32_t walk_container(Node &d, vmk_map_ctx *ctx, vmk_datatree_node *n, vmk_datatree *out) {
    YMAP_CHILDREN_OR_FAIL_AT(ctx, d.name, d.site[W_SUBTREES], d.site[W_END_SUBTREES], n, count, kids);
    vmk_map_add_to_node_hierarchy(ctx, n, VMK_MAP_HIER_CONTAINER);
    uint32_t rc = d.cont(ctx, n, count, out);
    if (rc == EOK && count > 0) rc = dispatch(d, ctx, kids, count, out);
    vmk_map_remove_from_node_hierarchy(ctx, n);
    YMAP_TRC_AT(ctx, d.name, d.site[W_END], "End");
    return rc;
}

uint32_t walk_list(Node &d, vmk_map_ctx *ctx, vmk_datatree_node *e, vmk_datatree *out) {
    YMAP_CHILDREN_OR_FAIL_AT(ctx, d.name, d.site[W_SUBTREES], d.site[W_END_SUBTREES], e, count, kids);
    if (count == 0)
        YMAP_ERR_AT(ctx, d.name, d.site[W_NOKEYS], "No keys specified with a list node.");
    vmk_map_add_to_node_hierarchy(ctx, e, VMK_MAP_HIER_LIST_ENTRY);
    uint32_t rc = vmk_map_update_current_list_node(ctx, d.list_path);
    if (rc == EOK) rc = d.handler(ctx, e, out);
    // The entry stays on the output list while its children are walked.  It
    // counts as added only when the u8 count moved by exactly one, so a
    // count that wraps at 256 is still seen.
    vmk_map_req_state *rs = ctx->req_state;
    uint8_t before = rs->output_list_count;
    vmk_add_to_output_list_ctx(ctx, e, out);
    bool added = static_cast<uint8_t>(rs->output_list_count - before) == 1;
    if (rc == EOK && count > 0) rc = dispatch(d, ctx, kids, count, out);
    vmk_map_remove_from_node_hierarchy(ctx, e);
    if (added) vmk_remove_from_output_list_ctx(ctx, e, out);
    YMAP_TRC_AT(ctx, d.name, d.site[W_END], "End");
    return rc;
}

}  // namespace

uint32_t walk(Node &d, vmk_map_ctx *ctx, vmk_datatree_node *node, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[W_START], d.site[W_ARGS], node, out);
    switch (d.kind) {
        case Kind::container: return walk_container(d, ctx, node, out);
        case Kind::list: return walk_list(d, ctx, node, out);
        case Kind::leaf: break;
    }
    uint32_t rc = d.handler(ctx, node, out);
    YMAP_TRC_AT(ctx, d.name, d.site[W_END], "End");
    return rc;
}

uint32_t run_hook(Hook &d, vmk_map_ctx *ctx, vmk_datatree_node *node, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[H_START], d.site[H_ARGS], node, out);
    YMAP_TRC_AT(ctx, d.name, d.site[H_END], "End");
    return EOK;
}

// ---- node-handler templates ------------------------------------------------

#define YMAP_NATIVE_START(node, out)                                           \
    YMAP_TRC_AT(ctx, d.name, d.site[N_START], "Start");                        \
    if (!(node) || !(out)) {                                                   \
        YMAP_ERR_AT(ctx, d.name, d.site[N_ARGS], "Invalid arguments passed!"); \
        vmk_oc_error_path(ctx);                                                \
        return VMK_MAP_ERR_INVALID_ARG;                                        \
    }

#define YMAP_NATIVE_END(rc)                         \
    YMAP_TRC_AT(ctx, d.name, d.site[N_END], "End"); \
    return rc

uint32_t noop_cont(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *node, uint32_t,
                   vmk_datatree *out) {
    YMAP_NATIVE_START(node, out);
    uint32_t rc = d.when ? d.when(ctx, node) : EOK;
    YMAP_NATIVE_END(rc);
}

// An empty native container still yields its IETF container; one with
// children yields it through the paths its children add.
uint32_t map_cont(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *node, uint32_t count,
                  vmk_datatree *out) {
    YMAP_NATIVE_START(node, out);
    uint32_t rc = d.when ? d.when(ctx, node) : EOK;
    if (rc == EOK) {
        if (count != 0) {
            YMAP_TRC_AT(ctx, d.name, d.site[N_NO_MAPPING], "No mapping done for this node");
        } else {
            YMAP_TRC_AT(ctx, d.name, d.site[N_NO_SUBTREES], "No subtrees");
            rc = vmk_map_datatree_add_path_flagged(ctx, out, d.path, IETF_ACL_NS, nullptr, nullptr,
                                                   nullptr, 0, 0);
        }
    }
    YMAP_NATIVE_END(rc);
}

uint32_t noop_list(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *, vmk_datatree *) {
    YMAP_NATIVE_END(EOK);
}

uint32_t map_list(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *entry, vmk_datatree *out) {
    YMAP_NATIVE_START(entry, out);
    vmk_datatree_node *del = vmk_map_is_request_delete(entry) ? entry : nullptr;
    uint32_t rc = vmk_map_datatree_add_path_flagged(ctx, out, d.path, IETF_ACL_NS, nullptr, del,
                                                    nullptr, 1, 0);
    YMAP_NATIVE_END(rc);
}

uint32_t noop_leaf(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    YMAP_NATIVE_START(leaf, out);
    YMAP_NATIVE_END(EOK);
}

uint32_t direct_leaf(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    YMAP_NATIVE_START(leaf, out);
    uint32_t rc = vmk_map_datatree_add_path_flagged(ctx, out, d.path, IETF_ACL_NS, leaf->value,
                                                    nullptr, nullptr, 0, 0);
    YMAP_NATIVE_END(rc);
}

uint32_t forward_leaf(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    YMAP_NATIVE_START(leaf, out);
    uint32_t rc = d.man(ctx, leaf, out);
    YMAP_NATIVE_END(rc);
}

}  // namespace ymap_native
