// The native IPv4 ACL configuration model "Zarvik-TAV-QM-ipv4-acl-cfg" as
// data: for every container and list entry its children in dispatch order,
// one row each:
//
//   X(kind, tag, tail, handler template, IETF path, when)
//
// kind L leaf (reached through its leaf wrapper), C container, E list entry;
// tail the node's name tail (walker or wrapper lvla_<tail>, handler
// <cont|list|leaf>_lvla_<tail>, hook lvla_<tail>_parse_augments); the
// template one of ymap_native's seven; a forward_leaf hands the node to the
// hand-written man_leaf_lvla_<tail>; WHEN makes a container handler call
// the hand-written cont_lvla_<tail>_handle_when first.
//
// The _parser file builds the walkers from these rows, the _auto file the
// node handlers, the _man file holds the hand-written functions.
#ifndef YMAP_NATIVE_IPV4_CFG_H
#define YMAP_NATIVE_IPV4_CFG_H

#include "ymap_native.h"

#define V4CFG(x) ymap_qi_ietf_access_control_list_zarviktavqmipv4aclcfg_##x
#define V4CFGH(x) __ymap_qi_ietf_access_control_list_zarviktavqmipv4aclcfg_##x
#define V4CFG_SRC(kind)                             \
    "manageability/yang/framework/mapping/acl/src/" \
    "ymap_ietf_access_control_list_zarvik_tav_qm_ipv4_acl_cfg_" kind

#define V4CFG_ACE "/access-lists/acl/access-list-entries/ace"

// The root container's own handler (it is nobody's child).
#define V4CFG_ROOT(X) \
    X(C, "ipv4-acl-and-prefix-list", ipv4aclandprefixlist, noop_cont, nullptr, NOWHEN)

#define V4CFG_ROOT_KIDS(X)                                                             \
    X(C, "accesses", ipv4aclandprefixlist_accesses, map_cont, "/access-lists", NOWHEN) \
    X(C, "prefixes", ipv4aclandprefixlist_prefixes, noop_cont, nullptr, NOWHEN)        \
    X(C, "log-update", ipv4aclandprefixlist_logupdate, noop_cont, nullptr, NOWHEN)

// ---- access lists -----------------------------------------------------------

#define V4CFG_ACCESSES_KIDS(X) \
    X(E, "access", ipv4aclandprefixlist_accesses_access, map_list, "/access-lists/acl", NOWHEN)

#define V4CFG_ACCESS_KIDS(X)                                                                    \
    X(C, "access-list-entries", ipv4aclandprefixlist_access_accesslistentries, map_cont,        \
      "/access-lists/acl/access-list-entries", NOWHEN)                                          \
    X(L, "access-list-name", ipv4aclandprefixlist_access_accesslistname, forward_leaf, nullptr, \
      NOWHEN)

#define V4CFG_ACCESSLISTENTRIES_KIDS(X)                                                         \
    X(E, "access-list-entry", ipv4aclandprefixlist_accesslistentries_accesslistentry, map_list, \
      V4CFG_ACE, NOWHEN)

#define V4CFG_ACCESSLISTENTRY_KIDS(X)                                                              \
    X(L, "sequence-number", ipv4aclandprefixlist_accesslistentry_sequencenumber, direct_leaf,      \
      V4CFG_ACE "/rule-name", NOWHEN)                                                              \
    X(L, "grant", ipv4aclandprefixlist_accesslistentry_grant, forward_leaf, nullptr, NOWHEN)       \
    X(L, "protocol", ipv4aclandprefixlist_accesslistentry_protocol, forward_leaf, nullptr, NOWHEN) \
    X(C, "source-network", ipv4aclandprefixlist_accesslistentry_sourcenetwork, noop_cont, nullptr, \
      NOWHEN)                                                                                      \
    X(C, "destination-network", ipv4aclandprefixlist_accesslistentry_destinationnetwork,           \
      noop_cont, nullptr, NOWHEN)                                                                  \
    X(C, "source-port", ipv4aclandprefixlist_accesslistentry_sourceport, map_cont,                 \
      V4CFG_ACE "/matches/source-port-range", WHEN)                                                \
    X(C, "destination-port", ipv4aclandprefixlist_accesslistentry_destinationport, map_cont,       \
      V4CFG_ACE "/matches/destination-port-range", WHEN)                                           \
    X(C, "icmp", ipv4aclandprefixlist_accesslistentry_icmp, noop_cont, nullptr, WHEN)              \
    X(C, "tcp", ipv4aclandprefixlist_accesslistentry_tcp, noop_cont, nullptr, WHEN)                \
    X(C, "packet-length", ipv4aclandprefixlist_accesslistentry_packetlength, noop_cont, nullptr,   \
      NOWHEN)                                                                                      \
    X(C, "time-to-live", ipv4aclandprefixlist_accesslistentry_timetolive, noop_cont, nullptr,      \
      NOWHEN)                                                                                      \
    X(C, "next-hop", ipv4aclandprefixlist_accesslistentry_nexthop, noop_cont, nullptr, NOWHEN)     \
    X(L, "counter-name", ipv4aclandprefixlist_accesslistentry_countername, noop_leaf, nullptr,     \
      NOWHEN)                                                                                      \
    X(L, "igmp-message-type", ipv4aclandprefixlist_accesslistentry_igmpmessagetype, noop_leaf,     \
      nullptr, NOWHEN)                                                                             \
    X(C, "dscp", ipv4aclandprefixlist_accesslistentry_dscp, noop_cont, nullptr, NOWHEN)            \
    X(L, "precedence", ipv4aclandprefixlist_accesslistentry_precedence, noop_leaf, nullptr,        \
      NOWHEN)                                                                                      \
    X(L, "log-option", ipv4aclandprefixlist_accesslistentry_logoption, noop_leaf, nullptr, NOWHEN) \
    X(L, "capture", ipv4aclandprefixlist_accesslistentry_capture, noop_leaf, nullptr, NOWHEN)      \
    X(L, "icmp-off", ipv4aclandprefixlist_accesslistentry_icmpoff, noop_leaf, nullptr, NOWHEN)     \
    X(L, "fragments", ipv4aclandprefixlist_accesslistentry_fragments, noop_leaf, nullptr, NOWHEN)  \
    X(L, "remark", ipv4aclandprefixlist_accesslistentry_remark, noop_leaf, nullptr, NOWHEN)        \
    X(L, "source-prefix-group", ipv4aclandprefixlist_accesslistentry_sourceprefixgroup, noop_leaf, \
      nullptr, NOWHEN)                                                                             \
    X(L, "destination-prefix-group", ipv4aclandprefixlist_accesslistentry_destinationprefixgroup,  \
      noop_leaf, nullptr, NOWHEN)                                                                  \
    X(L, "source-port-group", ipv4aclandprefixlist_accesslistentry_sourceportgroup, noop_leaf,     \
      nullptr, NOWHEN)                                                                             \
    X(L, "destination-port-group", ipv4aclandprefixlist_accesslistentry_destinationportgroup,      \
      noop_leaf, nullptr, NOWHEN)                                                                  \
    X(L, "sequence-str", ipv4aclandprefixlist_accesslistentry_sequencestr, noop_leaf, nullptr,     \
      NOWHEN)

#define V4CFG_SOURCENETWORK_KIDS(X)                                                        \
    X(L, "source-address", ipv4aclandprefixlist_sourcenetwork_sourceaddress, forward_leaf, \
      nullptr, NOWHEN)                                                                     \
    X(L, "source-wild-card-bits", ipv4aclandprefixlist_sourcenetwork_sourcewildcardbits,   \
      forward_leaf, nullptr, NOWHEN)

#define V4CFG_DESTINATIONNETWORK_KIDS(X)                                                      \
    X(L, "destination-address", ipv4aclandprefixlist_destinationnetwork_destinationaddress,   \
      forward_leaf, nullptr, NOWHEN)                                                          \
    X(L, "destination-wild-card-bits",                                                        \
      ipv4aclandprefixlist_destinationnetwork_destinationwildcardbits, forward_leaf, nullptr, \
      NOWHEN)

#define V4CFG_SOURCEPORT_KIDS(X)                                                                   \
    X(L, "source-operator", ipv4aclandprefixlist_sourceport_sourceoperator, forward_leaf, nullptr, \
      NOWHEN)                                                                                      \
    X(L, "first-source-port", ipv4aclandprefixlist_sourceport_firstsourceport, forward_leaf,       \
      nullptr, NOWHEN)                                                                             \
    X(L, "second-source-port", ipv4aclandprefixlist_sourceport_secondsourceport, forward_leaf,     \
      nullptr, NOWHEN)

#define V4CFG_DESTINATIONPORT_KIDS(X)                                                           \
    X(L, "destination-operator", ipv4aclandprefixlist_destinationport_destinationoperator,      \
      forward_leaf, nullptr, NOWHEN)                                                            \
    X(L, "first-destination-port", ipv4aclandprefixlist_destinationport_firstdestinationport,   \
      forward_leaf, nullptr, NOWHEN)                                                            \
    X(L, "second-destination-port", ipv4aclandprefixlist_destinationport_seconddestinationport, \
      forward_leaf, nullptr, NOWHEN)

#define V4CFG_ICMP_KIDS(X) \
    X(L, "icmp-type-code", ipv4aclandprefixlist_icmp_icmptypecode, noop_leaf, nullptr, NOWHEN)

#define V4CFG_TCP_KIDS(X)                                                                     \
    X(L, "tcp-bits-match-operator", ipv4aclandprefixlist_tcp_tcpbitsmatchoperator, noop_leaf, \
      nullptr, NOWHEN)                                                                        \
    X(L, "tcp-bits", ipv4aclandprefixlist_tcp_tcpbits, noop_leaf, nullptr, NOWHEN)            \
    X(L, "tcp-bits-mask", ipv4aclandprefixlist_tcp_tcpbitsmask, noop_leaf, nullptr, NOWHEN)

#define V4CFG_PACKETLENGTH_KIDS(X)                                                          \
    X(L, "packet-length-operator", ipv4aclandprefixlist_packetlength_packetlengthoperator,  \
      noop_leaf, nullptr, NOWHEN)                                                           \
    X(L, "packet-length-min", ipv4aclandprefixlist_packetlength_packetlengthmin, noop_leaf, \
      nullptr, NOWHEN)                                                                      \
    X(L, "packet-length-max", ipv4aclandprefixlist_packetlength_packetlengthmax, noop_leaf, \
      nullptr, NOWHEN)

#define V4CFG_TIMETOLIVE_KIDS(X)                                                                 \
    X(L, "time-to-live-operator", ipv4aclandprefixlist_timetolive_timetoliveoperator, noop_leaf, \
      nullptr, NOWHEN)                                                                           \
    X(L, "time-to-live-min", ipv4aclandprefixlist_timetolive_timetolivemin, noop_leaf, nullptr,  \
      NOWHEN)                                                                                    \
    X(L, "time-to-live-max", ipv4aclandprefixlist_timetolive_timetolivemax, noop_leaf, nullptr,  \
      NOWHEN)

#define V4CFG_NEXTHOP_KIDS(X)                                                                   \
    X(L, "next-hop-type", ipv4aclandprefixlist_nexthop_nexthoptype, noop_leaf, nullptr, NOWHEN) \
    X(C, "next-hop-1", ipv4aclandprefixlist_nexthop_nexthop1, noop_cont, nullptr, NOWHEN)       \
    X(C, "next-hop-2", ipv4aclandprefixlist_nexthop_nexthop2, noop_cont, nullptr, NOWHEN)       \
    X(C, "next-hop-3", ipv4aclandprefixlist_nexthop_nexthop3, noop_cont, nullptr, NOWHEN)

// The three next-hop-N containers share one shape.
#define V4CFG_NEXTHOPN_KIDS(X, n)                                                           \
    X(L, "next-hop", ipv4aclandprefixlist_nexthop##n##_nexthop, noop_leaf, nullptr, NOWHEN) \
    X(L, "vrf-name", ipv4aclandprefixlist_nexthop##n##_vrfname, noop_leaf, nullptr, NOWHEN) \
    X(L, "track-name", ipv4aclandprefixlist_nexthop##n##_trackname, noop_leaf, nullptr, NOWHEN)
#define V4CFG_NEXTHOP1_KIDS(X) V4CFG_NEXTHOPN_KIDS(X, 1)
#define V4CFG_NEXTHOP2_KIDS(X) V4CFG_NEXTHOPN_KIDS(X, 2)
#define V4CFG_NEXTHOP3_KIDS(X) V4CFG_NEXTHOPN_KIDS(X, 3)

#define V4CFG_DSCP_KIDS(X)                                                                    \
    X(L, "dscp-operator", ipv4aclandprefixlist_dscp_dscpoperator, noop_leaf, nullptr, NOWHEN) \
    X(L, "dscp-min", ipv4aclandprefixlist_dscp_dscpmin, forward_leaf, nullptr, NOWHEN)        \
    X(L, "dscp-max", ipv4aclandprefixlist_dscp_dscpmax, noop_leaf, nullptr, NOWHEN)

// ---- prefix lists and log-update: walked, mapped to nothing -----------------

#define V4CFG_PREFIXES_KIDS(X) \
    X(E, "prefix", ipv4aclandprefixlist_prefixes_prefix, noop_list, nullptr, NOWHEN)

#define V4CFG_PREFIX_KIDS(X)                                                                       \
    X(C, "prefix-list-entries", ipv4aclandprefixlist_prefix_prefixlistentries, noop_cont, nullptr, \
      NOWHEN)                                                                                      \
    X(L, "prefix-list-name", ipv4aclandprefixlist_prefix_prefixlistname, noop_leaf, nullptr, NOWHEN)

#define V4CFG_PREFIXLISTENTRIES_KIDS(X)                                                          \
    X(E, "prefix-list-entry", ipv4aclandprefixlist_prefixlistentries_prefixlistentry, noop_list, \
      nullptr, NOWHEN)

#define V4CFG_PREFIXLISTENTRY_KIDS(X)                                                              \
    X(L, "sequence-number", ipv4aclandprefixlist_prefixlistentry_sequencenumber, noop_leaf,        \
      nullptr, NOWHEN)                                                                             \
    X(L, "grant", ipv4aclandprefixlist_prefixlistentry_grant, noop_leaf, nullptr, NOWHEN)          \
    X(L, "prefix", ipv4aclandprefixlist_prefixlistentry_prefix, noop_leaf, nullptr, NOWHEN)        \
    X(L, "netmask", ipv4aclandprefixlist_prefixlistentry_netmask, noop_leaf, nullptr, NOWHEN)      \
    X(L, "match-exact-length", ipv4aclandprefixlist_prefixlistentry_matchexactlength, noop_leaf,   \
      nullptr, NOWHEN)                                                                             \
    X(L, "exact-prefix-length", ipv4aclandprefixlist_prefixlistentry_exactprefixlength, noop_leaf, \
      nullptr, NOWHEN)                                                                             \
    X(L, "match-max-length", ipv4aclandprefixlist_prefixlistentry_matchmaxlength, noop_leaf,       \
      nullptr, NOWHEN)                                                                             \
    X(L, "max-prefix-length", ipv4aclandprefixlist_prefixlistentry_maxprefixlength, noop_leaf,     \
      nullptr, NOWHEN)                                                                             \
    X(L, "match-min-length", ipv4aclandprefixlist_prefixlistentry_matchminlength, noop_leaf,       \
      nullptr, NOWHEN)                                                                             \
    X(L, "min-prefix-length", ipv4aclandprefixlist_prefixlistentry_minprefixlength, noop_leaf,     \
      nullptr, NOWHEN)                                                                             \
    X(L, "remark", ipv4aclandprefixlist_prefixlistentry_remark, noop_leaf, nullptr, NOWHEN)

#define V4CFG_LOGUPDATE_KIDS(X)                                                             \
    X(L, "threshold", ipv4aclandprefixlist_logupdate_threshold, noop_leaf, nullptr, NOWHEN) \
    X(L, "rate", ipv4aclandprefixlist_logupdate_rate, noop_leaf, nullptr, NOWHEN)

// Every node of the model, the root included: one node handler each.
#define V4CFG_ALL_NODES(X)           \
    V4CFG_ROOT(X)                    \
    V4CFG_ROOT_KIDS(X)               \
    V4CFG_ACCESSES_KIDS(X)           \
    V4CFG_ACCESS_KIDS(X)             \
    V4CFG_ACCESSLISTENTRIES_KIDS(X)  \
    V4CFG_ACCESSLISTENTRY_KIDS(X)    \
    V4CFG_SOURCENETWORK_KIDS(X)      \
    V4CFG_DESTINATIONNETWORK_KIDS(X) \
    V4CFG_SOURCEPORT_KIDS(X)         \
    V4CFG_DESTINATIONPORT_KIDS(X)    \
    V4CFG_ICMP_KIDS(X)               \
    V4CFG_TCP_KIDS(X)                \
    V4CFG_PACKETLENGTH_KIDS(X)       \
    V4CFG_TIMETOLIVE_KIDS(X)         \
    V4CFG_NEXTHOP_KIDS(X)            \
    V4CFG_NEXTHOP1_KIDS(X)           \
    V4CFG_NEXTHOP2_KIDS(X)           \
    V4CFG_NEXTHOP3_KIDS(X)           \
    V4CFG_DSCP_KIDS(X)               \
    V4CFG_PREFIXES_KIDS(X)           \
    V4CFG_PREFIX_KIDS(X)             \
    V4CFG_PREFIXLISTENTRIES_KIDS(X)  \
    V4CFG_PREFIXLISTENTRY_KIDS(X)    \
    V4CFG_LOGUPDATE_KIDS(X)

// ---- declarations derived from the rows --------------------------------------

// Node handler of a row, by kind.
#define V4CFG_HANDLER_NAME_L(tail) V4CFGH(leaf_lvla_##tail)
#define V4CFG_HANDLER_NAME_C(tail) V4CFGH(cont_lvla_##tail)
#define V4CFG_HANDLER_NAME_E(tail) V4CFGH(list_lvla_##tail)

#define V4CFG_DECL_HANDLER_L(tail) \
    uint32_t V4CFGH(leaf_lvla_##tail)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
#define V4CFG_DECL_HANDLER_C(tail) \
    uint32_t V4CFGH(cont_lvla_##tail)(vmk_map_ctx *, vmk_datatree_node *, uint32_t, vmk_datatree *);
#define V4CFG_DECL_HANDLER_E(tail) \
    uint32_t V4CFGH(list_lvla_##tail)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);

// Hand-written functions a row names.
#define V4CFG_MAN_forward_leaf(tail) &V4CFG(man_leaf_lvla_##tail)
#define V4CFG_MAN_noop_leaf(tail) nullptr
#define V4CFG_MAN_direct_leaf(tail) nullptr
#define V4CFG_MAN_noop_list(tail) nullptr
#define V4CFG_MAN_map_list(tail) nullptr
#define V4CFG_MAN_noop_cont(tail) nullptr
#define V4CFG_MAN_map_cont(tail) nullptr
#define V4CFG_WHEN_WHEN(tail) &V4CFG(cont_lvla_##tail##_handle_when)
#define V4CFG_WHEN_NOWHEN(tail) nullptr

#define V4CFG_DECL_MAN_forward_leaf(tail) \
    uint32_t V4CFG(man_leaf_lvla_##tail)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
#define V4CFG_DECL_MAN_noop_leaf(tail)
#define V4CFG_DECL_MAN_direct_leaf(tail)
#define V4CFG_DECL_MAN_noop_list(tail)
#define V4CFG_DECL_MAN_map_list(tail)
#define V4CFG_DECL_MAN_noop_cont(tail)
#define V4CFG_DECL_MAN_map_cont(tail)
#define V4CFG_DECL_WHEN_WHEN(tail) \
    uint32_t V4CFG(cont_lvla_##tail##_handle_when)(vmk_map_ctx *, vmk_datatree_node *);
#define V4CFG_DECL_WHEN_NOWHEN(tail)

#define V4CFG_DECL(k, tag, tail, tmpl, path, when) \
    V4CFG_DECL_HANDLER_##k(tail) V4CFG_DECL_MAN_##tmpl(tail) V4CFG_DECL_WHEN_##when(tail)

extern "C" {
V4CFG_ALL_NODES(V4CFG_DECL)
}

#endif
