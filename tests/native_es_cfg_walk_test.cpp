// The walk of native Ethernet-services configuration trees: what reaches
// the output tree and in which order, under every request kind, the
// framework bookkeeping (node hierarchy, current list, output list),
// dispatch by tag and namespace, and the failures that end a walk.
#include "native_es_test.h"

namespace {

using namespace ymaptest;
using vmk::testing::current_list_calls;
using vmk::testing::hierarchy_events;

// Walks small native configuration trees through the shared fixture and compares what the test
// framework recorded: added paths, traces, hierarchy events and list announcements. kRoad is the
// tree many tests share, and kRoadCalls holds the calls it has to give, in order; a walk of it
// that fails gives the beginning of that list. A well-formed tree goes through walk(), while a
// malformed one is loaded with load(), changed node by node and then walked with run_root().
// Recordings pile up from walk to walk, so a test that loops calls vmk::testing::reset() first in
// each round. The last tests look up exported handlers and call them without a walk.
class EsCfgWalk : public NativeEsCfgTest {};

// One list of two entries: every mapping leaf, every no-op leaf.
const std::string kNoOpLeaves =
    "<vlan1>5</vlan1><vlan2>6</vlan2><cos>1</cos><dei>0</dei><inner-vlan1>7</inner-vlan1>"
    "<inner-vlan2>8</inner-vlan2><inner-cos>2</inner-cos><inner-dei>1</inner-dei>"
    "<remark>text</remark><ether-type-number>0x0800</ether-type-number><capture>true</capture>"
    "<log-option>log</log-option><sequence-str>10</sequence-str>";
// The order of the elements matters to other tests: they take nodes by child index and count the
// calls made before a failure. The first entry holds each leaf that maps, then the no-op ones; the
// second has neither network, so it shows an entry with no matches. The destination address mixes
// upper and lower case to show that letters keep their case. kNoOpLeaves has to stay defined above
// this string, since it is read while this one is initialised.
const std::string kRoad = escfg(es_access(
    "mac1",
    es_entry("<sequence-number>10</sequence-number><grant>permit</grant>"
             "<source-network><source-address>0011.2233.4455</source-address>"
             "<source-wild-card-bits>0000.ffff.ffff</source-wild-card-bits></source-network>"
             "<destination-network><destination-address>AbCd.EF01.2345</destination-address>"
             "<destination-wild-card-bits>0000.0000.0000</destination-wild-card-bits>"
             "</destination-network>" +
             kNoOpLeaves) +
        es_entry("<sequence-number>20</sequence-number><grant>deny</grant>")));

// One line per added path, with tab-separated fields: path, value, operation and a flag, "-"
// standing for no value or no operation. The flag is 1 on the list entries acl and ace and 0 on
// the leaves. The acl-type line has no native leaf behind it: it follows acl-name with the fixed
// value eth-acl. A sequence number of 10 turns into rule-name 10, and a grant of permit into the
// valueless leaf actions/permit. The MAC 0011.2233.4455 is regrouped from three groups of four
// digits into six of two, 00:11:22:33:44:55.
const std::vector<std::string> kRoadCalls = {
    "/access-lists/acl\t-\t-\t1",
    "/access-lists/acl/acl-name\tmac1\t-\t0",
    "/access-lists/acl/acl-type\teth-acl\t-\t0",
    kEsAce + "\t-\t-\t1",
    kEsAce + "/rule-name\t10\t-\t0",
    kEsAce + "/actions/permit\t-\t-\t0",
    kEsAce + "/matches/source-mac-address\t00:11:22:33:44:55\t-\t0",
    // Wild-card bits become the mask as they are, not inverted.
    kEsAce + "/matches/source-mac-address-mask\t00:00:ff:ff:ff:ff\t-\t0",
    kEsAce + "/matches/destination-mac-address\tAb:Cd:EF:01:23:45\t-\t0",
    kEsAce + "/matches/destination-mac-address-mask\t00:00:00:00:00:00\t-\t0",
    kEsAce + "\t-\t-\t1",
    kEsAce + "/rule-name\t20\t-\t0",
    kEsAce + "/actions/deny\t-\t-\t0",
};

TEST_F(EsCfgWalk, ReadsAnAccessListBackCallByCall) {
    EXPECT_EQ(walk(kRoad), EOK);
    EXPECT_EQ(calls(), kRoadCalls);
    expect_plain_ietf_calls();
    // The calls alone do not show where the values end up, so two of them are also read back from
    // the output tree.
    const auto &acl =
        *vmk::testing::output_root(session->out()).child("access-lists")->child("acl");
    EXPECT_EQ(*acl.child("acl-type")->value, "eth-acl");
    // Two ace entries exist here and only that of sequence number 10 has a matches container, so
    // child("ace") has to give the first one for the next check to hold.
    const auto &ace = *acl.child("access-list-entries")->child("ace");
    EXPECT_EQ(*ace.child("matches")->child("source-mac-address")->value, "00:11:22:33:44:55");
    // No line for the no-op leaves, the sequence-str included.
    for (const auto &t : traces()) EXPECT_EQ(t.find("Unsupported tag"), std::string::npos) << t;
    expect_balanced();
}

TEST_F(EsCfgWalk, EveryRequestKindMapsAlike) {
    // An edit gives every native node merge, which the list and MAC handlers
    // ask about and which does not delete.
    for (uint32_t kind : {VMK_MAP_REQ_CONFIG_READ, VMK_MAP_REQ_OPER_READ, 1u, 2u, 7u, 15u}) {
        // Each kind is compared with the whole of kRoadCalls, so no call recorded under the kind
        // before may remain.
        vmk::testing::reset();
        EXPECT_EQ(walk(kRoad, kind), EOK) << kind;
        EXPECT_EQ(calls(), kRoadCalls) << kind;
        expect_balanced();
    }
}

// The tree is kept small but touches each trace pattern: a container that maps nothing of its own,
// a list, a leaf with a hand-written handler, a no-op leaf and a foreign child for the hook.
TEST_F(EsCfgWalk, EachFunctionTracesUnderItsOwnName) {
    EXPECT_EQ(walk(escfg("<accesses><access><name>a</name><access-list-entries>"
                         "<access-list-entry><source-network><source-address>0011.2233.4455"
                         "</source-address></source-network><sequence-str>1</sequence-str>"
                         "</access-list-entry></access-list-entries></access>"
                         "<q xmlns=\"urn:example:other\"/></accesses>")),
              EOK);
    // The hand-written handlers trace between the Start and End of the generated leaf handler that
    // calls them. The names are held in variables because each is needed for two lines.
    const std::string man_name = "man_leaf_lvla_esacl_access_name";
    const std::string man_src = "man_leaf_lvla_esacl_sourcenetwork_sourceaddress";
    // A walker's Start and End enclose the lines of all its descendants, whereas the node handler,
    // with the leading underscores, has finished before the first child is walked. A container
    // without an IETF counterpart of its own says so when it has children. The no-op sequence-str
    // leaf still traces its handler. The hook's two lines appear once, for the foreign element
    // under accesses, and come last there because children are walked in document order.
    const std::vector<std::string> want = {
        "TRC lvla_esacl Start",
        "TRC __cont_lvla_esacl Start",
        "TRC __cont_lvla_esacl End",
        "TRC lvla_esacl_accesses Start",
        "TRC __cont_lvla_esacl_accesses Start",
        "TRC __cont_lvla_esacl_accesses No mapping done for this node",
        "TRC __cont_lvla_esacl_accesses End",
        "TRC lvla_esacl_accesses_access Start",
        "TRC __list_lvla_esacl_accesses_access Start",
        "TRC __list_lvla_esacl_accesses_access End",
        "TRC lvla_esacl_access_name Start",
        "TRC __leaf_lvla_esacl_access_name Start",
        "TRC " + man_name + " Start",
        "TRC " + man_name + " End",
        "TRC __leaf_lvla_esacl_access_name End",
        "TRC lvla_esacl_access_name End",
        "TRC lvla_esacl_access_accesslistentries Start",
        "TRC __cont_lvla_esacl_access_accesslistentries Start",
        "TRC __cont_lvla_esacl_access_accesslistentries No mapping done for this node",
        "TRC __cont_lvla_esacl_access_accesslistentries End",
        "TRC lvla_esacl_accesslistentries_accesslistentry Start",
        "TRC __list_lvla_esacl_accesslistentries_accesslistentry Start",
        "TRC __list_lvla_esacl_accesslistentries_accesslistentry End",
        "TRC lvla_esacl_accesslistentry_sourcenetwork Start",
        "TRC __cont_lvla_esacl_accesslistentry_sourcenetwork Start",
        "TRC __cont_lvla_esacl_accesslistentry_sourcenetwork End",
        "TRC lvla_esacl_sourcenetwork_sourceaddress Start",
        "TRC __leaf_lvla_esacl_sourcenetwork_sourceaddress Start",
        "TRC " + man_src + " Start",
        "TRC " + man_src + " End",
        "TRC __leaf_lvla_esacl_sourcenetwork_sourceaddress End",
        "TRC lvla_esacl_sourcenetwork_sourceaddress End",
        "TRC lvla_esacl_accesslistentry_sourcenetwork End",
        "TRC lvla_esacl_accesslistentry_sequencestr Start",
        "TRC __leaf_lvla_esacl_accesslistentry_sequencestr Start",
        "TRC __leaf_lvla_esacl_accesslistentry_sequencestr End",
        "TRC lvla_esacl_accesslistentry_sequencestr End",
        "TRC lvla_esacl_accesslistentries_accesslistentry End",
        "TRC lvla_esacl_access_accesslistentries End",
        "TRC lvla_esacl_accesses_access End",
        "TRC __lvla_esacl_accesses_parse_augments Start",
        "TRC __lvla_esacl_accesses_parse_augments End",
        "TRC lvla_esacl_accesses End",
        "TRC lvla_esacl End",
    };
    // The comparison is of the whole list, so an additional trace line fails the test just as a
    // missing or misplaced one does.
    EXPECT_EQ(traces(), want);
    // The MAC conversion traces nothing of its own.
    for (const auto &t : trace_texts())
        EXPECT_EQ(t.find("mac_address"), std::string::npos) << t;
}

TEST_F(EsCfgWalk, ListsAreAnnouncedAndEntriesKeptOnTheOutputListWhileWalked) {
    EXPECT_EQ(walk(kRoad), EOK);
    // The announcement is made per entry and not per list, which is why the entry path comes twice
    // for the two entries of one access list.
    EXPECT_EQ(current_list_calls(),
              (std::vector<std::string>{kEsCfgAccess, kEsCfgEntry, kEsCfgEntry}));
    // Three entries are walked in all: one access and two access-list-entry. Equal adds and
    // removes mean that nothing is left on the output list after the walk.
    EXPECT_EQ(vmk::testing::output_list_adds(), 3u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 3u);
    // A plus marks a node registered and a minus the same node taken off again; the suffix is @1
    // for containers and @2 for list entries. Leaves do not appear. The second entry is closed
    // right after it is opened because it has only leaves.
    const std::vector<std::string> want = {
        "+es-acl@1",         "+accesses@1",           "+access@2",
        "+access-list-entries@1", "+access-list-entry@2", "+source-network@1",
        "-source-network",   "+destination-network@1", "-destination-network",
        "-access-list-entry", "+access-list-entry@2", "-access-list-entry",
        "-access-list-entries", "-access",            "-accesses",
        "-es-acl"};
    EXPECT_EQ(hierarchy(), want);
    expect_balanced();
}

// The current list is never reset when an entry ends: a name after the
// entries is handled while the entry list is current, and still lands in
// its access list.
TEST_F(EsCfgWalk, NameAfterTheEntriesStillMaps) {
    EXPECT_EQ(walk(escfg("<accesses><access><access-list-entries>" +
                         es_entry("<sequence-number>1</sequence-number>") +
                         "</access-list-entries><name>late</name></access>"
                         "<access><name>next</name></access></accesses>")),
              EOK);
    // Calls follow document order: the first list gets its ace and rule-name before its acl-name,
    // while acl-type still comes directly after the name because the same handler adds both.
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", kEsAce, kEsAce + "/rule-name",
                                        "/access-lists/acl/acl-name", "/access-lists/acl/acl-type",
                                        "/access-lists/acl", "/access-lists/acl/acl-name",
                                        "/access-lists/acl/acl-type"}));
    EXPECT_EQ(current_list_calls(),
              (std::vector<std::string>{kEsCfgAccess, kEsCfgEntry, kEsCfgAccess}));
    const auto &lists = *vmk::testing::output_root(session->out()).child("access-lists");
    // Exactly two lists means that the late name joined the list already open instead of starting
    // a third. The size is asserted because the next lines index into the children.
    ASSERT_EQ(lists.children.size(), 2u);
    EXPECT_EQ(*lists.children[0]->child("acl-name")->value, "late");
    EXPECT_EQ(*lists.children[1]->child("acl-name")->value, "next");
}

TEST_F(EsCfgWalk, EmptyContainersYieldTheirIetfContainersWhereTheyHaveOne) {
    const std::string other = "<q xmlns=\"urn:example:other\"/>";
    const std::string in_access = "<accesses><access><name>a</name>";
    // The paths are the complete expected sequence, so an empty vector states that the walk adds
    // nothing at all.
    struct Case {
        const char *what;
        std::string xml;
        std::vector<std::string> paths;
    };
    const std::vector<std::string> acl = {"/access-lists/acl", "/access-lists/acl/acl-name",
                                          "/access-lists/acl/acl-type"};
    // Works on a copy, so the common three paths of a named access list stay unchanged for the
    // cases that follow.
    auto with_acl = [&](std::vector<std::string> tail) {
        auto v = acl;
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    // A container with an IETF counterpart is added by itself only when it has no children at all.
    // With children it is left out, since the deeper paths would bring it in: an empty accesses
    // gives /access-lists, but one holding only an unknown colour element gives no path. The
    // network containers have no counterpart, so even empty ones leave nothing after the ace.
    const std::vector<Case> cases = {
        {"root", escfg(""), {}},
        {"accesses", escfg("<accesses/>"), {"/access-lists"}},
        {"access-list-entries",
         escfg(in_access + "<access-list-entries/></access></accesses>"),
         with_acl({"/access-lists/acl/access-list-entries"})},
        {"source and destination networks",
         escfg(es_access("a", es_entry("<source-network/><destination-network/>"))),
         with_acl({kEsAce})},
        // A foreign or unknown child still counts.
        {"accesses with a foreign child", escfg("<accesses>" + other + "</accesses>"), {}},
        {"accesses with an unknown child", escfg("<accesses><colour/></accesses>"), {}},
        {"access-list-entries with a foreign child",
         escfg(in_access + "<access-list-entries>" + other + "</access-list-entries></access>"
                           "</accesses>"),
         acl},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        EXPECT_EQ(walk(c.xml), EOK) << c.what;
        EXPECT_EQ(call_paths(), c.paths) << c.what;
        expect_balanced();
    }
    // The resets in the loop have dropped the traces of the empty accesses, so that case is walked
    // once more for its message.
    vmk::testing::reset();
    EXPECT_EQ(walk(escfg("<accesses/>")), EOK);
    EXPECT_TRUE(traced("TRC __cont_lvla_esacl_accesses No subtrees"));
}

TEST_F(EsCfgWalk, ChildrenAreDispatchedByTagAloneAndUnknownOnesSkippedOrHooked) {
    const std::string other = " xmlns=\"urn:example:other\"";
    // Three situations are mixed in one entry: a known tag in a foreign namespace, an unknown tag
    // in the model's namespace and an unknown tag in a foreign one. The tag is looked at first,
    // and the namespace decides only between skipping an unknown child and passing it to the hook.
    EXPECT_EQ(walk(escfg("<accesses><access><name>a</name>"
                         // An entry's child under the access list is no child of it.
                         "<access-list-entry><sequence-number>9</sequence-number>"
                         "</access-list-entry>"
                         "<access-list-entries>" +
                         es_entry("<remark>r</remark><sequence-number>10</sequence-number>"
                                  "<grant" +
                                  other +
                                  ">deny</grant><colour>red</colour><colour" + other +
                                  ">blue</colour><source-network><colour/>"
                                  "<source-address>0011.2233.4455</source-address>"
                                  "</source-network>") +
                         "</access-list-entries></access></accesses>"
                         "<access><name>b</name></access>")),
              EOK);
    // The foreign grant maps as a grant; the misplaced entry adds nothing.
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl/acl-name",
                                        "/access-lists/acl/acl-type", kEsAce, kEsAce + "/rule-name",
                                        kEsAce + "/actions/deny",
                                        kEsAce + "/matches/source-mac-address"}));
    // The skipped child is the misplaced entry. Its own children are not visited, which is why its
    // sequence number 9 shows up in no rule-name above.
    EXPECT_EQ(count_traced("TRC lvla_esacl_accesses_access Unsupported tag. Ignoring."), 1u);
    const std::string entry_walker = "lvla_esacl_accesslistentries_accesslistentry";
    // Of the two colour elements in the entry, the native one gives this line and the foreign one
    // goes to the hook, counted next.
    EXPECT_EQ(count_traced("TRC " + entry_walker + " Unsupported tag. Ignoring."), 1u);
    EXPECT_EQ(count_traced("TRC __" + entry_walker + "_parse_augments End"), 1u);
    // The unknown child stands before the source address, and the address is still mapped, so
    // skipping a child does not stop its siblings.
    EXPECT_TRUE(traced("TRC lvla_esacl_accesslistentry_sourcenetwork Unsupported tag. Ignoring."));
    // An "access" directly under the root is no child the root knows.
    EXPECT_TRUE(traced("TRC lvla_esacl Unsupported tag. Ignoring."));
    expect_balanced();
}

TEST_F(EsCfgWalk, RootWalksANodeOfAnyTagAsItsRoot) {
    // The element keeps the model's namespace and changes only its tag. The root walker does not
    // compare the tag of the node it is given, so accesses below it is found as usual.
    EXPECT_EQ(walk("<other xmlns=\"" ZARVIK_ES_ACL_CFG_NS "\"><accesses/></other>"), EOK);
    EXPECT_EQ(call_paths(), std::vector<std::string>{"/access-lists"});
}

TEST_F(EsCfgWalk, DeletesNameListEntriesAndMacLeavesButNotGrantOrName) {
    const std::string del = " nc:operation=\"delete\"";
    // The operation is written on the access element alone. The delete expected on the entry and
    // on the MAC leaf therefore shows that descendants take it over from their ancestor.
    EXPECT_EQ(walk(escfg("<accesses><access" + del +
                         "><name>a</name><access-list-entries>" +
                         es_entry("<sequence-number>10</sequence-number><grant>permit</grant>"
                                  "<source-network><source-address>0011.2233.4455"
                                  "</source-address></source-network>") +
                         "</access-list-entries></access></accesses>"),
                   1),
              EOK);
    // The names and the rule-name keep their values and carry no operation, so the deleted list
    // entries are still identified. The grant is also passed on as if nothing were deleted.
    const std::vector<std::string> want = {
        "/access-lists/acl\t-\tdelete\t1",
        "/access-lists/acl/acl-name\ta\t-\t0",
        "/access-lists/acl/acl-type\teth-acl\t-\t0",
        kEsAce + "\t-\tdelete\t1",
        kEsAce + "/rule-name\t10\t-\t0",
        kEsAce + "/actions/permit\t-\t-\t0",
        // The deleted MAC leaf names the IETF leaf alone: its value is not converted.
        kEsAce + "/matches/source-mac-address\t-\tdelete\t0",
    };
    EXPECT_EQ(calls(), want);
}

// ---- failures ------------------------------------------------------------

TEST_F(EsCfgWalk, NoOutputTreeOrNoNodeIsRefusedAtTheRoot) {
    load(kRoad);
    expect_root_refuses_missing_arguments();
}

TEST_F(EsCfgWalk, ChildWithoutTagEndsTheWalk) {
    load(kRoad);
    // The path leads to the first entry, the only one with a source network.
    vmk_datatree_node *src =
        find(data->root(), "accesses/access/access-list-entries/access-list-entry/source-network");
    ASSERT_NE(src, nullptr);
    // Child 0 is the source address and child 1 the wild-card bits, so one leaf of this container
    // is handled before the broken one is met.
    src->children[1].tag = nullptr;
    EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED);
    EXPECT_TRUE(has_error("Tag name is not available!"));
    // The address before it mapped; nothing after it, not the second entry.
    EXPECT_EQ(call_paths().back(), kEsAce + "/matches/source-mac-address");
    // These are the first seven lines of kRoadCalls: three for the access list, then ace,
    // rule-name, permit and the source address.
    EXPECT_EQ(call_paths().size(), 7u);
    // The error passes up through each walker, and those on the way out still trace their End and
    // take their node off the hierarchy.
    EXPECT_TRUE(traced("TRC lvla_esacl_accesslistentry_sourcenetwork End"));
    EXPECT_TRUE(traced("TRC lvla_esacl End"));
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
    expect_balanced();
}

TEST_F(EsCfgWalk, ChildrenAnnouncedButMissingEndTheWalkBeforeRegistering) {
    const std::string e = "accesses/access/access-list-entries/access-list-entry";
    struct Case {
        std::string path, walker;
        // The count shows how far the walk came. For the entry it is 3, the access list with its
        // name and type but no ace; for the destination network it is 8, all up to the source
        // mask.
        size_t calls;  // paths added before
    };
    for (const auto &c : {Case{"accesses", "lvla_esacl_accesses", 0},
                          Case{"accesses/access", "lvla_esacl_accesses_access", 0},
                          Case{e, "lvla_esacl_accesslistentries_accesslistentry", 3},
                          Case{e + "/destination-network",
                               "lvla_esacl_accesslistentry_destinationnetwork", 8}}) {
        vmk::testing::reset();
        load(kRoad);
        vmk_datatree_node *n = find(data->root(), c.path);
        ASSERT_NE(n, nullptr) << c.path;
        // Only the pointer is cleared. The child count stays as it was, so the node claims
        // children that it cannot supply; a node with a count of zero is a valid empty one.
        n->children = nullptr;
        EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED) << c.path;
        EXPECT_TRUE(has_error("Failed to get subtrees!")) << c.path;
        EXPECT_TRUE(traced("TRC " + c.walker + " End")) << c.path;
        EXPECT_EQ(call_paths().size(), c.calls) << c.path;
        // The test for children comes before registration, so the broken node may not occur in any
        // event, not even a balanced pair.
        for (const auto &ev : hierarchy_events()) EXPECT_NE(ev.node, n) << c.path;
        expect_balanced();
    }
}

TEST_F(EsCfgWalk, EntriesWithoutChildrenAreStillHandled) {
    // An access without children is reported as lacking keys, yet its acl is added and the walk
    // succeeds. The acl-name and acl-type are absent for it because only the name leaf brings
    // them.
    EXPECT_EQ(walk(escfg("<accesses><access/><access><name>b</name><access-list-entries>"
                         "<access-list-entry/></access-list-entries></access></accesses>")),
              EOK);
    EXPECT_EQ(count_traced("ERR lvla_esacl_accesses_access No keys specified with a list node."),
              1u);
    EXPECT_EQ(count_traced("ERR lvla_esacl_accesslistentries_accesslistentry No keys specified "
                           "with a list node."),
              1u);
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl",
                                        "/access-lists/acl/acl-name", "/access-lists/acl/acl-type",
                                        kEsAce}));
    // Two access elements and one entry, the childless ones included.
    EXPECT_EQ(vmk::testing::output_list_adds(), 3u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 3u);
    // The message about missing keys is only logged; it does not mark an error path.
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
}

TEST_F(EsCfgWalk, CurrentListFailureSkipsHandlerAndChildrenButNotTheOutputList) {
    // The refusal concerns the entry path alone, so the access list around it is announced and
    // mapped normally before the walk ends.
    vmk::testing::fail_current_list(kEsCfgEntry, VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(walk(kRoad), VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl/acl-name",
                                        "/access-lists/acl/acl-type"}));
    EXPECT_EQ(current_list_calls().size(), 2u) << "the second entry is not walked";
    // The refused entry counts here along with its access list: it goes on the output list and has
    // to come off again although its handler did not run.
    EXPECT_EQ(vmk::testing::output_list_adds(), 2u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 2u);
    expect_balanced();
}

// Any add that fails ends the walk with its status; only the name handler
// goes on to its second add.
TEST_F(EsCfgWalk, FailedAddEndsTheWalkWithItsStatus) {
    for (size_t nth = 1; nth <= kRoadCalls.size(); ++nth) {
        vmk::testing::reset();
        load(kRoad);
        // The status differs in each round, so the value returned by the root tells exactly which
        // add it came from.
        vmk::testing::fail_add_path(static_cast<unsigned>(nth), 0xE0000000u + nth);
        EXPECT_EQ(run_root(), 0xE0000000u + nth) << nth;
        auto lines = calls();
        // The failing add is itself recorded, so failing the fifth leaves five lines. Failing the
        // second, acl-name, leaves three because acl-type is still added; the status of the first
        // failure is returned all the same and is not replaced by the success that follows.
        size_t want = nth == 2 ? 3 : nth;
        ASSERT_EQ(lines.size(), want) << nth;
        EXPECT_EQ(lines, std::vector<std::string>(kRoadCalls.begin(), kRoadCalls.begin() + want))
            << nth;
        // A failed add is reported upwards by its status only, with no error line from the
        // walkers.
        EXPECT_TRUE(errors().empty()) << nth;
        EXPECT_TRUE(traced("TRC lvla_esacl End")) << nth;
        expect_balanced();
    }
}

// ---- node handlers called on their own -------------------------------------

// Every handler that maps nothing.
TEST_F(EsCfgWalk, NoOpHandlersMapNothingAndTestTheirArguments) {
    load(kRoad);
    for (const char *t : {"cont_lvla_esacl", "cont_lvla_esacl_accesslistentry_sourcenetwork",
                          "cont_lvla_esacl_accesslistentry_destinationnetwork"})
        expect_noop(t, NoOpShape::cont);
    // The same thirteen leaves as in kNoOpLeaves; function names drop the hyphens of the tags, so
    // inner-vlan1 becomes innervlan1.
    for (const char *l : {"vlan1", "vlan2", "cos", "dei", "innervlan1", "innervlan2", "innercos",
                          "innerdei", "remark", "ethertypenumber", "capture", "logoption",
                          "sequencestr"})
        expect_noop(std::string("leaf_lvla_esacl_accesslistentry_") + l, NoOpShape::leaf);
}

// Mapping and forwarding handlers refuse a missing node or output tree
// before anything else: no add, no hand-written handler, no "End".
TEST_F(EsCfgWalk, MappingHandlersTestTheirArgumentsFirst) {
    load(kRoad);
    for (const char *t :
         {"list_lvla_esacl_accesses_access", "list_lvla_esacl_accesslistentries_accesslistentry",
          "leaf_lvla_esacl_accesslistentry_sequencenumber", "leaf_lvla_esacl_access_name",
          "leaf_lvla_esacl_accesslistentry_grant", "leaf_lvla_esacl_sourcenetwork_sourceaddress",
          "leaf_lvla_esacl_destinationnetwork_destinationwildcardbits"}) {
        vmk::testing::reset();
        const std::string tail = t;
        // The exported symbol carries the model's prefix after the underscores, while the trace
        // name checked below does not.
        auto h = fn<walk_fn>(("__" + kEsCfgPrefix + tail).c_str());
        EXPECT_EQ(h(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(h(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(count_traced("ERR __" + tail + " Invalid arguments passed!"), 2u) << t;
        // Two refused calls leave two lines each, one of them the error. A handler that ran on to
        // its End would leave more.
        EXPECT_EQ(traces().size(), 4u) << t;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << t;
    }
    for (const char *t : {"cont_lvla_esacl_accesses", "cont_lvla_esacl_access_accesslistentries"}) {
        vmk::testing::reset();
        auto h = fn<cont_fn>(("__" + kEsCfgPrefix + t).c_str());
        // Container handlers take one argument more than the others, hence the separate loop and
        // function type.
        EXPECT_EQ(h(session->ctx(), data->root(), 0, nullptr), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(traces().size(), 2u) << t;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << t;
    }
}

TEST_F(EsCfgWalk, HooksDropForeignChildrenAndTestTheirArguments) {
    load(kRoad);
    for (const char *t : {"esacl", "esacl_accesses", "esacl_accesses_access",
                          "esacl_access_accesslistentries", "esacl_accesslistentries_accesslistentry",
                          "esacl_accesslistentry_sourcenetwork",
                          "esacl_accesslistentry_destinationnetwork"})
        expect_hook(t);
}

}  // namespace
