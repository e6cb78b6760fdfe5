// The walk of native IPv6 configuration trees: what reaches the output
// tree and in which order, the framework bookkeeping (node hierarchy,
// current list, output list), dispatch by tag and namespace, the failures
// that end a walk, and the examples through the host.
#include "host_run.h"
#include "native_ipv6_cfg_test.h"

namespace {

using namespace ymaptest;
using vmk::testing::current_list_calls;
using vmk::testing::hierarchy_events;

// Adds nothing to the shared fixture. The name of its own keeps these tree walks a suite apart
// from the tests that call single handlers.
class NativeV6Walk : public NativeV6Test {};

// Read once, before any test runs. Most walks below reuse it, and their counts of lists and adds
// depend on its content, so a change to the example has to be followed in kExampleCalls and in
// those counts.
const std::string kExample = slurp(YMAP_SOURCE_DIR "/examples/ipv6-config.xml");

// The example, call by call: the prefix list and log-update come first in
// the tree and add nothing.
const std::vector<std::string> kExampleCalls = {
    "/access-lists/acl\t-\t-\t1",
    "/access-lists/acl/acl-name\tedge6-in\t-\t0",
    "/access-lists/acl/acl-type\tipv6-acl\t-\t0",
    kAce + "\t-\t-\t1",
    kAce + "/rule-name\t10\t-\t0",
    kAce + "/actions/permit\t-\t-\t0",
    kAce + "/matches/protocol\t6\t-\t0",
    kAce + "/matches/source-ipv6-network\t2001:db8:10::/64\t-\t0",
    kAce + "/matches/destination-ipv6-network\t2001:db8::80/128\t-\t0",
    kAce + "/matches/destination-port-range/lower-port\t80\t-\t0",
    kAce + "/matches/dscp\t34\t-\t0",
    kAce + "\t-\t-\t1",
    kAce + "/rule-name\t20\t-\t0",
    kAce + "/actions/deny\t-\t-\t0",
    kAce + "/matches/protocol\t17\t-\t0",
    kAce + "/matches/source-ipv6-network\tfe80::/10\t-\t0",
    kAce + "/matches/destination-ipv6-network\t2001:db8:53::/120\t-\t0",
    kAce + "/matches/source-port-range/lower-port\t1024\t-\t0",
    kAce + "/matches/source-port-range/upper-port\t65535\t-\t0",
    kAce + "/matches/destination-port-range/lower-port\t53\t-\t0",
    kAce + "/matches/destination-port-range/upper-port\t123\t-\t0",
    kAce + "/matches/dscp\t46\t-\t0",
};

TEST_F(NativeV6Walk, ReadsTheExampleBackCallByCall) {
    // Stops the test with a clear failure if the example came back empty, rather than letting the
    // comparisons below fail one after another.
    ASSERT_FALSE(kExample.empty());
    EXPECT_EQ(walk(kExample), EOK);
    EXPECT_EQ(calls(), kExampleCalls);
    expect_plain_ietf_calls();
    // The call list shows only what was asked of the output tree. From here on the tree itself is
    // read, to show that both entries ended up under one list and that each kept its own values.
    const auto &acl =
        *vmk::testing::output_root(session->out()).child("access-lists")->child("acl");
    EXPECT_EQ(*acl.child("acl-type")->value, "ipv6-acl");
    const auto &entries = acl.child("access-list-entries")->children;
    ASSERT_EQ(entries.size(), 2u);
    // Index 1 is the entry with rule name 20. Its upper port 123 must not have been merged into
    // the first entry, which has only a lower port of 80.
    EXPECT_EQ(*entries[1]->child("matches")->child("destination-port-range")->child("upper-port")
                   ->value,
              "123");
    // The prefix list and its entry are announced as current lists although they map nothing,
    // because the bookkeeping belongs to the walkers and not to the handlers. They come first, as
    // they do in the example.
    EXPECT_EQ(current_list_calls(),
              (std::vector<std::string>{
                  "/ipv6-acl-and-prefix-list/prefixes/prefix",
                  "/ipv6-acl-and-prefix-list/prefixes/prefix/prefix-list-entries/"
                  "prefix-list-entry",
                  kV6AccessPath, kV6EntryPath, kV6EntryPath}));
    // One add and one remove for each list entry walked: a prefix, a prefix-list entry, an access
    // list and its two entries make five.
    EXPECT_EQ(vmk::testing::output_list_adds(), 5u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 5u);
    EXPECT_TRUE(errors().empty());
    expect_balanced();
}

// No request-kind gate: reads and edits walk and map alike.
TEST_F(NativeV6Walk, EveryRequestKindMapsAlike) {
    // Each kind is run after a reset, so the call list is that of one pass alone. A walker that
    // began to look at the request kind would give a shorter list or another status for one of
    // these values.
    for (uint32_t kind : {VMK_MAP_REQ_CONFIG_READ, VMK_MAP_REQ_OPER_READ, 1u, 7u, 15u}) {
        vmk::testing::reset();
        EXPECT_EQ(walk(kExample, kind), EOK) << kind;
        EXPECT_EQ(calls(), kExampleCalls) << kind;
        EXPECT_FALSE(traced("TRC " + v6("") + " Unsupported tag. Ignoring.")) << kind;
    }
}

// Every node of the model in one tree, each reached by its own tag: every
// walker, leaf wrapper and node handler runs exactly once.
const std::string kEveryNode = v6cfg(
    "<prefixes><prefix><prefix-list-entries><prefix-list-entry>"
    "<sequence-number>5</sequence-number><grant>permit</grant>"
    "<ipv6-address-as-string>2001:db8::</ipv6-address-as-string><zone>z</zone>"
    "<prefix>2001:db8::</prefix><prefix-mask>32</prefix-mask>"
    "<match-exact-length>true</match-exact-length><exact-prefix-length>32</exact-prefix-length>"
    "<match-max-length>true</match-max-length><max-prefix-length>64</max-prefix-length>"
    "<match-min-length>true</match-min-length><min-prefix-length>16</min-prefix-length>"
    "<remark>r</remark></prefix-list-entry></prefix-list-entries><name>p</name></prefix>"
    "</prefixes>"
    "<log-update><threshold>1</threshold><rate>2</rate></log-update>"
    "<accesses><access><access-list-entries><access-list-entry>"
    "<sequence-number>10</sequence-number><grant>permit</grant><protocol>tcp</protocol>"
    "<source-network><source-address>2001:db8::</source-address>"
    "<source-wild-card-bits>::ff</source-wild-card-bits><source-mask>ffff::</source-mask>"
    "</source-network>"
    "<destination-network><destination-address>2001:db8::1</destination-address>"
    "<destination-wild-card-bits>::</destination-wild-card-bits>"
    "<destination-mask>ffff::</destination-mask></destination-network>"
    "<source-port><source-operator>range</source-operator><first-source-port>1</first-source-port>"
    "<second-source-port>2</second-source-port></source-port>"
    "<destination-port><destination-operator>range</destination-operator>"
    "<first-destination-port>3</first-destination-port>"
    "<second-destination-port>4</second-destination-port></destination-port>"
    "<icmp><icmp-type-code>echo</icmp-type-code></icmp>"
    "<tcp><tcp-bits-match-operator>match-any</tcp-bits-match-operator><tcp-bits>syn</tcp-bits>"
    "<tcp-bits-mask>syn</tcp-bits-mask></tcp>"
    "<packet-length><packet-length-operator>range</packet-length-operator>"
    "<packet-length-min>1</packet-length-min><packet-length-max>2</packet-length-max>"
    "</packet-length>"
    "<time-to-live><time-to-live-operator>range</time-to-live-operator>"
    "<time-to-live-min>1</time-to-live-min><time-to-live-max>2</time-to-live-max></time-to-live>"
    "<dscp>ef</dscp><precedence>5</precedence>"
    "<next-hop><next-hop-type>regular</next-hop-type>"
    "<next-hop-1><next-hop>2001:db8::1</next-hop><vrf-name>v</vrf-name><track-name>t</track-name>"
    "</next-hop-1>"
    "<next-hop-2><next-hop>2001:db8::2</next-hop><vrf-name>v</vrf-name><track-name>t</track-name>"
    "</next-hop-2>"
    "<next-hop-3><next-hop>2001:db8::3</next-hop><vrf-name>v</vrf-name><track-name>t</track-name>"
    "</next-hop-3></next-hop>"
    "<counter-name>c</counter-name><log-option>log</log-option><capture>true</capture>"
    "<icmp-off>true</icmp-off>"
    "<header-flags><routing>true</routing><destopts>true</destopts><hop-by-hop>true</hop-by-hop>"
    "<fragments>true</fragments><authen>true</authen></header-flags>"
    "<remark>r</remark><source-prefix-group>g</source-prefix-group>"
    "<destination-prefix-group>g</destination-prefix-group>"
    "<source-port-group>g</source-port-group><destination-port-group>g</destination-port-group>"
    "<sequence_str>10</sequence_str>"
    "</access-list-entry></access-list-entries><name>all</name></access></accesses>");

TEST_F(NativeV6Walk, EveryNodeReachesItsOwnWalkerOrWrapperAndHandlerOnce) {
    // The access list's key is the last child of its entry here, and the source network pairs an
    // address with the wildcard "::ff". The expected calls show both effects: the name is added
    // after all the rules, and the network becomes "2001:db8::/::ff", the two texts joined by a
    // slash.
    EXPECT_EQ(walk(kEveryNode), EOK);
    for (const auto &t : kV6Containers) {
        // Exactly one Start means the tag was tried against the right parent. The same tag can
        // occur at several levels, such as "next-hop" or "grant", so a wrong dispatch would count
        // one function twice and another not at all.
        EXPECT_EQ(count_traced("TRC " + v6(t) + " Start"), 1u) << t;
        EXPECT_EQ(count_traced("TRC __cont_" + v6(t) + " Start"), 1u) << t;
    }
    for (const auto &t : kV6Lists) {
        EXPECT_EQ(count_traced("TRC " + v6(t) + " Start"), 1u) << t;
        // List handlers are counted by their End line, because the two that map nothing trace no
        // Start.
        EXPECT_EQ(count_traced("TRC __list_" + v6(t) + " End"), 1u) << t;
    }
    for (const auto &t : v6_leaves()) {
        EXPECT_EQ(count_traced("TRC " + v6(t) + " Start"), 1u) << t;
        EXPECT_EQ(count_traced("TRC __leaf_" + v6(t) + " Start"), 1u) << t;
        EXPECT_EQ(count_traced("TRC __leaf_" + v6(t) + " End"), 1u) << t;
    }
    // The End of the hand-written handlers shows that the values in this tree were accepted by
    // each of them; a handler that refuses its value ends the walk with an error status.
    for (const auto &t : kV6Forwarding) EXPECT_EQ(count_traced("TRC man_leaf_" + v6(t) + " End"), 1u);
    for (const auto &t : kV6When)
        EXPECT_EQ(count_traced("TRC cont_" + v6(t) + "_handle_when End"), 1u) << t;
    // Each tag in the tree is known to its parent, so neither the fallback for unknown tags nor an
    // augment hook may have run.
    for (const auto &l : traces()) {
        EXPECT_EQ(l.find("Unsupported tag"), std::string::npos) << l;
        EXPECT_EQ(l.find("_parse_augments"), std::string::npos) << l;
    }
    // Only the access list maps; options, masks, prefix lists and log-update add nothing.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "/access-lists/acl\t-\t-\t1",
                           kAce + "\t-\t-\t1",
                           kAce + "/rule-name\t10\t-\t0",
                           kAce + "/actions/permit\t-\t-\t0",
                           kAce + "/matches/protocol\t6\t-\t0",
                           kAce + "/matches/source-ipv6-network\t2001:db8::/::ff\t-\t0",
                           kAce + "/matches/destination-ipv6-network\t2001:db8::1/::\t-\t0",
                           kAce + "/matches/source-port-range/lower-port\t1\t-\t0",
                           kAce + "/matches/source-port-range/upper-port\t2\t-\t0",
                           kAce + "/matches/destination-port-range/lower-port\t3\t-\t0",
                           kAce + "/matches/destination-port-range/upper-port\t4\t-\t0",
                           kAce + "/matches/dscp\t46\t-\t0",
                           // The key comes after the entries in this tree.
                           "/access-lists/acl/acl-name\tall\t-\t0",
                           "/access-lists/acl/acl-type\tipv6-acl\t-\t0",
                       }));
    // After the entry the current list stays the entry list while "name" is walked.
    EXPECT_EQ(current_list_calls().back(), kV6EntryPath);
    // Checks after a complete walk that what was registered on the way down has been taken back on
    // the way up.
    expect_balanced();
}

TEST_F(NativeV6Walk, EachFunctionTracesUnderItsOwnName) {
    // A small tree that takes several routes at once: a mapped list with its key, a list entry
    // with no children, and a foreign child that the root does not know.
    EXPECT_EQ(walk(v6cfg("<accesses><access><name>a</name></access></accesses>"
                         "<prefixes><prefix/></prefixes><colour xmlns=\"urn:example:other\"/>")),
              EOK);
    const std::string r = v6("");
    const std::string man = "man_leaf_" + v6("_access_name");
    // The order follows from the walk. A walker traces Start, runs the handler of its own node,
    // then visits the children, and traces End last. So a handler's lines close before the first
    // child begins, while the walker's End comes after the last one.
    const std::vector<std::string> want = {
        "TRC " + r + " Start",
        "TRC __cont_" + r + " Start",
        "TRC __cont_" + r + " End",
        "TRC " + v6("_accesses") + " Start",
        "TRC __cont_" + v6("_accesses") + " Start",
        "TRC __cont_" + v6("_accesses") + " No mapping done for this node",
        "TRC __cont_" + v6("_accesses") + " End",
        "TRC " + v6("_accesses_access") + " Start",
        "TRC __list_" + v6("_accesses_access") + " Start",
        "TRC __list_" + v6("_accesses_access") + " End",
        "TRC " + v6("_access_name") + " Start",
        "TRC __leaf_" + v6("_access_name") + " Start",
        "TRC " + man + " Start",
        "TRC " + man + " End",
        "TRC __leaf_" + v6("_access_name") + " End",
        "TRC " + v6("_access_name") + " End",
        "TRC " + v6("_accesses_access") + " End",
        "TRC " + v6("_accesses") + " End",
        "TRC " + v6("_prefixes") + " Start",
        "TRC __cont_" + v6("_prefixes") + " Start",
        "TRC __cont_" + v6("_prefixes") + " End",
        "TRC " + v6("_prefixes_prefix") + " Start",
        "ERR " + v6("_prefixes_prefix") + " No keys specified with a list node.",
        // The no-op list handler traces only "End".
        "TRC __list_" + v6("_prefixes_prefix") + " End",
        "TRC " + v6("_prefixes_prefix") + " End",
        "TRC " + v6("_prefixes") + " End",
        // A foreign child the root does not know goes to the root's hook.
        "TRC __" + r + "_parse_augments Start",
        "TRC __" + r + "_parse_augments End",
        "TRC " + r + " End",
    };
    // The whole list is compared, so an extra line fails the test just as a missing or misplaced
    // one does. The ERR line of the childless prefix is only a report: its handler still runs and
    // the walk ends with EOK.
    EXPECT_EQ(traces(), want);
    // Every trace line has its log line, at the same level.
    EXPECT_EQ(vmk::testing::log_lines().size(), want.size());
}

TEST_F(NativeV6Walk, ChildrenAreVisitedInArrayOrderAndDispatchedByTagAlone) {
    // The namespace is put on known tags (name, grant, routing) and on unknown ones (colour,
    // shade). The known ones must be handled as if they were the model's own; only the unknown
    // ones may reach a hook.
    const std::string other = " xmlns=\"urn:example:other\"";
    EXPECT_EQ(
        walk(v6cfg("<accesses><access><name" + other + ">a</name><access-list-entries>" +
                   entry("<remark>r</remark><sequence-number>10</sequence-number>"
                         "<grant" + other + ">deny</grant>"
                         "<sequence-str>x</sequence-str><sequence_str>10</sequence_str>"
                         "<colour" + other + ">blue</colour>"
                         "<next-hop><next-hop>2001:db8::1</next-hop><next-hop-3><next-hop>"
                         "2001:db8::3</next-hop></next-hop-3></next-hop>"
                         "<header-flags><routing" + other + ">true</routing><shade" + other +
                         "/><authen>true</authen></header-flags>"
                         "<tcp><tcp-bits-mask>1</tcp-bits-mask><tcp-bits>2</tcp-bits></tcp>"
                         "<protocol>udp</protocol>") +
                   "</access-list-entries></access></accesses>"
                   "<log-update/><prefixes/>")),
        EOK);
    // remark first, then the rest; the foreign grant and name map as their own.
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl/acl-name",
                                        "/access-lists/acl/acl-type", kAce, kAce + "/rule-name",
                                        kAce + "/actions/deny", kAce + "/matches/protocol"}));
    // Works on a copy of the trace lines. The helper below gives the position of a line, and a
    // line that is not found gets the position after the last one, so a missing first line cannot
    // pass the comparison that follows.
    auto t = traces();
    auto at = [&](const std::string &l) { return std::find(t.begin(), t.end(), l) - t.begin(); };
    // In this tree remark stands before sequence-number. The remark adds nothing to the output, so
    // the order of the two can only be seen in the traces.
    EXPECT_LT(at("TRC __leaf_" + v6("_accesslistentry_remark") + " Start"),
              at("TRC __leaf_" + v6("_accesslistentry_sequencenumber") + " Start"));
    const std::string entry_walker = v6("_accesslistentries_accesslistentry");
    // "sequence-str" is an unknown tag of the model here; "sequence_str" its leaf.
    EXPECT_EQ(count_traced("TRC " + entry_walker + " Unsupported tag. Ignoring."), 1u);
    EXPECT_TRUE(traced("TRC __leaf_" + v6("_accesslistentry_sequence_str") + " End"));
    // The count is one although two children of the entry are foreign: colour is unknown and goes
    // to the hook, while the foreign grant has a tag the walker knows and goes to its leaf
    // wrapper.
    EXPECT_EQ(count_traced("TRC __" + entry_walker + "_parse_augments Start"), 1u);
    // Under next-hop a "next-hop" leaf is none of its children; in next-hop-3 it is.
    EXPECT_EQ(count_traced("TRC " + v6("_accesslistentry_nexthop") + " Unsupported tag. Ignoring."),
              1u);
    EXPECT_TRUE(traced("TRC " + v6("_nexthop3_nexthop") + " Start"));
    // A known foreign tag reaches its wrapper; an unknown one the container's hook.
    EXPECT_TRUE(traced("TRC " + v6("_headerflags_routing") + " Start"));
    EXPECT_TRUE(traced("TRC __" + v6("_accesslistentry_headerflags") + "_parse_augments End"));
    EXPECT_TRUE(traced("TRC " + v6("_headerflags_authen") + " End"));
    // The mask comes before the bits in the input. Both are reached, so the walker does not depend
    // on the order in which the leaves are given.
    EXPECT_TRUE(traced("TRC " + v6("_tcp_tcpbitsmask") + " Start"));
    EXPECT_TRUE(traced("TRC " + v6("_tcp_tcpbits") + " Start"));
    // The root's children in array order, not in the order its table tries them.
    std::vector<std::string> h = hierarchy();
    // Same kind of lookup, over the hierarchy events. The input order is accesses, log-update,
    // prefixes, and a walker that searched for its children by tag in turn could bring them in
    // another order.
    auto pos = [&](const std::string &e) { return std::find(h.begin(), h.end(), e) - h.begin(); };
    EXPECT_LT(pos("+accesses@1"), pos("+log-update@1"));
    EXPECT_LT(pos("+log-update@1"), pos("+prefixes@1"));
    expect_balanced();
}

TEST_F(NativeV6Walk, NestedListsAreNamedAndKeptOnTheOutputListWhileWalked) {
    // Two entries in one access list, followed by a prefix list with one entry, so the test sees
    // both siblings of one list and lists nested in each other.
    EXPECT_EQ(walk(v6cfg(access6("a", entry("<sequence-number>1</sequence-number>") +
                                          entry("<sequence-number>2</sequence-number>")) +
                         "<prefixes><prefix><name>p</name><prefix-list-entries><prefix-list-entry>"
                         "<prefix>2001:db8::</prefix></prefix-list-entry></prefix-list-entries>"
                         "</prefix></prefixes>")),
              EOK);
    // The path is announced once for each entry and not once for each list, which is why the entry
    // path stands there twice. It is the path of the native model, without keys.
    EXPECT_EQ(current_list_calls(),
              (std::vector<std::string>{
                  kV6AccessPath, kV6EntryPath, kV6EntryPath,
                  "/ipv6-acl-and-prefix-list/prefixes/prefix",
                  "/ipv6-acl-and-prefix-list/prefixes/prefix/prefix-list-entries/"
                  "prefix-list-entry"}));
    // Five again, but made up in another way: one access list, two entries, one prefix and one
    // prefix-list entry.
    EXPECT_EQ(vmk::testing::output_list_adds(), 5u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 5u);
    // "+" is a node being registered and "-" the same node being taken back. List entries carry @2
    // and containers @1. Children close before their parent, as on a stack, and the first
    // access-list entry is closed before the second is opened. Leaves do not appear.
    const std::vector<std::string> want = {"+ipv6-acl-and-prefix-list@1",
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
                                           "-ipv6-acl-and-prefix-list"};
    EXPECT_EQ(hierarchy(), want);
    expect_balanced();
}

// One input and the paths it should add, in order. The text in what only names the case in a
// failure message.
struct EmptyCase {
    const char *what;
    std::string xml;
    std::vector<std::string> paths;
};

TEST_F(NativeV6Walk, EmptyContainersYieldTheirIetfContainersWhereTheyHaveOne) {
    // What an entry with sequence number 1 in an access list named "a" adds before any further
    // child is looked at. Cases built inside such an entry expect these five paths first.
    const std::vector<std::string> head = {"/access-lists/acl", "/access-lists/acl/acl-name",
                                           "/access-lists/acl/acl-type", kAce,
                                           kAce + "/rule-name"};
    // Places the tested element after the sequence number of a valid entry, so that anything added
    // beyond the head comes from that element.
    auto in_entry = [](const std::string &inner) {
        return v6cfg(access6("a", entry("<sequence-number>1</sequence-number>" + inner)));
    };
    // Takes its argument by value and puts the head in front of it. An empty tail therefore means
    // that the element under test adds nothing.
    auto with_head = [&](std::vector<std::string> tail) {
        tail.insert(tail.begin(), head.begin(), head.end());
        return tail;
    };
    // An empty container adds its IETF counterpart if it has one: "accesses" gives
    // "/access-lists", and an empty source-port gives the source-port range. Containers without a
    // counterpart add nothing. In the last case the foreign child makes the child count 1, so
    // "/access-lists" is not added although no child maps either.
    const std::vector<EmptyCase> cases = {
        {"accesses", v6cfg("<accesses/>"), {"/access-lists"}},
        {"access-list-entries",
         v6cfg("<accesses><access><name>a</name><access-list-entries/></access></accesses>"),
         {"/access-lists/acl", "/access-lists/acl/acl-name", "/access-lists/acl/acl-type",
          "/access-lists/acl/access-list-entries"}},
        {"source-port", in_entry("<source-port/>"), with_head({kAce + "/matches/source-port-range"})},
        {"destination-port", in_entry("<destination-port/>"),
         with_head({kAce + "/matches/destination-port-range"})},
        {"the rest",
         in_entry("<source-network/><destination-network/><icmp/><tcp/><packet-length/>"
                  "<time-to-live/><next-hop><next-hop-1/></next-hop><header-flags/>"),
         with_head({})},
        {"root, prefixes and log-update", v6cfg("<prefixes/><log-update/>"), {}},
        {"no children at all", v6cfg(""), {}},
        // A container whose only child is foreign still counts that child.
        {"accesses with a foreign child", v6cfg("<accesses><x xmlns=\"urn:other\"/></accesses>"),
         {}},
    };
    for (const auto &c : cases) {
        // An empty container is valid input, so the status is EOK even where nothing at all is
        // added.
        vmk::testing::reset();
        EXPECT_EQ(walk(c.xml), EOK) << c.what;
        EXPECT_EQ(call_paths(), c.paths) << c.what;
        expect_balanced();
    }
    vmk::testing::reset();
    // Walks the first case once more, since the loop looked only at the added paths, and checks
    // that the container took the branch for a node without children.
    EXPECT_EQ(walk(v6cfg("<accesses/>")), EOK);
    EXPECT_TRUE(traced("TRC __cont_" + v6("_accesses") + " No subtrees"));
}

// ---- failures ------------------------------------------------------------

TEST_F(NativeV6Walk, NoOutputTreeOrNoNodeIsRefusedAtTheRoot) {
    load(kExample);
    // Calls the root walker directly instead of through the walk helper, so that either argument
    // can be null while the rest stays valid.
    auto root = fn<walk_fn>(kV6Root.c_str());
    EXPECT_EQ(root(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(root(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(vmk::testing::error_path_marks(), 2u);
    // No node may have been registered: the arguments are tested before the hierarchy is touched,
    // so the early return has nothing to undo.
    EXPECT_TRUE(hierarchy_events().empty());
    const std::string r = v6("");
    EXPECT_EQ(traces(), (std::vector<std::string>{"TRC " + r + " Start",
                                                  "ERR " + r + " Invalid arguments passed!",
                                                  "TRC " + r + " Start",
                                                  "ERR " + r + " Invalid arguments passed!"}));
}

// The child index counts from 0 in the node's children array. In packet-length, child 1 is
// packet-length-min, so the operator before it is still visited and the maximum after it is not.
struct TaglessCase {
    std::string parent;  // path below the root of the node whose child loses its tag
    unsigned child;
    std::string walker;             // the walker that logs it
    std::string visited;            // a sibling before it, still handed on
    std::string not_visited;        // a sibling after it, not visited
    std::vector<std::string> ends;  // walkers that still trace "End"
};

// The three cases break the walk at different depths: a leaf in a container of the entry, a leaf
// two containers down, and a container directly in the entry. The entry always begins with
// sequence-number and ends with grant.
TEST_F(NativeV6Walk, ChildWithoutTagEndsTheWalkAndEveryWalkerUnwinds) {
    const std::string ent = "accesses/access/access-list-entries/access-list-entry";
    const std::string xml = v6cfg(access6(
        "a", entry("<sequence-number>1</sequence-number>"
                   "<packet-length><packet-length-operator>range</packet-length-operator>"
                   "<packet-length-min>1</packet-length-min><packet-length-max>9</packet-length-max>"
                   "</packet-length>"
                   "<next-hop><next-hop-3><next-hop>::1</next-hop><vrf-name>v</vrf-name>"
                   "</next-hop-3></next-hop><grant>permit</grant>")));
    const std::vector<TaglessCase> cases = {
        {ent + "/packet-length", 1, v6("_accesslistentry_packetlength"),
         "TRC " + v6("_packetlength_packetlengthoperator") + " End",
         "TRC " + v6("_packetlength_packetlengthmax") + " Start",
         {v6("_accesslistentry_packetlength"), v6("_accesslistentries_accesslistentry"), v6("")}},
        {ent + "/next-hop/next-hop-3", 0, v6("_nexthop_nexthop3"),
         "TRC " + v6("_accesslistentry_packetlength") + " End",
         "TRC " + v6("_nexthop3_vrfname") + " Start",
         {v6("_nexthop_nexthop3"), v6("_accesslistentry_nexthop"), v6("")}},
        {ent, 1, v6("_accesslistentries_accesslistentry"),
         "TRC " + v6("_accesslistentry_sequencenumber") + " End",
         "TRC " + v6("_accesslistentry_nexthop") + " Start",
         {v6("_accesslistentries_accesslistentry"), v6("_accesses_access"), v6("")}},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        // The tree is loaded again for each case, because the step below damages it and the damage
        // of one case must not reach the next.
        load(xml);
        vmk_datatree_node *n = find(data->root(), c.parent);
        ASSERT_NE(n, nullptr) << c.parent;
        // Only the tag is removed; the child stays in the array and in the count. The walker can
        // therefore find the fault only on reaching this child, after the siblings before it have
        // been handled.
        n->children[c.child].tag = nullptr;
        EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED) << c.parent;
        EXPECT_TRUE(traced("ERR " + c.walker + " Tag name is not available!")) << c.parent;
        EXPECT_TRUE(traced(c.visited)) << c.parent;
        EXPECT_FALSE(traced(c.not_visited)) << c.parent;
        // The failed status travels up through every enclosing walker, and each of those checked
        // still traces its End. An early return that skipped the end of a walker would also leave
        // its registrations behind.
        for (const auto &w : c.ends) EXPECT_TRUE(traced("TRC " + w + " End")) << c.parent << w;
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
        // Grant is the last child of the entry and lies behind the broken node in all three cases.
        // It must stay unvisited even where the failure happened two levels further down.
        EXPECT_FALSE(traced("TRC __leaf_" + v6("_accesslistentry_grant") + " Start"));
        expect_balanced();
    }
}

// Covers each sort of walker that has children: a list entry, a container in an entry, a nested
// container, a container that maps, and the prefix and log-update nodes that do not map.
TEST_F(NativeV6Walk, ChildrenAnnouncedButMissingEndTheWalkBeforeRegistering) {
    const std::string ent = "accesses/access/access-list-entries/access-list-entry";
    for (const std::string &path :
         {ent, ent + "/source-port", ent + "/next-hop/next-hop-2", std::string("accesses"),
          std::string("prefixes/prefix"), std::string("log-update")}) {
        vmk::testing::reset();
        load(kEveryNode);
        vmk_datatree_node *n = find(data->root(), path);
        ASSERT_NE(n, nullptr) << path;
        // The pointer is cleared and the child count is left as it was, so the node claims
        // children it cannot show. That differs from an empty container, whose count is 0 and
        // which is accepted.
        n->children = nullptr;
        EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED) << path;
        EXPECT_TRUE(has_error("Failed to get subtrees!")) << path;
        // Compares node pointers, so it holds for this very node and not just for its tag. The
        // check for children comes before the registration, while the parents above it are
        // registered and must be taken back.
        for (const auto &e : hierarchy_events()) EXPECT_NE(e.node, n) << path;
        expect_balanced();
    }
}

TEST_F(NativeV6Walk, EntryWithoutChildrenIsStillHandled) {
    // Both entries are empty, but the prefix around the second has a child and no name. It causes
    // no message of its own, which shows that the message depends on having no children and not on
    // finding the key.
    EXPECT_EQ(walk(v6cfg(access6("a", "<access-list-entry/>") +
                         "<prefixes><prefix><prefix-list-entries><prefix-list-entry/>"
                         "</prefix-list-entries></prefix></prefixes>")),
              EOK);
    EXPECT_EQ(count_traced("ERR " + v6("_accesslistentries_accesslistentry") +
                           " No keys specified with a list node."),
              1u);
    EXPECT_EQ(count_traced("ERR " + v6("_prefixlistentries_prefixlistentry") +
                           " No keys specified with a list node."),
              1u);
    // The entry itself is still added, and as nothing stands inside it, that is the last call of
    // the walk.
    EXPECT_EQ(call_paths().back(), kAce);
    // Four list entries are walked: the access list, its entry, the prefix and its entry. The
    // empty ones are put on the output list and taken off like the others.
    EXPECT_EQ(vmk::testing::output_list_adds(), 4u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 4u);
    expect_balanced();
}

TEST_F(NativeV6Walk, CurrentListFailureSkipsHandlerAndChildrenButNotTheOutputList) {
    // The list whose announcement is made to fail, and the paths added before the walk gets there.
    struct Case {
        std::string list;
        std::vector<std::string> paths;
    };
    // In the example the prefix list comes first, so a failure there leaves no paths at all. A
    // failure at the access-list entry comes later, after the access list has added itself, its
    // name and its type.
    for (const Case &c :
         {Case{kV6EntryPath,
               {"/access-lists/acl", "/access-lists/acl/acl-name", "/access-lists/acl/acl-type"}},
          Case{"/ipv6-acl-and-prefix-list/prefixes/prefix", {}}}) {
        vmk::testing::reset();
        vmk::testing::fail_current_list(c.list, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(walk(kExample), VMK_MAP_ERR_NO_MEMORY) << c.list;
        EXPECT_EQ(call_paths(), c.paths) << c.list;
        // Adds and removes must match even on failure, because the entry is on the output list
        // before its path is announced. An early return between the two would leave it there.
        EXPECT_EQ(vmk::testing::output_list_adds(), vmk::testing::output_list_removes());
        expect_balanced();
    }
    // The prefix list's failure ends the walk before the access lists.
    EXPECT_EQ(vmk::testing::output_list_adds(), 1u);
    EXPECT_FALSE(traced("TRC __list_" + v6("_prefixes_prefix") + " End"));
}

TEST_F(NativeV6Walk, FailedListAddKeepsTheEntrysChildrenFromBeingWalked) {
    load(kExample);
    // The call numbers follow kExampleCalls: 1 is the access list, 2 its name, 3 its type and 4
    // the first entry.
    vmk::testing::fail_add_path(4, VMK_MAP_ERR_NO_MEMORY);  // the first ace
    EXPECT_EQ(run_root(), VMK_MAP_ERR_NO_MEMORY);
    auto lines = calls();
    // The failing call is recorded as well, so there are four lines and not three, and the last
    // one is the add that failed.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), kAce + "\t-\t-\t1");
    // The children would be added below an entry that does not exist in the output, so the walker
    // must stop after the failed handler, before its first child.
    EXPECT_FALSE(traced("TRC " + v6("_accesslistentry_sequencenumber") + " Start"));
    EXPECT_EQ(vmk::testing::output_list_adds(), vmk::testing::output_list_removes());
    expect_balanced();
}

TEST_F(NativeV6Walk, OutputListThatWrapsOrRefusesIsKeptBalanced) {
    load(kExample);
    // The first list entered takes the count past 255. Each entry must still be removed once, and
    // the count has to come back to the value it started from.
    session->state()->output_list_count = 255;
    EXPECT_EQ(run_root(), EOK);
    EXPECT_EQ(vmk::testing::output_list_adds(), 5u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 5u);
    // Ending at the starting value shows that the removes undid the adds one for one. A walker
    // that judged by the count whether it had added its entry could go wrong at the wrap.
    EXPECT_EQ(session->state()->output_list_count, 255u);

    vmk::testing::reset();
    // With every add to the output list refused, the walker must remember that its entry was not
    // accepted and must not remove it. The refusal does not end the walk: status and mapped calls
    // are the same as in an ordinary run.
    vmk::testing::refuse_output_list(true);
    EXPECT_EQ(walk(kExample), EOK);
    EXPECT_EQ(vmk::testing::output_list_removes(), 0u);
    EXPECT_EQ(calls(), kExampleCalls);
}

// ---- every call site its own ------------------------------------------------

TEST_F(NativeV6Walk, EachFunctionKeepsItsOwnLogSiteWords) {
    // Uses the tree that reaches each node once, so that every function has logged from its usual
    // places by the time the sites are counted.
    EXPECT_EQ(walk(kEveryNode), EOK);
    // The sum below comes to 2 * 202 - 2 + 4 = 406. A function that gains or loses a trace line on
    // this path changes the count, as does a node added to the model, and the terms have to
    // follow.
    size_t sites = expect_own_site_words();
    // Start and End of 23 walkers, 69 leaf wrappers, 92 node handlers (the
    // two no-op list handlers only End), 14 hand-written handlers and 4
    // when-handlers, and "No mapping done for this node" of the 4 mapping
    // containers that have children here.
    EXPECT_EQ(sites, 2u * (23 + 69 + 92 + 14 + 4) - 2 + 4);
}

// ---- the examples through the host -----------------------------------------

class NativeV6Host : public HostRun {};

TEST_F(NativeV6Host, ExamplesReadBackAndRefuseAsTheyShow) {
    Result r = run("--kind get-config " YMAP_SOURCE_DIR "/examples/ipv6-config.xml");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(last_line(r.err), "status: 0x00000000 EOK");
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // output begins with the text. The type is printed before the name although the walk adds the
    // name first.
    EXPECT_EQ(r.out.rfind("<access-lists xmlns=\"" IETF_ACL_NS
                          "\">\n  <acl>\n    <acl-type>ipv6-acl</acl-type>\n"
                          "    <acl-name>edge6-in</acl-name>\n",
                          0),
              0u)
        << r.out;
    for (const char *frag :
         {"<source-ipv6-network>2001:db8:10::/64</source-ipv6-network>",
          "<destination-ipv6-network>2001:db8::80/128</destination-ipv6-network>",
          "<upper-port>123</upper-port>", "<deny/>", "<dscp>46</dscp>"})
        EXPECT_NE(r.out.find(frag), std::string::npos) << frag;
    // The example holds a prefix list, but none of it may show in the output. The word does not
    // occur in the expected names either, so a plain search is enough.
    EXPECT_EQ(r.out.find("prefix"), std::string::npos);

    // The second example is refused in the middle of an entry. The calls format prints the adds
    // themselves, which shows how far the walk came before it stopped.
    r = run("--kind get-config --format calls --log " YMAP_SOURCE_DIR
            "/examples/ipv6-config-refused.xml");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(last_line(r.err), "status: 0xaaf2a000 VMK_MAP_ERR_INVALID_ARG");
    EXPECT_NE(r.err.find("ERR: VMK: ctx="), std::string::npos);
    EXPECT_NE(r.err.find("Invalid source operator type. Only equal and range is allowed."),
              std::string::npos);
    // Each line is a recorded call with the namespace as a further column. The list ends after the
    // protocol: the adds made before the refused source operator are still printed, and nothing
    // follows them.
    std::string want;
    for (const char *l : {"/access-lists/acl\t-\t-\t1", "/access-lists/acl/acl-name\tedge6-out\t-\t0",
                          "/access-lists/acl/acl-type\tipv6-acl\t-\t0",
                          "/access-lists/acl/access-list-entries/ace\t-\t-\t1",
                          "/access-lists/acl/access-list-entries/ace/rule-name\t10\t-\t0",
                          "/access-lists/acl/access-list-entries/ace/matches/protocol\t6\t-\t0"})
        want += std::string(l) + "\t" IETF_ACL_NS "\n";
    EXPECT_EQ(r.out, want);
}

// An IETF edit writes an IPv6 prefix as address and length; the native
// tree it prints, read back, gives the two prefixes as they were written.
TEST_F(NativeV6Host, PrefixesRoundTripThroughTheNativeModel) {
    // The lengths differ, 48 and 64, so a mix-up of source and destination would show.
    const char *src = "2001:db8::/48", *dst = "2001:db8:1:2::/64";
    std::string edit = file(
        "edit.xml", std::string("<access-lists xmlns=\"" IETF_ACL_NS "\"><acl><acl-type>ipv6-acl</acl-type>"
                                "<acl-name>v6</acl-name><access-list-entries><ace><rule-name>r1</rule-name>"
                                "<matches><source-ipv6-network>") +
                        src + "</source-ipv6-network><destination-ipv6-network>" + dst +
                        "</destination-ipv6-network></matches><actions><permit/></actions></ace>"
                        "</access-list-entries></acl></access-lists>");
    // Runs without a kind option, and so takes the host's default, which turns the IETF tree into
    // native edits. The printed result is the input of the second run, hence the assertion on the
    // exit code.
    Result native = run(edit);
    ASSERT_EQ(native.exit_code, 0) << native.err;
    // The length is written as plain digits in the wildcard element: "2001:db8::/48" is split at
    // the slash into the address and "48". Each leaf carries its own merge operation.
    for (const char *frag : {"<source-address nc:operation=\"merge\">2001:db8::</source-address>",
                             "<source-wild-card-bits nc:operation=\"merge\">48</source-wild-card-bits>",
                             "<destination-wild-card-bits nc:operation=\"merge\">64<"})
        EXPECT_NE(native.out.find(frag), std::string::npos) << frag << "\n" << native.out;
    // Feeds the native output back unchanged, with the operation attributes still on its leaves.
    // Reading joins the address and the length again, so "2001:db8::" and "48" give
    // "2001:db8::/48".
    Result back = run("--kind get-config " + file("native.xml", native.out));
    ASSERT_EQ(back.exit_code, 0) << back.err;
    EXPECT_NE(back.out.find(std::string("<source-ipv6-network>") + src + "</source-ipv6-network>"),
              std::string::npos)
        << back.out;
    EXPECT_NE(back.out.find(std::string("<destination-ipv6-network>") + dst + "</destination-ipv6-network>"),
              std::string::npos)
        << back.out;
}

}  // namespace

namespace {

using ymaptest::cont_fn;
using ymaptest::fn;
using ymaptest::kV6Prefix;
using ymaptest::walk_fn;

// The engine runs every walker and handler of the model; the assertion
// still names the source file that defines the function.
TEST(NativeV6Death, NullContextNamesTheFunctionsOwnSourceFile) {
    // The death message is matched as a regular expression. Between this start and the tail each
    // assertion puts "parser", "auto" or "man", the part of the file name that differs; the digits
    // in the tail stand for any line number.
    const std::string src =
        "^manageability/yang/framework/mapping/acl/src/"
        "ymap_ietf_access_control_list_zarvik_tav_qm_ipv6_acl_cfg_";
    const std::string tail = ": [0-9]+ NULL != ctx -- assertion failed\n";
    using when_fn = uint32_t (*)(vmk_map_ctx *, vmk_datatree_node *);
    // A node is passed while the output tree is null. The context must therefore be checked before
    // the other arguments, since the ordinary check would return an error status and the process
    // would not die.
    vmk_datatree_node n{};
    auto name = [](const std::string &t) { return kV6Prefix + t; };
    // The root walker and the augment hook below both report the parser file. Each assertion needs
    // its own statement, because the process that runs the call ends with it.
    ASSERT_DEATH(fn<walk_fn>(name("lvla_ipv6aclandprefixlist").c_str())(nullptr, &n, nullptr),
                 src + "parser" + tail);
    ASSERT_DEATH(fn<walk_fn>(name("lvla_ipv6aclandprefixlist_accesslistentry_headerflags"
                                  "_parse_augments")
                                 .c_str())(nullptr, &n, nullptr),
                 src + "parser" + tail);
    // Node handlers report the auto file. The list handler that follows gets null for all three
    // arguments: it ignores a missing node or output tree, but not a missing context.
    ASSERT_DEATH(fn<cont_fn>(name("cont_lvla_ipv6aclandprefixlist_accesses").c_str())(nullptr, &n,
                                                                                       0, nullptr),
                 src + "auto" + tail);
    ASSERT_DEATH(fn<walk_fn>(name("list_lvla_ipv6aclandprefixlist_prefixes_prefix").c_str())(
                     nullptr, nullptr, nullptr),
                 src + "auto" + tail);
    // The hand-written leaf handler and the when-handler both report the man file. The
    // when-handler takes only a context and a node, so it needs a function type of its own.
    ASSERT_DEATH(fn<walk_fn>(name("man_leaf_lvla_ipv6aclandprefixlist_sourceport_firstsourceport")
                                 .c_str())(nullptr, &n, nullptr),
                 src + "man" + tail);
    ASSERT_DEATH(fn<when_fn>(name("cont_lvla_ipv6aclandprefixlist_accesslistentry_tcp_handle_when")
                                 .c_str())(nullptr, &n),
                 src + "man" + tail);
}

}  // namespace
