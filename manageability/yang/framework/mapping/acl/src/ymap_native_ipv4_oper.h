// The native IPv4 ACL operational model "Zarvik-TAV-QM-ipv4-acl-oper" as
// data: for every container and list entry its children in dispatch order,
// one row each (the row format is ymap_native.h's).  The _parser file builds
// the walkers from these rows, the _auto file the node handlers; the model
// has no hand-written functions.
//
// Only the access lists map: each "access" entry becomes an IETF "acl" with
// its acl-name, each "access-list-sequence" an "ace" with its rule-name and
// its hit count as match-counter, every value as the native text stands.
// No acl-type is produced.  Everything else (prefix lists, usages, next-hop
// data, the oor counters, the entries' match fields) is walked and traced
// and maps to nothing.
#ifndef YMAP_NATIVE_IPV4_OPER_H
#define YMAP_NATIVE_IPV4_OPER_H

#include "ymap_native.h"

#ifdef YMAP_NATIVE_P
#error one native model per translation unit
#endif
#define YMAP_NATIVE_P(x) ymap_qi_ietf_access_control_list_zarviktavqmipv4acloper_##x
#define YMAP_NATIVE_SRC(kind)                       \
    "manageability/yang/framework/mapping/acl/src/" \
    "ymap_ietf_access_control_list_zarvik_tav_qm_ipv4_acl_oper_" kind

#define V4OPER_ACE "/access-lists/acl/access-list-entries/ace"

// A leaf that maps nothing, of parent p (its name without hyphens) and tail
// end n (its tag without hyphens).
#define V4OPER_NOOP_LEAF(X, lvl, p, tag, n) \
    X(L, lvl, tag, ipv4aclandprefixlist_##p##_##n, noop_leaf, nullptr, NOWHEN)

// The eight count leaves that the oor entries and the three "details"
// containers carry, in dispatch order.
#define V4OPER_COUNT_LEAVES(X, lvl, p)                                                 \
    V4OPER_NOOP_LEAF(X, lvl, p, "default-max-ac-ls", defaultmaxacls)                   \
    V4OPER_NOOP_LEAF(X, lvl, p, "default-max-ac-es", defaultmaxaces)                   \
    V4OPER_NOOP_LEAF(X, lvl, p, "current-configured-ac-ls", currentconfiguredacls)     \
    V4OPER_NOOP_LEAF(X, lvl, p, "current-configured-ac-es", currentconfiguredaces)     \
    V4OPER_NOOP_LEAF(X, lvl, p, "current-max-configurable-ac-ls", currentmaxconfigurableacls) \
    V4OPER_NOOP_LEAF(X, lvl, p, "current-max-configurable-ac-es", currentmaxconfigurableaces) \
    V4OPER_NOOP_LEAF(X, lvl, p, "max-configurable-ac-ls", maxconfigurableacls)         \
    V4OPER_NOOP_LEAF(X, lvl, p, "max-configurable-ac-es", maxconfigurableaces)

// The root container's own handler (it is nobody's child).
#define V4OPER_ROOT(X) \
    X(C, lvla, "ipv4-acl-and-prefix-list", ipv4aclandprefixlist, noop_cont, nullptr, NOWHEN)

#define V4OPER_ROOT_KIDS(X)                                                                   \
    X(C, lvla, "access-list-manager", ipv4aclandprefixlist_accesslistmanager, noop_cont, nullptr, \
      NOWHEN)                                                                                 \
    X(C, lvla, "oor", ipv4aclandprefixlist_oor, noop_cont, nullptr, NOWHEN)

#define V4OPER_ACCESSLISTMANAGER_KIDS(X)                                                          \
    X(C, lvla, "prefixes", ipv4aclandprefixlist_accesslistmanager_prefixes, noop_cont, nullptr,   \
      NOWHEN)                                                                                     \
    X(C, lvla, "accesses", ipv4aclandprefixlist_accesslistmanager_accesses, noop_cont, nullptr,   \
      NOWHEN)                                                                                     \
    X(C, lvla, "usages", ipv4aclandprefixlist_accesslistmanager_usages, noop_cont, nullptr, NOWHEN)

// ---- prefix lists: walked, mapped to nothing ---------------------------------

#define V4OPER_PREFIXES_KIDS(X) \
    X(E, lvla, "prefix", ipv4aclandprefixlist_prefixes_prefix, noop_list, nullptr, NOWHEN)

#define V4OPER_PREFIX_KIDS(X)                                                                  \
    X(C, lvla, "prefix-list-sequences", ipv4aclandprefixlist_prefix_prefixlistsequences,         \
      noop_cont, nullptr, NOWHEN)                                                              \
    V4OPER_NOOP_LEAF(X, lvla, prefix, "prefix-list-name", prefixlistname)

#define V4OPER_PREFIXLISTSEQUENCES_KIDS(X)                                                 \
    X(E, lvla, "prefix-list-sequence", ipv4aclandprefixlist_prefixlistsequences_prefixlistsequence, \
      noop_list, nullptr, NOWHEN)

// A prefix list's "hits" is no IETF match counter.
#define V4OPER_PREFIXLISTSEQUENCE_KIDS(X)                                          \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "sequence-number", sequencenumber) \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "item-type", itemtype)             \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "sequence", sequence)              \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "grant", grant)                    \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "prefix", prefix)                  \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "prefix-length", prefixlength)     \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "operator", operator)              \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "minimum-length", minimumlength)   \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "maximum-length", maximumlength)   \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "hits", hits)                      \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "remark", remark)                  \
    V4OPER_NOOP_LEAF(X, lvla, prefixlistsequence, "acl-name", aclname)

// ---- access lists -------------------------------------------------------------

#define V4OPER_ACCESSES_KIDS(X) \
    X(E, lvla, "access", ipv4aclandprefixlist_accesses_access, map_list, "/access-lists/acl", NOWHEN)

#define V4OPER_ACCESS_KIDS(X)                                                                    \
    X(C, lvla, "access-list-sequences", ipv4aclandprefixlist_access_accesslistsequences,           \
      noop_cont, nullptr, NOWHEN)                                                                \
    X(L, lvla, "access-list-name", ipv4aclandprefixlist_access_accesslistname, direct_leaf,        \
      "/access-lists/acl/acl-name", NOWHEN)

#define V4OPER_ACCESSLISTSEQUENCES_KIDS(X)                                                   \
    X(E, lvla, "access-list-sequence", ipv4aclandprefixlist_accesslistsequences_accesslistsequence, \
      map_list, V4OPER_ACE, NOWHEN)

// The entry's match fields are walked and map nothing; "sorce-operator",
// "sorce-port1" and "sorce-port2" are nodes of their own beside the
// "source-" ones.
#define V4OPER_SEQ_LEAF(X, tag, n) V4OPER_NOOP_LEAF(X, lvla, accesslistsequence, tag, n)
#define V4OPER_ACCESSLISTSEQUENCE_KIDS(X)                                                        \
    X(L, lvla, "sequence-number", ipv4aclandprefixlist_accesslistsequence_sequencenumber,         \
      direct_leaf, V4OPER_ACE "/rule-name", NOWHEN)                                              \
    X(C, lvla, "hw-next-hop-info", ipv4aclandprefixlist_accesslistsequence_hwnexthopinfo,         \
      noop_cont, nullptr, NOWHEN)                                                                \
    V4OPER_SEQ_LEAF(X, "item-type", itemtype)                                                    \
    V4OPER_SEQ_LEAF(X, "sequence", sequence)                                                     \
    V4OPER_SEQ_LEAF(X, "grant", grant)                                                           \
    V4OPER_SEQ_LEAF(X, "protocol", protocol)                                                     \
    V4OPER_SEQ_LEAF(X, "source-address", sourceaddress)                                          \
    V4OPER_SEQ_LEAF(X, "source-address-mask", sourceaddressmask)                                 \
    V4OPER_SEQ_LEAF(X, "destination-address", destinationaddress)                                \
    V4OPER_SEQ_LEAF(X, "destination-address-mask", destinationaddressmask)                       \
    V4OPER_SEQ_LEAF(X, "source-operator", sourceoperator)                                        \
    V4OPER_SEQ_LEAF(X, "source-port1", sourceport1)                                              \
    V4OPER_SEQ_LEAF(X, "source-port2", sourceport2)                                              \
    V4OPER_SEQ_LEAF(X, "sorce-operator", sorceoperator)                                          \
    V4OPER_SEQ_LEAF(X, "sorce-port1", sorceport1)                                                \
    V4OPER_SEQ_LEAF(X, "sorce-port2", sorceport2)                                                \
    V4OPER_SEQ_LEAF(X, "destination-operator", destinationoperator)                              \
    V4OPER_SEQ_LEAF(X, "destination-port1", destinationport1)                                    \
    V4OPER_SEQ_LEAF(X, "destination-port2", destinationport2)                                    \
    V4OPER_SEQ_LEAF(X, "log-option", logoption)                                                  \
    V4OPER_SEQ_LEAF(X, "counter-name", countername)                                              \
    V4OPER_SEQ_LEAF(X, "capture", capture)                                                       \
    V4OPER_SEQ_LEAF(X, "dscp-present", dscppresent)                                              \
    V4OPER_SEQ_LEAF(X, "dscp", dscp)                                                             \
    V4OPER_SEQ_LEAF(X, "dscp2", dscp2)                                                           \
    V4OPER_SEQ_LEAF(X, "dscp-operator", dscpoperator)                                            \
    V4OPER_SEQ_LEAF(X, "precedence-present", precedencepresent)                                  \
    V4OPER_SEQ_LEAF(X, "precedence", precedence)                                                 \
    V4OPER_SEQ_LEAF(X, "tcp-flags-operator", tcpflagsoperator)                                   \
    V4OPER_SEQ_LEAF(X, "tcp-flags", tcpflags)                                                    \
    V4OPER_SEQ_LEAF(X, "tcp-flags-mask", tcpflagsmask)                                           \
    V4OPER_SEQ_LEAF(X, "fragments", fragments)                                                   \
    V4OPER_SEQ_LEAF(X, "port-length-operator", portlengthoperator)                               \
    V4OPER_SEQ_LEAF(X, "port-length1", portlength1)                                              \
    V4OPER_SEQ_LEAF(X, "port-length2", portlength2)                                              \
    V4OPER_SEQ_LEAF(X, "ttl-operator", ttloperator)                                              \
    V4OPER_SEQ_LEAF(X, "ttl1", ttl1)                                                             \
    V4OPER_SEQ_LEAF(X, "ttl2", ttl2)                                                             \
    V4OPER_SEQ_LEAF(X, "no-stats", nostats)                                                      \
    X(L, lvla, "hits", ipv4aclandprefixlist_accesslistsequence_hits, direct_leaf,                 \
      V4OPER_ACE "/ace-oper-data/match-counter", NOWHEN)                                         \
    V4OPER_SEQ_LEAF(X, "is-icmp-off", isicmpoff)                                                 \
    V4OPER_SEQ_LEAF(X, "next-hop-type", nexthoptype)                                             \
    V4OPER_SEQ_LEAF(X, "remark", remark)                                                         \
    V4OPER_SEQ_LEAF(X, "dynamic", dynamic)                                                       \
    V4OPER_SEQ_LEAF(X, "source-prefix-group", sourceprefixgroup)                                 \
    V4OPER_SEQ_LEAF(X, "destination-prefix-group", destinationprefixgroup)                       \
    V4OPER_SEQ_LEAF(X, "source-port-group", sourceportgroup)                                     \
    V4OPER_SEQ_LEAF(X, "destination-port-group", destinationportgroup)                           \
    V4OPER_SEQ_LEAF(X, "acl-name", aclname)                                                      \
    X(E, lvla, "next-hop-info", ipv4aclandprefixlist_accesslistsequence_nexthopinfo, noop_list,   \
      nullptr, NOWHEN)

#define V4OPER_HWNEXTHOPINFO_KIDS(X)                              \
    V4OPER_NOOP_LEAF(X, lvla, hwnexthopinfo, "next-hop", nexthop) \
    V4OPER_NOOP_LEAF(X, lvla, hwnexthopinfo, "type", type)        \
    V4OPER_NOOP_LEAF(X, lvla, hwnexthopinfo, "vrf-name", vrfname)

#define V4OPER_NEXTHOPINFO_KIDS(X)                                   \
    V4OPER_NOOP_LEAF(X, lvla, nexthopinfo, "next-hop", nexthop)      \
    V4OPER_NOOP_LEAF(X, lvla, nexthopinfo, "track-name", trackname)  \
    V4OPER_NOOP_LEAF(X, lvla, nexthopinfo, "status", status)         \
    V4OPER_NOOP_LEAF(X, lvla, nexthopinfo, "is-acl-next-hop-exist", isaclnexthopexist)

// ---- usages: walked, mapped to nothing ---------------------------------------

#define V4OPER_USAGES_KIDS(X) \
    X(E, lvla, "usage", ipv4aclandprefixlist_usages_usage, noop_list, nullptr, NOWHEN)

// A usage's "access-list-name" names an access list but is no acl-name.
#define V4OPER_USAGE_KIDS(X)                                                \
    V4OPER_NOOP_LEAF(X, lvla, usage, "node-name", nodename)                 \
    V4OPER_NOOP_LEAF(X, lvla, usage, "application-id", applicationid)       \
    V4OPER_NOOP_LEAF(X, lvla, usage, "access-list-name", accesslistname)    \
    V4OPER_NOOP_LEAF(X, lvla, usage, "usage-details", usagedetails)

// ---- oor: walked, mapped to nothing -------------------------------------------

#define V4OPER_OOR_KIDS(X)                                                                       \
    X(C, lvla, "details", ipv4aclandprefixlist_oor_details, noop_cont, nullptr, NOWHEN)          \
    X(C, lvla, "oor-prefixes", ipv4aclandprefixlist_oor_oorprefixes, noop_cont, nullptr, NOWHEN) \
    X(C, lvla, "oor-accesses", ipv4aclandprefixlist_oor_ooraccesses, noop_cont, nullptr, NOWHEN) \
    X(C, lvla, "access-list-summary", ipv4aclandprefixlist_oor_accesslistsummary, noop_cont,     \
      nullptr, NOWHEN)                                                                           \
    X(C, lvla, "prefix-list-summary", ipv4aclandprefixlist_oor_prefixlistsummary, noop_cont,     \
      nullptr, NOWHEN)

#define V4OPER_OORPREFIXES_KIDS(X) \
    X(E, lvla, "oor-prefix", ipv4aclandprefixlist_oorprefixes_oorprefix, noop_list, nullptr, NOWHEN)

#define V4OPER_OORPREFIX_KIDS(X)                                        \
    V4OPER_NOOP_LEAF(X, lvla, oorprefix, "prefix-list-name", prefixlistname) \
    V4OPER_COUNT_LEAVES(X, lvla, oorprefix)

#define V4OPER_OORACCESSES_KIDS(X) \
    X(E, lvla, "oor-access", ipv4aclandprefixlist_ooraccesses_ooraccess, noop_list, nullptr, NOWHEN)

#define V4OPER_OORACCESS_KIDS(X)                                        \
    V4OPER_NOOP_LEAF(X, lvla, ooraccess, "access-list-name", accesslistname) \
    V4OPER_COUNT_LEAVES(X, lvla, ooraccess)

#define V4OPER_ACCESSLISTSUMMARY_KIDS(X)                                                       \
    X(C, lvla, "details", ipv4aclandprefixlist_accesslistsummary_details, noop_cont, nullptr,  \
      NOWHEN)

#define V4OPER_PREFIXLISTSUMMARY_KIDS(X)                                                       \
    X(C, lvla, "details", ipv4aclandprefixlist_prefixlistsummary_details, noop_cont, nullptr,  \
      NOWHEN)

// The leaves of the three "details" containers share their tails; the
// level tells them apart, in schema order: oor/details, then
// access-list-summary/details, then prefix-list-summary/details.
#define V4OPER_OOR_DETAILS_KIDS(X) V4OPER_COUNT_LEAVES(X, lvla, details)
#define V4OPER_ACCESSLISTSUMMARY_DETAILS_KIDS(X) V4OPER_COUNT_LEAVES(X, lvlb, details)
#define V4OPER_PREFIXLISTSUMMARY_DETAILS_KIDS(X) V4OPER_COUNT_LEAVES(X, lvlc, details)

// Every node of the model, the root included: one node handler each.
#define V4OPER_ALL_NODES(X)                   \
    V4OPER_ROOT(X)                            \
    V4OPER_ROOT_KIDS(X)                       \
    V4OPER_ACCESSLISTMANAGER_KIDS(X)          \
    V4OPER_PREFIXES_KIDS(X)                   \
    V4OPER_PREFIX_KIDS(X)                     \
    V4OPER_PREFIXLISTSEQUENCES_KIDS(X)        \
    V4OPER_PREFIXLISTSEQUENCE_KIDS(X)         \
    V4OPER_ACCESSES_KIDS(X)                   \
    V4OPER_ACCESS_KIDS(X)                     \
    V4OPER_ACCESSLISTSEQUENCES_KIDS(X)        \
    V4OPER_ACCESSLISTSEQUENCE_KIDS(X)         \
    V4OPER_HWNEXTHOPINFO_KIDS(X)              \
    V4OPER_NEXTHOPINFO_KIDS(X)                \
    V4OPER_USAGES_KIDS(X)                     \
    V4OPER_USAGE_KIDS(X)                      \
    V4OPER_OOR_KIDS(X)                        \
    V4OPER_OORPREFIXES_KIDS(X)                \
    V4OPER_OORPREFIX_KIDS(X)                  \
    V4OPER_OORACCESSES_KIDS(X)                \
    V4OPER_OORACCESS_KIDS(X)                  \
    V4OPER_ACCESSLISTSUMMARY_KIDS(X)          \
    V4OPER_PREFIXLISTSUMMARY_KIDS(X)          \
    V4OPER_OOR_DETAILS_KIDS(X)                \
    V4OPER_ACCESSLISTSUMMARY_DETAILS_KIDS(X)  \
    V4OPER_PREFIXLISTSUMMARY_DETAILS_KIDS(X)

extern "C" {
V4OPER_ALL_NODES(YMAP_NATIVE_DECL)
}

#endif
