// Exported names of the native IPv4 configuration model, as the framework
// finds them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "map_test.h"

namespace {

using namespace ymaptest;

// Part of every name looked up here except the three keyword functions at the end of
// HandWrittenFunctionsUnderOneName, which are exported bare.
const std::string kPrefix = "ymap_qi_ietf_access_control_list_zarviktavqmipv4aclcfg_";
// Built from kPrefix, so it has to stay below it: constants of one source file are initialised
// from top to bottom.
const std::string kRoot = kPrefix + "lvla_ipv4aclandprefixlist";

// Containers and lists by tail (each has a walker, a node handler and a hook).
const std::vector<std::string> kContainers = {
    "ipv4aclandprefixlist",
    "ipv4aclandprefixlist_accesses",
    "ipv4aclandprefixlist_access_accesslistentries",
    "ipv4aclandprefixlist_prefixes",
    "ipv4aclandprefixlist_prefix_prefixlistentries",
    "ipv4aclandprefixlist_logupdate",
    "ipv4aclandprefixlist_accesslistentry_sourcenetwork",
    "ipv4aclandprefixlist_accesslistentry_destinationnetwork",
    "ipv4aclandprefixlist_accesslistentry_sourceport",
    "ipv4aclandprefixlist_accesslistentry_destinationport",
    "ipv4aclandprefixlist_accesslistentry_icmp",
    "ipv4aclandprefixlist_accesslistentry_tcp",
    "ipv4aclandprefixlist_accesslistentry_packetlength",
    "ipv4aclandprefixlist_accesslistentry_timetolive",
    "ipv4aclandprefixlist_accesslistentry_nexthop",
    "ipv4aclandprefixlist_nexthop_nexthop1",
    "ipv4aclandprefixlist_nexthop_nexthop2",
    "ipv4aclandprefixlist_nexthop_nexthop3",
    "ipv4aclandprefixlist_accesslistentry_dscp",
};
// Kept apart from kContainers because the node handlers of lists carry "list_" where those of
// containers carry "cont_"; walkers and hooks are named alike for both.
const std::vector<std::string> kLists = {
    "ipv4aclandprefixlist_accesses_access",
    "ipv4aclandprefixlist_accesslistentries_accesslistentry",
    "ipv4aclandprefixlist_prefixes_prefix",
    "ipv4aclandprefixlist_prefixlistentries_prefixlistentry",
};

// Leaves by tail without the root's name.
std::vector<std::string> leaves() {
    // The 44 leaves spelled out here lack the root's name; the loops below add 9 and 11 more,
    // which makes the 64 that the handler test expects.
    std::vector<std::string> v = {
        "access_accesslistname",
        "prefix_prefixlistname",
        "logupdate_threshold",
        "logupdate_rate",
        "accesslistentry_sequencenumber",
        "accesslistentry_grant",
        "accesslistentry_protocol",
        "accesslistentry_countername",
        "accesslistentry_igmpmessagetype",
        "accesslistentry_precedence",
        "accesslistentry_logoption",
        "accesslistentry_capture",
        "accesslistentry_icmpoff",
        "accesslistentry_fragments",
        "accesslistentry_remark",
        "accesslistentry_sourceprefixgroup",
        "accesslistentry_destinationprefixgroup",
        "accesslistentry_sourceportgroup",
        "accesslistentry_destinationportgroup",
        "accesslistentry_sequencestr",
        "sourcenetwork_sourceaddress",
        "sourcenetwork_sourcewildcardbits",
        "destinationnetwork_destinationaddress",
        "destinationnetwork_destinationwildcardbits",
        "sourceport_sourceoperator",
        "sourceport_firstsourceport",
        "sourceport_secondsourceport",
        "destinationport_destinationoperator",
        "destinationport_firstdestinationport",
        "destinationport_seconddestinationport",
        "icmp_icmptypecode",
        "tcp_tcpbitsmatchoperator",
        "tcp_tcpbits",
        "tcp_tcpbitsmask",
        "packetlength_packetlengthoperator",
        "packetlength_packetlengthmin",
        "packetlength_packetlengthmax",
        "timetolive_timetoliveoperator",
        "timetolive_timetolivemin",
        "timetolive_timetolivemax",
        "nexthop_nexthoptype",
        "dscp_dscpoperator",
        "dscp_dscpmin",
        "dscp_dscpmax",
    };
    // Three next-hop containers with the same three leaves give nine names, such as
    // "nexthop2_vrfname".
    for (const char *n : {"nexthop1", "nexthop2", "nexthop3"})
        for (const char *l : {"nexthop", "vrfname", "trackname"})
            v.push_back(std::string(n) + "_" + l);
    for (const char *l :
         {"sequencenumber", "grant", "prefix", "netmask", "matchexactlength", "exactprefixlength",
          "matchmaxlength", "maxprefixlength", "matchminlength", "minprefixlength", "remark"})
        v.push_back(std::string("prefixlistentry_") + l);
    // Runs after the last push_back so that the looped names get the root's name too; the
    // reference makes it change the strings in the vector, e.g. "tcp_tcpbits" into
    // "ipv4aclandprefixlist_tcp_tcpbits".
    for (auto &s : v) s = "ipv4aclandprefixlist_" + s;
    return v;
}

// Hand-written functions: one name each.
const std::vector<std::string> kManLeaves = {
    "access_accesslistname",
    "accesslistentry_grant",
    "accesslistentry_protocol",
    "sourcenetwork_sourceaddress",
    "sourcenetwork_sourcewildcardbits",
    "destinationnetwork_destinationaddress",
    "destinationnetwork_destinationwildcardbits",
    "sourceport_sourceoperator",
    "sourceport_firstsourceport",
    "sourceport_secondsourceport",
    "destinationport_destinationoperator",
    "destinationport_firstdestinationport",
    "destinationport_seconddestinationport",
    "dscp_dscpmin",
};
// Tails without the root's name: the test puts "cont_lvla_ipv4aclandprefixlist_" before each and
// "_handle_when" after it. NativeV4Handlers calls the same four functions.
const std::vector<std::string> kWhen = {"accesslistentry_sourceport",
                                        "accesslistentry_destinationport", "accesslistentry_icmp",
                                        "accesslistentry_tcp"};



// Passes when the lookup finds nothing; the name is printed on failure, as the callers loop over
// many names in one test.
void expect_absent(const std::string &name) {
    EXPECT_EQ(ymaptest::symbol(name.c_str()), nullptr) << name;
}

TEST(NativeV4CfgExports, RootWalkerUnderOneName) {
    expect_single(kRoot);
}

TEST(NativeV4CfgExports, NodeHandlersUnderBothNames) {
    auto lv = leaves();
    // 19 containers, 4 lists and 64 leaves. The loops below pass for whatever the tables hold, so
    // the stated total is what catches a dropped row.
    EXPECT_EQ(kContainers.size() + kLists.size() + lv.size(), 87u);
    for (const auto &t : kContainers) expect_pair(kPrefix + "cont_lvla_" + t);
    for (const auto &t : kLists) expect_pair(kPrefix + "list_lvla_" + t);
    for (const auto &t : lv) expect_pair(kPrefix + "leaf_lvla_" + t);
    // A tail entered twice in place of another would leave the total at 87; the set shrinks then,
    // to 63 for one such slip.
    std::set<std::string> unique(lv.begin(), lv.end());
    EXPECT_EQ(unique.size(), 64u);
}

TEST(NativeV4CfgExports, AugmentHooksUnderBothNames) {
    // Leaves are not looked up here, so the total is 19 plus 4.
    EXPECT_EQ(kContainers.size() + kLists.size(), 23u);
    for (const auto &t : kContainers) expect_pair(kPrefix + "lvla_" + t + "_parse_augments");
    for (const auto &t : kLists) expect_pair(kPrefix + "lvla_" + t + "_parse_augments");
}

TEST(NativeV4CfgExports, HandWrittenFunctionsUnderOneName) {
    for (const auto &t : kManLeaves)
        expect_single(kPrefix + "man_leaf_lvla_ipv4aclandprefixlist_" + t);
    for (const auto &t : kWhen)
        expect_single(kPrefix + "cont_lvla_ipv4aclandprefixlist_" + t + "_handle_when");
    // These three carry neither the model's prefix nor a node kind; NameTables looks them up by
    // the same bare names.
    for (const char *t : {"protocol_name_to_number", "dscp_name_to_number", "port_name_to_number"})
        expect_single(t);
}

TEST(NativeV4CfgExports, WalkersBelowTheRootAndLeafWrappersAreNotExported) {
    // The root's tail is skipped because its walker is the one that is exported, as
    // RootWalkerUnderOneName checks.
    for (const auto &t : kContainers)
        if (t != "ipv4aclandprefixlist") expect_absent(kPrefix + "lvla_" + t);
    for (const auto &t : kLists) expect_absent(kPrefix + "lvla_" + t);
    for (const auto &t : leaves()) expect_absent(kPrefix + "lvla_" + t);
    // The root walker has no second name with leading underscores, unlike the node handlers that
    // NativeV4Handlers fetches that way.
    expect_absent("__" + kRoot);
    // The hand-written functions have no generated twin.
    for (const auto &t : kManLeaves)
        expect_absent("__" + kPrefix + "man_leaf_lvla_ipv4aclandprefixlist_" + t);
}

}  // namespace
