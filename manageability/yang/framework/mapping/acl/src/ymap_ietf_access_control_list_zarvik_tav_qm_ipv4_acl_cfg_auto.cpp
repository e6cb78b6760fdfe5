// Node handlers of the native IPv4 ACL configuration model: one per row of
// the model table, each an instance of its row's template, defined as
// __name and exported also as name.
#define YMAP_SRC_PATH V4CFG_SRC("auto")
#include "ymap_native_ipv4_cfg.h"

#define V4CFG_DEFINE_C(tail, tmpl, path, when) \
    YMAP_NATIVE_CONT(V4CFG(cont_lvla_##tail), tmpl, path, V4CFG_WHEN_##when(tail))
#define V4CFG_DEFINE_E(tail, tmpl, path, when) \
    YMAP_NATIVE_NODE(V4CFG(list_lvla_##tail), tmpl, path, nullptr)
#define V4CFG_DEFINE_L(tail, tmpl, path, when) \
    YMAP_NATIVE_NODE(V4CFG(leaf_lvla_##tail), tmpl, path, V4CFG_MAN_##tmpl(tail))

#define V4CFG_DEFINE(k, tag, tail, tmpl, path, when) V4CFG_DEFINE_##k(tail, tmpl, path, when)

V4CFG_ALL_NODES(V4CFG_DEFINE)
