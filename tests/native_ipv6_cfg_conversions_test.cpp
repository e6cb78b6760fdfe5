// The value conversions of native IPv6 configuration, through a walk of one
// entry: grants, protocol and DSCP keywords, addresses with their wild-card
// bits, ports under their operators, and the access-list name; and the
// hand-written handlers called on their own.
#include "native_ipv6_cfg_test.h"

namespace {

using namespace ymaptest;

// Turns small XML fragments into recorded add-path calls and compares these, with the status and
// traces, to what each value should become. The tables hand their fragments to check, which sets
// each one inside an entry of access list "a"; the string helpers below build the network and port
// fragments. Later tests make a chosen add fail, or skip the walk and call handlers directly with
// null or bare nodes. The recorder in vmk::testing is shared state, so the loops here reset it
// first, then load or arm a failure, then run, and only then read what was recorded.
class Conversions6 : public NativeV6Test {
protected:
    // A case's expected lines cover only what its own fragment adds. The lines for the list, its
    // name and type, and the entry, which the full comparisons further down spell out, are not
    // listed in the tables.
    void check(const std::vector<ConversionCase> &cases) {
        check_conversions([](const std::string &inner) { return v6cfg(access6("a", entry(inner))); },
                          cases);
    }
};

// A null address or wild-card leaves the whole leaf out, which is different from a leaf without
// text. The address is written first when both are given, so cases that need an empty leaf, a mask
// or the reverse order spell out their XML by hand.
std::string net(const char *container, const char *addr_tag, const char *addr,
                const char *wildcard_tag, const char *wildcard) {
    std::string s = std::string("<") + container + ">";
    if (addr) s += std::string("<") + addr_tag + ">" + addr + "</" + addr_tag + ">";
    if (wildcard)
        s += std::string("<") + wildcard_tag + ">" + wildcard + "</" + wildcard_tag + ">";
    return s + "</" + container + ">";
}
std::string src(const char *addr, const char *wildcard) {
    return net("source-network", "source-address", addr, "source-wild-card-bits", wildcard);
}
std::string dst(const char *addr, const char *wildcard) {
    return net("destination-network", "destination-address", addr, "destination-wild-card-bits",
               wildcard);
}

// An expected line has four tab-separated fields: path, value, operation and a final digit. A dash
// stands for no value or no operation; the digit is 1 on the list and entry lines and 0 on the
// leaves.
TEST_F(Conversions6, AddressesTakeTheirWildCardBitsAsWritten) {
    // The prefix ends in the tab after the path, so a case appends just the value and the
    // remaining fields.
    const std::string s = kAce + "/matches/source-ipv6-network\t";
    const std::string d = kAce + "/matches/destination-ipv6-network\t";
    // The lengths sit on both sides of the 99-character limit. 95 characters plus "/128" make 99
    // and fit, while 96 make 100 and do not. For the wild-card side "2001:db8::/" takes 11
    // characters, so 88 more make 99 and 89 make 100.
    const std::string a95(95, 'a'), a96(96, 'a'), w88(88, 'f'), w89(89, 'f');
    // An address alone gets "/128"; with wild-card text it gets a slash and that text, even when
    // the text is no valid mask, such as "not bits". An address that does not fit still gives an
    // EOK walk and a line for the network, with a dash as value.
    check({
        {src("2001:db8::", "::ffff:ffff:ffff:ffff"), EOK,
         {s + "2001:db8::/::ffff:ffff:ffff:ffff\t-\t0"}},
        {src("2001:db8::1", nullptr), EOK, {s + "2001:db8::1/128\t-\t0"}},
        // Nothing is computed from the wild-card text: it is appended unchanged.
        {src("2001:db8::", "0.0.0.255"), EOK, {s + "2001:db8::/0.0.0.255\t-\t0"}},
        {src("2001:db8::", "64"), EOK, {s + "2001:db8::/64\t-\t0"}},
        {src("fe80::", "not bits"), EOK, {s + "fe80::/not bits\t-\t0"}},
        {src("2001:db8::", "::") + dst("2001:db8:1::", "::ff"), EOK,
         {s + "2001:db8::/::\t-\t0", d + "2001:db8:1::/::ff\t-\t0"}},
        // One network's wild-card bits do not reach the other.
        {src("2001:db8::", "::ffff") + dst("2001:db8::9", nullptr), EOK,
         {s + "2001:db8::/::ffff\t-\t0", d + "2001:db8::9/128\t-\t0"}},
        // Wild-card bits before the address are found all the same; a mask is dropped.
        {"<destination-network><destination-wild-card-bits>::f</destination-wild-card-bits>"
         "<destination-mask>ffff::</destination-mask>"
         "<destination-address>2001:db8::</destination-address></destination-network>",
         EOK, {d + "2001:db8::/::f\t-\t0"}},
        {"<source-network><source-address>2001:db8::</source-address>"
         "<source-mask>ffff:ffff::</source-mask></source-network>",
         EOK, {s + "2001:db8::/128\t-\t0"}},
        // A wild-card leaf without text counts as none.
        {"<source-network><source-address>::1</source-address><source-wild-card-bits/>"
         "</source-network>",
         EOK, {s + "::1/128\t-\t0"}},
        // The wild-card bits count only beside an address.
        {src(nullptr, "::ffff"), EOK, {}},
        // No address text: the network without a value, never "/128" alone.
        {"<source-network><source-address/><source-wild-card-bits>::f</source-wild-card-bits>"
         "</source-network>",
         EOK, {s + "-\t-\t0"}},
        // 99 characters fit the 100-byte text; one more and the network is
        // added without a value, never cut short.
        {src(a95.c_str(), nullptr), EOK, {s + a95 + "/128\t-\t0"}},
        {src(a96.c_str(), nullptr), EOK, {s + "-\t-\t0"}},
        {dst("2001:db8::", w88.c_str()), EOK, {d + "2001:db8::/" + w88 + "\t-\t0"}},
        {dst("2001:db8::", w89.c_str()), EOK, {d + "-\t-\t0"}},
        {src(std::string(120, '1').c_str(), "::"), EOK, {s + "-\t-\t0"}},
        // The wild-card leaf itself maps nothing.
        {"<source-network><source-wild-card-bits>::</source-wild-card-bits></source-network>"
         "<destination-network><destination-wild-card-bits>::</destination-wild-card-bits>"
         "</destination-network>",
         EOK, {}},
    });
}

// The operator is written ahead of the ports, and a null one leaves its leaf out. The ports come
// as ready XML so that a case can give none, one or both of them.
std::string port(const char *container, const char *op_tag, const char *op,
                 const std::string &ports) {
    std::string s = std::string("<") + container + ">";
    if (op) s += std::string("<") + op_tag + ">" + op + "</" + op_tag + ">";
    return s + ports + "</" + container + ">";
}
std::string sport(const char *op, const std::string &ports) {
    return port("source-port", "source-operator", op, ports);
}
std::string dport(const char *op, const std::string &ports) {
    return port("destination-port", "destination-operator", op, ports);
}

// The first port accepts "equal" or "range", the second only "range". The match is exact, so
// "Equal" and "range " with a trailing blank are refused like a missing operator.
TEST_F(Conversions6, PortsMapOnlyUnderTheirOperatorsOnBothSides) {
    const std::string lo = kAce + "/matches/source-port-range/lower-port\t";
    const std::string hi = kAce + "/matches/source-port-range/upper-port\t";
    const std::string dlo = kAce + "/matches/destination-port-range/lower-port\t";
    const std::string dhi = kAce + "/matches/destination-port-range/upper-port\t";
    // Service names become numbers (www 80, bgp 179, ldp 646), while numeric text such as 1024 or
    // 22 passes through as it is.
    const std::string first = "<first-source-port>www</first-source-port>";
    const std::string second = "<second-source-port>1024</second-source-port>";
    const std::string dfirst = "<first-destination-port>22</first-destination-port>";
    const std::string dsecond = "<second-destination-port>bgp</second-destination-port>";
    // The message depends on the side and on which port leaf is refused, not on the operator
    // found: "equal" above a second port gives the "Only range" text, and so does no operator at
    // all.
    const char *s1 = "Invalid source operator type. Only equal and range is allowed.";
    const char *s2 = "Invalid source operator type. Only range is allowed.";
    const char *d1 = "Invalid destination operator type. Only equal and range is allowed.";
    const char *d2 = "Invalid destination operator type. Only range is allowed.";
    const uint32_t refused = VMK_MAP_ERR_INVALID_ARG;
    // In the case with both sides, the source range adds 80, the destination "equal" adds 22, and
    // then the second destination port is refused. Two lines therefore stand beside an error
    // status, because earlier adds are not taken back.
    check({
        {sport("equal", first), EOK, {lo + "80\t-\t0"}},
        {sport("range", first + second), EOK, {lo + "80\t-\t0", hi + "1024\t-\t0"}},
        {sport("range", "<second-source-port>ldp</second-source-port>"), EOK, {hi + "646\t-\t0"}},
        {sport("range", "<first-source-port>8080</first-source-port>"), EOK, {lo + "8080\t-\t0"}},
        {sport("equal", second), refused, {}, s2},
        {sport(nullptr, first), refused, {}, s1},
        {sport(nullptr, second), refused, {}, s2},
        {sport("Equal", first), refused, {}, s1},
        {sport("lt", first), refused, {}, s1},
        {sport("range ", second), refused, {}, s2},
        {"<source-port><source-operator/>" + first + "</source-port>", refused, {}, s1},
        {dport("equal", dfirst), EOK, {dlo + "22\t-\t0"}},
        {dport("range", dfirst + dsecond), EOK, {dlo + "22\t-\t0", dhi + "179\t-\t0"}},
        {dport(nullptr, dfirst), refused, {}, d1},
        {dport("neq", dfirst), refused, {}, d1},
        {dport("equal", dsecond), refused, {}, d2},
        {dport(nullptr, dsecond), refused, {}, d2},
        // The refusal ends the walk; what was added before it stays.
        {sport("equal", first + second) + "<grant>permit</grant>", refused, {lo + "80\t-\t0"}, s2},
        {sport("range", first) + dport("equal", dfirst + dsecond), refused,
         {lo + "80\t-\t0", dlo + "22\t-\t0"}, d2},
        // A refused first port: its sibling is not visited.
        {sport("gt", first + second), refused, {}, s1},
        // A port without value is mapped without one.
        {sport("equal", "<first-source-port/>"), EOK, {lo + "-\t-\t0"}},
        // Operators alone map nothing.
        {sport("range", "") + dport("equal", ""), EOK, {}},
    });
    // A refusal still traces "End".
    walk(v6cfg(access6("a", entry("<sequence-number>1</sequence-number>" +
                                  dport("equal", dsecond)))));
    // This sets an operator refusal apart from the refusal of null arguments tested further down,
    // which stops after its error line and traces no "End".
    EXPECT_TRUE(traced("TRC man_leaf_" + v6("_destinationport_seconddestinationport") + " End"));
}

// Grant takes exactly "permit" or "deny", and other text adds nothing while the walk still returns
// EOK. Protocol and DSCP translate the keywords they know and map a leaf without text as a path
// without value; a protocol name with no translation, such as "TCP" or "ipv6-icmp", is passed on
// as written. Assured-forwarding names follow 8 times the class plus 2 times the drop precedence,
// so af41 is 32 + 2 = 34.
TEST_F(Conversions6, GrantProtocolAndDscp) {
    const std::string proto = kAce + "/matches/protocol\t";
    const std::string dscp = kAce + "/matches/dscp\t";
    check({
        {"<grant>deny</grant>", EOK, {kAce + "/actions/deny\t-\t-\t0"}},
        {"<grant>permit</grant>", EOK, {kAce + "/actions/permit\t-\t-\t0"}},
        {"<grant>Permit</grant>", EOK, {}},
        {"<grant>DENY</grant>", EOK, {}},
        {"<grant>deny </grant>", EOK, {}},
        {"<grant>permitted</grant>", EOK, {}},
        {"<grant/>", EOK, {}},
        {"<protocol>tcp</protocol>", EOK, {proto + "6\t-\t0"}},
        {"<protocol>udp</protocol>", EOK, {proto + "17\t-\t0"}},
        {"<protocol>sctp</protocol>", EOK, {proto + "132\t-\t0"}},
        {"<protocol>58</protocol>", EOK, {proto + "58\t-\t0"}},
        {"<protocol>ipv6-icmp</protocol>", EOK, {proto + "ipv6-icmp\t-\t0"}},
        {"<protocol>TCP</protocol>", EOK, {proto + "TCP\t-\t0"}},
        {"<protocol/>", EOK, {proto + "-\t-\t0"}},
        {"<dscp>ef</dscp>", EOK, {dscp + "46\t-\t0"}},
        {"<dscp>af41</dscp>", EOK, {dscp + "34\t-\t0"}},
        {"<dscp>default</dscp>", EOK, {dscp + "0\t-\t0"}},
        {"<dscp>63</dscp>", EOK, {dscp + "63\t-\t0"}},
        {"<dscp/>", EOK, {dscp + "-\t-\t0"}},
        // DSCP is a leaf here: a container of the IPv4 shape maps nothing.
        {"<dscp><dscp-min>ef</dscp-min></dscp>", EOK, {dscp + "-\t-\t0"}},
    });
}

// One name leaf causes two adds, the name and then the fixed type "ipv6-acl". The second is made
// even if the first fails, and the failure is still what the walk returns.
TEST_F(Conversions6, AccessNameAddsNameAndTypeAndReturnsTheFirstFailure) {
    const std::string xml = v6cfg("<accesses><access><name>acl1</name></access></accesses>");
    // The order matters for the failure numbers below: the list itself is add 1, the name add 2
    // and the type add 3.
    const std::vector<std::string> both = {"/access-lists/acl\t-\t-\t1",
                                           "/access-lists/acl/acl-name\tacl1\t-\t0",
                                           "/access-lists/acl/acl-type\tipv6-acl\t-\t0"};
    EXPECT_EQ(walk(xml), EOK);
    EXPECT_EQ(calls(), both);
    struct Fail {
        unsigned nth;  // the add that fails
        uint32_t status;
    };
    // Failing add 2 checks that a later successful type add does not hide the name's error;
    // failing add 3 checks that the type's own error gets out. The two statuses differ, so a fixed
    // error code could not pass both rounds.
    for (Fail f : {Fail{2, VMK_MAP_ERR_NO_MEMORY}, Fail{3, VMK_MAP_ERR_FAILED}}) {
        vmk::testing::reset();
        load(xml);
        // Armed after the load and just before the run, so that the number counts the adds of this
        // run.
        vmk::testing::fail_add_path(f.nth, f.status);
        EXPECT_EQ(run_root(), f.status) << f.nth;
        // A failed add is recorded like a successful one, which is why the same three lines are
        // expected in both rounds.
        EXPECT_EQ(calls(), both) << "both adds run whichever fails";
        EXPECT_TRUE(traced("TRC man_leaf_" + v6("_access_name") + " End"));
        expect_balanced();
    }
    // No value: the name without one, the type all the same.
    vmk::testing::reset();
    EXPECT_EQ(walk(v6cfg("<accesses><access><name/></access></accesses>")), EOK);
    EXPECT_EQ(calls(), (std::vector<std::string>{"/access-lists/acl\t-\t-\t1",
                                                 "/access-lists/acl/acl-name\t-\t-\t0",
                                                 "/access-lists/acl/acl-type\tipv6-acl\t-\t0"}));
}

// When an add fails, the walk returns that add's status unchanged and goes no further.
TEST_F(Conversions6, AFailedAddIsTheHandlersStatus) {
    struct Case {
        std::string inner;
        std::string path;
    };
    // Each fragment makes exactly one add, so the sixth add of the run is the one under test. The
    // range operator adds nothing itself, which keeps the second port in sixth place too.
    const std::vector<Case> cases = {
        {"<grant>deny</grant>", kAce + "/actions/deny"},
        {"<protocol>tcp</protocol>", kAce + "/matches/protocol"},
        {"<dscp>ef</dscp>", kAce + "/matches/dscp"},
        {src("::1", nullptr), kAce + "/matches/source-ipv6-network"},
        {sport("range", "<second-source-port>2</second-source-port>"),
         kAce + "/matches/source-port-range/upper-port"},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        // The sequence number supplies the fifth add, the rule name; without it the armed failure
        // would miss the fragment. The remark comes after the fragment only to show whether the
        // walk went on.
        load(v6cfg(access6("a", entry("<sequence-number>1</sequence-number>" + c.inner +
                                      "<remark>later</remark>"))));
        vmk::testing::fail_add_path(6, VMK_MAP_ERR_NO_MEMORY);  // after acl, name, type, ace, rule
        EXPECT_EQ(run_root(), VMK_MAP_ERR_NO_MEMORY) << c.inner;
        // The failed add has to be the last one recorded, which proves both that it was the
        // intended path and that nothing was added after it.
        EXPECT_EQ(call_paths().back(), c.path) << c.inner;
        // The remark's handler must not even have started, a stricter check than finding no add
        // from it.
        EXPECT_FALSE(traced("TRC " + v6("_accesslistentry_remark") + " Start")) << c.inner;
        // A failing add leaves no error-path mark, whereas null arguments leave one for each
        // refused call.
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << c.inner;
        expect_balanced();
    }
}

// On a delete only the addresses look at the operation: they name their
// network alone, with the leaf as delete node; every other leaf adds its
// value as in any request.
TEST_F(Conversions6, DeletedAddressesNameTheirNetworksAlone) {
    // The operation is set on the entry, not on the address leaves, so the handlers must pick it
    // up from above their own node.
    const std::string del = " nc:operation=\"delete\"";
    EXPECT_EQ(walk(v6cfg(access6("a",
                                 entry("<sequence-number>10</sequence-number><grant>deny</grant>"
                                       "<protocol>tcp</protocol><dscp>ef</dscp>" +
                                       src("2001:db8::", "::ff") + dst("2001:db8::1", nullptr) +
                                       sport("equal", "<first-source-port>www</first-source-port>"),
                                       del))),
                   1),
              EOK);
    // Three lines carry "delete": the entry and its two networks. The networks show neither
    // "/::ff" nor "/128", since no value is built for them on a delete. Protocol, DSCP and port
    // are converted as usual, to 6, 46 and 80.
    const std::vector<std::string> want = {
        "/access-lists/acl\t-\t-\t1",
        "/access-lists/acl/acl-name\ta\t-\t0",
        "/access-lists/acl/acl-type\tipv6-acl\t-\t0",
        kAce + "\t-\tdelete\t1",
        kAce + "/rule-name\t10\t-\t0",
        kAce + "/actions/deny\t-\t-\t0",
        kAce + "/matches/protocol\t6\t-\t0",
        kAce + "/matches/dscp\t46\t-\t0",
        kAce + "/matches/source-ipv6-network\t-\tdelete\t0",
        kAce + "/matches/destination-ipv6-network\t-\tdelete\t0",
        kAce + "/matches/source-port-range/lower-port\t80\t-\t0",
    };
    EXPECT_EQ(calls(), want);
    // The text lines show the operation but not which node supplied it, so the recorded node
    // pointers are checked as well.
    for (const auto &c : vmk::testing::add_path_calls()) {
        bool network = c.path.find("-ipv6-network") != std::string::npos;
        if (!network) continue;
        // An assertion that ends the test, because the next check reads through this pointer.
        ASSERT_NE(c.node, nullptr) << c.path;
        EXPECT_STREQ(c.node->tag, c.path.find("/source-") != std::string::npos
                                      ? "source-address"
                                      : "destination-address");
    }
}

// ---- the hand-written functions called on their own ------------------------

class ManHandlers6 : public NativeV6Test {
protected:
    // An empty configuration provides a session and a data root to pass to the handlers. The loops
    // below reset the recorder without loading again and go on using both. No walk runs in these
    // tests, so the recorded adds come from the direct calls alone.
    void SetUp() override {
        NativeV6Test::SetUp();
        load(v6cfg(""));
    }
    // Finds the handler by the same name that it writes in its traces, so the tests can build the
    // expected trace lines from the same tail.
    walk_fn man(const std::string &tail) { return named<walk_fn>("man_leaf_" + v6(tail)); }
};

// Each handler is called twice, once without a node and once without an output, and must refuse
// both before adding anything.
TEST_F(ManHandlers6, MissingArgumentsAreRefusedWithoutEnd) {
    for (const auto &t : kV6Forwarding) {
        vmk::testing::reset();
        const std::string name = "man_leaf_" + v6(t);
        EXPECT_EQ(man(t)(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(man(t)(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG) << t;
        // The list spans both calls, two lines for each. Comparing it whole also proves that "End"
        // is absent, which a search for single lines would not show.
        EXPECT_EQ(traces(), (std::vector<std::string>{"TRC " + name + " Start",
                                                      "ERR " + name + " Invalid arguments passed!",
                                                      "TRC " + name + " Start",
                                                      "ERR " + name + " Invalid arguments passed!"}))
            << t;
        // One mark for each of the two refused calls.
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u) << t;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << t;
    }
}

// A leaf handed over without value (a framework node with neither value
// nor children): nothing measures a missing text.
TEST_F(ManHandlers6, LeavesWithoutTextAreNeverMeasured) {
    struct Case {
        std::string tail;
        uint32_t status;
        std::vector<std::string> calls;
    };
    // A missing text ends in one of three ways: no add with EOK (grant and the operator leaf), an
    // add without value (protocol, DSCP, name, address), or a refusal (the ports, which need an
    // operator). The name still brings its type along.
    const std::vector<Case> cases = {
        {"_accesslistentry_grant", EOK, {}},
        {"_accesslistentry_protocol", EOK, {kAce + "/matches/protocol\t-\t-\t0"}},
        {"_accesslistentry_dscp", EOK, {kAce + "/matches/dscp\t-\t-\t0"}},
        {"_access_name",
         EOK,
         {"/access-lists/acl/acl-name\t-\t-\t0", "/access-lists/acl/acl-type\tipv6-acl\t-\t0"}},
        {"_sourcenetwork_sourceaddress", EOK, {kAce + "/matches/source-ipv6-network\t-\t-\t0"}},
        // No operator to be found outside a walk: refused.
        {"_sourceport_firstsourceport", VMK_MAP_ERR_INVALID_ARG, {}},
        {"_destinationport_seconddestinationport", VMK_MAP_ERR_INVALID_ARG, {}},
        {"_sourceport_sourceoperator", EOK, {}},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        // Zero-initialised, so all its pointers are null until the tag is set. The tag is the same
        // for every handler, so the differing results come from the handler called and not from
        // the node's name.
        vmk_datatree_node leaf{};
        leaf.tag = const_cast<char *>("leaf");
        EXPECT_EQ(man(c.tail)(session->ctx(), &leaf, session->out()), c.status) << c.tail;
        EXPECT_EQ(calls(), c.calls) << c.tail;
        // "End" is expected for the refused ports as well, since they fail on the operator and not
        // on a null argument.
        EXPECT_TRUE(traced("TRC man_leaf_" + v6(c.tail) + " End")) << c.tail;
    }
}

// The result is an answer and not a status: 1 for a null node, 0 for the root.
TEST_F(ManHandlers6, WhenHandlersAnswerOneForNoNodeAndZeroOtherwise) {
    using when_fn = uint32_t (*)(vmk_map_ctx *, vmk_datatree_node *);
    for (const auto &t : kV6When) {
        vmk::testing::reset();
        const std::string name = "cont_" + v6(t) + "_handle_when";
        auto w = named<when_fn>(name);
        EXPECT_EQ(w(session->ctx(), nullptr), 1u) << t;
        EXPECT_EQ(w(session->ctx(), data->root()), 0u) << t;
        // The first three lines belong to the null call, which traces its extra message between
        // "Start" and "End"; the last two belong to the call with the root.
        EXPECT_EQ(traces(), (std::vector<std::string>{
                                "TRC " + name + " Start",
                                "TRC " + name + " No valid input to validate when statement ",
                                "TRC " + name + " End", "TRC " + name + " Start",
                                "TRC " + name + " End"}))
            << t;
        // A null node is an ordinary case for these handlers, unlike for the leaf handlers above:
        // it leaves no mark and no error, only trace lines.
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << t;
        EXPECT_TRUE(errors().empty()) << t;
    }
}

}  // namespace
