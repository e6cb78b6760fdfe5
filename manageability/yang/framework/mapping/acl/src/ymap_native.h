// The native-to-IETF engine: one walker (container, list entry, leaf), one
// augment hook and the seven node-handler templates, shared by every native
// model.  A model is data: a Model record, a tree of Node descriptors (one
// per container, list and leaf, each with its own trace name, dispatch
// table and log-site words) and one Handler descriptor per exported node
// handler.  Only the functions the framework can find by name are real
// functions (root walker, hooks, handlers); the walkers below the root and
// the leaf wrappers exist as descriptors.
#ifndef YMAP_NATIVE_H
#define YMAP_NATIVE_H

#include <cstddef>
#include <cstdint>

#include "ymap_frame.h"

typedef uint32_t (*ymap_when_fn)(vmk_map_ctx *, vmk_datatree_node *);

namespace ymap_native {

using ymap::SiteWords;

// One native module as its walkers see it.
struct Model {
    const char *ns;  // children of this namespace with an unknown tag are skipped
    bool oper_gate;  // children are dispatched only in an operational read
};

enum class Kind : uint8_t { container, list, leaf };

struct Node;
struct Child {
    const char *tag;
    Node *node;
};

// Message positions of a walker or leaf wrapper.
enum WalkSite {
    W_START,
    W_ARGS,
    W_SUBTREES,
    W_END_SUBTREES,
    W_NOKEYS,
    W_NOTAG,
    W_UNSUPPORTED,
    W_END,
    W_N
};

// A container walker (the root's included), list-entry walker or leaf wrapper.
struct Node {
    const char *name;  // trace name
    const char *src;   // source path the assertion prints
    const Model *model;
    Kind kind;
    ymap_cont_fn cont;     // container handler
    ymap_walk_fn handler;  // list or leaf handler
    const char *list_path;
    const Child *children;  // dispatch table, in the order tags are tried
    uint32_t nchildren;
    ymap_walk_fn hook;
    SiteWords<W_N> site;
};

constexpr Node leaf(const char *name, const char *src, const Model *m, ymap_walk_fn handler) {
    return Node{name, src, m, Kind::leaf, nullptr, handler, nullptr, nullptr, 0, nullptr, {}};
}
template <size_t N>
constexpr Node container(const char *name, const char *src, const Model *m, ymap_cont_fn handler,
                         const Child (&children)[N], ymap_walk_fn hook) {
    return Node{name,    src,     m,        Kind::container,          handler,
                nullptr, nullptr, children, static_cast<uint32_t>(N), hook,
                {}};
}
template <size_t N>
constexpr Node list(const char *name, const char *src, const Model *m, const char *list_path,
                    ymap_walk_fn handler, const Child (&children)[N], ymap_walk_fn hook) {
    return Node{
        name, src, m, Kind::list, nullptr, handler, list_path, children, static_cast<uint32_t>(N),
        hook, {}};
}

// Walks one node with its descriptor: the root walker calls this, and so
// does every walker for the children its table knows.
uint32_t walk(Node &d, vmk_map_ctx *ctx, vmk_datatree_node *node, vmk_datatree *out);

enum HookSite { H_START, H_ARGS, H_END, H_N };
struct Hook {
    const char *name;
    const char *src;
    SiteWords<H_N> site;
};
// A child of a foreign namespace: dropped.
uint32_t run_hook(Hook &d, vmk_map_ctx *ctx, vmk_datatree_node *node, vmk_datatree *out);

enum HandlerSite { N_START, N_ARGS, N_NO_MAPPING, N_NO_SUBTREES, N_END, N_N };
struct Handler {
    const char *name;
    const char *src;
    const char *path;  // IETF path of the mapping templates
    ymap_when_fn when;
    ymap_walk_fn man;  // hand-written handler of a forwarding leaf
    SiteWords<N_N> site;
};

// The seven templates.
uint32_t noop_cont(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *node, uint32_t count,
                   vmk_datatree *out);
uint32_t map_cont(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *node, uint32_t count,
                  vmk_datatree *out);
uint32_t noop_list(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *entry, vmk_datatree *out);
uint32_t map_list(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *entry, vmk_datatree *out);
uint32_t noop_leaf(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out);
uint32_t direct_leaf(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out);
uint32_t forward_leaf(Handler &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out);

}  // namespace ymap_native

// Exported functions of a model, defined as __NAME and aliased as NAME.  The
// extra level lets NAME be built by another macro.  Each function keeps its
// own descriptor, so its own log-site words.
#define YMAP_NATIVE_STR_(x) #x
#define YMAP_NATIVE_STR(x) YMAP_NATIVE_STR_(x)

#define YMAP_NATIVE_HOOK(NAME) YMAP_NATIVE_HOOK_(NAME)
#define YMAP_NATIVE_HOOK_(NAME)                                                            \
    YMAP_EXPORT uint32_t __##NAME(vmk_map_ctx *c, vmk_datatree_node *n, vmk_datatree *o) { \
        static constinit ymap_native::Hook d{"__" #NAME, YMAP_SRC_PATH, {}};               \
        return ymap_native::run_hook(d, c, n, o);                                          \
    }                                                                                      \
    YMAP_ALIAS_OF("__" #NAME) uint32_t NAME(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);

// Container handler of template TMPL (noop_cont or map_cont).
#define YMAP_NATIVE_CONT(NAME, TMPL, PATH, WHEN) YMAP_NATIVE_CONT_(NAME, TMPL, PATH, WHEN)
#define YMAP_NATIVE_CONT_(NAME, TMPL, PATH, WHEN)                                   \
    YMAP_EXPORT uint32_t __##NAME(vmk_map_ctx *c, vmk_datatree_node *n, uint32_t k, \
                                  vmk_datatree *o) {                                \
        static constinit ymap_native::Handler d{                                    \
            "__" #NAME, YMAP_SRC_PATH, PATH, WHEN, nullptr, {}};                    \
        return ymap_native::TMPL(d, c, n, k, o);                                    \
    }                                                                               \
    YMAP_ALIAS_OF("__" #NAME)                                                       \
    uint32_t NAME(vmk_map_ctx *, vmk_datatree_node *, uint32_t, vmk_datatree *);

// List or leaf handler of template TMPL.
#define YMAP_NATIVE_NODE(NAME, TMPL, PATH, MAN) YMAP_NATIVE_NODE_(NAME, TMPL, PATH, MAN)
#define YMAP_NATIVE_NODE_(NAME, TMPL, PATH, MAN)                                           \
    YMAP_EXPORT uint32_t __##NAME(vmk_map_ctx *c, vmk_datatree_node *n, vmk_datatree *o) { \
        static constinit ymap_native::Handler d{                                           \
            "__" #NAME, YMAP_SRC_PATH, PATH, nullptr, MAN, {}};                            \
        return ymap_native::TMPL(d, c, n, o);                                              \
    }                                                                                      \
    YMAP_ALIAS_OF("__" #NAME) uint32_t NAME(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);

// Name tables shared by the native configuration models: keyword to decimal
// text, or the node's own value when the keyword is unknown (NULL for none).
extern "C" {
YMAP_EXPORT const char *protocol_name_to_number(vmk_map_ctx *ctx, vmk_datatree_node *node,
                                                vmk_datatree *out);
YMAP_EXPORT const char *dscp_name_to_number(vmk_map_ctx *ctx, vmk_datatree_node *node,
                                            vmk_datatree *out);
YMAP_EXPORT const char *port_name_to_number(vmk_map_ctx *ctx, vmk_datatree_node *node,
                                            vmk_datatree *out);
}

#endif
