// Exported names of the native IPv6 operational model, as the framework
// finds them: the root walker under one name, every node handler and hook
// under its __ name and its weak alias, nothing else.
#include <cstdio>
#include <set>
#include <string>

#include "map_test.h"
#include "native_ipv6_oper_test.h"

namespace {

using namespace ymaptest;

void expect_absent(const std::string &name) {
    EXPECT_EQ(ymaptest::symbol(name.c_str()), nullptr) << name;
}

// Every exported name, both forms, that the model must have.
std::set<std::string> wanted() {
    const auto &n = v6names();
    std::set<std::string> w = {kV6ORoot};
    auto pair = [&](const std::string &name) {
        w.insert(name);
        w.insert("__" + name);
    };
    for (const auto &t : n.containers) pair(v6handler("cont", t));
    for (const auto &t : n.lists) pair(v6handler("list", t));
    for (const auto &t : n.leaves) pair(v6handler("leaf", t));
    for (const auto &t : n.containers) pair(kV6OPrefix + t + "_parse_augments");
    for (const auto &t : n.lists) pair(kV6OPrefix + t + "_parse_augments");
    return w;
}

TEST(NativeV6OperExports, ModelCounts) {
    const auto &n = v6names();
    EXPECT_EQ(n.containers.size() + n.lists.size() + n.leaves.size(), 139u) << "node handlers";
    EXPECT_EQ(n.containers.size() + n.lists.size(), 24u) << "hooks";
    EXPECT_EQ(n.leaves.size(), 115u) << "leaf wrappers";
    EXPECT_EQ(std::set<std::string>(n.leaves.begin(), n.leaves.end()).size(), 115u);
    EXPECT_EQ(wanted().size(), 327u);
}

TEST(NativeV6OperExports, RootWalkerUnderOneName) { expect_single(kV6ORoot); }

TEST(NativeV6OperExports, NodeHandlersAndHooksUnderBothNamesAtOneAddress) {
    for (const auto &name : wanted())
        if (name != kV6ORoot && name.rfind("__", 0) != 0) expect_pair(name);
}

TEST(NativeV6OperExports, WalkersBelowTheRootAndLeafWrappersAreNotExported) {
    const auto &n = v6names();
    for (const auto &t : n.containers)
        if (t != kV6ORootTail) expect_absent(kV6OPrefix + t);
    for (const auto &t : n.lists) expect_absent(kV6OPrefix + t);
    for (const auto &t : n.leaves) {
        expect_absent(kV6OPrefix + t);
        expect_absent("__" + kV6OPrefix + t);
    }
    expect_absent("__" + kV6ORoot);
}

// The count leaves of the three "details" containers share their tails; the
// level tells them apart, and it runs the other way round than a reader of
// the IPv4 operational model might expect: lvlb is the prefix-list summary's.
TEST(NativeV6OperExports, LevelsOfTheCountLeaves) {
    for (const char *lvl : {"lvla", "lvlb", "lvlc"})
        expect_pair(kV6OPrefix + "leaf_" + lvl +
                    "_ipv6aclandprefixlist_details_iscurrentconfiguredaces");
    // The three containers are lvla, each under its own parent.
    for (const char *t : {"oor_details", "prefixlistsummary_details", "accesslistsummary_details"})
        expect_pair(kV6OPrefix + "cont_lvla_ipv6aclandprefixlist_" + t);
    // No other level and no parent-named form of the count leaves.
    for (const char *t :
         {"leaf_lvlb_ipv6aclandprefixlist_ooraccess_iscurrentconfiguredaces",
          "leaf_lvlb_ipv6aclandprefixlist_oorprefix_iscurrentconfiguredaces",
          "leaf_lvld_ipv6aclandprefixlist_details_iscurrentconfiguredaces",
          "leaf_lvla_ipv6aclandprefixlist_prefixlistsummary_iscurrentconfiguredaces",
          "leaf_lvla_ipv6aclandprefixlist_accesslistsummary_iscurrentconfiguredaces",
          "cont_lvlb_ipv6aclandprefixlist_prefixlistsummary_details",
          "cont_lvlc_ipv6aclandprefixlist_accesslistsummary_details",
          // "accesses" has one parent: the manager.
          "cont_lvla_ipv6aclandprefixlist_accesses"})
        expect_absent(kV6OPrefix + t);
}

// The dynamic symbol table holds exactly the wanted names with this head.
TEST(NativeV6OperExports, NothingElseIsExported) {
    std::set<std::string> got = exported_names(kV6OPrefix);
    EXPECT_EQ(got, wanted());
}

}  // namespace
