// The mapping frame shared by every file of the plug-in: export macros,
// function shapes, the message procedure and the common argument check.
//
// Every source file defines YMAP_SRC_PATH (its path without extension)
// before it includes this header; the assertion message prints it.
#ifndef YMAP_FRAME_H
#define YMAP_FRAME_H

#include <cstdint>
#include <cstring>

#include "vmk/vmk.h"
#include "vmk/zarvik_ns.h"

#define YMAP_EXPORT extern "C" __attribute__((visibility("default")))

// A generated handler or hook is defined as __name and exported also under
// the weak alias name.
#define YMAP_ALIAS_OF(hname) \
    extern "C" __attribute__((visibility("default"), weak, alias(hname)))

typedef uint32_t (*ymap_walk_fn)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
typedef uint32_t (*ymap_cont_fn)(vmk_map_ctx *, vmk_datatree_node *, uint32_t, vmk_datatree *);
typedef char *(*ymap_value_cb)(vmk_datatree_node *);

// Mapping-target record: one native path an IETF node maps to.
typedef struct vmk_map_target {
    char path[250];
    char ns[100];
    ymap_value_cb value_cb;
    uint32_t enabled;
    uint32_t add_flags;
    char tag[250];
} vmk_map_target;

typedef uint32_t (*ymap_cond_fn)(vmk_map_ctx *, uint32_t, vmk_map_target *);

namespace ymap {

inline constexpr uint32_t kLogSiteInit = 0xFFFFFFFFu;
inline constexpr uint64_t kTraceCode = 0x10101000000ull;

// Log-site words of one table-driven function: one per message position.
template <unsigned N>
struct SiteWords {
    uint32_t w[N];
    constexpr SiteWords() : w() {
        for (unsigned i = 0; i < N; ++i) w[i] = kLogSiteInit;
    }
    uint32_t *operator[](unsigned i) { return &w[i]; }
};

[[noreturn]] void assert_fail(const char *src, int line, const char *expr);
void trace_write(vmk_map_ctx *ctx, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

inline const char *s(const char *t) { return t ? t : "(null)"; }

// A text of the request or the database for an error line, in single
// quotes: past 64 bytes it is cut where a UTF-8 character begins and its
// length is said ('abc...' (100000 bytes)), and control characters are
// written as escapes (\n, \r, \t, \xNN), so that the line stays one short
// line whatever the text holds.  NULL gives (null).  Without marks the
// same text stands bare, for a line whose format puts none around it.
struct Quoted {
    char text[320];
    const char *c_str() const { return text; }
};
Quoted quote(const char *t, bool marks = true);

inline bool is_read(uint32_t kind) {
    return kind == VMK_MAP_REQ_CONFIG_READ || kind == VMK_MAP_REQ_OPER_READ;
}
inline bool key_mandatory(uint32_t kind) { return kind == 1 || kind == 8 || kind == 15; }
inline uint32_t kind_of(const vmk_map_ctx *ctx) { return ctx->req_state->request->kind; }

// Children as the walkers see them: none when the flag is clear, whatever
// child_count says.
inline uint32_t child_count(const vmk_datatree_node *n) {
    return (n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) ? n->child_count : 0u;
}
inline vmk_datatree_node *children(const vmk_datatree_node *n) {
    return (n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) ? n->children : nullptr;
}
inline bool has_value(const vmk_datatree_node *n) {
    return (n->flags & VMK_DATATREE_FLAG_HAS_VALUE) != 0;
}
inline void set_op(vmk_datatree_node *n, uint32_t op) {
    n->op = op;
    n->flags |= VMK_DATATREE_FLAG_HAS_OP;
}

// The error tag is the framework's copy; a node without tag leaves none.
inline void set_err_tag(vmk_map_ctx *ctx, const char *tag) {
    ctx->req_state->err_tag = tag ? vmk_strdup(tag, "VMK MAP") : nullptr;
}

}  // namespace ymap

// The message procedure.  Formatting happens only when the level is on or
// the trace switch is on; user texts go in as arguments, never as format.
#define YMAP_MSG_AT(ctx, LVL, TAG, fn, site, fmt, ...)                                       \
    do {                                                                                     \
        vmk_map_ctx *const ymap_c_ = (ctx);                                                  \
        if (__builtin_expect(ymap_c_ == nullptr, 0))                                         \
            ::ymap::assert_fail(YMAP_SRC_PATH, __LINE__, "NULL != ctx");                     \
        if (vmk_debug_should_log(&ymap_c_->_debug_ctx, LVL))                                 \
            _vek_dt_log_filter_adv((LVL) == VMK_DEBUG_LEVEL_TRC ? ymap_c_->trc_log_hdl       \
                                                                : ymap_c_->err_log_hdl,      \
                                   0, 0, 0, 0, 0ull, (site), TAG ": VMK: ctx=%p," fmt,       \
                                   (void *)ymap_c_, ##__VA_ARGS__);                          \
        if (ymap_c_->trace_on)                                                               \
            ::ymap::trace_write(ymap_c_, "#%u: " TAG ": %s:%d ctx=%p," fmt,                  \
                                ret_nc_vmk_trace_index_incr(), (fn), __LINE__,               \
                                (void *)ymap_c_, ##__VA_ARGS__);                             \
    } while (0)

#define YMAP_TRC_AT(ctx, fn, site, fmt, ...) \
    YMAP_MSG_AT(ctx, VMK_DEBUG_LEVEL_TRC, "TRC", fn, site, fmt, ##__VA_ARGS__)
#define YMAP_ERR_AT(ctx, fn, site, fmt, ...) \
    YMAP_MSG_AT(ctx, VMK_DEBUG_LEVEL_ERR, "ERR", fn, site, fmt, ##__VA_ARGS__)

// Hand-written functions: each call site declares its own log-site word.
#define YMAP_TRC(ctx, fmt, ...)                                            \
    do {                                                                   \
        static uint32_t ymap_site_ = ::ymap::kLogSiteInit;                 \
        YMAP_TRC_AT(ctx, __func__, &ymap_site_, fmt, ##__VA_ARGS__);       \
    } while (0)
#define YMAP_ERR(ctx, fmt, ...)                                            \
    do {                                                                   \
        static uint32_t ymap_site_ = ::ymap::kLogSiteInit;                 \
        YMAP_ERR_AT(ctx, __func__, &ymap_site_, fmt, ##__VA_ARGS__);       \
    } while (0)

// "Start" and the common argument check of a table-driven function, each
// message with its own log-site word.
#define YMAP_START_CHECK_AT(ctx, fn, start_site, args_site, node, out)     \
    YMAP_TRC_AT(ctx, fn, start_site, "Start");                              \
    if ((node) == nullptr || (out) == nullptr) {                            \
        YMAP_ERR_AT(ctx, fn, args_site, "Invalid arguments passed!");       \
        vmk_oc_error_path(ctx);                                             \
        return VMK_MAP_ERR_INVALID_ARG;                                     \
    }

// The children a walker visits: count and array, or "Failed to get
// subtrees!", "End" and VMK_MAP_ERR_FAILED when they are flagged but missing.
#define YMAP_CHILDREN_OR_FAIL_AT(ctx, fn, err_site, end_site, node, count, kids) \
    uint32_t count = ::ymap::child_count(node);                                  \
    vmk_datatree_node *kids = ::ymap::children(node);                             \
    if ((count) > 0 && (kids) == nullptr) {                                       \
        YMAP_ERR_AT(ctx, fn, err_site, "Failed to get subtrees!");                \
        YMAP_TRC_AT(ctx, fn, end_site, "End");                                    \
        return VMK_MAP_ERR_FAILED;                                                \
    }

// Common argument check: no "End" after it.
#define YMAP_CHECK_ARGS(ctx, node, out)                                    \
    do {                                                                   \
        if ((node) == nullptr || (out) == nullptr) {                       \
            YMAP_ERR(ctx, "Invalid arguments passed!");                    \
            vmk_oc_error_path(ctx);                                        \
            return VMK_MAP_ERR_INVALID_ARG;                                \
        }                                                                  \
    } while (0)

#endif
