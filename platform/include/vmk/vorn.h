/* Error texts of the platform. */
#ifndef VMK_VORN_H
#define VMK_VORN_H

#include <stdint.h>

#include "vmk/vmk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A text that describes the status.  Known statuses give a fixed text;
 * any other gives "Unknown error 0x%08x" in a per-thread buffer that lives
 * until the next call on that thread.  Never NULL. */
VMK_API const char *vorn_strerror(uint32_t status);

#ifdef __cplusplus
}
#endif

#endif
