/* Address text operations of the platform. */
#ifndef VMK_INET_H
#define VMK_INET_H

#include <stdint.h>

#include "vmk/vmk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Dotted text of an IPv4 address given in network byte order.  The text
 * lives in a per-thread buffer until the next call on that thread. */
VMK_API char *inet_ntoa_r(uint32_t addr_net);
/* Usual text form of the 16 address bytes; per-thread buffer as above.
 * NULL for a NULL pointer. */
VMK_API char *inet6_ntoa_r(const uint8_t *addr16);
/* Address value, in network byte order, of a dotted IPv4 text;
 * 0xFFFFFFFF for a text that is not a dotted address. */
VMK_API uint32_t qm_inet_addr(const char *text);
/* Prefix length of a netmask of len bytes (network order); -1 when the
 * mask is not contiguous or the arguments are unusable. */
VMK_API int inet_get_mask_len(const void *mask, int len);

#ifdef __cplusplus
}
#endif

#endif
