// The edit-operations callback over an access list that stores 1,000,
// 10,000 and 100,000 entries (IPv4 records with a grant, a protocol and a
// source network) while one edit adds 1,000 new entries.  Reported per
// stored entry ("per_stored", the callback's time divided by the stored
// entries); it must not grow with the list.
//
// "Append": the stored numbers leave room, the new entries follow the last
// one.  "Renumber": the first stored entry is numbered 0, so every call
// renumbers the list and adds all its stored entries back.
//
// The figures include the database stand-in's read and record decoding and,
// for Renumber, the framework stand-in's add-path of the re-added entries.
// The stand-in's recording of calls and lines is switched off.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "plugin.h"
#include "vmk/bag.h"
#include "vmk/testing.h"
#include "vmk/testing_db.h"
#include "vmk/zarvik_ns.h"
#include "xml_tree.h"

namespace {

using edit_cb = uint32_t (*)(vmk_map_ctx *, void *, vmk_datatree_node *);

constexpr int kNewEntries = 1000;

std::string edit_tree(int n) {
    std::string x = "<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_CFG_NS
                    "\"><accesses><access><access-list-name>bench</access-list-name>"
                    "<access-list-entries>";
    for (int i = 0; i < n; ++i) {
        std::string s = "new-" + std::to_string(i);
        x += "<access-list-entry><sequence-str>" + s + "</sequence-str><sequence-number>" + s +
             "</sequence-number><grant>permit</grant></access-list-entry>";
    }
    return x + "</access-list-entries></access></accesses></ipv4-acl-and-prefix-list>";
}

void fill(int stored, bool renumber) {
    const auto *d =
        static_cast<const bag_descriptor *>(ymaptest::symbol("ipv4_acl_config_ace_bag"));
    std::string err;
    for (int i = 0; i < stored; ++i) {
        std::string seq = "stored-" + std::to_string(i);
        vmk::testing::BagRecord r(d);
        r.set("ConfigurationMask", "0xf", err);
        r.set("grant", i % 2 ? "1" : "0", err);
        r.set("protocol", "6", err);
        r.set("saddr",
              "10." + std::to_string((i >> 8) & 255) + "." + std::to_string(i & 255) + ".0", err);
        r.set("smask", "0.0.0.255", err);
        r.set("SequenceStr", seq, err);
        unsigned num =
            renumber ? 10u * static_cast<unsigned>(i) : 10u * static_cast<unsigned>(i + 1);
        vmk::testing::db_put(
            "gl/ipv4-acl/list/bench/sequencetable/" + std::to_string(num) + "/" + seq, r.encode());
    }
}

void run(benchmark::State &state, bool renumber) {
    const int stored = static_cast<int>(state.range(0));
    vmk::testing::reset();
    fill(stored, renumber);
    auto tree = ymaptest::tree(edit_tree(kNewEntries), true);
    vmk_datatree_node *entries =
        ymaptest::find(tree->root(), "accesses/access/access-list-entries");
    vmk::testing::register_edit_target(entries);
    vmk::testing::Session session(1);
    vmk::testing::set_recording(false);
    auto cb = ymaptest::fn<edit_cb>("ymap_process_edit_config_operations_cb");
    vmk_datatree_node top{};
    top.children = tree->root();
    top.child_count = 1;
    top.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_CHILDREN;
    uint32_t status = 0;
    for (auto _ : state) {
        status |= cb(session.ctx(), session.out(), &top);
        if (renumber) {
            // Forget the entries added back (outside the timing).
            state.PauseTiming();
            vmk::testing::register_edit_target(entries);
            state.ResumeTiming();
        }
    }
    vmk::testing::set_recording(true);
    if (status != 0) state.SkipWithError("the callback failed");
    state.counters["per_stored"] = benchmark::Counter(
        static_cast<double>(stored),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Append(benchmark::State &state) { run(state, false); }
void Renumber(benchmark::State &state) { run(state, true); }

BENCHMARK(Append)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Renumber)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
