// The native Ethernet-services ACL configuration model
// "Zarvik-TAV-QM-es-acl-cfg" as data: for every container and list entry
// its children in dispatch order, one row each (the row format is
// ymap_native.h's).  The _parser file builds the walkers from these rows,
// the _auto file the node handlers, the _man file holds the hand-written
// handlers (grant, the four MAC leaves, the list name).
#ifndef YMAP_NATIVE_ES_CFG_H
#define YMAP_NATIVE_ES_CFG_H

#include "ymap_native.h"

#ifdef YMAP_NATIVE_P
#error one native model per translation unit
#endif
#define YMAP_NATIVE_P(x) ymap_qi_ietf_access_control_list_zarviktavqmesaclcfg_##x
#define YMAP_NATIVE_SRC(kind)                       \
    "manageability/yang/framework/mapping/acl/src/" \
    "ymap_ietf_access_control_list_zarvik_tav_qm_es_acl_cfg_" kind
#define ESCFG(x) YMAP_NATIVE_P(x)

#define ESCFG_ACE "/access-lists/acl/access-list-entries/ace"

// The root container's own handler (it is nobody's child).
#define ESCFG_ROOT(X) X(C, lvla, "es-acl", esacl, noop_cont, nullptr, NOWHEN)

#define ESCFG_ROOT_KIDS(X) \
    X(C, lvla, "accesses", esacl_accesses, map_cont, "/access-lists", NOWHEN)

#define ESCFG_ACCESSES_KIDS(X) \
    X(E, lvla, "access", esacl_accesses_access, map_list, "/access-lists/acl", NOWHEN)

#define ESCFG_ACCESS_KIDS(X)                                                   \
    X(C, lvla, "access-list-entries", esacl_access_accesslistentries, map_cont, \
      "/access-lists/acl/access-list-entries", NOWHEN)                          \
    X(L, lvla, "name", esacl_access_name, forward_leaf, nullptr, NOWHEN)

#define ESCFG_ACCESSLISTENTRIES_KIDS(X)                                                     \
    X(E, lvla, "access-list-entry", esacl_accesslistentries_accesslistentry, map_list, ESCFG_ACE, \
      NOWHEN)

#define ESCFG_ACCESSLISTENTRY_KIDS(X)                                                          \
    X(L, lvla, "sequence-number", esacl_accesslistentry_sequencenumber, direct_leaf,           \
      ESCFG_ACE "/rule-name", NOWHEN)                                                          \
    X(L, lvla, "grant", esacl_accesslistentry_grant, forward_leaf, nullptr, NOWHEN)            \
    X(C, lvla, "source-network", esacl_accesslistentry_sourcenetwork, noop_cont, nullptr, NOWHEN) \
    X(C, lvla, "destination-network", esacl_accesslistentry_destinationnetwork, noop_cont,     \
      nullptr, NOWHEN)                                                                         \
    X(L, lvla, "vlan1", esacl_accesslistentry_vlan1, noop_leaf, nullptr, NOWHEN)               \
    X(L, lvla, "vlan2", esacl_accesslistentry_vlan2, noop_leaf, nullptr, NOWHEN)               \
    X(L, lvla, "cos", esacl_accesslistentry_cos, noop_leaf, nullptr, NOWHEN)                   \
    X(L, lvla, "dei", esacl_accesslistentry_dei, noop_leaf, nullptr, NOWHEN)                   \
    X(L, lvla, "inner-vlan1", esacl_accesslistentry_innervlan1, noop_leaf, nullptr, NOWHEN)    \
    X(L, lvla, "inner-vlan2", esacl_accesslistentry_innervlan2, noop_leaf, nullptr, NOWHEN)    \
    X(L, lvla, "inner-cos", esacl_accesslistentry_innercos, noop_leaf, nullptr, NOWHEN)        \
    X(L, lvla, "inner-dei", esacl_accesslistentry_innerdei, noop_leaf, nullptr, NOWHEN)        \
    X(L, lvla, "remark", esacl_accesslistentry_remark, noop_leaf, nullptr, NOWHEN)             \
    X(L, lvla, "ether-type-number", esacl_accesslistentry_ethertypenumber, noop_leaf, nullptr, \
      NOWHEN)                                                                                  \
    X(L, lvla, "capture", esacl_accesslistentry_capture, noop_leaf, nullptr, NOWHEN)           \
    X(L, lvla, "log-option", esacl_accesslistentry_logoption, noop_leaf, nullptr, NOWHEN)      \
    X(L, lvla, "sequence-str", esacl_accesslistentry_sequencestr, noop_leaf, nullptr, NOWHEN)

#define ESCFG_SOURCENETWORK_KIDS(X)                                                           \
    X(L, lvla, "source-address", esacl_sourcenetwork_sourceaddress, forward_leaf, nullptr,    \
      NOWHEN)                                                                                 \
    X(L, lvla, "source-wild-card-bits", esacl_sourcenetwork_sourcewildcardbits, forward_leaf, \
      nullptr, NOWHEN)

#define ESCFG_DESTINATIONNETWORK_KIDS(X)                                                   \
    X(L, lvla, "destination-address", esacl_destinationnetwork_destinationaddress,         \
      forward_leaf, nullptr, NOWHEN)                                                       \
    X(L, lvla, "destination-wild-card-bits", esacl_destinationnetwork_destinationwildcardbits, \
      forward_leaf, nullptr, NOWHEN)

// Every node of the model, the root included: one node handler each.
#define ESCFG_ALL_NODES(X)           \
    ESCFG_ROOT(X)                    \
    ESCFG_ROOT_KIDS(X)               \
    ESCFG_ACCESSES_KIDS(X)           \
    ESCFG_ACCESS_KIDS(X)             \
    ESCFG_ACCESSLISTENTRIES_KIDS(X)  \
    ESCFG_ACCESSLISTENTRY_KIDS(X)    \
    ESCFG_SOURCENETWORK_KIDS(X)      \
    ESCFG_DESTINATIONNETWORK_KIDS(X)

extern "C" {
ESCFG_ALL_NODES(YMAP_NATIVE_DECL)

// Native dotted MAC notation ("0011.2233.4455") to the IETF colon notation
// ("00:11:22:33:44:55"); it lives beside its counterpart
// vmk_map_ietf_to_qm_mac_address, with which it shares the group rules.
YMAP_EXPORT void vmk_map_qm_to_ietf_mac_address(vmk_datatree_node *node, char *out,
                                                uint32_t out_size);
}

#endif
