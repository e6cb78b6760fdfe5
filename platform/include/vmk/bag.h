/* The record (bag) service: records stored in the system database are
 * decoded into plain structures by a record descriptor. */
#ifndef VMK_BAG_H
#define VMK_BAG_H

#include <stdint.h>

#include "vmk/vmk.h"

#ifdef __cplusplus
extern "C" {
#endif

#define BAG_ERR_INVALID_ARG 0x40a10200u
#define BAG_ERR_DECODE 0x40a10400u     /* data does not match the descriptor */
#define BAG_ERR_DESCRIPTOR 0x40a10600u /* descriptor cannot be read */
#define BAG_ERR_NO_MEMORY 0x40a10800u
#define BAG_ERR_REGISTRATION 0x40a10a00u

/* A nested record type: its type number ($n in the field strings), its
 * size and one byte offset per field slot. */
typedef struct bag_nested_layout {
    uint64_t type_number;
    uint64_t size;
    const uint64_t *offsets;
} bag_nested_layout;

/* Layout of a decoded record: nested_count bag_nested_layout records follow
 * this header directly in memory.  offsets holds one byte offset per field
 * slot, in field order; an array field takes two slots (element count,
 * element pointer). */
typedef struct bag_layout {
    uint64_t nested_count;
    uint64_t size;
    const uint64_t *offsets;
} bag_layout;

#define BAG_LAYOUT_NESTED(l) ((const bag_nested_layout *)((const bag_layout *)(l) + 1))

/* Field strings: "$<type>=" opens a record type, each field is its type
 * code ("{name}" before it in the full field string), ";" closes the type.
 * Codes: H u64, C u8, I u16, N IPv4 address (4 bytes, network order),
 * D u32, d i32, b boolean (4 bytes), s text (pointer), <n>A(<code>) n
 * fixed elements, <n>x raw bytes, <n>x%s raw bytes shown as an address,
 * a($<type>) counted array (u64 count, then pointer to the elements). */
typedef struct bag_descriptor {
    uint64_t format;
    const char *type_name;
    uint32_t id1;
    uint32_t id2;
    const char *library;
    const bag_layout *layout;
    const char *fields;
    const char *compact;
} bag_descriptor;

/* Decodes data (len bytes) into record, which must be zeroed and of the
 * layout's size.  0 on success; on failure nothing stays attached to the
 * record. */
VMK_API uint32_t bag_decode(const void *data, uint32_t len, void *record,
                            const bag_descriptor *desc);
/* Releases the texts and arrays that decoding attached to the record and
 * clears their pointers; the record itself is the caller's. */
VMK_API void bag_free_indirections(void *record, const bag_descriptor *desc);

/* Registration of descriptors: start, register each, then end (or abort,
 * which drops what was registered since start). */
VMK_API uint32_t bag_register_start(void);
VMK_API uint32_t bag_register(const bag_descriptor *desc);
VMK_API void bag_register_abort(void);
VMK_API uint32_t bag_register_end(void);

#ifdef __cplusplus
}
#endif

#endif
