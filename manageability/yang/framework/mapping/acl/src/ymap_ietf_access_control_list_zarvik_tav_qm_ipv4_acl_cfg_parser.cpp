// Walkers, leaf wrappers and augment hooks of the native IPv4 ACL
// configuration model, built from the model table.  The walkers below the
// root and the leaf wrappers are descriptors the engine runs (each with its
// own trace name and log-site words); the root walker and the hooks are
// exported functions.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("parser")
#include "ymap_native_ipv4_cfg.h"

static const ymap_native::Model kModel{ZARVIK_IPV4_ACL_CFG_NS, false};


#define V4CFG_ENTRY_PATH \
    "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry"

// The access-list entry and everything below it.
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_sourcenetwork, V4CFG_SOURCENETWORK_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_destinationnetwork,
                V4CFG_DESTINATIONNETWORK_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_sourceport, V4CFG_SOURCEPORT_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_destinationport, V4CFG_DESTINATIONPORT_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_icmp, V4CFG_ICMP_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_tcp, V4CFG_TCP_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_packetlength, V4CFG_PACKETLENGTH_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_timetolive, V4CFG_TIMETOLIVE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_nexthop_nexthop1, V4CFG_NEXTHOP1_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_nexthop_nexthop2, V4CFG_NEXTHOP2_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_nexthop_nexthop3, V4CFG_NEXTHOP3_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_nexthop, V4CFG_NEXTHOP_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesslistentry_dscp, V4CFG_DSCP_KIDS)
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_accesslistentries_accesslistentry, V4CFG_ENTRY_PATH,
           V4CFG_ACCESSLISTENTRY_KIDS)

// Access lists.
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_access_accesslistentries, V4CFG_ACCESSLISTENTRIES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_accesses_access, "/ipv4-acl-and-prefix-list/accesses/access",
           V4CFG_ACCESS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_accesses, V4CFG_ACCESSES_KIDS)

// Prefix lists and log-update.
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_prefixlistentries_prefixlistentry,
           "/ipv4-acl-and-prefix-list/prefixes/prefix/prefix-list-entries/prefix-list-entry",
           V4CFG_PREFIXLISTENTRY_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_prefix_prefixlistentries, V4CFG_PREFIXLISTENTRIES_KIDS)
YMAP_NATIVE_LIST(lvla, ipv4aclandprefixlist_prefixes_prefix, "/ipv4-acl-and-prefix-list/prefixes/prefix",
           V4CFG_PREFIX_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_prefixes, V4CFG_PREFIXES_KIDS)
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist_logupdate, V4CFG_LOGUPDATE_KIDS)

// The root.
YMAP_NATIVE_CONTAINER(lvla, ipv4aclandprefixlist, V4CFG_ROOT_KIDS)

// Entry point of a native IPv4 configuration tree.
YMAP_NATIVE_ROOT(ipv4aclandprefixlist)
