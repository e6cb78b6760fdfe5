// Fixture and node table for tests of the native IPv4 operational model,
// run through the plug-in's exported root walker.
#ifndef YMAP_NATIVE_IPV4_OPER_TEST_H
#define YMAP_NATIVE_IPV4_OPER_TEST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native_test.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

// Builds native IPv4 operational documents from small string helpers and holds a hand-written
// table of the model's nodes against which a walk can be checked. The helpers nest: v4oper
// supplies the root and its namespace, el wraps one element, and oper_access and oper_seq compose
// el into an access list. The node table feeds the rest: oper_leaves and node_handler derive
// function names from its rows, and every_node turns the same rows into a document, so input and
// expectation stay in step. oper_mappings names the handlers that reach the output, and the
// fixture ties the helpers to the root walker.
inline const std::string kOperPrefix = "ymap_qi_ietf_access_control_list_zarviktavqmipv4acloper_";
inline const std::string kOperRoot = kOperPrefix + "lvla_ipv4aclandprefixlist";
// An entry's path on the IETF side, where the output goes; the paths below are in the native
// schema and serve as the list_path of table rows.
inline const std::string kOperAce = "/access-lists/acl/access-list-entries/ace";
inline const std::string kOperManager = "/ipv4-acl-and-prefix-list/access-list-manager";
inline const std::string kOperAccessPath = kOperManager + "/accesses/access";
inline const std::string kOperSeqPath =
    kOperAccessPath + "/access-list-sequences/access-list-sequence";

// Elements inside inherit the default namespace set here unless they name their own, which is why
// the other helpers write bare tags. The nc prefix is bound at the root so that a body can carry
// nc:operation attributes.
inline std::string v4oper(const std::string &body) {
    return "<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_OPER_NS
           "\" xmlns:nc=\"" NETCONF_BASE_NS "\">" +
           body + "</ipv4-acl-and-prefix-list>";
}

// The parts are pasted without escaping, so inner may be text or further elements. attrs follows
// the tag directly and therefore has to begin with a blank.
inline std::string el(const std::string &tag, const std::string &inner,
                      const std::string &attrs = "") {
    return "<" + tag + attrs + ">" + inner + "</" + tag + ">";
}

// One access list under access-list-manager/accesses: its name first, then
// its sequences.
inline std::string oper_access(const std::string &name, const std::string &sequences) {
    return el("access-list-manager",
              el("accesses", el("access", el("access-list-name", name) +
                                              el("access-list-sequences", sequences))));
}

// Whatever is passed as more comes after hits, so it is walked once the number and the count have
// been handled.
inline std::string oper_seq(const std::string &number, const std::string &hits,
                            const std::string &more = "") {
    return el("access-list-sequence",
              el("sequence-number", number) + el("hits", hits) + more);
}

// Function tails drop the hyphens of a tag: max-configurable-ac-es becomes maxconfigurableaces.
inline std::string no_hyphens(std::string s) {
    std::string r;
    for (char c : s)
        if (c != '-') r += c;
    return r;
}

// The model as its names and tags read, independent of the plug-in's
// tables: every container and list with its tag path from the root, its
// tail and its children's tags in dispatch order.
struct OperNode {
    char kind;         // 'C' container, 'E' list
    std::string path;  // tags from the root's child down, '/'-separated ("" for the root)
    // Names the model, the direct parent and the node, not the whole path: the access list deep
    // under the manager is just ipv4aclandprefixlist_accesses_access.
    std::string tail;
    std::string list_path;  // lists: the schema path named to the framework
    // Leaves: tag, and the level the leaf's functions carry.
    std::vector<std::string> leaves;
    // Differs from lvla only for the details containers under the two summaries, whose leaf
    // functions would otherwise have the same names as those of oor/details.
    std::string leaf_level = "lvla";
    std::string leaf_parent;  // the parent's name in the leaves' tails
};

// Five rows of the node table share these eight tags. The vector is built on first use and lives
// until the program ends, so the reference may be kept.
inline const std::vector<std::string> &count_leaves() {
    static const std::vector<std::string> v = {
        "default-max-ac-ls",           "default-max-ac-es",
        "current-configured-ac-ls",       "current-configured-ac-es",
        "current-max-configurable-ac-ls", "current-max-configurable-ac-es",
        "max-configurable-ac-ls",         "max-configurable-ac-es"};
    return v;
}

// Puts the list's key ahead of the eight counts, nine leaves in all.
inline std::vector<std::string> with_counts(std::string first) {
    std::vector<std::string> v = {std::move(first)};
    v.insert(v.end(), count_leaves().begin(), count_leaves().end());
    return v;
}

// Rows run depth first, 16 containers and 8 lists; the walk tests expect these totals, so a new
// row changes them too. Tags such as sorce-port1 stand beside source-port1 as separate leaves and
// must not be merged or respelled.
inline const std::vector<OperNode> &oper_nodes() {
    static const std::vector<OperNode> v = {
        {'C', "", "ipv4aclandprefixlist", "", {}, "lvla", ""},
        {'C', "access-list-manager", "ipv4aclandprefixlist_accesslistmanager", "", {}, "lvla", ""},
        {'C', "access-list-manager/prefixes", "ipv4aclandprefixlist_accesslistmanager_prefixes", "", {}, "lvla", ""},
        {'E', "access-list-manager/prefixes/prefix", "ipv4aclandprefixlist_prefixes_prefix",
         kOperManager + "/prefixes/prefix", {"prefix-list-name"}, "lvla", "prefix"},
        {'C', "access-list-manager/prefixes/prefix/prefix-list-sequences",
         "ipv4aclandprefixlist_prefix_prefixlistsequences", "", {}, "lvla", ""},
        {'E', "access-list-manager/prefixes/prefix/prefix-list-sequences/prefix-list-sequence",
         "ipv4aclandprefixlist_prefixlistsequences_prefixlistsequence",
         kOperManager + "/prefixes/prefix/prefix-list-sequences/prefix-list-sequence",
         {"sequence-number", "item-type", "sequence", "grant", "prefix", "prefix-length", "operator",
          "minimum-length", "maximum-length", "hits", "remark", "acl-name"},
         "lvla", "prefixlistsequence"},
        {'C', "access-list-manager/accesses", "ipv4aclandprefixlist_accesslistmanager_accesses", "", {}, "lvla", ""},
        {'E', "access-list-manager/accesses/access", "ipv4aclandprefixlist_accesses_access",
         kOperAccessPath, {"access-list-name"}, "lvla", "access"},
        {'C', "access-list-manager/accesses/access/access-list-sequences",
         "ipv4aclandprefixlist_access_accesslistsequences", "", {}, "lvla", ""},
        {'E', "access-list-manager/accesses/access/access-list-sequences/access-list-sequence",
         "ipv4aclandprefixlist_accesslistsequences_accesslistsequence", kOperSeqPath,
         {"sequence-number", "item-type", "sequence", "grant", "protocol", "source-address",
          "source-address-mask", "destination-address", "destination-address-mask",
          "source-operator", "source-port1", "source-port2", "sorce-operator", "sorce-port1",
          "sorce-port2", "destination-operator", "destination-port1", "destination-port2",
          "log-option", "counter-name", "capture", "dscp-present", "dscp", "dscp2",
          "dscp-operator", "precedence-present", "precedence", "tcp-flags-operator", "tcp-flags",
          "tcp-flags-mask", "fragments", "port-length-operator", "port-length1", "port-length2",
          "ttl-operator", "ttl1", "ttl2", "no-stats", "hits", "is-icmp-off", "next-hop-type",
          "remark", "dynamic", "source-prefix-group", "destination-prefix-group",
          "source-port-group", "destination-port-group", "acl-name"},
         "lvla", "accesslistsequence"},
        {'C',
         "access-list-manager/accesses/access/access-list-sequences/access-list-sequence/"
         "hw-next-hop-info",
         "ipv4aclandprefixlist_accesslistsequence_hwnexthopinfo", "",
         {"next-hop", "type", "vrf-name"}, "lvla", "hwnexthopinfo"},
        {'E',
         "access-list-manager/accesses/access/access-list-sequences/access-list-sequence/"
         "next-hop-info",
         "ipv4aclandprefixlist_accesslistsequence_nexthopinfo", kOperSeqPath + "/next-hop-info",
         {"next-hop", "track-name", "status", "is-acl-next-hop-exist"}, "lvla", "nexthopinfo"},
        {'C', "access-list-manager/usages", "ipv4aclandprefixlist_accesslistmanager_usages", "", {}, "lvla", ""},
        {'E', "access-list-manager/usages/usage", "ipv4aclandprefixlist_usages_usage",
         kOperManager + "/usages/usage",
         {"node-name", "application-id", "access-list-name", "usage-details"}, "lvla", "usage"},
        {'C', "oor", "ipv4aclandprefixlist_oor", "", {}, "lvla", ""},
        {'C', "oor/details", "ipv4aclandprefixlist_oor_details", "", count_leaves(), "lvla",
         "details"},
        {'C', "oor/oor-prefixes", "ipv4aclandprefixlist_oor_oorprefixes", "", {}, "lvla", ""},
        {'E', "oor/oor-prefixes/oor-prefix", "ipv4aclandprefixlist_oorprefixes_oorprefix",
         "/ipv4-acl-and-prefix-list/oor/oor-prefixes/oor-prefix", with_counts("prefix-list-name"),
         "lvla", "oorprefix"},
        {'C', "oor/oor-accesses", "ipv4aclandprefixlist_oor_ooraccesses", "", {}, "lvla", ""},
        {'E', "oor/oor-accesses/oor-access", "ipv4aclandprefixlist_ooraccesses_ooraccess",
         "/ipv4-acl-and-prefix-list/oor/oor-accesses/oor-access", with_counts("access-list-name"),
         "lvla", "ooraccess"},
        {'C', "oor/access-list-summary", "ipv4aclandprefixlist_oor_accesslistsummary", "", {}, "lvla", ""},
        {'C', "oor/access-list-summary/details", "ipv4aclandprefixlist_accesslistsummary_details",
         "", count_leaves(), "lvlb", "details"},
        {'C', "oor/prefix-list-summary", "ipv4aclandprefixlist_oor_prefixlistsummary", "", {}, "lvla", ""},
        {'C', "oor/prefix-list-summary/details", "ipv4aclandprefixlist_prefixlistsummary_details",
         "", count_leaves(), "lvlc", "details"},
    };
    return v;
}

// A leaf as its functions name it: level and tail.
struct OperLeaf {
    std::string tag, level, tail;
    // Points into the static vector of oper_nodes, so it stays valid after the vector of leaves is
    // gone.
    const OperNode *parent;
    // The handler ("leaf_<level>_<tail>") and the wrapper ("<level>_<tail>").
    std::string handler() const { return "leaf_" + level + "_" + tail; }
    std::string wrapper() const { return level + "_" + tail; }
};

// The row oor/access-list-summary/details with max-configurable-ac-es gives level lvlb and tail
// ipv4aclandprefixlist_details_maxconfigurableaces. All three details rows give that same tail, so
// the level alone tells their functions apart.
inline std::vector<OperLeaf> oper_leaves() {
    std::vector<OperLeaf> v;
    for (const auto &n : oper_nodes())
        for (const auto &t : n.leaves)
            v.push_back({t, n.leaf_level,
                         "ipv4aclandprefixlist_" + n.leaf_parent + "_" + no_hyphens(t), &n});
    return v;
}

// The node handler of a container or list: "cont_lvla_<tail>" or "list_lvla_<tail>".
inline std::string node_handler(const OperNode &n) {
    // The level is fixed because leaf_level applies to leaves alone: even the details container
    // whose leaves are lvlc has a cont_lvla handler.
    return std::string(n.kind == 'C' ? "cont" : "list") + "_lvla_" + n.tail;
}

// The leaves that map, with the IETF path each adds.
struct OperMapping {
    std::string handler;  // without the name head
    std::string path;
};
inline const std::vector<OperMapping> &oper_mappings() {
    // Two lists and three leaves. The names must be spelled as node_handler and OperLeaf::handler
    // build them, since is_mapping compares whole strings.
    static const std::vector<OperMapping> v = {
        {"list_lvla_ipv4aclandprefixlist_accesses_access", "/access-lists/acl"},
        {"leaf_lvla_ipv4aclandprefixlist_access_accesslistname", "/access-lists/acl/acl-name"},
        {"list_lvla_ipv4aclandprefixlist_accesslistsequences_accesslistsequence", kOperAce},
        {"leaf_lvla_ipv4aclandprefixlist_accesslistsequence_sequencenumber",
         kOperAce + "/rule-name"},
        {"leaf_lvla_ipv4aclandprefixlist_accesslistsequence_hits",
         kOperAce + "/ace-oper-data/match-counter"},
    };
    return v;
}
// Expects the name without the two underscores that precede it in trace lines; with them no row
// would match.
inline bool is_mapping(const std::string &handler) {
    for (const auto &m : oper_mappings())
        if (m.handler == handler) return true;
    return false;
}

// A tree that holds every container, list and leaf of the model once, each
// leaf's value its own tag.
inline std::string every_node(const std::string &path = "") {
    // The node's own leaves come first, then its child nodes in table order, each produced by a
    // recursive call with the child's path.
    std::string inner;
    for (const auto &n : oper_nodes()) {
        if (n.path != path) continue;
        for (const auto &t : n.leaves) inner += el(t, t);
    }
    for (const auto &n : oper_nodes()) {
        // Searching backwards from position 0 tests for a prefix only. The added slash keeps out a
        // sibling whose name merely begins alike. The root's row is skipped because its empty path
        // would make the function call itself without end.
        if (n.path.empty() || n.path.rfind(path.empty() ? "" : path + "/", 0) != 0) continue;
        std::string rest = path.empty() ? n.path : n.path.substr(path.size() + 1);
        // No slash left means a direct child. For path oor, oor/details leaves "details" and is
        // taken, while oor/prefix-list-summary/details still has a slash and is produced later, by
        // the call for the summary.
        if (rest.find('/') == std::string::npos) inner += every_node(n.path);
    }
    if (path.empty()) return v4oper(inner);
    // A top-level path such as oor has no slash: rfind gives npos, adding 1 wraps to 0, and the
    // whole path becomes the tag.
    return el(path.substr(path.rfind('/') + 1), inner);
}

class NativeV4OperTest : public NativeTest {
protected:
    NativeV4OperTest() : NativeTest(kOperPrefix, "lvla_ipv4aclandprefixlist") {}
    // Fixes the one request kind under which the root dispatches its children; tests of other
    // kinds call walk themselves.
    uint32_t get(const std::string &xml) { return walk(xml, VMK_MAP_REQ_OPER_READ); }
};

}  // namespace ymaptest

#endif
