// Generated node handlers of the IETF access-control-list model: forwarders
// to the hand-written handlers, no-op containers, the leaves without native
// counterpart, and the handlers that map through a target table.  Every
// handler is defined as __name, exported also as name, and hands its own
// descriptor to one of the shapes below.
#define YMAP_SRC_PATH \
    "manageability/yang/framework/mapping/acl/src/ymap_ietf_access_control_list_ietf_access_control_list_auto"
#include "ymap_ietf.h"
#include "ymap_ietf_targets.h"

namespace {

using ymap::SiteWords;

// Matches ymap_value_cb, so make_targets can bind it into the tables below. It hands out the
// node's own pointer, not a copy, and that pointer is null when the node holds no text.
char *ymap_get_leaf_value(vmk_datatree_node *node) { return node->value; }

// Indexes into Handler::site, one per message position, so two messages of a handler don't share a
// log-site word. S_N is the array size and must stay last. S_END_EARLY serves target_list alone
// and S_UNCARRIED target_container alone.
enum Site { S_START, S_ARGS, S_END_EARLY, S_UNCARRIED, S_END, S_N };

// Descriptor that turns a shared shape into one handler. The macros below fill it by position, so
// the field order matters. Fields a shape doesn't use are nullptr, and a shape calls its own
// pointers untested: forward_leaf needs man_leaf, forward_cont needs man_cont, and the target
// shapes need both table and cond.
struct Handler {
    // Printed in the trace lines in place of __func__, which would name the shape instead of the
    // handler.
    const char *name;
    ymap_walk_fn man_leaf;  // forwarders
    ymap_cont_fn man_cont;
    const ymap::TargetTable *table;  // target-table handlers
    // Has to be the condition that YMAP_IETF_CONDITIONS pairs with the target list behind table,
    // because it is run on a copy of those records.
    ymap_cond_fn cond;
    // The trailing {} in each descriptor runs the SiteWords constructor, so the words start at
    // kLogSiteInit and not at zero. The logger takes their addresses, which is why a Handler can't
    // be const.
    SiteWords<S_N> site;
};

// A null node or out returns VMK_MAP_ERR_INVALID_ARG from inside the check macro: the hand-written
// handler isn't called and no "End" is traced.
uint32_t forward_leaf(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *n, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[S_START], d.site[S_ARGS], n, out);
    // The status is kept so that "End" is traced after a failure too, then returned unchanged.
    uint32_t rc = d.man_leaf(ctx, n, out);
    YMAP_TRC_AT(ctx, d.name, d.site[S_END], "End");
    return rc;
}

uint32_t forward_cont(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *n, uint32_t count,
                      vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[S_START], d.site[S_ARGS], n, out);
    // The child count goes through as received; this is the one container shape that uses it.
    uint32_t rc = d.man_cont(ctx, n, count, out);
    YMAP_TRC_AT(ctx, d.name, d.site[S_END], "End");
    return rc;
}

// A container with no native counterpart of its own, or a leaf without any
// (status 54, no error line).
uint32_t fixed(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *n, vmk_datatree *out,
               uint32_t status) {
    // Even a handler with a fixed status checks its arguments first, so a null node gives
    // VMK_MAP_ERR_INVALID_ARG instead of that status. Beyond this check, out isn't touched.
    YMAP_START_CHECK_AT(ctx, d.name, d.site[S_START], d.site[S_ARGS], n, out);
    YMAP_TRC_AT(ctx, d.name, d.site[S_END], "End");
    return status;
}

uint32_t target_list(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *e, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[S_START], d.site[S_ARGS], e, out);
    // The condition takes writable records while the table is constexpr and shared by all calls,
    // so each call works on its own copy.
    ymap::TargetCopy t(*d.table);
    uint32_t st = d.cond(ctx, t.count, t.rec);
    // A failed condition stops here, before add_marked. target_container and target_leaf differ:
    // they hand the condition's status on to add_marked.
    if (st != 0) {
        YMAP_TRC_AT(ctx, d.name, d.site[S_END_EARLY], "End");
        return st;
    }
    vmk_datatree_node *del = vmk_map_is_request_delete(e) ? e : nullptr;
    ymap::AddStatus res(EOK);
    ymap::add_marked(ctx, out, t, res, nullptr, nullptr, del, 1);
    st = res.st;
    YMAP_TRC_AT(ctx, d.name, d.site[S_END], "End");
    return st;
}

uint32_t target_container(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *n, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[S_START], d.site[S_ARGS], n, out);
    ymap::TargetCopy t(*d.table);
    // Not tested here: the status seeds res, add_marked runs with it whatever it is, and the
    // result is read back from res.st.
    uint32_t st = d.cond(ctx, t.count, t.rec);
    vmk_datatree_node *del = nullptr;
    // The read test comes first, so a read never asks whether the node is deleted and del stays
    // null.
    if (!ymap::is_read(ymap::kind_of(ctx)) && vmk_map_is_request_delete(n)) del = n;
    ymap::AddStatus res(st);
    ymap::add_marked(ctx, out, t, res, nullptr, nullptr, del);
    st = res.st;
    // Runs only while the status is still EOK, so an earlier error isn't replaced by a refusal. It
    // gets both the constant table and this call's copy, which the condition has worked on.
    if (st == EOK)
        st = ymap::refuse_unmarked(ctx, d.name, d.site[S_UNCARRIED], n, *d.table, t, true);
    YMAP_TRC_AT(ctx, d.name, d.site[S_END], "End");
    return st;
}

// Leaf form: its wrappers have checked the arguments; it traces only "End".
uint32_t target_leaf(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    ymap::TargetCopy t(*d.table);
    ymap::AddStatus st(d.cond(ctx, t.count, t.rec));
    // The leaf's position in the call tells the cases apart. A read passes it first only, a delete
    // passes it last only (where the other shapes pass del), and any other edit passes it in both
    // places.
    if (ymap::is_read(ymap::kind_of(ctx)))
        ymap::add_marked(ctx, out, t, st, leaf, nullptr, nullptr);
    else if (vmk_map_is_request_delete(leaf))
        ymap::add_marked(ctx, out, t, st, nullptr, nullptr, leaf);
    else
        ymap::add_marked(ctx, out, t, st, leaf, nullptr, leaf);
    YMAP_TRC_AT(ctx, d.name, d.site[S_END], "End");
    return st.st;
}

// The tables are built at compile time and stay read-only; handlers change only their TargetCopy.
constexpr ymap::TargetTable kAclTable = ymap::make_targets(ymap::kAclTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kAccessListEntriesTable =
    ymap::make_targets(ymap::kAccessListEntriesTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kAceTable = ymap::make_targets(ymap::kAceTargets, ymap_get_leaf_value);
// Both port range tables serve containers, so their edits also go through refuse_unmarked.
constexpr ymap::TargetTable kSourcePortRangeTable =
    ymap::make_targets(ymap::kSourcePortRangeTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kDestinationPortRangeTable =
    ymap::make_targets(ymap::kDestinationPortRangeTargets, ymap_get_leaf_value);
// This table and kRuleNameTable serve leaves, through target_leaf.
constexpr ymap::TargetTable kMatchCounterTable =
    ymap::make_targets(ymap::kMatchCounterTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kRuleNameTable =
    ymap::make_targets(ymap::kRuleNameTargets, ymap_get_leaf_value);

}  // namespace

// One exported pair of names per handler.
#define YMAP_LEAF_HANDLER(t, call, ...)                                                    \
    YMAP_EXPORT uint32_t IQH(leaf_lvla_##t)(vmk_map_ctx * c, vmk_datatree_node * n,         \
                                            vmk_datatree * o) {                             \
        static Handler d{__VA_ARGS__};                                                                \
        return call;                                                                        \
    }                                                                                       \
    YMAP_ALIAS_OF(IQ_HSTR(leaf_lvla_##t))                                                   \
    uint32_t IQ(leaf_lvla_##t)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
// The call argument is pasted in after d is declared and refers to d, c, n and o by name, so those
// names can't change alone. d is static, so its log-site words last from call to call. The alias
// needs its target defined in the same source file, and being weak it gives way to a strong
// definition at link time.
#define YMAP_LIST_HANDLER(t, call, ...)                                                    \
    YMAP_EXPORT uint32_t IQH(list_lvla_##t)(vmk_map_ctx * c, vmk_datatree_node * n,         \
                                            vmk_datatree * o) {                             \
        static Handler d{__VA_ARGS__};                                                                \
        return call;                                                                        \
    }                                                                                       \
    YMAP_ALIAS_OF(IQ_HSTR(list_lvla_##t))                                                   \
    uint32_t IQ(list_lvla_##t)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
// Only forward_cont reads count; the cast keeps the other containers free of an unused-parameter
// warning.
#define YMAP_CONT_HANDLER(t, call, ...)                                                    \
    YMAP_EXPORT uint32_t IQH(cont_lvla_##t)(vmk_map_ctx * c, vmk_datatree_node * n,         \
                                            uint32_t count, vmk_datatree * o) {             \
        static Handler d{__VA_ARGS__};                                                                \
        (void)count;                                                                        \
        return call;                                                                        \
    }                                                                                       \
    YMAP_ALIAS_OF(IQ_HSTR(cont_lvla_##t))                                                   \
    uint32_t IQ(cont_lvla_##t)(vmk_map_ctx *, vmk_datatree_node *, uint32_t, vmk_datatree *);

// One token picks both ends: accesslists_aceip_dscp defines leaf_lvla_accesslists_aceip_dscp and
// forwards it to man_leaf_lvla_accesslists_aceip_dscp.
#define FWD(t)                                                                          \
    YMAP_LEAF_HANDLER(t, forward_leaf(d, c, n, o), IQ_HSTR(leaf_lvla_##t),              \
                      IQ(man_leaf_lvla_##t), nullptr, nullptr, nullptr, {})
// A leaf added to this list gets its handler here and both declarations in ymap_ietf.h, but its
// man_leaf function must be written by hand. Leaves outside the list need their own entry below.
YMAP_IETF_FORWARDED_LEAVES(FWD)
#undef FWD

YMAP_LEAF_HANDLER(accesslists_aceipv6_flowlabel, fixed(d, c, n, o, YMAP_ERR_NOT_SUPPORTED),
                  IQ_HSTR(leaf_lvla_accesslists_aceipv6_flowlabel), nullptr, nullptr, nullptr,
                  nullptr, {})
YMAP_LEAF_HANDLER(accesslists_matches_inputinterface, fixed(d, c, n, o, YMAP_ERR_NOT_SUPPORTED),
                  IQ_HSTR(leaf_lvla_accesslists_matches_inputinterface), nullptr, nullptr,
                  nullptr, nullptr, {})
YMAP_LEAF_HANDLER(accesslists_aceoperdata_matchcounter, target_leaf(d, c, n, o),
                  IQ_HSTR(leaf_lvla_accesslists_aceoperdata_matchcounter), nullptr, nullptr,
                  &kMatchCounterTable, vmk_map_match_counter_condition, {})
YMAP_LEAF_HANDLER(accesslists_ace_rulename, target_leaf(d, c, n, o),
                  IQ_HSTR(leaf_lvla_accesslists_ace_rulename), nullptr, nullptr, &kRuleNameTable,
                  vmk_map_rule_name_condition, {})

YMAP_LIST_HANDLER(accesslists_acl, target_list(d, c, n, o), IQ_HSTR(list_lvla_accesslists_acl),
                  nullptr, nullptr, &kAclTable, vmk_map_acl_condition, {})
YMAP_LIST_HANDLER(accesslists_accesslistentries_ace, target_list(d, c, n, o),
                  IQ_HSTR(list_lvla_accesslists_accesslistentries_ace), nullptr, nullptr,
                  &kAceTable, vmk_map_ace_condition, {})

YMAP_CONT_HANDLER(accesslists, forward_cont(d, c, n, count, o), IQ_HSTR(cont_lvla_accesslists),
                  nullptr, IQ(man_cont_lvla_accesslists), nullptr, nullptr, {})
#define NOOP(t)                                                                     \
    YMAP_CONT_HANDLER(t, fixed(d, c, n, o, EOK), IQ_HSTR(cont_lvla_##t), nullptr,   \
                      nullptr, nullptr, nullptr, {})
NOOP(accesslists_acl_acloperdata)
NOOP(accesslists_ace_matches)
NOOP(accesslists_ace_actions)
NOOP(accesslists_ace_aceoperdata)
#undef NOOP
YMAP_CONT_HANDLER(accesslists_acl_accesslistentries, target_container(d, c, n, o),
                  IQ_HSTR(cont_lvla_accesslists_acl_accesslistentries), nullptr, nullptr,
                  &kAccessListEntriesTable, vmk_map_access_list_entries_condition, {})
YMAP_CONT_HANDLER(accesslists_aceip_sourceportrange, target_container(d, c, n, o),
                  IQ_HSTR(cont_lvla_accesslists_aceip_sourceportrange), nullptr, nullptr,
                  &kSourcePortRangeTable, vmk_map_source_port_range_condition, {})
YMAP_CONT_HANDLER(accesslists_aceip_destinationportrange, target_container(d, c, n, o),
                  IQ_HSTR(cont_lvla_accesslists_aceip_destinationportrange), nullptr, nullptr,
                  &kDestinationPortRangeTable, vmk_map_destination_port_range_condition, {})
