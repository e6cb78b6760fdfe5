// What the hand-written handlers of the native configuration models are
// built from: the keyword test, adds into the IETF namespace, the
// access-list name with its type, the operator test of a port, the text of
// an address with its wild-card bits, and the frames of the hand-written
// leaf handlers and when-handlers.  A model's _man file includes its model
// header (which names the model through YMAP_NATIVE_P) before this one; the
// models differ only in their rows, paths, messages and in how wild-card
// bits are written.
#ifndef YMAP_NATIVE_MAN_H
#define YMAP_NATIVE_MAN_H

#include <cstddef>
#include <cstring>

#include "ymap_native.h"

#ifndef YMAP_NATIVE_P
#error include the model header first
#endif

namespace ymap_man {

// Whole-text, case-sensitive equality through the framework's comparison.
// A missing text equals no keyword and is never measured.
inline bool same_n(const char *caller, const char *text, size_t len, const char *literal) {
    int ind = 1;
    return vmk_strcmp_s(caller, text, len, literal, &ind) == EOK && ind == 0;
}
inline bool same(const char *caller, const char *text, const char *literal) {
    return text && same_n(caller, text, std::strlen(text), literal);
}

inline uint32_t add(vmk_map_ctx *ctx, vmk_datatree *out, const char *path, const char *value,
                    vmk_datatree_node *del = nullptr) {
    return vmk_map_datatree_add_path_flagged(ctx, out, path, IETF_ACL_NS, value, del, nullptr, 0,
                                             0);
}

// A keyword and the IETF leaf without value it stands for.
struct Keyword {
    const char *word;
    const char *path;
};

// The leaf of the first keyword the value equals, tried in row order;
// nothing for any other value.
template <size_t N>
uint32_t add_keyword(vmk_map_ctx *ctx, const char *fn, vmk_datatree *out, const char *value,
                     const Keyword (&rows)[N]) {
    for (const Keyword &k : rows)
        if (same(fn, value, k.word)) return add(ctx, out, k.path, nullptr);
    return EOK;
}

// Two adds; the first failure is the result, so a lost acl-name is not
// hidden by a successful acl-type.
inline uint32_t add_name_and_type(vmk_map_ctx *ctx, vmk_datatree *out, const char *name,
                                  const char *type) {
    uint32_t rc = add(ctx, out, "/access-lists/acl/acl-name", name);
    uint32_t rc_type = add(ctx, out, "/access-lists/acl/acl-type", type);
    return rc != EOK ? rc : rc_type;
}

// The operator of a port's container decides whether the port may be
// mapped: "range" always, "equal" only where equal_too.  No operator, no port.
inline bool operator_allows(vmk_map_ctx *ctx, const char *fn, const char *container,
                            const char *tag, bool equal_too) {
    char *op = nullptr;
    vmk_map_get_node_info(ctx, container, tag, &op);
    if (!op) return false;
    return (equal_too && same(fn, op, "equal")) || same(fn, op, "range");
}

// What a model makes of an address's sibling wild-card bits.
enum class Suffix {
    kAppended,  // the text is whole
    kNoFit,     // it does not fit the buffer
    kNoPrefix,  // the bits have no IETF prefix: refused
};

// Appends to an address what the model makes of its sibling wild-card bits
// (NULL: the leaf is absent); for kNoPrefix, why says what is wrong.
using NetworkSuffix = Suffix (*)(const char *fn, const char *wildcard, char (&buf)[100],
                                 const char *&why);

// Wild-card bits an address conversion refused: the text and why.
struct Refusal {
    const char *wildcard = nullptr;
    const char *why = nullptr;
};

// An address leaf: a delete names the IETF network alone, with the leaf as
// delete node, and reads no sibling; otherwise the address and its suffix.
// A text that cannot be built whole (no address, or it does not fit) is
// never added in part: the network is then added without a value.  Bits
// that no IETF prefix carries add nothing and fill refused.
inline uint32_t add_network(vmk_map_ctx *ctx, const char *fn, vmk_datatree_node *node,
                            vmk_datatree *out, const char *path, const char *container,
                            const char *wildcard_tag, NetworkSuffix suffix, Refusal &refused) {
    if (vmk_map_is_request_delete(node)) return add(ctx, out, path, nullptr, node);
    char buf[100];
    buf[0] = '\0';
    char *w = nullptr;
    vmk_map_get_node_info(ctx, container, wildcard_tag, &w);
    Suffix made = vmk_strcpy_s(fn, buf, sizeof buf, node->value) == EOK
                      ? suffix(fn, w, buf, refused.why)
                      : Suffix::kNoFit;
    if (made == Suffix::kNoPrefix) {
        refused.wildcard = w;
        return EOK;
    }
    return add(ctx, out, path, made == Suffix::kAppended ? buf : nullptr);
}

}  // namespace ymap_man

// A hand-written leaf handler, exported under its one name.
#define YMAP_MAN_LEAF(tail)                                    \
    YMAP_EXPORT uint32_t YMAP_NATIVE_P(man_leaf_lvla_##tail)( \
        vmk_map_ctx * ctx, vmk_datatree_node * node, vmk_datatree * out)

// Its frame: "Start", the argument check (no "End" after a refusal), the
// body, which sets rc, and "End".
#define YMAP_MAN_FRAME(...)              \
    {                                    \
        YMAP_TRC(ctx, "Start");          \
        YMAP_CHECK_ARGS(ctx, node, out); \
        uint32_t rc = EOK;               \
        __VA_ARGS__;                     \
        YMAP_TRC(ctx, "End");            \
        return rc;                       \
    }

// A leaf whose value a name table converts.
#define YMAP_MAN_VALUE(tail, path, table) \
    YMAP_MAN_LEAF(tail) YMAP_MAN_FRAME(rc = ::ymap_man::add(ctx, out, path, table(ctx, node, out)))

// An address with its sibling wild-card bits; bits that no IETF prefix
// carries are refused like any value the IETF model cannot hold.
#define YMAP_MAN_NETWORK(tail, path, container, wildcard_tag, suffix)                       \
    YMAP_MAN_LEAF(tail)                                                                     \
    YMAP_MAN_FRAME(                                                                         \
        ::ymap_man::Refusal refused;                                                        \
        rc = ::ymap_man::add_network(ctx, __func__, node, out, path, container, wildcard_tag, \
                                     suffix, refused);                                      \
        if (refused.why) {                                                                  \
            YMAP_ERR(ctx, "Wild-card bits %s have no IETF prefix: %s.",                    \
                     ::ymap::quote(refused.wildcard).c_str(), refused.why);                 \
            vmk_oc_error_path(ctx);                                                         \
            rc = VMK_MAP_ERR_INVALID_ARG;                                                   \
        })

// A port maps only under an operator that allows it (the first port under
// "equal" or "range", the second under "range"); the IETF range has no
// operator of its own.  Any other operator, or none, is refused: REFUSED
// logs it, the error path is marked and the walk ends there.
#define YMAP_MAN_PORT(tail, path, container, operator_tag, equal_too, REFUSED)                \
    YMAP_MAN_LEAF(tail)                                                                       \
    YMAP_MAN_FRAME(                                                                           \
        if (::ymap_man::operator_allows(ctx, __func__, container, operator_tag, equal_too)) { \
            rc = ::ymap_man::add(ctx, out, path, port_name_to_number(ctx, node, out));        \
        } else {                                                                              \
            REFUSED;                                                                          \
            vmk_oc_error_path(ctx);                                                           \
            rc = VMK_MAP_ERR_INVALID_ARG;                                                     \
        })

// A leaf whose value its siblings' conversions read: it maps nothing itself.
#define YMAP_MAN_READ_BY_SIBLING(tail) YMAP_MAN_LEAF(tail) YMAP_MAN_FRAME()

// When-handlers: the containers' when-statements are not evaluated here; a
// present node passes.
#define YMAP_MAN_WHEN(tail)                                                     \
    YMAP_EXPORT uint32_t YMAP_NATIVE_P(cont_lvla_##tail##_handle_when)(         \
        vmk_map_ctx * ctx, vmk_datatree_node * node) {                          \
        YMAP_TRC(ctx, "Start");                                                 \
        if (!node) {                                                            \
            YMAP_TRC(ctx, "No valid input to validate when statement ");        \
            YMAP_TRC(ctx, "End");                                               \
            return 1;                                                           \
        }                                                                       \
        YMAP_TRC(ctx, "End");                                                   \
        return EOK;                                                             \
    }

#endif
