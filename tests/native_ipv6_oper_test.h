// Fixture for tests that walk native IPv6 operational trees through the
// plug-in's exported root walker, and the names of the model's functions.
#ifndef YMAP_NATIVE_IPV6_OPER_TEST_H
#define YMAP_NATIVE_IPV6_OPER_TEST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native_test.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

// Common head of the exported names. It is held apart from the root's tail because the fixture's
// constructor takes the two separately and v6handler() puts a node kind between head and tail.
inline const std::string kV6OPrefix = "ymap_qi_ietf_access_control_list_zarviktavqmipv6acloper_";
inline const std::string kV6ORootTail = "lvla_ipv6aclandprefixlist";
// Joined from the two strings above, so it has to stay below them: these are run-time initialised
// strings, and one used before its own initialisation would be read unconstructed.
inline const std::string kV6ORoot = kV6OPrefix + kV6ORootTail;
// A path in the output tree, as the expected add calls spell it. The three paths below belong to
// the native input tree and are compared with the current-list calls instead.
inline const std::string kV6OAce = "/access-lists/acl/access-list-entries/ace";
inline const std::string kV6OMgr = "/ipv6-acl-and-prefix-list/access-list-manager";
inline const std::string kV6OAccess = kV6OMgr + "/accesses/access";
// Expands to
// /ipv6-acl-and-prefix-list/access-list-manager/accesses/access/access-list-sequences/access-list-sequence;
// an entry's nested list appends its own tag to this.
inline const std::string kV6OSequence = kV6OAccess + "/access-list-sequences/access-list-sequence";

inline std::string v6oper(const std::string &body) {
    // The default namespace declared here is inherited by every element in the body that does not
    // set its own, so the other builders write bare tags. The nc prefix is declared for attributes
    // such as nc:operation. Both namespace macros must be string literals, since they are joined
    // to their neighbours by adjacency.
    return "<ipv6-acl-and-prefix-list xmlns=\"" ZARVIK_IPV6_ACL_OPER_NS
           "\" xmlns:nc=\"" NETCONF_BASE_NS "\">" +
           body + "</ipv6-acl-and-prefix-list>";
}
inline std::string manager(const std::string &body) {
    // Carries no namespace of its own, so the result belongs to the model only once it is placed
    // inside v6oper().
    return "<access-list-manager>" + body + "</access-list-manager>";
}
// One access list (name first) holding the given entries.
inline std::string v6access(const std::string &name, const std::string &sequences,
                            const std::string &attrs = "") {
    // The attribute text is pasted straight after the tag name and must bring its own leading
    // space. The sequences container is written even for an empty argument: v6access("B", "")
    // gives a named list with an empty container and no entry.
    return "<access" + attrs + "><access-list-name>" + name +
           "</access-list-name><access-list-sequences>" + sequences +
           "</access-list-sequences></access>";
}
inline std::string sequence(const std::string &inner, const std::string &attrs = "") {
    // Takes attributes by the same rule as v6access(): either empty or starting with a space.
    return "<access-list-sequence" + attrs + ">" + inner + "</access-list-sequence>";
}
inline std::string accesses(const std::string &lists) {
    // The shortest complete document around some access lists: root, manager and accesses, with
    // nothing beside them.
    return v6oper(manager("<accesses>" + lists + "</accesses>"));
}

// The model's nodes by kind, each by the tail that follows the name head
// (its walker's or wrapper's name; the handler puts cont_, list_ or leaf_
// before it, the hook appends _parse_augments).
struct V6Names {
    // Tests look these up by name or compare them as multisets, so the order within a vector
    // carries no meaning, but a duplicate or a missing name does.
    std::vector<std::string> containers, lists, leaves;
};

// Built once, on the first call, and shared by reference for the rest of the run.
inline const V6Names &v6names() {
    static const V6Names n = [] {
        V6Names v;
        // Container and list tails are this root tail plus the parent's and the node's own name,
        // except where the parent is the root itself, as for "_oor".
        const std::string r = "lvla_ipv6aclandprefixlist";
        v.containers = {r,
                        r + "_accesslistmanager",
                        r + "_accesslistmanager_accesses",
                        r + "_access_accesslistsequences",
                        r + "_accesslistsequence_hwnexthopinfo",
                        r + "_accesslistmanager_prefixes",
                        r + "_prefix_prefixlistsequences",
                        r + "_accesslistmanager_usages",
                        r + "_oor",
                        r + "_oor_details",
                        r + "_oor_prefixlistsummary",
                        r + "_prefixlistsummary_details",
                        r + "_oor_ooraccesses",
                        r + "_oor_oorprefixes",
                        r + "_oor_accesslistsummary",
                        r + "_accesslistsummary_details"};
        v.lists = {r + "_accesses_access",
                   r + "_accesslistsequences_accesslistsequence",
                   r + "_accesslistsequence_nexthopinfo",
                   r + "_prefixes_prefix",
                   r + "_prefixlistsequences_prefixlistsequence",
                   r + "_usages_usage",
                   r + "_ooraccesses_ooraccess",
                   r + "_oorprefixes_oorprefix"};
        // Leaf tails spell the level, the fixed middle part, the parent and the leaf: add("lvla",
        // "access", {"accesslistname"}) yields lvla_ipv6aclandprefixlist_access_accesslistname.
        auto add = [&](const std::string &lvl, const std::string &parent,
                       const std::vector<std::string> &leaves) {
            for (const auto &l : leaves)
                v.leaves.push_back(lvl + "_ipv6aclandprefixlist_" + parent + "_" + l);
        };
        add("lvla", "access", {"accesslistname"});
        add("lvla", "accesslistsequence",
            {"sequencenumber",
             "isacetype",
             "isacesequencenumber",
             "ispacketallowordeny",
             "isipv6protocoltype",
             "issourceaddressinnumbers",
             "issourceaddressprefixlength",
             "sourcemask",
             "isdestinationaddressinnumbers",
             "isdestinationaddressprefixlength",
             "destinationmask",
             "issourceoperator",
             "issourceport1",
             "issourceport2",
             "isdestinationoperator",
             "isdestinationport1",
             "isdestinationport2",
             "islogoption",
             "countername",
             "istcpbitsoperator",
             "istcpbits",
             "istcpbitsmask",
             "isdscppresent",
             "isdscpvalu",
             "isprecedencepresent",
             "isprecedencevalue",
             "isheadermatches",
             "ispacketlengthoperator",
             "ispacketlengthstart",
             "ispacketlengthend",
             "istimetoliveoperator",
             "istimetolivestart",
             "istimetoliveend",
             "nostats",
             "hits",
             "capture",
             "isicmpmessageoff",
             "iscommentforentry",
             "nexthoptype",
             "isflowid",
             "sourceprefixgroup",
             "destinationprefixgroup",
             "sourceportgroup",
             "destinationportgroup",
             "aclname"});
        add("lvla", "hwnexthopinfo", {"type", "nexthop", "tableid", "vrfname"});
        add("lvla", "nexthopinfo",
            {"nexthop", "vrfname", "trackname", "status", "atstatus", "aclnhexist"});
        add("lvla", "prefix", {"prefixlistname"});
        add("lvla", "prefixlistsequence",
            {"sequencenumber", "isacetype", "isacesequencenumber", "ispacketallowordeny",
             "isaddressinnumbers", "isaddressmasklength", "islengthoperator",
             "ispacketminimumlength", "ispacketmaximumlength", "hits", "iscommentforentry",
             "aclname"});
        add("lvla", "usage", {"nodename", "applicationid", "accesslistname", "usagedetails"});
        // Eight names shared by five parents. They carry no hyphens, so the tags' differing
        // "ac-ls" and "acls" spellings both end in "acls" here.
        const std::vector<std::string> counts = {
            "isdefaultmaximumconfigurableacls", "isdefaultmaximumconfigurableaces",
            "iscurrentconfiguredacls",          "iscurrentconfiguredaces",
            "iscurrentmaximumconfigurableacls", "iscurrentmaximumconfigurableaces",
            "ismaximumconfigurableacls",        "ismaximumconfigurableaces"};
        // The three details containers give their leaves the same parent part, so the level is all
        // that keeps these 24 names distinct.
        add("lvla", "details", counts);  // under oor
        add("lvlb", "details", counts);  // under prefix-list-summary
        add("lvlc", "details", counts);  // under access-list-summary
        add("lvla", "ooraccess", {"accesslistname"});
        add("lvla", "ooraccess", counts);
        add("lvla", "oorprefix", {"prefixlistname"});
        add("lvla", "oorprefix", counts);
        return v;
    }();
    return n;
}

// The handler of a node by its tail: the kind goes before the level.
inline std::string v6handler(const std::string &kind, const std::string &tail) {
    // For example, kind "leaf" and tail "lvla_x" give the head followed by "leaf_lvla_x".
    return kV6OPrefix + kind + "_" + tail;
}

// Binds the general native fixture to this model. Tests that need to alter the tree or inject a
// failure after loading call load() and run_root() themselves instead of read().
class NativeV6OperTest : public NativeTest {
protected:
    NativeV6OperTest() : NativeTest(kV6OPrefix, kV6ORootTail) {}
    // Returns the status of the whole walk. The request kind is fixed here because other kinds
    // stop below the root.
    uint32_t read(const std::string &xml) { return walk(xml, VMK_MAP_REQ_OPER_READ); }
};

}  // namespace ymaptest

#endif
