// Walkers, leaf wrappers and augment hooks of the native Ethernet-services
// ACL configuration model, built from the model table.  No request-kind
// gate: a configuration tree maps alike under every kind, edits included.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("parser")
#include "ymap_native_es_cfg.h"

static const ymap_native::Model kModel{ZARVIK_ES_ACL_CFG_NS, false};

// The access-list entry and everything below it.
YMAP_NATIVE_CONTAINER(lvla, esacl_accesslistentry_sourcenetwork, ESCFG_SOURCENETWORK_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl_accesslistentry_destinationnetwork, ESCFG_DESTINATIONNETWORK_KIDS)
YMAP_NATIVE_LIST(lvla, esacl_accesslistentries_accesslistentry,
                 "/es-acl/accesses/access/access-list-entries/access-list-entry",
                 ESCFG_ACCESSLISTENTRY_KIDS)

// Access lists.
YMAP_NATIVE_CONTAINER(lvla, esacl_access_accesslistentries, ESCFG_ACCESSLISTENTRIES_KIDS)
YMAP_NATIVE_LIST(lvla, esacl_accesses_access, "/es-acl/accesses/access", ESCFG_ACCESS_KIDS)
YMAP_NATIVE_CONTAINER(lvla, esacl_accesses, ESCFG_ACCESSES_KIDS)

// The root.
YMAP_NATIVE_CONTAINER(lvla, esacl, ESCFG_ROOT_KIDS)

// Entry point of a native Ethernet-services configuration tree.
YMAP_NATIVE_ROOT(esacl)
