// Hand-written parts of the IETF access-control-list mapping: the ACL-type
// reader, the conditions that pick the native targets, and the handlers
// that convert IETF values.
#define YMAP_SRC_PATH \
    "manageability/yang/framework/mapping/acl/src/ymap_ietf_access_control_list_ietf_access_control_list_man"
#include "ymap_ietf.h"
#include "ymap_ietf_targets.h"

namespace {

// The acl-type of the access list being mapped.  While a node is walked
// whole or a list is deleted by its keys the request tree no longer shows
// it, and the itree stack's bottom entry is asked instead.
uint32_t vmk_map_read_acl_type(vmk_map_ctx *ctx, char **type) {
    vmk_map_req_state *rs = ctx->req_state;
    if (rs->walk_all == 1 || rs->list_delete_mode != VMK_MAP_LIST_DELETE_NONE) {
        vmk_map_itree_entry *entry = nullptr;
        uint32_t st = vmk_map_util_itree_stack_peak_level(ctx, 1, &entry);
        if (!(st & VMK_MAP_ITREE_ERR_MASK) && entry) {
            for (uint32_t i = 0; entry->nodes && i < entry->count; ++i) {
                vmk_datatree_node &n = entry->nodes[i];
                if (vmk_map_do_these_match(n.tag, "acl-type")) {
                    *type = ymap::has_value(&n) ? n.value : nullptr;
                    break;
                }
            }
        } else if (st != 0) {
            YMAP_ERR(ctx, "vmk_map_util_itree_stack_peak_level failed!");
        }
        YMAP_TRC(ctx, "End");
        return st;
    }
    vmk_map_get_node_info(ctx, "/access-lists/acl", "acl-type", type);
    YMAP_TRC(ctx, "End");
    return EOK;
}

bool same_text(const char *a, const char *b) {
    int ind = 1;
    return vmk_strcmp_s("vmk_map_common_condition", a, std::strlen(a), b, &ind) == EOK && ind == 0;
}

uint32_t vmk_map_common_condition(vmk_map_ctx *ctx, uint32_t count, vmk_map_target *table,
                                  const char *cfg_v4, const char *cfg_v6, const char *cfg_es,
                                  const char *oper_v4, const char *oper_v6, const char *oper_es) {
    YMAP_TRC(ctx, "Start");
    const char *paths[ymap::kSlots] = {cfg_v4, cfg_v6, cfg_es, oper_v4, oper_v6, oper_es};
    char *type = nullptr;
    uint32_t st = vmk_map_read_acl_type(ctx, &type);
    if (st != 0) {
        YMAP_ERR(ctx, "vmk_map_read_acl_type failed!");
        YMAP_TRC(ctx, "End");
        return st;
    }
    uint32_t kind = ymap::kind_of(ctx);
    unsigned tree = kind == VMK_MAP_REQ_OPER_READ ? 3u : 0u;
    if (!type) {
        // No type: a read maps every model of its tree, an edit none.
        if (ymap::is_read(kind)) {
            for (uint32_t i = 0; i < count; ++i)
                for (unsigned m = 0; m < 3; ++m)
                    if (paths[tree + m] && same_text(paths[tree + m], table[i].path)) {
                        table[i].enabled = 1;
                        break;
                    }
        }
    } else {
        static const char *const kTypes[3] = {"ipv4-acl", "ipv6-acl", "eth-acl"};
        for (unsigned m = 0; m < 3; ++m) {
            if (!same_text(type, kTypes[m])) continue;
            if (const char *p = paths[tree + m]) {
                for (uint32_t i = 0; i < count; ++i)
                    if (same_text(p, table[i].path)) {
                        table[i].enabled = 1;
                        break;
                    }
            }
            break;
        }
    }
    YMAP_TRC(ctx, "End");
    return EOK;
}

struct Condition {
    const char *name;
    const ymap::TargetSlots &slots;
    ymap::SiteWords<2> site;
};

uint32_t run_condition(Condition &d, vmk_map_ctx *ctx, uint32_t count, vmk_map_target *table) {
    YMAP_TRC_AT(ctx, d.name, d.site[0], "Start");
    const char *const *p = d.slots.path;
    uint32_t st = vmk_map_common_condition(ctx, count, table, p[0], p[1], p[2], p[3], p[4], p[5]);
    YMAP_TRC_AT(ctx, d.name, d.site[1], "End");
    return st;
}

}  // namespace

#define YMAP_CONDITION(n, slots)                                                      \
    YMAP_EXPORT uint32_t n(vmk_map_ctx *ctx, uint32_t count, vmk_map_target *table) { \
        static Condition d{#n, ymap::slots, {}};                                      \
        return run_condition(d, ctx, count, table);                                   \
    }
YMAP_IETF_CONDITIONS(YMAP_CONDITION)
#undef YMAP_CONDITION

// ---- hand-written handlers ----------------------------------------------------

YMAP_EXPORT uint32_t IQ(man_cont_lvla_accesslists)(vmk_map_ctx *ctx, vmk_datatree_node *node,
                                                    uint32_t, vmk_datatree *out) {
    YMAP_TRC(ctx, "Start");
    YMAP_CHECK_ARGS(ctx, node, out);
    YMAP_TRC(ctx, "End");
    return EOK;
}

#define YMAP_MAN_LEAF_STUB(t)                                                                 \
    YMAP_EXPORT uint32_t IQ(man_leaf_lvla_##t)(vmk_map_ctx * ctx, vmk_datatree_node * node,   \
                                               vmk_datatree * out) {                          \
        YMAP_TRC(ctx, "Start");                                                               \
        YMAP_CHECK_ARGS(ctx, node, out);                                                      \
        YMAP_TRC(ctx, "End");                                                                 \
        return EOK;                                                                           \
    }
YMAP_IETF_FORWARDED_LEAVES(YMAP_MAN_LEAF_STUB)
