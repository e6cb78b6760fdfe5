// Node handlers of the native IPv6 ACL configuration model: one per row of
// the model table, each an instance of its row's template, defined as
// __name and exported also as name.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("auto")
#include "ymap_native_ipv6_cfg.h"

V6CFG_ALL_NODES(YMAP_NATIVE_DEFINE)
