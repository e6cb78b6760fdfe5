// Exported names of the native Ethernet-services operational model, as the
// framework finds them, and nothing else under the model's head.
#include <set>
#include <string>
#include <vector>

#include "map_test.h"
#include "native_es_test.h"

namespace {

using namespace ymaptest;

// Builds the full set of names the operational model has to export from the tails of its
// containers, lists and leaves, and compares it with the symbols found under the prefix. Since the
// sets must be equal, a name too many fails as well as a missing one. The second test uses the
// same tails for the functions that must stay local.
const std::string &P = kEsOperPrefix;

// Containers and lists by tail: each has a walker, a node handler and a hook.
const std::vector<std::string> kContainers = {
    "esacl",
    "esacl_active",
    "esacl_active_oor",
    "esacl_oor_aclsummary",
    "esacl_aclsummary_details",
    "esacl_active_list",
    "esacl_list_acls",
    "esacl_acl_aclsequencenumbers",
    "esacl_active_ooracls",
    "esacl_active_usages",
};
// Kept apart from the containers because their handlers are named with list_lvla_ instead of
// cont_lvla_.
const std::vector<std::string> kLists = {
    "esacl_acls_acl",
    "esacl_aclsequencenumbers_aclsequencenumber",
    "esacl_ooracls_ooracl",
    "esacl_usages_usage",
};

std::vector<std::string> leaves() {
    std::vector<std::string> v = {"esacl_acl_name", "esacl_ooracl_name", "esacl_usage_location",
                                  "esacl_usage_applicationid", "esacl_usage_name",
                                  "esacl_usage_usagedetails"};
    // Both parents have the same four counts, which gives eight leaves. With the six above and the
    // twenty-two of an entry below, the function returns 36.
    for (const char *parent : {"details", "ooracl"})
        for (const char *count : {"currentconfiguredacls", "currentconfiguredaces",
                                  "maximumconfigurableacls", "maximumconfigurableaces"})
            v.push_back(std::string("esacl_") + parent + "_" + count);
    for (const char *leaf :
         {"sequencenumber", "acetype", "acesequencenumber", "hits", "grant", "sourceaddress",
          "sourcewildcardbits", "destinationaddress", "destinationwildcardbits",
          "ethertypenumber", "vlan1", "vlan2", "cos", "dei", "innerheadervlan1",
          "innerheadervlan2", "innerheadercos", "innerheaderdei", "capture", "logoption",
          "remark", "aclname"})
        v.push_back(std::string("esacl_aclsequencenumber_") + leaf);
    return v;
}

TEST(NativeEsOperExports, EveryNameAndNothingElse) {
    auto lv = leaves();
    ASSERT_EQ(kContainers.size() + kLists.size() + lv.size(), 50u);
    std::set<std::string> want = {P + "lvla_esacl"};
    // Each function counts twice, under its plain name and with two leading underscores.
    auto pair = [&](const std::string &n) {
        want.insert({n, "__" + n});
        expect_pair(n);
    };
    for (const auto &t : kContainers) pair(P + "cont_lvla_" + t);
    for (const auto &t : kLists) pair(P + "list_lvla_" + t);
    for (const auto &t : lv) pair(P + "leaf_lvla_" + t);
    for (const auto &t : kContainers) pair(P + "lvla_" + t + "_parse_augments");
    for (const auto &t : kLists) pair(P + "lvla_" + t + "_parse_augments");
    // Fifty node handlers and fourteen hooks, one hook for each container and list, make 64 pairs
    // or 128 names; the root walker, exported singly, is the last.
    EXPECT_EQ(want.size(), 129u);
    EXPECT_EQ(exported_names(P), want);
    expect_single(P + "lvla_esacl");
}

TEST(NativeEsOperExports, WalkersBelowTheRootAndLeafWrappersAreNotExported) {
    for (const auto *tails : {&kContainers, &kLists}) expect_local(P, *tails);
    expect_local(P, leaves());
}

}  // namespace
