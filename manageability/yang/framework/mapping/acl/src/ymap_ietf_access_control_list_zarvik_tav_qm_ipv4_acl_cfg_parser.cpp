// Walkers, leaf wrappers and augment hooks of the native IPv4 ACL
// configuration model, built from the model table.  The walkers below the
// root and the leaf wrappers are descriptors the engine runs (each with its
// own trace name and log-site words); the root walker and the hooks are
// exported functions.
#define YMAP_SRC_PATH V4CFG_SRC("parser")
#include "ymap_native_ipv4_cfg.h"

using ymap_native::Child;
using ymap_native::Node;

static const ymap_native::Model kModel{ZARVIK_IPV4_ACL_CFG_NS, false};

#define V4CFG_NAME(x) YMAP_NATIVE_STR(V4CFG(x))

// Leaf wrappers of a table's leaf rows.
#define V4CFG_WRAPPER_L(tail)                                                                  \
    static constinit Node n_##tail = ymap_native::leaf(V4CFG_NAME(lvla_##tail), YMAP_SRC_PATH, \
                                                       &kModel, &V4CFGH(leaf_lvla_##tail));
#define V4CFG_WRAPPER_C(tail)
#define V4CFG_WRAPPER_E(tail)
#define V4CFG_WRAPPER(k, tag, tail, tmpl, path, when) V4CFG_WRAPPER_##k(tail)

#define V4CFG_CHILD(k, tag, tail, tmpl, path, when) {tag, &n_##tail},

// A container or list entry: its hook, the wrappers of its leaves, its
// dispatch table and its walker.  Children are defined before their parents.
#define V4CFG_TABLE(tail, KIDS)                           \
    YMAP_NATIVE_HOOK(V4CFG(lvla_##tail##_parse_augments)) \
    KIDS(V4CFG_WRAPPER)                                   \
    static const Child k_##tail[] = {KIDS(V4CFG_CHILD)};

#define V4CFG_CONTAINER(tail, KIDS)                                                           \
    V4CFG_TABLE(tail, KIDS)                                                                   \
    static constinit Node n_##tail = ymap_native::container(                                  \
        V4CFG_NAME(lvla_##tail), YMAP_SRC_PATH, &kModel, &V4CFGH(cont_lvla_##tail), k_##tail, \
        &V4CFGH(lvla_##tail##_parse_augments));

#define V4CFG_LIST(tail, list_path, KIDS)                                                      \
    V4CFG_TABLE(tail, KIDS)                                                                    \
    static constinit Node n_##tail = ymap_native::list(                                        \
        V4CFG_NAME(lvla_##tail), YMAP_SRC_PATH, &kModel, list_path, &V4CFGH(list_lvla_##tail), \
        k_##tail, &V4CFGH(lvla_##tail##_parse_augments));

#define V4CFG_ENTRY_PATH \
    "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry"

// The access-list entry and everything below it.
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_sourcenetwork, V4CFG_SOURCENETWORK_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_destinationnetwork,
                V4CFG_DESTINATIONNETWORK_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_sourceport, V4CFG_SOURCEPORT_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_destinationport, V4CFG_DESTINATIONPORT_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_icmp, V4CFG_ICMP_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_tcp, V4CFG_TCP_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_packetlength, V4CFG_PACKETLENGTH_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_timetolive, V4CFG_TIMETOLIVE_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_nexthop_nexthop1, V4CFG_NEXTHOP1_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_nexthop_nexthop2, V4CFG_NEXTHOP2_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_nexthop_nexthop3, V4CFG_NEXTHOP3_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_nexthop, V4CFG_NEXTHOP_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesslistentry_dscp, V4CFG_DSCP_KIDS)
V4CFG_LIST(ipv4aclandprefixlist_accesslistentries_accesslistentry, V4CFG_ENTRY_PATH,
           V4CFG_ACCESSLISTENTRY_KIDS)

// Access lists.
V4CFG_CONTAINER(ipv4aclandprefixlist_access_accesslistentries, V4CFG_ACCESSLISTENTRIES_KIDS)
V4CFG_LIST(ipv4aclandprefixlist_accesses_access, "/ipv4-acl-and-prefix-list/accesses/access",
           V4CFG_ACCESS_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_accesses, V4CFG_ACCESSES_KIDS)

// Prefix lists and log-update.
V4CFG_LIST(ipv4aclandprefixlist_prefixlistentries_prefixlistentry,
           "/ipv4-acl-and-prefix-list/prefixes/prefix/prefix-list-entries/prefix-list-entry",
           V4CFG_PREFIXLISTENTRY_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_prefix_prefixlistentries, V4CFG_PREFIXLISTENTRIES_KIDS)
V4CFG_LIST(ipv4aclandprefixlist_prefixes_prefix, "/ipv4-acl-and-prefix-list/prefixes/prefix",
           V4CFG_PREFIX_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_prefixes, V4CFG_PREFIXES_KIDS)
V4CFG_CONTAINER(ipv4aclandprefixlist_logupdate, V4CFG_LOGUPDATE_KIDS)

// The root.
V4CFG_CONTAINER(ipv4aclandprefixlist, V4CFG_ROOT_KIDS)

// Entry point of a native IPv4 configuration tree.
YMAP_EXPORT uint32_t V4CFG(lvla_ipv4aclandprefixlist)(vmk_map_ctx *ctx, vmk_datatree_node *node,
                                                      vmk_datatree *out) {
    return ymap_native::walk(n_ipv4aclandprefixlist, ctx, node, out);
}
