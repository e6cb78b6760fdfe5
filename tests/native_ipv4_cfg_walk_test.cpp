// The walk of native IPv4 configuration trees: what reaches the output
// tree and in which order, the framework bookkeeping (node hierarchy,
// current list, output list), dispatch by tag and namespace, and the
// failures that end a walk.
#include <cstdio>

#include "native_ipv4_cfg_test.h"

namespace {

using namespace ymaptest;
using vmk::testing::current_list_calls;
using vmk::testing::hierarchy_events;

class NativeV4Walk : public NativeV4Test {};

// One list with one entry that exercises several conversions at once: a protocol keyword,
// wild-card bits, a port keyword with its operator and a DSCP keyword. The failure tests below
// damage this tree or make one of its calls fail, so they count on its order.
const std::string kAcl1Example = v4cfg(
    access("acl1", entry("<sequence-number>10</sequence-number><grant>permit</grant>"
                         "<protocol>tcp</protocol>"
                         "<source-network><source-address>10.1.1.0</source-address>"
                         "<source-wild-card-bits>0.0.0.255</source-wild-card-bits></source-network>"
                         "<destination-port><destination-operator>equal</destination-operator>"
                         "<first-destination-port>www</first-destination-port></destination-port>"
                         "<dscp><dscp-min>af41</dscp-min></dscp>")));

const std::vector<std::string> kAcl1Calls = {
    "/access-lists/acl\t-\t-\t1",
    "/access-lists/acl/acl-name\tacl1\t-\t0",
    "/access-lists/acl/acl-type\tipv4-acl\t-\t0",
    kAce + "\t-\t-\t1",
    kAce + "/rule-name\t10\t-\t0",
    kAce + "/actions/permit\t-\t-\t0",
    kAce + "/matches/protocol\t6\t-\t0",
    kAce + "/matches/source-ipv4-network\t10.1.1.0/24\t-\t0",
    kAce + "/matches/destination-port-range/lower-port\t80\t-\t0",
    kAce + "/matches/dscp\t34\t-\t0",
};

TEST_F(NativeV4Walk, ReadsAnAccessListBackInTreeOrder) {
    EXPECT_EQ(walk(kAcl1Example), EOK);
    EXPECT_EQ(calls(), kAcl1Calls);
    expect_plain_ietf_calls();
    // The list of calls shows what was asked for; reading the output tree shows that those calls
    // also built the nested nodes.
    const auto &acl =
        *vmk::testing::output_root(session->out()).child("access-lists")->child("acl");
    EXPECT_EQ(*acl.child("acl-name")->value, "acl1");
    const auto &ace = *acl.child("access-list-entries")->child("ace");
    EXPECT_EQ(*ace.child("rule-name")->value, "10");
    EXPECT_NE(ace.child("actions")->child("permit"), nullptr);
    EXPECT_EQ(*ace.child("matches")->child("source-ipv4-network")->value, "10.1.1.0/24");
    expect_balanced();
}

TEST_F(NativeV4Walk, EveryRequestKindMapsAlike) {
    for (uint32_t kind : {VMK_MAP_REQ_CONFIG_READ, VMK_MAP_REQ_OPER_READ, 1u, 7u}) {
        vmk::testing::reset();
        EXPECT_EQ(walk(kAcl1Example, kind), EOK) << kind;
        auto lines = calls();
        // An edit gives every native node merge, which only the list
        // handlers look at (and merge does not delete).
        EXPECT_EQ(lines, kAcl1Calls) << kind;
    }
}

TEST_F(NativeV4Walk, EachFunctionTracesUnderItsOwnName) {
    // A prefix without keys is included for the error line and the no-op list handler; it does not
    // make the walk fail.
    EXPECT_EQ(walk(v4cfg("<accesses><access><access-list-name>a</access-list-name></access>"
                         "</accesses><prefixes><prefix/></prefixes>")),
              EOK);
    const std::string man = "man_leaf_lvla_ipv4aclandprefixlist_access_accesslistname";
    // A walker traces "Start", lets its node handler run to its "End", and only then visits the
    // children, so the handler's pair sits inside the walker's but ahead of any child. For this
    // leaf the nesting goes three deep: wrapper, handler, hand-written function. "No mapping done
    // for this node" appears for accesses, which has an IETF container, and not for the root or
    // prefixes, which have none.
    const std::vector<std::string> want = {
        "TRC lvla_ipv4aclandprefixlist Start",
        "TRC __cont_lvla_ipv4aclandprefixlist Start",
        "TRC __cont_lvla_ipv4aclandprefixlist End",
        "TRC lvla_ipv4aclandprefixlist_accesses Start",
        "TRC __cont_lvla_ipv4aclandprefixlist_accesses Start",
        "TRC __cont_lvla_ipv4aclandprefixlist_accesses No mapping done for this node",
        "TRC __cont_lvla_ipv4aclandprefixlist_accesses End",
        "TRC lvla_ipv4aclandprefixlist_accesses_access Start",
        "TRC __list_lvla_ipv4aclandprefixlist_accesses_access Start",
        "TRC __list_lvla_ipv4aclandprefixlist_accesses_access End",
        "TRC lvla_ipv4aclandprefixlist_access_accesslistname Start",
        "TRC __leaf_lvla_ipv4aclandprefixlist_access_accesslistname Start",
        "TRC " + man + " Start",
        "TRC " + man + " End",
        "TRC __leaf_lvla_ipv4aclandprefixlist_access_accesslistname End",
        "TRC lvla_ipv4aclandprefixlist_access_accesslistname End",
        "TRC lvla_ipv4aclandprefixlist_accesses_access End",
        "TRC lvla_ipv4aclandprefixlist_accesses End",
        "TRC lvla_ipv4aclandprefixlist_prefixes Start",
        "TRC __cont_lvla_ipv4aclandprefixlist_prefixes Start",
        "TRC __cont_lvla_ipv4aclandprefixlist_prefixes End",
        "TRC lvla_ipv4aclandprefixlist_prefixes_prefix Start",
        "ERR lvla_ipv4aclandprefixlist_prefixes_prefix No keys specified with a list node.",
        // The no-op list handler traces only "End".
        "TRC __list_lvla_ipv4aclandprefixlist_prefixes_prefix End",
        "TRC lvla_ipv4aclandprefixlist_prefixes_prefix End",
        "TRC lvla_ipv4aclandprefixlist_prefixes End",
        "TRC lvla_ipv4aclandprefixlist End",
    };
    EXPECT_EQ(traces(), want);
}

TEST_F(NativeV4Walk, ListsAreNamedAndEntriesKeptOnTheOutputListWhileWalked) {
    EXPECT_EQ(walk(v4cfg(access("a", entry("<sequence-number>1</sequence-number>") +
                                         entry("<sequence-number>2</sequence-number>")) +
                         "<prefixes><prefix><prefix-list-name>p</prefix-list-name>"
                         "<prefix-list-entries><prefix-list-entry><prefix>10.0.0.0</prefix>"
                         "</prefix-list-entry></prefix-list-entries></prefix></prefixes>")),
              EOK);
    const std::string access_path = "/ipv4-acl-and-prefix-list/accesses/access";
    // The entry path comes twice, once per entry: the list is named again for each element, not
    // once for the whole list. The paths are native ones.
    const std::vector<std::string> lists = {
        access_path, kEntryPath, kEntryPath, "/ipv4-acl-and-prefix-list/prefixes/prefix",
        "/ipv4-acl-and-prefix-list/prefixes/prefix/prefix-list-entries/prefix-list-entry"};
    EXPECT_EQ(current_list_calls(), lists);
    // One add and one remove for the access list, each of its two entries, the prefix list and its
    // entry.
    EXPECT_EQ(vmk::testing::output_list_adds(), 5u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 5u);

    // Registered on the way down, each node unregistered before its parent.
    std::vector<std::string> h = hierarchy();
    // "+" is registering and "-" unregistering; the number after "@" is 1 for containers and 2 for
    // list entries. An entry is taken out before its sibling goes in, so the registered nodes form
    // the path from the root to the node being walked.
    const std::vector<std::string> want = {"+ipv4-acl-and-prefix-list@1",
                                           "+accesses@1",
                                           "+access@2",
                                           "+access-list-entries@1",
                                           "+access-list-entry@2",
                                           "-access-list-entry",
                                           "+access-list-entry@2",
                                           "-access-list-entry",
                                           "-access-list-entries",
                                           "-access",
                                           "-accesses",
                                           "+prefixes@1",
                                           "+prefix@2",
                                           "+prefix-list-entries@1",
                                           "+prefix-list-entry@2",
                                           "-prefix-list-entry",
                                           "-prefix-list-entries",
                                           "-prefix",
                                           "-prefixes",
                                           "-ipv4-acl-and-prefix-list"};
    EXPECT_EQ(h, want);
    // Leaves are never registered.
    for (const auto &e : hierarchy_events()) EXPECT_STRNE(e.node->tag, "sequence-number");
    expect_balanced();
}

// The output list's u8 count wraps; the entry still counts as added and is
// taken off again.
TEST_F(NativeV4Walk, OutputListCountThatWrapsStillCounts) {
    load(kAcl1Example);
    // Set after load, which provides the session. From 255 the access list takes the count to 0
    // and its entry to 1; taking both off again leads back through 0 to 255.
    session->state()->output_list_count = 255;
    EXPECT_EQ(run_root(), EOK);
    EXPECT_EQ(vmk::testing::output_list_adds(), 2u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 2u);
    EXPECT_EQ(session->state()->output_list_count, 255u);
}

TEST_F(NativeV4Walk, EntryTheOutputListRefusesIsNotTakenOff) {
    vmk::testing::refuse_output_list(true);
    EXPECT_EQ(walk(kAcl1Example), EOK);
    // Both adds are attempted and counted, yet nothing is removed: the walker takes off only what
    // the output list accepted. The mapping does not depend on that list, so the calls are
    // unchanged.
    EXPECT_EQ(vmk::testing::output_list_adds(), 2u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 0u);
    EXPECT_EQ(calls(), kAcl1Calls);
}

// For containers inside an entry, paths lists only what the empty container adds; the calls that
// lead up to the entry are put in front by the loop.
struct EmptyCase {
    const char *what;
    std::string xml;
    std::vector<std::string> paths;
};

TEST_F(NativeV4Walk, EmptyContainersYieldTheirIetfContainersWhereTheyHaveOne) {
    const std::string ace = kAce;
    // The entry gets no sequence number, so the calls leading up to it end at the ace, without a
    // rule-name.
    auto in_entry = [](const std::string &inner) { return v4cfg(access("a", entry(inner))); };
    const std::vector<EmptyCase> cases = {
        {"accesses", v4cfg("<accesses/>"), {"/access-lists"}},
        {"access-list-entries",
         v4cfg("<accesses><access><access-list-name>a</access-list-name><access-list-entries/>"
               "</access></accesses>"),
         {"/access-lists/acl", "/access-lists/acl/acl-name", "/access-lists/acl/acl-type",
          "/access-lists/acl/access-list-entries"}},
        {"source-port", in_entry("<source-port/>"), {ace + "/matches/source-port-range"}},
        {"destination-port",
         in_entry("<destination-port/>"),
         {ace + "/matches/destination-port-range"}},
        {"the rest",
         in_entry("<source-network/><destination-network/><icmp/><tcp/><packet-length/>"
                  "<time-to-live/><next-hop/><dscp/>"),
         {}},
        // A container whose only child is foreign still counts that child.
        {"accesses with a foreign child",
         v4cfg("<accesses><x xmlns=\"urn:other\"/></accesses>"),
         {}},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        EXPECT_EQ(walk(c.xml), EOK) << c.what;
        auto paths = call_paths();
        std::vector<std::string> want = c.paths;
        // Tells by the XML whether an entry follows directly in the entries container. In the
        // access-list-entries case the container is written as an empty element, the search text
        // is not found, and its paths are complete as they stand.
        if (c.xml.find("<access-list-name>a</access-list-name><access-list-entries><") !=
            std::string::npos)
            want.insert(want.begin(), {"/access-lists/acl", "/access-lists/acl/acl-name",
                                       "/access-lists/acl/acl-type", ace});
        EXPECT_EQ(paths, want) << c.what;
        expect_balanced();
    }
}

TEST_F(NativeV4Walk, EmptyContainerHandlerTracesNoSubtrees) {
    EXPECT_EQ(walk(v4cfg("<accesses/>")), EOK);
    // The child count decides between two messages: "No subtrees" here, where the path is added,
    // and "No mapping done for this node" when children follow.
    EXPECT_TRUE(traced("TRC __cont_lvla_ipv4aclandprefixlist_accesses No subtrees"));
}

TEST_F(NativeV4Walk, ChildrenAreVisitedInArrayOrderAndDispatchedByTagAlone) {
    // Binds the element it is put on to another namespace. It is given to one tag the entry knows
    // and to one it does not, since the namespace matters only for the second.
    const std::string other = " xmlns=\"urn:example:other\"";
    EXPECT_EQ(
        walk(v4cfg(
            access("a", entry("<remark>r</remark><sequence-number>10</sequence-number>"
                              "<grant" +
                              other +
                              ">deny</grant>"
                              "<colour>red</colour>"
                              "<colour" +
                              other +
                              ">blue</colour>"
                              "<tcp><tcp-bits-mask>1</tcp-bits-mask><shade>x</shade>"
                              "<tcp-bits>2</tcp-bits></tcp>"
                              "<icmp-off>true</icmp-off>"
                              "<next-hop><next-hop-2><next-hop>10.0.0.1</next-hop></next-hop-2>"
                              "</next-hop>"
                              "<protocol>udp</protocol>")) +
            "<access>x</access>")),
        EOK);
    // remark first, then the rest; the foreign grant maps as a grant.
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl/acl-name",
                                        "/access-lists/acl/acl-type", kAce, kAce + "/rule-name",
                                        kAce + "/actions/deny", kAce + "/matches/protocol"}));
    auto t = traces();
    // A line that was not traced yields the length of the list, so a missing remark line cannot
    // pass as the earlier one.
    auto at = [&](const std::string &l) { return std::find(t.begin(), t.end(), l) - t.begin(); };
    EXPECT_LT(at("TRC __leaf_lvla_ipv4aclandprefixlist_accesslistentry_remark Start"),
              at("TRC __leaf_lvla_ipv4aclandprefixlist_accesslistentry_sequencenumber Start"));
    const std::string entry_walker = "lvla_ipv4aclandprefixlist_accesslistentries_accesslistentry";
    // An unknown tag of the model is skipped; an unknown foreign one goes to the hook.
    EXPECT_EQ(count_traced("TRC " + entry_walker + " Unsupported tag. Ignoring."), 1u);
    EXPECT_TRUE(traced("TRC __" + entry_walker + "_parse_augments Start"));
    EXPECT_TRUE(traced("TRC __" + entry_walker + "_parse_augments End"));
    EXPECT_TRUE(
        traced("TRC lvla_ipv4aclandprefixlist_accesslistentry_tcp Unsupported tag. Ignoring."));
    // Whole-text tags: tcp-bits-mask has its own wrapper, and tcp-bits after the
    // unknown sibling is still walked.
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_tcp_tcpbitsmask Start"));
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_tcp_tcpbits Start"));
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_accesslistentry_icmpoff Start"));
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_accesslistentry_nexthop Start"));
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_nexthop_nexthop2 Start"));
    // The leaf next-hop inside next-hop-2 shares its tag with a container of the entry; the
    // enclosing node picks the walker, hence "nexthop2_nexthop" here and "accesslistentry_nexthop"
    // above.
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_nexthop2_nexthop Start"));
    // An "access" directly under the root is no child the root knows.
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist Unsupported tag. Ignoring."));
    expect_balanced();
}

TEST_F(NativeV4Walk, PrefixListsAndLogUpdateMapNothing) {
    EXPECT_EQ(
        walk(v4cfg("<prefixes><prefix><prefix-list-name>p</prefix-list-name>"
                   "<prefix-list-entries><prefix-list-entry><sequence-number>5</sequence-number>"
                   "<grant>permit</grant><prefix>10.0.0.0</prefix><netmask>255.0.0.0</netmask>"
                   "</prefix-list-entry></prefix-list-entries></prefix></prefixes>"
                   "<log-update><threshold>1</threshold><rate>2</rate></log-update>")),
        EOK);
    // sequence-number and grant add paths inside an access-list entry; under a prefix-list entry
    // the same tags have handlers that map nothing.
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    // "prefix" as a leaf of an entry reaches the leaf's wrapper.
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_prefixlistentry_prefix Start"));
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_prefixlistentry_grant Start"));
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_logupdate_rate Start"));
    expect_balanced();
}

TEST_F(NativeV4Walk, RootWithoutChildrenMapsNothing) {
    EXPECT_EQ(walk(v4cfg("")), EOK);
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    // The root registered and unregistered; it goes through the bookkeeping even with nothing to
    // walk.
    ASSERT_EQ(hierarchy_events().size(), 2u);
    expect_balanced();
}

TEST_F(NativeV4Walk, DeletedListEntriesAreHandedOverAsDeleteNodes) {
    const std::string del = " nc:operation=\"delete\"";
    EXPECT_EQ(walk(v4cfg("<accesses><access" + del +
                         "><access-list-name>a</access-list-name><access-list-entries>" +
                         entry("<sequence-number>10</sequence-number><source-network>"
                               "<source-address>10.0.0.1</source-address>"
                               "<source-wild-card-bits>0.0.0.255</source-wild-card-bits>"
                               "</source-network>") +
                         "</access-list-entries></access></accesses>"),
                   1),
              EOK);
    // The attribute stands on the access list alone, yet the entry below it carries delete too:
    // the operation reaches nodes that do not state their own. The leaf calls show "-" except the
    // network, which is deleted without the address and so needs no prefix length.
    const std::vector<std::string> want = {
        "/access-lists/acl\t-\tdelete\t1",
        "/access-lists/acl/acl-name\ta\t-\t0",
        "/access-lists/acl/acl-type\tipv4-acl\t-\t0",
        kAce + "\t-\tdelete\t1",
        kAce + "/rule-name\t10\t-\t0",
        // The deleted address names the network alone; its wild-card bits are not read.
        kAce + "/matches/source-ipv4-network\t-\tdelete\t0",
    };
    EXPECT_EQ(calls(), want);
}

// ---- failures ------------------------------------------------------------

TEST_F(NativeV4Walk, NoOutputTreeOrNoNodeIsRefusedAtTheRoot) {
    load(kAcl1Example);
    auto root = fn<walk_fn>(kV4Root.c_str());
    EXPECT_EQ(root(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(root(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(vmk::testing::error_path_marks(), 2u);
    // The arguments are tested before the root is registered, so nothing has to be undone.
    EXPECT_TRUE(hierarchy_events().empty());
    // "Start" comes before the test of the arguments, so it is traced even for a refused call;
    // "End" is not reached.
    EXPECT_EQ(traces(), (std::vector<std::string>{
                            "TRC lvla_ipv4aclandprefixlist Start",
                            "ERR lvla_ipv4aclandprefixlist Invalid arguments passed!",
                            "TRC lvla_ipv4aclandprefixlist Start",
                            "ERR lvla_ipv4aclandprefixlist Invalid arguments passed!"}));
}

TEST_F(NativeV4Walk, ChildWithoutTagEndsTheWalk) {
    load(v4cfg(access("a", entry("<sequence-number>1</sequence-number><dscp><dscp-min>ef</dscp-min>"
                                 "<dscp-max>x</dscp-max></dscp><grant>permit</grant>"))));
    vmk_datatree_node *dscp =
        find(data->root(), "accesses/access/access-list-entries/access-list-entry/dscp");
    ASSERT_NE(dscp, nullptr);
    // Index 1 is dscp-max, so one leaf is mapped before the walker meets the child it cannot
    // dispatch.
    dscp->children[1].tag = nullptr;
    EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED);
    EXPECT_TRUE(has_error("Tag name is not available!"));
    auto paths = call_paths();
    EXPECT_EQ(paths.back(), kAce + "/matches/dscp")
        << "dscp-min mapped; the later grant not visited";
    // The failure goes up through the normal exits: the walkers trace "End" and unregister their
    // nodes on the way.
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_accesslistentry_dscp End"));
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist End"));
    // In these tests the error path is marked for a refused argument or value; a malformed tree
    // gives only the log line and the failed status.
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
    expect_balanced();
}

TEST_F(NativeV4Walk, ChildrenAnnouncedButMissingEndTheWalkBeforeRegistering) {
    // A list entry, a container deep in the tree and one right below the root, so list and
    // container walkers are both covered.
    for (const char *path :
         {"accesses/access/access-list-entries/access-list-entry",
          "accesses/access/access-list-entries/access-list-entry/dscp", "accesses"}) {
        vmk::testing::reset();
        load(kAcl1Example);
        vmk_datatree_node *n = find(data->root(), path);
        ASSERT_NE(n, nullptr) << path;
        // Only the pointer is cleared; child_count still announces children, and that
        // contradiction is what the walker must notice.
        n->children = nullptr;
        EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED) << path;
        EXPECT_TRUE(has_error("Failed to get subtrees!")) << path;
        for (const auto &e : hierarchy_events()) EXPECT_NE(e.node, n) << path;
        expect_balanced();
    }
}

TEST_F(NativeV4Walk, EntryWithoutChildrenIsStillHandled) {
    EXPECT_EQ(walk(v4cfg(access("a", "<access-list-entry/>"))), EOK);
    // A list entry without keys is reported in the log but does not fail: it is still added as an
    // ace, kept on the output list and taken off again.
    EXPECT_TRUE(has_error("No keys specified with a list node."));
    auto paths = call_paths();
    EXPECT_EQ(paths.back(), kAce);
    EXPECT_EQ(vmk::testing::output_list_adds(), 2u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 2u);
    EXPECT_EQ(current_list_calls().back(), kEntryPath);
}

TEST_F(NativeV4Walk, CurrentListFailureSkipsHandlerAndChildrenButNotTheOutputList) {
    // Only the entry's path fails; the access list above it has been made current and mapped by
    // then, hence the three calls below.
    vmk::testing::fail_current_list(kEntryPath, VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(walk(kAcl1Example), VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl/acl-name",
                                        "/access-lists/acl/acl-type"}));
    // Two adds mean the failing entry was put on the output list all the same, and two removes
    // show that it is taken off despite the failure.
    EXPECT_EQ(vmk::testing::output_list_adds(), 2u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 2u);
    expect_balanced();
}

TEST_F(NativeV4Walk, FailedListAddKeepsTheEntrysChildrenFromBeingWalked) {
    load(kAcl1Example);
    // Adds 1 to 3 are the list, its name and its type. The failure is set after load and before
    // the walk.
    vmk::testing::fail_add_path(4, VMK_MAP_ERR_NO_MEMORY);  // the ace
    EXPECT_EQ(run_root(), VMK_MAP_ERR_NO_MEMORY);
    auto lines = calls();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), kAce + "\t-\t-\t1");
    // The children of a list entry whose handler fails are not visited; otherwise their paths
    // would be added beneath an ace whose own add had failed.
    EXPECT_FALSE(traced("TRC lvla_ipv4aclandprefixlist_accesslistentry_sequencenumber Start"));
    EXPECT_TRUE(
        traced("TRC __list_lvla_ipv4aclandprefixlist_accesslistentries_accesslistentry End"));
    expect_balanced();
}

TEST_F(NativeV4Walk, RefusedPortOperatorEndsTheWalk) {
    EXPECT_EQ(
        walk(v4cfg(access("a", entry("<sequence-number>1</sequence-number>"
                                     "<source-port><source-operator>equal</source-operator>"
                                     "<second-source-port>99</second-source-port></source-port>"
                                     "<grant>permit</grant>")))),
        VMK_MAP_ERR_INVALID_ARG);
    EXPECT_TRUE(has_error("Invalid source operator type. Only range is allowed."));
    // The refused port adds no path, so the rule-name from before the container stays the last
    // one; the grant after it is not reached.
    EXPECT_EQ(call_paths().back(), kAce + "/rule-name");
    EXPECT_FALSE(traced("TRC lvla_ipv4aclandprefixlist_accesslistentry_grant Start"));
    // The refusing handler marks the path once; the walkers above only pass the status on.
    EXPECT_EQ(vmk::testing::error_path_marks(), 1u);
    expect_balanced();
}

// ---- node handlers called on their own -------------------------------------

class NativeV4Handlers : public NativeV4Test {
protected:
    void SetUp() override {
        NativeV4Test::SetUp();
        load(v4cfg("<accesses/>"));
    }
    // Fetches a node handler by its name with leading underscores, the name that it also traces
    // under. The caller states the signature because a looked-up symbol carries no type: cont_fn
    // takes a child count that walk_fn does not.
    template <class F>
    F handler(const std::string &tail) {
        return fn<F>(("__" + kV4Prefix + tail).c_str());
    }
    // The root node serves as the argument for whichever handler is called; the handlers tested
    // with it do not check the tag.
    vmk_datatree_node *node() { return data->root(); }
};

TEST_F(NativeV4Handlers, MappingContainerAddsItsPathOnlyWithoutChildren) {
    auto h = handler<cont_fn>("cont_lvla_ipv4aclandprefixlist_accesslistentry_sourceport");
    // The handler goes by the count it is given, not by the node: the node is the same in both
    // calls, and with 3 no path is added while with 0 it is.
    EXPECT_EQ(h(session->ctx(), node(), 3, session->out()), EOK);
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    vmk::testing::fail_add_path(1, VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(h(session->ctx(), node(), 0, session->out()), VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(calls(), std::vector<std::string>{kAce + "/matches/source-port-range\t-\t-\t0"});
    const std::string n = "__cont_lvla_ipv4aclandprefixlist_accesslistentry_sourceport";
    const std::string w = "cont_lvla_ipv4aclandprefixlist_accesslistentry_sourceport_handle_when";
    // The when-handler runs before the count is looked at, in both calls. It answers 0 for a node,
    // as the next test shows, and the mapping goes ahead.
    EXPECT_EQ(traces(), (std::vector<std::string>{
                            "TRC " + n + " Start", "TRC " + w + " Start", "TRC " + w + " End",
                            "TRC " + n + " No mapping done for this node", "TRC " + n + " End",
                            "TRC " + n + " Start", "TRC " + w + " Start", "TRC " + w + " End",
                            "TRC " + n + " No subtrees", "TRC " + n + " End"}));
}

TEST_F(NativeV4Handlers, WhenHandlersAnswerOneForNoNode) {
    for (const char *t : {"accesslistentry_sourceport", "accesslistentry_destinationport",
                          "accesslistentry_icmp", "accesslistentry_tcp"}) {
        vmk::testing::reset();
        using when_fn = uint32_t (*)(vmk_map_ctx *, vmk_datatree_node *);
        std::string name = kV4Prefix + "cont_lvla_ipv4aclandprefixlist_" + t + "_handle_when";
        auto w = fn<when_fn>(name.c_str());
        EXPECT_EQ(w(session->ctx(), nullptr), 1u) << t;
        EXPECT_EQ(w(session->ctx(), node()), 0u) << t;
        // Traces leave out the model's prefix, so it is cut from the exported name to get the
        // traced one.
        std::string s = name.substr(kV4Prefix.size());
        EXPECT_EQ(traces(), (std::vector<std::string>{
                                "TRC " + s + " Start",
                                "TRC " + s + " No valid input to validate when statement ",
                                "TRC " + s + " End", "TRC " + s + " Start", "TRC " + s + " End"}))
            << t;
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
    }
}

TEST_F(NativeV4Handlers, NoOpListHandlerNeitherTestsNorReadsItsArguments) {
    auto h = handler<walk_fn>("list_lvla_ipv4aclandprefixlist_prefixes_prefix");
    // Nothing but the context is needed: null for the node and the output tree still gives EOK,
    // and not even "Start" is traced.
    EXPECT_EQ(h(session->ctx(), nullptr, nullptr), EOK);
    EXPECT_EQ(traces(),
              std::vector<std::string>{"TRC __list_lvla_ipv4aclandprefixlist_prefixes_prefix End"});
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
}

TEST_F(NativeV4Handlers, EveryOtherTemplateRefusesNoOutputTree) {
    // One leaf handler of each kind and a mapping list, each called with a real node, so that only
    // the null output tree can cause the refusal.
    const std::vector<std::string> leaves = {
        "leaf_lvla_ipv4aclandprefixlist_accesslistentry_remark",          // no-op
        "leaf_lvla_ipv4aclandprefixlist_accesslistentry_sequencenumber",  // direct
        "leaf_lvla_ipv4aclandprefixlist_accesslistentry_grant",           // forwarding
        "list_lvla_ipv4aclandprefixlist_accesses_access",                 // mapping list
    };
    for (const auto &t : leaves) {
        vmk::testing::reset();
        EXPECT_EQ(handler<walk_fn>(t)(session->ctx(), node(), nullptr), VMK_MAP_ERR_INVALID_ARG)
            << t;
        EXPECT_EQ(traces(),
                  (std::vector<std::string>{"TRC __" + t + " Start",
                                            "ERR __" + t + " Invalid arguments passed!"}));
        EXPECT_EQ(vmk::testing::error_path_marks(), 1u);
        EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    }
    // A container without an IETF path, one with a path and one with a when-handler.
    for (const char *t :
         {"cont_lvla_ipv4aclandprefixlist", "cont_lvla_ipv4aclandprefixlist_accesses",
          "cont_lvla_ipv4aclandprefixlist_accesslistentry_tcp"}) {
        vmk::testing::reset();
        EXPECT_EQ(handler<cont_fn>(t)(session->ctx(), node(), 0, nullptr), VMK_MAP_ERR_INVALID_ARG)
            << t;
        EXPECT_EQ(traces().size(), 2u) << t << ": no when-handler, no End";
    }
    const std::string hook =
        kV4Prefix + "lvla_ipv4aclandprefixlist_accesslistentry_tcp_parse_augments";
    vmk::testing::reset();
    EXPECT_EQ(fn<walk_fn>(hook.c_str())(session->ctx(), node(), nullptr), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(fn<walk_fn>(hook.c_str())(session->ctx(), node(), session->out()), EOK);
}

TEST_F(NativeV4Handlers, DirectLeafWithoutValueAddsItsPathWithoutOne) {
    vmk_datatree_node leaf{};
    leaf.tag = const_cast<char *>("sequence-number");
    auto h = handler<walk_fn>("leaf_lvla_ipv4aclandprefixlist_accesslistentry_sequencenumber");
    EXPECT_EQ(h(session->ctx(), &leaf, session->out()), EOK);
    // The value is passed on as text: "0010" keeps its zeros rather than becoming 10.
    leaf.value = const_cast<char *>("0010");
    EXPECT_EQ(h(session->ctx(), &leaf, session->out()), EOK);
    EXPECT_EQ(calls(), (std::vector<std::string>{kAce + "/rule-name\t-\t-\t0",
                                                 kAce + "/rule-name\t0010\t-\t0"}));
}

// ---- the host ----------------------------------------------------------------

std::string run_host(const std::string &args) {
    // Goes through the shell, so args may hold several words; the host's messages on stderr are
    // dropped and only its standard output is compared.
    std::string cmd = std::string(VMK_MAP_PATH) + " " + args + " 2>/dev/null";
    std::string out;
    FILE *p = popen(cmd.c_str(), "r");
    // An empty string stands for a pipe that could not be opened; the tests then fail on the
    // comparison.
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

TEST(NativeV4Host, CallsExampleReadsBackAsAcl1Does) {
    std::string out = run_host("--format calls " YMAP_SOURCE_DIR "/examples/ipv4-config-calls.xml");
    std::string want;
    // The host prints the same four fields and adds the namespace as a fifth, with one call per
    // line.
    for (const auto &l : kAcl1Calls) want += l + "\t" IETF_ACL_NS "\n";
    EXPECT_EQ(out, want);
}

TEST(NativeV4Host, TreeFormatPrintsTheIetfAccessLists) {
    std::string out = run_host(YMAP_SOURCE_DIR "/examples/ipv4-config.xml");
    // rfind with position 0 can match only at the start, so 0 means the output begins with this
    // text. The type is printed before the name although the walk adds the name first.
    EXPECT_EQ(out.rfind("<access-lists xmlns=\"" IETF_ACL_NS
                        "\">\n  <acl>\n    <acl-type>ipv4-acl</acl-type>\n"
                        "    <acl-name>edge-in</acl-name>\n",
                        0),
              0u)
        << out;
    for (const char *frag : {"<source-ipv4-network>10.1.1.0/24</source-ipv4-network>",
                             "<destination-ipv4-network>192.0.2.10/32</destination-ipv4-network>",
                             "<upper-port>65535</upper-port>", "<deny/>",
                             "<source-ipv4-network>198.51.100.0/28</source-ipv4-network>",
                             "<acl-name>mgmt</acl-name>"})
        EXPECT_NE(out.find(frag), std::string::npos) << frag;
    EXPECT_EQ(out.find("prefix-list"), std::string::npos);
}

}  // namespace

namespace {

using ymaptest::cont_fn;
using ymaptest::fn;
using ymaptest::kV4Prefix;
using ymaptest::walk_fn;

// The engine runs every walker and handler of the model; the assertion
// still names the source file that defines the function.
TEST(NativeV4Death, NullContextNamesTheFunctionsOwnSourceFile) {
    // A regular expression: the caret anchors the path, and the last word of the file name, which
    // is parser, auto or man, is added by each assertion.
    const std::string src =
        "^manageability/yang/framework/mapping/acl/src/"
        "ymap_ietf_access_control_list_zarvik_tav_qm_ipv4_acl_cfg_";
    // The line number is matched loosely as digits, so moving code within a file does not break
    // the test.
    const std::string tail = ": [0-9]+ NULL != ctx -- assertion failed\n";
    vmk_datatree_node n{};
    // The output tree is null as well, yet the process dies instead of returning the
    // invalid-argument status: the context is tested before the other arguments.
    ASSERT_DEATH(
        fn<walk_fn>((kV4Prefix + "lvla_ipv4aclandprefixlist").c_str())(nullptr, &n, nullptr),
        src + "parser" + tail);
    ASSERT_DEATH(
        fn<walk_fn>((kV4Prefix + "lvla_ipv4aclandprefixlist_accesses_parse_augments").c_str())(
            nullptr, &n, nullptr),
        src + "parser" + tail);
    // Node handlers report the "auto" file, the root walker and the augment hook "parser", and the
    // hand-written function "man".
    ASSERT_DEATH(fn<cont_fn>((kV4Prefix + "cont_lvla_ipv4aclandprefixlist_accesses").c_str())(
                     nullptr, &n, 0, nullptr),
                 src + "auto" + tail);
    // The no-op handler ignores its node and output tree but still insists on a context.
    ASSERT_DEATH(
        fn<walk_fn>((kV4Prefix + "list_lvla_ipv4aclandprefixlist_prefixes_prefix").c_str())(
            nullptr, nullptr, nullptr),
        src + "auto" + tail);
    ASSERT_DEATH(
        fn<walk_fn>(
            (kV4Prefix + "man_leaf_lvla_ipv4aclandprefixlist_accesslistentry_grant").c_str())(
            nullptr, &n, nullptr),
        src + "man" + tail);
}

}  // namespace

namespace {

// Every call site of every function has its own log-site word: the same
// site word always belongs to one function and one message.
TEST_F(NativeV4Walk, EachFunctionKeepsItsOwnLogSiteWords) {
    EXPECT_EQ(walk(kAcl1Example), EOK);
    // The returned count is held against a lower bound below, which keeps the check from passing
    // on a walk that logged next to nothing.
    size_t words = expect_own_site_words();
    // Walkers of one template, running the same engine code, still differ.
    EXPECT_GT(words, 40u);
}

}  // namespace
