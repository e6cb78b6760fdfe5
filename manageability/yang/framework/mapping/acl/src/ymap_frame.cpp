// The parts of the message procedure that are not inlined at each call site.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#define YMAP_SRC_PATH "manageability/yang/framework/mapping/acl/src/ymap_frame"
#include "ymap_frame.h"

namespace ymap {

void assert_fail(const char *src, int line, const char *expr) {
    // The stream stays locked: the process is about to stop.
    flockfile(stderr);
    fprintf(stderr, "%s: %d %s -- assertion failed\n", src, line, expr);
    fflush(stderr);
    abort();
}

void trace_write(vmk_map_ctx *ctx, const char *fmt, ...) {
    char line[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    _nembulst(ctx->trace_buf_hdl, kTraceCode, line);
}

}  // namespace ymap
