// The walk of native IPv6 operational trees: what reaches the output tree
// and in which order, the request-kind gate, the framework bookkeeping
// (node hierarchy, current list, output list), dispatch by tag and
// namespace, trace names of every family, and the failures that end a walk.
#include <functional>
#include <map>
#include <set>

#include "native_ipv6_oper_test.h"

namespace {

using namespace ymaptest;
using vmk::testing::current_list_calls;
using vmk::testing::hierarchy_events;

// Adds no state; it only gives the walk tests a suite name of their own.
class NativeV6OperWalk : public NativeV6OperTest {};

// One element for each of the eight count leaves. The block is pasted under five parents in kOor,
// which makes 40 count leaves there. The mixed spellings "ac-ls" and "acls" are part of the tags
// and must stay as they are, or the leaves would be reported as unsupported.
const std::string kCounters =
    "<is-default-maximum-configurable-ac-ls>1</is-default-maximum-configurable-ac-ls>"
    "<is-default-maximum-configurable-ac-es>2</is-default-maximum-configurable-ac-es>"
    "<is-current-configured-ac-ls>3</is-current-configured-ac-ls>"
    "<is-current-configured-aces>4</is-current-configured-aces>"
    "<is-current-maximum-configurable-acls>5</is-current-maximum-configurable-acls>"
    "<is-current-maximum-configurable-aces>6</is-current-maximum-configurable-aces>"
    "<is-maximum-configurable-ac-ls>7</is-maximum-configurable-ac-ls>"
    "<is-maximum-configurable-ac-es>8</is-maximum-configurable-ac-es>";

// All five children of "oor", entries in both lists, every leaf present.
const std::string kOor = "<oor><details>" + kCounters + "</details><prefix-list-summary><details>" +
                         kCounters +
                         "</details></prefix-list-summary><oor-accesses><oor-access>"
                         "<access-list-name>A</access-list-name>" +
                         kCounters +
                         "</oor-access></oor-accesses><oor-prefixes><oor-prefix>"
                         "<prefix-list-name>P</prefix-list-name>" +
                         kCounters + "</oor-prefix></oor-prefixes><access-list-summary><details>" +
                         kCounters + "</details></access-list-summary></oor>";

// Includes hits, sequence-number and acl-name on purpose: the first two tags map to output leaves
// under an access list entry, so their presence here shows that the same tags map to nothing under
// a prefix list.
const std::string kPrefixes =
    "<prefixes><prefix><prefix-list-name>P</prefix-list-name><prefix-list-sequences>"
    "<prefix-list-sequence><sequence-number>10</sequence-number><is-ace-type>1</is-ace-type>"
    "<is-address-in-numbers>2001:db8::</is-address-in-numbers>"
    "<is-address-mask-length>32</is-address-mask-length><hits>77</hits><acl-name>P</acl-name>"
    "</prefix-list-sequence></prefix-list-sequences></prefix></prefixes>";

// Its access-list-name has the same tag as the leaf that becomes acl-name under access. Under
// usage it must leave no trace in the output tree.
const std::string kUsages =
    "<usages><usage><node-name>0/0</node-name><application-id>pf</application-id>"
    "<access-list-name>A</access-list-name><usage-details>in</usage-details></usage></usages>";

// Two access lists with counters, the prefix lists and usages before them,
// and the oor data after the manager.
const std::string kRoad = v6oper(
    manager(kPrefixes + kUsages + "<accesses>" +
            v6access("A", sequence("<sequence-number>10</sequence-number>"
                                   "<is-packet-allow-or-deny>permit</is-packet-allow-or-deny>"
                                   "<is-dscp-valu>34</is-dscp-valu><hits>5</hits>"
                                   "<hw-next-hop-info><type>t</type><table-id>0</table-id>"
                                   "</hw-next-hop-info><acl-name>A</acl-name>") +
                              sequence("<sequence-number>20</sequence-number><hits>0</hits>"
                                       "<next-hop-info><next-hop>2001:db8::1</next-hop>"
                                       "<acl-nh-exist>true</acl-nh-exist></next-hop-info>")) +
            v6access("B", sequence("<sequence-number>5</sequence-number>"
                                   "<hits>12345678901234567890</hits>")) +
            "</accesses>") +
    kOor);

// Each string is one add call with tab-separated columns: path, value, operation, and a last
// column that is 1 for list entries and 0 for leaves here. A dash stands for an absent value or
// operation. The position matters to other tests: call 5 is the first hits value and call 10 is
// the name of list B, and the failure test injects errors by these numbers. Leaves such as
// is-dscp-valu and the next-hop data of kRoad have no line because they map to nothing.
const std::vector<std::string> kRoadCalls = {
    "/access-lists/acl\t-\t-\t1",
    "/access-lists/acl/acl-name\tA\t-\t0",
    kV6OAce + "\t-\t-\t1",
    kV6OAce + "/rule-name\t10\t-\t0",
    kV6OAce + "/ace-oper-data/match-counter\t5\t-\t0",
    kV6OAce + "\t-\t-\t1",
    kV6OAce + "/rule-name\t20\t-\t0",
    kV6OAce + "/ace-oper-data/match-counter\t0\t-\t0",
    "/access-lists/acl\t-\t-\t1",
    "/access-lists/acl/acl-name\tB\t-\t0",
    kV6OAce + "\t-\t-\t1",
    kV6OAce + "/rule-name\t5\t-\t0",
    // Twenty digits, digit for digit: no parsing, no range check.
    kV6OAce + "/ace-oper-data/match-counter\t12345678901234567890\t-\t0",
};

// The main success case. It checks one walk from several sides: the add calls in order, the tree
// they build, the lists announced to the framework, the output list and the hierarchy levels.
TEST_F(NativeV6OperWalk, ReadsAccessListsWithTheirCountersBackCallByCall) {
    EXPECT_EQ(read(kRoad), EOK);
    EXPECT_EQ(calls(), kRoadCalls);
    expect_plain_ietf_calls();
    // Checked on every call, not just on the expected ones, so the failure message names the
    // reason when a type leaf appears.
    for (const auto &c : vmk::testing::add_path_calls())
        EXPECT_EQ(c.path.find("acl-type"), std::string::npos) << "no acl-type on this side";
    // The calls above are only requests; from here the test looks at the tree that resulted from
    // them.
    const auto &lists = *vmk::testing::output_root(session->out()).child("access-lists");
    // A fatal assertion, because the next line indexes the children and would read past the end if
    // no list had been built.
    ASSERT_EQ(lists.children.size(), 2u);
    const auto &a = *lists.children[0];
    EXPECT_EQ(*a.child("acl-name")->value, "A");
    // Both entries of list A sit under one access-list-entries container. The add calls name that
    // container only as part of the ace path, so it must be reused for the second entry and not
    // created again.
    EXPECT_EQ(a.child("access-list-entries")->children.size(), 2u);
    // Looking up by tag yields the first of the two aces, hence rule 10 with counter 5 and not
    // rule 20 with counter 0.
    const auto &ace = *a.child("access-list-entries")->child("ace");
    EXPECT_EQ(*ace.child("rule-name")->value, "10");
    EXPECT_EQ(*ace.child("ace-oper-data")->child("match-counter")->value, "5");

    // Every list the walk meets is named, in walk order.
    const std::string p = kV6OMgr + "/prefixes/prefix";
    // Eleven entries in document order. Lists that map to nothing, such as usage and
    // next-hop-info, are announced like the others, and a repeated list is announced once per
    // entry: access appears twice and access-list-sequence three times.
    EXPECT_EQ(current_list_calls(),
              (std::vector<std::string>{
                  p, p + "/prefix-list-sequences/prefix-list-sequence", kV6OMgr + "/usages/usage",
                  kV6OAccess, kV6OSequence, kV6OSequence, kV6OSequence + "/next-hop-info",
                  kV6OAccess, kV6OSequence, "/ipv6-acl-and-prefix-list/oor/oor-accesses/oor-access",
                  "/ipv6-acl-and-prefix-list/oor/oor-prefixes/oor-prefix"}));
    // One add and one remove for each of the eleven list entries counted above, so nothing is left
    // on the list after the walk.
    EXPECT_EQ(vmk::testing::output_list_adds(), 11u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 11u);
    // Leaves are never registered; containers at level 1, entries at 2.
    std::map<std::string, uint32_t> level;
    // Collects one level per tag from the add events. Removals are skipped because only the level
    // at registration is of interest.
    for (const auto &e : hierarchy_events()) {
        if (!e.add) continue;
        // The first sighting of a tag inserts its level and passes; a later sighting fails to
        // insert and must then agree with the stored level. The details tag, for instance, is met
        // three times and has to be at level 1 each time.
        EXPECT_TRUE(level.emplace(e.node->tag, e.level).second || level[e.node->tag] == e.level)
            << e.node->tag;
    }
    // The comparison is for equality, so a leaf that got registered would show up as an extra key.
    // The 22 tags are the eight lists and the sixteen containers, with the three details
    // containers sharing one key.
    const std::map<std::string, uint32_t> want = {{"ipv6-acl-and-prefix-list", 1},
                                                  {"access-list-manager", 1},
                                                  {"prefixes", 1},
                                                  {"prefix", 2},
                                                  {"prefix-list-sequences", 1},
                                                  {"prefix-list-sequence", 2},
                                                  {"usages", 1},
                                                  {"usage", 2},
                                                  {"accesses", 1},
                                                  {"access", 2},
                                                  {"access-list-sequences", 1},
                                                  {"access-list-sequence", 2},
                                                  {"hw-next-hop-info", 1},
                                                  {"next-hop-info", 2},
                                                  {"oor", 1},
                                                  {"details", 1},
                                                  {"prefix-list-summary", 1},
                                                  {"oor-accesses", 1},
                                                  {"oor-access", 2},
                                                  {"oor-prefixes", 1},
                                                  {"oor-prefix", 2},
                                                  {"access-list-summary", 1}};
    EXPECT_EQ(level, want);
    EXPECT_TRUE(errors().empty());
    // A walk that succeeds leaves neither messages nor marks on the error path.
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
    expect_balanced();
}

// Each entry is on the node hierarchy while its list handler runs, and on
// the output list too while its children run.
TEST_F(NativeV6OperWalk, EntriesAreRegisteredAndKeptOnTheOutputListWhileWalked) {
    // A single list with a single entry, so that the events form one straight chain down and back
    // up.
    EXPECT_EQ(read(accesses(v6access("A", sequence("<sequence-number>1</sequence-number>")))), EOK);
    std::vector<std::string> h;
    // Events are flattened to "+tag" and "-tag", which lets the expected vector show the nesting
    // directly.
    for (const auto &e : hierarchy_events())
        h.push_back((e.add ? "+" : "-") + std::string(e.node->tag));
    // Removals mirror the additions in reverse. A node taken off before its children, or left on
    // after them, would change this sequence. The two name leaves of the tree do not appear.
    EXPECT_EQ(h, (std::vector<std::string>{"+ipv6-acl-and-prefix-list", "+access-list-manager",
                                           "+accesses", "+access", "+access-list-sequences",
                                           "+access-list-sequence", "-access-list-sequence",
                                           "-access-list-sequences", "-access", "-accesses",
                                           "-access-list-manager", "-ipv6-acl-and-prefix-list"}));
    expect_balanced();
}

// ---- the request-kind gate ------------------------------------------------

TEST_F(NativeV6OperWalk, OnlyAnOperationalReadIsWalkedBelowTheRoot) {
    // Begins with a space because it is pasted directly behind a tag name.
    const std::string foreign = " xmlns=\"urn:example:other\"";
    // Own-namespace children: the manager, the oor data and an "accesses"
    // out of its place; then a foreign child with a known tag and a foreign
    // one with an unknown tag.
    const std::string xml = v6oper(
        manager("<accesses>" + v6access("A", sequence("<sequence-number>1</sequence-number>")) +
                "</accesses>") +
        kOor + "<accesses/><access-list-manager" + foreign + "/><x" + foreign + "/>");
    // Tail of the root walker. The gate is judged by lines that carry this name, since nothing
    // deeper may trace at all.
    const std::string root = "lvla_ipv6aclandprefixlist";
    // Eight kinds that are not the operational read, including a large out-of-range value. Each of
    // them must return success: an unsuitable kind makes the walk do nothing, not fail.
    for (uint32_t kind : {VMK_MAP_REQ_CONFIG_READ, 1u, 8u, 15u, 2u, 9u, 11u, 0xFFFFFFFFu}) {
        // The recorders keep their contents between walks, so each kind starts from a clean record
        // and the exact comparison below sees only its own lines.
        vmk::testing::reset();
        EXPECT_EQ(walk(xml, kind), EOK) << kind;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << kind;
        // The root's own handler still runs, as its Start and End show. After it, the three
        // children of the model's namespace are each reported as unsupported, including the
        // manager and oor, and then the two foreign ones go to the hook. The order is that of the
        // XML above.
        const std::vector<std::string> want = {
            "TRC " + root + " Start", "TRC __cont_" + root + " Start",
            "TRC __cont_" + root + " End", "TRC " + root + " Unsupported tag. Ignoring.",
            "TRC " + root + " Unsupported tag. Ignoring.",
            "TRC " + root + " Unsupported tag. Ignoring.",
            // A foreign child goes to the hook, whatever its tag.
            "TRC __" + root + "_parse_augments Start", "TRC __" + root + "_parse_augments End",
            "TRC __" + root + "_parse_augments Start", "TRC __" + root + "_parse_augments End",
            "TRC " + root + " End"};
        EXPECT_EQ(traces(), want) << kind;
        // Two events are one add and its matching remove.
        ASSERT_EQ(hierarchy_events().size(), 2u) << kind << ": only the root is registered";
        EXPECT_TRUE(current_list_calls().empty()) << kind;
        EXPECT_EQ(vmk::testing::output_list_adds(), 0u) << kind;
        expect_balanced();
    }
    // In an operational read the foreign manager is dispatched as the model's own.
    vmk::testing::reset();
    // The same document with the accepted kind, to prove that the kind alone made the difference
    // above.
    EXPECT_EQ(read(xml), EOK);
    // Only the one filled access list maps. The oor data adds nothing, and the foreign manager is
    // entered but has no children.
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl/acl-name", kV6OAce,
                                        kV6OAce + "/rule-name"}));
    // Once for the model's manager and once for the foreign one, since a known tag is looked up
    // before the namespace is considered.
    EXPECT_EQ(count_traced("TRC lvla_ipv6aclandprefixlist_accesslistmanager Start"), 2u);
    EXPECT_EQ(count_traced("TRC " + root + " Unsupported tag. Ignoring."), 1u) << "accesses";
    // Just the foreign x element. With the other kinds the hook ran twice, because there the
    // foreign manager went to it as well.
    EXPECT_EQ(count_traced("TRC __" + root + "_parse_augments Start"), 1u);
}

// ---- trace names --------------------------------------------------------------

TEST_F(NativeV6OperWalk, EachFunctionTracesUnderItsOwnName) {
    // The foreign child at the end of the entry brings the hook's trace lines into the expected
    // sequence too.
    const std::string foreign = " xmlns=\"urn:example:other\"";
    // A small tree that still enters one of each kind of function: containers, a mapping list, a
    // list that maps nothing, leaves with and without a mapping, and the hook.
    EXPECT_EQ(read(accesses("<access><access-list-name>A</access-list-name>"
                            "<access-list-sequences>" +
                            sequence("<hits>3</hits><next-hop-info><status>up</status>"
                                     "</next-hop-info><x" +
                                     foreign + "/>") +
                            "</access-list-sequences></access>")),
              EOK);
    const std::string r = "lvla_ipv6aclandprefixlist";
    // The list walker's name, also used by the entry's hook and by its handler with a prefix of
    // two underscores and the kind.
    const std::string seq = r + "_accesslistsequences_accesslistsequence";
    const std::string nh = r + "_accesslistsequence_nexthopinfo";
    // Shows the fixed order inside a walker: its Start, the complete run of its own handler, its
    // children in document order, then its End. A parent is therefore mapped before anything below
    // it. A leaf wrapper has no children, so its handler's lines are directly enclosed by its own.
    // Lines are compared as a whole vector, so an extra or a missing line fails as well.
    const std::vector<std::string> want = {
        "TRC " + r + " Start",
        "TRC __cont_" + r + " Start",
        "TRC __cont_" + r + " End",
        "TRC " + r + "_accesslistmanager Start",
        "TRC __cont_" + r + "_accesslistmanager Start",
        "TRC __cont_" + r + "_accesslistmanager End",
        "TRC " + r + "_accesslistmanager_accesses Start",
        "TRC __cont_" + r + "_accesslistmanager_accesses Start",
        "TRC __cont_" + r + "_accesslistmanager_accesses End",
        "TRC " + r + "_accesses_access Start",
        "TRC __list_" + r + "_accesses_access Start",
        "TRC __list_" + r + "_accesses_access End",
        // A leaf's wrapper lines enclose its handler's.
        "TRC " + r + "_access_accesslistname Start",
        "TRC __leaf_" + r + "_access_accesslistname Start",
        "TRC __leaf_" + r + "_access_accesslistname End",
        "TRC " + r + "_access_accesslistname End",
        "TRC " + r + "_access_accesslistsequences Start",
        "TRC __cont_" + r + "_access_accesslistsequences Start",
        "TRC __cont_" + r + "_access_accesslistsequences End",
        "TRC " + seq + " Start",
        "TRC __list_" + seq + " Start",
        "TRC __list_" + seq + " End",
        "TRC " + r + "_accesslistsequence_hits Start",
        "TRC __leaf_" + r + "_accesslistsequence_hits Start",
        "TRC __leaf_" + r + "_accesslistsequence_hits End",
        "TRC " + r + "_accesslistsequence_hits End",
        "TRC " + nh + " Start",
        // The no-op list handler traces only "End".
        "TRC __list_" + nh + " End",
        "TRC " + r + "_nexthopinfo_status Start",
        "TRC __leaf_" + r + "_nexthopinfo_status Start",
        "TRC __leaf_" + r + "_nexthopinfo_status End",
        "TRC " + r + "_nexthopinfo_status End",
        "TRC " + nh + " End",
        "TRC __" + seq + "_parse_augments Start",
        "TRC __" + seq + "_parse_augments End",
        "TRC " + seq + " End",
        "TRC " + r + "_access_accesslistsequences End",
        "TRC " + r + "_accesses_access End",
        "TRC " + r + "_accesslistmanager_accesses End",
        "TRC " + r + "_accesslistmanager End",
        "TRC " + r + " End",
    };
    EXPECT_EQ(traces(), want);
}

// The count leaves of the three "details" containers and of the two oor
// lists reach the wrapper and handler of their own level and parent.
TEST_F(NativeV6OperWalk, CountLeavesReachTheWrapperOfTheirLevel) {
    // The oor data stands alone under the root here, so each matching trace line comes from it.
    EXPECT_EQ(read(v6oper(kOor)), EOK);
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    const std::string leaf = "_ipv6aclandprefixlist_";
    // One of the eight count leaves stands for all of them in the order check; the total further
    // down covers the others.
    const std::string t = "iscurrentconfiguredaces";
    std::vector<std::string> wrappers;
    for (const auto &l : traces()) {
        // Keeps the Start lines of wrappers and handlers alike, since both names end in the chosen
        // leaf.
        if (l.find(t + " Start") == std::string::npos) continue;
        // Drops the four characters of "TRC " in front and the six of " Start" at the end, ten in
        // all, leaving the bare function name.
        wrappers.push_back(l.substr(4, l.size() - 10));
    }
    // Pairs of wrapper and handler in document order, which is why the lvlc details come last,
    // behind both oor lists. A wrapper calling the handler of another level would break a pair.
    EXPECT_EQ(wrappers,
              (std::vector<std::string>{
                  "lvla" + leaf + "details_" + t, "__leaf_lvla" + leaf + "details_" + t,
                  "lvlb" + leaf + "details_" + t, "__leaf_lvlb" + leaf + "details_" + t,
                  "lvla" + leaf + "ooraccess_" + t, "__leaf_lvla" + leaf + "ooraccess_" + t,
                  "lvla" + leaf + "oorprefix_" + t, "__leaf_lvla" + leaf + "oorprefix_" + t,
                  "lvlc" + leaf + "details_" + t, "__leaf_lvlc" + leaf + "details_" + t}));
    // Every one of the 42 leaves passes its wrapper; nothing is unsupported.
    size_t wrapped = 0;
    // Counts wrapper Start lines only. Handler lines begin with "TRC __" and fail the first test,
    // and the walkers' own lines fail the middle one, since their names end in "details",
    // "ooraccess" or "oorprefix" without a following underscore.
    for (const auto &l : traces())
        if (l.rfind("TRC lvl", 0) == 0 && l.find("ipv6aclandprefixlist_") != std::string::npos &&
            (l.find("_details_") != std::string::npos ||
             l.find("_ooraccess_") != std::string::npos ||
             l.find("_oorprefix_") != std::string::npos) &&
            l.size() > 6 && l.substr(l.size() - 6) == " Start")
            ++wrapped;
    // Five parents with eight counts each make 40, plus the name leaf of each of the two oor
    // lists.
    EXPECT_EQ(wrapped, 42u);
    for (const auto &l : traces()) EXPECT_EQ(l.find("Unsupported"), std::string::npos) << l;
    expect_balanced();
}

// Every leaf tag of the model, as the model writes it, under its parent.
struct LeafGroup {
    std::string path;    // the parent's tag path below the root
    std::string level;   // of the leaves' wrappers
    std::string parent;  // the parent's part of the wrappers' names
    // Spelled with the model's hyphens. wrapper_tail() removes them to get the function name, and
    // full_tree() uses the tags unchanged.
    std::vector<std::string> tags;
};

// The hyphenation is irregular, with "ac-ls" in some tags and "acls" in others, and has to be
// kept. Stripped of hyphens, the tags give the same eight names as the count list in v6names().
const std::vector<std::string> kCountTags = {
    "is-default-maximum-configurable-ac-ls", "is-default-maximum-configurable-ac-es",
    "is-current-configured-ac-ls",           "is-current-configured-aces",
    "is-current-maximum-configurable-acls",  "is-current-maximum-configurable-aces",
    "is-maximum-configurable-ac-ls",         "is-maximum-configurable-ac-es"};

// The independent counterpart of v6names(): tags and paths instead of function names. Groups with
// an equal path are merged into one element by full_tree(), and the order of the groups decides
// the order of the elements there.
const std::vector<LeafGroup> &leaf_groups() {
    static const std::vector<LeafGroup> g = [] {
        // Shared by the entry's own leaves and by the two next-hop nodes that hang below it.
        const std::string seq =
            "access-list-manager/accesses/access/access-list-sequences/"
            "access-list-sequence";
        std::vector<LeafGroup> v = {
            {"access-list-manager/accesses/access", "lvla", "access", {"access-list-name"}},
            {seq,
             "lvla",
             "accesslistsequence",
             {"sequence-number",
              "is-ace-type",
              "is-ace-sequence-number",
              "is-packet-allow-or-deny",
              "is-ipv6-protocol-type",
              "is-source-address-in-numbers",
              "is-source-address-prefix-length",
              "source-mask",
              "is-destination-address-in-numbers",
              "is-destination-address-prefix-length",
              "destination-mask",
              "is-source-operator",
              "is-source-port1",
              "is-source-port2",
              "is-destination-operator",
              "is-destination-port1",
              "is-destination-port2",
              "is-log-option",
              "counter-name",
              "is-tcp-bits-operator",
              "is-tcp-bits",
              "is-tcp-bits-mask",
              "is-dscp-present",
              "is-dscp-valu",
              "is-precedence-present",
              "is-precedence-value",
              "is-header-matches",
              "is-packet-length-operator",
              "is-packet-length-start",
              "is-packet-length-end",
              "is-time-to-live-operator",
              "is-time-to-live-start",
              "is-time-to-live-end",
              "no-stats",
              "hits",
              "capture",
              "is-icmp-message-off",
              "is-comment-for-entry",
              "next-hop-type",
              "is-flow-id",
              "source-prefix-group",
              "destination-prefix-group",
              "source-port-group",
              "destination-port-group",
              "acl-name"}},
            {seq + "/hw-next-hop-info",
             "lvla",
             "hwnexthopinfo",
             {"type", "next-hop", "table-id", "vrf-name"}},
            {seq + "/next-hop-info",
             "lvla",
             "nexthopinfo",
             {"next-hop", "vrf-name", "track-name", "status", "at-status", "acl-nh-exist"}},
            {"access-list-manager/prefixes/prefix", "lvla", "prefix", {"prefix-list-name"}},
            {"access-list-manager/prefixes/prefix/prefix-list-sequences/prefix-list-sequence",
             "lvla",
             "prefixlistsequence",
             {"sequence-number", "is-ace-type", "is-ace-sequence-number", "is-packet-allow-or-deny",
              "is-address-in-numbers", "is-address-mask-length", "is-length-operator",
              "is-packet-minimum-length", "is-packet-maximum-length", "hits",
              "is-comment-for-entry", "acl-name"}},
            {"access-list-manager/usages/usage",
             "lvla",
             "usage",
             {"node-name", "application-id", "access-list-name", "usage-details"}},
            {"oor/details", "lvla", "details", kCountTags},
            {"oor/prefix-list-summary/details", "lvlb", "details", kCountTags},
            {"oor/oor-accesses/oor-access", "lvla", "ooraccess", {"access-list-name"}},
            {"oor/oor-accesses/oor-access", "lvla", "ooraccess", kCountTags},
            {"oor/oor-prefixes/oor-prefix", "lvla", "oorprefix", {"prefix-list-name"}},
            {"oor/oor-prefixes/oor-prefix", "lvla", "oorprefix", kCountTags},
            {"oor/access-list-summary/details", "lvlc", "details", kCountTags},
        };
        return v;
    }();
    return g;
}

// A wrapper's tail: the tag without its hyphens, nothing else changed.
std::string wrapper_tail(const LeafGroup &g, const std::string &tag) {
    // For instance, "is-dscp-valu" becomes "isdscpvalu" and the full tail is
    // lvla_ipv6aclandprefixlist_accesslistsequence_isdscpvalu.
    std::string leaf;
    for (char c : tag)
        if (c != '-') leaf += c;
    return g.level + "_ipv6aclandprefixlist_" + g.parent + "_" + leaf;
}

// The whole model in one tree: every container and list once, every leaf
// under each of its parents.
std::string full_tree() {
    // A tree of path segments. The map finds an existing child but sorts by name, so the order
    // vector remembers in which sequence the children first appeared.
    struct Node {
        std::map<std::string, Node> kids;
        std::vector<std::string> leaves;
        std::vector<std::string> order;
    };
    Node root;
    // Inserts each group's path segment by segment, sharing the segments that earlier groups have
    // already created.
    for (const auto &g : leaf_groups()) {
        Node *n = &root;
        size_t i = 0;
        // Splits the path at its slashes. For "oor/details", 11 characters long, the first round
        // takes "oor" and moves i to 4; the second finds no slash, takes "details" up to 11 and
        // sets i to 12, which ends the loop. The bound includes the size, and i always passes it
        // after the last segment.
        while (i <= g.path.size()) {
            size_t j = g.path.find('/', i);
            if (j == std::string::npos) j = g.path.size();
            std::string seg = g.path.substr(i, j - i);
            // Must be tested before the next line, whose operator[] creates the child; afterwards
            // every segment would look known and the order would stay empty.
            if (!n->kids.count(seg)) n->order.push_back(seg);
            n = &n->kids[seg];
            i = j + 1;
        }
        // Appends instead of replacing, so the two oor-access groups give one element with the
        // name leaf followed by its eight counts.
        n->leaves.insert(n->leaves.end(), g.tags.begin(), g.tags.end());
    }
    // A std::function captured by reference, because the lambda has to call itself for nested
    // nodes.
    std::function<std::string(const Node &)> body = [&](const Node &n) {
        std::string x;
        // Leaves come before child elements, each with the value 1. That puts a list's name ahead
        // of its entries, which the expected call order of the full walk relies on.
        for (const auto &l : n.leaves) x += "<" + l + ">1</" + l + ">";
        // Walks the order vector and not the map, so the XML follows the order of leaf_groups().
        for (const auto &k : n.order) x += "<" + k + ">" + body(n.kids.at(k)) + "</" + k + ">";
        return x;
    };
    // The root node has no tag of its own; v6oper() supplies the outer element.
    return v6oper(body(root));
}

// Each leaf tag reaches its own wrapper, each wrapper its own handler, and
// every walker of the model is entered: tags and names as the model writes
// them, nothing unsupported.
TEST_F(NativeV6OperWalk, EveryTagOfTheModelReachesItsOwnWrapperAndWalker) {
    // Derives every wrapper name from its tag, independently of the names listed in the header.
    std::vector<std::string> tails;
    for (const auto &g : leaf_groups())
        for (const auto &t : g.tags) tails.push_back(wrapper_tail(g, t));
    // Compares the two listings before either is used against the walk. Multisets ignore the order
    // but still notice a name given twice on one side.
    EXPECT_EQ(std::multiset<std::string>(tails.begin(), tails.end()),
              std::multiset<std::string>(v6names().leaves.begin(), v6names().leaves.end()));

    // The tree holds every leaf once under each parent, so each wrapper is expected exactly once
    // below.
    EXPECT_EQ(read(full_tree()), EOK);
    auto t = traces();
    for (const auto &tail : tails) {
        auto at = std::find(t.begin(), t.end(), "TRC " + tail + " Start");
        // Fatal, because the line after the found one is dereferenced a little further down.
        ASSERT_NE(at, t.end()) << tail;
        // A tag dispatched to the wrong wrapper would show here as a count of two for one name,
        // and as a missing name for the other.
        EXPECT_EQ(std::count(t.begin(), t.end(), "TRC " + tail + " Start"), 1) << tail;
        // Its handler runs next: the wrapper's own, no other leaf's.
        EXPECT_EQ(*(at + 1), "TRC __leaf_" + tail + " Start") << tail;
    }
    // Each container and list stands once in the tree, so an entry count other than one means a
    // walker was skipped or reached from a wrong place.
    for (const auto &w : v6names().containers)
        EXPECT_EQ(count_traced("TRC " + w + " Start"), 1u) << w;
    for (const auto &w : v6names().lists) EXPECT_EQ(count_traced("TRC " + w + " Start"), 1u) << w;
    for (const auto &l : t) EXPECT_EQ(l.find("Unsupported"), std::string::npos) << l;
    EXPECT_TRUE(errors().empty());
    // Only the five mapping handlers add: one list, one entry, their three leaves.
    EXPECT_EQ(call_paths(), (std::vector<std::string>{
                                "/access-lists/acl", "/access-lists/acl/acl-name", kV6OAce,
                                kV6OAce + "/rule-name", kV6OAce + "/ace-oper-data/match-counter"}));
    expect_balanced();
}

// ---- dispatch ---------------------------------------------------------------

struct DispatchCase {
    // Label printed when a case fails; it does not take part in the check.
    const char *what;
    std::string xml;
    std::vector<std::string> paths;  // what reaches the output tree
    std::string traced;              // a line that must be there
    // Searched for as a substring of every trace line, so a fragment such as "Unsupported" or "TRC
    // __leaf_" rules out a whole group of lines.
    std::string absent;              // a line that must not be there
};

// Misplaced and misspelled tags are ignored with a trace line and do not fail the walk, so each
// case expects success and tells right from wrong by traces and paths.
TEST_F(NativeV6OperWalk, TagsAreMatchedWholeAndOnlyInTheirPlace) {
    const std::string r = "lvla_ipv6aclandprefixlist";
    const std::string seq_walker = r + "_accesslistsequences_accesslistsequence";
    const std::string foreign = " xmlns=\"urn:example:other\"";
    // Places the fragment in one entry of an access list without a name. The lists themselves then
    // account for exactly two paths, and anything beyond these comes from the fragment.
    auto in_seq = [](const std::string &inner) {
        return accesses("<access>" + std::string("<access-list-sequences>") + sequence(inner) +
                        "</access-list-sequences></access>");
    };
    const std::string ace_only_acl[] = {"/access-lists/acl", kV6OAce};
    const std::vector<std::string> acl_ace(std::begin(ace_only_acl), std::end(ace_only_acl));
    // Takes the vector by value, so the shared pair of paths stays as it is for the other cases.
    auto plus = [&](std::vector<std::string> v, const std::string &p) {
        v.push_back(p);
        return v;
    };
    // Each case pairs a line that proves where a tag went with one that proves where it did not
    // go. The case "hyphenated otherwise" is the subtle one: its tags lose their hyphens to the
    // same names as valid leaves, yet must be refused, because the match is made on the tag as
    // written and not on the stripped name.
    const std::vector<DispatchCase> cases = {
        {"accesses under the root",
         v6oper("<accesses><access/></accesses>"),
         {},
         "TRC " + r + " Unsupported tag. Ignoring.",
         "TRC " + r + "_accesslistmanager_accesses Start"},
        {"the DSCP leaf without its final e", in_seq("<is-dscp-value>1</is-dscp-value>"), acl_ace,
         "TRC " + seq_walker + " Unsupported tag. Ignoring.",
         "TRC " + r + "_accesslistsequence_isdscpvalu Start"},
        {"the DSCP leaf as the model writes it", in_seq("<is-dscp-valu>1</is-dscp-valu>"), acl_ace,
         "TRC " + r + "_accesslistsequence_isdscpvalu Start",
         "TRC " + seq_walker + " Unsupported tag. Ignoring."},
        {"is-tcp-bits is neither of its longer siblings", in_seq("<is-tcp-bits>1</is-tcp-bits>"),
         acl_ace, "TRC " + r + "_accesslistsequence_istcpbits Start",
         "TRC " + r + "_accesslistsequence_istcpbitsmask Start"},
        {"sequence-number directly under access",
         accesses("<access><sequence-number>1</sequence-number></access>"),
         {"/access-lists/acl"},
         "TRC " + r + "_accesses_access Unsupported tag. Ignoring.",
         "TRC __leaf_"},
        {"access-list-name under an entry", in_seq("<access-list-name>A</access-list-name>"),
         acl_ace, "TRC " + seq_walker + " Unsupported tag. Ignoring.", "TRC __leaf_"},
        {"a known tag of a foreign namespace is dispatched by its tag",
         in_seq("<hits" + foreign + ">9</hits>"),
         plus(acl_ace, kV6OAce + "/ace-oper-data/match-counter"),
         "TRC " + r + "_accesslistsequence_hits Start",
         "TRC __" + seq_walker + "_parse_augments Start"},
        {"a foreign unknown tag goes to the hook, its subtree unvisited",
         in_seq("<x" + foreign + "><hits>9</hits></x>"), acl_ace,
         "TRC __" + seq_walker + "_parse_augments End",
         "TRC " + r + "_accesslistsequence_hits Start"},
        // A child without namespace is no child of the model.
        {"no namespace", in_seq("<hitz xmlns=\"\">9</hitz>"), acl_ace,
         "TRC __" + seq_walker + "_parse_augments End",
         "TRC " + seq_walker + " Unsupported tag. Ignoring."},
        {"access-list-name under oor-prefix",
         v6oper("<oor><oor-prefixes><oor-prefix><access-list-name>A</access-list-name>"
                "</oor-prefix></oor-prefixes></oor>"),
         {},
         "TRC " + r + "_oorprefixes_oorprefix Unsupported tag. Ignoring.",
         "TRC __leaf_"},
        {"details under oor-accesses",
         v6oper("<oor><oor-accesses><details/></oor-accesses></oor>"),
         {},
         "TRC " + r + "_oor_ooraccesses Unsupported tag. Ignoring.",
         "TRC " + r + "_oor_details Start"},
        {"oor-access directly under oor",
         v6oper("<oor><oor-access/></oor>"),
         {},
         "TRC " + r + "_oor Unsupported tag. Ignoring.",
         "TRC " + r + "_ooraccesses_ooraccess Start"},
        {"a count leaf hyphenated otherwise",
         v6oper("<oor><details><is-current-configured-acls>1</is-current-configured-acls>"
                "<is-current-maximum-configurable-ac-ls>1</is-current-maximum-configurable-ac-ls>"
                "</details></oor>"),
         {},
         "TRC " + r + "_oor_details Unsupported tag. Ignoring.",
         "TRC __leaf_"},
        {"the name leaf of an oor entry is needed neither first nor at all",
         v6oper("<oor><oor-prefixes><oor-prefix><is-current-configured-aces>1"
                "</is-current-configured-aces></oor-prefix></oor-prefixes><oor-accesses>"
                "<oor-access><is-current-configured-aces>1</is-current-configured-aces>"
                "<access-list-name>A</access-list-name></oor-access></oor-accesses></oor>"),
         {},
         "TRC " + r + "_ooraccess_accesslistname End",
         "Unsupported"},
    };
    // Every case runs on cleared recorders, otherwise an earlier case's line could satisfy the
    // traced check or violate the absent one.
    for (const auto &c : cases) {
        vmk::testing::reset();
        EXPECT_EQ(read(c.xml), EOK) << c.what;
        EXPECT_EQ(call_paths(), c.paths) << c.what;
        EXPECT_TRUE(traced(c.traced)) << c.what << ": " << c.traced;
        for (const auto &l : traces())
            EXPECT_EQ(l.find(c.absent), std::string::npos) << c.what << ": " << l;
        expect_balanced();
    }
}

// What has no IETF counterpart maps to nothing, even where a tag or a
// name looks like one that maps.
TEST_F(NativeV6OperWalk, PrefixListsUsagesOorAndEmptyContainersMapNothing) {
    // Labels are more than messages here: the loop recognises the last case by the beginning of
    // its text.
    const std::vector<std::pair<const char *, std::string>> cases = {
        {"prefix lists (hits included)", v6oper(manager(kPrefixes))},
        {"usages (access-list-name included)", v6oper(manager(kUsages))},
        {"a full oor subtree (access-list-name included)", v6oper(kOor)},
        {"an empty accesses", v6oper(manager("<accesses/>"))},
        {"an empty manager and oor", v6oper("<access-list-manager/><oor/>")},
        {"an empty root", v6oper("")},
        {"access-list-sequences without entries",
         v6oper(manager("<accesses><access><access-list-sequences/></access></accesses>"))},
    };
    for (const auto &[what, xml] : cases) {
        vmk::testing::reset();
        EXPECT_EQ(read(xml), EOK) << what;
        auto paths = call_paths();
        // The only case in which something maps: the access entry itself is still added, although
        // its container of entries is empty. Rewording that label would send the case into the
        // other branch.
        if (std::string(what).rfind("access-list-sequences", 0) == 0)
            EXPECT_EQ(paths, std::vector<std::string>{"/access-lists/acl"}) << what;
        else
            EXPECT_TRUE(paths.empty()) << what << ": " << (paths.empty() ? "" : paths[0]);
        // Runs per case, so a registration left open is blamed on the document that caused it.
        expect_balanced();
    }
}

// The walk does not sort or buffer: the native tree deliberately puts the entries before the
// list's name and hits before sequence-number, and the output calls repeat that order.
TEST_F(NativeV6OperWalk, IetfPathsComeInTheOrderOfTheNativeChildren) {
    EXPECT_EQ(read(accesses("<access><access-list-sequences>" +
                            sequence("<hits>4</hits><sequence-number>10</sequence-number>") +
                            "</access-list-sequences><access-list-name>A</access-list-name>"
                            "</access>")),
              EOK);
    // Both keys arrive after other data of their entry: the counter precedes rule-name, and
    // acl-name comes last of all.
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", kV6OAce,
                                        kV6OAce + "/ace-oper-data/match-counter",
                                        kV6OAce + "/rule-name", "/access-lists/acl/acl-name"}));
}

// An entry without any child still gets its handler and an add call, with an error message but no
// failing status.
TEST_F(NativeV6OperWalk, EntriesWithoutChildrenAreStillHandled) {
    EXPECT_EQ(read(accesses("<access/><access><access-list-sequences><access-list-sequence/>"
                            "</access-list-sequences></access>")),
              EOK);
    // Two lists and one ace: the empty access, the second access and its empty entry.
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl", kV6OAce}));
    // Two messages for three entries. The second access has a child, its sequences container, and
    // so is not reported even though it lacks a name. The message depends on having no children,
    // not on which ones are present.
    EXPECT_EQ(errors(), (std::vector<std::string>{"No keys specified with a list node.",
                                                  "No keys specified with a list node."}));
    // All three entries pass through the output list, including the two that were reported.
    EXPECT_EQ(vmk::testing::output_list_adds(), 3u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 3u);
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
    expect_balanced();
}

// A list entry marked for deletion must reach the add call with its operation, while its leaves
// are still handed over as ordinary values.
TEST_F(NativeV6OperWalk, DeletedEntriesAreHandedOverAsDeleteNodes) {
    // Uses the nc prefix that v6oper() declares on the root element.
    const std::string del = " nc:operation=\"delete\"";
    // List A and its entry are both marked, and list B is left unmarked as the contrast.
    const std::string xml =
        accesses(v6access("A", sequence("<sequence-number>1</sequence-number>", del), del) +
                 v6access("B", ""));
    // Read trees carry no operations; this one is built as an edit tree
    // (merge where none is named) and read with the operational kind.
    load(xml, VMK_MAP_REQ_OPER_READ);
    // Replaces the tree that load() has just built, so it must come after that call; the session
    // and its request kind stay as loaded.
    data = tree(xml, true);
    EXPECT_EQ(run_root(), EOK);
    // The third column shows "delete" for the two marked list entries and a dash for their leaves.
    // List B has no entries, so it contributes only its own two calls.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "/access-lists/acl\t-\tdelete\t1",
                           "/access-lists/acl/acl-name\tA\t-\t0",
                           kV6OAce + "\t-\tdelete\t1",
                           kV6OAce + "/rule-name\t1\t-\t0",
                           // Merge does not delete: no node lent.
                           "/access-lists/acl\t-\t-\t1",
                           "/access-lists/acl/acl-name\tB\t-\t0",
                       }));
}

// ---- the framework's output list ------------------------------------------

// The u8 count wraps; the entry still counts as added and is taken off again.
TEST_F(NativeV6OperWalk, OutputListCountThatWrapsStillCounts) {
    // Loaded separately because the session must exist before its counter can be preset.
    load(accesses(v6access("A", sequence("<hits>1</hits>"))), VMK_MAP_REQ_OPER_READ);
    // Starts at the largest u8 value. The list's add wraps the count to 0 and its entry's makes it
    // 1; the two removals go back through 0 to 255.
    session->state()->output_list_count = 255;
    EXPECT_EQ(run_root(), EOK);
    // Two nested entries, the list and its one sequence. If the wrapped count of 0 were taken for
    // a failed add, the matching remove would be missing.
    EXPECT_EQ(vmk::testing::output_list_adds(), 2u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 2u);
    // Back at the preset value, which holds only if each add was paired with a remove.
    EXPECT_EQ(session->state()->output_list_count, 255u);
}

// Refusal by the output list is tolerated: the walk goes on, but must not remove what was never
// put on.
TEST_F(NativeV6OperWalk, EntryTheOutputListRefusesIsNotTakenOff) {
    vmk::testing::refuse_output_list(true);
    EXPECT_EQ(read(kRoad), EOK);
    // The counter covers attempts, so it still shows all eleven entries while the removals stay at
    // zero.
    EXPECT_EQ(vmk::testing::output_list_adds(), 11u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 0u);
    // Identical to the undisturbed walk; the refusal has no effect on what is mapped.
    EXPECT_EQ(calls(), kRoadCalls);
}

// ---- failures ------------------------------------------------------------------

TEST_F(NativeV6OperWalk, NoOutputTreeOrNoNodeIsRefusedAtTheRoot) {
    // Loads a valid tree and session, so that in each call below exactly one argument is bad.
    load(kRoad, VMK_MAP_REQ_OPER_READ);
    // Fetches the exported walker by name and calls it directly, because a null node or output
    // tree has to be passed by hand.
    auto root = fn<walk_fn>(kV6ORoot.c_str());
    EXPECT_EQ(root(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(root(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG);
    // One mark per refused call. This is the case in which the marks are used; failures deeper in
    // the walk leave them at zero.
    EXPECT_EQ(vmk::testing::error_path_marks(), 2u);
    // The arguments are checked before the root is registered, so there is nothing to undo.
    EXPECT_TRUE(hierarchy_events().empty());
    const std::string r = "lvla_ipv6aclandprefixlist";
    // Neither call reaches the root's handler or its End line: the Start is followed at once by
    // the error.
    EXPECT_EQ(traces(), (std::vector<std::string>{
                            "TRC " + r + " Start", "ERR " + r + " Invalid arguments passed!",
                            "TRC " + r + " Start", "ERR " + r + " Invalid arguments passed!"}));
}

// The damaged node is the second entry of a list deep in the tree, with a sibling still to come at
// two of the levels above it.
TEST_F(NativeV6OperWalk, ChildWithoutTagEndsEveryEnclosingWalk) {
    load(v6oper("<oor><oor-accesses><oor-access><access-list-name>A</access-list-name>"
                "</oor-access><oor-access/></oor-accesses><access-list-summary/></oor>"
                "<access-list-manager/>"),
         VMK_MAP_REQ_OPER_READ);
    // Only the tag is cleared; the node remains an entry in its parent's child array, so the
    // walker meets it after finishing the first one.
    find(data->root(), "oor/oor-accesses")->children[1].tag = nullptr;
    EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED);
    // A single message although four nested walkers return the failure: the enclosing ones pass
    // the status on without repeating it.
    EXPECT_EQ(errors(), std::vector<std::string>{"Tag name is not available!"});
    const std::string r = "lvla_ipv6aclandprefixlist";
    EXPECT_TRUE(traced("TRC " + r + "_ooraccess_accesslistname End")) << "first entry walked";
    // Every enclosing walker still traces its End, which shows that each one leaves by its normal
    // exit and takes its node off the hierarchy.
    EXPECT_TRUE(traced("TRC " + r + "_oor_ooraccesses End"));
    EXPECT_TRUE(traced("TRC " + r + "_oor End"));
    EXPECT_TRUE(traced("TRC " + r + " End"));
    // The siblings that follow the failure, one inside oor and one under the root, are not
    // started.
    EXPECT_FALSE(traced("TRC " + r + "_oor_accesslistsummary Start"));
    EXPECT_FALSE(traced("TRC " + r + "_accesslistmanager Start"));
    // A failure met in the course of the walk is returned as a status without marking the error
    // path.
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
    expect_balanced();
}

struct MissingCase {
    const char *path;  // the node whose child array goes missing
    // Add calls made before the failure; they stay recorded and are not taken back.
    std::vector<std::string> paths;
    // Includes the trailing " Start", so that it names one exact trace line.
    std::string not_started;  // a later walker that never starts
};

// A node that claims children but has no array is turned away before it is registered and before
// its own handler runs.
TEST_F(NativeV6OperWalk, ChildrenAnnouncedButMissingEndTheWalkBeforeRegistering) {
    const std::string r = "lvla_ipv6aclandprefixlist";
    // The order fixes what each case may expect: usages first, then list A with one entry, an
    // entry-less list B, and the oor data last.
    const std::string xml =
        v6oper(manager(kUsages + "<accesses>" +
                       v6access("A", sequence("<sequence-number>1</sequence-number>")) +
                       v6access("B", "") + "</accesses>") +
               kOor);
    // The damaged entry of the second case shows the timing: its list has been added with its
    // name, but no ace call follows, because the entry's handler did not run.
    const std::vector<MissingCase> cases = {
        {"access-list-manager/usages/usage", {}, r + "_accesslistmanager_accesses Start"},
        {"access-list-manager/accesses/access/access-list-sequences/access-list-sequence",
         {"/access-lists/acl", "/access-lists/acl/acl-name"},
         r + "_oor Start"},
        {"access-list-manager/accesses", {}, r + "_accesses_access Start"},
        // The access lists stand before oor and are walked whole.
        {"oor/details",
         {"/access-lists/acl", "/access-lists/acl/acl-name", kV6OAce, kV6OAce + "/rule-name",
          "/access-lists/acl", "/access-lists/acl/acl-name"},
         r + "_oor_prefixlistsummary Start"},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        load(xml, VMK_MAP_REQ_OPER_READ);
        vmk_datatree_node *n = find(data->root(), c.path);
        // Fatal, since the next lines write through the pointer.
        ASSERT_NE(n, nullptr) << c.path;
        // The count stays above zero and the children flag is left alone while the array is null,
        // which is the contradiction under test. Clearing the flag instead would make it a valid
        // node without children.
        n->child_count = 2;
        n->children = nullptr;
        EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED) << c.path;
        EXPECT_EQ(errors(), std::vector<std::string>{"Failed to get subtrees!"}) << c.path;
        // The ancestors do appear in the events; just the damaged node must be absent.
        for (const auto &e : hierarchy_events()) EXPECT_NE(e.node, n) << c.path;
        EXPECT_EQ(call_paths(), c.paths) << c.path;
        EXPECT_FALSE(traced("TRC " + c.not_started)) << c.path;
        // The root walker still closes properly, so all registrations made on the way down are
        // undone.
        EXPECT_TRUE(traced("TRC " + r + " End")) << c.path;
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
        expect_balanced();
    }
}

// Covers the point between registering an entry and handling it: naming the current list fails,
// yet what has been set up by then has to be taken down again.
TEST_F(NativeV6OperWalk, CurrentListFailureSkipsHandlerAndChildrenButNotTheOutputList) {
    const std::string prefix = kV6OMgr + "/prefixes/prefix";
    // The prefix list is the first list kRoad contains, so this failure strikes before any access
    // list is visited.
    vmk::testing::fail_current_list(prefix, VMK_MAP_ERR_NO_MEMORY);
    // The injected status comes back unchanged from the root.
    EXPECT_EQ(read(kRoad), VMK_MAP_ERR_NO_MEMORY);
    EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << "accesses come later";
    // The failing call is itself recorded, and no later list is announced.
    EXPECT_EQ(current_list_calls(), std::vector<std::string>{prefix});
    // The handler's End line and the first leaf's Start line are both missing, so neither handler
    // nor children ran.
    EXPECT_FALSE(traced("TRC __list_lvla_ipv6aclandprefixlist_prefixes_prefix End"));
    EXPECT_FALSE(traced("TRC lvla_ipv6aclandprefixlist_prefix_prefixlistname Start"));
    // The entry goes on the output list and comes off again despite the failure; leaving it there
    // would unbalance the list for whatever runs next.
    EXPECT_EQ(vmk::testing::output_list_adds(), 1u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 1u);
    EXPECT_TRUE(errors().empty());
    expect_balanced();

    // Also clears the failure set for the prefix list, without which the second walk would stop
    // there again.
    vmk::testing::reset();
    // Now the first entry of list A fails. The list and its name have already been added, and the
    // entry's own ace call is missing.
    vmk::testing::fail_current_list(kV6OSequence, VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(read(kRoad), VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl/acl-name"}));
    expect_balanced();
}

// A failed add ends the walk: the wrapper hands the status on after its
// "End", with no message of its own; nothing later is visited.
TEST_F(NativeV6OperWalk, FailedAddEndsTheWalkWithItsStatus) {
    // A local table row. The number counts add calls from 1, in the order given by kRoadCalls.
    struct Case {
        unsigned nth;
        const char *failing;  // the handler whose add fails
        const char *later;    // a walker or wrapper after it
        size_t later_starts;  // how often that one still started
    };
    const std::string r = "lvla_ipv6aclandprefixlist";
    // The four cases hit a leaf, a list, a nested list and the name leaf of the second list. In
    // the last one the sequences walker has already run once for list A, so one start is expected
    // and a second would be the mistake.
    for (const Case c :
         {Case{5, "leaf_lvla_ipv6aclandprefixlist_accesslistsequence_hits",
               "lvla_ipv6aclandprefixlist_accesslistsequence_hwnexthopinfo", 0},
          Case{1, "list_lvla_ipv6aclandprefixlist_accesses_access",
               "lvla_ipv6aclandprefixlist_access_accesslistname", 0},
          Case{3, "list_lvla_ipv6aclandprefixlist_accesslistsequences_accesslistsequence",
               "lvla_ipv6aclandprefixlist_accesslistsequence_sequencenumber", 0},
          // The second list's name: its entries are not walked.
          Case{10, "leaf_lvla_ipv6aclandprefixlist_access_accesslistname",
               "lvla_ipv6aclandprefixlist_access_accesslistsequences", 1}}) {
        // Has to come before the failure is injected, as resetting would remove it again.
        vmk::testing::reset();
        load(kRoad, VMK_MAP_REQ_OPER_READ);
        // The status is an arbitrary recognisable value, so the check on the result proves that it
        // was passed up unchanged and not replaced by a general failure code.
        vmk::testing::fail_add_path(c.nth, 0xe0000001u);
        EXPECT_EQ(run_root(), 0xe0000001u) << c.failing;
        // The failing call is counted, and none follows it.
        EXPECT_EQ(calls().size(), c.nth) << c.failing;
        EXPECT_TRUE(traced("TRC __" + std::string(c.failing) + " End")) << c.failing;
        // For the hits case, the later walker belongs to the same entry and stands directly behind
        // hits in the tree.
        EXPECT_EQ(count_traced("TRC " + std::string(c.later) + " Start"), c.later_starts)
            << c.failing;
        EXPECT_FALSE(traced("TRC " + r + "_oor Start")) << c.failing;
        EXPECT_TRUE(errors().empty()) << c.failing;
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
        expect_balanced();
        // The order of the End lines is checked on one case only, the failing hits leaf.
        if (c.nth != 5) continue;
        // The hits wrapper's "End" follows its handler's, and the entry's walker ends next.
        auto t = traces();
        // Position of the first line with this text, or the size of the trace if there is none.
        // The first match is the right one because the walk stops in the first entry.
        auto at = [&](const std::string &l) {
            return std::find(t.begin(), t.end(), l) - t.begin();
        };
        EXPECT_EQ(at("TRC " + r + "_accesslistsequence_hits End"),
                  at("TRC __leaf_" + r + "_accesslistsequence_hits End") + 1);
        // Nothing lies between the wrapper's End and that of the entry, which means the remaining
        // children were not even looked at.
        EXPECT_EQ(at("TRC " + r + "_accesslistsequences_accesslistsequence End"),
                  at("TRC " + r + "_accesslistsequence_hits End") + 1);
    }
}

// A clear children flag means no children, whatever child_count and
// children say: the entry is handled as one without keys, its children
// unread.
TEST_F(NativeV6OperWalk, ClearChildrenFlagHidesTheChildren) {
    // kRoad is loaded whole and then altered in two places, one list entry and one container.
    load(kRoad, VMK_MAP_REQ_OPER_READ);
    vmk_datatree_node *a = find(data->root(), "access-list-manager/accesses/access");
    // Only the flag bit is cleared, and the count and the array stay valid, so a walker that
    // trusted those instead would find the children. The cast brings the inverted mask, widened to
    // int by the operator, back to eight bits.
    a->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_CHILDREN);
    vmk_datatree_node *oor = find(data->root(), "oor");
    // A container gets the same treatment, to show that the rule is not limited to lists.
    oor->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_CHILDREN);
    EXPECT_EQ(run_root(), EOK);
    auto c = calls();
    // Fatal, because the first two elements are read below.
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c[0], "/access-lists/acl\t-\t-\t1");
    EXPECT_EQ(c[1], "/access-lists/acl\t-\t-\t1") << "the first list's children are not walked";
    // One message, for the list entry. A container without children is normal and raises none.
    EXPECT_EQ(errors(), std::vector<std::string>{"No keys specified with a list node."});
    // The container's own handler still runs; only its children are hidden.
    EXPECT_TRUE(traced("TRC __cont_lvla_ipv6aclandprefixlist_oor End"));
    EXPECT_FALSE(traced("TRC lvla_ipv6aclandprefixlist_oor_details Start"));
    expect_balanced();
}

// Every call site of every function has its own log-site word.
TEST_F(NativeV6OperWalk, EachFunctionKeepsItsOwnLogSiteWords) {
    // kRoad reaches the manager and oor branches alike, which gives a large number of trace lines
    // to check.
    EXPECT_EQ(read(kRoad), EOK);
    // The lower bound keeps the check from passing on an empty or nearly empty trace.
    EXPECT_GT(expect_own_site_words(), 300u);
}

}  // namespace
