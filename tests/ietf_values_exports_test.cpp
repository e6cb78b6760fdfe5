// Exported names of the hand-written IETF handlers and of the MAC notation
// function, as the framework finds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plugin.h"

namespace {

const std::string kPrefix = "ymap_iq_ietf_access_control_list_ietfaccesscontrollist_";

// Hand-written functions have one name: no "__" twin.
const std::vector<std::string> kOneName = {
    kPrefix + "man_cont_lvla_accesslists",
    kPrefix + "man_leaf_lvla_accesslists_aceipv4_destinationipv4network",
    kPrefix + "man_leaf_lvla_accesslists_aceipv4_sourceipv4network",
    kPrefix + "man_leaf_lvla_accesslists_aceipv6_destinationipv6network",
    kPrefix + "man_leaf_lvla_accesslists_aceipv6_sourceipv6network",
    kPrefix + "man_leaf_lvla_accesslists_aceeth_destinationmacaddress",
    kPrefix + "man_leaf_lvla_accesslists_aceeth_destinationmacaddressmask",
    kPrefix + "man_leaf_lvla_accesslists_aceeth_sourcemacaddress",
    kPrefix + "man_leaf_lvla_accesslists_aceeth_sourcemacaddressmask",
    kPrefix + "man_leaf_lvla_accesslists_aceip_dscp",
    kPrefix + "man_leaf_lvla_accesslists_aceip_protocol",
    kPrefix + "man_leaf_lvla_accesslists_sourceportrange_lowerport",
    kPrefix + "man_leaf_lvla_accesslists_sourceportrange_upperport",
    kPrefix + "man_leaf_lvla_accesslists_destinationportrange_lowerport",
    kPrefix + "man_leaf_lvla_accesslists_destinationportrange_upperport",
    kPrefix + "man_leaf_lvla_accesslists_deny_deny",
    kPrefix + "man_leaf_lvla_accesslists_permit_permit",
    kPrefix + "man_leaf_lvla_accesslists_acl_aclname",
    kPrefix + "man_leaf_lvla_accesslists_acl_acltype",
    "vmk_map_ietf_to_qm_mac_address",
};

TEST(IetfValueExports, HandWrittenFunctionsUnderOneName) {
    EXPECT_EQ(kOneName.size(), 20u);
    std::vector<void *> seen;
    for (const auto &n : kOneName) {
        void *p = ymaptest::symbol(n.c_str());
        EXPECT_NE(p, nullptr) << n;
        EXPECT_EQ(ymaptest::symbol(("__" + n).c_str()), nullptr) << n;
        // Each is a function of its own, not an alias of another one.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), p), seen.end()) << n;
        seen.push_back(p);
    }
}

}  // namespace
