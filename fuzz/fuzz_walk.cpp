// Fuzz target for one walker entry point (the IETF request walker or a
// native root walker, chosen at build time): arbitrary trees, request
// kinds, trace and log switches and framework failures.  Besides the
// sanitizers it checks that the walk leaves the framework and the request
// tree as it found them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_tree.h"
#include "plugin.h"

#ifndef YMAP_FUZZ_ENTRY
#error "YMAP_FUZZ_ENTRY names the entry point"
#endif

namespace {

ymapfuzz::walk_fn g_entry;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    g_entry = reinterpret_cast<ymapfuzz::walk_fn>(ymaptest::symbol(YMAP_FUZZ_ENTRY));
    if (!g_entry) {
        std::fprintf(stderr, "plug-in does not export %s\n", YMAP_FUZZ_ENTRY);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (const char *broken = ymapfuzz::run_walk(g_entry, YMAP_FUZZ_NS, data, size)) {
        std::fprintf(stderr, "==ymap-fuzz== invariant broken: %s\n", broken);
        std::abort();
    }
    return 0;
}
