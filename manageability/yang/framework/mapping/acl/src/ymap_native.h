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
// Dispatch tables end with an empty row {nullptr, nullptr}, which is not a child.
template <size_t N>
constexpr Node container(const char *name, const char *src, const Model *m, ymap_cont_fn handler,
                         const Child (&children)[N], ymap_walk_fn hook) {
    return Node{name,    src,     m,        Kind::container,              handler,
                nullptr, nullptr, children, static_cast<uint32_t>(N - 1), hook,
                {}};
}
template <size_t N>
constexpr Node list(const char *name, const char *src, const Model *m, const char *list_path,
                    ymap_walk_fn handler, const Child (&children)[N], ymap_walk_fn hook) {
    return Node{name,     src,  m, Kind::list, nullptr, handler, list_path, children,
                static_cast<uint32_t>(N - 1), hook, {}};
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
#define YMAP_NATIVE_CAT_(a, b) a##b
#define YMAP_NATIVE_CAT(a, b) YMAP_NATIVE_CAT_(a, b)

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

// ---- model tables ------------------------------------------------------------
//
// A model header defines YMAP_NATIVE_P(x) (its name head pasted to x) and
// YMAP_NATIVE_SRC(kind) (its source path without the kind), then lists, for
// every container and list entry, its children in dispatch order, one row
// each:
//
//   X(kind, level, tag, tail, handler template, IETF path, when)
//
// kind L leaf (reached through its leaf wrapper), C container, E list entry;
// level lvla, or lvlb / lvlc for a node whose tail repeats an earlier one;
// tail the node's name tail (walker or wrapper <level>_<tail>, handler
// <cont|list|leaf>_<level>_<tail>, hook <level>_<tail>_parse_augments); the
// template one of the seven above; a forward_leaf hands the node to the
// hand-written man_leaf_<level>_<tail>; WHEN makes a container handler call
// the hand-written cont_<level>_<tail>_handle_when first (NOWHEN: none).
// The macros below turn rows into declarations (the model header), node
// handlers (the _auto file) and walkers, wrappers and hooks (the _parser
// file); one model per translation unit.

// The __ name of a handler or hook.
#define YMAP_NATIVE_UU(x) YMAP_NATIVE_CAT(__, YMAP_NATIVE_P(x))

#define YMAP_NATIVE_DECL_HANDLER_L(lvl, tail) \
    uint32_t YMAP_NATIVE_UU(leaf_##lvl##_##tail)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
#define YMAP_NATIVE_DECL_HANDLER_E(lvl, tail) \
    uint32_t YMAP_NATIVE_UU(list_##lvl##_##tail)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
#define YMAP_NATIVE_DECL_HANDLER_C(lvl, tail)                                           \
    uint32_t YMAP_NATIVE_UU(cont_##lvl##_##tail)(vmk_map_ctx *, vmk_datatree_node *, uint32_t, \
                                                vmk_datatree *);

// Hand-written functions a row names.
#define YMAP_NATIVE_MAN_forward_leaf(lvl, tail) &YMAP_NATIVE_P(man_leaf_##lvl##_##tail)
#define YMAP_NATIVE_MAN_noop_leaf(lvl, tail) nullptr
#define YMAP_NATIVE_MAN_direct_leaf(lvl, tail) nullptr
#define YMAP_NATIVE_MAN_noop_list(lvl, tail) nullptr
#define YMAP_NATIVE_MAN_map_list(lvl, tail) nullptr
#define YMAP_NATIVE_MAN_noop_cont(lvl, tail) nullptr
#define YMAP_NATIVE_MAN_map_cont(lvl, tail) nullptr
#define YMAP_NATIVE_WHEN_WHEN(lvl, tail) &YMAP_NATIVE_P(cont_##lvl##_##tail##_handle_when)
#define YMAP_NATIVE_WHEN_NOWHEN(lvl, tail) nullptr

#define YMAP_NATIVE_DECL_MAN_forward_leaf(lvl, tail) \
    uint32_t YMAP_NATIVE_P(man_leaf_##lvl##_##tail)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
#define YMAP_NATIVE_DECL_MAN_noop_leaf(lvl, tail)
#define YMAP_NATIVE_DECL_MAN_direct_leaf(lvl, tail)
#define YMAP_NATIVE_DECL_MAN_noop_list(lvl, tail)
#define YMAP_NATIVE_DECL_MAN_map_list(lvl, tail)
#define YMAP_NATIVE_DECL_MAN_noop_cont(lvl, tail)
#define YMAP_NATIVE_DECL_MAN_map_cont(lvl, tail)
#define YMAP_NATIVE_DECL_WHEN_WHEN(lvl, tail) \
    uint32_t YMAP_NATIVE_P(cont_##lvl##_##tail##_handle_when)(vmk_map_ctx *, vmk_datatree_node *);
#define YMAP_NATIVE_DECL_WHEN_NOWHEN(lvl, tail)

// Declarations of a row's node handler and of the hand-written functions it names.
#define YMAP_NATIVE_DECL(k, lvl, tag, tail, tmpl, path, when)                   \
    YMAP_NATIVE_DECL_HANDLER_##k(lvl, tail) YMAP_NATIVE_DECL_MAN_##tmpl(lvl, tail) \
        YMAP_NATIVE_DECL_WHEN_##when(lvl, tail)

// The node handler of a row (_auto file).
#define YMAP_NATIVE_DEFINE_C(lvl, tail, tmpl, path, when) \
    YMAP_NATIVE_CONT(YMAP_NATIVE_P(cont_##lvl##_##tail), tmpl, path, YMAP_NATIVE_WHEN_##when(lvl, tail))
#define YMAP_NATIVE_DEFINE_E(lvl, tail, tmpl, path, when) \
    YMAP_NATIVE_NODE(YMAP_NATIVE_P(list_##lvl##_##tail), tmpl, path, nullptr)
#define YMAP_NATIVE_DEFINE_L(lvl, tail, tmpl, path, when) \
    YMAP_NATIVE_NODE(YMAP_NATIVE_P(leaf_##lvl##_##tail), tmpl, path, YMAP_NATIVE_MAN_##tmpl(lvl, tail))
#define YMAP_NATIVE_DEFINE(k, lvl, tag, tail, tmpl, path, when) \
    YMAP_NATIVE_DEFINE_##k(lvl, tail, tmpl, path, when)

// Walkers, wrappers and hooks (_parser file, which defines kModel first).
// The walkers below the root and the leaf wrappers are descriptors the
// engine runs, each with its own trace name and log-site words; the hooks
// are exported functions.
#define YMAP_NATIVE_NAME(x) YMAP_NATIVE_STR(YMAP_NATIVE_P(x))
#define YMAP_NATIVE_WRAPPER_L(lvl, tail)                              \
    static constinit ::ymap_native::Node n_##lvl##_##tail = ::ymap_native::leaf( \
        YMAP_NATIVE_NAME(lvl##_##tail), YMAP_SRC_PATH, &kModel, &YMAP_NATIVE_UU(leaf_##lvl##_##tail));
#define YMAP_NATIVE_WRAPPER_C(lvl, tail)
#define YMAP_NATIVE_WRAPPER_E(lvl, tail)
#define YMAP_NATIVE_WRAPPER(k, lvl, tag, tail, tmpl, path, when) YMAP_NATIVE_WRAPPER_##k(lvl, tail)
#define YMAP_NATIVE_CHILD(k, lvl, tag, tail, tmpl, path, when) {tag, &n_##lvl##_##tail},

// A container or list entry: its hook, the wrappers of its leaves and its
// dispatch table, closed by an empty row so that a node without children
// has a table too.  Children are defined before their parents.
#define YMAP_NATIVE_TABLE(lvl, tail, KIDS)                        \
    YMAP_NATIVE_HOOK(YMAP_NATIVE_P(lvl##_##tail##_parse_augments)) \
    KIDS(YMAP_NATIVE_WRAPPER)                                     \
    static const ::ymap_native::Child k_##lvl##_##tail[] = {KIDS(YMAP_NATIVE_CHILD){nullptr, nullptr}};

#define YMAP_NATIVE_CONTAINER(lvl, tail, KIDS)                                                  \
    YMAP_NATIVE_TABLE(lvl, tail, KIDS)                                                          \
    static constinit ::ymap_native::Node n_##lvl##_##tail = ::ymap_native::container(           \
        YMAP_NATIVE_NAME(lvl##_##tail), YMAP_SRC_PATH, &kModel,                                 \
        &YMAP_NATIVE_UU(cont_##lvl##_##tail), k_##lvl##_##tail,                                  \
        &YMAP_NATIVE_UU(lvl##_##tail##_parse_augments));

#define YMAP_NATIVE_LIST(lvl, tail, list_path, KIDS)                                             \
    YMAP_NATIVE_TABLE(lvl, tail, KIDS)                                                          \
    static constinit ::ymap_native::Node n_##lvl##_##tail = ::ymap_native::list(                \
        YMAP_NATIVE_NAME(lvl##_##tail), YMAP_SRC_PATH, &kModel, list_path,                      \
        &YMAP_NATIVE_UU(list_##lvl##_##tail), k_##lvl##_##tail,                                  \
        &YMAP_NATIVE_UU(lvl##_##tail##_parse_augments));

// The exported root walker, over the root container's descriptor.
#define YMAP_NATIVE_ROOT(tail)                                                        \
    YMAP_EXPORT uint32_t YMAP_NATIVE_P(lvla_##tail)(vmk_map_ctx * ctx, vmk_datatree_node * node, \
                                                    vmk_datatree * out) {             \
        return ::ymap_native::walk(n_lvla_##tail, ctx, node, out);                    \
    }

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
