// The parts of the message procedure that are not inlined at each call site.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

Quoted quote(const char *t, bool marks) {
    constexpr size_t kShown = 64;
    Quoted q;
    if (!t) {
        std::snprintf(q.text, sizeof q.text, "(null)");
        return q;
    }
    const size_t len = std::strlen(t);
    size_t shown = len;
    if (len > kShown) {
        shown = kShown;
        while (shown > 0 && (static_cast<unsigned char>(t[shown]) & 0xC0) == 0x80) --shown;
    }
    // 64 bytes of four characters each at most, the marks and the length
    // fit the buffer.
    char *p = q.text;
    if (marks) *p++ = '\'';
    for (size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == '\n' || c == '\r' || c == '\t') {
            *p++ = '\\';
            *p++ = c == '\n' ? 'n' : c == '\r' ? 'r' : 't';
        } else if (c < 0x20 || c == 0x7F) {
            p += std::snprintf(p, 5, "\\x%02x", c);
        } else {
            *p++ = static_cast<char>(c);
        }
    }
    const char *close = marks ? "'" : "";
    if (shown < len)
        std::snprintf(p, static_cast<size_t>(q.text + sizeof q.text - p), "...%s (%zu bytes)", close,
                      len);
    else
        std::snprintf(p, static_cast<size_t>(q.text + sizeof q.text - p), "%s", close);
    return q;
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
