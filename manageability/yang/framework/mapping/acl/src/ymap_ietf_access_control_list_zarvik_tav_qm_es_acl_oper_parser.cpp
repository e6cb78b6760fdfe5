// Walkers, leaf wrappers and augment hooks of the native Ethernet-services
// ACL operational model, built from the model table.  The model's gate is
// set: children are dispatched only in an operational read; under any
// other kind the root still runs its own handler and maps nothing below.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("parser")
#include "ymap_native_es_oper.h"

static const ymap_native::Model kModel{ZARVIK_ES_ACL_OPER_NS, true};

#define ESOPER_LIST_PATH "/es-acl/active/list/acls/acl"

// Access lists and their entries.
YMAP_NATIVE_LIST(lvla, esacl_aclsequencenumbers_aclsequencenumber,
                 ESOPER_LIST_PATH "/acl-sequence-numbers/acl-sequence-number",
                 ESOPER_ACLSEQUENCENUMBER_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl_acl_aclsequencenumbers, ESOPER_ACLSEQUENCENUMBERS_KIDS)
YMAP_NATIVE_LIST(lvla, esacl_acls_acl, ESOPER_LIST_PATH, ESOPER_ACL_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl_list_acls, ESOPER_ACLS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl_active_list, ESOPER_LIST_KIDS)

// Out-of-resource summary and lists, usages.
YMAP_NATIVE_CONTAINER(lvla, esacl_aclsummary_details, ESOPER_DETAILS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl_oor_aclsummary, ESOPER_ACLSUMMARY_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl_active_oor, ESOPER_OOR_KIDS)
YMAP_NATIVE_LIST(lvla, esacl_ooracls_ooracl, "/es-acl/active/oor-acls/oor-acl", ESOPER_OORACL_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl_active_ooracls, ESOPER_OORACLS_KIDS)
YMAP_NATIVE_LIST(lvla, esacl_usages_usage, "/es-acl/active/usages/usage", ESOPER_USAGE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl_active_usages, ESOPER_USAGES_KIDS)

// The root.
YMAP_NATIVE_CONTAINER(lvla, esacl_active, ESOPER_ACTIVE_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl, ESOPER_ROOT_KIDS)

// Entry point of a native Ethernet-services operational tree.
YMAP_NATIVE_ROOT(esacl)
