// Reading native IPv4 ACL configuration back as IETF access lists: one
// access list of 100, 1,000 and 10,000 entries, each with a grant, a
// protocol keyword, source and destination networks with wild-card bits,
// a source port range, a destination port keyword and a DSCP keyword.
// Reported per entry ("per_entry", the time of one entry's walk); it must
// not grow with the list.
//
// The figures include the framework stand-in's add-path, which assembles
// the output tree from every call.  The stand-in's recording of calls,
// hierarchy events and lines is switched off in the timed loop (it would
// grow without bound over the iterations); the "Recording" variant keeps it
// on and clears it between iterations, outside the timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "plugin.h"
#include "vmk/testing.h"
#include "vmk/zarvik_ns.h"
#include "xml_tree.h"

namespace {

std::string ipv4_config(int n) {
    std::string x = "<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_CFG_NS
                    "\"><accesses>"
                    "<access><access-list-name>bench</access-list-name><access-list-entries>";
    static const char *const kPorts[] = {"www", "443", "ssh-none", "dns", "bgp", "ldp"};
    static const char *const kDscp[] = {"af41", "ef", "cs6", "default", "26"};
    char buf[1536];
    for (int i = 0; i < n; ++i) {
        std::snprintf(
            buf, sizeof buf,
            "<access-list-entry><sequence-number>%d</sequence-number><grant>%s</grant>"
            "<protocol>%s</protocol><source-network><source-address>10.%d.%d.0</source-address>"
            "<source-wild-card-bits>0.0.0.255</source-wild-card-bits></source-network>"
            "<destination-network><destination-address>192.168.%d.%d</destination-address>"
            "</destination-network><source-port><source-operator>range</source-operator>"
            "<first-source-port>%d</first-source-port><second-source-port>%d"
            "</second-source-port></source-port><destination-port><destination-operator>equal"
            "</destination-operator><first-destination-port>%s</first-destination-port>"
            "</destination-port><dscp><dscp-min>%s</dscp-min></dscp>"
            "<remark>entry %d</remark><sequence-str>%d</sequence-str></access-list-entry>",
            10 * (i + 1), i % 3 ? "permit" : "deny", i % 2 ? "tcp" : "udp", (i >> 8) & 255, i & 255,
            (i >> 8) & 255, i & 255, 1024 + i % 1000, 2048 + i % 1000, kPorts[i % 6], kDscp[i % 5],
            i, 10 * (i + 1));
        x += buf;
    }
    return x + "</access-list-entries></access></accesses></ipv4-acl-and-prefix-list>";
}

const ymaptest::walk_fn &root() {
    static ymaptest::walk_fn f = ymaptest::fn<ymaptest::walk_fn>(
        "ymap_qi_ietf_access_control_list_zarviktavqmipv4aclcfg_lvla_ipv4aclandprefixlist");
    return f;
}

void read_back(benchmark::State &state, bool recording) {
    const int n = static_cast<int>(state.range(0));
    auto tree = ymaptest::tree(ipv4_config(n), false);
    vmk::testing::reset();
    vmk::testing::Session session(VMK_MAP_REQ_CONFIG_READ);
    vmk::testing::set_recording(recording);
    uint32_t status = 0;
    for (auto _ : state) {
        status |= root()(session.ctx(), tree->root(), session.out());
        session.finish_walk();
        state.PauseTiming();
        if (recording)
            session.clear_records();
        else
            session.clear_output();
        state.ResumeTiming();
    }
    vmk::testing::set_recording(true);
    if (status != 0) state.SkipWithError("the walk failed");
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_entry"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Ipv4ConfigRead(benchmark::State &state) {
    read_back(state, false);
}
void BM_Ipv4ConfigReadRecording(benchmark::State &state) {
    read_back(state, true);
}

BENCHMARK(BM_Ipv4ConfigRead)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ipv4ConfigReadRecording)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
