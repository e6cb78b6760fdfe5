// The native Ethernet-services ACL operational model
// "Zarvik-TAV-QM-es-acl-oper" as data: for every container and list entry
// its children in dispatch order, one row each (the row format is
// ymap_native.h's).  Only the access lists and their entries map (names,
// rule names, hit counts); the summary, out-of-resource lists and usages
// are walked and add nothing.  The model has no hand-written functions.
#ifndef YMAP_NATIVE_ES_OPER_H
#define YMAP_NATIVE_ES_OPER_H

#include "ymap_native.h"

#ifdef YMAP_NATIVE_P
#error one native model per translation unit
#endif
#define YMAP_NATIVE_P(x) ymap_qi_ietf_access_control_list_zarviktavqmesacloper_##x
#define YMAP_NATIVE_SRC(kind)                       \
    "manageability/yang/framework/mapping/acl/src/" \
    "ymap_ietf_access_control_list_zarvik_tav_qm_es_acl_oper_" kind

#define ESOPER_ACE "/access-lists/acl/access-list-entries/ace"

// The root container's own handler (it is nobody's child).
#define ESOPER_ROOT(X) X(C, lvla, "es-acl", esacl, noop_cont, nullptr, NOWHEN)

#define ESOPER_ROOT_KIDS(X) X(C, lvla, "active", esacl_active, noop_cont, nullptr, NOWHEN)

#define ESOPER_ACTIVE_KIDS(X)                                                          \
    X(C, lvla, "oor", esacl_active_oor, noop_cont, nullptr, NOWHEN)                    \
    X(C, lvla, "list", esacl_active_list, noop_cont, nullptr, NOWHEN)                  \
    X(C, lvla, "oor-acls", esacl_active_ooracls, noop_cont, nullptr, NOWHEN)           \
    X(C, lvla, "usages", esacl_active_usages, noop_cont, nullptr, NOWHEN)

// ---- out-of-resource summary -------------------------------------------------

#define ESOPER_OOR_KIDS(X) \
    X(C, lvla, "acl-summary", esacl_oor_aclsummary, noop_cont, nullptr, NOWHEN)

#define ESOPER_ACLSUMMARY_KIDS(X) \
    X(C, lvla, "details", esacl_aclsummary_details, noop_cont, nullptr, NOWHEN)

// The four counts of "details" and of an "oor-acl" entry.
#define ESOPER_COUNTS(X, parent)                                                              \
    X(L, lvla, "current-configured-ac-ls", esacl_##parent##_currentconfiguredacls, noop_leaf,     \
      nullptr, NOWHEN)                                                                        \
    X(L, lvla, "current-configured-ac-es", esacl_##parent##_currentconfiguredaces, noop_leaf,     \
      nullptr, NOWHEN)                                                                        \
    X(L, lvla, "maximum-configurable-ac-ls", esacl_##parent##_maximumconfigurableacls, noop_leaf, \
      nullptr, NOWHEN)                                                                        \
    X(L, lvla, "maximum-configurable-ac-es", esacl_##parent##_maximumconfigurableaces, noop_leaf, \
      nullptr, NOWHEN)

#define ESOPER_DETAILS_KIDS(X) ESOPER_COUNTS(X, details)

// ---- access lists --------------------------------------------------------------

#define ESOPER_LIST_KIDS(X) X(C, lvla, "acls", esacl_list_acls, noop_cont, nullptr, NOWHEN)

#define ESOPER_ACLS_KIDS(X) \
    X(E, lvla, "acl", esacl_acls_acl, map_list, "/access-lists/acl", NOWHEN)

#define ESOPER_ACL_KIDS(X)                                                                     \
    X(C, lvla, "acl-sequence-numbers", esacl_acl_aclsequencenumbers, noop_cont, nullptr, NOWHEN) \
    X(L, lvla, "name", esacl_acl_name, direct_leaf, "/access-lists/acl/acl-name", NOWHEN)

#define ESOPER_ACLSEQUENCENUMBERS_KIDS(X)                                                     \
    X(E, lvla, "acl-sequence-number", esacl_aclsequencenumbers_aclsequencenumber, map_list,   \
      ESOPER_ACE, NOWHEN)

#define ESOPER_NOOP_ASN(X, tag, part) \
    X(L, lvla, tag, esacl_aclsequencenumber_##part, noop_leaf, nullptr, NOWHEN)

#define ESOPER_ACLSEQUENCENUMBER_KIDS(X)                                                    \
    X(L, lvla, "sequence-number", esacl_aclsequencenumber_sequencenumber, direct_leaf,      \
      ESOPER_ACE "/rule-name", NOWHEN)                                                      \
    ESOPER_NOOP_ASN(X, "ace-type", acetype)                                                 \
    ESOPER_NOOP_ASN(X, "ace-sequence-number", acesequencenumber)                            \
    X(L, lvla, "hits", esacl_aclsequencenumber_hits, direct_leaf,                           \
      ESOPER_ACE "/ace-oper-data/match-counter", NOWHEN)                                    \
    ESOPER_NOOP_ASN(X, "grant", grant)                                                      \
    ESOPER_NOOP_ASN(X, "source-address", sourceaddress)                                     \
    ESOPER_NOOP_ASN(X, "source-wild-card-bits", sourcewildcardbits)                         \
    ESOPER_NOOP_ASN(X, "destination-address", destinationaddress)                           \
    ESOPER_NOOP_ASN(X, "destination-wild-card-bits", destinationwildcardbits)               \
    ESOPER_NOOP_ASN(X, "ether-type-number", ethertypenumber)                                \
    ESOPER_NOOP_ASN(X, "vlan1", vlan1)                                                      \
    ESOPER_NOOP_ASN(X, "vlan2", vlan2)                                                      \
    ESOPER_NOOP_ASN(X, "cos", cos)                                                          \
    ESOPER_NOOP_ASN(X, "dei", dei)                                                          \
    ESOPER_NOOP_ASN(X, "inner-header-vlan1", innerheadervlan1)                              \
    ESOPER_NOOP_ASN(X, "inner-header-vlan2", innerheadervlan2)                              \
    ESOPER_NOOP_ASN(X, "inner-header-cos", innerheadercos)                                  \
    ESOPER_NOOP_ASN(X, "inner-header-dei", innerheaderdei)                                  \
    ESOPER_NOOP_ASN(X, "capture", capture)                                                  \
    ESOPER_NOOP_ASN(X, "log-option", logoption)                                             \
    ESOPER_NOOP_ASN(X, "remark", remark)                                                    \
    ESOPER_NOOP_ASN(X, "acl-name", aclname)

// ---- out-of-resource lists and usages: walked, mapped to nothing ---------------

#define ESOPER_OORACLS_KIDS(X) \
    X(E, lvla, "oor-acl", esacl_ooracls_ooracl, noop_list, nullptr, NOWHEN)

#define ESOPER_OORACL_KIDS(X)                                                  \
    X(L, lvla, "name", esacl_ooracl_name, noop_leaf, nullptr, NOWHEN)          \
    ESOPER_COUNTS(X, ooracl)

#define ESOPER_USAGES_KIDS(X) \
    X(E, lvla, "usage", esacl_usages_usage, noop_list, nullptr, NOWHEN)

#define ESOPER_USAGE_KIDS(X)                                                               \
    X(L, lvla, "location", esacl_usage_location, noop_leaf, nullptr, NOWHEN)               \
    X(L, lvla, "application-id", esacl_usage_applicationid, noop_leaf, nullptr, NOWHEN)    \
    X(L, lvla, "name", esacl_usage_name, noop_leaf, nullptr, NOWHEN)                       \
    X(L, lvla, "usage-details", esacl_usage_usagedetails, noop_leaf, nullptr, NOWHEN)

// Every node of the model, the root included: one node handler each.
#define ESOPER_ALL_NODES(X)            \
    ESOPER_ROOT(X)                     \
    ESOPER_ROOT_KIDS(X)                \
    ESOPER_ACTIVE_KIDS(X)              \
    ESOPER_OOR_KIDS(X)                 \
    ESOPER_ACLSUMMARY_KIDS(X)          \
    ESOPER_DETAILS_KIDS(X)             \
    ESOPER_LIST_KIDS(X)                \
    ESOPER_ACLS_KIDS(X)                \
    ESOPER_ACL_KIDS(X)                 \
    ESOPER_ACLSEQUENCENUMBERS_KIDS(X)  \
    ESOPER_ACLSEQUENCENUMBER_KIDS(X)   \
    ESOPER_OORACLS_KIDS(X)             \
    ESOPER_OORACL_KIDS(X)              \
    ESOPER_USAGES_KIDS(X)              \
    ESOPER_USAGE_KIDS(X)

extern "C" {
ESOPER_ALL_NODES(YMAP_NATIVE_DECL)
}

#endif
