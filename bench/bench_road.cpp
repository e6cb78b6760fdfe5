// The whole road of a request against the cost of parsing it: for lists of
// 10 to 100,000 entries, the time libxml2 takes to parse the request XML
// into the framework's request tree, and the time the plug-in takes to map
// it (and to run the edit callback on an edit's native tree, once the
// plug-in exports it).  Each run reports, per entry, parse and map times and
// the ratio map / parse; a second pair of benchmarks sets a walk with the
// trace switch on against off.
//
// The map figures include the framework stand-in's add-path (it assembles
// the output tree from every call): the plug-in cannot map without it.  To
// tell the two apart, the walk's add-path calls are recorded once and
// replayed into a fresh output tree; the replay's time is reported as
// addpath and taken off map in (map-addpath)/parse.  The stand-in's other
// operations (node hierarchy, sibling lookup, bounded strings) stay in map.
// The stand-in's recording of calls and lines is switched off in the timed
// loops, so a trace line is formatted by the plug-in and then dropped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "edit_stage.h"
#include "plugin.h"
#include "vmk/testing.h"
#include "vmk/zarvik_ns.h"
#include "xml_tree.h"

namespace {

using clk = std::chrono::steady_clock;

double seconds(clk::time_point a, clk::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// An IETF edit of n IPv4 entries, each with addresses, ports, protocol and
// action.
std::string ietf_edit(int n) {
    std::string x = "<access-lists xmlns=\"" IETF_ACL_NS "\"><acl><acl-type>ipv4-acl</acl-type>"
                    "<acl-name>bench</acl-name><access-list-entries>";
    char buf[768];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf,
                      "<ace><rule-name>r%d</rule-name><matches><protocol>%d</protocol>"
                      "<source-ipv4-network>10.%d.%d.0/24</source-ipv4-network>"
                      "<destination-ipv4-network>192.168.%d.%d/32</destination-ipv4-network>"
                      "<source-port-range><lower-port>%d</lower-port><upper-port>%d</upper-port>"
                      "</source-port-range><destination-port-range><lower-port>%d</lower-port>"
                      "</destination-port-range></matches><actions>%s</actions></ace>",
                      i, i % 2 ? 6 : 17, (i >> 8) & 255, i & 255, (i >> 8) & 255, i & 255,
                      1024 + i % 1000, 2048 + i % 1000, 1 + i % 1024,
                      i % 3 ? "<permit/>" : "<deny/>");
        x += buf;
    }
    return x + "</access-list-entries></acl></access-lists>";
}

// Native IPv4 configuration of one list of n entries, as a read returns it.
std::string ipv4_config(int n) {
    std::string x = "<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_CFG_NS "\"><accesses>"
                    "<access><access-list-name>bench</access-list-name><access-list-entries>";
    char buf[1024];
    for (int i = 0; i < n; ++i) {
        std::snprintf(
            buf, sizeof buf,
            "<access-list-entry><sequence-number>%d</sequence-number><grant>%s</grant>"
            "<protocol>%s</protocol><source-network><source-address>10.%d.%d.0</source-address>"
            "<source-wild-card-bits>0.0.0.255</source-wild-card-bits></source-network>"
            "<destination-network><destination-address>192.168.%d.%d</destination-address>"
            "<destination-wild-card-bits>0.0.0.0</destination-wild-card-bits>"
            "</destination-network><source-port><source-operator>range</source-operator>"
            "<first-source-port>%d</first-source-port><second-source-port>%d"
            "</second-source-port></source-port><destination-port><destination-operator>equal"
            "</destination-operator><first-destination-port>%s</first-destination-port>"
            "</destination-port></access-list-entry>",
            10 * (i + 1), i % 3 ? "permit" : "deny", i % 2 ? "tcp" : "udp", (i >> 8) & 255,
            i & 255, (i >> 8) & 255, i & 255, 1024 + i % 1000, 2048 + i % 1000,
            i % 2 ? "www" : "443");
        x += buf;
    }
    return x + "</access-list-entries></access></accesses></ipv4-acl-and-prefix-list>";
}

struct Road {
    const char *entry;  // root walker
    uint32_t kind;
    bool edit;
    std::string (*xml)(int);
};

const Road kIetfEdit{ymaptest::kIetfRoot, 1, true, ietf_edit};
const Road kIpv4Read{"ymap_qi_ietf_access_control_list_zarviktavqmipv4aclcfg_lvla_ipv4aclandprefixlist",
                     VMK_MAP_REQ_CONFIG_READ, false, ipv4_config};

void quiet() {
    vmk::testing::reset();
    vmk::testing::set_recording(false);
}

// The add-path calls of one walk, recorded once, to replay them into a
// fresh output tree: the replay's time is the stand-in's share of a walk.
struct Calls {
    std::unique_ptr<vmkxml::Tree> tree;  // nodes the calls name
    std::vector<vmk::testing::AddPathCall> calls;
};

bool record_calls(const Road &road, ymaptest::walk_fn walk, const std::string &xml, Calls &c) {
    c.tree = std::make_unique<vmkxml::Tree>();
    std::string err;
    if (!vmkxml::load_string(xml, road.edit, *c.tree, err)) return false;
    vmk::testing::reset();
    vmk::testing::Session s(road.kind);
    walk(s.ctx(), c.tree->root(), s.out());
    s.finish_walk();
    c.calls = vmk::testing::add_path_calls();
    quiet();
    return true;
}

double replay(const Road &road, const Calls &c) {
    vmk::testing::Session s(road.kind);
    auto t0 = clk::now();
    for (const auto &k : c.calls)
        vmk_map_datatree_add_path_flagged(s.ctx(), s.out(), k.path.c_str(),
                                          k.ns.empty() ? nullptr : k.ns.c_str(),
                                          k.value ? k.value->c_str() : nullptr, k.node, nullptr,
                                          k.is_list, k.flags);
    s.finish_walk();
    return seconds(t0, clk::now());
}

// Parse (libxml2 to request tree) and map (walk) in every iteration; the
// iteration time is their sum, the counters give each per entry and the
// ratio.
void run_road(benchmark::State &st, const Road &road) {
    const int n = static_cast<int>(st.range(0));
    auto walk = reinterpret_cast<ymaptest::walk_fn>(ymaptest::symbol(road.entry));
    if (!walk) {
        st.SkipWithError("the plug-in does not export this entry point yet");
        return;
    }
    const std::string xml = road.xml(n);
    Calls calls;
    if (!record_calls(road, walk, xml, calls)) {
        st.SkipWithError("bad XML");
        return;
    }
    using edit_cb = uint32_t (*)(vmk_map_ctx *, void *, vmk_datatree_node *);
    auto cb = road.edit ? reinterpret_cast<edit_cb>(
                              ymaptest::symbol("ymap_process_edit_config_operations_cb"))
                        : nullptr;
    double parse = 0, map = 0, standin = 0;
    quiet();
    for (auto _ : st) {
        auto t0 = clk::now();
        auto tree = std::make_unique<vmkxml::Tree>();
        std::string err;
        bool ok = vmkxml::load_string(xml, road.edit, *tree, err);
        auto t1 = clk::now();
        if (!ok) {
            st.SkipWithError(err.c_str());
            return;
        }
        vmk::testing::Session s(road.kind);
        auto t2 = clk::now();
        uint32_t rc = walk(s.ctx(), tree->root(), s.out());
        s.finish_walk();
        auto t3 = clk::now();
        double cb_time = 0;
        if (rc == 0 && cb) {
            // The framework's conversion of the output tree is not timed.
            vmkhost::EditStage stage;
            stage.build(vmk::testing::output_tree(s.out()));
            auto t4 = clk::now();
            for (vmk_datatree_node *r : stage.roots()) {
                vmk_datatree_node top{};
                top.children = r;
                top.child_count = 1;
                top.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_CHILDREN;
                if (rc == 0) rc = cb(s.ctx(), s.out(), &top);
            }
            cb_time = seconds(t4, clk::now());
        }
        if (rc != 0) {
            st.SkipWithError(("mapping returned " + std::to_string(rc)).c_str());
            return;
        }
        parse += seconds(t0, t1);
        map += seconds(t2, t3) + cb_time;
        st.SetIterationTime(seconds(t0, t1) + seconds(t2, t3) + cb_time);
        quiet();
        standin += replay(road, calls);
        quiet();
    }
    using benchmark::Counter;
    st.counters["parse_us/entry"] = Counter(parse * 1e6 / n, Counter::kAvgIterations);
    st.counters["map_us/entry"] = Counter(map * 1e6 / n, Counter::kAvgIterations);
    st.counters["map/parse"] = map / parse;
    // The stand-in's add-path (assembling the output tree) inside map, and
    // what is left of map without it.
    st.counters["addpath_us/entry"] = Counter(standin * 1e6 / n, Counter::kAvgIterations);
    st.counters["(map-addpath)/parse"] = (map - standin) / parse;
    st.SetLabel(!road.edit ? "map = walk, incl. stand-in"
                : cb   ? "map = walk + edit callback (new list), incl. stand-in"
                       : "map = walk only (no edit callback exported yet), incl. stand-in");
}

void BM_IetfEdit(benchmark::State &st) { run_road(st, kIetfEdit); }
void BM_Ipv4ReadBack(benchmark::State &st) { run_road(st, kIpv4Read); }

// The same walk with the trace switch off and on, on trees built from one
// request text (building is not timed).
void BM_IetfEditTrace(benchmark::State &st) {
    const int n = static_cast<int>(st.range(0));
    auto walk = ymaptest::fn<ymaptest::walk_fn>(ymaptest::kIetfRoot);
    const std::string xml = ietf_edit(n);
    std::string err;
    double off = 0, on = 0;
    quiet();
    for (auto _ : st) {
        double t[2];
        for (int trace = 0; trace < 2; ++trace) {
            vmkxml::Tree tree;
            if (!vmkxml::load_string(xml, true, tree, err)) {
                st.SkipWithError(err.c_str());
                return;
            }
            vmk::testing::Session s(1);
            s.set_trace(trace);
            auto t0 = clk::now();
            walk(s.ctx(), tree.root(), s.out());
            s.finish_walk();
            t[trace] = seconds(t0, clk::now());
            quiet();
        }
        off += t[0];
        on += t[1];
        st.SetIterationTime(t[0] + t[1]);
    }
    using benchmark::Counter;
    st.counters["off_us/entry"] = Counter(off * 1e6 / n, Counter::kAvgIterations);
    st.counters["on_us/entry"] = Counter(on * 1e6 / n, Counter::kAvgIterations);
    st.counters["on/off"] = on / off;
    st.SetLabel("walk only, incl. stand-in; trace lines formatted, not recorded");
}

#define ROAD_SIZES ->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime() \
                       ->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_IetfEdit) ROAD_SIZES;
BENCHMARK(BM_Ipv4ReadBack) ROAD_SIZES;
BENCHMARK(BM_IetfEditTrace) ROAD_SIZES;

// Native IPv4 operational data of one list of n entries, as a read returns
// it: each entry with its match fields and its hit count.
std::string ipv4_oper(int n) {
    std::string x = "<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_OPER_NS "\">"
                    "<access-list-manager><accesses><access><access-list-name>bench"
                    "</access-list-name><access-list-sequences>";
    char buf[1024];
    for (int i = 0; i < n; ++i) {
        std::snprintf(
            buf, sizeof buf,
            "<access-list-sequence><sequence-number>%d</sequence-number><item-type>ace"
            "</item-type><sequence>%d</sequence><grant>%s</grant><protocol>%s</protocol>"
            "<source-address>10.%d.%d.0</source-address><source-address-mask>0.0.0.255"
            "</source-address-mask><destination-address>192.168.%d.%d</destination-address>"
            "<destination-address-mask>0.0.0.0</destination-address-mask>"
            "<destination-operator>equal</destination-operator><destination-port1>%d"
            "</destination-port1><hits>%d</hits><acl-name>bench</acl-name>"
            "</access-list-sequence>",
            10 * (i + 1), 10 * (i + 1), i % 3 ? "permit" : "deny", i % 2 ? "tcp" : "udp",
            (i >> 8) & 255, i & 255, (i >> 8) & 255, i & 255, 1 + i % 1024, i * 7);
        x += buf;
    }
    return x + "</access-list-sequences></access></accesses></access-list-manager>"
               "</ipv4-acl-and-prefix-list>";
}

const Road kIpv4OperRead{
    "ymap_qi_ietf_access_control_list_zarviktavqmipv4acloper_lvla_ipv4aclandprefixlist",
    VMK_MAP_REQ_OPER_READ, false, ipv4_oper};
void BM_Ipv4OperReadBack(benchmark::State &st) { run_road(st, kIpv4OperRead); }
BENCHMARK(BM_Ipv4OperReadBack) ROAD_SIZES;

// Native IPv6 operational data of one list of n entries, each with its
// match fields and hit count, as an operational read returns it.
std::string ipv6_oper(int n) {
    std::string x = "<ipv6-acl-and-prefix-list xmlns=\"" ZARVIK_IPV6_ACL_OPER_NS
                    "\"><access-list-manager><accesses><access><access-list-name>bench"
                    "</access-list-name><access-list-sequences>";
    char buf[1024];
    for (int i = 0; i < n; ++i) {
        std::snprintf(
            buf, sizeof buf,
            "<access-list-sequence><sequence-number>%d</sequence-number>"
            "<is-packet-allow-or-deny>%s</is-packet-allow-or-deny>"
            "<is-ipv6-protocol-type>%d</is-ipv6-protocol-type>"
            "<is-source-address-in-numbers>2001:db8:%x:%x::</is-source-address-in-numbers>"
            "<is-source-address-prefix-length>64</is-source-address-prefix-length>"
            "<is-destination-address-in-numbers>2001:db8::%x</is-destination-address-in-numbers>"
            "<is-destination-address-prefix-length>128</is-destination-address-prefix-length>"
            "<is-destination-operator>equal</is-destination-operator>"
            "<is-destination-port1>%d</is-destination-port1><hits>%llu</hits>"
            "</access-list-sequence>",
            10 * (i + 1), i % 3 ? "permit" : "deny", i % 2 ? 6 : 17, (i >> 8) & 255, i & 255,
            i + 1, 1 + i % 1024, 1000003ull * static_cast<unsigned long long>(i));
        x += buf;
    }
    return x + "</access-list-sequences></access></accesses></access-list-manager>"
               "</ipv6-acl-and-prefix-list>";
}

const Road kIpv6OperRead{
    "ymap_qi_ietf_access_control_list_zarviktavqmipv6acloper_lvla_ipv6aclandprefixlist",
    VMK_MAP_REQ_OPER_READ, false, ipv6_oper};
void BM_Ipv6OperReadBack(benchmark::State &st) { run_road(st, kIpv6OperRead); }
BENCHMARK(BM_Ipv6OperReadBack) ROAD_SIZES;


// Native Ethernet-services configuration of one list of n entries, as a
// read returns it: action, both MAC addresses with their wild-card bits
// (each converted to the colon notation), and a VLAN that maps to nothing.
std::string es_config(int n) {
    std::string x = "<es-acl xmlns=\"" ZARVIK_ES_ACL_CFG_NS "\"><accesses><access><name>bench</name>"
                    "<access-list-entries>";
    char buf[768];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf,
                      "<access-list-entry><sequence-number>%d</sequence-number><grant>%s</grant>"
                      "<source-network><source-address>0011.22%02x.%04x</source-address>"
                      "<source-wild-card-bits>0000.0000.00ff</source-wild-card-bits>"
                      "</source-network><destination-network><destination-address>aabb.cc%02x."
                      "%04x</destination-address><destination-wild-card-bits>0000.0000.0000"
                      "</destination-wild-card-bits></destination-network><vlan1>%d</vlan1>"
                      "<sequence-str>%d</sequence-str></access-list-entry>",
                      10 * (i + 1), i % 3 ? "permit" : "deny", (i >> 16) & 255, i & 0xffff,
                      (i >> 16) & 255, i & 0xffff, 1 + i % 4094, 10 * (i + 1));
        x += buf;
    }
    return x + "</access-list-entries></access></accesses></es-acl>";
}
const Road kEsConfigRead{"ymap_qi_ietf_access_control_list_zarviktavqmesaclcfg_lvla_esacl",
                         VMK_MAP_REQ_CONFIG_READ, false, es_config};
void BM_EsConfigReadBack(benchmark::State &st) { run_road(st, kEsConfigRead); }
BENCHMARK(BM_EsConfigReadBack) ROAD_SIZES;

// Native Ethernet-services operational data of one list of n entries with
// their hit counts, as an operational read returns it.
std::string es_oper(int n) {
    std::string x = "<es-acl xmlns=\"" ZARVIK_ES_ACL_OPER_NS "\"><active><list><acls><acl>"
                    "<name>bench</name><acl-sequence-numbers>";
    char buf[512];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf,
                      "<acl-sequence-number><sequence-number>%d</sequence-number><grant>%s"
                      "</grant><hits>%d</hits><acl-name>bench</acl-name></acl-sequence-number>",
                      10 * (i + 1), i % 3 ? "permit" : "deny", i * 7);
        x += buf;
    }
    return x + "</acl-sequence-numbers></acl></acls></list></active></es-acl>";
}
const Road kEsOperRead{"ymap_qi_ietf_access_control_list_zarviktavqmesacloper_lvla_esacl",
                       VMK_MAP_REQ_OPER_READ, false, es_oper};
void BM_EsOperReadBack(benchmark::State &st) { run_road(st, kEsOperRead); }
BENCHMARK(BM_EsOperReadBack) ROAD_SIZES;


// IPv6 configuration read-back: native IPv6 configuration of one list of n
// entries, as a read returns it (wild-card bits on both networks, a source
// range, a named destination port, protocol, DSCP and action).
std::string ipv6_config(int n) {
    std::string x = "<ipv6-acl-and-prefix-list xmlns=\"" ZARVIK_IPV6_ACL_CFG_NS "\"><accesses>"
                    "<access><name>bench</name><access-list-entries>";
    char buf[1024];
    for (int i = 0; i < n; ++i) {
        std::snprintf(
            buf, sizeof buf,
            "<access-list-entry><sequence-number>%d</sequence-number><grant>%s</grant>"
            "<protocol>%s</protocol><source-network><source-address>2001:db8:%x:%x::"
            "</source-address><source-wild-card-bits>::ffff:ffff:ffff:ffff</source-wild-card-bits>"
            "</source-network><destination-network><destination-address>2001:db8:ff::%x:%x"
            "</destination-address></destination-network><source-port><source-operator>range"
            "</source-operator><first-source-port>%d</first-source-port><second-source-port>%d"
            "</second-source-port></source-port><destination-port><destination-operator>equal"
            "</destination-operator><first-destination-port>%s</first-destination-port>"
            "</destination-port><dscp>%s</dscp></access-list-entry>",
            10 * (i + 1), i % 3 ? "permit" : "deny", i % 2 ? "tcp" : "udp", (i >> 8) & 255,
            i & 255, (i >> 8) & 255, i & 255, 1024 + i % 1000, 2048 + i % 1000,
            i % 2 ? "www" : "443", i % 2 ? "af41" : "ef");
        x += buf;
    }
    return x + "</access-list-entries></access></accesses></ipv6-acl-and-prefix-list>";
}
const Road kIpv6Read{"ymap_qi_ietf_access_control_list_zarviktavqmipv6aclcfg_lvla_ipv6aclandprefixlist",
                     VMK_MAP_REQ_CONFIG_READ, false, ipv6_config};
void BM_Ipv6ReadBack(benchmark::State &st) { run_road(st, kIpv6Read); }
BENCHMARK(BM_Ipv6ReadBack) ROAD_SIZES;


}  // namespace

BENCHMARK_MAIN();
