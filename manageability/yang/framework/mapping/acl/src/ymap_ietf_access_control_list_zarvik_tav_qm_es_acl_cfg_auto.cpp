// Node handlers of the native Ethernet-services ACL configuration model:
// one per row of the model table, each an instance of its row's template,
// defined as __name and exported also as name.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("auto")
#include "ymap_native_es_cfg.h"

ESCFG_ALL_NODES(YMAP_NATIVE_DEFINE)
