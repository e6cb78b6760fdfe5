// The native IPv4 ACL configuration model "Zarvik-TAV-QM-ipv4-acl-cfg" as
// data: for every container and list entry its children in dispatch order,
// one row each (the row format is ymap_native.h's).  The _parser file builds
// the walkers from these rows, the _auto file the node handlers, the _man
// file holds the hand-written functions.
#ifndef YMAP_NATIVE_IPV4_CFG_H
#define YMAP_NATIVE_IPV4_CFG_H

#include "ymap_native.h"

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

#define V4CFG_ACCESSES_KIDS(X) \
    X(E, lvla, "access", ipv4aclandprefixlist_accesses_access, map_list, "/access-lists/acl", NOWHEN)

#define V4CFG_ACCESS_KIDS(X)                                                                    \
    X(C, lvla, "access-list-entries", ipv4aclandprefixlist_access_accesslistentries, map_cont,        \
      "/access-lists/acl/access-list-entries", NOWHEN)                                          \
    X(L, lvla, "access-list-name", ipv4aclandprefixlist_access_accesslistname, forward_leaf, nullptr, \
      NOWHEN)

#define V4CFG_ACCESSLISTENTRIES_KIDS(X)                                                         \
    X(E, lvla, "access-list-entry", ipv4aclandprefixlist_accesslistentries_accesslistentry, map_list, \
      V4CFG_ACE, NOWHEN)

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

#define V4CFG_SOURCEPORT_KIDS(X)                                                                   \
    X(L, lvla, "source-operator", ipv4aclandprefixlist_sourceport_sourceoperator, forward_leaf, nullptr, \
      NOWHEN)                                                                                      \
    X(L, lvla, "first-source-port", ipv4aclandprefixlist_sourceport_firstsourceport, forward_leaf,       \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "second-source-port", ipv4aclandprefixlist_sourceport_secondsourceport, forward_leaf,     \
      nullptr, NOWHEN)

#define V4CFG_DESTINATIONPORT_KIDS(X)                                                           \
    X(L, lvla, "destination-operator", ipv4aclandprefixlist_destinationport_destinationoperator,      \
      forward_leaf, nullptr, NOWHEN)                                                            \
    X(L, lvla, "first-destination-port", ipv4aclandprefixlist_destinationport_firstdestinationport,   \
      forward_leaf, nullptr, NOWHEN)                                                            \
    X(L, lvla, "second-destination-port", ipv4aclandprefixlist_destinationport_seconddestinationport, \
      forward_leaf, nullptr, NOWHEN)

#define V4CFG_ICMP_KIDS(X) \
    X(L, lvla, "icmp-type-code", ipv4aclandprefixlist_icmp_icmptypecode, noop_leaf, nullptr, NOWHEN)

#define V4CFG_TCP_KIDS(X)                                                                     \
    X(L, lvla, "tcp-bits-match-operator", ipv4aclandprefixlist_tcp_tcpbitsmatchoperator, noop_leaf, \
      nullptr, NOWHEN)                                                                        \
    X(L, lvla, "tcp-bits", ipv4aclandprefixlist_tcp_tcpbits, noop_leaf, nullptr, NOWHEN)            \
    X(L, lvla, "tcp-bits-mask", ipv4aclandprefixlist_tcp_tcpbitsmask, noop_leaf, nullptr, NOWHEN)

#define V4CFG_PACKETLENGTH_KIDS(X)                                                          \
    X(L, lvla, "packet-length-operator", ipv4aclandprefixlist_packetlength_packetlengthoperator,  \
      noop_leaf, nullptr, NOWHEN)                                                           \
    X(L, lvla, "packet-length-min", ipv4aclandprefixlist_packetlength_packetlengthmin, noop_leaf, \
      nullptr, NOWHEN)                                                                      \
    X(L, lvla, "packet-length-max", ipv4aclandprefixlist_packetlength_packetlengthmax, noop_leaf, \
      nullptr, NOWHEN)

#define V4CFG_TIMETOLIVE_KIDS(X)                                                                 \
    X(L, lvla, "time-to-live-operator", ipv4aclandprefixlist_timetolive_timetoliveoperator, noop_leaf, \
      nullptr, NOWHEN)                                                                           \
    X(L, lvla, "time-to-live-min", ipv4aclandprefixlist_timetolive_timetolivemin, noop_leaf, nullptr,  \
      NOWHEN)                                                                                    \
    X(L, lvla, "time-to-live-max", ipv4aclandprefixlist_timetolive_timetolivemax, noop_leaf, nullptr,  \
      NOWHEN)

#define V4CFG_NEXTHOP_KIDS(X)                                                                   \
    X(L, lvla, "next-hop-type", ipv4aclandprefixlist_nexthop_nexthoptype, noop_leaf, nullptr, NOWHEN) \
    X(C, lvla, "next-hop-1", ipv4aclandprefixlist_nexthop_nexthop1, noop_cont, nullptr, NOWHEN)       \
    X(C, lvla, "next-hop-2", ipv4aclandprefixlist_nexthop_nexthop2, noop_cont, nullptr, NOWHEN)       \
    X(C, lvla, "next-hop-3", ipv4aclandprefixlist_nexthop_nexthop3, noop_cont, nullptr, NOWHEN)

// The three next-hop-N containers share one shape.
#define V4CFG_NEXTHOPN_KIDS(X, n)                                                           \
    X(L, lvla, "next-hop", ipv4aclandprefixlist_nexthop##n##_nexthop, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "vrf-name", ipv4aclandprefixlist_nexthop##n##_vrfname, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "track-name", ipv4aclandprefixlist_nexthop##n##_trackname, noop_leaf, nullptr, NOWHEN)
#define V4CFG_NEXTHOP1_KIDS(X) V4CFG_NEXTHOPN_KIDS(X, 1)
#define V4CFG_NEXTHOP2_KIDS(X) V4CFG_NEXTHOPN_KIDS(X, 2)
#define V4CFG_NEXTHOP3_KIDS(X) V4CFG_NEXTHOPN_KIDS(X, 3)

#define V4CFG_DSCP_KIDS(X)                                                                    \
    X(L, lvla, "dscp-operator", ipv4aclandprefixlist_dscp_dscpoperator, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "dscp-min", ipv4aclandprefixlist_dscp_dscpmin, forward_leaf, nullptr, NOWHEN)        \
    X(L, lvla, "dscp-max", ipv4aclandprefixlist_dscp_dscpmax, noop_leaf, nullptr, NOWHEN)

// ---- prefix lists and log-update: walked, mapped to nothing -----------------

#define V4CFG_PREFIXES_KIDS(X) \
    X(E, lvla, "prefix", ipv4aclandprefixlist_prefixes_prefix, noop_list, nullptr, NOWHEN)

#define V4CFG_PREFIX_KIDS(X)                                                                       \
    X(C, lvla, "prefix-list-entries", ipv4aclandprefixlist_prefix_prefixlistentries, noop_cont, nullptr, \
      NOWHEN)                                                                                      \
    X(L, lvla, "prefix-list-name", ipv4aclandprefixlist_prefix_prefixlistname, noop_leaf, nullptr, NOWHEN)

#define V4CFG_PREFIXLISTENTRIES_KIDS(X)                                                          \
    X(E, lvla, "prefix-list-entry", ipv4aclandprefixlist_prefixlistentries_prefixlistentry, noop_list, \
      nullptr, NOWHEN)

#define V4CFG_PREFIXLISTENTRY_KIDS(X)                                                              \
    X(L, lvla, "sequence-number", ipv4aclandprefixlist_prefixlistentry_sequencenumber, noop_leaf,        \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "grant", ipv4aclandprefixlist_prefixlistentry_grant, noop_leaf, nullptr, NOWHEN)          \
    X(L, lvla, "prefix", ipv4aclandprefixlist_prefixlistentry_prefix, noop_leaf, nullptr, NOWHEN)        \
    X(L, lvla, "netmask", ipv4aclandprefixlist_prefixlistentry_netmask, noop_leaf, nullptr, NOWHEN)      \
    X(L, lvla, "match-exact-length", ipv4aclandprefixlist_prefixlistentry_matchexactlength, noop_leaf,   \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "exact-prefix-length", ipv4aclandprefixlist_prefixlistentry_exactprefixlength, noop_leaf, \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "match-max-length", ipv4aclandprefixlist_prefixlistentry_matchmaxlength, noop_leaf,       \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "max-prefix-length", ipv4aclandprefixlist_prefixlistentry_maxprefixlength, noop_leaf,     \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "match-min-length", ipv4aclandprefixlist_prefixlistentry_matchminlength, noop_leaf,       \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "min-prefix-length", ipv4aclandprefixlist_prefixlistentry_minprefixlength, noop_leaf,     \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "remark", ipv4aclandprefixlist_prefixlistentry_remark, noop_leaf, nullptr, NOWHEN)

#define V4CFG_LOGUPDATE_KIDS(X)                                                             \
    X(L, lvla, "threshold", ipv4aclandprefixlist_logupdate_threshold, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "rate", ipv4aclandprefixlist_logupdate_rate, noop_leaf, nullptr, NOWHEN)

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
