/* The system database (Dorvan) as mapping plug-ins read it: item paths
 * with encoded records under them. */
#ifndef VMK_DORVAN_H
#define VMK_DORVAN_H

#include <stdint.h>

#include "vmk/vmk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* DORVAN_ERR_NOT_FOUND (nothing stored under the path) is in vmk.h. */
#define DORVAN_ERR_INVALID_ARG 0x40818200u
#define DORVAN_ERR_NO_MEMORY 0x40818400u
#define DORVAN_ERR_END_OF_LIST 0x40818800u
#define DORVAN_ERR_INTERNAL 0x40818a00u

/* Items found under one path, in the order in which they were stored. */
typedef struct dorvan_datalist dorvan_datalist;

/* Every item whose path lies under path (path itself or path followed by
 * deeper tokens).  0 with the item count and a data list when the path
 * exists (it holds items or was created empty); DORVAN_ERR_NOT_FOUND with
 * count 0 and no list otherwise.  filter must be "" (no filtering); depth
 * and flags are accepted and not used by this store. */
VMK_API uint32_t dorvan_find_data(void *conn, const char *path, const char *filter, uint32_t *count,
                                  dorvan_datalist **list, uint32_t depth, uint32_t flags);

/* The same read, timed, with statistics kept under the platform's lock.
 * It may fail by itself (then nonzero status, count 0, no list). */
VMK_API uint32_t dorvan_wrapper_datalist(void *conn, const char *path, const char *filter,
                                         uint32_t *count, dorvan_datalist **list, uint32_t depth,
                                         uint32_t flags);

/* The next item: its path and its data, both valid until the list is
 * freed.  The u32 and pointer outputs named unused receive 0 and NULL
 * (either may be NULL).  DORVAN_ERR_END_OF_LIST after the last item. */
VMK_API uint32_t dorvan_datalist_next(dorvan_datalist *list, char **item_path, uint32_t *unused,
                                      void **data, uint32_t *data_len, void **unused2);

/* Releases the list; an empty handle (NULL) is accepted and ignored. */
VMK_API void dorvan_datalist_free(dorvan_datalist *list);

#ifdef __cplusplus
}
#endif

#endif
