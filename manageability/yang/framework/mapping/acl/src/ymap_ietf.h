// Functions of the IETF access-control-list model that its source files
// (walkers, generated handlers, hand-written handlers) call across files.
#ifndef YMAP_IETF_H
#define YMAP_IETF_H

#include "ymap_frame.h"

#define IQ(x) ymap_iq_ietf_access_control_list_ietfaccesscontrollist_##x
#define IQH(x) __ymap_iq_ietf_access_control_list_ietfaccesscontrollist_##x
#define IQ_STR(x) "ymap_iq_ietf_access_control_list_ietfaccesscontrollist_" #x
#define IQ_HSTR(x) "__ymap_iq_ietf_access_control_list_ietfaccesscontrollist_" #x

// Leaves whose generated handler forwards to a hand-written one.
#define YMAP_IETF_FORWARDED_LEAVES(X)                \
    X(accesslists_aceipv4_destinationipv4network)    \
    X(accesslists_aceipv4_sourceipv4network)         \
    X(accesslists_aceipv6_destinationipv6network)    \
    X(accesslists_aceipv6_sourceipv6network)         \
    X(accesslists_aceip_dscp)                        \
    X(accesslists_aceip_protocol)                    \
    X(accesslists_sourceportrange_lowerport)         \
    X(accesslists_sourceportrange_upperport)         \
    X(accesslists_destinationportrange_lowerport)    \
    X(accesslists_destinationportrange_upperport)    \
    X(accesslists_aceeth_destinationmacaddress)      \
    X(accesslists_aceeth_destinationmacaddressmask)  \
    X(accesslists_aceeth_sourcemacaddress)           \
    X(accesslists_aceeth_sourcemacaddressmask)       \
    X(accesslists_deny_deny)                         \
    X(accesslists_permit_permit)                     \
    X(accesslists_acl_aclname)                       \
    X(accesslists_acl_acltype)

// Every leaf handler: the forwarded ones and the rest.
#define YMAP_IETF_LEAVES(X)                  \
    YMAP_IETF_FORWARDED_LEAVES(X)            \
    X(accesslists_aceipv6_flowlabel)         \
    X(accesslists_matches_inputinterface)    \
    X(accesslists_aceoperdata_matchcounter)  \
    X(accesslists_ace_rulename)

#define YMAP_IETF_CONTAINERS(X)           \
    X(accesslists)                        \
    X(accesslists_acl_acloperdata)        \
    X(accesslists_acl_accesslistentries)  \
    X(accesslists_ace_matches)            \
    X(accesslists_aceip_sourceportrange)  \
    X(accesslists_aceip_destinationportrange) \
    X(accesslists_ace_actions)            \
    X(accesslists_ace_aceoperdata)

#define YMAP_IETF_LISTS(X) \
    X(accesslists_acl)     \
    X(accesslists_accesslistentries_ace)

// The conditions, one per target table.
#define YMAP_IETF_CONDITIONS(X)                                                      \
    X(vmk_map_acl_condition, kAclTargets)                                            \
    X(vmk_map_access_list_entries_condition, kAccessListEntriesTargets)              \
    X(vmk_map_ace_condition, kAceTargets)                                            \
    X(vmk_map_dscp_condition, kDscpTargets)                                          \
    X(vmk_map_protocol_condition, kProtocolTargets)                                  \
    X(vmk_map_source_port_range_condition, kSourcePortRangeTargets)                  \
    X(vmk_map_destination_port_range_condition, kDestinationPortRangeTargets)        \
    X(vmk_map_source_lower_port_condition, kFirstSourcePortTargets)                  \
    X(vmk_map_source_port_operator_condition, kSourceOperatorTargets)                \
    X(vmk_map_source_upper_port_condition, kSecondSourcePortTargets)                 \
    X(vmk_map_destination_lower_port_condition, kFirstDestinationPortTargets)        \
    X(vmk_map_destination_port_operator_condition, kDestinationOperatorTargets)      \
    X(vmk_map_destination_upper_port_condition, kSecondDestinationPortTargets)       \
    X(vmk_map_grant_condition, kGrantTargets)                                        \
    X(vmk_map_rule_name_condition, kRuleNameTargets)                                 \
    X(vmk_map_acl_name_condition, kAclNameTargets)                                   \
    X(vmk_map_match_counter_condition, kMatchCounterTargets)

namespace ymap {

// The access-list types that choose a native model, in slot order.
inline constexpr const char *kAclTypes[3] = {"ipv4-acl", "ipv6-acl", "eth-acl"};
// The configuration models a match has a counterpart in: bit m stands for
// kAclTypes[m].
inline constexpr unsigned kAllModels = 7u;

// The acl-type as vmk_map_read_acl_type finds it, without its messages;
// *failed tells that the itree stack could not be asked.
uint32_t find_acl_type(vmk_map_ctx *ctx, char **type, bool *failed);

// An edit that adds a match which the native model of its access list's
// type cannot carry would leave a wider rule than the request asked for:
// the match is refused (YMAP_ERR_NOT_SUPPORTED, error line and path) as
// one that no model carries is.  `carried` holds the models the match has
// a counterpart in.  EOK when nothing is refused: a read, a delete, no
// type, a type of none of the three models, or one that carries it.  The
// error path ends at the match: a container match is on the node
// hierarchy already (registered), a leaf is named as the error tag.
uint32_t refuse_uncarried_match(vmk_map_ctx *ctx, const char *fn, uint32_t *site,
                                vmk_datatree_node *match, const char *type, unsigned carried,
                                bool registered = false);

}  // namespace ymap

extern "C" {
#define YMAP_DECL_LEAF(t) uint32_t IQ(leaf_lvla_##t)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
#define YMAP_DECL_MAN_LEAF(t) \
    uint32_t IQ(man_leaf_lvla_##t)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
#define YMAP_DECL_CONT(t) \
    uint32_t IQ(cont_lvla_##t)(vmk_map_ctx *, vmk_datatree_node *, uint32_t, vmk_datatree *);
#define YMAP_DECL_LIST(t) uint32_t IQ(list_lvla_##t)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
#define YMAP_DECL_COND(n, slots) uint32_t n(vmk_map_ctx *, uint32_t, vmk_map_target *);
YMAP_IETF_LEAVES(YMAP_DECL_LEAF)
YMAP_IETF_FORWARDED_LEAVES(YMAP_DECL_MAN_LEAF)
YMAP_IETF_CONTAINERS(YMAP_DECL_CONT)
YMAP_IETF_LISTS(YMAP_DECL_LIST)
YMAP_IETF_CONDITIONS(YMAP_DECL_COND)
uint32_t IQ(man_cont_lvla_accesslists)(vmk_map_ctx *, vmk_datatree_node *, uint32_t,
                                        vmk_datatree *);
#undef YMAP_DECL_LEAF
#undef YMAP_DECL_MAN_LEAF
#undef YMAP_DECL_CONT
#undef YMAP_DECL_LIST
#undef YMAP_DECL_COND
}

#endif
