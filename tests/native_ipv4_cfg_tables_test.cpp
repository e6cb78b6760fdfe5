// Name tables and the value conversions of native IPv4 configuration:
// grants, protocol and DSCP keywords, addresses with wild-card bits, ports
// with their operators, and the access-list name.
#include "native_ipv4_cfg_test.h"

namespace {

using namespace ymaptest;

using name_fn = const char *(*)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);

// Both fields are text because the table functions answer with text: a keyword goes in and its
// number comes back as a string, so "tcp" gives "6".
struct Row {
    const char *name;
    const char *number;
};

const std::vector<Row> kProtocolRows = {
    {"ip", "0"},     {"icmp", "1"},  {"igmp", "2"},  {"ip-in-ip", "4"}, {"tcp", "6"},
    {"igrp", "9"},   {"udp", "17"},  {"gre", "47"},  {"esp", "50"},     {"ahp", "51"},
    {"eigrp", "88"}, {"ospf", "89"}, {"pim", "103"}, {"pcp", "108"},    {"sctp", "132"}};

// The rows follow the usual DSCP arithmetic: a class selector is 8 times its digit, so "cs5" is
// 40, and an assured-forwarding name is 8 times the first digit plus 2 times the second, so "af43"
// is 32 + 6 = 38. "default" and "ef" stand outside it.
const std::vector<Row> kDscpRows = {
    {"default", "0"}, {"af11", "10"}, {"af12", "12"}, {"af13", "14"}, {"af21", "18"},
    {"af22", "20"},   {"af23", "22"}, {"af31", "26"}, {"af32", "28"}, {"af33", "30"},
    {"af41", "34"},   {"af42", "36"}, {"af43", "38"}, {"cs1", "8"},   {"cs2", "16"},
    {"cs3", "24"},    {"cs4", "32"},  {"cs5", "40"},  {"cs6", "48"},  {"cs7", "56"},
    {"ef", "46"}};

// The hyphenated spelling is part of the keyword: "ftp-data" and "snmp-trap" are rows, while the
// cut-off "ftp-" and "snmp-" are among the unknown texts tried below.
const std::vector<Row> kPortRows = {
    {"echo", "7"},           {"discard", "9"},         {"daytime", "13"},
    {"char-gen", "19"},      {"ftp-data", "20"},       {"ftp", "21"},
    {"telnet", "23"},        {"smtp", "25"},           {"time", "37"},
    {"name-server", "42"},   {"who-is", "43"},         {"tacasc", "49"},
    {"dns", "53"},           {"boot-ps", "67"},        {"boot-pc", "68"},
    {"tftp", "69"},          {"gopher", "70"},         {"finger", "79"},
    {"www", "80"},           {"host-name", "101"},     {"pop2", "109"},
    {"pop3", "110"},         {"sun-rpc", "111"},       {"ident", "113"},
    {"nntp", "119"},         {"ntp", "123"},           {"net-bios-ns", "137"},
    {"net-bios-dgs", "138"}, {"net-bios-ss", "139"},   {"snmp", "161"},
    {"snmp-trap", "162"},    {"xdmcp", "177"},         {"bgp", "179"},
    {"irc", "194"},          {"dnsix", "195"},         {"mobile-ip", "434"},
    {"pim-auto-rp", "496"},  {"isakmp", "500"},        {"exec-or-biff", "512"},
    {"login-or-who", "513"}, {"cmd-or-syslog", "514"}, {"lpd", "515"},
    {"talk", "517"},         {"rip", "520"},           {"uucp", "540"},
    {"klogin", "543"},       {"kshell", "544"},        {"ldp", "646"}};

// One exported function with what it is expected to know. The row count is stated apart from the
// rows, so a line lost from a table above fails the size check instead of quietly shortening the
// loop.
struct Table {
    const char *fn;
    const std::vector<Row> *rows;
    size_t size;
    // Texts that are no keyword of this table.
    std::vector<const char *> unknown;
};

// Calls the table functions directly by their exported names with a hand-made leaf, without
// walking a tree, so that the returned pointer itself can be examined.
class NameTables : public ::testing::Test {
protected:
    // Empties the recorded traces, logs and added paths; the test ends by requiring all three to
    // be empty, which leftovers of an earlier test would spoil.
    void SetUp() override { vmk::testing::reset(); }
    // What the table answers for a leaf whose value is v (NULL: none).
    const char *ask(const char *fn, const char *v) {
        // The node needs writable text, so the value is copied. The copy lives in the fixture
        // because an unknown text comes back as a pointer into it, which stays valid until the
        // next ask.
        buf = v ? v : "";
        vmk_datatree_node n{};
        n.tag = const_cast<char *>("leaf");
        n.value = v ? buf.data() : nullptr;
        const char *r = ymaptest::fn<name_fn>(fn)(session.ctx(), &n, session.out());
        // Compares addresses, not text: an unknown value is handed back as the very pointer that
        // went in, while a keyword gives another string. With no value both pointers are null, so
        // v is tested first and the flag stays false.
        returned_own_value = v && r == n.value;
        return r;
    }
    vmk::testing::Session session;
    std::string buf;
    bool returned_own_value = false;
};

TEST_F(NameTables, EveryRowUnknownTextsAndNoValue) {
    // Each set of unknown texts probes several ways to miss: wrong case ("TCP", "EF", "WWW"), a
    // number in place of a keyword, a cut or lengthened keyword ("ip-in", "af411"), a stray blank,
    // and a keyword of another table, such as "www" asked of the DSCP table.
    const std::vector<Table> tables = {
        {"protocol_name_to_number",
         &kProtocolRows,
         15,
         {"TCP", "6", "255", "", "www", "ip-in", "tcp ", "ipip"}},
        {"dscp_name_to_number", &kDscpRows, 21, {"EF", "46", "af4", "af411", "cs8", "www"}},
        {"port_name_to_number",
         &kPortRows,
         48,
         {"WWW", "80", "tcp", "www ", " www", "ftp-", "snmp-", "af41"}},
    };
    for (const auto &t : tables) {
        EXPECT_EQ(t.rows->size(), t.size) << t.fn;
        for (const auto &r : *t.rows) {
            const char *got = ask(t.fn, r.name);
            ASSERT_NE(got, nullptr) << t.fn << " " << r.name;
            EXPECT_STREQ(got, r.number) << t.fn << " " << r.name;
            // A row's answer has to come from the table: had the leaf's text been passed through,
            // the pointer would be the node's own value.
            EXPECT_FALSE(returned_own_value) << t.fn << " " << r.name;
        }
        for (const char *u : t.unknown) {
            const char *got = ask(t.fn, u);
            EXPECT_TRUE(returned_own_value) << t.fn << " '" << u << "' comes back as itself";
            EXPECT_STREQ(got, u) << t.fn;
        }
        // A leaf without a value answers null, which keeps "no value" distinct from an empty text:
        // "" is among the unknown protocol texts and comes back as itself.
        EXPECT_EQ(ask(t.fn, nullptr), nullptr) << t.fn;
    }
    // Plain lookups: no message of their own.
    EXPECT_TRUE(vmk::testing::trace_lines().empty());
    EXPECT_TRUE(vmk::testing::log_lines().empty());
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
}

// ---- conversions, through a walk of one entry ----------------------------------

class Conversions : public NativeV4Test {
public:
    // Walks one entry whose children are inner, after its sequence number.
    uint32_t walk_entry(const std::string &inner) {
        // Clears what earlier cases recorded; check runs many walks within one test and compares
        // complete lists of calls.
        vmk::testing::reset();
        return walk(v4cfg(access("a", entry("<sequence-number>1</sequence-number>" + inner))));
    }
    // The calls after the entry's rule-name.
    std::vector<std::string> mapped() {
        // A call reads path, value, operation and a list mark, parted by tabs, with "-" for an
        // absent value or operation; the last field is 1 for acl and ace and 0 for the other
        // nodes.
        auto c = calls();
        // Everything up to the rule-name is the same for each case, so it is cut off. If that line
        // is missing, the complete list is returned, so that a mismatch shows what was called
        // instead.
        auto it = std::find(c.begin(), c.end(), kAce + "/rule-name\t1\t-\t0");
        return it == c.end() ? c : std::vector<std::string>(it + 1, c.end());
    }
};

// One walk and its expected outcome. calls holds only what follows the rule-name; error stays null
// both for success and for a refusal that logs no text, as on the destination ports.
struct Case {
    std::string inner;
    uint32_t status;
    std::vector<std::string> calls;
    const char *error = nullptr;  // the one error line expected, if any
};

void check(Conversions &t, const std::vector<Case> &cases) {
    for (const auto &c : cases) {
        uint32_t st = t.walk_entry(c.inner);
        EXPECT_EQ(st, c.status) << c.inner;
        EXPECT_EQ(t.mapped(), c.calls) << c.inner;
        auto errors = error_texts();
        // The whole list is compared, so a refusal logged a second time on the way up through the
        // walkers would fail as well.
        if (c.error)
            EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.inner;
        else
            EXPECT_TRUE(errors.empty()) << c.inner << ": " << (errors.empty() ? "" : errors[0]);
        // A refused leaf marks the error path exactly once, though the status passes up through
        // the enclosing walkers; a successful walk leaves no mark.
        EXPECT_EQ(vmk::testing::error_path_marks(), st == VMK_MAP_ERR_INVALID_ARG ? 1u : 0u)
            << c.inner;
    }
}

// Three forms of wild-card leaf matter: null leaves the element out, "" writes an element without
// text, and anything else is its text. An empty address leaves out the address element.
std::string src(const std::string &addr, const char *wildcard) {
    std::string s = "<source-network>";
    if (!addr.empty()) s += "<source-address>" + addr + "</source-address>";
    if (wildcard)
        s += std::string("<source-wild-card-bits>") + wildcard + "</source-wild-card-bits>";
    return s + "</source-network>";
}

TEST_F(Conversions, AddressesAndWildCardBitsBecomePrefixes) {
    const std::string net = kAce + "/matches/source-ipv4-network\t";
    check(*this,
          {
              {src("10.1.1.0", "0.0.0.255"), EOK, {net + "10.1.1.0/24\t-\t0"}},
              {src("10.1.1.0", nullptr), EOK, {net + "10.1.1.0/32\t-\t0"}},
              {src("10.1.1.0", "0.0.0.0"), EOK, {net + "10.1.1.0/32\t-\t0"}},
              {src("0.0.0.0", "255.255.255.255"), EOK, {net + "0.0.0.0/0\t-\t0"}},
              // The address is taken as written, host bits included.
              {src("10.1.1.5", "0.0.0.255"), EOK, {net + "10.1.1.5/24\t-\t0"}},
              {src("172.16.0.0", "0.15.255.255"), EOK, {net + "172.16.0.0/12\t-\t0"}},
              // The wild-card bits count only beside an address.
              {src("", "0.0.0.255"), EOK, {}},
              // Wild-card bits that no IETF prefix carries (valid native
              // configuration whose complement is no contiguous netmask, or a
              // text that is no dotted address, which the platform reads as
              // all ones) are refused: nothing is added for the leaf, what
              // came before stays, and the walk ends there.
              {src("10.1.1.0", "0.0.255.0"), VMK_MAP_ERR_INVALID_ARG, {},
               "Wild-card bits '0.0.255.0' have no IETF prefix: not a contiguous mask."},
              {"<grant>deny</grant>" + src("10.1.1.0", "0.255.0.255") +
                   "<destination-network><destination-address>10.2.2.2</destination-address>"
                   "</destination-network>",
               VMK_MAP_ERR_INVALID_ARG,
               {kAce + "/actions/deny\t-\t-\t0"},
               "Wild-card bits '0.255.0.255' have no IETF prefix: not a contiguous mask."},
              {src("10.1.1.0", "255.255.255.254"), VMK_MAP_ERR_INVALID_ARG, {},
               "Wild-card bits '255.255.255.254' have no IETF prefix: not a contiguous mask."},
              {src("10.1.1.0", "bogus"), VMK_MAP_ERR_INVALID_ARG, {},
               "Wild-card bits 'bogus' have no IETF prefix: not a dotted IPv4 address."},
              {src("10.1.1.0", "0.0.0.256"), VMK_MAP_ERR_INVALID_ARG, {},
               "Wild-card bits '0.0.0.256' have no IETF prefix: not a dotted IPv4 address."},
              {src("10.1.1.0", " 0.0.0.255"), VMK_MAP_ERR_INVALID_ARG, {},
               "Wild-card bits ' 0.0.0.255' have no IETF prefix: not a dotted IPv4 address."},
              {"<destination-network><destination-address>192.0.2.0</destination-address>"
               "<destination-wild-card-bits>0.0.1.1</destination-wild-card-bits>"
               "</destination-network>",
               VMK_MAP_ERR_INVALID_ARG,
               {},
               "Wild-card bits '0.0.1.1' have no IETF prefix: not a contiguous mask."},
              // An element without text is no wild-card value: a host.
              {src("10.1.1.0", ""), EOK, {net + "10.1.1.0/32\t-\t0"}},
              // No address text: the network without a value.
              {"<source-network><source-address/></source-network>", EOK, {net + "-\t-\t0"}},
              {src(std::string(120, '1'), nullptr), EOK, {net + "-\t-\t0"}},
              // Wild-card bits before the address are found all the same.
              {"<source-network><source-wild-card-bits>0.0.3.255</source-wild-card-bits>"
               "<source-address>10.0.0.0</source-address></source-network>",
               EOK,
               {net + "10.0.0.0/22\t-\t0"}},
              {"<destination-network><destination-address>192.0.2.0</destination-address>"
               "<destination-wild-card-bits>0.0.0.127</destination-wild-card-bits></"
               "destination-network>",
               EOK,
               {kAce + "/matches/destination-ipv4-network\t192.0.2.0/25\t-\t0"}},
              {"<destination-network><destination-address>192.0.2.9</destination-address>"
               "</destination-network>",
               EOK,
               {kAce + "/matches/destination-ipv4-network\t192.0.2.9/32\t-\t0"}},
              // The other entry's wild-card bits do not leak into this one.
              {src("10.0.0.0", "0.0.0.255") + "<destination-network><destination-address>10.9.9.9"
                                              "</destination-address></destination-network>",
               EOK,
               {net + "10.0.0.0/24\t-\t0",
                kAce + "/matches/destination-ipv4-network\t10.9.9.9/32\t-\t0"}},
          });
}

// A wild-card leaf holding an empty text (the framework may hand one over;
// the XML loader gives such a leaf no value) is no address either: refused
// where it stands, the error path naming the address's container.
TEST_F(Conversions, EmptyWildCardTextIsRefused) {
    // The empty wild-card text has to be put in by hand, so the tree is loaded first with "x" in
    // that place; the grant ahead of it shows what survives the refusal.
    load(v4cfg(access("a", entry("<sequence-number>1</sequence-number><grant>permit</grant>" +
                                 src("10.1.1.0", "x")))));
    vmk_datatree_node *entry_node = data->root();
    for (const char *tag : {"accesses", "access", "access-list-entries", "access-list-entry"})
        entry_node = std::find_if(entry_node->children,
                                  entry_node->children + entry_node->child_count,
                                  [tag](const vmk_datatree_node &n) {
                                      return std::strcmp(n.tag, tag) == 0;
                                  });
    // The network was written last in the entry, and src puts the wild-card bits after the
    // address; the two assertions hold this layout in place before the node is changed.
    vmk_datatree_node &network = entry_node->children[entry_node->child_count - 1];
    ASSERT_STREQ(network.tag, "source-network");
    ASSERT_STREQ(network.children[1].tag, "source-wild-card-bits");
    network.children[1].value = data->text("");
    // run_root walks the tree already loaded, with the change in it; walk would take XML text.
    EXPECT_EQ(run_root(), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(mapped(), std::vector<std::string>{kAce + "/actions/permit\t-\t-\t0"});
    EXPECT_EQ(error_texts(), std::vector<std::string>{
                                 "Wild-card bits '' have no IETF prefix: not a dotted IPv4 address."});
    EXPECT_EQ(vmk::testing::error_paths(),
              std::vector<std::string>{
                  "/ipv4-acl-and-prefix-list/accesses/access[access-list-name='a']/"
                  "access-list-entries/access-list-entry[sequence-number='1']/source-network"});
}

// A null operator leaves the operator element out, which differs from an empty element; ports is
// raw XML and follows the operator.
std::string sport(const char *op, const std::string &ports) {
    std::string s = "<source-port>";
    if (op) s += std::string("<source-operator>") + op + "</source-operator>";
    return s + ports + "</source-port>";
}
std::string dport(const char *op, const std::string &ports) {
    std::string s = "<destination-port>";
    if (op) s += std::string("<destination-operator>") + op + "</destination-operator>";
    return s + ports + "</destination-port>";
}

TEST_F(Conversions, PortsMapOnlyUnderTheirOperators) {
    const std::string lo = kAce + "/matches/source-port-range/lower-port\t";
    const std::string hi = kAce + "/matches/source-port-range/upper-port\t";
    const std::string dlo = kAce + "/matches/destination-port-range/lower-port\t";
    const std::string dhi = kAce + "/matches/destination-port-range/upper-port\t";
    const std::string first = "<first-source-port>www</first-source-port>";
    const std::string second = "<second-source-port>1024</second-source-port>";
    const char *first_refused = "Invalid source operator type. Only equal and range is allowed.";
    const char *second_refused = "Invalid source operator type. Only range is allowed.";
    // Operators match exactly, so "Equal" is refused like "lt" or a missing one. Keywords turn
    // into numbers (www to 80, ldp to 646, bgp to 179) and numbers pass unchanged. Under "range"
    // the second port maps even without a first, and each port adds its own path.
    check(*this, {
                     {sport("equal", first), EOK, {lo + "80\t-\t0"}},
                     {sport("range", first + second), EOK, {lo + "80\t-\t0", hi + "1024\t-\t0"}},
                     {sport("range", "<second-source-port>ldp</second-source-port>"),
                      EOK,
                      {hi + "646\t-\t0"}},
                     {sport("equal", second), VMK_MAP_ERR_INVALID_ARG, {}, second_refused},
                     {sport(nullptr, first), VMK_MAP_ERR_INVALID_ARG, {}, first_refused},
                     {sport("Equal", first), VMK_MAP_ERR_INVALID_ARG, {}, first_refused},
                     {sport("lt", first), VMK_MAP_ERR_INVALID_ARG, {}, first_refused},
                     {sport(nullptr, second), VMK_MAP_ERR_INVALID_ARG, {}, second_refused},
                     {"<source-port><source-operator/>" + first + "</source-port>",
                      VMK_MAP_ERR_INVALID_ARG,
                      {},
                      first_refused},
                     // The destination side refuses without a message of its own.
                     {dport("equal", "<first-destination-port>22</first-destination-port>"),
                      EOK,
                      {dlo + "22\t-\t0"}},
                     {dport("range",
                            "<first-destination-port>1</first-destination-port>"
                            "<second-destination-port>bgp</second-destination-port>"),
                      EOK,
                      {dlo + "1\t-\t0", dhi + "179\t-\t0"}},
                     {dport(nullptr, "<first-destination-port>22</first-destination-port>"),
                      VMK_MAP_ERR_INVALID_ARG,
                      {}},
                     {dport("equal", "<second-destination-port>22</second-destination-port>"),
                      VMK_MAP_ERR_INVALID_ARG,
                      {}},
                     // A port without value is mapped without one.
                     {sport("equal", "<first-source-port/>"), EOK, {lo + "-\t-\t0"}},
                     // Operators alone map nothing.
                     {sport("range", "") + dport("equal", ""), EOK, {}},
                 });
    // A refusal still traces "End".
    walk_entry(sport("equal", second));
    // A refused port leaves by the handler's normal exit; missing arguments do not, as
    // HandWrittenHandlersRefuseMissingArguments shows. walk_entry clears the records first, so the
    // line belongs to this walk.
    EXPECT_TRUE(traced("TRC man_leaf_lvla_ipv4aclandprefixlist_sourceport_secondsourceport End"));
}

TEST_F(Conversions, GrantProtocolAndDscp) {
    const std::string proto = kAce + "/matches/protocol\t";
    const std::string dscp = kAce + "/matches/dscp\t";
    // A grant that is neither exactly "permit" nor "deny" maps nothing and is no error. A protocol
    // outside the table passes through as written, so "TCP" stays "TCP" while "tcp" becomes 6. Of
    // the DSCP leaves only dscp-min adds a path: a range from af41 to af43 ends up as 34 alone.
    check(*this, {
                     {"<grant>permit</grant>", EOK, {kAce + "/actions/permit\t-\t-\t0"}},
                     {"<grant>deny</grant>", EOK, {kAce + "/actions/deny\t-\t-\t0"}},
                     {"<grant>Permit</grant>", EOK, {}},
                     {"<grant>DENY</grant>", EOK, {}},
                     {"<grant>permit </grant>", EOK, {}},
                     {"<grant/>", EOK, {}},
                     {"<protocol>tcp</protocol>", EOK, {proto + "6\t-\t0"}},
                     {"<protocol>6</protocol>", EOK, {proto + "6\t-\t0"}},
                     {"<protocol>TCP</protocol>", EOK, {proto + "TCP\t-\t0"}},
                     {"<protocol/>", EOK, {proto + "-\t-\t0"}},
                     {"<dscp><dscp-operator>range</dscp-operator><dscp-min>af41</dscp-min>"
                      "<dscp-max>af43</dscp-max></dscp>",
                      EOK,
                      {dscp + "34\t-\t0"}},
                     {"<dscp><dscp-min>af13</dscp-min></dscp>", EOK, {dscp + "14\t-\t0"}},
                     {"<dscp><dscp-min>63</dscp-min></dscp>", EOK, {dscp + "63\t-\t0"}},
                     {"<dscp><dscp-min/></dscp>", EOK, {dscp + "-\t-\t0"}},
                 });
    // An empty grant text is compared with neither keyword.
    vmk::testing::reset();
    load(v4cfg(""));
    vmk_datatree_node n{};
    n.tag = const_cast<char *>("grant");
    n.value = const_cast<char *>("");
    // Fetched and called directly since the text cannot come from XML: the loader gives an empty
    // element no value at all.
    auto grant = fn<walk_fn>(
        (kV4Prefix + "man_leaf_lvla_ipv4aclandprefixlist_accesslistentry_grant").c_str());
    EXPECT_EQ(grant(session->ctx(), &n, session->out()), EOK);
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
}

TEST_F(Conversions, AccessListNameAddsNameAndTypeAndKeepsTheFirstFailure) {
    // Written out without access(), which adds an entries container; an empty one would add a call
    // of its own.
    const std::string xml = v4cfg(
        "<accesses><access><access-list-name>acl1</access-list-name>"
        "</access></accesses>");
    const std::vector<std::string> both = {"/access-lists/acl\t-\t-\t1",
                                           "/access-lists/acl/acl-name\tacl1\t-\t0",
                                           "/access-lists/acl/acl-type\tipv4-acl\t-\t0"};
    EXPECT_EQ(walk(xml), EOK);
    EXPECT_EQ(calls(), both);
    // The list itself is add 1, so failing add 2 hits acl-name and failing add 3 hits acl-type.
    for (unsigned nth : {2u, 3u}) {
        vmk::testing::reset();
        load(xml);
        vmk::testing::fail_add_path(nth, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(run_root(), VMK_MAP_ERR_NO_MEMORY) << nth;
        // With add 2 failing, acl-type is still added and the earlier status is still returned; a
        // success afterwards does not hide it.
        EXPECT_EQ(calls(), both) << "both adds run whichever fails";
    }
    // No value: the name without one, the type all the same.
    vmk::testing::reset();
    EXPECT_EQ(walk(v4cfg("<accesses><access><access-list-name/></access></accesses>")), EOK);
    EXPECT_EQ(calls(), (std::vector<std::string>{"/access-lists/acl\t-\t-\t1",
                                                 "/access-lists/acl/acl-name\t-\t-\t0",
                                                 "/access-lists/acl/acl-type\tipv4-acl\t-\t0"}));
}

TEST_F(Conversions, HandWrittenHandlersRefuseMissingArguments) {
    load(v4cfg(""));
    for (const char *t :
         {"access_accesslistname", "accesslistentry_grant", "accesslistentry_protocol",
          "sourcenetwork_sourceaddress", "sourcenetwork_sourcewildcardbits",
          "destinationnetwork_destinationaddress", "destinationnetwork_destinationwildcardbits",
          "sourceport_sourceoperator", "sourceport_firstsourceport", "sourceport_secondsourceport",
          "destinationport_destinationoperator", "destinationport_firstdestinationport",
          "destinationport_seconddestinationport", "dscp_dscpmin"}) {
        // Each handler is called twice, once without a node and once without an output tree, which
        // is where the counts of 2 below come from.
        vmk::testing::reset();
        std::string name = "man_leaf_lvla_ipv4aclandprefixlist_" + std::string(t);
        auto h = fn<walk_fn>((kV4Prefix + name).c_str());
        EXPECT_EQ(h(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(h(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u) << t;
        // A refusal of arguments returns before the "End" trace and before any path is added.
        EXPECT_EQ(count_traced("TRC " + name + " End"), 0u) << t;
        EXPECT_EQ(count_traced("ERR " + name + " Invalid arguments passed!"), 2u) << t;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << t;
    }
}

}  // namespace
