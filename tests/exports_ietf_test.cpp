// Exported names of the IETF request side, as the framework finds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_test.h"

namespace {

using namespace ymaptest;

// Must stay above the lists. Objects in one source file are initialised in order of definition,
// and kLocal builds its names from this string while it is being initialised.
const std::string kPrefix = "ymap_iq_ietf_access_control_list_ietfaccesscontrollist_";

// Tails of the node handlers (exported as __name and as its weak alias).
const std::vector<std::string> kHandlers = {
    "cont_lvla_accesslists",
    "list_lvla_accesslists_acl",
    "cont_lvla_accesslists_acl_acloperdata",
    "cont_lvla_accesslists_acl_accesslistentries",
    "list_lvla_accesslists_accesslistentries_ace",
    "cont_lvla_accesslists_ace_matches",
    "leaf_lvla_accesslists_aceipv4_destinationipv4network",
    "leaf_lvla_accesslists_aceipv4_sourceipv4network",
    "leaf_lvla_accesslists_aceipv6_destinationipv6network",
    "leaf_lvla_accesslists_aceipv6_sourceipv6network",
    "leaf_lvla_accesslists_aceipv6_flowlabel",
    "leaf_lvla_accesslists_aceip_dscp",
    "leaf_lvla_accesslists_aceip_protocol",
    "cont_lvla_accesslists_aceip_sourceportrange",
    "leaf_lvla_accesslists_sourceportrange_lowerport",
    "leaf_lvla_accesslists_sourceportrange_upperport",
    "cont_lvla_accesslists_aceip_destinationportrange",
    "leaf_lvla_accesslists_destinationportrange_lowerport",
    "leaf_lvla_accesslists_destinationportrange_upperport",
    "leaf_lvla_accesslists_aceeth_destinationmacaddress",
    "leaf_lvla_accesslists_aceeth_destinationmacaddressmask",
    "leaf_lvla_accesslists_aceeth_sourcemacaddress",
    "leaf_lvla_accesslists_aceeth_sourcemacaddressmask",
    "leaf_lvla_accesslists_matches_inputinterface",
    "cont_lvla_accesslists_ace_actions",
    "leaf_lvla_accesslists_deny_deny",
    "leaf_lvla_accesslists_permit_permit",
    "cont_lvla_accesslists_ace_aceoperdata",
    "leaf_lvla_accesslists_aceoperdata_matchcounter",
    "leaf_lvla_accesslists_ace_rulename",
    "leaf_lvla_accesslists_acl_aclname",
    "leaf_lvla_accesslists_acl_acltype",
};

// These ten tails match the containers and lists among the handlers; leaves have no hook here. The
// cont_ or list_ part is dropped, and the test adds the rest: "accesslists_acl" is looked up as
// the prefix plus "lvla_accesslists_acl_parse_augments".
const std::vector<std::string> kHookTails = {
    "accesslists",
    "accesslists_acl",
    "accesslists_acl_acloperdata",
    "accesslists_acl_accesslistentries",
    "accesslists_accesslistentries_ace",
    "accesslists_ace_matches",
    "accesslists_aceip_sourceportrange",
    "accesslists_aceip_destinationportrange",
    "accesslists_ace_actions",
    "accesslists_ace_aceoperdata",
};

// Full symbol names, used without the prefix. Unlike handlers and hooks, they must not exist in a
// "__" form as well.
const std::vector<std::string> kConditions = {
    "vmk_map_acl_condition",
    "vmk_map_access_list_entries_condition",
    "vmk_map_ace_condition",
    "vmk_map_dscp_condition",
    "vmk_map_protocol_condition",
    "vmk_map_source_port_range_condition",
    "vmk_map_destination_port_range_condition",
    "vmk_map_source_lower_port_condition",
    "vmk_map_source_port_operator_condition",
    "vmk_map_source_upper_port_condition",
    "vmk_map_destination_lower_port_condition",
    "vmk_map_destination_port_operator_condition",
    "vmk_map_destination_upper_port_condition",
    "vmk_map_grant_condition",
    "vmk_map_rule_name_condition",
    "vmk_map_acl_name_condition",
    "vmk_map_match_counter_condition",
};

// Walkers below the root, leaf wrappers and internal helpers stay inside
// the library.
const std::vector<std::string> kLocal = {
    kPrefix + "lvla_accesslists_acl",
    kPrefix + "lvla_accesslists_accesslistentries_ace",
    kPrefix + "lvla_accesslists_acl_accesslistentries",
    kPrefix + "lvla_accesslists_ace_matches",
    kPrefix + "lvla_accesslists_aceip_dscp",
    kPrefix + "lvla_accesslists_ace_rulename",
    kPrefix + "lvla_accesslists_aceoperdata_matchcounter",
    "vmk_map_read_acl_type",
    "vmk_map_common_condition",
    "ymap_get_leaf_value",
    "__" + kPrefix + "lvla_accesslists",
};


// Checks only that the name is found. That lvla_accesslists has no second "__" name is covered by
// the last entry of kLocal.
TEST(IetfExports, RootWalkerUnderOneName) {
    EXPECT_NE(ymaptest::symbol(ymaptest::kIetfRoot), nullptr);
}

TEST(IetfExports, HandlersUnderBothNames) {
    // Guards the list itself. Without a comma two neighbouring strings would join into one, giving
    // 31 entries and a name that exists nowhere. Update the number when a handler is added or
    // removed.
    EXPECT_EQ(kHandlers.size(), 32u);
    for (const auto &t : kHandlers) expect_pair(kPrefix + t);
}

// Every hook must be found both with and without the leading "__", as the handlers are.
TEST(IetfExports, AugmentHooksUnderBothNames) {
    for (const auto &t : kHookTails) expect_pair(kPrefix + "lvla_" + t + "_parse_augments");
}

TEST(IetfExports, ConditionsUnderOneName) {
    for (const auto &c : kConditions) {
        // EXPECT lets the loop go on, and the name is added to the message, so one run reports
        // every missing or surplus symbol.
        EXPECT_NE(ymaptest::symbol(c.c_str()), nullptr) << c;
        EXPECT_EQ(ymaptest::symbol(("__" + c).c_str()), nullptr) << c;
    }
}

// A leaf shows the split: the name with "leaf_lvla_accesslists_aceip_dscp" is exported, while the
// wrapper without "leaf_" must not be found.
TEST(IetfExports, FileLocalFunctionsAreNotExported) {
    // A null lookup looks the same for a hidden function and for a name that does not exist. When
    // a local function is renamed, rename its entry too, or the check no longer tests anything.
    for (const auto &n : kLocal) EXPECT_EQ(ymaptest::symbol(n.c_str()), nullptr) << n;
}

}  // namespace
