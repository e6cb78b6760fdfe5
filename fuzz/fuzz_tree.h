// Turns fuzzer bytes into the trees, request settings and stored entries
// that the framework may hand to the plug-in, and back (for the seed
// corpus).  The decoder accepts every byte string: when the input runs out,
// the remaining reads give defaults.
//
// Layout: kind byte (>= 0xF0: four raw bytes follow), settings byte and,
// for the settings that take one, their argument bytes, then the root node.
// A node is: tag byte, namespace byte, value byte, operation byte, shape
// byte, child count byte, then its children.  Text bytes index a vocabulary,
// or say "none" (0xFF) or "raw text follows" (0xFE, 0xFD: length byte and
// that many bytes).
#ifndef YMAP_FUZZ_TREE_H
#define YMAP_FUZZ_TREE_H

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vmk/testing.h"
#include "vmk/vmk.h"
#include "vmk/zarvik_ns.h"

namespace ymapfuzz {

inline constexpr uint8_t kNone = 0xFF;      // NULL text
inline constexpr uint8_t kRaw = 0xFE;       // raw text (with HAS_VALUE for values)
inline constexpr uint8_t kRawNoFlag = 0xFD; // raw value text, HAS_VALUE clear
inline constexpr uint8_t kVocabMax = 0xFD;

inline constexpr unsigned kMaxDepth = 12;
inline constexpr unsigned kMaxNodes = 400;

// ---- vocabularies -----------------------------------------------------------

inline const std::vector<const char *> &ietf_tags() {
    static const std::vector<const char *> v = {
        "access-lists", "acl", "acl-type", "acl-name", "acl-oper-data", "access-list-entries",
        "ace", "rule-name", "matches", "actions", "ace-oper-data", "match-counter", "dscp",
        "protocol", "source-port-range", "destination-port-range", "lower-port", "upper-port",
        "destination-ipv4-network", "source-ipv4-network", "destination-ipv6-network",
        "source-ipv6-network", "flow-label", "destination-mac-address",
        "destination-mac-address-mask", "source-mac-address", "source-mac-address-mask",
        "input-interface", "deny", "permit", "config", "data", "filter", "ACL", ""};
    return v;
}

inline const std::vector<const char *> &native_tags() {
    static const std::vector<const char *> v = {
        "ipv4-acl-and-prefix-list", "ipv6-acl-and-prefix-list", "es-acl", "accesses", "access",
        "access-list-name", "name", "access-list-entries", "access-list-entry",
        "sequence-number", "sequence-str", "sequence_str", "grant", "protocol", "source-network",
        "destination-network", "source-address", "source-wild-card-bits", "destination-address",
        "destination-wild-card-bits", "source-prefix-length", "destination-prefix-length",
        "prefix-length", "source-port", "destination-port", "source-operator",
        "destination-operator", "first-source-port", "second-source-port",
        "first-destination-port", "second-destination-port", "source-mac-address",
        "source-mac-address-mask", "destination-mac-address", "destination-mac-address-mask",
        "source-mask", "destination-mask", "dscp", "dscp-min", "dscp-max", "dscp-operator",
        "precedence", "icmp", "icmp-type-code", "tcp", "tcp-bits", "tcp-bits-mask",
        "tcp-bits-match-operator", "packet-length", "packet-length-operator",
        "packet-length-min", "packet-length-max", "time-to-live", "time-to-live-operator",
        "time-to-live-min", "time-to-live-max", "next-hop", "next-hop-type", "next-hop-1",
        "next-hop-2", "next-hop-3", "vrf-name", "track-name", "counter-name",
        "igmp-message-type", "log-option", "capture", "icmp-off", "fragments", "remark",
        "source-prefix-group", "destination-prefix-group", "source-port-group",
        "destination-port-group", "access-list-manager", "access-list-sequences",
        "access-list-sequence", "hits", "active", "list", "acls", "acl",
        "acl-sequence-numbers", "acl-sequence-number", "prefixes", "prefix", "prefix-list-name",
        "prefix-list-entries", "prefix-list-entry", "prefix-list-sequences",
        "prefix-list-sequence", "oor", "details", "usages", "usage", "oor-accesses",
        "oor-access", "oor-prefixes", "oor-prefix", "oor-acls", "oor-acl", "access-list-summary",
        "prefix-list-summary", "acl-summary", "is-ace-type", "is-ace-sequence-number",
        "is-packet-allow-or-deny", "is-comment-for-entry", "ace-type", "ace-sequence-number",
        "header-flags", "routing", "hop-by-hop", "destopts", "vlan1", "vlan2", "inner-vlan1",
        "inner-vlan2", "cos", "dei", "inner-cos", "inner-dei", "ether-type-number",
        "is-source-address-in-numbers", "is-destination-address-in-numbers",
        "is-source-address-prefix-length", "is-destination-address-prefix-length",
        "is-source-operator", "is-source-port1", "is-source-port2", "is-destination-operator",
        "is-destination-port1", "is-destination-port2", "is-dscp-present", "is-dscp-valu",
        "is-precedence-present", "is-precedence-value", "is-log-option", "is-icmp-message-off",
        "is-tcp-bits", "is-tcp-bits-mask", "is-tcp-bits-operator", "is-time-to-live-start",
        "is-time-to-live-end", "is-time-to-live-operator", "is-packet-length-start",
        "is-packet-length-end", "is-packet-length-operator", "is-ipv6-protocol-type",
        "is-flow-id", "is-header-matches", "source-port1", "source-port2", "sorce-port1",
        "sorce-port2", "sorce-operator", "destination-port1", "destination-port2",
        "ipv6-address-as-string", "is-address-in-numbers", "is-address-mask-length",
        "address", "netmask", "status", "type", "sequence", "application-id", "no-stats",
        "log-update", "threshold", "rate", "match-exact-length", "exact-prefix-length",
        "match-max-length", "max-prefix-length", "match-min-length", "min-prefix-length",
        // IPv6 operational data: next-hop data, prefix-list lengths, usages,
        // the out-of-resource counts, and a near miss of the DSCP leaf.
        "hw-next-hop-info", "next-hop-info", "table-id", "at-status", "acl-nh-exist",
        "is-length-operator", "is-packet-minimum-length", "is-packet-maximum-length",
        "node-name", "usage-details", "is-default-maximum-configurable-ac-ls",
        "is-default-maximum-configurable-ac-es", "is-current-configured-ac-ls",
        "is-current-configured-aces", "is-current-maximum-configurable-acls",
        "is-current-maximum-configurable-aces", "is-maximum-configurable-ac-ls",
        "is-maximum-configurable-ac-es", "is-dscp-value",
        // Ethernet-services operational data.
        "current-configured-ac-ls", "current-configured-ac-es", "maximum-configurable-ac-ls",
        "maximum-configurable-ac-es", "inner-header-vlan1", "inner-header-vlan2",
        "inner-header-cos", "inner-header-dei", "location"};
    return v;
}

// Every tag a target draws from: the IETF vocabulary, then the native one.
inline const std::vector<const char *> &all_tags() {
    static const std::vector<const char *> v = [] {
        std::vector<const char *> a = ietf_tags();
        a.insert(a.end(), native_tags().begin(), native_tags().end());
        return a;
    }();
    return v;
}

// Values a leaf may carry: keys, names, numbers at and past the bounds,
// prefixes and masks well and badly formed, MAC notations, keywords.
inline const std::vector<const char *> &values() {
    static const std::vector<const char *> v = {
        "ipv4-acl", "ipv6-acl", "eth-acl", "acl1", "r1", "r2", "10", "20", "0", "1", "-1",
        "65535", "65536", "4294967295", "4294967296", "18446744073709551616", "0x10", "abc",
        "10.0.0.0/8", "10.1.2.3/32", "1.2.3.4/33", "1.2.3.4/-1", "1.2.3.4/", "/24", "/",
        "1.2.3.4", "0.0.0.0/0", "255.255.255.255/0", "1.2.3.4/24/8", "1.2.3.4.5/8",
        "999.1.1.1/8", "1.2.3.4/abc", "0.0.0.255", "255.0.255.0", "::/0", "2001:db8::/32",
        "2001:db8::1/128", "2001:db8::1/129", "fe80::1/64", "2001:db8::1", "::ffff:1.2.3.4/96",
        ":::/8", "00:11:22:33:44:55", "ff:ff:ff:ff:ff:ff", "0011.2233.4455", "ffff.ffff.ffff",
        "00:11:22", "00:11:22:33:44:55:66", "zz:zz:zz:zz:zz:zz", "0:1:2:3:4:5", "::::::",
        "tcp", "udp", "icmp", "ip", "igmp", "ipv4", "sctp", "6", "17", "255", "256", "af11",
        "af43", "ef", "cs7", "default", "www", "ftp", "ftp-data", "telnet", "bgp", "80",
        "equal", "range", "greater-than", "less-than", "not-equal", "lt", "gt", "eq", "neq",
        "permit", "deny", "true", "false", "", " ", "%s%n%x%p", "\xff\xfe", "sequencetable",
        "gl/ipv4-acl/list/", "access-list-entry",
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",  // 64
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", // 65
        "an-access-list-name-far-too-long-for-a-database-path-of-two-hundred-and-fifty-six-"
        "bytes-an-access-list-name-far-too-long-for-a-database-path-of-two-hundred-and-"
        "fifty-six-bytes-an-access-list-name-far-too-long-for-a-database-path-of-two-"
        "hundred-and-fifty-six-bytes",
        // Native MAC notations, well and badly formed.
        "AbCd.EF01.2345", "0000.ffff.ffff", "0011.2233", "a.bc.de", "abc.def.ghi",
        "0000.1111.2222.3333", "..0000..1111.2222", "....", "00000000000000000000000000000000000000000000000000.1.2"};
    return v;
}

inline const std::vector<const char *> &namespaces() {
    static const std::vector<const char *> v = {
        IETF_ACL_NS,           ZARVIK_IPV4_ACL_CFG_NS, ZARVIK_IPV4_ACL_OPER_NS,
        ZARVIK_IPV6_ACL_CFG_NS, ZARVIK_IPV6_ACL_OPER_NS, ZARVIK_ES_ACL_CFG_NS,
        ZARVIK_ES_ACL_OPER_NS,  NETCONF_BASE_NS,         "urn:example:foreign",
        "",                     IETF_ACL_NS "x",        "urn:ietf:params:xml:ns:yang:ietf-access-control-lis"};
    return v;
}

inline const std::vector<uint32_t> &kinds() {
    static const std::vector<uint32_t> v = {0, 1, 10, 8, 15, 2, 3, 4, 5, 9, 11, 16, 0xFFFFFFFFu};
    return v;
}

inline const std::vector<uint32_t> &statuses() {
    static const std::vector<uint32_t> v = {
        VMK_MAP_ERR_FAILED,  VMK_MAP_ERR_NO_MEMORY,   VMK_MAP_ERR_INVALID_ARG, DORVAN_ERR_NOT_FOUND,
        0xe0000001u,         1u,                      0xFFFFFFFFu};
    return v;
}

// ---- reading ------------------------------------------------------------------

struct Reader {
    const uint8_t *p;
    size_t n;
    uint8_t byte(uint8_t dflt = 0) {
        if (n == 0) return dflt;
        --n;
        return *p++;
    }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
        return v;
    }
    std::string bytes(size_t len) {
        len = len < n ? len : n;
        std::string s(reinterpret_cast<const char *>(p), len);
        p += len;
        n -= len;
        return s;
    }
};

// Storage of one decoded tree.  Texts get buffers of their exact size, so
// that a write or read past a text's end is reported.
class Arena {
public:
    vmk_datatree_node *nodes(size_t n) {
        arrays_.push_back(std::make_unique<vmk_datatree_node[]>(n ? n : 1));
        return arrays_.back().get();
    }
    char *text(std::string_view t) {
        auto buf = std::make_unique<char[]>(t.size() + 1);
        std::memcpy(buf.get(), t.data(), t.size());
        buf[t.size()] = '\0';
        texts_.push_back(std::move(buf));
        return texts_.back().get();
    }

private:
    std::vector<std::unique_ptr<vmk_datatree_node[]>> arrays_;
    std::vector<std::unique_ptr<char[]>> texts_;
};

// Nodes whose children flag is clear may carry a stale children pointer;
// it points here, where any read is reported.
inline vmk_datatree_node *poisoned_children() {
    static vmk_datatree_node *p = [] {
        auto *a = static_cast<vmk_datatree_node *>(std::calloc(4, sizeof(vmk_datatree_node)));
        ASAN_POISON_MEMORY_REGION(a, 4 * sizeof(vmk_datatree_node));
        return a;
    }();
    return p;
}

// Shape byte, low two bits.
enum Shape : uint8_t {
    SHAPE_NORMAL = 0,
    SHAPE_NULL_CHILDREN = 1,  // HAS_CHILDREN, count from the count byte, no array
    SHAPE_STALE_CHILDREN = 2, // flag clear, count and a stale pointer set
    SHAPE_EMPTY_ARRAY = 3,    // HAS_CHILDREN, count 0, stale pointer
};
inline constexpr uint8_t kShapeNoValid = 0x04;  // VALID clear
inline constexpr uint8_t kShapeKeySeen = 0x08;  // key_seen already set
inline constexpr uint8_t kOpHas = 0x80;

struct Decoder {
    Reader r;
    Arena &arena;
    const std::vector<const char *> &tags;
    const char *home_ns;  // index 0 of the namespace byte
    unsigned budget = kMaxNodes;

    char *raw() {
        size_t len = r.byte() % 80u;
        if (len >= 72) len = 200 + len * 3;  // now and then a long text
        return arena.text(r.bytes(len));
    }
    // Tags and namespaces from the vocabularies are the literals themselves:
    // the plug-in only reads them (a write would fault), and reading past a
    // literal's end is reported like reading past a text's.  Allocating
    // them made up most of an input's cost.
    char *tag() {
        uint8_t b = r.byte(0);
        if (b == kNone) return nullptr;
        if (b >= kRawNoFlag) return raw();
        return const_cast<char *>(tags[b % tags.size()]);
    }
    char *ns() {
        uint8_t b = r.byte(0);
        if (b == kNone) return nullptr;
        if (b >= kRawNoFlag) return raw();
        if (b == 0) return const_cast<char *>(home_ns);
        const auto &v = namespaces();
        return const_cast<char *>(v[(b - 1) % v.size()]);
    }
    void value(vmk_datatree_node &n) {
        uint8_t b = r.byte(kNone);
        if (b == kNone) return;
        if (b == kRaw || b == kRawNoFlag) {
            n.value = raw();
            if (b == kRaw) n.flags |= VMK_DATATREE_FLAG_HAS_VALUE;
            return;
        }
        n.value = arena.text(values()[b % values().size()]);
        n.flags |= VMK_DATATREE_FLAG_HAS_VALUE;
    }

    void fill(vmk_datatree_node &n, unsigned depth) {
        n.tag = tag();
        n.ns = ns();
        n.flags = VMK_DATATREE_FLAG_VALID;
        value(n);
        uint8_t op = r.byte(0);
        if (op & kOpHas) {
            n.op = op & 0x07u;
            n.flags |= VMK_DATATREE_FLAG_HAS_OP;
        }
        uint8_t shape = r.byte(0);
        if (shape & kShapeNoValid) n.flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_VALID);
        if (shape & kShapeKeySeen) {
            n.key_seen = 1;
            n.flags2 |= VMK_DATATREE_FLAG2_KEY_SEEN;
        }
        uint32_t count = r.byte(0);
        switch (shape & 3u) {
        case SHAPE_NULL_CHILDREN:
            n.flags |= VMK_DATATREE_FLAG_HAS_CHILDREN;
            n.child_count = count;
            return;
        case SHAPE_STALE_CHILDREN:
            n.children = poisoned_children();
            n.child_count = count ? count : 1;
            return;
        case SHAPE_EMPTY_ARRAY:
            n.flags |= VMK_DATATREE_FLAG_HAS_CHILDREN;
            n.children = poisoned_children();
            return;
        default:
            break;
        }
        // Every encoded node takes at least six bytes: a tree never has more
        // nodes than its input can describe, so short inputs stay cheap.
        if (count > r.n / 6) count = static_cast<uint32_t>(r.n / 6);
        if (depth >= kMaxDepth || budget == 0) count = 0;
        if (count > budget) count = budget;
        if (count == 0) return;
        budget -= count;
        n.children = arena.nodes(count);
        n.child_count = count;
        n.flags |= VMK_DATATREE_FLAG_HAS_CHILDREN;
        for (uint32_t i = 0; i < count; ++i) fill(n.children[i], depth + 1);
    }
};

// Settings byte.  The low three bits: 7 trace switch and both log levels
// on, 6 the log levels only, 5 the trace switch only, below 5 all off (a
// formatted line costs more than the walk of its node, and one input with
// them on reaches every formatting site the same walk reaches).  The two
// top bits: 01 the stand-in records calls and lines (off otherwise), 10 the
// output tree is NULL, 11 the node is NULL.
inline constexpr uint8_t kSetLines = 0x07, kSetAllLines = 0x07, kSetLogsOnly = 0x06,
                         kSetTraceOnly = 0x05, kSetFailAdd = 0x08, kSetRefuseOutput = 0x10,
                         kSetPeakStatus = 0x20, kSetMode = 0xC0, kSetRecord = 0x40,
                         kSetNullOut = 0x80, kSetNullRoot = 0xC0;

struct Request {
    uint32_t kind = 0;
    uint8_t settings = 0;
    uint8_t fail_nth = 0;
    uint32_t fail_status = 0;
    uint32_t peak_status = 0;
};

// Formatted lines and recorded calls cost more than the walk of a node:
// inputs with either get small trees, so that they do not take over the
// fuzzer's time.
inline constexpr unsigned kMaxNodesWithLines = 24;

inline unsigned node_budget(const Request &q) {
    bool lines = (q.settings & kSetLines) >= kSetTraceOnly;
    bool record = (q.settings & kSetMode) == kSetRecord;
    return lines && record ? kMaxNodesWithLines / 2 : lines || record ? kMaxNodesWithLines : kMaxNodes;
}

inline Request read_request(Reader &r) {
    Request q;
    uint8_t k = r.byte(0);
    q.kind = k >= 0xF0 ? r.u32() : kinds()[k % kinds().size()];
    q.settings = r.byte(0);
    if (q.settings & kSetFailAdd) {
        q.fail_nth = static_cast<uint8_t>(r.byte(1) % 32u + 1u);
        q.fail_status = statuses()[r.byte(0) % statuses().size()];
    }
    if (q.settings & kSetPeakStatus) q.peak_status = statuses()[r.byte(0) % statuses().size()];
    return q;
}

// The stand-in's switches for one request.
inline void apply(const Request &q, vmk::testing::Session &s) {
    vmk::testing::set_recording((q.settings & kSetMode) == kSetRecord);
    uint8_t lines = q.settings & kSetLines;
    s.set_trace(lines == kSetAllLines || lines == kSetTraceOnly);
    bool logs = lines == kSetAllLines || lines == kSetLogsOnly;
    s.set_log_levels(logs, logs);
    if (q.settings & kSetFailAdd) vmk::testing::fail_add_path(q.fail_nth, q.fail_status);
    if (q.settings & kSetRefuseOutput) vmk::testing::refuse_output_list(true);
    if (q.settings & kSetPeakStatus) vmk::testing::force_peak_level_status(q.peak_status);
}

// ---- checks after a call ----------------------------------------------------------

// What the plug-in may not change in a request tree: its shape and texts'
// addresses (it may mark operations and keys and split values in place).
struct Shot {
    const vmk_datatree_node *node;
    const char *tag, *value, *ns;
    vmk_datatree_node *children;
    uint32_t child_count;
    uint8_t children_flag, value_flag;
};

inline void snapshot(const vmk_datatree_node *n, std::vector<Shot> &out, unsigned depth = 0) {
    if (!n) return;
    out.push_back({n, n->tag, n->value, n->ns, n->children, n->child_count,
                   static_cast<uint8_t>(n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN),
                   static_cast<uint8_t>(n->flags & VMK_DATATREE_FLAG_HAS_VALUE)});
    if ((n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && n->children &&
        n->children != poisoned_children() && depth <= kMaxDepth)
        for (uint32_t i = 0; i < n->child_count; ++i) snapshot(&n->children[i], out, depth + 1);
}

// The checks below answer nullptr, or what is broken.
inline const char *check_same(const std::vector<Shot> &before, const vmk_datatree_node *root) {
    std::vector<Shot> after;
    after.reserve(before.size());
    snapshot(root, after);
    if (after.size() != before.size()) return "request tree changed shape";
    for (size_t i = 0; i < after.size(); ++i) {
        const Shot &a = before[i], &b = after[i];
        if (a.node != b.node || a.tag != b.tag || a.value != b.value || a.ns != b.ns ||
            a.children != b.children || a.child_count != b.child_count ||
            a.children_flag != b.children_flag || a.value_flag != b.value_flag)
            return "request node changed (tag, value, namespace or children)";
    }
    return nullptr;
}

// The walk left the framework as it found it.
inline const char *check_balanced(vmk::testing::Session &s) {
    if (vmk::testing::hierarchy_depth() != 0) return "node hierarchy not empty after the walk";
    if (vmk::testing::hierarchy_unbalanced()) return "node hierarchy removes out of order";
    if (vmk::testing::itree_depth() != 0) return "itree stack not empty after the walk";
    if (s.state()->walk_all != 0) return "walk_all left set";
    if (s.state()->list_delete_mode != 0) return "list_delete_mode left set";
    return nullptr;
}

using walk_fn = uint32_t (*)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);

// One input of a walker target: decode, walk, check.  Everything the input
// allocated is freed before it returns, so that the fuzzer's leak check has
// nothing to look into unless the plug-in leaked.
inline const char *run_walk(walk_fn entry, const char *home_ns, const uint8_t *data,
                            size_t size) {
    vmk::testing::reset();
    Reader r{data, size};
    Request q = read_request(r);
    Arena arena;
    Decoder d{r, arena, all_tags(), home_ns, node_budget(q)};
    vmk_datatree_node *root = arena.nodes(1);
    d.fill(*root, 0);
    const char *broken;
    {
        vmk::testing::Session s(q.kind);
        apply(q, s);
        std::vector<Shot> before;
        before.reserve(64);
        snapshot(root, before);
        uint8_t mode = q.settings & kSetMode;
        entry(s.ctx(), mode == kSetNullRoot ? nullptr : root,
              mode == kSetNullOut ? nullptr : s.out());
        s.finish_walk();
        broken = check_same(before, root);
        if (!broken) broken = check_balanced(s);
    }
    vmk::testing::reset();
    return broken;
}

// ---- writing (seed corpus) ------------------------------------------------------

struct Writer {
    std::string out;
    const std::vector<const char *> &tags;
    const char *home_ns;

    void b(uint8_t v) { out.push_back(static_cast<char>(v)); }
    void raw(uint8_t marker, const char *t) {
        size_t len = std::strlen(t);
        if (len > 71) len = 71;
        b(marker);
        b(static_cast<uint8_t>(len));
        out.append(t, len);
    }
    static int index(const std::vector<const char *> &v, const char *t) {
        for (size_t i = 0; i < v.size() && i < kVocabMax; ++i)
            if (std::strcmp(v[i], t) == 0) return static_cast<int>(i);
        return -1;
    }
    void tag(const char *t) {
        if (!t) return b(kNone);
        int i = index(tags, t);
        if (i >= 0) return b(static_cast<uint8_t>(i));
        raw(kRaw, t);
    }
    void ns(const char *t) {
        if (!t) return b(kNone);
        if (std::strcmp(t, home_ns) == 0) return b(0);
        int i = index(namespaces(), t);
        if (i >= 0) return b(static_cast<uint8_t>(i + 1));
        raw(kRaw, t);
    }
    void value(const vmk_datatree_node &n) {
        if (!n.value) return b(kNone);
        bool flag = n.flags & VMK_DATATREE_FLAG_HAS_VALUE;
        int i = flag ? index(values(), n.value) : -1;
        if (i >= 0) return b(static_cast<uint8_t>(i));
        raw(flag ? kRaw : kRawNoFlag, n.value);
    }
    void node(const vmk_datatree_node &n) {
        tag(n.tag);
        ns(n.ns);
        value(n);
        b((n.flags & VMK_DATATREE_FLAG_HAS_OP) ? static_cast<uint8_t>(kOpHas | (n.op & 7u)) : 0);
        bool kids = (n.flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && n.children;
        uint32_t count = kids ? n.child_count : 0;
        if (count > 255) count = 255;
        b((n.flags & VMK_DATATREE_FLAG_VALID) ? 0 : kShapeNoValid);
        b(static_cast<uint8_t>(count));
        for (uint32_t i = 0; i < count; ++i) node(n.children[i]);
    }
    void request(uint32_t kind, uint8_t settings) {
        int i = -1;
        for (size_t k = 0; k < kinds().size(); ++k)
            if (kinds()[k] == kind) i = static_cast<int>(k);
        if (i >= 0) {
            b(static_cast<uint8_t>(i));
        } else {
            b(0xF0);
            for (int s = 24; s >= 0; s -= 8) b(static_cast<uint8_t>(kind >> s));
        }
        b(settings);
    }
};

}  // namespace ymapfuzz

#endif
