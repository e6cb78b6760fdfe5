/*
 * VMK mapping framework interface as seen by mapping plug-ins.
 *
 * This is our own stand-in for the router platform: the records the
 * framework hands to a plug-in and the operations it offers.  The plug-in
 * only relies on the members and operations declared here.
 */
#ifndef VMK_VMK_H
#define VMK_VMK_H

#include <stdint.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Keeps these names exported even when the library is built with hidden visibility by default, so
   a separately loaded plug-in can link to them. */
#define VMK_API __attribute__((visibility("default")))

/* ---- status codes ---------------------------------------------------- */
#define EOK 0u
#define VMK_MAP_ERR_INVALID_ARG 0xaaf2a000u
#define VMK_MAP_ERR_FAILED 0xaaf29e00u
#define VMK_MAP_ERR_NO_MEMORY 0xaaf2a400u
#define VMK_MAP_ERR_BAD_REQUEST 0xaaf2ec00u
#define VMK_MAP_ERR_BAD_LIST_KEY 0xaaf2ee00u
#define VMK_MAP_ERR_KEY_DELETE 0xaaf2f000u
#define VMK_MAP_ERR_AUGMENT_REJECTED 0xaaf2f600u
/* A small number with none of the VMK_MAP_ITREE_ERR_MASK bits set: 54 & 0xe0000000 is 0, while
   0xaaf29e00 & 0xe0000000 is 0xa0000000. A test by mask would not see this status, a comparison
   with EOK does. */
#define YMAP_ERR_NOT_SUPPORTED 54u
#define DORVAN_ERR_NOT_FOUND 0x40818600u

/* ---- request kinds ----------------------------------------------------- */
#define VMK_MAP_REQ_CONFIG_READ 0u
#define VMK_MAP_REQ_OPER_READ 10u

/* ---- datatree node ------------------------------------------------------ */
#define VMK_DATATREE_FLAG_VALID 0x01u
/* The VMK_DATATREE_FLAG_ bits combine in the node's flags byte: a valid node with a value and an
   operation has 0x01 | 0x02 | 0x10 = 0x13. */
#define VMK_DATATREE_FLAG_HAS_VALUE 0x02u
#define VMK_DATATREE_FLAG_HAS_OP 0x10u
#define VMK_DATATREE_FLAG_HAS_CHILDREN 0x40u
/* Belongs to flags2, not flags. The same bit in flags is VMK_DATATREE_FLAG_HAS_VALUE, so testing
   the wrong byte compiles and answers another question. */
#define VMK_DATATREE_FLAG2_KEY_SEEN 0x02u

/* Merge is 0, so the op of a zeroed node looks like a merge; VMK_DATATREE_FLAG_HAS_OP tells a
   given operation from none. */
#define VMK_DATATREE_OP_MERGE 0u
#define VMK_DATATREE_OP_REPLACE 1u
#define VMK_DATATREE_OP_CREATE 2u
#define VMK_DATATREE_OP_DELETE 3u
#define VMK_DATATREE_OP_REMOVE 4u

typedef struct vmk_datatree_node {
    char *tag;
    char *value;
    char *ns;
    uint32_t op;
    /* Children are held by value, side by side, so child i is children[i]. Moving or resizing the
       array leaves every pointer to one of its nodes dangling, including those handed to the node
       hierarchy or an iterator. */
    struct vmk_datatree_node *children; /* contiguous array of child_count */
    uint32_t child_count;
    uint8_t key_seen;
    uint8_t flags;
    uint8_t flags2;
} vmk_datatree_node;

/* The output datatree is opaque to plug-ins. */
typedef struct vmk_datatree vmk_datatree;

/* ---- request, request state, context ------------------------------------ */
typedef struct vmk_map_request {
    uint32_t kind;
} vmk_map_request;

#define VMK_MAP_LIST_DELETE_NONE 0u
#define VMK_MAP_LIST_DELETE_EMPTY 1u
#define VMK_MAP_LIST_DELETE_KEYS_ONLY 2u

typedef struct vmk_map_req_state {
    vmk_map_request *request;
    char *err_tag;
    /* One byte wide: adding 1 to 255 stores 0. An entry that the output list refuses leaves the
       count as it was, which is how a refusal shows here. */
    uint8_t output_list_count;
    uint32_t list_delete_mode;
    uint32_t walk_all;
} vmk_map_req_state;

/* The framework's debug state: which debug-log levels are on (bit n for
 * level n). */
typedef struct vmk_debug_ctx {
    /* With levels 0 (errors) and 3 (trace) on, the mask is 1 | 8 = 9. */
    uint32_t level_mask;
} vmk_debug_ctx;

#define VMK_DEBUG_LEVEL_ERR 0u
#define VMK_DEBUG_LEVEL_TRC 3u

typedef struct vmk_map_ctx {
    void *backend_hdl;
    vmk_map_req_state *req_state;
    /* Embedded by value, so its address is what vmk_debug_should_log takes and it lives as long as
       the context. */
    vmk_debug_ctx _debug_ctx;
    void *err_log_hdl;
    void *trc_log_hdl;
    void *trace_buf_hdl;
    /* Separate from the level mask above: the trace buffer and the debug log are switched
       independently. */
    uint32_t trace_on;
    /* When the walk returns, a list instance still waiting for its operation gets this value, so
       it has to be right by then. */
    uint32_t cur_list_op;
} vmk_map_ctx;

/* ---- list-instance iterator (itree stack entry) ------------------------- */
struct vmk_map_itree_entry;
typedef uint32_t (*vmk_map_itree_cb)(vmk_map_ctx *ctx, vmk_datatree_node *inst,
                                     vmk_datatree *out, uint32_t flags);
/* The iterator borrows a run of count sibling nodes, nodes[0] to nodes[count - 1], and pairs it
   with the callback that handles one instance. */
typedef struct vmk_map_itree_entry {
    vmk_datatree_node *nodes;
    uint32_t count;
    vmk_map_itree_cb cb;
} vmk_map_itree_entry;

/* node-hierarchy levels */
#define VMK_MAP_HIER_CONTAINER 1u
#define VMK_MAP_HIER_LIST_ENTRY 2u

/* A peak-level status with any of these bits set is a failure. */
#define VMK_MAP_ITREE_ERR_MASK 0xe0000000u

/* ---- framework operations ---------------------------------------------- */
VMK_API uint32_t vmk_map_datatree_add_path_flagged(vmk_map_ctx *ctx, vmk_datatree *out,
                                                   const char *path, const char *ns,
                                                   const char *value, vmk_datatree_node *node,
                                                   void *reserved, uint32_t is_list,
                                                   uint32_t flags);
VMK_API int vmk_map_is_request_delete(const vmk_datatree_node *node);
VMK_API int vmk_map_is_request_add(const vmk_datatree_node *node);
VMK_API int vmk_map_do_these_match(const char *a, const char *b);
VMK_API void vmk_map_add_to_node_hierarchy(vmk_map_ctx *ctx, vmk_datatree_node *node,
                                           uint32_t level);
/* Must name the node on top of the hierarchy, so removals run in the reverse order of the adds, on
   error exits too. */
VMK_API void vmk_map_remove_from_node_hierarchy(vmk_map_ctx *ctx, vmk_datatree_node *node);
VMK_API uint32_t vmk_map_update_current_list_node(vmk_map_ctx *ctx, const char *list_path);
VMK_API uint32_t vmk_add_to_output_list_ctx(vmk_map_ctx *ctx, vmk_datatree_node *entry,
                                            vmk_datatree *out);
VMK_API uint32_t vmk_remove_from_output_list_ctx(vmk_map_ctx *ctx, vmk_datatree_node *entry,
                                                 vmk_datatree *out);
VMK_API uint32_t vmk_map_get_node_info(vmk_map_ctx *ctx, const char *container_path,
                                       const char *tag, char **value);
VMK_API uint32_t vmk_map_util_itree_stack_push(vmk_map_ctx *ctx, vmk_datatree_node *nodes,
                                               uint32_t count, vmk_map_itree_cb cb);
VMK_API uint32_t vmk_map_util_itree_stack_pop(vmk_map_ctx *ctx);
VMK_API uint32_t vmk_map_util_itree_stack_peak(vmk_map_ctx *ctx, vmk_map_itree_entry **entry);
VMK_API uint32_t vmk_map_util_itree_stack_peak_level(vmk_map_ctx *ctx, uint32_t level,
                                                     vmk_map_itree_entry **entry);
/* Adding a list path can make the framework push an iterator, so the size may differ before and
   after that call. */
VMK_API uint16_t vmk_map_util_itree_stack_size(vmk_map_ctx *ctx);
VMK_API uint32_t vmk_datatree_get_insert_attribute_info(vmk_datatree_node *node, void *reserved);
VMK_API void *vmk_map_get_backend_session(void *backend_hdl, void **session);
VMK_API void *vmk_map_get_dorvan_conn_hdl(vmk_map_ctx *ctx, uint32_t which, uint32_t a,
                                          uint32_t b);
/* Records the path from the node hierarchy as it stands, so it has to come before the failing node
   is removed. */
VMK_API void vmk_oc_error_path(vmk_map_ctx *ctx);
VMK_API char *vmk_strdup(const char *text, const char *owner);

/* Two results: the return value says whether the comparison could be made, and indicator holds its
   outcome, 0 for equal texts. */
VMK_API int vmk_strcmp_s(const char *caller, const char *s1, size_t s1max, const char *s2,
                         int *indicator);
VMK_API int vmk_strcpy_s(const char *caller, char *dst, uint32_t dmax, const char *src);
/* dmax is the whole size of dst, not the room left: with 8 bytes holding "abc", "defg" just fits
   with its terminator. */
VMK_API int vmk_strcat_s(const char *caller, char *dst, uint32_t dmax, const char *src);
VMK_API int vmk_strncat_s(const char *caller, char *dst, uint32_t dmax, const char *src,
                          uint32_t n);

/* ---- debug log and trace buffer ----------------------------------------- */
VMK_API int vmk_debug_should_log(vmk_debug_ctx *dbg, uint32_t level);
VMK_API uint32_t ret_nc_vmk_trace_index_incr(void);
VMK_API void _vek_dt_log_filter_adv(void *handle, uint32_t a, uint32_t b, uint32_t c,
                                    uint32_t d, uint64_t e, uint32_t *site, const char *fmt,
                                    ...) __attribute__((format(printf, 8, 9)));
/* Takes finished text without format arguments, so values have to be formatted into a buffer
   first. */
VMK_API void _nembulst(void *trace_buf_hdl, uint64_t code, const char *text);

#ifdef __cplusplus
}
#endif

#endif
