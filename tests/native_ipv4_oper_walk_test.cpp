// The walk of native IPv4 operational trees: what reaches the output tree
// and in which order, the request-kind gate, every node's walker, handler,
// wrapper and level, the framework bookkeeping, and dispatch by tag and
// namespace.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "host_run.h"
#include "native_ipv4_oper_test.h"

namespace {

using namespace ymaptest;
using vmk::testing::current_list_calls;
using vmk::testing::hierarchy_events;

// Feeds documents built with the header's helpers to the root walker and compares the add-path
// calls, trace lines, list and hierarchy events and output tree that the walk leaves behind. Tests
// that walk several cases in a loop reset the recordings before each one, because the expected
// lists and counts cover a single walk. The whole-model test takes its expected names from the
// node table, while the narrower tests spell out their lines. The last fixture runs the host
// program on an example document and checks its printed calls, closing status line and exit code.
class NativeV4Oper : public NativeV4OperTest {};

// Has to stay above kTwoListsCalls, whose initializer reads it: strings at this scope are set up
// in the order they are written.
const std::string kAcl = "/access-lists/acl";

// Two access lists: the first names itself before its sequences, the
// second after them.
const std::string kTwoLists = v4oper(
    el("access-list-manager",
       el("accesses",
          el("access",
             el("access-list-name", "acl1") +
                 el("access-list-sequences",
                    oper_seq("10", "5", "<grant>permit</grant><protocol>tcp</protocol>") +
                        oper_seq("20", "0"))) +
              el("access", el("access-list-sequences", oper_seq("30", "7")) +
                               el("access-list-name", "acl2")))));

// Each line holds path, value, operation and a flag, split by tabs, with a dash for an absent
// value or operation. The flag is 1 for list entries and 0 for leaves. The grant and protocol of
// entry 10 have no line because their handlers add no path, whereas the zero count of entry 20 is
// reported like any other.
const std::vector<std::string> kTwoListsCalls = {
    kAcl + "\t-\t-\t1",
    kAcl + "/acl-name\tacl1\t-\t0",
    kOperAce + "\t-\t-\t1",
    kOperAce + "/rule-name\t10\t-\t0",
    kOperAce + "/ace-oper-data/match-counter\t5\t-\t0",
    kOperAce + "\t-\t-\t1",
    kOperAce + "/rule-name\t20\t-\t0",
    kOperAce + "/ace-oper-data/match-counter\t0\t-\t0",
    kAcl + "\t-\t-\t1",
    kOperAce + "\t-\t-\t1",
    kOperAce + "/rule-name\t30\t-\t0",
    kOperAce + "/ace-oper-data/match-counter\t7\t-\t0",
    kAcl + "/acl-name\tacl2\t-\t0",
};

// Calls come in document order: an entry's own call precedes those of its children, and nothing is
// held back or sorted. That is why acl2 is named last, after its entry 30.
TEST_F(NativeV4Oper, ReadsAccessListsEntriesAndHitCountsBackCallByCall) {
    EXPECT_EQ(get(kTwoLists), EOK);
    EXPECT_EQ(calls(), kTwoListsCalls);
    expect_plain_ietf_calls();
    for (const auto &c : vmk::testing::add_path_calls())
        EXPECT_EQ(c.path.find("acl-type"), std::string::npos) << "no acl-type is produced";
    // The keyless paths land in the instances being walked: the second
    // list's name arrives after its entries and still names it.
    const auto &lists = vmk::testing::output_root(session->out()).child("access-lists")->children;
    // Ends the test on a wrong count, since lists[0] and lists[1] are read next.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(*lists[0]->child("acl-name")->value, "acl1");
    // Entries 10 and 20 share one access-list-entries container; the second entry does not open
    // another.
    EXPECT_EQ(lists[0]->child("access-list-entries")->children.size(), 2u);
    EXPECT_EQ(*lists[1]->child("acl-name")->value, "acl2");
    // The second list has a single entry, so looking it up by tag is unambiguous.
    const auto &ace = *lists[1]->child("access-list-entries")->child("ace");
    EXPECT_EQ(*ace.child("rule-name")->value, "30");
    EXPECT_EQ(*ace.child("ace-oper-data")->child("match-counter")->value, "7");
    // One schema path per entry, in the order of entering: list acl1, its entries 10 and 20, list
    // acl2, its entry 30.
    EXPECT_EQ(current_list_calls(), (std::vector<std::string>{kOperAccessPath, kOperSeqPath,
                                                              kOperSeqPath, kOperAccessPath,
                                                              kOperSeqPath}));
    // Two lists and three entries make five adds. The equal number of removes shows that no entry
    // is left open on the output side.
    EXPECT_EQ(vmk::testing::output_list_adds(), 5u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 5u);
    expect_balanced();
}

// One spelling of a hit count and what the call should carry for it; the two differ only for the
// empty element.
struct ValueCase {
    const char *what;
    std::string hits;     // element text as written ("" for an empty element)
    std::string counter;  // the match-counter value the call carries ("-": none)
};

// The count is passed on as text, without numeric conversion. 18446744073709551616 is 2 to the
// power of 64, one more than an unsigned 64-bit integer holds, and still comes out digit for
// digit. An empty element is not skipped: its call is made, only without a value.
TEST_F(NativeV4Oper, ValuesPassAsTheNativeTextStands) {
    const std::vector<ValueCase> cases = {
        {"zero", "0", "0"},
        {"twenty digits", "18446744073709551616", "18446744073709551616"},
        {"beyond 64 bits", "99999999999999999999999", "99999999999999999999999"},
        {"not a number", "many", "many"},
        {"leading zeros and blanks", " 007 ", " 007 "},
        {"negative", "-1", "-1"},
        {"no text: the path without a value", "", "-"},
    };
    for (const auto &c : cases) {
        // Drops what the previous case recorded, so that the five calls compared below belong to
        // this case alone.
        vmk::testing::reset();
        // The blanks around the name and the zeros of 0010 put acl-name and rule-name to the same
        // test in each case.
        EXPECT_EQ(get(v4oper(oper_access("  my list ", oper_seq("0010", c.hits)))), EOK) << c.what;
        EXPECT_EQ(calls(),
                  (std::vector<std::string>{
                      kAcl + "\t-\t-\t1", kAcl + "/acl-name\t  my list \t-\t0",
                      kOperAce + "\t-\t-\t1", kOperAce + "/rule-name\t0010\t-\t0",
                      kOperAce + "/ace-oper-data/match-counter\t" + c.counter + "\t-\t0"}))
            << c.what;
    }
}

// ---- every node ------------------------------------------------------------

TEST_F(NativeV4Oper, EveryNodeIsWalkedByItsOwnFunctionsAndOnlyTheAccessListsMap) {
    // Each leaf's value is its own tag, so a call shows which native leaf it came from. acl-name
    // has to carry "access-list-name" and not "acl-name", which is the tag of another leaf, inside
    // the sequence.
    EXPECT_EQ(get(every_node()), EOK);
    // The five mappings, each once, with the value of its leaf.
    EXPECT_EQ(calls(), (std::vector<std::string>{kAcl + "\t-\t-\t1",
                                                 kAcl + "/acl-name\taccess-list-name\t-\t0",
                                                 kOperAce + "\t-\t-\t1",
                                                 kOperAce + "/rule-name\tsequence-number\t-\t0",
                                                 kOperAce + "/ace-oper-data/match-counter\thits\t-\t0"}));
    for (const auto &n : oper_nodes()) {
        // Walker and handler of one node differ in the head: for oor they are
        // lvla_ipv4aclandprefixlist_oor and __cont_lvla_ipv4aclandprefixlist_oor.
        const std::string walker = "lvla_" + n.tail, handler = "__" + node_handler(n);
        // Exactly one trace catches both a node that is passed over and one that is walked twice.
        EXPECT_EQ(count_traced("TRC " + walker + " Start"), 1u) << walker;
        EXPECT_EQ(count_traced("TRC " + walker + " End"), 1u) << walker;
        // The no-op list handlers trace only "End".
        bool start = n.kind == 'C' || is_mapping(node_handler(n));
        EXPECT_EQ(count_traced("TRC " + handler + " Start"), start ? 1u : 0u) << handler;
        EXPECT_EQ(count_traced("TRC " + handler + " End"), 1u) << handler;
        // The hook takes children with an unknown tag from another namespace, and this tree has
        // none.
        EXPECT_FALSE(traced("TRC __lvla_" + n.tail + "_parse_augments Start")) << n.tail;
    }
    // The three details containers repeat the same eight tags. A count of one still holds for them
    // because their function names differ in the level.
    for (const auto &l : oper_leaves()) {
        for (const char *w : {" Start", " End"}) {
            EXPECT_EQ(count_traced("TRC " + l.wrapper() + w), 1u) << l.wrapper() << w;
            EXPECT_EQ(count_traced("TRC __" + l.handler() + w), 1u) << l.handler() << w;
        }
    }
    for (const auto &t : traces()) EXPECT_EQ(t.find("Unsupported"), std::string::npos) << t;
    EXPECT_TRUE(errors().empty());

    // Containers register as containers, entries as list entries; leaves
    // never register.  Each list names its own schema path.
    std::map<std::string, uint32_t> levels;
    // Keyed by tag alone, so the three details containers share one slot. Nothing is lost by that,
    // as nodes with equal tags in the table are of the same kind.
    for (const auto &e : hierarchy_events())
        if (e.add) levels[e.node->tag] = e.level;
    // One add for each row of the node table, 16 containers and 8 list entries. A leaf that
    // registered would raise the number.
    EXPECT_EQ(std::count_if(hierarchy_events().begin(), hierarchy_events().end(),
                            [](const auto &e) { return e.add; }),
              24);
    // Multisets ignore the order of the calls but keep repeats, so a path named twice would still
    // show.
    std::multiset<std::string> lists(current_list_calls().begin(), current_list_calls().end());
    std::multiset<std::string> want_lists;
    for (const auto &n : oper_nodes()) {
        std::string tag = n.path.empty() ? "ipv4-acl-and-prefix-list"
                                         : n.path.substr(n.path.rfind('/') + 1);
        EXPECT_EQ(levels[tag], n.kind == 'C' ? VMK_MAP_HIER_CONTAINER : VMK_MAP_HIER_LIST_ENTRY)
            << tag;
        if (n.kind == 'E') want_lists.insert(n.list_path);
    }
    EXPECT_EQ(lists, want_lists);
    // One for each of the eight list rows, since every_node writes a single entry per list.
    EXPECT_EQ(vmk::testing::output_list_adds(), 8u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 8u);
    expect_balanced();
}

// The same leaf tag under the three "details" containers: three levels.
TEST_F(NativeV4Oper, DetailsLeavesCarryTheLevelOfTheirContainer) {
    // xml goes inside oor, walker is the container's own function, and level is the one its leaf's
    // functions must carry. The walker is lvla in all three cases, so only the leaf lines reveal
    // the difference.
    struct Case {
        std::string xml, walker, level;
    };
    // The same leaf serves each case, which leaves the surrounding container as the only thing
    // that can decide the level.
    const std::string leaf = el("max-configurable-ac-es", "9");
    const std::vector<Case> cases = {
        {el("details", leaf), "lvla_ipv4aclandprefixlist_oor_details", "lvla"},
        {el("access-list-summary", el("details", leaf)),
         "lvla_ipv4aclandprefixlist_accesslistsummary_details", "lvlb"},
        {el("prefix-list-summary", el("details", leaf)),
         "lvla_ipv4aclandprefixlist_prefixlistsummary_details", "lvlc"},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        EXPECT_EQ(get(v4oper(el("oor", c.xml))), EOK) << c.level;
        const std::string tail = "_ipv4aclandprefixlist_details_maxconfigurableaces";
        // Held in one local vector, so that the iterators used below all refer to the same
        // sequence.
        auto t = traces();
        // A container's handler finishes before the children are walked, so its End line stands
        // directly ahead of the leaf's lines.
        auto at = std::find(t.begin(), t.end(), "TRC __cont_" + c.walker + " End");
        // Without this stop, a failed search would have the next statement step past the end of
        // the vector.
        ASSERT_NE(at, t.end()) << c.walker;
        // The five lines after the handler's end: the wrapper opens, the leaf handler opens and
        // closes, the wrapper closes, and the container's walker closes. The last one shows that
        // the leaf was the only child walked.
        EXPECT_EQ(std::vector<std::string>(at + 1, std::min(at + 6, t.end())),
                  (std::vector<std::string>{
                      "TRC " + c.level + tail + " Start", "TRC __leaf_" + c.level + tail + " Start",
                      "TRC __leaf_" + c.level + tail + " End", "TRC " + c.level + tail + " End",
                      "TRC " + c.walker + " End"}))
            << c.level;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    }
}

// The whole trace is compared, so nesting is checked along with the names. A walker's Start and
// End enclose its handler and its children, while the handler is done before the first child
// begins. The z element is unknown and foreign, so it produces the root's hook lines, and only
// after the manager has closed because it follows the manager in the document.
TEST_F(NativeV4Oper, EachFamilyTracesUnderItsOwnName) {
    EXPECT_EQ(get(v4oper(el("access-list-manager",
                            el("accesses", el("access", el("access-list-name", "a"))) +
                                el("usages", el("usage", el("node-name", "n")))) +
                         "<z xmlns=\"urn:example:other\"/>")),
              EOK);
    const std::string R = "ipv4aclandprefixlist", M = R + "_accesslistmanager";
    const std::vector<std::string> want = {
        "TRC lvla_" + R + " Start",
        "TRC __cont_lvla_" + R + " Start",
        "TRC __cont_lvla_" + R + " End",
        "TRC lvla_" + M + " Start",
        "TRC __cont_lvla_" + M + " Start",
        "TRC __cont_lvla_" + M + " End",
        "TRC lvla_" + M + "_accesses Start",
        "TRC __cont_lvla_" + M + "_accesses Start",
        "TRC __cont_lvla_" + M + "_accesses End",
        "TRC lvla_" + R + "_accesses_access Start",
        // A mapping list handler traces "Start" and "End".
        "TRC __list_lvla_" + R + "_accesses_access Start",
        "TRC __list_lvla_" + R + "_accesses_access End",
        "TRC lvla_" + R + "_access_accesslistname Start",
        "TRC __leaf_lvla_" + R + "_access_accesslistname Start",
        "TRC __leaf_lvla_" + R + "_access_accesslistname End",
        "TRC lvla_" + R + "_access_accesslistname End",
        "TRC lvla_" + R + "_accesses_access End",
        "TRC lvla_" + M + "_accesses End",
        "TRC lvla_" + M + "_usages Start",
        "TRC __cont_lvla_" + M + "_usages Start",
        "TRC __cont_lvla_" + M + "_usages End",
        "TRC lvla_" + R + "_usages_usage Start",
        // A no-op list handler traces only "End".
        "TRC __list_lvla_" + R + "_usages_usage End",
        "TRC lvla_" + R + "_usage_nodename Start",
        "TRC __leaf_lvla_" + R + "_usage_nodename Start",
        "TRC __leaf_lvla_" + R + "_usage_nodename End",
        "TRC lvla_" + R + "_usage_nodename End",
        "TRC lvla_" + R + "_usages_usage End",
        "TRC lvla_" + M + "_usages End",
        "TRC lvla_" + M + " End",
        "TRC __lvla_" + R + "_parse_augments Start",
        "TRC __lvla_" + R + "_parse_augments End",
        "TRC lvla_" + R + " End",
    };
    EXPECT_EQ(traces(), want);
}

// ---- the request-kind gate ----------------------------------------------------

TEST_F(NativeV4Oper, OnlyAnOperationalReadDispatches) {
    const std::string other = " xmlns=\"urn:example:other\"";
    // Gives the root four children: an access-list-manager and an oor of the model's namespace,
    // then a z and an access-list-manager of another one.
    const std::string xml = v4oper(oper_access("a", oper_seq("10", "1")) + el("oor", "") +
                                   "<z" + other + "/>" +
                                   el("access-list-manager", "", other));
    struct Case {
        uint32_t kind;
        size_t calls, unsupported, hooks;
    };
    // Under the operational read three children match by tag and only z reaches the hook: 5 calls,
    // 0 unsupported, 1 hook. The five calls are the list, its name, the entry, its number and its
    // count. Under the other kinds no tag is matched and the namespace alone decides: the model's
    // two children are unsupported and the two foreign ones go to the hook, hence 0, 2, 2.
    for (Case c : {Case{VMK_MAP_REQ_OPER_READ, 5, 0, 1}, Case{VMK_MAP_REQ_CONFIG_READ, 0, 2, 2},
                   Case{1, 0, 2, 2}, Case{8, 0, 2, 2}, Case{15, 0, 2, 2}, Case{9, 0, 2, 2},
                   Case{11, 0, 2, 2}, Case{0xFFFFFFFFu, 0, 2, 2}}) {
        vmk::testing::reset();
        // The status is EOK even when nothing is dispatched, so a kind without a mapping does not
        // count as a failure.
        EXPECT_EQ(walk(xml, c.kind), EOK) << c.kind;
        EXPECT_EQ(vmk::testing::add_path_calls().size(), c.calls) << c.kind;
        // Known tags of the model's namespace fall through to the namespace
        // test; a foreign child with a known tag goes to the hook.
        EXPECT_EQ(count_traced("TRC lvla_ipv4aclandprefixlist Unsupported tag. Ignoring."),
                  c.unsupported)
            << c.kind;
        EXPECT_EQ(count_traced("TRC __lvla_ipv4aclandprefixlist_parse_augments End"), c.hooks)
            << c.kind;
        EXPECT_EQ(count_traced("TRC __cont_lvla_ipv4aclandprefixlist End"), 1u)
            << "the root is handled under every kind";
        if (c.kind != VMK_MAP_REQ_OPER_READ) {
            // The two events are the root's add and its remove.
            ASSERT_EQ(hierarchy_events().size(), 2u) << c.kind << ": only the root registers";
            EXPECT_TRUE(current_list_calls().empty());
            EXPECT_EQ(vmk::testing::output_list_adds(), 0u);
        } else {
            // The foreign "access-list-manager" is walked as the model's own.
            EXPECT_EQ(count_traced("TRC lvla_ipv4aclandprefixlist_accesslistmanager Start"), 2u);
        }
        expect_balanced();
    }
}

// ---- dispatch by tag and namespace ------------------------------------------------

struct DispatchCase {
    const char *what;
    std::string body;        // inside the root
    std::string traced;      // a trace line the walk writes
    std::string not_traced;  // and one it does not ("" none)
    size_t calls;
};

TEST_F(NativeV4Oper, ATagIsKnownOnlyExactlyAndOnlyAtItsOwnLevel) {
    const std::string other = " xmlns=\"urn:example:other\"";
    const std::string R = "ipv4aclandprefixlist";
    // Puts more behind the number and count of the single entry of list "a". That frame alone
    // yields five calls, so an expected 5 means that more mapped nothing, and 6 that it added one.
    auto in_seq = [](const std::string &more) { return oper_access("a", oper_seq("1", "2", more)); };
    const std::string seq_walker = "lvla_" + R + "_accesslistsequences_accesslistsequence";
    // A tag is compared whole, only against the children of the node being walked, and before the
    // namespace is looked at. An unknown tag is unsupported in the model's namespace and goes to
    // the hook in another, while a known tag is handled in either, so the foreign hits makes a
    // sixth call. Leaves with the same tag elsewhere, such as hits in a prefix list sequence, have
    // functions of their own and map nothing.
    const std::vector<DispatchCase> cases = {
        {"a grandchild directly under the root", el("prefixes", ""),
         "TRC lvla_" + R + " Unsupported tag. Ignoring.",
         "TRC lvla_" + R + "_accesslistmanager_prefixes Start", 0},
        {"a tag with one more character", el("access-list-managerx", el("accesses", "")),
         "TRC lvla_" + R + " Unsupported tag. Ignoring.", "TRC lvla_" + R + "_accesslistmanager Start",
         0},
        {"another node's tag under an entry", in_seq(el("access", "")),
         "TRC " + seq_walker + " Unsupported tag. Ignoring.", "", 5},
        {"a tag that only begins like a target's", in_seq(el("dscp-", "1") + el("tcp-flag", "1")),
         "TRC " + seq_walker + " Unsupported tag. Ignoring.", "TRC lvla_" + R + "_accesslistsequence_dscp Start",
         5},
        {"dscp2 and tcp-flags-mask reach their own wrappers",
         in_seq(el("dscp2", "1") + el("tcp-flags-mask", "1")),
         "TRC lvla_" + R + "_accesslistsequence_dscp2 Start",
         "TRC lvla_" + R + "_accesslistsequence_dscp Start", 5},
        {"sorce-port1 is a node of its own", in_seq(el("sorce-port1", "1")),
         "TRC __leaf_lvla_" + R + "_accesslistsequence_sorceport1 Start",
         "TRC __leaf_lvla_" + R + "_accesslistsequence_sourceport1 Start", 5},
        {"a foreign hits is a hit count", in_seq(el("hits", "3", other)),
         "TRC __leaf_lvla_" + R + "_accesslistsequence_hits End", "", 6},
        {"a foreign unknown tag goes to the hook",
         el("oor", el("access-list-summary", "<q" + other + "/>")),
         "TRC __lvla_" + R + "_oor_accesslistsummary_parse_augments End", "", 0},
        {"a foreign details under oor is walked as details", el("oor", el("details", "", other)),
         "TRC lvla_" + R + "_oor_details Start", "TRC __lvla_" + R + "_oor_parse_augments Start", 0},
        {"a key of the other oor list", el("oor", el("oor-accesses", el("oor-access", el("prefix-list-name", "p")))),
         "TRC lvla_" + R + "_ooraccesses_ooraccess Unsupported tag. Ignoring.",
         "TRC lvla_" + R + "_oorprefix_prefixlistname Start", 0},
        {"an oor entry directly under oor", el("oor", el("oor-prefix", "")),
         "TRC lvla_" + R + "_oor Unsupported tag. Ignoring.",
         "TRC lvla_" + R + "_oorprefixes_oorprefix Start", 0},
        {"a usage's access-list-name is no acl-name",
         el("access-list-manager", el("usages", el("usage", el("access-list-name", "u")))),
         "TRC __leaf_lvla_" + R + "_usage_accesslistname End", "", 0},
        {"a prefix list's hits is no match counter",
         el("access-list-manager",
            el("prefixes", el("prefix", el("prefix-list-sequences",
                                           el("prefix-list-sequence", el("hits", "4")))))),
         "TRC __leaf_lvla_" + R + "_prefixlistsequence_hits End", "", 0},
        {"the prefix leaf of a sequence is not a prefix list",
         el("access-list-manager",
            el("prefixes", el("prefix", el("prefix-list-sequences",
                                           el("prefix-list-sequence", el("prefix", "10.0.0.0")))))),
         "TRC lvla_" + R + "_prefixlistsequence_prefix Start", "", 0},
    };
    for (const auto &c : cases) {
        // The checks below include the absence of a trace line and an exact number of calls, so
        // nothing from the previous case may remain.
        vmk::testing::reset();
        EXPECT_EQ(get(v4oper(c.body)), EOK) << c.what;
        EXPECT_TRUE(traced(c.traced)) << c.what << ": " << c.traced;
        if (!c.not_traced.empty()) {
            EXPECT_FALSE(traced(c.not_traced)) << c.what;
        }
        EXPECT_EQ(vmk::testing::add_path_calls().size(), c.calls) << c.what;
        expect_balanced();
    }
}

// A NULL namespace is equal to no namespace: the child goes to the hook.
TEST_F(NativeV4Oper, ChildWithoutNamespaceGoesToTheHook) {
    // Loading and running are separate steps here, so that the loaded tree can be altered in
    // between.
    load(v4oper(el("oor", el("colour", "red") + el("details", ""))), VMK_MAP_REQ_OPER_READ);
    vmk_datatree_node *oor = find(data->root(), "oor");
    ASSERT_NE(oor, nullptr);
    // The first child is colour, unknown under oor. With the namespace inherited from the root it
    // would be traced as unsupported; with NULL it is treated like a foreign one.
    oor->children[0].ns = nullptr;
    oor->children[1].ns = nullptr;  // a known tag is dispatched all the same
    EXPECT_EQ(run_root(), EOK);
    EXPECT_TRUE(traced("TRC __lvla_ipv4aclandprefixlist_oor_parse_augments End"));
    EXPECT_FALSE(traced("TRC lvla_ipv4aclandprefixlist_oor Unsupported tag. Ignoring."));
    EXPECT_TRUE(traced("TRC lvla_ipv4aclandprefixlist_oor_details End"));
    expect_balanced();
}

// The walker takes whatever node it is given as the root. Here the node is a foreign "top", yet
// its child is dispatched as usual and the list and its name are mapped.
TEST_F(NativeV4Oper, TheRootWalkerDoesNotTestItsNodesTagOrNamespace) {
    EXPECT_EQ(get("<top xmlns=\"urn:example:other\"><access-list-manager xmlns=\"" ZARVIK_IPV4_ACL_OPER_NS
                  "\">" +
                  el("accesses", el("access", el("access-list-name", "a"))) +
                  "</access-list-manager></top>"),
              EOK);
    EXPECT_EQ(calls(), (std::vector<std::string>{kAcl + "\t-\t-\t1", kAcl + "/acl-name\ta\t-\t0"}));
}

// An entry whose node deletes hands itself to the add-path; leaves never do.
TEST_F(NativeV4Oper, DeletingEntriesAreHandedOverAsDeleteNodes) {
    // Relies on the nc prefix that v4oper binds at the root.
    const std::string del = " nc:operation=\"delete\"";
    // Session and tree are set up by hand in place of get, because the tree has to be built as an
    // edit tree while the request kind stays an operational read.
    session = std::make_unique<vmk::testing::Session>(VMK_MAP_REQ_OPER_READ);
    // Built as an edit tree: every node has an operation, merge unless named.
    data = tree(v4oper(el("access-list-manager",
                          el("accesses",
                             el("access", el("access-list-name", "a") +
                                              el("access-list-sequences",
                                                 el("access-list-sequence",
                                                    el("sequence-number", "1"), del)))))),
                true);
    EXPECT_EQ(run_root(), EOK);
    // Only the deleted entry's own call carries the operation. The list above it, with the default
    // merge, shows a dash, and so does the rule-name inside the deleted entry. The entry has no
    // hits element, so there is no match-counter call.
    EXPECT_EQ(calls(), (std::vector<std::string>{kAcl + "\t-\t-\t1", kAcl + "/acl-name\ta\t-\t0",
                                                 kOperAce + "\t-\tdelete\t1",
                                                 kOperAce + "/rule-name\t1\t-\t0"}));
}

// ---- the host ------------------------------------------------------------------

class NativeV4OperHost : public HostRun {};

TEST_F(NativeV4OperHost, ExampleReadsBackItsAccessListOnly) {
    Result r = run("--kind get --format calls " YMAP_SOURCE_DIR "/examples/ipv4-oper.xml");
    std::string want;
    // The loop appends what the printed lines have in common, the IETF namespace as a fifth column
    // and the line end.
    for (const char *l : {"/access-lists/acl\t-\t-\t1", "/access-lists/acl/acl-name\tedge-in\t-\t0",
                          "/access-lists/acl/access-list-entries/ace\t-\t-\t1",
                          "/access-lists/acl/access-list-entries/ace/rule-name\t10\t-\t0",
                          "/access-lists/acl/access-list-entries/ace/ace-oper-data/match-counter\t1234\t-\t0",
                          "/access-lists/acl/access-list-entries/ace\t-\t-\t1",
                          "/access-lists/acl/access-list-entries/ace/rule-name\t20\t-\t0",
                          "/access-lists/acl/access-list-entries/ace/ace-oper-data/match-counter\t0\t-\t0"})
        want += std::string(l) + "\t" IETF_ACL_NS "\n";
    // The complete output is compared, so a line for any other node of the example would fail the
    // test.
    EXPECT_EQ(r.out, want);
    // The status is read from the error stream, apart from the calls on the output stream.
    EXPECT_EQ(last_line(r.err), "status: 0x00000000 EOK");
    EXPECT_EQ(r.exit_code, 0);
}

// The host's default kind for an operational model is get.
TEST_F(NativeV4OperHost, DefaultKindIsGetAndAnyOtherKindMapsNothing) {
    // Compares two runs with each other and not with fixed text, so this check does not depend on
    // what the example holds.
    EXPECT_EQ(run("--format calls " YMAP_SOURCE_DIR "/examples/ipv4-oper.xml").out,
              run("--kind get --format calls " YMAP_SOURCE_DIR "/examples/ipv4-oper.xml").out);
    // Two kinds are given by name and one as a bare number. Each prints no calls but still ends
    // with EOK and exit code 0.
    for (const char *kind : {"get-config", "edit-config", "8"}) {
        Result r = run(std::string("--kind ") + kind + " --format calls " YMAP_SOURCE_DIR
                       "/examples/ipv4-oper.xml");
        EXPECT_EQ(r.out, "") << kind;
        EXPECT_EQ(last_line(r.err), "status: 0x00000000 EOK") << kind;
        EXPECT_EQ(r.exit_code, 0) << kind;
    }
}

}  // namespace
