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
#include "ymap_native_cfg_rows.h"

#ifdef YMAP_NATIVE_P
#error one native model per translation unit
#endif
#define YMAP_NATIVE_P(x) ymap_qi_ietf_access_control_list_zarviktavqmipv6aclcfg_##x
#define YMAP_NATIVE_SRC(kind)                       \
    "manageability/yang/framework/mapping/acl/src/" \
    "ymap_ietf_access_control_list_zarvik_tav_qm_ipv6_acl_cfg_" kind
#define V6CFG(x) YMAP_NATIVE_P(x)

#define V6CFG_ACE YMAP_CFG_ACE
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

#define V6CFG_ACCESSES_KIDS(X) YMAP_CFG_ACCESSES_KIDS(X, ipv6aclandprefixlist)

#define V6CFG_ACCESS_KIDS(X)                                                                    \
    X(C, lvla, "access-list-entries", ipv6aclandprefixlist_access_accesslistentries, map_cont,  \
      "/access-lists/acl/access-list-entries", NOWHEN)                                          \
    X(L, lvla, "name", ipv6aclandprefixlist_access_name, forward_leaf, nullptr, NOWHEN)

#define V6CFG_ACCESSLISTENTRIES_KIDS(X) YMAP_CFG_ACCESSLISTENTRIES_KIDS(X, ipv6aclandprefixlist)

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

#define V6CFG_SOURCEPORT_KIDS(X) YMAP_CFG_SOURCEPORT_KIDS(X, ipv6aclandprefixlist)

#define V6CFG_DESTINATIONPORT_KIDS(X) YMAP_CFG_DESTINATIONPORT_KIDS(X, ipv6aclandprefixlist)

// ---- entry options the IETF model has no place for: walked, mapped to nothing

#define V6CFG_ICMP_KIDS(X) YMAP_CFG_ICMP_KIDS(X, ipv6aclandprefixlist)

#define V6CFG_TCP_KIDS(X) YMAP_CFG_TCP_KIDS(X, ipv6aclandprefixlist)

#define V6CFG_PACKETLENGTH_KIDS(X) YMAP_CFG_PACKETLENGTH_KIDS(X, ipv6aclandprefixlist)

#define V6CFG_TIMETOLIVE_KIDS(X) YMAP_CFG_TIMETOLIVE_KIDS(X, ipv6aclandprefixlist)

#define V6CFG_NEXTHOP_KIDS(X) YMAP_CFG_NEXTHOP_KIDS(X, ipv6aclandprefixlist)

#define V6CFG_NEXTHOP1_KIDS(X) YMAP_CFG_NEXTHOPN_KIDS(X, ipv6aclandprefixlist, 1)
#define V6CFG_NEXTHOP2_KIDS(X) YMAP_CFG_NEXTHOPN_KIDS(X, ipv6aclandprefixlist, 2)
#define V6CFG_NEXTHOP3_KIDS(X) YMAP_CFG_NEXTHOPN_KIDS(X, ipv6aclandprefixlist, 3)

#define V6CFG_HEADERFLAGS_KIDS(X)                                                             \
    X(L, lvla, "routing", ipv6aclandprefixlist_headerflags_routing, noop_leaf, nullptr, NOWHEN)   \
    X(L, lvla, "destopts", ipv6aclandprefixlist_headerflags_destopts, noop_leaf, nullptr, NOWHEN) \
    X(L, lvla, "hop-by-hop", ipv6aclandprefixlist_headerflags_hopbyhop, noop_leaf, nullptr,       \
      NOWHEN)                                                                                 \
    X(L, lvla, "fragments", ipv6aclandprefixlist_headerflags_fragments, noop_leaf, nullptr,       \
      NOWHEN)                                                                                 \
    X(L, lvla, "authen", ipv6aclandprefixlist_headerflags_authen, noop_leaf, nullptr, NOWHEN)

// ---- prefix lists and log-update: walked, mapped to nothing -----------------

#define V6CFG_PREFIXES_KIDS(X) YMAP_CFG_PREFIXES_KIDS(X, ipv6aclandprefixlist)

#define V6CFG_PREFIX_KIDS(X)                                                                    \
    X(C, lvla, "prefix-list-entries", ipv6aclandprefixlist_prefix_prefixlistentries, noop_cont,   \
      nullptr, NOWHEN)                                                                          \
    X(L, lvla, "name", ipv6aclandprefixlist_prefix_name, noop_leaf, nullptr, NOWHEN)

#define V6CFG_PREFIXLISTENTRIES_KIDS(X) YMAP_CFG_PREFIXLISTENTRIES_KIDS(X, ipv6aclandprefixlist)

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
    YMAP_CFG_PREFIXLENGTH_ROWS(X, ipv6aclandprefixlist)                                                 \
    X(L, lvla, "remark", ipv6aclandprefixlist_prefixlistentry_remark, noop_leaf, nullptr, NOWHEN)

#define V6CFG_LOGUPDATE_KIDS(X) YMAP_CFG_LOGUPDATE_KIDS(X, ipv6aclandprefixlist)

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
