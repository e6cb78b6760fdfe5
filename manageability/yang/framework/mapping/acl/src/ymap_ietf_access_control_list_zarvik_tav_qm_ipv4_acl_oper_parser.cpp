// Walkers, leaf wrappers and augment hooks of the native IPv4 ACL
// operational model, built from the model table.  The walkers below the
// root and the leaf wrappers are descriptors the engine runs (each with its
// own trace name and log-site words); the root walker and the hooks are
// exported functions.  Children are dispatched only in an operational read.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("parser")
#include "ymap_native_ipv4_oper.h"

static const ymap_native::Model kModel{ZARVIK_IPV4_ACL_OPER_NS, true};

#define V4OPER_MANAGER "/ipv4-acl-and-prefix-list/access-list-manager"
#define V4OPER_ACCESS_PATH V4OPER_MANAGER "/accesses/access"
#define V4OPER_SEQUENCE_PATH V4OPER_ACCESS_PATH "/access-list-sequences/access-list-sequence"
#define V4OPER_PREFIX_PATH V4OPER_MANAGER "/prefixes/prefix"

// Access lists and everything below them.
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistsequence_hwnexthopinfo,
                      V4OPER_HWNEXTHOPINFO_KIDS)
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_accesslistsequence_nexthopinfo,
                 V4OPER_SEQUENCE_PATH "/next-hop-info", V4OPER_NEXTHOPINFO_KIDS)
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_accesslistsequences_accesslistsequence,
                 V4OPER_SEQUENCE_PATH, V4OPER_ACCESSLISTSEQUENCE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_access_accesslistsequences,
                      V4OPER_ACCESSLISTSEQUENCES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_accesses_access, V4OPER_ACCESS_PATH, V4OPER_ACCESS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistmanager_accesses, V4OPER_ACCESSES_KIDS)

// Prefix lists.
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_prefixlistsequences_prefixlistsequence,
                 V4OPER_PREFIX_PATH "/prefix-list-sequences/prefix-list-sequence",
                 V4OPER_PREFIXLISTSEQUENCE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_prefix_prefixlistsequences,
                      V4OPER_PREFIXLISTSEQUENCES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_prefixes_prefix, V4OPER_PREFIX_PATH, V4OPER_PREFIX_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistmanager_prefixes, V4OPER_PREFIXES_KIDS)

// Usages.
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_usages_usage, V4OPER_MANAGER "/usages/usage",
                 V4OPER_USAGE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistmanager_usages, V4OPER_USAGES_KIDS)

YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistmanager, V4OPER_ACCESSLISTMANAGER_KIDS)

// The oor counters.
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_oor_details, V4OPER_OOR_DETAILS_KIDS)
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_oorprefixes_oorprefix,
                 "/ipv4-acl-and-prefix-list/oor/oor-prefixes/oor-prefix", V4OPER_OORPREFIX_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_oor_oorprefixes, V4OPER_OORPREFIXES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_ooraccesses_ooraccess,
                 "/ipv4-acl-and-prefix-list/oor/oor-accesses/oor-access", V4OPER_OORACCESS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_oor_ooraccesses, V4OPER_OORACCESSES_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistsummary_details,
                      V4OPER_ACCESSLISTSUMMARY_DETAILS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_oor_accesslistsummary,
                      V4OPER_ACCESSLISTSUMMARY_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_prefixlistsummary_details,
                      V4OPER_PREFIXLISTSUMMARY_DETAILS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_oor_prefixlistsummary,
                      V4OPER_PREFIXLISTSUMMARY_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_oor, V4OPER_OOR_KIDS)

// The root.
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist, V4OPER_ROOT_KIDS)

// Entry point of a native IPv4 operational tree.
YMAP_NATIVE_ROOT(ipv4aclandprefixlist)
