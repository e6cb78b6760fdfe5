// The native IPv6 ACL configuration model "Zarvik-TAV-QM-ipv6-acl-cfg" as
// data: for every container and list entry its children in dispatch order,
// one row each (the row format is ymap_native.h's).  The _parser file builds
// the walkers from these rows, the _auto file the node handlers, the _man
// file holds the hand-written functions.
//
// Where it differs from the IPv4 model: the root tries "prefixes" and
// "log-update" before "accesses"; an access list is keyed by "name"; "dscp"
// is a leaf; the entry's sequence string is "sequence_str" (underscore);
// the networks carry masks (walked, mapped to nothing); "header-flags" is
// one more option container.
#ifndef YMAP_NATIVE_IPV6_CFG_H
#define YMAP_NATIVE_IPV6_CFG_H

#include "ymap_native.h"

#ifdef YMAP_NATIVE_P
#error one native model per translation unit
#endif
#define YMAP_NATIVE_P(x) ymap_qi_ietf_access_control_list_zarviktavqmipv6aclcfg_##x
#define YMAP_NATIVE_SRC(kind)                       \
    "manageability/yang/framework/mapping/acl/src/" \
    "ymap_ietf_access_control_list_zarvik_tav_qm_ipv6_acl_cfg_" kind
#define V6CFG(x) YMAP_NATIVE_P(x)

#define V6CFG_ACE "/access-lists/acl/access-list-entries/ace"
// The access-list entry as the native tree names it.
#define V6CFG_ENTRY_PATH \
    "/ipv6-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry"

// The root container's own handler (it is nobody's child).
#define V6CFG_ROOT(X) \
    X(C, lvla, "ipv6-acl-and-prefix-list", ipv6aclandprefixlist, noop_cont, nullptr, NOWHEN)

#define V6CFG_ROOT_KIDS(X)                                                                  \
    X(C, lvla, "prefixes", ipv6aclandprefixlist_prefixes, noop_cont, nullptr, NOWHEN)       \
    X(C, lvla, "log-update", ipv6aclandprefixlist_logupdate, noop_cont, nullptr, NOWHEN)    \
    X(C, lvla, "accesses", ipv6aclandprefixlist_accesses, map_cont, "/access-lists", NOWHEN)

// ---- access lists -----------------------------------------------------------

#define V6CFG_ACCESSES_KIDS(X) \
    X(E, lvla, "access", ipv6aclandprefixlist_accesses_access, map_list, "/access-lists/acl", NOWHEN)

#define V6CFG_ACCESS_KIDS(X)                                                                    \
    X(C, lvla, "access-list-entries", ipv6aclandprefixlist_access_accesslistentries, map_cont,  \
      "/access-lists/acl/access-list-entries", NOWHEN)                                          \
    X(L, lvla, "name", ipv6aclandprefixlist_access_name, forward_leaf, nullptr, NOWHEN)

#define V6CFG_ACCESSLISTENTRIES_KIDS(X)                                                           \
    X(E, lvla, "access-list-entry", ipv6aclandprefixlist_accesslistentries_accesslistentry,       \
      map_list, V6CFG_ACE, NOWHEN)

#define V6CFG_ACCESSLISTENTRY_KIDS(X)                                                              \
    X(L, lvla, "sequence-number", ipv6aclandprefixlist_accesslistentry_sequencenumber, direct_leaf, \
      V6CFG_ACE "/rule-name", NOWHEN)                                                              \
    X(L, lvla, "grant", ipv6aclandprefixlist_accesslistentry_grant, forward_leaf, nullptr, NOWHEN) \
    X(L, lvla, "protocol", ipv6aclandprefixlist_accesslistentry_protocol, forward_leaf, nullptr,   \
      NOWHEN)                                                                                      \
    X(C, lvla, "source-network", ipv6aclandprefixlist_accesslistentry_sourcenetwork, noop_cont,    \
      nullptr, NOWHEN)                                                                             \
    X(C, lvla, "destination-network", ipv6aclandprefixlist_accesslistentry_destinationnetwork,     \
      noop_cont, nullptr, NOWHEN)                                                                  \
    X(C, lvla, "source-port", ipv6aclandprefixlist_accesslistentry_sourceport, map_cont,           \
      V6CFG_ACE "/matches/source-port-range", WHEN)                                                \
    X(C, lvla, "destination-port", ipv6aclandprefixlist_accesslistentry_destinationport, map_cont, \
      V6CFG_ACE "/matches/destination-port-range", WHEN)                                           \
    X(C, lvla, "icmp", ipv6aclandprefixlist_accesslistentry_icmp, noop_cont, nullptr, WHEN)        \
    X(C, lvla, "tcp", ipv6aclandprefixlist_accesslistentry_tcp, noop_cont, nullptr, WHEN)          \
    X(C, lvla, "packet-length", ipv6aclandprefixlist_accesslistentry_packetlength, noop_cont,      \
      nullptr, NOWHEN)                                                                             \
    X(C, lvla, "time-to-live", ipv6aclandprefixlist_accesslistentry_timetolive, noop_cont, nullptr, \
      NOWHEN)                                                                                      \
    X(L, lvla, "dscp", ipv6aclandprefixlist_accesslistentry_dscp, forward_leaf, nullptr, NOWHEN)   \
    X(L, lvla, "precedence", ipv6aclandprefixlist_accesslistentry_precedence, noop_leaf, nullptr,  \
      NOWHEN)                                                                                      \
    X(C, lvla, "next-hop", ipv6aclandprefixlist_accesslistentry_nexthop, noop_cont, nullptr,       \
      NOWHEN)                                                                                      \
    X(L, lvla, "counter-name", ipv6aclandprefixlist_accesslistentry_countername, noop_leaf,        \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "log-option", ipv6aclandprefixlist_accesslistentry_logoption, noop_leaf, nullptr,   \
      NOWHEN)                                                                                      \
    X(L, lvla, "capture", ipv6aclandprefixlist_accesslistentry_capture, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "icmp-off", ipv6aclandprefixlist_accesslistentry_icmpoff, noop_leaf, nullptr,       \
      NOWHEN)                                                                                      \
    X(C, lvla, "header-flags", ipv6aclandprefixlist_accesslistentry_headerflags, noop_cont,        \
      nullptr, NOWHEN)                                                                             \
    X(L, lvla, "remark", ipv6aclandprefixlist_accesslistentry_remark, noop_leaf, nullptr, NOWHEN)  \
    X(L, lvla, "source-prefix-group", ipv6aclandprefixlist_accesslistentry_sourceprefixgroup,      \
      noop_leaf, nullptr, NOWHEN)                                                                  \
    X(L, lvla, "destination-prefix-group",                                                         \
      ipv6aclandprefixlist_accesslistentry_destinationprefixgroup, noop_leaf, nullptr, NOWHEN)     \
    X(L, lvla, "source-port-group", ipv6aclandprefixlist_accesslistentry_sourceportgroup,          \
      noop_leaf, nullptr, NOWHEN)                                                                  \
    X(L, lvla, "destination-port-group", ipv6aclandprefixlist_accesslistentry_destinationportgroup, \
      noop_leaf, nullptr, NOWHEN)                                                                  \
    X(L, lvla, "sequence_str", ipv6aclandprefixlist_accesslistentry_sequence_str, noop_leaf,       \
      nullptr, NOWHEN)

// The wild-card bits and operators map nothing themselves: the address and
// port handlers read them as siblings.
#define V6CFG_SOURCENETWORK_KIDS(X)                                                            \
    X(L, lvla, "source-address", ipv6aclandprefixlist_sourcenetwork_sourceaddress, forward_leaf, \
      nullptr, NOWHEN)                                                                         \
    X(L, lvla, "source-wild-card-bits", ipv6aclandprefixlist_sourcenetwork_sourcewildcardbits,   \
      forward_leaf, nullptr, NOWHEN)                                                           \
    X(L, lvla, "source-mask", ipv6aclandprefixlist_sourcenetwork_sourcemask, noop_leaf, nullptr, \
      NOWHEN)

#define V6CFG_DESTINATIONNETWORK_KIDS(X)                                                        \
    X(L, lvla, "destination-address", ipv6aclandprefixlist_destinationnetwork_destinationaddress, \
      forward_leaf, nullptr, NOWHEN)                                                            \
    X(L, lvla, "destination-wild-card-bits",                                                      \
      ipv6aclandprefixlist_destinationnetwork_destinationwildcardbits, forward_leaf, nullptr,   \
      NOWHEN)                                                                                   \
    X(L, lvla, "destination-mask", ipv6aclandprefixlist_destinationnetwork_destinationmask,       \
      noop_leaf, nullptr, NOWHEN)

#define V6CFG_SOURCEPORT_KIDS(X)                                                               \
    X(L, lvla, "source-operator", ipv6aclandprefixlist_sourceport_sourceoperator, forward_leaf,  \
      nullptr, NOWHEN)                                                                         \
    X(L, lvla, "first-source-port", ipv6aclandprefixlist_sourceport_firstsourceport,             \
      forward_leaf, nullptr, NOWHEN)                                                           \
    X(L, lvla, "second-source-port", ipv6aclandprefixlist_sourceport_secondsourceport,           \
      forward_leaf, nullptr, NOWHEN)

#define V6CFG_DESTINATIONPORT_KIDS(X)                                                           \
    X(L, lvla, "destination-operator", ipv6aclandprefixlist_destinationport_destinationoperator,  \
      forward_leaf, nullptr, NOWHEN)                                                            \
    X(L, lvla, "first-destination-port",                                                          \
      ipv6aclandprefixlist_destinationport_firstdestinationport, forward_leaf, nullptr, NOWHEN) \
    X(L, lvla, "second-destination-port",                                                         \
      ipv6aclandprefixlist_destinationport_seconddestinationport, forward_leaf, nullptr, NOWHEN)

// ---- entry options the IETF model has no place for: walked, mapped to nothing

#define V6CFG_ICMP_KIDS(X) \
    X(L, lvla, "icmp-type-code", ipv6aclandprefixlist_icmp_icmptypecode, noop_leaf, nullptr, NOWHEN)

#define V6CFG_TCP_KIDS(X)                                                                     \
    X(L, lvla, "tcp-bits-match-operator", ipv6aclandprefixlist_tcp_tcpbitsmatchoperator,        \
      noop_leaf, nullptr, NOWHEN)                                                             \
    X(L, lvla, "tcp-bits", ipv6aclandprefixlist_tcp_tcpbits, noop_leaf, nullptr, NOWHEN)        \
    X(L, lvla, "tcp-bits-mask", ipv6aclandprefixlist_tcp_tcpbitsmask, noop_leaf, nullptr, NOWHEN)

#define V6CFG_PACKETLENGTH_KIDS(X)                                                             \
    X(L, lvla, "packet-length-operator", ipv6aclandprefixlist_packetlength_packetlengthoperator, \
      noop_leaf, nullptr, NOWHEN)                                                              \
    X(L, lvla, "packet-length-min", ipv6aclandprefixlist_packetlength_packetlengthmin,           \
      noop_leaf, nullptr, NOWHEN)                                                              \
    X(L, lvla, "packet-length-max", ipv6aclandprefixlist_packetlength_packetlengthmax,           \
      noop_leaf, nullptr, NOWHEN)

#define V6CFG_TIMETOLIVE_KIDS(X)                                                             \
    X(L, lvla, "time-to-live-operator", ipv6aclandprefixlist_timetolive_timetoliveoperator,    \
      noop_leaf, nullptr, NOWHEN)                                                            \
    X(L, lvla, "time-to-live-min", ipv6aclandprefixlist_timetolive_timetolivemin, noop_leaf,   \
      nullptr, NOWHEN)                                                                       \
    X(L, lvla, "time-to-live-max", ipv6aclandprefixlist_timetolive_timetolivemax, noop_leaf,   \
      nullptr, NOWHEN)

#define V6CFG_NEXTHOP_KIDS(X)                                                                 \
    X(L, lvla, "next-hop-type", ipv6aclandprefixlist_nexthop_nexthoptype, noop_leaf, nullptr,   \
      NOWHEN)                                                                                 \
    X(C, lvla, "next-hop-1", ipv6aclandprefixlist_nexthop_nexthop1, noop_cont, nullptr, NOWHEN) \
    X(C, lvla, "next-hop-2", ipv6aclandprefixlist_nexthop_nexthop2, noop_cont, nullptr, NOWHEN) \
    X(C, lvla, "next-hop-3", ipv6aclandprefixlist_nexthop_nexthop3, noop_cont, nullptr, NOWHEN)

// The three next-hop-N containers share one shape.
#define V6CFG_NEXTHOPN_KIDS(X, n)                                                             \
    X(L, lvla, "next-hop", ipv6aclandprefixlist_nexthop##n##_nexthop, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "vrf-name", ipv6aclandprefixlist_nexthop##n##_vrfname, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "track-name", ipv6aclandprefixlist_nexthop##n##_trackname, noop_leaf, nullptr,     \
      NOWHEN)
#define V6CFG_NEXTHOP1_KIDS(X) V6CFG_NEXTHOPN_KIDS(X, 1)
#define V6CFG_NEXTHOP2_KIDS(X) V6CFG_NEXTHOPN_KIDS(X, 2)
#define V6CFG_NEXTHOP3_KIDS(X) V6CFG_NEXTHOPN_KIDS(X, 3)

#define V6CFG_HEADERFLAGS_KIDS(X)                                                             \
    X(L, lvla, "routing", ipv6aclandprefixlist_headerflags_routing, noop_leaf, nullptr, NOWHEN)   \
    X(L, lvla, "destopts", ipv6aclandprefixlist_headerflags_destopts, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "hop-by-hop", ipv6aclandprefixlist_headerflags_hopbyhop, noop_leaf, nullptr,       \
      NOWHEN)                                                                                 \
    X(L, lvla, "fragments", ipv6aclandprefixlist_headerflags_fragments, noop_leaf, nullptr,       \
      NOWHEN)                                                                                 \
    X(L, lvla, "authen", ipv6aclandprefixlist_headerflags_authen, noop_leaf, nullptr, NOWHEN)

// ---- prefix lists and log-update: walked, mapped to nothing -----------------

#define V6CFG_PREFIXES_KIDS(X) \
    X(E, lvla, "prefix", ipv6aclandprefixlist_prefixes_prefix, noop_list, nullptr, NOWHEN)

#define V6CFG_PREFIX_KIDS(X)                                                                    \
    X(C, lvla, "prefix-list-entries", ipv6aclandprefixlist_prefix_prefixlistentries, noop_cont,   \
      nullptr, NOWHEN)                                                                          \
    X(L, lvla, "name", ipv6aclandprefixlist_prefix_name, noop_leaf, nullptr, NOWHEN)

#define V6CFG_PREFIXLISTENTRIES_KIDS(X)                                                          \
    X(E, lvla, "prefix-list-entry", ipv6aclandprefixlist_prefixlistentries_prefixlistentry,        \
      noop_list, nullptr, NOWHEN)

#define V6CFG_PREFIXLISTENTRY_KIDS(X)                                                            \
    X(L, lvla, "sequence-number", ipv6aclandprefixlist_prefixlistentry_sequencenumber, noop_leaf,  \
      nullptr, NOWHEN)                                                                           \
    X(L, lvla, "grant", ipv6aclandprefixlist_prefixlistentry_grant, noop_leaf, nullptr, NOWHEN)    \
    X(L, lvla, "ipv6-address-as-string", ipv6aclandprefixlist_prefixlistentry_ipv6addressasstring, \
      noop_leaf, nullptr, NOWHEN)                                                                \
    X(L, lvla, "zone", ipv6aclandprefixlist_prefixlistentry_zone, noop_leaf, nullptr, NOWHEN)      \
    X(L, lvla, "prefix", ipv6aclandprefixlist_prefixlistentry_prefix, noop_leaf, nullptr, NOWHEN)  \
    X(L, lvla, "prefix-mask", ipv6aclandprefixlist_prefixlistentry_prefixmask, noop_leaf, nullptr, \
      NOWHEN)                                                                                    \
    X(L, lvla, "match-exact-length", ipv6aclandprefixlist_prefixlistentry_matchexactlength,        \
      noop_leaf, nullptr, NOWHEN)                                                                \
    X(L, lvla, "exact-prefix-length", ipv6aclandprefixlist_prefixlistentry_exactprefixlength,      \
      noop_leaf, nullptr, NOWHEN)                                                                \
    X(L, lvla, "match-max-length", ipv6aclandprefixlist_prefixlistentry_matchmaxlength, noop_leaf, \
      nullptr, NOWHEN)                                                                           \
    X(L, lvla, "max-prefix-length", ipv6aclandprefixlist_prefixlistentry_maxprefixlength,          \
      noop_leaf, nullptr, NOWHEN)                                                                \
    X(L, lvla, "match-min-length", ipv6aclandprefixlist_prefixlistentry_matchminlength, noop_leaf, \
      nullptr, NOWHEN)                                                                           \
    X(L, lvla, "min-prefix-length", ipv6aclandprefixlist_prefixlistentry_minprefixlength,          \
      noop_leaf, nullptr, NOWHEN)                                                                \
    X(L, lvla, "remark", ipv6aclandprefixlist_prefixlistentry_remark, noop_leaf, nullptr, NOWHEN)

#define V6CFG_LOGUPDATE_KIDS(X)                                                             \
    X(L, lvla, "threshold", ipv6aclandprefixlist_logupdate_threshold, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "rate", ipv6aclandprefixlist_logupdate_rate, noop_leaf, nullptr, NOWHEN)

// Every node of the model, the root included: one node handler each.
#define V6CFG_ALL_NODES(X)           \
    V6CFG_ROOT(X)                    \
    V6CFG_ROOT_KIDS(X)               \
    V6CFG_ACCESSES_KIDS(X)           \
    V6CFG_ACCESS_KIDS(X)             \
    V6CFG_ACCESSLISTENTRIES_KIDS(X)  \
    V6CFG_ACCESSLISTENTRY_KIDS(X)    \
    V6CFG_SOURCENETWORK_KIDS(X)      \
    V6CFG_DESTINATIONNETWORK_KIDS(X) \
    V6CFG_SOURCEPORT_KIDS(X)         \
    V6CFG_DESTINATIONPORT_KIDS(X)    \
    V6CFG_ICMP_KIDS(X)               \
    V6CFG_TCP_KIDS(X)                \
    V6CFG_PACKETLENGTH_KIDS(X)       \
    V6CFG_TIMETOLIVE_KIDS(X)         \
    V6CFG_NEXTHOP_KIDS(X)            \
    V6CFG_NEXTHOP1_KIDS(X)           \
    V6CFG_NEXTHOP2_KIDS(X)           \
    V6CFG_NEXTHOP3_KIDS(X)           \
    V6CFG_HEADERFLAGS_KIDS(X)        \
    V6CFG_PREFIXES_KIDS(X)           \
    V6CFG_PREFIX_KIDS(X)             \
    V6CFG_PREFIXLISTENTRIES_KIDS(X)  \
    V6CFG_PREFIXLISTENTRY_KIDS(X)    \
    V6CFG_LOGUPDATE_KIDS(X)

extern "C" {
V6CFG_ALL_NODES(YMAP_NATIVE_DECL)
}

#endif
