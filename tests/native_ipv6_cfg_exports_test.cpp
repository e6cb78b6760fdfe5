// Exported names of the native IPv6 configuration model, as the framework
// finds them, and nothing else of the model in the plug-in's symbol table.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "map_test.h"
#include "native_ipv6_cfg_test.h"

namespace {

using namespace ymaptest;

// Every name the model exports, each exactly once.
std::set<std::string> expected_exports() {
    std::set<std::string> names = {kV6Root};
    auto both = [&](const std::string &n) {
        names.insert(kV6Prefix + n);
        names.insert("__" + kV6Prefix + n);
    };
    for (const auto &t : kV6Containers) {
        both("cont_" + v6(t));
        both(v6(t) + "_parse_augments");
    }
    for (const auto &t : kV6Lists) {
        both("list_" + v6(t));
        both(v6(t) + "_parse_augments");
    }
    for (const auto &t : v6_leaves()) both("leaf_" + v6(t));
    for (const auto &t : kV6Forwarding) names.insert(kV6Prefix + "man_leaf_" + v6(t));
    for (const auto &t : kV6When) names.insert(kV6Prefix + "cont_" + v6(t) + "_handle_when");
    return names;
}

TEST(NativeV6CfgExports, CountsOfEachFamily) {
    EXPECT_EQ(kV6Containers.size() + kV6Lists.size() + v6_leaves().size(), 92u) << "node handlers";
    EXPECT_EQ(kV6Containers.size() + kV6Lists.size(), 23u) << "augment hooks";
    EXPECT_EQ(kV6Forwarding.size(), 14u);
    EXPECT_EQ(v6_noop_leaves().size(), 54u);
    auto leaves = v6_leaves();
    EXPECT_EQ(std::set<std::string>(leaves.begin(), leaves.end()).size(), leaves.size());
    EXPECT_EQ(expected_exports().size(), 249u);
}

TEST(NativeV6CfgExports, HandlersAndHooksUnderBothNamesAtOneAddress) {
    for (const auto &t : kV6Containers) {
        expect_pair(kV6Prefix + "cont_" + v6(t));
        expect_pair(kV6Prefix + v6(t) + "_parse_augments");
    }
    for (const auto &t : kV6Lists) {
        expect_pair(kV6Prefix + "list_" + v6(t));
        expect_pair(kV6Prefix + v6(t) + "_parse_augments");
    }
    for (const auto &t : v6_leaves()) expect_pair(kV6Prefix + "leaf_" + v6(t));
}

TEST(NativeV6CfgExports, RootHandWrittenAndWhenHandlersUnderOneName) {
    expect_single(kV6Root);
    for (const auto &t : kV6Forwarding) expect_single(kV6Prefix + "man_leaf_" + v6(t));
    for (const auto &t : kV6When) expect_single(kV6Prefix + "cont_" + v6(t) + "_handle_when");
}

TEST(NativeV6CfgExports, WalkersBelowTheRootAndLeafWrappersAreNotExported) {
    for (const auto &t : kV6Containers) {
        if (t.empty()) continue;  // the root walker is the entry point
        EXPECT_EQ(symbol((kV6Prefix + v6(t)).c_str()), nullptr) << t;
    }
    for (const auto &t : kV6Lists) EXPECT_EQ(symbol((kV6Prefix + v6(t)).c_str()), nullptr) << t;
    for (const auto &t : v6_leaves()) EXPECT_EQ(symbol((kV6Prefix + v6(t)).c_str()), nullptr) << t;
    // "sequence-str" with a hyphen is no node of this model.
    EXPECT_EQ(symbol((kV6Prefix + "leaf_" + v6("_accesslistentry_sequencestr")).c_str()), nullptr);
}

// The plug-in's dynamic symbol table holds the model's names and no other
// name of its head.
TEST(NativeV6CfgExports, NothingElseOfTheModelIsExported) {
    std::set<std::string> found = exported_names(kV6Prefix);
    EXPECT_EQ(found, expected_exports());
}

}  // namespace
