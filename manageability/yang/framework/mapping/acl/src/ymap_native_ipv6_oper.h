// The native IPv6 ACL operational model "Zarvik-TAV-QM-ipv6-acl-oper" as
// data: for every container and list entry its children in dispatch order,
// one row each (the row format is ymap_native.h's).  The _parser file builds
// the walkers from these rows, the _auto file the node handlers.  Only the
// access lists, their entries and the entries' hit counts have an IETF
// counterpart; prefix lists, usages and the out-of-resource counts are
// walked and dropped.  The model has no hand-written functions.
#ifndef YMAP_NATIVE_IPV6_OPER_H
#define YMAP_NATIVE_IPV6_OPER_H

#include "ymap_native.h"

#ifdef YMAP_NATIVE_P
#error one native model per translation unit
#endif
// Puts the model's own prefix before a name, so that handlers of several native models can be
// linked together without clashing. The argument stands beside ##, so it is pasted as spelled and
// not macro-expanded first: YMAP_NATIVE_P(abc) gives
// ymap_qi_ietf_access_control_list_zarviktavqmipv6acloper_abc. The prefix is part of the symbol
// names, so a change here renames whatever is built through it. The #error above tests this same
// macro, which is why a second model header in one translation unit stops the build.
#define YMAP_NATIVE_P(x) ymap_qi_ietf_access_control_list_zarviktavqmipv6acloper_##x
// Joins adjacent string literals at compile time, so kind must itself be a literal and not a
// variable. The second piece already ends in an underscore: a kind of "x" gives a path that ends
// in "_ipv6_acl_oper_x".
#define YMAP_NATIVE_SRC(kind)                       \
    "manageability/yang/framework/mapping/acl/src/" \
    "ymap_ietf_access_control_list_zarvik_tav_qm_ipv6_acl_oper_" kind

// The IETF path of an access list entry. It has to stay a bare literal, without parentheses,
// because rows append to it by literal concatenation: V6OPER_ACE "/rule-name" becomes
// "/access-lists/acl/access-list-entries/ace/rule-name". The access-list-sequence row uses it
// whole.
#define V6OPER_ACE "/access-lists/acl/access-list-entries/ace"
// A native path, unlike V6OPER_ACE, which is an IETF one. It consists of the tag of the root row
// and the tag of the root's first child, so a change to either tag has to be made here too.
#define V6OPER_MGR "/ipv6-acl-and-prefix-list/access-list-manager"
// The native path of the root's other child, built from the tags in the same way.
#define V6OPER_OOR "/ipv6-acl-and-prefix-list/oor"

// The root container's own handler (it is nobody's child).
#define V6OPER_ROOT(X) \
    X(C, lvla, "ipv6-acl-and-prefix-list", ipv6aclandprefixlist, noop_cont, nullptr, NOWHEN)

// The identifier in a row is made of the root's name, the direct parent's name and the node's own
// name, all without hyphens; ancestors in between are left out, and children of the root have no
// separate parent part. Two nodes with the same parent name and the same own name therefore get
// the same identifier and need different levels, as the count leaves below show. Both containers
// here have a null path because they have no IETF counterpart, yet nodes below the first one do
// map.
#define V6OPER_ROOT_KIDS(X)                                                                       \
    X(C, lvla, "access-list-manager", ipv6aclandprefixlist_accesslistmanager, noop_cont, nullptr, \
      NOWHEN)                                                                                     \
    X(C, lvla, "oor", ipv6aclandprefixlist_oor, noop_cont, nullptr, NOWHEN)

// "accesses" is known here only: directly under the root it is an unknown tag.
#define V6OPER_MANAGER_KIDS(X)                                                                  \
    X(C, lvla, "prefixes", ipv6aclandprefixlist_accesslistmanager_prefixes, noop_cont, nullptr, \
      NOWHEN)                                                                                   \
    X(C, lvla, "usages", ipv6aclandprefixlist_accesslistmanager_usages, noop_cont, nullptr,     \
      NOWHEN)                                                                                   \
    X(C, lvla, "accesses", ipv6aclandprefixlist_accesslistmanager_accesses, noop_cont, nullptr, \
      NOWHEN)

// A leaf that maps to nothing, under its container or list entry.
#define V6OPER_NOOP(X, parent, tag, leaf) \
    X(L, lvla, tag, ipv6aclandprefixlist_##parent##_##leaf, noop_leaf, nullptr, NOWHEN)

// ---- access lists: the only part with IETF counterparts ---------------------

#define V6OPER_ACCESSES_KIDS(X)                                                               \
    X(E, lvla, "access", ipv6aclandprefixlist_accesses_access, map_list, "/access-lists/acl", \
      NOWHEN)

// The container between a list and its entries has no path of its own. The IETF container
// access-list-entries appears just as a part of V6OPER_ACE, in the row of the entry one level
// further down. The name is a direct leaf because the IETF list has a leaf for it, acl-name, below
// the same "/access-lists/acl" that the "access" row maps to.
#define V6OPER_ACCESS_KIDS(X)                                                               \
    X(C, lvla, "access-list-sequences", ipv6aclandprefixlist_access_accesslistsequences,    \
      noop_cont, nullptr, NOWHEN)                                                           \
    X(L, lvla, "access-list-name", ipv6aclandprefixlist_access_accesslistname, direct_leaf, \
      "/access-lists/acl/acl-name", NOWHEN)

// One native sequence stands for one IETF ace. The path lies below the "/access-lists/acl" of the
// enclosing "access" entry, so the two map_list rows nest in the IETF tree as the entries nest in
// the native one.
#define V6OPER_ACCESSLISTSEQUENCES_KIDS(X) \
    X(E, lvla, "access-list-sequence",     \
      ipv6aclandprefixlist_accesslistsequences_accesslistsequence, map_list, V6OPER_ACE, NOWHEN)

// Two leaves of an entry carry an IETF path. With sequence-number 10 and hits 42, the rows direct
// 10 to V6OPER_ACE "/rule-name" and 42 to V6OPER_ACE "/ace-oper-data/match-counter"; the remaining
// leaves are listed so that their tags are known, and they add nothing. A remark between rows must
// be a block comment: the backslashes join the lines before comments are removed, so a // comment
// would swallow all rows after it.
#define V6OPER_ACCESSLISTSEQUENCE_KIDS(X)                                                        \
    X(L, lvla, "sequence-number", ipv6aclandprefixlist_accesslistsequence_sequencenumber,        \
      direct_leaf, V6OPER_ACE "/rule-name", NOWHEN)                                              \
    X(C, lvla, "hw-next-hop-info", ipv6aclandprefixlist_accesslistsequence_hwnexthopinfo,        \
      noop_cont, nullptr, NOWHEN)                                                                \
    V6OPER_NOOP(X, accesslistsequence, "is-ace-type", isacetype)                                 \
    V6OPER_NOOP(X, accesslistsequence, "is-ace-sequence-number", isacesequencenumber)            \
    V6OPER_NOOP(X, accesslistsequence, "is-packet-allow-or-deny", ispacketallowordeny)           \
    V6OPER_NOOP(X, accesslistsequence, "is-ipv6-protocol-type", isipv6protocoltype)              \
    V6OPER_NOOP(X, accesslistsequence, "is-source-address-in-numbers", issourceaddressinnumbers) \
    V6OPER_NOOP(X, accesslistsequence, "is-source-address-prefix-length",                        \
                issourceaddressprefixlength)                                                     \
    V6OPER_NOOP(X, accesslistsequence, "source-mask", sourcemask)                                \
    V6OPER_NOOP(X, accesslistsequence, "is-destination-address-in-numbers",                      \
                isdestinationaddressinnumbers)                                                   \
    V6OPER_NOOP(X, accesslistsequence, "is-destination-address-prefix-length",                   \
                isdestinationaddressprefixlength)                                                \
    V6OPER_NOOP(X, accesslistsequence, "destination-mask", destinationmask)                      \
    V6OPER_NOOP(X, accesslistsequence, "is-source-operator", issourceoperator)                   \
    V6OPER_NOOP(X, accesslistsequence, "is-source-port1", issourceport1)                         \
    V6OPER_NOOP(X, accesslistsequence, "is-source-port2", issourceport2)                         \
    V6OPER_NOOP(X, accesslistsequence, "is-destination-operator", isdestinationoperator)         \
    V6OPER_NOOP(X, accesslistsequence, "is-destination-port1", isdestinationport1)               \
    V6OPER_NOOP(X, accesslistsequence, "is-destination-port2", isdestinationport2)               \
    V6OPER_NOOP(X, accesslistsequence, "is-log-option", islogoption)                             \
    V6OPER_NOOP(X, accesslistsequence, "counter-name", countername)                              \
    V6OPER_NOOP(X, accesslistsequence, "is-tcp-bits-operator", istcpbitsoperator)                \
    V6OPER_NOOP(X, accesslistsequence, "is-tcp-bits", istcpbits)                                 \
    V6OPER_NOOP(X, accesslistsequence, "is-tcp-bits-mask", istcpbitsmask)                        \
    V6OPER_NOOP(X, accesslistsequence, "is-dscp-present", isdscppresent)                         \
    V6OPER_NOOP(X, accesslistsequence, "is-dscp-valu", isdscpvalu)                               \
    V6OPER_NOOP(X, accesslistsequence, "is-precedence-present", isprecedencepresent)             \
    V6OPER_NOOP(X, accesslistsequence, "is-precedence-value", isprecedencevalue)                 \
    V6OPER_NOOP(X, accesslistsequence, "is-header-matches", isheadermatches)                     \
    V6OPER_NOOP(X, accesslistsequence, "is-packet-length-operator", ispacketlengthoperator)      \
    V6OPER_NOOP(X, accesslistsequence, "is-packet-length-start", ispacketlengthstart)            \
    V6OPER_NOOP(X, accesslistsequence, "is-packet-length-end", ispacketlengthend)                \
    V6OPER_NOOP(X, accesslistsequence, "is-time-to-live-operator", istimetoliveoperator)         \
    V6OPER_NOOP(X, accesslistsequence, "is-time-to-live-start", istimetolivestart)               \
    V6OPER_NOOP(X, accesslistsequence, "is-time-to-live-end", istimetoliveend)                   \
    V6OPER_NOOP(X, accesslistsequence, "no-stats", nostats)                                      \
    X(L, lvla, "hits", ipv6aclandprefixlist_accesslistsequence_hits, direct_leaf,                \
      V6OPER_ACE "/ace-oper-data/match-counter", NOWHEN)                                         \
    V6OPER_NOOP(X, accesslistsequence, "capture", capture)                                       \
    V6OPER_NOOP(X, accesslistsequence, "is-icmp-message-off", isicmpmessageoff)                  \
    V6OPER_NOOP(X, accesslistsequence, "is-comment-for-entry", iscommentforentry)                \
    V6OPER_NOOP(X, accesslistsequence, "next-hop-type", nexthoptype)                             \
    V6OPER_NOOP(X, accesslistsequence, "is-flow-id", isflowid)                                   \
    V6OPER_NOOP(X, accesslistsequence, "source-prefix-group", sourceprefixgroup)                 \
    V6OPER_NOOP(X, accesslistsequence, "destination-prefix-group", destinationprefixgroup)       \
    V6OPER_NOOP(X, accesslistsequence, "source-port-group", sourceportgroup)                     \
    V6OPER_NOOP(X, accesslistsequence, "destination-port-group", destinationportgroup)           \
    /* The list's name comes from the access entry, not from here. */                            \
    V6OPER_NOOP(X, accesslistsequence, "acl-name", aclname)                                      \
    X(E, lvla, "next-hop-info", ipv6aclandprefixlist_accesslistsequence_nexthopinfo, noop_list,  \
      nullptr, NOWHEN)

// Children of the single hw-next-hop-info container. The tags "next-hop" and "vrf-name" occur
// again in the next-hop-info list, and the parent part keeps them apart at the same level:
// ipv6aclandprefixlist_hwnexthopinfo_nexthop here, ipv6aclandprefixlist_nexthopinfo_nexthop there.
// The last row has no backslash, so a row added after it needs one on the line before.
#define V6OPER_HWNEXTHOPINFO_KIDS(X)                   \
    V6OPER_NOOP(X, hwnexthopinfo, "type", type)        \
    V6OPER_NOOP(X, hwnexthopinfo, "next-hop", nexthop) \
    V6OPER_NOOP(X, hwnexthopinfo, "table-id", tableid) \
    V6OPER_NOOP(X, hwnexthopinfo, "vrf-name", vrfname)

// Children of a list entry, not of a container: the parent row is of kind E with noop_list, so an
// ace may hold several of these. None of them has a path, so the number of next hops makes no
// difference to the IETF output.
#define V6OPER_NEXTHOPINFO_KIDS(X)                       \
    V6OPER_NOOP(X, nexthopinfo, "next-hop", nexthop)     \
    V6OPER_NOOP(X, nexthopinfo, "vrf-name", vrfname)     \
    V6OPER_NOOP(X, nexthopinfo, "track-name", trackname) \
    V6OPER_NOOP(X, nexthopinfo, "status", status)        \
    V6OPER_NOOP(X, nexthopinfo, "at-status", atstatus)   \
    V6OPER_NOOP(X, nexthopinfo, "acl-nh-exist", aclnhexist)

// ---- prefix lists and usages: walked, mapped to nothing ---------------------

#define V6OPER_PREFIXES_KIDS(X) \
    X(E, lvla, "prefix", ipv6aclandprefixlist_prefixes_prefix, noop_list, nullptr, NOWHEN)

// The same shape as the children of "access", but the name is dropped here. The "prefix" entry
// above it is a noop_list without a path, so there is no IETF list entry that a name could belong
// to.
#define V6OPER_PREFIX_KIDS(X)                                                            \
    X(C, lvla, "prefix-list-sequences", ipv6aclandprefixlist_prefix_prefixlistsequences, \
      noop_cont, nullptr, NOWHEN)                                                        \
    V6OPER_NOOP(X, prefix, "prefix-list-name", prefixlistname)

// The counterpart of access-list-sequence, with noop_list and a null path in place of map_list and
// V6OPER_ACE. That difference in the entry's row keeps prefix list sequences from turning into
// aces.
#define V6OPER_PREFIXLISTSEQUENCES_KIDS(X) \
    X(E, lvla, "prefix-list-sequence",     \
      ipv6aclandprefixlist_prefixlistsequences_prefixlistsequence, noop_list, nullptr, NOWHEN)

// A prefix list's "hits" and "sequence-number" have no IETF counterpart.
#define V6OPER_PREFIXLISTSEQUENCE_KIDS(X)                                                 \
    V6OPER_NOOP(X, prefixlistsequence, "sequence-number", sequencenumber)                 \
    V6OPER_NOOP(X, prefixlistsequence, "is-ace-type", isacetype)                          \
    V6OPER_NOOP(X, prefixlistsequence, "is-ace-sequence-number", isacesequencenumber)     \
    V6OPER_NOOP(X, prefixlistsequence, "is-packet-allow-or-deny", ispacketallowordeny)    \
    V6OPER_NOOP(X, prefixlistsequence, "is-address-in-numbers", isaddressinnumbers)       \
    V6OPER_NOOP(X, prefixlistsequence, "is-address-mask-length", isaddressmasklength)     \
    V6OPER_NOOP(X, prefixlistsequence, "is-length-operator", islengthoperator)            \
    V6OPER_NOOP(X, prefixlistsequence, "is-packet-minimum-length", ispacketminimumlength) \
    V6OPER_NOOP(X, prefixlistsequence, "is-packet-maximum-length", ispacketmaximumlength) \
    V6OPER_NOOP(X, prefixlistsequence, "hits", hits)                                      \
    V6OPER_NOOP(X, prefixlistsequence, "is-comment-for-entry", iscommentforentry)         \
    V6OPER_NOOP(X, prefixlistsequence, "acl-name", aclname)

// The entry's leaves below take "usage" as their parent part. The usage's list name thus becomes
// ipv6aclandprefixlist_usage_accesslistname and cannot be confused with
// ipv6aclandprefixlist_access_accesslistname, which does map to acl-name.
#define V6OPER_USAGES_KIDS(X) \
    X(E, lvla, "usage", ipv6aclandprefixlist_usages_usage, noop_list, nullptr, NOWHEN)

// A usage's "access-list-name" names no IETF list.
#define V6OPER_USAGE_KIDS(X)                                  \
    V6OPER_NOOP(X, usage, "node-name", nodename)              \
    V6OPER_NOOP(X, usage, "application-id", applicationid)    \
    V6OPER_NOOP(X, usage, "access-list-name", accesslistname) \
    V6OPER_NOOP(X, usage, "usage-details", usagedetails)

// ---- out-of-resource counts: walked, mapped to nothing ----------------------

#define V6OPER_OOR_KIDS(X)                                                                       \
    X(C, lvla, "details", ipv6aclandprefixlist_oor_details, noop_cont, nullptr, NOWHEN)          \
    X(C, lvla, "prefix-list-summary", ipv6aclandprefixlist_oor_prefixlistsummary, noop_cont,     \
      nullptr, NOWHEN)                                                                           \
    X(C, lvla, "oor-accesses", ipv6aclandprefixlist_oor_ooraccesses, noop_cont, nullptr, NOWHEN) \
    X(C, lvla, "oor-prefixes", ipv6aclandprefixlist_oor_oorprefixes, noop_cont, nullptr, NOWHEN) \
    X(C, lvla, "access-list-summary", ipv6aclandprefixlist_oor_accesslistsummary, noop_cont,     \
      nullptr, NOWHEN)

// The eight count leaves, tags exactly as the model writes them.  Under the
// three "details" containers their tails are alike (parent "details"), so
// the level tells them apart: lvla under "oor", lvlb under
// "prefix-list-summary", lvlc under "access-list-summary".
#define V6OPER_COUNTS(X, lvl, parent)                                                        \
    X(L, lvl, "is-default-maximum-configurable-ac-ls",                                       \
      ipv6aclandprefixlist_##parent##_isdefaultmaximumconfigurableacls, noop_leaf, nullptr,  \
      NOWHEN)                                                                                \
    X(L, lvl, "is-default-maximum-configurable-ac-es",                                       \
      ipv6aclandprefixlist_##parent##_isdefaultmaximumconfigurableaces, noop_leaf, nullptr,  \
      NOWHEN)                                                                                \
    X(L, lvl, "is-current-configured-ac-ls",                                                 \
      ipv6aclandprefixlist_##parent##_iscurrentconfiguredacls, noop_leaf, nullptr, NOWHEN)   \
    X(L, lvl, "is-current-configured-aces",                                                  \
      ipv6aclandprefixlist_##parent##_iscurrentconfiguredaces, noop_leaf, nullptr, NOWHEN)   \
    X(L, lvl, "is-current-maximum-configurable-acls",                                        \
      ipv6aclandprefixlist_##parent##_iscurrentmaximumconfigurableacls, noop_leaf, nullptr,  \
      NOWHEN)                                                                                \
    X(L, lvl, "is-current-maximum-configurable-aces",                                        \
      ipv6aclandprefixlist_##parent##_iscurrentmaximumconfigurableaces, noop_leaf, nullptr,  \
      NOWHEN)                                                                                \
    X(L, lvl, "is-maximum-configurable-ac-ls",                                               \
      ipv6aclandprefixlist_##parent##_ismaximumconfigurableacls, noop_leaf, nullptr, NOWHEN) \
    X(L, lvl, "is-maximum-configurable-ac-es",                                               \
      ipv6aclandprefixlist_##parent##_ismaximumconfigurableaces, noop_leaf, nullptr, NOWHEN)

// The parent part is "details" and does not mention "oor", so the first count is
// ipv6aclandprefixlist_details_isdefaultmaximumconfigurableacls, exactly as under both summaries.
// A further container called "details" with these counts would need a level not yet taken.
#define V6OPER_OOR_DETAILS_KIDS(X) V6OPER_COUNTS(X, lvla, details)

// The two summaries share one shape: a "details" container of counts.
#define V6OPER_SUMMARY(X, summary) \
    X(C, lvla, "details", ipv6aclandprefixlist_##summary##_details, noop_cont, nullptr, NOWHEN)
// The "details" container itself can stay at lvla, because its parent part differs:
// prefixlistsummary_details here, accesslistsummary_details and oor_details for the other two. The
// clash starts one step lower, at the leaves.
#define V6OPER_PREFIXLISTSUMMARY_KIDS(X) V6OPER_SUMMARY(X, prefixlistsummary)
// The level given here applies to the leaves and not to the container that holds them. Going back
// to lvla would give these eight rows the same level and identifiers as the ones directly under
// "oor".
#define V6OPER_PREFIXLISTSUMMARY_DETAILS_KIDS(X) V6OPER_COUNTS(X, lvlb, details)
// Expands to one row, ipv6aclandprefixlist_accesslistsummary_details. Its children are in the next
// macro, since a _KIDS macro goes down a single level.
#define V6OPER_ACCESSLISTSUMMARY_KIDS(X) V6OPER_SUMMARY(X, accesslistsummary)
// These rows differ from those of the prefix list summary in nothing but the level, so the two
// must not be merged or given the same letter.
#define V6OPER_ACCESSLISTSUMMARY_DETAILS_KIDS(X) V6OPER_COUNTS(X, lvlc, details)

// The two lists share one shape too: an entry holds the name of an access
// or prefix list (which names no IETF list), then the counts.
#define V6OPER_OORLIST(X, tag, list, entry) \
    X(E, lvla, tag, ipv6aclandprefixlist_##list##_##entry, noop_list, nullptr, NOWHEN)
// Yields nine rows, the name and then the eight counts. The counts can use lvla for both lists
// because the parent part is the entry's own name and not "details". The arguments entry and name
// are passed on here without ##, so they are macro-expanded on the way; neither may be the name of
// a defined macro, or the identifiers would change.
#define V6OPER_OORENTRY(X, name_tag, entry, name) \
    V6OPER_NOOP(X, entry, name_tag, name)         \
    V6OPER_COUNTS(X, lvla, entry)
// The plural token is the container and the singular one its entry, so the row's identifier is
// ipv6aclandprefixlist_ooraccesses_ooraccess. The tag is passed separately because it has hyphens,
// which an identifier cannot have.
#define V6OPER_OORACCESSES_KIDS(X) V6OPER_OORLIST(X, "oor-access", ooraccesses, ooraccess)
// Gives ipv6aclandprefixlist_ooraccess_accesslistname first, then counts such as
// ipv6aclandprefixlist_ooraccess_iscurrentconfiguredaces.
#define V6OPER_OORACCESS_KIDS(X) V6OPER_OORENTRY(X, "access-list-name", ooraccess, accesslistname)
// These entries are separate from the "prefix" entries under the access list manager: the
// identifier is oorprefixes_oorprefix after the root's name, there it is prefixes_prefix.
#define V6OPER_OORPREFIXES_KIDS(X) V6OPER_OORLIST(X, "oor-prefix", oorprefixes, oorprefix)
// The tag "prefix-list-name" also occurs under "prefix"; the parent part oorprefix keeps the two
// handlers distinct.
#define V6OPER_OORPREFIX_KIDS(X) V6OPER_OORENTRY(X, "prefix-list-name", oorprefix, prefixlistname)

// Every node of the model, the root included: one node handler each.
#define V6OPER_ALL_NODES(X)                  \
    V6OPER_ROOT(X)                           \
    V6OPER_ROOT_KIDS(X)                      \
    V6OPER_MANAGER_KIDS(X)                   \
    V6OPER_ACCESSES_KIDS(X)                  \
    V6OPER_ACCESS_KIDS(X)                    \
    V6OPER_ACCESSLISTSEQUENCES_KIDS(X)       \
    V6OPER_ACCESSLISTSEQUENCE_KIDS(X)        \
    V6OPER_HWNEXTHOPINFO_KIDS(X)             \
    V6OPER_NEXTHOPINFO_KIDS(X)               \
    V6OPER_PREFIXES_KIDS(X)                  \
    V6OPER_PREFIX_KIDS(X)                    \
    V6OPER_PREFIXLISTSEQUENCES_KIDS(X)       \
    V6OPER_PREFIXLISTSEQUENCE_KIDS(X)        \
    V6OPER_USAGES_KIDS(X)                    \
    V6OPER_USAGE_KIDS(X)                     \
    V6OPER_OOR_KIDS(X)                       \
    V6OPER_OOR_DETAILS_KIDS(X)               \
    V6OPER_PREFIXLISTSUMMARY_KIDS(X)         \
    V6OPER_PREFIXLISTSUMMARY_DETAILS_KIDS(X) \
    V6OPER_OORACCESSES_KIDS(X)               \
    V6OPER_OORACCESS_KIDS(X)                 \
    V6OPER_OORPREFIXES_KIDS(X)               \
    V6OPER_OORPREFIX_KIDS(X)                 \
    V6OPER_ACCESSLISTSUMMARY_KIDS(X)         \
    V6OPER_ACCESSLISTSUMMARY_DETAILS_KIDS(X)

extern "C" {
// Expands YMAP_NATIVE_DECL once for each row. The macro's name is passed without parentheses, so
// it stays unexpanded until a row supplies its seven arguments. Nothing separates the rows, so the
// macro has to bring its own semicolon. Inside extern "C" the names are not mangled and cannot be
// overloaded, which is one more reason for level and identifier to be unique together. A new row
// in an existing _KIDS macro is picked up here by itself, but a new _KIDS macro must also be added
// to V6OPER_ALL_NODES, or its nodes get no declaration.
V6OPER_ALL_NODES(YMAP_NATIVE_DECL)
}

#endif
