// Re-adding the stored entries of a renumbered access list: the paths, the
// values formatted from the stored records, and what an edited entry keeps.
#include "edit_test.h"

namespace {

using namespace ymaptest;

const std::string kV4Entry =
    "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry";
const std::string kV6Entry =
    "/ipv6-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry";
const std::string kEsEntry = "/es-acl/accesses/access/access-list-entries/access-list-entry";

std::string mask(std::initializer_list<int> bits) {
    unsigned long long m = 0;
    for (int b : bits) m |= 1ull << b;
    return std::to_string(m);
}

// The add-path calls as "path|value|op|is_list|ns", the entry path cut to "E".
std::vector<std::string> calls(const std::string &entry_path) {
    std::vector<std::string> v;
    for (const auto &c : vmk::testing::add_path_calls()) {
        std::string p = c.path;
        if (p.compare(0, entry_path.size(), entry_path) == 0) p = "E" + p.substr(entry_path.size());
        v.push_back(p + "|" + (c.value ? *c.value : "-") + "|" +
                    (c.op ? vmk::testing::operation_name(*c.op) : "-") + "|" +
                    std::to_string(c.is_list) + "|" + c.ns);
    }
    return v;
}

class ReAdd : public EditTest {
protected:
    // Stores s0 at 0 (forcing a renumbering) with the fields, and edits
    // with the given entries.
    uint32_t renumber(Model m, const Fields &fields, const std::string &edit) {
        store(m, "L", 0, "s0", fields);
        return run(native(m, access(m, "L", edit)));
    }
};

TEST_F(ReAdd, StoredIpv4EntryComesBackWholeInTableOrder) {
    const Fields f = {
        {"ConfigurationMask", mask({0, 1, 2, 3, 4, 5, 7, 8, 13, 15, 17, 23, 31, 33, 38, 39, 51})},
        {"grant", "1"},
        {"protocol", "6"},
        {"saddr", "10.1.2.0"},
        {"smask", "0.0.0.255"},
        {"sopr", "2"},
        {"sport1", "1024"},
        {"daddr", "192.168.1.1"},
        {"dmask", "0.0.0.0"},
        {"log", "0xFFFFFFFF"},
        {"dscp_op", "1"},
        {"dscp", "10"},
        {"dscp2", "20"},
        {"tos_byte", "5"},
        {"frags", "1"},
        {"remark", "keep me"},
        {"nexthop1", "1.2.3.4"},
        {"capture", "1"},
        {"vrf1", "red"},
        {"counter_name", "cnt"},
        {"icmp_type_code", "77"},  // bits 18 and 19 clear: not re-added
    };
    ASSERT_EQ(renumber(Model::v4, f, entry(Model::v4, "n1")), 0u);
    const std::string ns = ZARVIK_IPV4_ACL_CFG_NS;
    std::vector<std::string> expect = {
        "E|-|merge|1|",
        "E/sequence-str|s0|merge|0|",
        "E/sequence-number|10|merge|0|",
        "E/grant|1|merge|0|",
        "E/protocol|6|merge|0|",
        "E/source-network/source-address|10.1.2.0|merge|0|",
        "E/source-network/source-wild-card-bits|0.0.0.255|merge|0|",
        "E/source-port/source-operator|2|merge|0|",
        "E/source-port/first-source-port|1024|merge|0|",
        "E/destination-network/destination-address|192.168.1.1|merge|0|",
        "E/destination-network/destination-wild-card-bits|0.0.0.0|merge|0|",
        "E/log-option|-1|merge|0|",
        "E/dscp/dscp-operator|1|merge|0|",
        "E/dscp/dscp-min|10|merge|0|",
        "E/dscp/dscp-max|20|merge|0|",
        "E/precedence|5|merge|0|",
        "E/fragments|1|merge|0|",
        "E/remark|keep me|merge|0|",
        "E/next-hop/next-hop-1/next-hop|1.2.3.4|merge|0|",
        "E/capture|1|merge|0|",
        "E/next-hop/next-hop-1/vrf-name|red|merge|0|",
        "E/counter-name|cnt|merge|0|"};
    for (auto &e : expect) e += ns;
    EXPECT_EQ(calls(kV4Entry), expect);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"20"}));
}

TEST_F(ReAdd, EditedEntryKeepsItsOwnValuesWhereverTheyLie) {
    const Fields f = {
        {"ConfigurationMask", mask({0, 2, 3, 15, 33, 39, 44})},
        {"grant", "1"},
        {"saddr", "10.1.2.0"},
        {"smask", "0.0.0.255"},
        {"dscp_op", "1"},
        {"nexthop1", "1.2.3.4"},
        {"vrf1", "red"},
        {"track1", "t1"},
    };
    // The edit replaces s0 with its own grant, source address and next hop.
    std::string inner =
        "<grant>0</grant><source-network><source-address>10.9.9.9</source-address></source-network>"
        "<next-hop><next-hop-1><next-hop>9.9.9.9</next-hop></next-hop-1></next-hop>";
    ASSERT_EQ(renumber(Model::v4, f, entry(Model::v4, "s0", "replace", inner)), 0u);
    const std::string ns = ZARVIK_IPV4_ACL_CFG_NS;
    std::vector<std::string> expect = {
        "E/sequence-str|s0|replace|0|",
        "E/sequence-number|10|replace|0|",
        "E/source-network/source-wild-card-bits|0.0.0.255|replace|0|",
        "E/dscp/dscp-operator|1|replace|0|",
        "E/dscp/dscp-min|0|replace|0|",
        "E/dscp/dscp-max|0|replace|0|"};
    for (auto &e : expect) e += ns;
    EXPECT_EQ(calls(kV4Entry), expect);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"10"}));

    // The merged tree: the edit's own values stand, the stored ones join.
    vmk::testing::OutNode out;
    vmk::testing::edit_result({root}, out);
    const vmk::testing::OutNode *e = out.child(root_tag(Model::v4))
                                         ->child("accesses")
                                         ->child("access")
                                         ->child("access-list-entries");
    ASSERT_EQ(e->children.size(), 1u) << "no second entry for s0";
    const auto &s0 = *e->children[0];
    EXPECT_EQ(*s0.child("grant")->value, "0");
    EXPECT_EQ(*s0.child("source-network")->child("source-address")->value, "10.9.9.9");
    EXPECT_EQ(*s0.child("source-network")->child("source-wild-card-bits")->value, "0.0.0.255");
    EXPECT_EQ(*s0.child("sequence-number")->value, "10");
    EXPECT_EQ(*s0.child("dscp")->child("dscp-operator")->value, "1");
}

// The IPv4 DSCP row re-adds three leaves but tests only "dscp-operator"; an
// edit writes its DSCP value into "dscp-min" alone, and that value must not
// be overwritten by the stored one.
TEST_F(ReAdd, EditedDscpLeavesStayTheEdits) {
    struct Case {
        const char *what;
        std::string dscp;  // the edit's "dscp" container
        std::vector<std::string> added;
        std::vector<std::pair<std::string, std::string>> result;  // leaf, value
    };
    const Case cases[] = {
        {"edit gives dscp-min",
         "<dscp><dscp-min>46</dscp-min></dscp>",
         {"E/dscp/dscp-operator|1|merge", "E/dscp/dscp-max|20|merge"},
         {{"dscp-operator", "1"}, {"dscp-min", "46"}, {"dscp-max", "20"}}},
        {"edit gives dscp-operator: the row is the edit's",
         "<dscp><dscp-operator>2</dscp-operator></dscp>",
         {},
         {{"dscp-operator", "2"}}},
        {"edit gives no dscp",
         "",
         {"E/dscp/dscp-operator|1|merge", "E/dscp/dscp-min|10|merge", "E/dscp/dscp-max|20|merge"},
         {{"dscp-operator", "1"}, {"dscp-min", "10"}, {"dscp-max", "20"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vmk::testing::reset();
        session->clear_records();
        const Fields f = {{"ConfigurationMask", mask({15})},
                          {"dscp_op", "1"},
                          {"dscp", "10"},
                          {"dscp2", "20"}};
        ASSERT_EQ(renumber(Model::v4, f, entry(Model::v4, "s0", "merge", c.dscp)), 0u);
        std::vector<std::string> added;  // "path|value|op" of the DSCP leaves
        for (const auto &s : calls(kV4Entry))
            if (s.compare(0, 7, "E/dscp/") == 0)
                added.push_back(s.substr(0, s.rfind('|', s.rfind('|') - 1)));
        EXPECT_EQ(added, c.added);

        vmk::testing::OutNode out;
        vmk::testing::edit_result({root}, out);
        const vmk::testing::OutNode *e = out.child(root_tag(Model::v4))
                                             ->child("accesses")
                                             ->child("access")
                                             ->child("access-list-entries");
        ASSERT_EQ(e->children.size(), 1u);
        const vmk::testing::OutNode *dscp = e->children[0]->child("dscp");
        ASSERT_NE(dscp, nullptr);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto &leaf : dscp->children) got.emplace_back(leaf->tag, *leaf->value);
        std::sort(got.begin(), got.end());
        auto want = c.result;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

TEST_F(ReAdd, IcmpRowNeedsEitherOfItsBits) {
    for (int bit : {18, 19}) {
        SCOPED_TRACE(bit);
        vmk::testing::reset();
        session->clear_records();
        ASSERT_EQ(
            renumber(Model::v4, {{"ConfigurationMask", mask({bit})}, {"icmp_type_code", "771"}},
                     entry(Model::v4, "n")),
            0u);
        auto c = calls(kV4Entry);
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[3], "E/icmp/icmp-type-code|771|merge|0|" ZARVIK_IPV4_ACL_CFG_NS);
    }
}

TEST_F(ReAdd, Ipv6ValuesAndTheModelsOwnSequenceLeaf) {
    const Fields f = {
        {"ConfigurationMask", mask({0, 1, 2, 12, 37, 40, 58})},
        {"Grant", "1"},
        {"Protocol", "0x100000000"},
        {"SourceAddressString", "2001:db8::1"},
        {"SourceAddress", "2001:db8::ffff"},  // the text wins
        {"DestinationAddress", "fe80::1"},    // no text: the bytes
        {"IsICMPOff", "-1"},
        {"NextHop1Address", "2001:db8::9"},
        {"SourceMask", "ffff:ffff::"},
    };
    ASSERT_EQ(renumber(Model::v6, f, entry(Model::v6, "n")), 0u);
    const std::string ns = ZARVIK_IPV6_ACL_CFG_NS;
    std::vector<std::string> expect = {"E|-|merge|1|",
                                       "E/sequence_str|s0|merge|0|",
                                       "E/sequence-number|10|merge|0|",
                                       "E/grant|1|merge|0|",
                                       "E/protocol|4294967296|merge|0|",
                                       "E/source-network/source-address|2001:db8::1|merge|0|",
                                       "E/source-network/source-mask|ffff:ffff::|merge|0|",
                                       "E/destination-network/destination-address|fe80::1|merge|0|",
                                       "E/icmp-off|4294967295|merge|0|",
                                       "E/next-hop/next-hop-1/next-hop|2001:db8::9|merge|0|"};
    for (auto &e : expect) e += ns;
    EXPECT_EQ(calls(kV6Entry), expect);
}

TEST_F(ReAdd, EditedIpv6EntryKeepsOneSequenceLeaf) {
    ASSERT_EQ(renumber(Model::v6, {{"ConfigurationMask", mask({0})}, {"Grant", "1"}},
                       entry(Model::v6, "s0", "merge")),
              0u);
    vmk::testing::OutNode out;
    vmk::testing::edit_result({root}, out);
    const vmk::testing::OutNode *e = out.child(root_tag(Model::v6))
                                         ->child("accesses")
                                         ->child("access")
                                         ->child("access-list-entries");
    ASSERT_EQ(e->children.size(), 1u);
    std::vector<std::string> tags;
    for (const auto &c : e->children[0]->children) tags.push_back(c->tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"sequence_str", "sequence-number", "grant"}));
}

TEST_F(ReAdd, EthernetServicesValues) {
    const Fields f = {
        {"config_mask", mask({0, 2, 5, 6, 15, 16})},
        {"Grant", "1"},
        {"SAddr", "0011.2233.4455"},
        {"DstWildBits", "ffff.ffff.0000"},
        {"Vlan1", "100"},
        {"Remark", "mac rule"},
        {"Capture", "1"},
    };
    ASSERT_EQ(renumber(Model::es, f, entry(Model::es, "n")), 0u);
    const std::string ns = ZARVIK_ES_ACL_CFG_NS;
    std::vector<std::string> expect = {
        "E|-|merge|1|",
        "E/sequence-str|s0|merge|0|",
        "E/sequence-number|10|merge|0|",
        "E/grant|1|merge|0|",
        "E/source-network/source-address|0011.2233.4455|merge|0|",
        "E/destination-network/destination-wild-card-bits|ffff.ffff.0000|merge|0|",
        "E/vlan1|100|merge|0|",
        "E/remark|mac rule|merge|0|",
        "E/capture|1|merge|0|"};
    for (auto &e : expect) e += ns;
    EXPECT_EQ(calls(kEsEntry), expect);
}

TEST_F(ReAdd, AddedEntriesFollowTheEditedOnesInTheResult) {
    store(Model::v4, "L", 0, "s0", {{"ConfigurationMask", "1"}, {"grant", "1"}});
    store(Model::v4, "L", 0, "s1", {{"ConfigurationMask", "1"}, {"grant", "0"}});
    ASSERT_EQ(run(native(Model::v4, access(Model::v4, "L", entry(Model::v4, "n1")))), 0u);
    std::string xml = vmk::testing::edit_result_xml({root});
    size_t n1 = xml.find("<sequence-str nc:operation=\"merge\">n1<");
    size_t s0 = xml.find("<sequence-str nc:operation=\"merge\">s0<");
    size_t s1 = xml.find("<sequence-str nc:operation=\"merge\">s1<");
    ASSERT_NE(n1, std::string::npos) << xml;
    ASSERT_NE(s0, std::string::npos) << xml;
    ASSERT_NE(s1, std::string::npos) << xml;
    EXPECT_LT(n1, s0);
    EXPECT_LT(s0, s1);
    EXPECT_NE(xml.find("<sequence-number nc:operation=\"merge\">30</sequence-number>"),
              std::string::npos);
    EXPECT_NE(xml.find("<access nc:operation=\"replace\">"), std::string::npos);
}

TEST_F(ReAdd, FailedAddStopsTheReAddButTheListStaysReplaced) {
    store(Model::v4, "L", 0, "s0", {{"ConfigurationMask", "1"}, {"grant", "1"}});
    store(Model::v4, "L", 0, "s1", {{"ConfigurationMask", "1"}, {"grant", "1"}});
    vmk::testing::fail_add_path(3, VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(run(native(Model::v4, access(Model::v4, "L", entry(Model::v4, "n1")))),
              VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Error returned from adding data to VMK tree: Error:'Out of memory'",
                            "Could not add the ACE with seq num: 10 to VMK tree",
                            "Could not add aces to VMK tree"}));
    EXPECT_EQ(vmk::testing::add_path_calls().size(), 3u) << "s1 is not tried";
    EXPECT_EQ(access_node()->op, VMK_DATATREE_OP_REPLACE);
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
}

// A stored text that the re-add's 256-byte value cannot hold is never
// added cut or empty, which under the list's replace would change it on the
// device: the entry is not added back and the edit fails.
TEST_F(ReAdd, StoredTextTooLongToAddBackFailsItsEntry) {
    const struct Case {
        Model model;
        Fields fields;  // of s1; s0 before it is added back whole
        const char *leaf;
        size_t length;
    } cases[] = {
        {Model::v4, {{"ConfigurationMask", mask({31})}, {"remark", std::string(300, 'r')}},
         "remark", 300},
        {Model::v4, {{"ConfigurationMask", mask({31})}, {"remark", std::string(256, 'r')}},
         "remark", 256},
        {Model::v4,
         {{"ConfigurationMask", mask({0, 39})}, {"grant", "1"}, {"vrf1", std::string(1000, 'v')}},
         "next-hop/next-hop-1/vrf-name", 1000},
        {Model::v4, {{"ConfigurationMask", mask({51})}, {"counter_name", std::string(256, 'c')}},
         "counter-name", 256},
        {Model::v6,
         {{"ConfigurationMask", mask({2})}, {"SourceAddressString", std::string(400, 'a')}},
         "source-network/source-address", 400},
        {Model::v6, {{"ConfigurationMask", mask({56})}, {"Track3String", std::string(256, 't')}},
         "next-hop/next-hop-3/track-name", 256},
        {Model::es, {{"config_mask", mask({15})}, {"Remark", std::string(100000, 'e')}}, "remark",
         100000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.leaf + (" " + std::to_string(c.length)));
        vmk::testing::reset();
        session->clear_records();
        store(c.model, "L", 0, "s0", {});
        store(c.model, "L", 0, "s1", c.fields);
        EXPECT_EQ(run(native(c.model, access(c.model, "L", entry(c.model, "n")))),
                  VMK_MAP_ERR_FAILED);
        const std::string text(c.fields.back().second);
        EXPECT_EQ(errors(),
                  (std::vector<std::string>{
                      "Cannot add back leaf '" + std::string(c.leaf) +
                          "' of the ACE with seq num: 20: its stored text '" + text.substr(0, 64) +
                          "...' (" + std::to_string(c.length) + " bytes) is longer than 255 bytes.",
                      "Could not add the ACE with seq num: 20 to VMK tree",
                      "Could not add aces to VMK tree"}));
        // s0 is back; nothing of s1 is added.
        std::vector<std::string> strs;
        for (const auto &call : vmk::testing::add_path_calls()) {
            EXPECT_EQ(call.path.find(c.leaf), std::string::npos) << call.path;
            if (call.path.find("/sequence") != std::string::npos && call.value &&
                call.path.find("number") == std::string::npos)
                strs.push_back(*call.value);
        }
        EXPECT_EQ(strs, std::vector<std::string>{"s0"});
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
    }
    // 255 bytes fit and come back whole.
    vmk::testing::reset();
    session->clear_records();
    const std::string fits(255, 'k');
    store(Model::v4, "L", 0, "s0", {{"ConfigurationMask", mask({31})}, {"remark", fits}});
    ASSERT_EQ(run(native(Model::v4, access(Model::v4, "L", entry(Model::v4, "n")))), 0u);
    EXPECT_EQ(calls(kV4Entry).back(), "E/remark|" + fits + "|merge|0|" ZARVIK_IPV4_ACL_CFG_NS);
}

// An entry that the edit deletes or removes is added back only to go:
// its stored text, however long, is no reason to keep it, and deleting it
// is the way out of the refusal above.  Any other edit of the list still
// fails while that entry would come back without its text.
TEST_F(ReAdd, StoredTextTooLongDoesNotStopTheDeleteOfItsEntry) {
    const std::string remark(300, 'r');
    for (const char *op : {"delete", "remove"}) {
        SCOPED_TRACE(op);
        vmk::testing::reset();
        session->clear_records();
        store(Model::v4, "L", 0, "r0", {{"ConfigurationMask", mask({31})}, {"remark", remark}});
        store(Model::v4, "L", 1, "r1", {{"ConfigurationMask", "1"}, {"grant", "1"}});
        EXPECT_EQ(run(native(Model::v4, access(Model::v4, "L", entry(Model::v4, "r0", op)))), 0u);
        EXPECT_EQ(errors(), std::vector<std::string>{});
        for (const auto &call : vmk::testing::add_path_calls())
            if (call.path.find("/remark") != std::string::npos) {
                EXPECT_EQ(call.op, std::optional<uint32_t>(std::string(op) == "delete"
                                                               ? VMK_DATATREE_OP_DELETE
                                                               : VMK_DATATREE_OP_REMOVE));
            }

        vmk::testing::reset();
        session->clear_records();
        store(Model::v4, "L", 0, "r0", {{"ConfigurationMask", mask({31})}, {"remark", remark}});
        store(Model::v4, "L", 1, "r1", {{"ConfigurationMask", "1"}, {"grant", "1"}});
        EXPECT_EQ(run(native(Model::v4, access(Model::v4, "L", entry(Model::v4, "r1", op)))),
                  VMK_MAP_ERR_FAILED);
        EXPECT_EQ(errors(), (std::vector<std::string>{
                                "Cannot add back leaf 'remark' of the ACE with seq num: 10: its "
                                "stored text '" + remark.substr(0, 64) +
                                    "...' (300 bytes) is longer than 255 bytes.",
                                "Could not add the ACE with seq num: 10 to VMK tree",
                                "Could not add aces to VMK tree"}));
    }
}

TEST_F(ReAdd, PathsOutsideAnEntryAreRefusedByTheStandIn) {
    // The stand-in keeps only what lies below "access-list-entry".
    vmk_datatree_node *r = load(native(Model::v4, access(Model::v4, "L", entry(Model::v4, "a"))));
    auto *e = reinterpret_cast<vmk_datatree *>(find(r, "accesses/access/access-list-entries"));
    EXPECT_EQ(vmk_map_datatree_add_path_flagged(session->ctx(), e, "/x/accesses/access", "",
                                                nullptr, nullptr, nullptr, 0, 0),
              VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(vmk_map_datatree_add_path_flagged(session->ctx(), e, (kV4Entry + "/grant").c_str(),
                                                "", "1", nullptr, nullptr, 0, 0),
              VMK_MAP_ERR_INVALID_ARG)
        << "no entry open";
}

}  // namespace
