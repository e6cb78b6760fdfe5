// Walkers, leaf wrappers and augment hooks of the native IPv6 ACL
// operational model, built from the model table.  The walkers below the
// root and the leaf wrappers are descriptors the engine runs (each with its
// own trace name and log-site words); the root walker and the hooks are
// exported functions.  The model's children are dispatched only in an
// operational read.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("parser")
#include "ymap_native_ipv6_oper.h"

static const ymap_native::Model kModel{ZARVIK_IPV6_ACL_OPER_NS, true};

#define V6OPER_ACCESS_PATH V6OPER_MGR "/accesses/access"
#define V6OPER_SEQUENCE_PATH V6OPER_ACCESS_PATH "/access-list-sequences/access-list-sequence"
#define V6OPER_PREFIX_PATH V6OPER_MGR "/prefixes/prefix"

// Access lists, their entries and the entries' next-hop data.
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistsequence_hwnexthopinfo,
                      V6OPER_HWNEXTHOPINFO_KIDS)
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_accesslistsequence_nexthopinfo,
                 V6OPER_SEQUENCE_PATH "/next-hop-info", V6OPER_NEXTHOPINFO_KIDS)
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_accesslistsequences_accesslistsequence,
                 V6OPER_SEQUENCE_PATH, V6OPER_ACCESSLISTSEQUENCE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_access_accesslistsequences,
                      V6OPER_ACCESSLISTSEQUENCES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_accesses_access, V6OPER_ACCESS_PATH, V6OPER_ACCESS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistmanager_accesses, V6OPER_ACCESSES_KIDS)

// Prefix lists.
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_prefixlistsequences_prefixlistsequence,
                 V6OPER_PREFIX_PATH "/prefix-list-sequences/prefix-list-sequence",
                 V6OPER_PREFIXLISTSEQUENCE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_prefix_prefixlistsequences,
                      V6OPER_PREFIXLISTSEQUENCES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_prefixes_prefix, V6OPER_PREFIX_PATH, V6OPER_PREFIX_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistmanager_prefixes, V6OPER_PREFIXES_KIDS)

// Usages.
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_usages_usage, V6OPER_MGR "/usages/usage",
                 V6OPER_USAGE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistmanager_usages, V6OPER_USAGES_KIDS)

YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistmanager, V6OPER_MANAGER_KIDS)

// Out-of-resource counts.
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_oor_details, V6OPER_OOR_DETAILS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_prefixlistsummary_details,
                      V6OPER_PREFIXLISTSUMMARY_DETAILS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_oor_prefixlistsummary,
                      V6OPER_PREFIXLISTSUMMARY_KIDS)
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_ooraccesses_ooraccess,
                 V6OPER_OOR "/oor-accesses/oor-access", V6OPER_OORACCESS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_oor_ooraccesses, V6OPER_OORACCESSES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_oorprefixes_oorprefix,
                 V6OPER_OOR "/oor-prefixes/oor-prefix", V6OPER_OORPREFIX_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_oor_oorprefixes, V6OPER_OORPREFIXES_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistsummary_details,
                      V6OPER_ACCESSLISTSUMMARY_DETAILS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_oor_accesslistsummary,
                      V6OPER_ACCESSLISTSUMMARY_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_oor, V6OPER_OOR_KIDS)

// The root.
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist, V6OPER_ROOT_KIDS)

// Entry point of a native IPv6 operational tree.
YMAP_NATIVE_ROOT(ipv6aclandprefixlist)
