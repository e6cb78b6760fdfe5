// Walkers of the IETF access-control-list request tree: the root and
// container walkers, the acl and ace list-entry walkers, the leaf wrappers
// and the augment hooks.  Each is a one-line function handing its own
// descriptor (trace name, dispatch table, log-site words) to one engine.
#define YMAP_SRC_PATH \
    "manageability/yang/framework/mapping/acl/src/ymap_ietf_access_control_list_ietf_access_control_list_parser"
#include "ymap_ietf.h"

namespace {

using ymap::SiteWords;

// ---- descriptors ----------------------------------------------------------

struct Dispatch {
    const char *tag;
    ymap_walk_fn fn;
    bool oper_only;  // dispatched (and walked whole) only in operational reads
};

enum ContSite { C_START, C_ARGS, C_SUBTREES, C_END_SUBTREES, C_NOTAG, C_UNSUPPORTED, C_END, C_N };
struct Container {
    const char *name;
    ymap_cont_fn handler;
    const Dispatch *tags;
    unsigned ntags;
    ymap_walk_fn hook;
    bool oper_data;  // walked whole only in reads, its delete is never switched
    SiteWords<C_N> site;
};

enum LeafSite { L_START, L_ARGS, L_END, L_N };
struct Leaf {
    const char *name;
    ymap_walk_fn handler;
    SiteWords<L_N> site;
};

enum HookSite { H_START, H_ARGS, H_END_REJECT, H_END, H_N };
struct Hook {
    const char *name;
    SiteWords<H_N> site;
};

enum ListSite {
    E_START, E_ARGS, E_SUBTREES, E_END_SUBTREES, E_NOKEYS, E_NOKEYS_AGAIN, E_END_NOKEYS,
    E_KEY_ORDER, E_KEY_ORDER_2ND, E_NOTAG, E_EMPTY_KEY, E_KEY_DELETE, E_UNSUPPORTED, E_END, E_N
};
// The key a key-order message names; each text is a call site of its own.
enum KeyText { KEY_ACL_TYPE, KEY_ACL_NAME, KEY_RULE_NAME };
struct List {
    const char *name;
    const char *list_path;
    unsigned nkeys;
    const char *keys[2];          // in key order
    KeyText key_text[2];          // the key-order message of each position
    ymap_walk_fn key_wrapper[2];  // wrapper of each key
    ymap_walk_fn handler;
    ymap_walk_fn hook;
    const Dispatch *nonkeys;  // child dispatch and instance walk-all, in order
    unsigned nnonkeys;
    ymap_walk_fn childless_first[3];  // childless walk-all before the oper-data walker
    ymap_walk_fn oper_walker;
    SiteWords<E_N> site;
};

// ---- engine ----------------------------------------------------------------

bool in_ietf_ns(const vmk_datatree_node *n) { return vmk_map_do_these_match(IETF_ACL_NS, n->ns); }

const Dispatch *find_tag(const Dispatch *d, unsigned n, const char *tag, uint32_t kind) {
    for (unsigned i = 0; i < n; ++i)
        if ((!d[i].oper_only || kind == VMK_MAP_REQ_OPER_READ) && vmk_map_do_these_match(d[i].tag, tag))
            return &d[i];
    return nullptr;
}

void walk_dispatch_all(const Dispatch *d, unsigned n, vmk_map_ctx *ctx, vmk_datatree_node *node,
                       vmk_datatree *out, uint32_t kind) {
    for (unsigned i = 0; i < n; ++i)
        if (!d[i].oper_only || kind == VMK_MAP_REQ_OPER_READ) d[i].fn(ctx, node, out);
}

// Walk-all of a container given without children: every child walker gets
// the container itself.  A delete shows as remove to the walkers below.
void container_walk_all(Container &d, vmk_map_ctx *ctx, vmk_datatree_node *n, vmk_datatree *out,
                        uint32_t kind) {
    vmk_map_req_state *rs = ctx->req_state;
    bool owns = rs->walk_all != 1;
    if (owns) rs->walk_all = 1;
    bool switched = false;
    if (!d.oper_data && vmk_map_is_request_delete(n) && n->op == VMK_DATATREE_OP_DELETE) {
        ymap::set_op(n, VMK_DATATREE_OP_REMOVE);
        switched = true;
    }
    walk_dispatch_all(d.tags, d.ntags, ctx, n, out, kind);
    if (switched) ymap::set_op(n, VMK_DATATREE_OP_DELETE);
    d.hook(ctx, n, out);
    if (owns) rs->walk_all = 0;
}

uint32_t walk_container(Container &d, vmk_map_ctx *ctx, vmk_datatree_node *node,
                        vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[C_START], d.site[C_ARGS], node, out);
    YMAP_CHILDREN_OR_FAIL_AT(ctx, d.name, d.site[C_SUBTREES], d.site[C_END_SUBTREES], node, count, kids);
    vmk_map_req_state *rs = ctx->req_state;
    uint32_t kind = ymap::kind_of(ctx);
    bool registered = rs->walk_all != 1;
    if (registered) vmk_map_add_to_node_hierarchy(ctx, node, VMK_MAP_HIER_CONTAINER);
    uint32_t rc = d.handler(ctx, node, count, out);
    for (uint32_t i = 0; rc == 0 && i < count; ++i) {
        vmk_datatree_node *c = &kids[i];
        if (!c->tag) {
            YMAP_ERR_AT(ctx, d.name, d.site[C_NOTAG], "Tag name is not available!");
            rc = VMK_MAP_ERR_FAILED;
        } else if (const Dispatch *hit = find_tag(d.tags, d.ntags, c->tag, kind)) {
            rc = hit->fn(ctx, c, out);
        } else if (in_ietf_ns(c)) {
            YMAP_ERR_AT(ctx, d.name, d.site[C_UNSUPPORTED],
                        "Unsupported tag is specified in the request.");
            if (!ymap::is_read(kind)) {
                ymap::set_err_tag(ctx, c->tag);
                vmk_oc_error_path(ctx);
                rc = VMK_MAP_ERR_BAD_REQUEST;
            }
        } else {
            rc = d.hook(ctx, c, out);
        }
    }
    if (count == 0 &&
        (ymap::is_read(kind) || (!d.oper_data && vmk_map_is_request_delete(node))))
        container_walk_all(d, ctx, node, out, kind);
    if (registered) vmk_map_remove_from_node_hierarchy(ctx, node);
    YMAP_TRC_AT(ctx, d.name, d.site[C_END], "End");
    return rc;
}

uint32_t walk_leaf(Leaf &d, vmk_map_ctx *ctx, vmk_datatree_node *node, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[L_START], d.site[L_ARGS], node, out);
    uint32_t rc = d.handler(ctx, node, out);
    YMAP_TRC_AT(ctx, d.name, d.site[L_END], "End");
    return rc;
}

// A node of another namespace: refused when the request adds it, dropped
// otherwise.
uint32_t run_hook(Hook &d, vmk_map_ctx *ctx, vmk_datatree_node *node, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[H_START], d.site[H_ARGS], node, out);
    if (vmk_map_is_request_add(node)) {
        ymap::set_err_tag(ctx, node->tag);
        vmk_oc_error_path(ctx);
        YMAP_TRC_AT(ctx, d.name, d.site[H_END_REJECT], "End");
        return VMK_MAP_ERR_AUGMENT_REJECTED;
    }
    YMAP_TRC_AT(ctx, d.name, d.site[H_END], "End");
    return EOK;
}

void consume_key(vmk_datatree_node *c) {
    c->key_seen = 1;
    c->flags2 |= VMK_DATATREE_FLAG2_KEY_SEEN;
}

int key_index(const List &d, const char *tag) {
    for (unsigned k = 0; k < d.nkeys; ++k)
        if (vmk_map_do_these_match(d.keys[k], tag)) return static_cast<int>(k);
    return -1;
}

void key_order_error(List &d, vmk_map_ctx *ctx, unsigned p) {
    uint32_t *site = d.site[p == 0 ? E_KEY_ORDER : E_KEY_ORDER_2ND];
    switch (d.key_text[p]) {
    case KEY_ACL_TYPE: YMAP_ERR_AT(ctx, d.name, site, "List key 'acl-type' expected."); break;
    case KEY_ACL_NAME: YMAP_ERR_AT(ctx, d.name, site, "List key 'acl-name' expected."); break;
    case KEY_RULE_NAME: YMAP_ERR_AT(ctx, d.name, site, "List key 'rule-name' expected."); break;
    }
}

// Per-call state of a list-entry walk.
struct ListWalk {
    bool sel = false, nonkey = false, keyonly = false, empty_armed = false, mode_owned = false;
};

// An entry given only by its keys is walked whole: its children stay on
// the itree stack while they are hidden from the entry.
void instance_walk_all(List &d, ListWalk &w, vmk_map_ctx *ctx, vmk_datatree_node *t,
                       vmk_datatree *out, uint32_t kind, bool is_delete) {
    vmk_map_req_state *rs = ctx->req_state;
    bool owns = rs->walk_all != 1;
    if (owns) rs->walk_all = 1;
    if (w.empty_armed) {
        rs->list_delete_mode = VMK_MAP_LIST_DELETE_EMPTY;
        w.mode_owned = true;
    }
    if (is_delete) ymap::set_op(t, VMK_DATATREE_OP_REMOVE);
    vmk_datatree_node *saved = t->children;
    uint32_t saved_count = t->child_count;
    uint8_t saved_flag = t->flags & VMK_DATATREE_FLAG_HAS_CHILDREN;
    vmk_map_util_itree_stack_push(ctx, ymap::children(t), ymap::child_count(t), nullptr);
    t->children = nullptr;
    t->child_count = 0;
    t->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_CHILDREN);
    walk_dispatch_all(d.nonkeys, d.nnonkeys, ctx, t, out, kind);
    d.hook(ctx, t, out);
    if (owns) rs->walk_all = 0;
    if (w.mode_owned) {
        rs->list_delete_mode = VMK_MAP_LIST_DELETE_NONE;
        w.mode_owned = false;
    }
    t->children = saved;
    t->child_count = saved_count;
    t->flags |= saved_flag;
    vmk_map_util_itree_stack_pop(ctx);
}

void childless_walk_all(List &d, ListWalk &w, vmk_map_ctx *ctx, vmk_datatree_node *e,
                        vmk_datatree *out, uint32_t kind, bool is_delete) {
    vmk_map_req_state *rs = ctx->req_state;
    bool owns = rs->walk_all != 1;
    if (owns) rs->walk_all = 1;
    bool switched = false;
    if (is_delete) {
        if (e->op == VMK_DATATREE_OP_DELETE) {
            ymap::set_op(e, VMK_DATATREE_OP_REMOVE);
            switched = true;
        }
        if (rs->list_delete_mode == VMK_MAP_LIST_DELETE_NONE) {
            rs->list_delete_mode = VMK_MAP_LIST_DELETE_EMPTY;
            w.mode_owned = true;
        }
    }
    for (ymap_walk_fn f : d.childless_first) f(ctx, e, out);
    if (switched) ymap::set_op(e, VMK_DATATREE_OP_DELETE);
    if (kind == VMK_MAP_REQ_OPER_READ) d.oper_walker(ctx, e, out);
    d.hook(ctx, e, out);
    if (owns) rs->walk_all = 0;
    if (w.mode_owned) {
        rs->list_delete_mode = VMK_MAP_LIST_DELETE_NONE;
        w.mode_owned = false;
    }
}

uint32_t walk_list(List &d, vmk_map_ctx *ctx, vmk_datatree_node *e, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[E_START], d.site[E_ARGS], e, out);
    YMAP_CHILDREN_OR_FAIL_AT(ctx, d.name, d.site[E_SUBTREES], d.site[E_END_SUBTREES], e, count, kids);
    vmk_map_req_state *rs = ctx->req_state;
    uint32_t kind = ymap::kind_of(ctx);
    bool is_delete = vmk_map_is_request_delete(e);
    if (count == 0) {
        YMAP_ERR_AT(ctx, d.name, d.site[E_NOKEYS], "No keys specified with a list node.");
        if (rs->walk_all != 1 && rs->list_delete_mode == VMK_MAP_LIST_DELETE_NONE &&
            ymap::key_mandatory(kind)) {
            YMAP_ERR_AT(ctx, d.name, d.site[E_NOKEYS_AGAIN], "No keys specified with a list node.");
            YMAP_TRC_AT(ctx, d.name, d.site[E_END_NOKEYS], "End");
            return VMK_MAP_ERR_FAILED;
        }
    }
    bool registered = rs->walk_all != 1;
    if (registered) vmk_map_add_to_node_hierarchy(ctx, e, VMK_MAP_HIER_LIST_ENTRY);
    uint32_t s = vmk_map_update_current_list_node(ctx, d.list_path);
    ListWalk w;

    // Keys first, in key order.
    if (count > 0 && s == 0) {
        unsigned positions = (d.nkeys == 2 && count >= 2) ? 2u : 1u;
        for (unsigned p = 0; p < positions; ++p) {
            vmk_datatree_node *c = &kids[p];
            if ((vmk_map_is_request_add(c) || vmk_map_is_request_delete(c)) &&
                !vmk_map_do_these_match(c->tag, d.keys[p])) {
                key_order_error(d, ctx, p);
                ymap::set_err_tag(ctx, c->tag);
                vmk_oc_error_path(ctx);
                s = VMK_MAP_ERR_BAD_LIST_KEY;
                break;
            }
        }
        // An adding entry whose children end before its last key would map
        // to a native list without its name, reported done.  A delete by
        // the first key alone is a request of its own.
        if (s == 0 && count < d.nkeys && vmk_map_is_request_add(e)) {
            key_order_error(d, ctx, count);
            vmk_oc_error_path(ctx);
            s = VMK_MAP_ERR_BAD_LIST_KEY;
        }
    }

    vmk_map_itree_entry iter{nullptr, 0, nullptr};
    bool have_iter = false;
    if (s == 0) {
        // Key scan: a read selecting by a key without value, a delete given
        // only by its keys.
        if ((ymap::is_read(kind) && rs->walk_all != 1) ||
            (is_delete && rs->list_delete_mode == VMK_MAP_LIST_DELETE_NONE)) {
            for (uint32_t i = 0; i < count; ++i) {
                vmk_datatree_node *c = &kids[i];
                if (!c->tag) continue;
                if (ymap::is_read(kind) && vmk_map_do_these_match(c->tag, d.keys[0]) &&
                    !ymap::has_value(c)) {
                    consume_key(c);
                    w.sel = true;
                    break;
                }
                if (is_delete) {
                    if (vmk_map_do_these_match(c->tag, d.keys[0])) {
                        consume_key(c);
                        w.keyonly = true;
                        continue;
                    }
                    w.nonkey = true;
                    break;
                }
                if (ymap::is_read(kind) && d.nkeys == 2 &&
                    vmk_map_do_these_match(c->tag, d.keys[1]) && !ymap::has_value(c)) {
                    consume_key(c);
                    w.sel = true;
                    break;
                }
            }
        }

        uint16_t before = vmk_map_util_itree_stack_size(ctx);
        if (is_delete && !w.nonkey && w.keyonly &&
            rs->list_delete_mode == VMK_MAP_LIST_DELETE_NONE) {
            rs->list_delete_mode = VMK_MAP_LIST_DELETE_KEYS_ONLY;
            s = d.handler(ctx, e, out);
            rs->list_delete_mode = VMK_MAP_LIST_DELETE_NONE;
            w.empty_armed = true;
        } else {
            if (is_delete && count == 0 && rs->list_delete_mode == VMK_MAP_LIST_DELETE_NONE &&
                rs->walk_all == 1) {
                rs->list_delete_mode = VMK_MAP_LIST_DELETE_EMPTY;
                w.empty_armed = w.mode_owned = true;
            }
            s = d.handler(ctx, e, out);
        }
        if (vmk_map_util_itree_stack_size(ctx) > before) {
            vmk_map_itree_entry *top = nullptr;
            vmk_map_util_itree_stack_peak(ctx, &top);
            if (top) {
                iter = *top;
                have_iter = true;
            }
        }
        if (s == 0) ctx->cur_list_op = (e->flags & VMK_DATATREE_FLAG_HAS_OP) ? e->op : 0u;
    }

    bool instances = have_iter && iter.count > 0 && iter.nodes;
    uint32_t passes = instances ? iter.count : 1u;
    for (uint32_t j = 0; j < passes && (j == 0 || s == 0); ++j) {
        vmk_datatree_node *inst = nullptr;
        vmk_datatree_node *cur = kids;
        uint32_t cur_count = count;
        bool added_inst = false;
        if (s == 0 && instances) {
            inst = &iter.nodes[j];
            cur = ymap::children(inst);
            cur_count = cur ? ymap::child_count(inst) : 0u;
            if (j > 0) {
                vmk_map_add_to_node_hierarchy(ctx, inst, VMK_MAP_HIER_LIST_ENTRY);
                added_inst = true;
                s = vmk_map_update_current_list_node(ctx, d.list_path);
            }
            if (iter.cb) {
                if (is_delete) ymap::set_op(inst, VMK_DATATREE_OP_REMOVE);
                iter.cb(ctx, inst, out, 0);
            }
        }
        for (uint32_t i = 0; s == 0 && i < cur_count; ++i) {
            vmk_datatree_node *c = &cur[i];
            int k;
            if (!c->tag) {
                YMAP_ERR_AT(ctx, d.name, d.site[E_NOTAG], "Tag name is not available!");
                s = VMK_MAP_ERR_FAILED;
            } else if (const Dispatch *hit = find_tag(d.nonkeys, d.nnonkeys, c->tag, kind)) {
                s = hit->fn(ctx, c, out);
                w.nonkey = true;
            } else if ((k = key_index(d, c->tag)) >= 0) {
                if (ymap::key_mandatory(kind) && !ymap::has_value(c)) {
                    YMAP_ERR_AT(ctx, d.name, d.site[E_EMPTY_KEY], "Empty list key specified.");
                    ymap::set_err_tag(ctx, c->tag);
                    vmk_oc_error_path(ctx);
                    s = VMK_MAP_ERR_BAD_LIST_KEY;
                } else if (vmk_map_is_request_delete(c)) {
                    YMAP_ERR_AT(ctx, d.name, d.site[E_KEY_DELETE],
                                "The key node should not have delete operation.");
                    vmk_oc_error_path(ctx);
                    s = VMK_MAP_ERR_KEY_DELETE;
                } else {
                    s = d.key_wrapper[k](ctx, c, out);
                    if (ymap::has_value(c)) w.keyonly = true;
                    consume_key(c);
                }
            } else if (in_ietf_ns(c)) {
                YMAP_ERR_AT(ctx, d.name, d.site[E_UNSUPPORTED],
                            "Unsupported tag is specified in the request.");
                if (!ymap::is_read(kind)) {
                    ymap::set_err_tag(ctx, c->tag);
                    vmk_oc_error_path(ctx);
                    s = VMK_MAP_ERR_BAD_REQUEST;
                }
            } else {
                s = d.hook(ctx, c, out);
            }
        }
        if (s == 0 && !w.sel && !w.nonkey && w.keyonly && (ymap::is_read(kind) || is_delete))
            instance_walk_all(d, w, ctx, inst ? inst : e, out, kind, is_delete);
        if (cur_count == 0 && (ymap::is_read(kind) || is_delete))
            childless_walk_all(d, w, ctx, e, out, kind, is_delete);
        if (j == 0 && registered) vmk_map_remove_from_node_hierarchy(ctx, e);
        if (added_inst) vmk_map_remove_from_node_hierarchy(ctx, inst);
    }
    if (have_iter && iter.nodes) vmk_map_util_itree_stack_pop(ctx);
    if (w.mode_owned) rs->list_delete_mode = VMK_MAP_LIST_DELETE_NONE;
    YMAP_TRC_AT(ctx, d.name, d.site[E_END], "End");
    return s;
}

// ---- the model --------------------------------------------------------------

#define YMAP_WALKER(t) uint32_t IQ(lvla_##t)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
#define YMAP_FWD_LEAF_WRAPPER(t) YMAP_WALKER(t)
YMAP_IETF_LEAVES(YMAP_WALKER)
YMAP_WALKER(accesslists_acl)
YMAP_WALKER(accesslists_accesslistentries_ace)
YMAP_WALKER(accesslists_acl_acloperdata)
YMAP_WALKER(accesslists_acl_accesslistentries)
YMAP_WALKER(accesslists_ace_matches)
YMAP_WALKER(accesslists_aceip_sourceportrange)
YMAP_WALKER(accesslists_aceip_destinationportrange)
YMAP_WALKER(accesslists_ace_actions)
YMAP_WALKER(accesslists_ace_aceoperdata)
#undef YMAP_WALKER
#undef YMAP_FWD_LEAF_WRAPPER

}  // namespace

// Augment hooks: exported under both names.
#define YMAP_HOOK(t)                                                                    \
    namespace {                                                                         \
    Hook hook_##t{IQ_HSTR(lvla_##t##_parse_augments), {}};                              \
    }                                                                                   \
    YMAP_EXPORT uint32_t IQH(lvla_##t##_parse_augments)(vmk_map_ctx * c,                \
                                                        vmk_datatree_node * n,          \
                                                        vmk_datatree * o) {             \
        return run_hook(hook_##t, c, n, o);                                             \
    }                                                                                   \
    YMAP_ALIAS_OF(IQ_HSTR(lvla_##t##_parse_augments))                                   \
    uint32_t IQ(lvla_##t##_parse_augments)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);

YMAP_HOOK(accesslists)
YMAP_HOOK(accesslists_acl)
YMAP_HOOK(accesslists_acl_acloperdata)
YMAP_HOOK(accesslists_acl_accesslistentries)
YMAP_HOOK(accesslists_accesslistentries_ace)
YMAP_HOOK(accesslists_ace_matches)
YMAP_HOOK(accesslists_aceip_sourceportrange)
YMAP_HOOK(accesslists_aceip_destinationportrange)
YMAP_HOOK(accesslists_ace_actions)
YMAP_HOOK(accesslists_ace_aceoperdata)

namespace {

// Leaf wrappers: file-local.
#define YMAP_LEAF_WRAPPER(t)                                                                   \
    Leaf leaf_##t{IQ_STR(lvla_##t), IQ(leaf_lvla_##t), {}};                                    \
    uint32_t IQ(lvla_##t)(vmk_map_ctx * c, vmk_datatree_node * n, vmk_datatree * o) {          \
        return walk_leaf(leaf_##t, c, n, o);                                                   \
    }
YMAP_IETF_LEAVES(YMAP_LEAF_WRAPPER)

#define WALK(t) IQ(lvla_##t)
#define HOOK(t) IQ(lvla_##t##_parse_augments)

const Dispatch kRootTags[] = {{"acl", WALK(accesslists_acl), false}};
const Dispatch kAclOperDataTags[] = {{nullptr, nullptr, false}};
const Dispatch kAccessListEntriesTags[] = {{"ace", WALK(accesslists_accesslistentries_ace), false}};
const Dispatch kMatchesTags[] = {
    {"dscp", WALK(accesslists_aceip_dscp), false},
    {"protocol", WALK(accesslists_aceip_protocol), false},
    {"source-port-range", WALK(accesslists_aceip_sourceportrange), false},
    {"destination-port-range", WALK(accesslists_aceip_destinationportrange), false},
    {"destination-ipv4-network", WALK(accesslists_aceipv4_destinationipv4network), false},
    {"source-ipv4-network", WALK(accesslists_aceipv4_sourceipv4network), false},
    {"destination-ipv6-network", WALK(accesslists_aceipv6_destinationipv6network), false},
    {"source-ipv6-network", WALK(accesslists_aceipv6_sourceipv6network), false},
    {"flow-label", WALK(accesslists_aceipv6_flowlabel), false},
    {"destination-mac-address", WALK(accesslists_aceeth_destinationmacaddress), false},
    {"destination-mac-address-mask", WALK(accesslists_aceeth_destinationmacaddressmask), false},
    {"source-mac-address", WALK(accesslists_aceeth_sourcemacaddress), false},
    {"source-mac-address-mask", WALK(accesslists_aceeth_sourcemacaddressmask), false},
    {"input-interface", WALK(accesslists_matches_inputinterface), false},
};
const Dispatch kSourcePortTags[] = {
    {"lower-port", WALK(accesslists_sourceportrange_lowerport), false},
    {"upper-port", WALK(accesslists_sourceportrange_upperport), false},
};
const Dispatch kDestinationPortTags[] = {
    {"lower-port", WALK(accesslists_destinationportrange_lowerport), false},
    {"upper-port", WALK(accesslists_destinationportrange_upperport), false},
};
const Dispatch kActionsTags[] = {
    {"deny", WALK(accesslists_deny_deny), false},
    {"permit", WALK(accesslists_permit_permit), false},
};
const Dispatch kAceOperDataTags[] = {
    {"match-counter", WALK(accesslists_aceoperdata_matchcounter), true},
};
const Dispatch kAclChildren[] = {
    {"acl-oper-data", WALK(accesslists_acl_acloperdata), true},
    {"access-list-entries", WALK(accesslists_acl_accesslistentries), false},
};
const Dispatch kAceChildren[] = {
    {"matches", WALK(accesslists_ace_matches), false},
    {"actions", WALK(accesslists_ace_actions), false},
    {"ace-oper-data", WALK(accesslists_ace_aceoperdata), true},
};

template <size_t N>
constexpr unsigned count_of(const Dispatch (&)[N]) {
    return static_cast<unsigned>(N);
}

#define YMAP_CONTAINER(t, tags, ntags, oper)                                                   \
    Container cont_##t{IQ_STR(lvla_##t), IQ(cont_lvla_##t), tags, ntags, HOOK(t), oper, {}};

YMAP_CONTAINER(accesslists_acl_acloperdata, kAclOperDataTags, 0, true)
YMAP_CONTAINER(accesslists_acl_accesslistentries, kAccessListEntriesTags,
               count_of(kAccessListEntriesTags), false)
YMAP_CONTAINER(accesslists_ace_matches, kMatchesTags, count_of(kMatchesTags), false)
YMAP_CONTAINER(accesslists_aceip_sourceportrange, kSourcePortTags, count_of(kSourcePortTags), false)
YMAP_CONTAINER(accesslists_aceip_destinationportrange, kDestinationPortTags,
               count_of(kDestinationPortTags), false)
YMAP_CONTAINER(accesslists_ace_actions, kActionsTags, count_of(kActionsTags), false)
YMAP_CONTAINER(accesslists_ace_aceoperdata, kAceOperDataTags, count_of(kAceOperDataTags), true)
Container cont_root{IQ_STR(lvla_accesslists), IQ(cont_lvla_accesslists), kRootTags,
                    count_of(kRootTags), HOOK(accesslists), false, {}};

#define YMAP_CONTAINER_WALKER(t)                                                            \
    uint32_t IQ(lvla_##t)(vmk_map_ctx * c, vmk_datatree_node * n, vmk_datatree * o) {       \
        return walk_container(cont_##t, c, n, o);                                           \
    }
YMAP_CONTAINER_WALKER(accesslists_acl_acloperdata)
YMAP_CONTAINER_WALKER(accesslists_acl_accesslistentries)
YMAP_CONTAINER_WALKER(accesslists_ace_matches)
YMAP_CONTAINER_WALKER(accesslists_aceip_sourceportrange)
YMAP_CONTAINER_WALKER(accesslists_aceip_destinationportrange)
YMAP_CONTAINER_WALKER(accesslists_ace_actions)
YMAP_CONTAINER_WALKER(accesslists_ace_aceoperdata)

List list_acl{IQ_STR(lvla_accesslists_acl),
              "/access-lists/acl",
              2,
              {"acl-type", "acl-name"},
              {KEY_ACL_TYPE, KEY_ACL_NAME},
              {WALK(accesslists_acl_acltype), WALK(accesslists_acl_aclname)},
              IQ(list_lvla_accesslists_acl),
              HOOK(accesslists_acl),
              kAclChildren,
              count_of(kAclChildren),
              {WALK(accesslists_acl_accesslistentries), WALK(accesslists_acl_aclname),
               WALK(accesslists_acl_acltype)},
              WALK(accesslists_acl_acloperdata),
              {}};
List list_ace{IQ_STR(lvla_accesslists_accesslistentries_ace),
              "/access-lists/acl/access-list-entries/ace",
              1,
              {"rule-name", nullptr},
              {KEY_RULE_NAME, KEY_RULE_NAME},
              {WALK(accesslists_ace_rulename), nullptr},
              IQ(list_lvla_accesslists_accesslistentries_ace),
              HOOK(accesslists_accesslistentries_ace),
              kAceChildren,
              count_of(kAceChildren),
              {WALK(accesslists_ace_matches), WALK(accesslists_ace_actions),
               WALK(accesslists_ace_rulename)},
              WALK(accesslists_ace_aceoperdata),
              {}};

uint32_t WALK(accesslists_acl)(vmk_map_ctx *c, vmk_datatree_node *n, vmk_datatree *o) {
    return walk_list(list_acl, c, n, o);
}
uint32_t WALK(accesslists_accesslistentries_ace)(vmk_map_ctx *c, vmk_datatree_node *n,
                                                  vmk_datatree *o) {
    return walk_list(list_ace, c, n, o);
}

}  // namespace

// Entry point of an IETF request.
YMAP_EXPORT uint32_t IQ(lvla_accesslists)(vmk_map_ctx *c, vmk_datatree_node *n, vmk_datatree *o) {
    return walk_container(cont_root, c, n, o);
}
