// Fuzz target for one walker entry point (the IETF request walker or a
// native root walker, chosen at build time): arbitrary trees, request
// kinds, trace and log switches and framework failures.  Besides the
// sanitizers it checks that the walk leaves the framework and the request
// tree as it found them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz_tree.h"
#include "plugin.h"

#ifndef YMAP_FUZZ_ENTRY
#error "YMAP_FUZZ_ENTRY names the entry point"
#endif

namespace {

ymaptest::walk_fn g_entry;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    g_entry = reinterpret_cast<ymaptest::walk_fn>(ymaptest::symbol(YMAP_FUZZ_ENTRY));
    if (!g_entry) {
        std::fprintf(stderr, "plug-in does not export %s\n", YMAP_FUZZ_ENTRY);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    vmk::testing::reset();
    ymapfuzz::Reader r{data, size};
    ymapfuzz::Request q = ymapfuzz::read_request(r);
    ymapfuzz::Arena arena;
    ymapfuzz::Decoder d{r, arena, ymapfuzz::all_tags(), YMAP_FUZZ_NS};
    vmk_datatree_node *root = arena.nodes(1);
    d.fill(*root, 0);

    vmk::testing::Session s(q.kind);
    ymapfuzz::apply(q, s);
    std::vector<ymapfuzz::Shot> before;
    ymapfuzz::snapshot(root, before);
    uint8_t mode = q.settings & ymapfuzz::kSetMode;
    g_entry(s.ctx(), mode == ymapfuzz::kSetNullRoot ? nullptr : root,
            mode == ymapfuzz::kSetNullOut ? nullptr : s.out());
    s.finish_walk();
    ymapfuzz::check_same(before, root);
    ymapfuzz::check_balanced(s);
    // Everything the input allocated is freed before it ends, so that the
    // fuzzer's leak check has nothing to look into unless the plug-in leaked.
    vmk::testing::reset();
    return 0;
}
