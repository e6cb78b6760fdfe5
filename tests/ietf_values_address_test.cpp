// IETF address matches to native leaves: IPv4 prefixes to address and
// wild-card bits, IPv6 prefixes to address and length, MAC notation, and
// how each handler treats the ACL type it reads itself.
#include <cstring>

#include "map_test.h"

namespace {

using namespace ymaptest;

// Each constant stops at the entry element without a trailing slash, so expected paths are built
// by appending such text as "/source-network/source-address". The same constants serve as prefixes
// when a test checks which model a call belongs to.
const std::string V4E = "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry";
const std::string V6E = "/ipv6-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry";
const std::string ESE = "/es-acl/accesses/access/access-list-entries/access-list-entry";
const std::string kHandlerPrefix = "ymap_iq_ietf_access_control_list_ietfaccesscontrollist_man_leaf_lvla_";

// The match text goes in verbatim, so a caller can pass several matches or put an operation
// attribute on one. The list name, the rule name and the absence of an action are fixed, which
// keeps the adds that come before the first match the same for each edit of this shape.
std::string one_ace(const std::string &type, const std::string &matches) {
    return ietf(acl(type, "a",
                    "<access-list-entries><ace><rule-name>r</rule-name><matches>" + matches +
                        "</matches></ace></access-list-entries>"));
}

// Expected lines must have the exact shape of call_lines(): path, value and operation separated by
// tabs, with a closing 0. A "-" in the value or operation column means that the call carried none,
// which differs from an empty column, where an empty text was passed.
std::string line(const std::string &path, const std::string &value, const std::string &op) {
    return path + "\t" + value + "\t" + op + "\t0";
}

// The calls below an entry's address containers (and MAC paths).
std::vector<std::string> address_calls() {
    // The filter needs the slash after "-network", so it keeps leaves below a network container
    // and drops an add of the container itself. The calls stay in the order they were made, and
    // tests that compare whole vectors therefore check order and duplicates too.
    std::vector<std::string> v;
    for (const auto &l : call_lines())
        if (l.find("-network/") != std::string::npos) v.push_back(l);
    return v;
}

class Addresses : public MapTest {};

// One row describes both the success and the refusal of a prefix. When address is nullptr the
// wildcard is not looked at, because the test then expects no address call at all.
struct V4Case {
    const char *prefix;
    uint32_t status;
    const char *address;   // nullptr: nothing added
    const char *wildcard;  // "-": the wild-card path without value
};

TEST_F(Addresses, Ipv4PrefixToAddressAndWildCardBits) {
    const V4Case cases[] = {
        {"0.0.0.0/0", EOK, "0.0.0.0", "255.255.255.255"},
        {"10.0.0.0/8", EOK, "10.0.0.0", "0.255.255.255"},
        {"10.1.1.0/24", EOK, "10.1.1.0", "0.0.0.255"},
        {"10.1.1.4/30", EOK, "10.1.1.4", "0.0.0.3"},
        {"10.1.1.1/32", EOK, "10.1.1.1", "0.0.0.0"},
        {"10.0.0.0/08", EOK, "10.0.0.0", "0.255.255.255"},
        {"10.0.0.0/0032", EOK, "10.0.0.0", "0.0.0.0"},
        {"10.1.1.1", EOK, "10.1.1.1", "-"},
        {"10.1.1.0//24", EOK, "10.1.1.0", "0.0.0.255"},
        {"/172.16.0.0/12", EOK, "172.16.0.0", "0.15.255.255"},
        {"10.1.1.0/24/16", EOK, "10.1.1.0", "0.0.0.255"},
        // A length that is not decimal digits alone would read as a
        // number it does not write: "abc" as 0, the widest rule.
        {"10.0.0.0/abc", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0/8x", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0/2e1", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0/0x10", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0/+8", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0/ 8", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0/8 ", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0/33", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0/-1", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0/99999999999999999999", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        // The split cuts the text at both separators; the log shows it whole.
        {"10.0.0.0/33/24", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
        {"10.0.0.0//33", VMK_MAP_ERR_INVALID_ARG, nullptr, nullptr},
    };
    for (const char *side : {"source", "destination"}) {
        for (const V4Case &c : cases) {
            vmk::testing::reset();
            std::string leaf = std::string(side) + "-ipv4-network";
            uint32_t st = walk(one_ace("ipv4-acl", "<" + leaf + ">" + c.prefix + "</" + leaf + ">"), 1);
            std::string what = leaf + " " + c.prefix;
            EXPECT_EQ(st, c.status) << what;
            // An empty expectation for refused rows means that the length is checked before the
            // first add. Not even the valid address part may reach the native model when the
            // length is bad.
            std::vector<std::string> want;
            if (c.address) {
                std::string net = V4E + "/" + side + "-network/" + side;
                want = {line(net + "-address", c.address, "merge"),
                        line(net + "-wild-card-bits", c.wildcard, "merge")};
            }
            EXPECT_EQ(address_calls(), want) << what;
            // The request text is split in place.
            std::string addr(c.prefix);
            addr = addr.substr(0, addr.find('/', addr.find_first_not_of('/')));
            EXPECT_STREQ(find(req->root(), "acl/access-list-entries/ace/matches/" + leaf)->value,
                         addr.c_str())
                << what;
            // A refused length marks the error path and names the value in
            // one error line.
            std::vector<std::string> errors;
            if (c.status != EOK)
                errors = {"Invalid IPv4 prefix length: '" + std::string(c.prefix) + "'"};
            EXPECT_EQ(error_texts(), errors) << what;
            if (c.status != EOK) {
                // This runs only for refused rows, since errors is empty otherwise and errors[0]
                // would not exist.
                EXPECT_TRUE(traced("man_leaf_lvla_accesslists_aceipv4_" + std::string(side) +
                                       "ipv4network",
                                   errors[0]))
                    << what << ": under the handler's own name";
            }
            EXPECT_EQ(vmk::testing::error_path_marks(), c.status != EOK ? 1u : 0u) << what;
        }
    }
}

// Unlike IPv4, the length is not turned into a bit pattern: "48" goes as text into the leaf whose
// name ends in wild-card-bits. An address without a slash still adds that leaf, but with no value.
TEST_F(Addresses, Ipv6PrefixToAddressAndLength) {
    struct {
        const char *prefix;
        const char *address, *length;
    } cases[] = {
        {"2001:db8::/48", "2001:db8::", "48"},
        {"::/0", "::", "0"},
        {"2001:db8::1", "2001:db8::1", "-"},
    };
    for (const char *side : {"source", "destination"}) {
        for (const auto &c : cases) {
            vmk::testing::reset();
            std::string leaf = std::string(side) + "-ipv6-network";
            EXPECT_EQ(walk(one_ace("ipv6-acl", "<" + leaf + ">" + c.prefix + "</" + leaf + ">"), 1), EOK);
            std::string net = V6E + "/" + side + "-network/" + side;
            EXPECT_EQ(address_calls(),
                      (std::vector<std::string>{line(net + "-address", c.address, "merge"),
                                                line(net + "-wild-card-bits", c.length, "merge")}))
                << leaf << " " << c.prefix;
        }
    }
}

TEST_F(Addresses, PrefixWithoutValueAddsBothPathsWithoutValue) {
    // An empty element is not an error in an edit. The handler has nothing to split, yet both
    // leaves are still added, so code that reads the value must cope with a node that has none.
    EXPECT_EQ(walk(one_ace("ipv4-acl", "<source-ipv4-network></source-ipv4-network>"), 1), EOK);
    EXPECT_EQ(address_calls(),
              (std::vector<std::string>{line(V4E + "/source-network/source-address", "-", "merge"),
                                        line(V4E + "/source-network/source-wild-card-bits", "-", "merge")}));
}

TEST_F(Addresses, DeletedPrefixKeepsItsValueAndOperation) {
    EXPECT_EQ(walk(one_ace("ipv4-acl",
                           "<destination-ipv4-network nc:operation=\"delete\">10.1.1.0/24"
                           "</destination-ipv4-network>"),
                   1),
              EOK);
    EXPECT_EQ(address_calls(),
              (std::vector<std::string>{
                  line(V4E + "/destination-network/destination-address", "10.1.1.0", "delete"),
                  line(V4E + "/destination-network/destination-wild-card-bits", "0.0.0.255", "delete")}));
}

TEST_F(Addresses, OtherModelsAddressesAreIgnoredButStillSplit) {
    const std::string m =
        "<source-ipv4-network>10.1.1.0/24</source-ipv4-network>"
        "<destination-ipv6-network>2001:db8::/48</destination-ipv6-network>"
        "<source-mac-address>00:11:22:33:44:55</source-mac-address>";
    // A read, where the other models' matches are filters that select nothing.
    for (const char *type : {"ipv4-acl", "ipv6-acl", "eth-acl", "other-acl"}) {
        // The tree is loaded afresh for each type because a walk alters it: the prefix texts are
        // cut in place, and a second walk over the same tree would no longer see the lengths.
        vmk::testing::reset();
        EXPECT_EQ(walk(one_ace(type, m), VMK_MAP_REQ_CONFIG_READ), EOK) << type;
        for (const auto &l : address_calls()) {
            std::string t = type;
            const std::string &root = t == "ipv4-acl" ? V4E : t == "ipv6-acl" ? V6E : ESE;
            // rfind with position 0 can match only at the start, so this is a prefix test. For
            // "other-acl" the root falls through to ESE, but no calls exist there and the loop
            // body does not run.
            EXPECT_EQ(l.rfind(root, 0), 0u) << type << ": " << l;
        }
        // Of the three matches one fits each known type. A prefix match gives two calls, address
        // and wild-card bits; a MAC match gives one, because its mask is a separate leaf; an
        // unknown type gives none.
        EXPECT_EQ(address_calls().size(), std::string(type) == "other-acl" ? 0u
                                          : std::string(type) == "eth-acl" ? 1u
                                                                            : 2u)
            << type;
        // The length is gone even in lists whose type ignores the match, so the split comes before
        // the type decides whether anything is added. Whoever reads these nodes after the walk
        // sees only the address.
        EXPECT_STREQ(find(req->root(), "acl/access-list-entries/ace/matches/source-ipv4-network")->value,
                     "10.1.1.0");
        EXPECT_STREQ(find(req->root(), "acl/access-list-entries/ace/matches/destination-ipv6-network")->value,
                     "2001:db8::");
    }
}

TEST_F(Addresses, OperationalReadAddsConfigurationPaths) {
    EXPECT_EQ(walk(one_ace("ipv4-acl", "<source-ipv4-network>10.1.1.0/24</source-ipv4-network>"),
                   VMK_MAP_REQ_OPER_READ),
              EOK);
    // A read carries no operation, hence "-" in that column, while the values are converted just
    // as in an edit.
    EXPECT_EQ(address_calls(),
              (std::vector<std::string>{line(V4E + "/source-network/source-address", "10.1.1.0", "-"),
                                        line(V4E + "/source-network/source-wild-card-bits", "0.0.0.255", "-")}));
    for (const auto &c : vmk::testing::add_path_calls())
        if (c.path.find("-network/") != std::string::npos) {
            // The namespace has to be checked apart from the lines above, which do not contain it.
            // An operational read still uses the configuration namespace for the entries.
            EXPECT_EQ(c.ns, ZARVIK_IPV4_ACL_CFG_NS) << c.path;
        }
}

TEST_F(Addresses, WalkAllReadWithoutTypeReachesAllThreeModels) {
    // The request names a list but neither its type nor any entry. With no type to choose by, the
    // handlers of all three models add their leaves without values: two sides times two leaves for
    // each model, twelve calls in total.
    EXPECT_EQ(walk(ietf("<acl><acl-name>a</acl-name></acl>"), VMK_MAP_REQ_CONFIG_READ), EOK);
    std::vector<std::string> want;
    for (const std::string *e : {&V4E, &V6E})
        for (const char *side : {"destination", "source"})
            for (const char *leaf : {"-address", "-wild-card-bits"})
                want.push_back(line(*e + "/" + side + "-network/" + side + leaf, "-", "-"));
    for (const char *side : {"destination", "source"})
        for (const char *leaf : {"-address", "-wild-card-bits"})
            want.push_back(line(ESE + "/" + side + "-network/" + side + leaf, "-", "-"));
    auto got = address_calls();
    // Both sides are sorted because the order among the models is not under test here. Comparing
    // whole vectors still catches a path that is missing, extra or added twice.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    expect_balanced();
}

// ---- the ACL type each address handler reads itself -----------------------------

const char *const kAddressHandlers[] = {
    "accesslists_aceipv4_destinationipv4network", "accesslists_aceipv4_sourceipv4network",
    "accesslists_aceipv6_destinationipv6network", "accesslists_aceipv6_sourceipv6network",
    "accesslists_aceeth_destinationmacaddress",   "accesslists_aceeth_destinationmacaddressmask",
    "accesslists_aceeth_sourcemacaddress",        "accesslists_aceeth_sourcemacaddressmask",
};

// The rows drive a handler called on its own. The kind goes to the request, walk_all to the shared
// request state and op to the node, so each row can combine them freely, including pairs that a
// normal walk might not produce.
struct TypeCase {
    const char *what;
    uint32_t kind;
    uint32_t walk_all;
    int op;  // operation of the node walked whole, -1 for none
    uint32_t status;
    const char *op_name;  // of every add; nullptr: nothing added
};

// Without a type, the handlers fail outside walk-all and map like the
// target-table handlers inside it (reads and deletes only).
TEST_F(Addresses, MissingTypeRule) {
    // Outside walk-all a missing type is an invalid argument, for reads as for edits. Inside it,
    // reads and deletes add their leaves for the model of the handler, while a merge succeeds and
    // adds nothing: without a type it is not known which model should receive new data.
    const TypeCase cases[] = {
        {"edit outside walk-all", 1, 0, VMK_DATATREE_OP_CREATE, VMK_MAP_ERR_INVALID_ARG, nullptr},
        {"read outside walk-all", VMK_MAP_REQ_CONFIG_READ, 0, -1, VMK_MAP_ERR_INVALID_ARG, nullptr},
        {"walk-all config read", VMK_MAP_REQ_CONFIG_READ, 1, -1, EOK, "-"},
        {"walk-all oper read", VMK_MAP_REQ_OPER_READ, 1, -1, EOK, "-"},
        {"walk-all delete", 1, 1, VMK_DATATREE_OP_REMOVE, EOK, "remove"},
        {"walk-all merge", 1, 1, VMK_DATATREE_OP_MERGE, EOK, nullptr},
    };
    for (const char *h : kAddressHandlers) {
        bool mac = std::strstr(h, "mac") != nullptr;
        for (const TypeCase &c : cases) {
            vmk::testing::reset();
            // A bare matches element has no list above it, so the handler finds no type to read.
            load(ietf("<matches/>"), c.kind);
            vmk_datatree_node *n = find(req->root(), "matches");
            // The flag is cleared first so that a row with op -1 runs on a node without any
            // operation, whatever loading the request has set. Setting op alone would not be
            // enough, since the flag tells whether the field counts.
            n->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_OP);
            if (c.op >= 0) {
                n->op = static_cast<uint32_t>(c.op);
                n->flags |= VMK_DATATREE_FLAG_HAS_OP;
            }
            rs()->walk_all = c.walk_all;
            uint32_t st = fn<walk_fn>((kHandlerPrefix + h).c_str())(session->ctx(), n, session->out());
            std::string what = std::string(h) + ": " + c.what;
            EXPECT_EQ(st, c.status) << what;
            const auto &calls = vmk::testing::add_path_calls();
            // A prefix handler adds two leaves, address and wild-card bits; a MAC handler adds the
            // one it is named for. Rows without op_name expect zero calls, for failures and for
            // the ignored merge alike.
            EXPECT_EQ(calls.size(), c.op_name ? (mac ? 1u : 2u) : 0u) << what;
            for (const auto &call : calls) {
                EXPECT_FALSE(call.value) << what;
                EXPECT_EQ(call.op ? vmk::testing::operation_name(*call.op) : "-", std::string(c.op_name))
                    << what;
            }
            EXPECT_EQ(any_error("The ACL type is missing!"), c.status != EOK) << what;
            EXPECT_EQ(vmk::testing::error_path_marks(), c.status != EOK ? 1u : 0u) << what;
            // The closing trace line is expected on each path through the handler, including the
            // early failure, so a new return must not skip it.
            EXPECT_TRUE(traced(std::string("man_leaf_lvla_") + h, "End")) << what;
        }
    }
}

TEST_F(Addresses, FailedTypeReadIsReturned) {
    for (const char *h : kAddressHandlers) {
        vmk::testing::reset();
        load(ietf("<matches/>"), VMK_MAP_REQ_CONFIG_READ);
        // Walk-all is on so that a merely missing type would be accepted, as in the test above.
        // The forced status must still come back unchanged, which shows that a failed read is kept
        // apart from a read that finds no type.
        rs()->walk_all = 1;
        vmk::testing::force_peak_level_status(0xE0000002u);
        uint32_t st = fn<walk_fn>((kHandlerPrefix + h).c_str())(session->ctx(), find(req->root(), "matches"),
                                                               session->out());
        EXPECT_EQ(st, 0xE0000002u) << h;
        EXPECT_TRUE(any_error("vmk_map_read_acl_type failed!")) << h;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << h;
        // A failed read marks no error path, in contrast to a missing type, which marks one.
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << h;
        rs()->walk_all = 0;
    }
}

TEST_F(Addresses, SecondAddFailureIsNotHiddenByTheFirst) {
    // Either add failing fails the prefix: the address is as essential as
    // the wild-card bits.
    for (unsigned nth : {1u, 2u}) {
        vmk::testing::reset();
        load(one_ace("ipv4-acl", "<source-ipv4-network>10.1.1.0/24</source-ipv4-network>"), 1);
        // acl, acl-name, access-list-entries, ace, rule-name come first.
        vmk::testing::fail_add_path(5 + nth, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(run_root(), VMK_MAP_ERR_NO_MEMORY) << nth;
        // Two calls are expected in both rounds: the failed add is recorded too, and a failure of
        // the first does not stop the second from being tried.
        EXPECT_EQ(address_calls().size(), 2u) << nth;
    }
}

// ---- MAC addresses ---------------------------------------------------------------

TEST_F(Addresses, MacNotation) {
    using conv_fn = void (*)(vmk_datatree_node *, char *, uint32_t);
    // The converter is called directly with a buffer size. It joins the colon-separated groups in
    // pairs with a dot after the second and the fourth, skips empty groups and ignores those after
    // the sixth. Groups are copied as written, without padding or case change, so "AA:bb:0:1:2:3"
    // becomes "AAbb.01.23". The full result has 14 characters and needs 15 bytes; a size of 14
    // gives an empty text rather than a shortened one.
    auto conv = fn<conv_fn>("vmk_map_ietf_to_qm_mac_address");
    struct {
        const char *value;  // nullptr: the node carries none
        uint32_t size;
        const char *want;
    } cases[] = {
        {"00:11:22:33:44:55", 100, "0011.2233.4455"},
        {"ff:ff:ff:00:00:00", 100, "ffff.ff00.0000"},
        {"AA:bb:0:1:2:3", 100, "AAbb.01.23"},
        {"00:11:22", 100, "0011.22."},
        {"00", 100, "00.."},
        {"00:11:22:33:44:55:66:77", 100, "0011.2233.4455"},
        {"::00:11::22:33:44:55", 100, "0011.2233.4455"},
        {"00:11:22:33:44:55", 15, "0011.2233.4455"},
        {"00:11:22:33:44:55", 14, ""},
        {"00:11:22:33:44:55", 1, ""},
        // No group at all: an empty text, never the bare dots.
        {"", 100, ""},
        {":::::", 100, ""},
        {nullptr, 100, "untouched"},
    };
    for (const auto &c : cases) {
        vmkxml::Tree t;
        vmk_datatree_node *n = t.new_nodes(1);
        n->tag = t.text("source-mac-address");
        if (c.value) {
            n->value = t.text(c.value);
            n->flags |= VMK_DATATREE_FLAG_HAS_VALUE;
        }
        char buf[128];
        // The '#' filling makes stray writes visible. The text put on top takes ten bytes with its
        // terminator, which is why the byte check below starts at 10 even for a size of 1. If the
        // node has no value, that text must survive unchanged.
        std::memset(buf, '#', sizeof buf);
        std::strcpy(buf, "untouched");
        conv(n, buf, c.size);
        std::string what = std::string(c.value ? c.value : "(none)") + " size " + std::to_string(c.size);
        EXPECT_STREQ(buf, c.want) << what;
        // Nothing beyond the bound is written; the node's text is left alone.
        for (uint32_t i = std::max<uint32_t>(c.size, 10u); i < sizeof buf; ++i)
            ASSERT_EQ(buf[i], '#') << what << " byte " << i;
        if (c.value) {
            EXPECT_STREQ(n->value, c.value) << what;
        }
    }
    conv(nullptr, nullptr, 100);  // no node, no buffer: nothing happens
}

TEST_F(Addresses, MacAddressesAndMasksAreReformattedNotInverted) {
    const std::string m =
        "<destination-mac-address>00:11:22:33:44:55</destination-mac-address>"
        "<destination-mac-address-mask>ff:ff:ff:00:00:00</destination-mac-address-mask>"
        "<source-mac-address>aa:bb:cc:dd:ee:ff</source-mac-address>"
        "<source-mac-address-mask>00:00:00:ff:ff:ff</source-mac-address-mask>";
    // The mask ff:ff:ff:00:00:00 arrives as ffff.ff00.0000: only the notation changes, whereas an
    // IPv4 prefix length is turned into inverted bits. Each leaf gives one call, in the order of
    // the matches in the request.
    EXPECT_EQ(walk(one_ace("eth-acl", m), 1), EOK);
    EXPECT_EQ(address_calls(),
              (std::vector<std::string>{
                  line(ESE + "/destination-network/destination-address", "0011.2233.4455", "merge"),
                  line(ESE + "/destination-network/destination-wild-card-bits", "ffff.ff00.0000", "merge"),
                  line(ESE + "/source-network/source-address", "aabb.ccdd.eeff", "merge"),
                  line(ESE + "/source-network/source-wild-card-bits", "0000.00ff.ffff", "merge"),
              }));
    for (const auto &c : vmk::testing::add_path_calls())
        if (c.path.find("-network/") != std::string::npos) {
            EXPECT_EQ(c.ns, ZARVIK_ES_ACL_CFG_NS);
        }
    // The request keeps its own notation.
    EXPECT_STREQ(find(req->root(), "acl/access-list-entries/ace/matches/source-mac-address")->value,
                 "aa:bb:cc:dd:ee:ff");
}

TEST_F(Addresses, MacLeafInDeletesAndReadsCarriesNoValue) {
    const std::string del =
        "<destination-mac-address nc:operation=\"delete\">00:11:22:33:44:55</destination-mac-address>";
    // In a delete the path and the operation are enough, so the MAC text is not converted and the
    // value column is "-". A read behaves the same, with no operation either.
    EXPECT_EQ(walk(one_ace("eth-acl", del), 1), EOK);
    EXPECT_EQ(address_calls(), std::vector<std::string>{
                                   line(ESE + "/destination-network/destination-address", "-", "delete")});
    // The recorded calls have to be cleared before the second walk, or the delete above would show
    // up in the next comparison.
    vmk::testing::reset();
    EXPECT_EQ(walk(one_ace("eth-acl", "<source-mac-address-mask>ff:ff:ff:ff:ff:ff</source-mac-address-mask>"),
                   VMK_MAP_REQ_CONFIG_READ),
              EOK);
    EXPECT_EQ(address_calls(), std::vector<std::string>{
                                   line(ESE + "/source-network/source-wild-card-bits", "-", "-")});
}

TEST_F(Addresses, MalformedMacNeverAddsGarbage) {
    // The edit succeeds for each of these texts, as neither the number of groups nor their
    // characters make it fail. What is added is the converter's result: "zz" is a single group and
    // becomes "zz..", and a seventh group is dropped.
    struct {
        const char *value;
        const char *want;
    } cases[] = {
        {"00:11:22", "0011.22."},
        {"00:11:22:33:44:55:66", "0011.2233.4455"},
        {"zz", "zz.."},
        {"", "-"},  // no value: the empty buffer is added
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        EXPECT_EQ(walk(one_ace("eth-acl", std::string("<source-mac-address>") + c.value + "</source-mac-address>"), 1),
                  EOK);
        ASSERT_EQ(vmk::testing::add_path_calls().empty(), false);
        auto calls = address_calls();
        ASSERT_EQ(calls.size(), 1u) << c.value;
        // The "-" in the table is turned into an empty text here, not passed on: line() would
        // otherwise expect a call without a value. An empty MAC element thus adds an empty value,
        // while an empty prefix element adds none.
        std::string want = *c.want == '-' ? "" : c.want;
        EXPECT_EQ(calls[0], line(ESE + "/source-network/source-address", want, "merge")) << c.value;
    }
}

}  // namespace
