// Exported names of the native Ethernet-services configuration model, as
// the framework finds them, and nothing else under the model's head.
#include <set>
#include <string>
#include <vector>

#include "map_test.h"
#include "native_es_test.h"

namespace {

using namespace ymaptest;

const std::string &P = kEsCfgPrefix;

// Containers and lists by tail: each has a walker, a node handler and a hook.
const std::vector<std::string> kContainers = {
    "esacl",
    "esacl_accesses",
    "esacl_access_accesslistentries",
    "esacl_accesslistentry_sourcenetwork",
    "esacl_accesslistentry_destinationnetwork",
};
const std::vector<std::string> kLists = {
    "esacl_accesses_access",
    "esacl_accesslistentries_accesslistentry",
};
const std::vector<std::string> kLeaves = {
    "esacl_access_name",
    "esacl_accesslistentry_sequencenumber",
    "esacl_accesslistentry_grant",
    "esacl_accesslistentry_vlan1",
    "esacl_accesslistentry_vlan2",
    "esacl_accesslistentry_cos",
    "esacl_accesslistentry_dei",
    "esacl_accesslistentry_innervlan1",
    "esacl_accesslistentry_innervlan2",
    "esacl_accesslistentry_innercos",
    "esacl_accesslistentry_innerdei",
    "esacl_accesslistentry_remark",
    "esacl_accesslistentry_ethertypenumber",
    "esacl_accesslistentry_capture",
    "esacl_accesslistentry_logoption",
    "esacl_accesslistentry_sequencestr",
    "esacl_sourcenetwork_sourceaddress",
    "esacl_sourcenetwork_sourcewildcardbits",
    "esacl_destinationnetwork_destinationaddress",
    "esacl_destinationnetwork_destinationwildcardbits",
};
// Hand-written handlers: one name each.
const std::vector<std::string> kMan = {
    "esacl_access_name",
    "esacl_accesslistentry_grant",
    "esacl_sourcenetwork_sourceaddress",
    "esacl_sourcenetwork_sourcewildcardbits",
    "esacl_destinationnetwork_destinationaddress",
    "esacl_destinationnetwork_destinationwildcardbits",
};

std::vector<std::string> handlers() {
    std::vector<std::string> v;
    for (const auto &t : kContainers) v.push_back(P + "cont_lvla_" + t);
    for (const auto &t : kLists) v.push_back(P + "list_lvla_" + t);
    for (const auto &t : kLeaves) v.push_back(P + "leaf_lvla_" + t);
    return v;
}
std::vector<std::string> hooks() {
    std::vector<std::string> v;
    for (const auto &t : kContainers) v.push_back(P + "lvla_" + t + "_parse_augments");
    for (const auto &t : kLists) v.push_back(P + "lvla_" + t + "_parse_augments");
    return v;
}

TEST(NativeEsCfgExports, EveryNameAndNothingElse) {
    auto hs = handlers();
    auto ks = hooks();
    ASSERT_EQ(hs.size(), 27u);
    ASSERT_EQ(ks.size(), 7u);
    std::set<std::string> want = {P + "lvla_esacl"};
    for (const auto &n : hs) want.insert({n, "__" + n});
    for (const auto &n : ks) want.insert({n, "__" + n});
    for (const auto &t : kMan) want.insert(P + "man_leaf_lvla_" + t);
    EXPECT_EQ(want.size(), 75u);
    EXPECT_EQ(exported_names(P), want);

    expect_single(P + "lvla_esacl");
    for (const auto &n : hs) expect_pair(n);
    for (const auto &n : ks) expect_pair(n);
    for (const auto &t : kMan) expect_single(P + "man_leaf_lvla_" + t);
    expect_single("vmk_map_qm_to_ietf_mac_address");
    // The conversion is a function of its own, not its counterpart.
    EXPECT_NE(symbol("vmk_map_qm_to_ietf_mac_address"),
              symbol("vmk_map_ietf_to_qm_mac_address"));
}

TEST(NativeEsCfgExports, WalkersBelowTheRootAndLeafWrappersAreNotExported) {
    for (const auto *tails : {&kContainers, &kLists}) expect_local(P, *tails);
    expect_local(P, kLeaves);
}

}  // namespace
