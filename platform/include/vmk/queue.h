/* Queues of the platform: intrusive first-in, first-out lists.  An element
 * starts with a queue_link; the queue never allocates or frees elements. */
#ifndef VMK_QUEUE_H
#define VMK_QUEUE_H

#include <stdint.h>

#include "vmk/vmk.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct queue_link {
    struct queue_link *next;
} queue_link;

/* A zero-initialised queue is empty.  Users may read head and count. */
typedef struct queue_t {
    queue_link *head;
    queue_link *tail;
    uint32_t count;
} queue_t;

/* Appends the element (whose first member is its queue_link). */
VMK_API void queue_enqueue(queue_t *q, void *elem);
/* Takes the head element off the queue; NULL when the queue is empty. */
VMK_API void *queue_dequeue(queue_t *q);
/* The element after this one; NULL at the end or for NULL. */
VMK_API void *queue_get_next(void *elem);

#ifdef __cplusplus
}
#endif

#endif
