// Exported names of the native IPv4 operational model, as the framework
// finds them: the root walker under one name, every node handler and hook
// under two names at one address, nothing else.
#include <cstdio>
#include <set>
#include <string>

#include "map_test.h"
#include "native_ipv4_oper_test.h"

namespace {

using namespace ymaptest;

void expect_absent(const std::string &name) {
    EXPECT_EQ(symbol(name.c_str()), nullptr) << name;
}

// Every name the model exports, without the root walker.
std::set<std::string> handler_and_hook_names() {
    std::set<std::string> s;
    for (const auto &n : oper_nodes()) {
        s.insert(kOperPrefix + node_handler(n));
        s.insert(kOperPrefix + "lvla_" + n.tail + "_parse_augments");
    }
    for (const auto &l : oper_leaves()) s.insert(kOperPrefix + l.handler());
    return s;
}

TEST(NativeV4OperExports, TheModelHasItsNodes) {
    size_t containers = 0, lists = 0;
    for (const auto &n : oper_nodes()) (n.kind == 'C' ? containers : lists)++;
    EXPECT_EQ(containers, 16u);
    EXPECT_EQ(lists, 8u);
    EXPECT_EQ(oper_leaves().size(), 115u);
    EXPECT_EQ(handler_and_hook_names().size(), 139u + 24u) << "every name is its own";
}

TEST(NativeV4OperExports, RootWalkerUnderOneName) { expect_single(kOperRoot); }

TEST(NativeV4OperExports, NodeHandlersAndHooksUnderBothNamesAtOneAddress) {
    for (const auto &name : handler_and_hook_names()) expect_pair(name);
}

TEST(NativeV4OperExports, WalkersBelowTheRootAndLeafWrappersAreNotExported) {
    for (const auto &n : oper_nodes()) {
        if (n.tail == "ipv4aclandprefixlist") continue;
        expect_absent(kOperPrefix + "lvla_" + n.tail);
        expect_absent("__" + kOperPrefix + "lvla_" + n.tail);
    }
    for (const auto &l : oper_leaves()) {
        expect_absent(kOperPrefix + l.wrapper());
        expect_absent("__" + kOperPrefix + l.wrapper());
    }
    expect_absent("__" + kOperRoot);
    // No hand-written twin of any handler.
    for (const auto &l : oper_leaves()) expect_absent(kOperPrefix + "man_" + l.handler());
}

// The dynamic symbol table itself: exactly the 327 names, nothing else of
// the model.
TEST(NativeV4OperExports, NothingElseOfTheModelIsExported) {
    std::set<std::string> found = exported_names(kOperPrefix);
    std::set<std::string> want = {kOperRoot};
    for (const auto &n : handler_and_hook_names()) {
        want.insert(n);
        want.insert("__" + n);
    }
    EXPECT_EQ(want.size(), 327u);
    for (const auto &n : found) EXPECT_TRUE(want.count(n)) << "exported but not a model name: " << n;
    for (const auto &n : want) EXPECT_TRUE(found.count(n)) << "not exported: " << n;
}

}  // namespace
