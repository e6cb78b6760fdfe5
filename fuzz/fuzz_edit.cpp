// Fuzz target for the edit-operations callback: arbitrary native edit
// trees over arbitrary stored entries, with database failures.  Besides
// the sanitizers it checks that the callback releases every queue element,
// data list and decoded text before it returns, and that every text left in
// the tree stays readable.
//
// Input: request header (fuzz_tree.h), database byte, stored lists, then
// the node handed to the callback (its first child is the model root).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_edit.h"
#include "fuzz_tree.h"
#include "plugin.h"
#include "vmk/testing_db.h"

namespace {

ymapfuzz::edit_fn g_cb;
const bag_descriptor *g_desc[3];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    g_cb = reinterpret_cast<ymapfuzz::edit_fn>(ymaptest::symbol(YMAP_FUZZ_ENTRY));
    for (unsigned m = 0; m < 3; ++m)
        g_desc[m] = static_cast<const bag_descriptor *>(
            ymaptest::symbol(ymapfuzz::edit_models()[m].descriptor));
    if (!g_cb || !g_desc[0] || !g_desc[1] || !g_desc[2]) {
        std::fprintf(stderr, "plug-in does not export %s or its record descriptors\n",
                     YMAP_FUZZ_ENTRY);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (const char *broken = ymapfuzz::run_edit(g_cb, g_desc, YMAP_FUZZ_NS, data, size)) {
        std::fprintf(stderr, "==ymap-fuzz== invariant broken: %s\n", broken);
        std::abort();
    }
    return 0;
}
