// Walkers, leaf wrappers and augment hooks of the native IPv6 ACL
// configuration model, built from the model table.  The walkers below the
// root and the leaf wrappers are descriptors the engine runs (each with its
// own trace name and log-site words); the root walker and the hooks are
// exported functions.  The walk is the same for every request kind.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("parser")
#include "ymap_native_ipv6_cfg.h"

static const ymap_native::Model kModel{ZARVIK_IPV6_ACL_CFG_NS, false};

// The access-list entry and everything below it.
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_sourcenetwork,
                      V6CFG_SOURCENETWORK_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_destinationnetwork,
                      V6CFG_DESTINATIONNETWORK_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_sourceport, V6CFG_SOURCEPORT_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_destinationport,
                      V6CFG_DESTINATIONPORT_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_icmp, V6CFG_ICMP_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_tcp, V6CFG_TCP_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_packetlength,
                      V6CFG_PACKETLENGTH_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_timetolive, V6CFG_TIMETOLIVE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_nexthop_nexthop1, V6CFG_NEXTHOP1_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_nexthop_nexthop2, V6CFG_NEXTHOP2_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_nexthop_nexthop3, V6CFG_NEXTHOP3_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_nexthop, V6CFG_NEXTHOP_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesslistentry_headerflags, V6CFG_HEADERFLAGS_KIDS)
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_accesslistentries_accesslistentry, V6CFG_ENTRY_PATH,
                 V6CFG_ACCESSLISTENTRY_KIDS)

// Access lists.
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_access_accesslistentries,
                      V6CFG_ACCESSLISTENTRIES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_accesses_access, "/ipv6-acl-and-prefix-list/accesses/access",
                 V6CFG_ACCESS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_accesses, V6CFG_ACCESSES_KIDS)

// Prefix lists and log-update.
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_prefixlistentries_prefixlistentry,
                 "/ipv6-acl-and-prefix-list/prefixes/prefix/prefix-list-entries/prefix-list-entry",
                 V6CFG_PREFIXLISTENTRY_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_prefix_prefixlistentries,
                      V6CFG_PREFIXLISTENTRIES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv6aclandprefixlist_prefixes_prefix, "/ipv6-acl-and-prefix-list/prefixes/prefix",
                 V6CFG_PREFIX_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_prefixes, V6CFG_PREFIXES_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist_logupdate, V6CFG_LOGUPDATE_KIDS)

// The root.
YMAP_NATIVE_CONTAINER(lvla, ipv6aclandprefixlist, V6CFG_ROOT_KIDS)

// Entry point of a native IPv6 configuration tree.
YMAP_NATIVE_ROOT(ipv6aclandprefixlist)
