// Address text operations.
#include "vmk/inet.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

extern "C" {

// The text lives in one buffer per thread, so the next call on the same thread overwrites it; copy
// it to keep two addresses.
char *inet_ntoa_r(uint32_t addr_net) {
    static thread_local char buf[INET_ADDRSTRLEN];
    const auto *b = reinterpret_cast<const unsigned char *>(&addr_net);
    // Written by hand: the prefix handlers ask for a text per address.
    char *o = buf;
    for (int i = 0; i < 4; ++i) {
        unsigned v = b[i];
        if (i) *o++ = '.';
        // Leading zeros are dropped but inner ones stay: 205 gives 2, then 20 % 10 = 0, then 5,
        // while 7 skips both tests.
        if (v >= 100) *o++ = static_cast<char>('0' + v / 100);
        if (v >= 10) *o++ = static_cast<char>('0' + v / 10 % 10);
        *o++ = static_cast<char>('0' + v % 10);
    }
    *o = '\0';
    return buf;
}

char *inet6_ntoa_r(const uint8_t *addr16) {
    static thread_local char buf[INET6_ADDRSTRLEN];
    if (!addr16) return nullptr;
    if (!inet_ntop(AF_INET6, addr16, buf, sizeof buf)) return nullptr;
    return buf;
}

uint32_t qm_inet_addr(const char *text) {
    in_addr a{};
    if (!text || inet_pton(AF_INET, text, &a) != 1) return 0xFFFFFFFFu;
    return a.s_addr;
}

int inet_get_mask_len(const void *mask, int len) {
    if (!mask || len <= 0 || len > 16) return -1;
    const auto *b = static_cast<const unsigned char *>(mask);
    int bits = 0;
    bool zero_seen = false;
    for (int i = 0; i < len; ++i)
        for (int k = 7; k >= 0; --k) {
            bool one = (b[i] >> k) & 1;
            if (one && zero_seen) return -1;
            if (one) ++bits;
            else zero_seen = true;
        }
    return bits;
}

}  // extern "C"
