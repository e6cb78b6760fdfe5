// The native IPv4 ACL configuration model "Zarvik-TAV-QM-ipv4-acl-cfg" as
// data: for every container and list entry its children in dispatch order,
// one row each (the row format is ymap_native.h's).  The _parser file builds
// the walkers from these rows, the _auto file the node handlers, the _man
// file holds the hand-written functions.
#ifndef YMAP_NATIVE_IPV4_CFG_H
#define YMAP_NATIVE_IPV4_CFG_H

#include "ymap_native.h"
#include "ymap_native_cfg_rows.h"

#ifdef YMAP_NATIVE_P
#error one native model per translation unit
#endif
#define YMAP_NATIVE_P(x) ymap_qi_ietf_access_control_list_zarviktavqmipv4aclcfg_##x
#define YMAP_NATIVE_SRC(kind)                       \
    "manageability/yang/framework/mapping/acl/src/" \
    "ymap_ietf_access_control_list_zarvik_tav_qm_ipv4_acl_cfg_" kind
#define V4CFG(x) YMAP_NATIVE_P(x)

#define V4CFG_ACE "/access-lists/acl/access-list-entries/ace"

// The root container's own handler (it is nobody's child).
#define V4CFG_ROOT(X) \
    X(C, lvla, "ipv4-acl-and-prefix-list", ipv4aclandprefixlist, noop_cont, nullptr, NOWHEN)

#define V4CFG_ROOT_KIDS(X)                                                             \
    X(C, lvla, "accesses", ipv4aclandprefixlist_accesses, map_cont, "/access-lists", NOWHEN) \
    X(C, lvla, "prefixes", ipv4aclandprefixlist_prefixes, noop_cont, nullptr, NOWHEN)        \
    X(C, lvla, "log-update", ipv4aclandprefixlist_logupdate, noop_cont, nullptr, NOWHEN)

// ---- access lists -----------------------------------------------------------

#define V4CFG_ACCESSES_KIDS(X) YMAP_CFG_ACCESSES_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_ACCESS_KIDS(X)                                                                    \
    X(C, lvla, "access-list-entries", ipv4aclandprefixlist_access_accesslistentries, map_cont,        \
      "/access-lists/acl/access-list-entries", NOWHEN)                                          \
    X(L, lvla, "access-list-name", ipv4aclandprefixlist_access_accesslistname, forward_leaf, nullptr, \
      NOWHEN)

#define V4CFG_ACCESSLISTENTRIES_KIDS(X) YMAP_CFG_ACCESSLISTENTRIES_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_ACCESSLISTENTRY_KIDS(X)                                                              \
    X(L, lvla, "sequence-number", ipv4aclandprefixlist_accesslistentry_sequencenumber, direct_leaf,      \
      V4CFG_ACE "/rule-name", NOWHEN)                                                              \
    X(L, lvla, "grant", ipv4aclandprefixlist_accesslistentry_grant, forward_leaf, nullptr, NOWHEN)       \
    X(L, lvla, "protocol", ipv4aclandprefixlist_accesslistentry_protocol, forward_leaf, nullptr, NOWHEN) \
    X(C, lvla, "source-network", ipv4aclandprefixlist_accesslistentry_sourcenetwork, noop_cont, nullptr, \
      NOWHEN)                                                                                      \
    X(C, lvla, "destination-network", ipv4aclandprefixlist_accesslistentry_destinationnetwork,           \
      noop_cont, nullptr, NOWHEN)                                                                  \
    X(C, lvla, "source-port", ipv4aclandprefixlist_accesslistentry_sourceport, map_cont,                 \
      V4CFG_ACE "/matches/source-port-range", WHEN)                                                \
    X(C, lvla, "destination-port", ipv4aclandprefixlist_accesslistentry_destinationport, map_cont,       \
      V4CFG_ACE "/matches/destination-port-range", WHEN)                                           \
    X(C, lvla, "icmp", ipv4aclandprefixlist_accesslistentry_icmp, noop_cont, nullptr, WHEN)              \
    X(C, lvla, "tcp", ipv4aclandprefixlist_accesslistentry_tcp, noop_cont, nullptr, WHEN)                \
    X(C, lvla, "packet-length", ipv4aclandprefixlist_accesslistentry_packetlength, noop_cont, nullptr,   \
      NOWHEN)                                                                                      \
    X(C, lvla, "time-to-live", ipv4aclandprefixlist_accesslistentry_timetolive, noop_cont, nullptr,      \
      NOWHEN)                                                                                      \
    X(C, lvla, "next-hop", ipv4aclandprefixlist_accesslistentry_nexthop, noop_cont, nullptr, NOWHEN)     \
    X(L, lvla, "counter-name", ipv4aclandprefixlist_accesslistentry_countername, noop_leaf, nullptr,     \
      NOWHEN)                                                                                      \
    X(L, lvla, "igmp-message-type", ipv4aclandprefixlist_accesslistentry_igmpmessagetype, noop_leaf,     \
      nullptr, NOWHEN)                                                                             \
    X(C, lvla, "dscp", ipv4aclandprefixlist_accesslistentry_dscp, noop_cont, nullptr, NOWHEN)            \
    X(L, lvla, "precedence", ipv4aclandprefixlist_accesslistentry_precedence, noop_leaf, nullptr,        \
      NOWHEN)                                                                                      \
    X(L, lvla, "log-option", ipv4aclandprefixlist_accesslistentry_logoption, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "capture", ipv4aclandprefixlist_accesslistentry_capture, noop_leaf, nullptr, NOWHEN)      \
    X(L, lvla, "icmp-off", ipv4aclandprefixlist_accesslistentry_icmpoff, noop_leaf, nullptr, NOWHEN)     \
    X(L, lvla, "fragments", ipv4aclandprefixlist_accesslistentry_fragments, noop_leaf, nullptr, NOWHEN)  \
    X(L, lvla, "remark", ipv4aclandprefixlist_accesslistentry_remark, noop_leaf, nullptr, NOWHEN)        \
    X(L, lvla, "source-prefix-group", ipv4aclandprefixlist_accesslistentry_sourceprefixgroup, noop_leaf, \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "destination-prefix-group", ipv4aclandprefixlist_accesslistentry_destinationprefixgroup,  \
      noop_leaf, nullptr, NOWHEN)                                                                  \
    X(L, lvla, "source-port-group", ipv4aclandprefixlist_accesslistentry_sourceportgroup, noop_leaf,     \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "destination-port-group", ipv4aclandprefixlist_accesslistentry_destinationportgroup,      \
      noop_leaf, nullptr, NOWHEN)                                                                  \
    X(L, lvla, "sequence-str", ipv4aclandprefixlist_accesslistentry_sequencestr, noop_leaf, nullptr,     \
      NOWHEN)

#define V4CFG_SOURCENETWORK_KIDS(X)                                                        \
    X(L, lvla, "source-address", ipv4aclandprefixlist_sourcenetwork_sourceaddress, forward_leaf, \
      nullptr, NOWHEN)                                                                     \
    X(L, lvla, "source-wild-card-bits", ipv4aclandprefixlist_sourcenetwork_sourcewildcardbits,   \
      forward_leaf, nullptr, NOWHEN)

#define V4CFG_DESTINATIONNETWORK_KIDS(X)                                                      \
    X(L, lvla, "destination-address", ipv4aclandprefixlist_destinationnetwork_destinationaddress,   \
      forward_leaf, nullptr, NOWHEN)                                                          \
    X(L, lvla, "destination-wild-card-bits",                                                        \
      ipv4aclandprefixlist_destinationnetwork_destinationwildcardbits, forward_leaf, nullptr, \
      NOWHEN)

#define V4CFG_SOURCEPORT_KIDS(X) YMAP_CFG_SOURCEPORT_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_DESTINATIONPORT_KIDS(X) YMAP_CFG_DESTINATIONPORT_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_ICMP_KIDS(X) YMAP_CFG_ICMP_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_TCP_KIDS(X) YMAP_CFG_TCP_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_PACKETLENGTH_KIDS(X) YMAP_CFG_PACKETLENGTH_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_TIMETOLIVE_KIDS(X) YMAP_CFG_TIMETOLIVE_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_NEXTHOP_KIDS(X) YMAP_CFG_NEXTHOP_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_NEXTHOP1_KIDS(X) YMAP_CFG_NEXTHOPN_KIDS(X, ipv4aclandprefixlist, 1)
#define V4CFG_NEXTHOP2_KIDS(X) YMAP_CFG_NEXTHOPN_KIDS(X, ipv4aclandprefixlist, 2)
#define V4CFG_NEXTHOP3_KIDS(X) YMAP_CFG_NEXTHOPN_KIDS(X, ipv4aclandprefixlist, 3)

#define V4CFG_DSCP_KIDS(X)                                                                    \
    X(L, lvla, "dscp-operator", ipv4aclandprefixlist_dscp_dscpoperator, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "dscp-min", ipv4aclandprefixlist_dscp_dscpmin, forward_leaf, nullptr, NOWHEN)        \
    X(L, lvla, "dscp-max", ipv4aclandprefixlist_dscp_dscpmax, noop_leaf, nullptr, NOWHEN)

// ---- prefix lists and log-update: walked, mapped to nothing -----------------

#define V4CFG_PREFIXES_KIDS(X) YMAP_CFG_PREFIXES_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_PREFIX_KIDS(X)                                                                       \
    X(C, lvla, "prefix-list-entries", ipv4aclandprefixlist_prefix_prefixlistentries, noop_cont, nullptr, \
      NOWHEN)                                                                                      \
    X(L, lvla, "prefix-list-name", ipv4aclandprefixlist_prefix_prefixlistname, noop_leaf, nullptr, NOWHEN)

#define V4CFG_PREFIXLISTENTRIES_KIDS(X) YMAP_CFG_PREFIXLISTENTRIES_KIDS(X, ipv4aclandprefixlist)

#define V4CFG_PREFIXLISTENTRY_KIDS(X)                                                              \
    X(L, lvla, "sequence-number", ipv4aclandprefixlist_prefixlistentry_sequencenumber, noop_leaf,        \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "grant", ipv4aclandprefixlist_prefixlistentry_grant, noop_leaf, nullptr, NOWHEN)          \
    X(L, lvla, "prefix", ipv4aclandprefixlist_prefixlistentry_prefix, noop_leaf, nullptr, NOWHEN)        \
    X(L, lvla, "netmask", ipv4aclandprefixlist_prefixlistentry_netmask, noop_leaf, nullptr, NOWHEN)      \
    YMAP_CFG_PREFIXLENGTH_ROWS(X, ipv4aclandprefixlist)                                                 \
    X(L, lvla, "remark", ipv4aclandprefixlist_prefixlistentry_remark, noop_leaf, nullptr, NOWHEN)

#define V4CFG_LOGUPDATE_KIDS(X) YMAP_CFG_LOGUPDATE_KIDS(X, ipv4aclandprefixlist)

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

extern "C" {
V4CFG_ALL_NODES(YMAP_NATIVE_DECL)
}

#endif
