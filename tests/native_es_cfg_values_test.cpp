// The value conversions of native Ethernet-services configuration: the MAC
// notation (dotted native to colon IETF, and back for well-formed
// addresses), the grant, the four MAC handlers and the access-list name.
#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "native_es_test.h"

namespace {

using namespace ymaptest;

using conv_fn = void (*)(vmk_datatree_node *, char *, uint32_t);

// A leaf of its own storage; no value when v is NULL.
vmk_datatree_node *leaf(vmkxml::Tree &t, const char *tag, const char *v,
                        uint32_t op = VMK_DATATREE_OP_MERGE) {
    vmk_datatree_node *n = t.new_nodes(1);
    n->tag = t.text(tag);
    n->flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_OP;
    n->op = op;
    if (v) {
        n->value = t.text(v);
        n->flags |= VMK_DATATREE_FLAG_HAS_VALUE;
    }
    return n;
}

// ---- MAC notation ---------------------------------------------------------------

const std::string kLong(120, 'a');

// Some cases read the stand-in's trace and log lines: each starts from none.
class EsMacNotation : public ::testing::Test {
protected:
    void SetUp() override { vmk::testing::reset(); }
};

struct MacCase {
    const char *value;  // nullptr: the node carries none
    uint32_t size;
    const char *want;  // nullptr: nothing written
};

// The buffer is exactly size bytes of heap, so that the sanitizers see any
// write past it; the value text is exactly its own length.
TEST_F(EsMacNotation, NativeToIetf) {
    auto conv = fn<conv_fn>("vmk_map_qm_to_ietf_mac_address");
    const std::string long_group = kLong + ".1111.2222";
    const MacCase cases[] = {
        {"0011.2233.4455", 100, "00:11:22:33:44:55"},
        {"0000.ffff.ffff", 100, "00:00:ff:ff:ff:ff"},
        // No case change, no hexadecimal test.
        {"AbCd.EF01.2345", 100, "Ab:Cd:EF:01:23:45"},
        {"zzzz.gg!!.-- _", 100, "zz:zz:gg:!!:--: _"},
        // Short and long groups: the first two characters, then the rest.
        {"abc.def.ghi", 100, "ab:c:de:f:gh:i"},
        {"ab.cd.ef", 100, "ab::cd::ef:"},
        {"a.bc.de", 100, "a::bc::de:"},
        {"a.b.c", 100, "a::b::c:"},
        {"00000.1111.2222", 100, "00:000:11:11:22:22"},
        // Missing groups count as empty.
        {"0011.2233", 100, "00:11:22:33::"},
        {"0011", 100, "00:11::::"},
        {"x", 100, "x:::::"},
        // Extra groups are ignored; leading, trailing and repeated dots skipped.
        {"0000.1111.2222.3333", 100, "00:00:11:11:22:22"},
        {"..0000..1111.2222", 100, "00:00:11:11:22:22"},
        {"0000.1111...2222.", 100, "00:00:11:11:22:22"},
        // No group at all: the empty text.
        {"", 100, ""},
        {".", 100, ""},
        {"....", 100, ""},
        // No value: nothing written.
        {nullptr, 100, nullptr},
        // What does not fit leaves the empty text, never a part.
        {"0011.2233.4455", 18, "00:11:22:33:44:55"},
        {"0011.2233.4455", 17, ""},
        {"0011.2233.4455", 5, ""},
        {"0011.2233.4455", 1, ""},
        {long_group.c_str(), 100, ""},
        {"0011.2233.4455", 0, nullptr},
    };
    for (const auto &c : cases) {
        std::string what = std::string(c.value ? c.value : "(none)") + " size " +
                           std::to_string(c.size);
        vmkxml::Tree t;
        vmk_datatree_node *n = leaf(t, "source-address", c.value);
        size_t cap = c.size ? c.size : 1;
        std::unique_ptr<char[]> buf(new char[cap]);
        std::memset(buf.get(), '#', cap);
        conv(n, buf.get(), c.size);
        if (c.want) {
            EXPECT_STREQ(buf.get(), c.want) << what;
        } else {
            for (size_t i = 0; i < cap; ++i) ASSERT_EQ(buf[i], '#') << what << " byte " << i;
        }
        if (c.value) {
            EXPECT_STREQ(n->value, c.value) << what << ": the node's text is kept";
        }
    }
    conv(nullptr, nullptr, 100);  // no node, no buffer: nothing happens
    char one = '#';
    conv(leaf(*std::make_unique<vmkxml::Tree>(), "a", "0011.2233.4455"), &one, 0);
    EXPECT_EQ(one, '#');
    // Plain conversions: no message of their own.
    EXPECT_TRUE(vmk::testing::trace_lines().empty());
    EXPECT_TRUE(vmk::testing::log_lines().empty());
}

// Each call splits its own text: a conversion between two others changes
// neither of their results.
TEST_F(EsMacNotation, KeepsNothingBetweenCalls) {
    auto conv = fn<conv_fn>("vmk_map_qm_to_ietf_mac_address");
    vmkxml::Tree t;
    vmk_datatree_node *a = leaf(t, "a", "0011.2233.4455");
    vmk_datatree_node *b = leaf(t, "b", "aa.bb");
    char x[100], y[100], z[100];
    conv(a, x, sizeof x);
    conv(b, y, sizeof y);
    conv(a, z, sizeof z);
    EXPECT_STREQ(x, "00:11:22:33:44:55");
    EXPECT_STREQ(y, "aa::bb:::");
    EXPECT_STREQ(z, x);
}

// IETF to native and back, and native to IETF and back, for well-formed
// addresses of every digit in either case.
TEST_F(EsMacNotation, RoundTripsOfWellFormedAddresses) {
    auto to_native = fn<conv_fn>("vmk_map_ietf_to_qm_mac_address");
    auto to_ietf = fn<conv_fn>("vmk_map_qm_to_ietf_mac_address");
    std::vector<std::string> ietf = {"00:11:22:33:44:55", "ff:ff:ff:ff:ff:ff",
                                     "00:00:00:00:00:00", "Aa:bB:cC:Dd:eE:F0",
                                     "01:23:45:67:89:ab"};
    std::mt19937 rng(13);
    const char digits[] = "0123456789abcdefABCDEF";
    for (int i = 0; i < 200; ++i) {
        std::string m;
        for (int k = 0; k < 17; ++k) m += k % 3 == 2 ? ':' : digits[rng() % 22];
        ietf.push_back(m);
    }
    for (const auto &m : ietf) {
        vmkxml::Tree t;
        char native[100], back[100], again[100];
        to_native(leaf(t, "source-mac-address", m.c_str()), native, sizeof native);
        ASSERT_EQ(std::strlen(native), 14u) << m;
        to_ietf(leaf(t, "source-address", native), back, sizeof back);
        EXPECT_EQ(back, m) << native;
        to_native(leaf(t, "source-mac-address", back), again, sizeof again);
        EXPECT_STREQ(again, native) << m;
    }
}

// conv of v into a buffer of size bytes that begins `start` bytes from the
// value's first byte gives what a separate heap buffer of the same size
// gets.  Value and buffer lie in one heap block exactly as large as both
// need, so the sanitizers see a write past either; no byte of the block
// outside the caller's buffer may change.
::testing::AssertionResult same_in_place(conv_fn conv, const std::string &v, uint32_t size,
                                         long start) {
    vmkxml::Tree t;
    std::unique_ptr<char[]> separate(new char[size]);
    std::memset(separate.get(), '#', size);
    conv(leaf(t, "a", v.c_str()), separate.get(), size);
    if (strnlen(separate.get(), size) == size)
        return ::testing::AssertionFailure() << "no text in the separate buffer";
    const long lo = std::min(0L, start);
    const long hi = std::max(static_cast<long>(v.size() + 1), start + static_cast<long>(size));
    const size_t cap = static_cast<size_t>(hi - lo);
    std::unique_ptr<char[]> block(new char[cap]);
    std::memset(block.get(), '#', cap);
    char *value = block.get() - lo;
    std::memcpy(value, v.c_str(), v.size() + 1);
    const std::vector<char> before(block.get(), block.get() + cap);
    vmk_datatree_node *n = leaf(t, "a", v.c_str());
    n->value = value;
    char *out = value + start;
    conv(n, out, size);
    const size_t len = strnlen(out, size);
    if (len == size) return ::testing::AssertionFailure() << "no text in the caller's buffer";
    if (std::string(out, len) != separate.get())
        return ::testing::AssertionFailure()
               << "in place: \"" << std::string(out, len) << "\" (" << len << " chars), "
               << "separate: \"" << separate.get() << "\" (" << std::strlen(separate.get())
               << " chars)";
    const size_t from = static_cast<size_t>(start - lo), to = from + size;
    for (size_t i = 0; i < cap; ++i) {
        if ((i < from || i >= to) && block[i] != before[i])
            return ::testing::AssertionFailure() << "byte " << i << " outside the buffer changed";
    }
    return ::testing::AssertionSuccess();
}

// count groups of len characters each between runs of `run` separators,
// after `lead` separators; the characters vary within and between groups,
// so that a group moved, cut or mixed with another shows.
std::string mac_groups_text(char sep, size_t count, size_t len, size_t lead = 0, size_t run = 1) {
    static const char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s(lead, sep);
    for (size_t i = 0; i < count; ++i) {
        if (i) s.append(run, sep);
        for (size_t k = 0; k < len; ++k) s += kChars[(i * 7 + k) % 36];
    }
    return s;
}

// Where a buffer of size bytes is tried against v, relative to v's first
// byte: a few bytes before v, and beginning or ending at offsets of v from
// its first byte to its terminating NUL.  In a short value that is every
// offset.  In a long one a buffer begins at the first and last bytes and at
// each separator and the bytes around it, where a group starts or ends, and
// ends at the first and last bytes and around the first and last
// separators: sizes times starts stays small enough for the sanitizer
// build.
std::set<long> in_place_starts(const std::string &v, char sep, uint32_t size) {
    constexpr long kEveryOffsetUpTo = 40;
    const long len = static_cast<long>(v.size()), n = size;
    std::set<long> begins, ends;
    auto add = [&](std::set<long> &to, long i) {
        if (i >= 0 && i <= len) to.insert(i);
    };
    auto around = [&](std::set<long> &to, long i) {
        for (long k = i - 1; k <= i + 2; ++k) add(to, k);
    };
    if (len <= kEveryOffsetUpTo) {
        for (long i = 0; i <= len; ++i) {
            add(begins, i);
            add(ends, i);
        }
    } else {
        for (long i : {0L, 1L, 2L, len - 2, len - 1, len}) {
            add(begins, i);
            add(ends, i);
        }
        for (long i = 0; i < len; ++i)
            if (v[static_cast<size_t>(i)] == sep) around(begins, i);
        for (size_t i : {v.find(sep), v.rfind(sep)})
            if (i != std::string::npos) around(ends, static_cast<long>(i));
    }
    std::set<long> starts(begins);  // the buffer's first byte is v[i]
    for (long i : ends) starts.insert(i + 1 - n);  // its last byte is v[i]
    // Before v: the whole value inside the buffer, or the buffer just
    // before it.
    for (long k : {1L, 2L, 3L, 4L, n}) starts.insert(-k);
    return starts;
}

// Both directions give the result a separate buffer gives when the buffer
// they write is the value's own, or starts inside it, or ends inside it,
// wherever in the value that is: for every shape of value, for results that
// fit the buffer, just fit, just do not, and groups longer than any stack
// copy would hold.
TEST_F(EsMacNotation, WritingIntoTheValuesOwnBufferGivesTheSameResult) {
    struct Dir {
        const char *name;
        char sep;
        size_t groups;  // the groups a conversion uses
        std::vector<std::string> values;
    } dirs[] = {
        {"vmk_map_ietf_to_qm_mac_address", ':', 6,
         {"00:11:22:33:44:55", "ff:ff:ff:00:00:00", "::00:11::22:33:44:55", "AA:bb:0:1:2:3",
          "00:11:22", "00:11:22:33:44:55:66:77", ":::::", "0123456789:abcdef:0123456789:ab:cd:ef"}},
        {"vmk_map_qm_to_ietf_mac_address", '.', 3,
         {"0011.2233.4455", "..0000..1111.2222", "abc.def.ghi", "a.b.c", "0011", "....",
          "00000000000000000000.1111111111.22222222222222"}},
    };
    for (Dir &d : dirs) {
        for (size_t len : {1u, 2u, 3u, 59u, 60u, 86u, 127u, 128u, 160u}) {
            d.values.push_back(mac_groups_text(d.sep, d.groups, len));
            // Leading separators and runs count as one; groups past the
            // used ones, long as they are, are ignored.
            d.values.push_back(mac_groups_text(d.sep, d.groups + 2, len, 3, 2));
            // Fewer groups than used: the missing ones count as empty.
            d.values.push_back(mac_groups_text(d.sep, d.groups - 1, len) + d.sep);
            // One long group among short ones.
            d.values.push_back(mac_groups_text(d.sep, 1, len) + d.sep +
                               mac_groups_text(d.sep, d.groups - 1, 1));
        }
    }
    for (const Dir &d : dirs) {
        auto conv = fn<conv_fn>(d.name);
        for (const std::string &v : d.values) {
            std::set<uint32_t> sizes = {3,   8,   9,   14,  15,  17,  18,  100, 255, 256,
                                        257, 263, 264, 300, 362, 363, 600, 1000};
            // Where this value's result just does not fit, and just fits.
            std::vector<char> wide(2000);
            vmkxml::Tree t;
            conv(leaf(t, "a", v.c_str()), wide.data(), static_cast<uint32_t>(wide.size()));
            if (const auto r = static_cast<uint32_t>(std::strlen(wide.data()))) {
                sizes.insert(r);
                sizes.insert(r + 1);
            }
            for (uint32_t size : sizes) {
                // `start` is where the caller's buffer begins, relative to the value.
                for (long start : in_place_starts(v, d.sep, size)) {
                    EXPECT_TRUE(same_in_place(conv, v, size, start))
                        << d.name << " " << v << " size " << size << " start " << start;
                }
            }
        }
    }
}

// ---- handlers --------------------------------------------------------------------

class EsCfgValues : public NativeEsCfgTest {
protected:
    void SetUp() override {
        NativeEsCfgTest::SetUp();
        load(escfg(""));
    }
    uint32_t man(const std::string &tail, vmk_datatree_node *n) {
        return fn<walk_fn>((kEsCfgPrefix + "man_leaf_lvla_esacl_" + tail).c_str())(
            session->ctx(), n, session->out());
    }
    vmkxml::Tree t;
};

TEST_F(EsCfgValues, GrantTexts) {
    struct Case {
        const char *value;
        uint32_t op;
        const char *action;  // nullptr: none
    };
    const Case cases[] = {
        {"permit", VMK_DATATREE_OP_MERGE, "permit"},
        {"deny", VMK_DATATREE_OP_MERGE, "deny"},
        // The leaf's operation is not consulted: no delete node, ever.
        {"permit", VMK_DATATREE_OP_DELETE, "permit"},
        {"deny", VMK_DATATREE_OP_REMOVE, "deny"},
        {"drop", VMK_DATATREE_OP_MERGE, nullptr},
        {"", VMK_DATATREE_OP_MERGE, nullptr},
        {"Permit", VMK_DATATREE_OP_MERGE, nullptr},
        {"permit ", VMK_DATATREE_OP_MERGE, nullptr},
        {"perm", VMK_DATATREE_OP_MERGE, nullptr},
        {"denyx", VMK_DATATREE_OP_MERGE, nullptr},
        // A grant without value adds nothing (its length is never taken).
        {nullptr, VMK_DATATREE_OP_MERGE, nullptr},
    };
    const std::string fn_name = "man_leaf_lvla_esacl_accesslistentry_grant";
    for (const auto &c : cases) {
        vmk::testing::reset();
        std::string what = c.value ? c.value : "(none)";
        EXPECT_EQ(man("accesslistentry_grant", leaf(t, "grant", c.value, c.op)), EOK) << what;
        std::vector<std::string> want;
        if (c.action) want.push_back(kEsAce + "/actions/" + c.action + "\t-\t-\t0");
        EXPECT_EQ(calls(), want) << what;
        EXPECT_EQ(traces(), (std::vector<std::string>{"TRC " + fn_name + " Start",
                                                      "TRC " + fn_name + " End"}))
            << what;
    }
    vmk::testing::reset();
    vmk::testing::fail_add_path(1, VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(man("accesslistentry_grant", leaf(t, "grant", "deny")), VMK_MAP_ERR_NO_MEMORY);
}

// Both adds always run; the first failure is the result.
TEST_F(EsCfgValues, NameAddsItsNameAndTypeAndReturnsTheFirstFailure) {
    struct Case {
        unsigned fail_nth;  // the add that fails, 0 for none
        const char *value;
        uint32_t status;
    };
    const Case cases[] = {
        {0, "acl1", EOK},
        {0, nullptr, EOK},
        {1, "acl1", 0xE0000001u},
        {2, "acl1", 0xE0000002u},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        if (c.fail_nth) vmk::testing::fail_add_path(c.fail_nth, 0xE0000000u + c.fail_nth);
        // A deleted name still names its list: the operation is not consulted.
        EXPECT_EQ(man("access_name", leaf(t, "name", c.value, VMK_DATATREE_OP_DELETE)), c.status)
            << c.fail_nth;
        EXPECT_EQ(calls(),
                  (std::vector<std::string>{
                      std::string("/access-lists/acl/acl-name\t") + (c.value ? c.value : "-") +
                          "\t-\t0",
                      "/access-lists/acl/acl-type\teth-acl\t-\t0"}));
        EXPECT_TRUE(traced("TRC man_leaf_lvla_esacl_access_name End"));
        EXPECT_TRUE(errors().empty());
    }
}

TEST_F(EsCfgValues, MacHandlersConvertOrNameTheDeletedLeaf) {
    const std::string m = kEsAce + "/matches/";
    const std::vector<std::pair<std::string, std::string>> handlers = {
        {"sourcenetwork_sourceaddress", m + "source-mac-address"},
        {"sourcenetwork_sourcewildcardbits", m + "source-mac-address-mask"},
        {"destinationnetwork_destinationaddress", m + "destination-mac-address"},
        {"destinationnetwork_destinationwildcardbits", m + "destination-mac-address-mask"},
    };
    struct Case {
        const char *value;
        uint32_t op;
        const char *added;  // nullptr: no value
        bool delete_node;
    };
    const std::string too_long = kLong + ".2233.4455";
    const Case cases[] = {
        {"0011.2233.4455", VMK_DATATREE_OP_MERGE, "00:11:22:33:44:55", false},
        {"0000.ffff.ffff", VMK_DATATREE_OP_REPLACE, "00:00:ff:ff:ff:ff", false},
        {"0011.2233", VMK_DATATREE_OP_MERGE, "00:11:22:33::", false},
        // What cannot be converted is added as the empty text, never as
        // bytes the conversion did not write.
        {nullptr, VMK_DATATREE_OP_MERGE, "", false},
        {"...", VMK_DATATREE_OP_MERGE, "", false},
        {too_long.c_str(), VMK_DATATREE_OP_MERGE, "", false},
        // A deleted leaf names the IETF leaf alone: no value, the leaf as delete node.
        {"0011.2233.4455", VMK_DATATREE_OP_DELETE, nullptr, true},
        {nullptr, VMK_DATATREE_OP_REMOVE, nullptr, true},
    };
    for (const auto &[tail, path] : handlers) {
        for (const auto &c : cases) {
            vmk::testing::reset();
            std::string what = tail + " " + (c.value ? c.value : "(none)");
            vmk_datatree_node *n = leaf(t, "mac", c.value, c.op);
            EXPECT_EQ(man(tail, n), EOK) << what;
            const auto &recorded = vmk::testing::add_path_calls();
            ASSERT_EQ(recorded.size(), 1u) << what;
            EXPECT_EQ(recorded[0].path, path) << what;
            EXPECT_EQ(recorded[0].value.has_value(), c.added != nullptr) << what;
            if (c.added && recorded[0].value) {
                EXPECT_EQ(*recorded[0].value, c.added) << what;
            }
            EXPECT_EQ(recorded[0].node, c.delete_node ? n : nullptr) << what;
            EXPECT_EQ(recorded[0].is_list, 0u) << what;
        }
        vmk::testing::reset();
        vmk::testing::fail_add_path(1, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(man(tail, leaf(t, "mac", "0011.2233.4455")), VMK_MAP_ERR_NO_MEMORY) << tail;
        EXPECT_TRUE(traced("TRC man_leaf_lvla_esacl_" + tail + " End")) << tail;
    }
}

TEST_F(EsCfgValues, HandWrittenHandlersTestTheirArguments) {
    for (const char *tail : {"access_name", "accesslistentry_grant", "sourcenetwork_sourceaddress",
                             "sourcenetwork_sourcewildcardbits",
                             "destinationnetwork_destinationaddress",
                             "destinationnetwork_destinationwildcardbits"}) {
        vmk::testing::reset();
        const std::string name = "man_leaf_lvla_esacl_" + std::string(tail);
        auto h = fn<walk_fn>((kEsCfgPrefix + name).c_str());
        EXPECT_EQ(h(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << tail;
        EXPECT_EQ(h(session->ctx(), leaf(t, "x", "permit"), nullptr), VMK_MAP_ERR_INVALID_ARG)
            << tail;
        EXPECT_EQ(traces(), (std::vector<std::string>{
                                "TRC " + name + " Start", "ERR " + name + " Invalid arguments passed!",
                                "TRC " + name + " Start",
                                "ERR " + name + " Invalid arguments passed!"}));
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u) << tail;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << tail;
    }
}

// The sequence number is the rule name as it stands: no conversion, no
// number check, and a leaf without value adds the path without one.
TEST_F(EsCfgValues, SequenceNumberIsTheRuleNameAsWritten) {
    auto h = fn<walk_fn>(
        ("__" + kEsCfgPrefix + "leaf_lvla_esacl_accesslistentry_sequencenumber").c_str());
    for (const char *v : {"10", "0010", "x", static_cast<const char *>(nullptr)})
        EXPECT_EQ(h(session->ctx(), leaf(t, "sequence-number", v, VMK_DATATREE_OP_DELETE),
                    session->out()),
                  EOK);
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           kEsAce + "/rule-name\t10\t-\t0", kEsAce + "/rule-name\t0010\t-\t0",
                           kEsAce + "/rule-name\tx\t-\t0", kEsAce + "/rule-name\t-\t-\t0"}));
}

}  // namespace
