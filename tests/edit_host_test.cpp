// vmk-map on IETF edits: the native tree after the edit callback, with and
// without stored entries (--db), and the stored-entries file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "vmk/testing.h"
#include "vmk/zarvik_ns.h"

namespace {

using namespace ymaptest;

// Builds an edit holding one access list. The macros are pasted between string literals, so both
// namespace names must stay literals. The nc prefix is declared here, and the nc:operation written
// by ace() resolves only inside this wrapper. Names and types go in unescaped, so callers pass
// text without markup characters.
std::string ietf(const std::string &type, const std::string &name, const std::string &aces) {
    return "<access-lists xmlns=\"" IETF_ACL_NS "\" xmlns:nc=\"" NETCONF_BASE_NS
           "\"><acl><acl-type>" +
           type + "</acl-type><acl-name>" + name + "</acl-name><access-list-entries>" + aces +
           "</access-list-entries></acl></access-lists>";
}

// One rule of the edit. An empty op writes no attribute at all, which leaves the choice of
// operation to the mapping: rules without one come out as merges in these tests. inner goes after
// the rule name and carries matches or actions.
std::string ace(const std::string &rule, const std::string &op = "",
                const std::string &inner = "") {
    return "<ace" + (op.empty() ? "" : " nc:operation=\"" + op + "\"") + "><rule-name>" + rule +
           "</rule-name>" + inner + "</ace>";
}

// The sequence-number texts of the printed tree, in order.
std::vector<std::string> numbers(const std::string &xml) {
    // Returns texts, not integers, because a refused edit can still print a rule name in this
    // element. The [^>]* lets the nc:operation attribute through. The order is that of the
    // document, so a renumbered list reads 20, 30, 10 when its stored entry is added behind the
    // edited ones.
    std::vector<std::string> v;
    // The regex has to be a named local: the iterator keeps a pointer to it while the loop runs.
    std::regex re("<sequence-number[^>]*>([^<]*)</sequence-number>");
    for (std::sregex_iterator i(xml.begin(), xml.end(), re), e; i != e; ++i) v.push_back((*i)[1]);
    return v;
}

// Adds stored-entry helpers to HostRun, whose run(), file() and dir the tests use. One run is one
// start of the tool: exit 0 is an accepted edit, 1 an edit that was refused or failed, 2 a
// stored-entries file that could not be loaded.
class EditHost : public HostRun {
protected:
    // The file name is fixed, so a second db() in one test takes the place of the first and must
    // come after the runs that need the earlier content. Entries are joined without line breaks;
    // tests that check line numbers call file() with their own breaks.
    std::string db(const std::string &entries) {
        return file("stored.xml", "<stored-entries>" + entries + "</stored-entries>");
    }
    // The path carries the AFI, the list name, the sequence number and the sequence string; fields
    // are the child elements of the record. Without fields the entry still exists and takes part
    // in numbering and lookup.
    static std::string stored(const std::string &path, const std::string &fields = "") {
        return "<entry path=\"" + path + "\">" + fields + "</entry>";
    }
};

// No --db is given, so the list is unknown and its entries get steps of ten from 10. The rule name
// of the edit travels as the sequence string of the native entry, which later lookups compare with
// the stored paths.
TEST_F(EditHost, NewIpv4ListIsNumberedTenTwentyThirty) {
    Result r = run(file("e.xml", ietf("ipv4-acl", "acl1", ace("r1") + ace("r2") + ace("r3"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_NE(r.out.find("<sequence-str nc:operation=\"merge\">r1</sequence-str>"),
              std::string::npos);
    // The status line goes to stderr even on success, so a test that compares the whole of stderr
    // has to include it.
    EXPECT_NE(r.err.find("status: 0x00000000 EOK"), std::string::npos);
}

// New entries of a stored list follow its last number in steps of one: after 20 come 20 + 1 = 21
// and 20 + 2 = 22. The step of ten belongs to lists that are new or renumbered.
TEST_F(EditHost, StoredEntriesTenAndTwentyGiveTwentyOneAndTwentyTwo) {
    std::string d = db(stored("gl/ipv4-acl/list/acl1/sequencetable/10/r1") +
                       stored("gl/ipv4-acl/list/acl1/sequencetable/20/r2"));
    Result r =
        run("--db " + d + " " + file("e.xml", ietf("ipv4-acl", "acl1", ace("r3") + ace("r4"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"21", "22"}));
    // No replace operation in the output means the stored entries stay as they are and the new
    // ones are merged in beside them.
    EXPECT_EQ(r.out.find("replace"), std::string::npos);

    // An existing empty list counts from 1.
    d = db("<list path=\"gl/ipv4-acl/list/acl1/sequencetable/\"/>");
    r = run("--db " + d + " " +
            file("e.xml", ietf("ipv4-acl", "acl1", ace("a") + ace("b") + ace("c"))));
    // A list element stores the list without entries, which differs from having no database: the
    // same kind of edit would start at 10 if the list were unknown.
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"1", "2", "3"}));
}

// Both refusals end in the same status, so the log text is what tells them apart. The runs that
// look for this message pass --log.
TEST_F(EditHost, CreateOfStoredAndDeleteOfMissingEntryAreRefused) {
    std::string d = db(stored("gl/ipv4-acl/list/acl1/sequencetable/10/r1"));
    Result r =
        run("--log --db " + d + " " + file("e.xml", ietf("ipv4-acl", "acl1", ace("r1", "create"))));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("User performed 'create' on existent node 'r1'"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("status: 0xaaf2ec00 VMK_MAP_ERR_BAD_REQUEST"), std::string::npos);

    r = run("--log --db " + d + " " + file("e.xml", ietf("ipv4-acl", "acl1", ace("r9", "delete"))));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("User performed 'delete' on inexistent node 'r9'"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("status: 0xaaf2ec00 VMK_MAP_ERR_BAD_REQUEST"), std::string::npos);

    // A delete of the stored one passes and keeps its number.
    r = run("--db " + d + " " + file("e.xml", ietf("ipv4-acl", "acl1", ace("r1", "delete"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The device finds the entry to delete by its number, so the edited entry has to carry the
    // stored 10 and not a fresh one.
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"10"}));
}

TEST_F(EditHost, RenumberedListIsReplacedWithItsStoredEntriesBack) {
    // The masks go with the fields given: 0x1 stands beside grant alone, 0x3 beside grant and
    // protocol, 0xd beside grant, saddr and smask. A new stored record in these tests should pair
    // its mask and fields in the same way.
    std::string d = db(stored("gl/ipv4-acl/list/acl1/sequencetable/0/r0",
                              "<ConfigurationMask>0x3</ConfigurationMask><grant>1</grant>"
                              "<protocol>17</protocol>") +
                       stored("gl/ipv4-acl/list/acl1/sequencetable/5/r1",
                              "<ConfigurationMask>0xd</ConfigurationMask><grant>1</grant>"
                              "<saddr>10.2.0.0</saddr><smask>0.0.255.255</smask>"));
    // r1 exists in the store and is edited, r2 is new, and r0 is stored but not mentioned. That
    // covers the three ways an entry can reach the rebuilt list.
    std::string edit = ietf("ipv4-acl", "acl1",
                            ace("r1", "",
                                "<matches><source-ipv4-network>192.168.0.0/16"
                                "</source-ipv4-network></matches>") +
                                ace("r2", "", "<actions><deny/></actions>"));
    Result r = run("--db " + d + " " + file("e.xml", edit));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // A list that is renumbered is sent as a replace of its whole subtree. Whatever is not written
    // into the tree would be lost, which is why r0 must come back although the edit does not name
    // it.
    EXPECT_NE(r.out.find("<access nc:operation=\"replace\">"), std::string::npos) << r.out;
    // Edited r1 and r2 first, then the stored r0 added back.
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"20", "30", "10"}));
    EXPECT_NE(r.out.find("<protocol nc:operation=\"merge\">17</protocol>"), std::string::npos);
    // r1 keeps the edit's source network; its stored grant comes back.
    EXPECT_NE(r.out.find("192.168.0.0"), std::string::npos);
    // The edit's value wins over the stored one for the same entry; only what the edit leaves out
    // is filled in from the record.
    EXPECT_EQ(r.out.find("10.2.0.0"), std::string::npos);
    EXPECT_EQ(r.out.find("0.0.255.255"), r.out.rfind("0.0.255.255")) << "one wildcard only";
}

// The stored numbers 0 and 5 are the ones that make the list renumber in the test above. Here the
// delete on the list itself takes precedence, since a replace with entries added back would bring
// the list to life again.
TEST_F(EditHost, DeletedListStaysDeletedWithNothingAddedBack) {
    std::string d = db(stored("gl/ipv4-acl/list/acl1/sequencetable/0/a",
                              "<ConfigurationMask>0x1</ConfigurationMask><grant>1</grant>") +
                       stored("gl/ipv4-acl/list/acl1/sequencetable/5/b"));
    // Written out by hand because the operation sits on the acl element, for which ietf() has no
    // parameter.
    std::string edit = "<access-lists xmlns=\"" IETF_ACL_NS "\" xmlns:nc=\"" NETCONF_BASE_NS
                       "\"><acl nc:operation=\"delete\"><acl-type>ipv4-acl</acl-type>"
                       "<acl-name>acl1</acl-name><access-list-entries>" +
                       ace("b") + "</access-list-entries></acl></access-lists>";
    Result r = run("--db " + d + " " + file("e.xml", edit));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("<access nc:operation=\"delete\">"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("replace"), std::string::npos) << r.out;
    // b keeps its stored number; a is not added back.
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"5"}));
    EXPECT_EQ(r.out.find(">a</sequence-str>"), std::string::npos) << r.out;
}

// A slash may be part of both the list name and the sequence string, so a path cannot be split by
// counting slashes. In gl/ipv4-acl/list/a/b/sequencetable/20/x/y the name is a/b, the number 20
// and the string x/y.
TEST_F(EditHost, ListNameAndSequenceStringsWithSlashes) {
    std::string d = db(stored("gl/ipv4-acl/list/a/b/sequencetable/10/r1") +
                       stored("gl/ipv4-acl/list/a/b/sequencetable/20/x/y"));
    Result r =
        run("--db " + d + " " + file("e.xml", ietf("ipv4-acl", "a/b", ace("x/y") + ace("r2"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // x/y is found in the store and keeps 20; r2 is new and follows the last stored number as 21.
    // Were the string cut at its slash, x/y would be taken for new as well.
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"20", "21"}));
    EXPECT_EQ(r.out.find("replace"), std::string::npos) << r.out;

    r = run("--log --db " + d + " " + file("e.xml", ietf("ipv4-acl", "a/b", ace("r1", "create"))));
    // The other entry of the list is found too, so the name a/b is matched whole in a refused edit
    // as in an accepted one.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("User performed 'create' on existent node 'r1'"), std::string::npos)
        << r.err;

    // Renumbered, a stored entry comes back with the whole sequence string
    // of its path, and its record's values as numbers.
    d = db(stored("gl/ipv4-acl/list/a/b/sequencetable/0/x/y",
                  "<ConfigurationMask>0x1</ConfigurationMask><grant>1</grant>") +
           stored("gl/ipv4-acl/list/a/b/sequencetable/5/r1"));
    r = run("--db " + d + " " + file("e.xml", ietf("ipv4-acl", "a/b", ace("r1") + ace("r2"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"20", "30", "10"}));
    // The match spans three lines with their indentation, so it proves that number, string and
    // grant belong to one entry. Searching for them one by one would also pass if they were spread
    // over different entries.
    EXPECT_NE(r.out.find("<sequence-number nc:operation=\"merge\">10</sequence-number>\n"
                         "          <sequence-str nc:operation=\"merge\">x/y</sequence-str>\n"
                         "          <grant nc:operation=\"merge\">1</grant>\n"),
              std::string::npos)
        << r.out;
}

// The IPv6 tree spells its string element sequence_str, with an underscore, while the number
// element has the same name in both trees. That is why numbers() serves both but the string check
// differs.
TEST_F(EditHost, Ipv6EditIsNumberedLikeIpv4) {
    Result r = run(file("e.xml", ietf("ipv6-acl", "v6", ace("a") + ace("b"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"10", "20"}));
    EXPECT_NE(r.out.find("<sequence_str nc:operation=\"merge\">a</sequence_str>"),
              std::string::npos);

    std::string d = db(stored("gl/ipv6-acl/list/v6/sequencetable/10/a"));
    r = run("--db " + d + " " + file("e.xml", ietf("ipv6-acl", "v6", ace("a") + ace("b"))));
    // a is already stored and keeps 10, b is new and follows as 11.
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"10", "11"}));
}

TEST_F(EditHost, StoredEntriesFileErrorsExitTwoWithFileAndLine) {
    struct Case {
        const char *what;
        std::string content;
        std::string expect;
    };
    const Case cases[] = {
        {"malformed", "<stored-entries>\n<entry>\n</stored-entries>", "stored.xml:3:"},
        {"wrong root", "<entries/>", "stored.xml:1: root element must be <stored-entries>"},
        {"unknown element", "<stored-entries>\n<item/></stored-entries>",
         "stored.xml:2: unknown element <item>"},
        {"short path", "<stored-entries>\n<entry path=\"gl/ipv4-acl/list/a\"/></stored-entries>",
         "stored.xml:2: entry path 'gl/ipv4-acl/list/a' is not"},
        {"unknown AFI",
         "<stored-entries><entry path=\"gl/mpls/list/a/sequencetable/1/x\"/></stored-entries>",
         "stored.xml:1: unknown AFI 'mpls'"},
        {"unknown field",
         "<stored-entries><entry path=\"gl/ipv4-acl/list/a/sequencetable/1/x\">\n"
         "<colour>red</colour></entry></stored-entries>",
         "stored.xml:2: no field 'colour' in ipv4_acl_config_ace"},
        {"bad value",
         "<stored-entries><entry path=\"gl/ipv4-acl/list/a/sequencetable/1/x\">\n\n"
         "<saddr>10.1</saddr></entry></stored-entries>",
         "stored.xml:3: saddr: '10.1' is not a dotted IPv4 address"},
        {"list without path", "<stored-entries><list/></stored-entries>",
         "stored.xml:1: <list> needs a path"},
        {"entry without path",
         "<stored-entries>\n\n<entry><grant>1</grant></entry></stored-entries>",
         "stored.xml:3: <entry> needs a path\n"},
        {"entry with an empty path", "<stored-entries><entry path=\"\"/></stored-entries>",
         "stored.xml:1: entry path '' is not gl/<afi>/list/<name>/sequencetable/<number>/"
         "<sequence string>\n"},
        // A tree node holds a line in 16 bits; the message names the real one.
        {"element past line 65535",
         "<stored-entries>" + std::string(70000, '\n') + "<item/></stored-entries>",
         "stored.xml:70001: unknown element <item>"},
        {"field past line 65535",
         "<stored-entries><entry path=\"gl/ipv4-acl/list/a/sequencetable/1/x\">" +
             std::string(70000, '\n') + "<colour>red</colour></entry></stored-entries>",
         "stored.xml:70001: no field 'colour' in ipv4_acl_config_ace"},
        {"empty file", "", "stored.xml: the file is empty\n"},
    };
    // The edit itself is valid, so an exit code of 2 in the loop can only come from the
    // stored-entries file.
    std::string e = file("e.xml", ietf("ipv4-acl", "a", ace("x")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Result r = run("--db " + file("stored.xml", c.content) + " " + e);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
        // The stored entries are loaded before anything is printed. A refused edit differs here:
        // it can still print its tree.
        EXPECT_TRUE(r.out.empty());
    }
    // A file that cannot be opened has no line to name, so the message goes from the file name
    // straight to the system's error text.
    Result r = run("--db " + dir + "/none.xml " + e);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("none.xml: cannot read file: No such file or directory\n"),
              std::string::npos)
        << r.err;
    // The fixture's directory stands in for the file. A directory can be opened for reading on
    // Linux and fails at the read, so this takes another path than the missing file.
    r = run("--db " + dir + " " + e);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "vmk-map: " + dir + ": cannot read file: Is a directory\n");
}

// A stored value its field cannot hold is refused at its line, named by
// what the field takes; the largest value of each kind still loads, so the
// bounds are the field's own.  One field of each kind, over the three
// record layouts.
TEST_F(EditHost, StoredValuesAreRefusedByWhatTheirFieldTakes) {
    // The edit is for list a while the values are stored in list b. The numbering of the edit does
    // not depend on them, and exit 0 tells that the value was loaded.
    const std::string e = file("e.xml", ietf("ipv4-acl", "a", ace("x")));
    // fits and refused sit on both sides of a bound: 255 and 256 for 8 bits, 65535 and 65536 for
    // 16, 2^64 - 1 and 2^64 for 64. The signed row takes the lowest value, -2^31, and refuses
    // 2^31, one above the highest.
    const struct {
        const char *afi;
        std::string field;  // a field, or "array/field" for an element's
        std::string fits, refused;
        std::string takes;
    } cases[] = {
        {"ipv4-acl", "grant", "255", "256", "a number of 8 bits"},
        {"es-acl", "Vlan1", "65535", "65536", "a number of 16 bits"},
        {"ipv6-acl", "Grant", "4294967295", "4294967296", "a number of 32 bits"},
        {"es-acl", "Capture", "0xffffffff", "0x100000000", "a number of 32 bits"},
        {"ipv6-acl", "Protocol", "18446744073709551615", "18446744073709551616",
         "a number of 64 bits"},
        {"ipv6-acl", "IsICMPOff", "-2147483648", "2147483648", "a signed number of 32 bits"},
        {"ipv4-acl", "UDF/UDFName", std::string(17, 'u'), std::string(18, 'u'),
         "a text of at most 17 bytes"},
        {"ipv4-acl", "saddr", "10.1.2.3", "10.1.2", "a dotted IPv4 address"},
        {"ipv6-acl", "SourceMask", "ffff::", "ffff", "an IPv6 address"},
        {"ipv6-acl", "SourceAddress", "2001:db8::1", "10.0.0.1", "an IPv6 address"},
        {"es-acl", "SAddr", "0011.2233.4455", "00:11:22:33:44:55",
         "three hexadecimal groups (0011.2233.4455)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Writes the file anew for one value and returns its path, so each run must directly
        // follow its own call. A field such as UDF/UDFName is split at the slash and becomes a UDF
        // element around a UDFName element.
        auto stored_file = [&](const std::string &value) {
            const size_t slash = c.field.find('/');
            auto leaf = [&](const std::string &name) {
                return "<" + name + ">" + value + "</" + name + ">";
            };
            const std::string field =
                slash == std::string::npos
                    ? leaf(c.field)
                    : "<" + c.field.substr(0, slash) + ">" + leaf(c.field.substr(slash + 1)) +
                          "</" + c.field.substr(0, slash) + ">";
            return file("stored.xml", "<stored-entries>\n<entry path=\"gl/" + std::string(c.afi) +
                                          "/list/b/sequencetable/1/s\">\n" + field +
                                          "</entry></stored-entries>");
        };
        Result r = run("--db " + stored_file(c.fits) + " " + e);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        r = run("--db " + stored_file(c.refused) + " " + e);
        EXPECT_EQ(r.exit_code, 2);
        // The whole of stderr is compared, so this also shows that no status line follows: the
        // edit was not started. An array element is named by its full array/field text.
        EXPECT_EQ(r.err, "vmk-map: " + dir + "/stored.xml:3: " + c.field + ": '" + c.refused +
                             "' is not " + c.takes + "\n");
        EXPECT_TRUE(r.out.empty());
    }
}

// A path of the database is read whole: a number that is none, a list
// path of another shape, and every part missing are refused at their line
// rather than stored under a made-up number or path.
TEST_F(EditHost, StoredPathsAreReadStrictly) {
    const std::string shape =
        " is not gl/<afi>/list/<name>/sequencetable/<number>/<sequence string>\n";
    const std::string list_shape = " is not gl/<afi>/list/<name>/sequencetable/\n";
    const std::string not_number = " is not a decimal, 0x hexadecimal or 0 octal number\n";
    // Long enough to show that messages cut what they quote at 64 bytes. The prefix
    // gl/ipv4-acl/list/ has 17, so 47 bytes of the name still fit. The full length is 17 + 100000
    // + 16 for /sequencetable/5, which makes 100033.
    const std::string long_name(100000, 'n');
    struct Case {
        std::string element;  // on line 2 of the file
        std::string err;      // after "stored.xml:2: "
    } cases[] = {
        {"<entry path=\"gl/ipv4-acl/list/a/sequencetable//x\"/>",
         "sequence number '' in entry path 'gl/ipv4-acl/list/a/sequencetable//x'" + not_number},
        {"<entry path=\"gl/ipv4-acl/list/a/sequencetable/5/\"/>",
         "entry path 'gl/ipv4-acl/list/a/sequencetable/5/' has no sequence string\n"},
        {"<entry path=\"gl/ipv4-acl/list/a/sequencetable/5\"/>",
         "entry path 'gl/ipv4-acl/list/a/sequencetable/5' has no sequence string\n"},
        {"<entry path=\"gl/ipv4-acl/list//sequencetable/5/x\"/>",
         "entry path 'gl/ipv4-acl/list//sequencetable/5/x' names no access list\n"},
        {"<entry path=\"gl/ipv4-acl/list/a/table/5/x\"/>",
         "entry path 'gl/ipv4-acl/list/a/table/5/x'" + shape},
        {"<entry path=\"/gl/ipv4-acl/list/a/sequencetable/5/x\"/>",
         "entry path '/gl/ipv4-acl/list/a/sequencetable/5/x'" + shape},
        {"<entry path=\"gl/ipv4-acl/lists/a/sequencetable/5/x\"/>",
         "entry path 'gl/ipv4-acl/lists/a/sequencetable/5/x'" + shape},
        {"<entry path=\"gl/es/list/a/sequencetable/5/x\"/>", "unknown AFI 'es' in entry path\n"},
        // The name ends at the first "/sequencetable/" that a number
        // follows, one too big included: refused there, not split at a
        // later "/sequencetable/" into another list's entry.
        {"<entry path=\"gl/ipv4-acl/list/a/sequencetable/0x100000000/sequencetable/5/z\"/>",
         "sequence number '0x100000000' in entry path "
         "'gl/ipv4-acl/list/a/sequencetable/0x100000000/sequencetable/5/z' does not fit in 32 "
         "bits\n"},
        {"<entry path=\"gl/ipv4-acl/list/" + long_name + "/sequencetable/5\"/>",
         "entry path 'gl/ipv4-acl/list/" + long_name.substr(0, 47) +
             "...' (100033 bytes) has no sequence string\n"},
        {"<list path=\"nonsense\"/>", "list path 'nonsense'" + list_shape},
        {"<list path=\"gl/ipv4-acl/list/a\"/>", "list path 'gl/ipv4-acl/list/a'" + list_shape},
        {"<list path=\"gl/ipv4-acl/list/a/sequencetable/5/x\"/>",
         "list path 'gl/ipv4-acl/list/a/sequencetable/5/x'" + list_shape},
        {"<list path=\"gl/ipv4-acl/list//sequencetable/\"/>",
         "list path 'gl/ipv4-acl/list//sequencetable/' names no access list\n"},
        {"<list path=\"gl/mpls/list/a/sequencetable/\"/>", "unknown AFI 'mpls' in list path\n"},
    };
    std::string e = file("e.xml", ietf("ipv4-acl", "a", ace("x")));
    for (const Case &c : cases) {
        // The trace is cut because one element holds a name of 100000 bytes, which would bury the
        // failure output.
        SCOPED_TRACE(c.element.substr(0, 80));
        Result r = run("--db " + file("stored.xml", "<stored-entries>\n" + c.element +
                                                        "</stored-entries>") + " " + e);
        EXPECT_EQ(r.exit_code, 2);
        // Compared in full, so a second message for the same path would fail the test as well.
        EXPECT_EQ(r.err, "vmk-map: " + dir + "/stored.xml:2: " + c.err);
        EXPECT_TRUE(r.out.empty());
    }
    // A name holding "/sequencetable/" is stored whole, whatever form the
    // number after it has.
    for (const char *path : {"gl/ipv4-acl/list/a/sequencetable/b/sequencetable/5/x",
                             "gl/ipv4-acl/list/a/sequencetable/x/y/sequencetable/5/z",
                             "gl/ipv4-acl/list/a/sequencetable/0x1e/sequencetable/010/z"}) {
        // In the first path b is not a number, so the /sequencetable/ before it belongs to the
        // name and the one before 5 ends it.
        Result r = run("--db " + db(stored(path)) + " " + e);
        EXPECT_EQ(r.exit_code, 0) << path << ": " << r.err;
    }
}

// The sequence number is read as the database writes it and the plug-in
// reads it (strtol with base 0 over the whole token), and stored as
// written.
TEST_F(EditHost, StoredSequenceNumbersInTheFormsThePluginReads) {
    const std::string e = file("e.xml", ietf("ipv4-acl", "a", ace("x")));
    const std::string not_number = " is not a decimal, 0x hexadecimal or 0 octal number\n";
    const std::string too_big = " does not fit in 32 bits\n";
    // Far more digits than any integer type holds. It must be reported as too big and not as
    // malformed, so the digits are checked to the end even after the value has left the range.
    const std::string long_number(100000, '7');
    // The base follows the prefix: 0x1e is 30, 010 is 8, and 09 is no number because 9 is not an
    // octal digit. 0xFFFFFFFF and 037777777777 are both 2^32 - 1, the largest value taken;
    // 0x100000000 and 040000000000 are one more. A sign or a space, which strtol alone would skip
    // or take, is refused.
    const struct {
        std::string token;
        std::string err;  // "" when stored
    } cases[] = {
        {"0", ""},
        {"30", ""},
        {"0x1e", ""},
        {"0X1E", ""},
        {"010", ""},
        {"4294967295", ""},
        {"0xFFFFFFFF", ""},
        {"0x00000000ffffffff", ""},
        {"037777777777", ""},
        {"09", not_number},
        {"08", not_number},
        {"0x", not_number},
        {"0X", not_number},
        {"0x1g", not_number},
        {"ten", not_number},
        {"-5", not_number},
        {"+5", not_number},
        {" 5", not_number},
        {"5 ", not_number},
        {"1e3", not_number},
        // Hexadecimal only after a leading 0.
        {"1x5", not_number},
        {"9x1", not_number},
        {"4294967296", too_big},
        {"0x100000000", too_big},
        {"040000000000", too_big},
        // 2^64 + 10: a sum in 64 bits would wrap to 10.
        {"18446744073709551626", too_big},
        {long_number, too_big},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.token.substr(0, 40));
        // The stored list is the edited one, so an accepted number also passes through the
        // numbering. With 4294967295 nothing can follow, and the run still exits 0 because the
        // list is renumbered.
        const std::string path = "gl/ipv4-acl/list/a/sequencetable/" + c.token + "/x";
        Result r = run("--db " + file("stored.xml", "<stored-entries>\n" + stored(path) +
                                                        "</stored-entries>") + " " + e);
        if (c.err.empty()) {
            EXPECT_EQ(r.exit_code, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.exit_code, 2);
        // quoted() cuts long text the way the tool's messages do, which keeps the expectation
        // right for the token of 100000 digits and the path around it.
        EXPECT_EQ(r.err, "vmk-map: " + dir + "/stored.xml:2: sequence number " +
                             vmk::testing::quoted(c.token) + " in entry path " +
                             vmk::testing::quoted(path) + c.err);
        EXPECT_TRUE(r.out.empty());
    }
    // The plug-in reads each form: a new entry follows the stored one.
    for (const auto &[token, next] : {std::pair<const char *, const char *>{"0x1e", "31"},
                                      {"010", "9"},
                                      {"0X1E", "31"},
                                      {"07", "8"}}) {
        const std::string d = db(stored(std::string("gl/ipv4-acl/list/a/sequencetable/") + token +
                                        "/s1"));
        Result r = run("--db " + d + " " + e);
        EXPECT_EQ(r.exit_code, 0) << token << ": " << r.err;
        // The new entry gets the stored value plus one: 0x1e is 30 and gives 31, 010 is 8 and
        // gives 9. Reading 010 as decimal would give 11.
        EXPECT_EQ(numbers(r.out), std::vector<std::string>{next}) << token << ": " << r.out;
    }
}

// The edit finds a stored entry by its path's sequence string; the record's
// SequenceStr field is carried with the record and read by nothing.
TEST_F(EditHost, StoredEntriesAreFoundByThePathsSequenceString) {
    // Path and field hold different strings on purpose, so the two runs show which of them
    // decides. Creating by-path must clash, and creating by-field must not.
    const std::string d =
        db(stored("gl/ipv4-acl/list/a/sequencetable/0/by-path",
                  "<ConfigurationMask>0x1</ConfigurationMask><grant>1</grant>"
                  "<SequenceStr>by-field</SequenceStr>"));
    Result r = run("--log --db " + d + " " +
                   file("e.xml", ietf("ipv4-acl", "a", ace("by-path", "create"))));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("User performed 'create' on existent node 'by-path'"), std::string::npos)
        << r.err;
    // Renumbered, it comes back under the path's sequence string.
    r = run("--db " + d + " " + file("e.xml", ietf("ipv4-acl", "a", ace("by-field", "create"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The stored entry moves from 0 to 10 and the created one takes 20. The created one is printed
    // first, since stored entries are added back after those of the edit.
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"20", "10"}));
    EXPECT_NE(r.out.find("<sequence-str nc:operation=\"merge\">by-path</sequence-str>"),
              std::string::npos)
        << r.out;
}

// Renumbered, a list is replaced whole: a stored remark too long to add
// back would be erased on the device, so the edit fails instead.
TEST_F(EditHost, StoredRemarkTooLongToAddBackFailsTheEdit) {
    // 300 bytes pass the loader, which sets no such limit on this field, and fail only at the 255
    // bytes allowed when the entry is added back.
    const std::string remark(300, 'r');
    const std::string d = db(
        stored("gl/ipv4-acl/list/a/sequencetable/0/s0",
               "<ConfigurationMask>0x80000001</ConfigurationMask><grant>1</grant><remark>" +
                   remark + "</remark>"));
    Result r = run("--db " + d + " " + file("e.xml", ietf("ipv4-acl", "a", ace("n"))));
    EXPECT_EQ(r.exit_code, 1);
    // The context is a pointer whose value changes from run to run. It is taken out so that the
    // rest of the log can be compared word for word.
    const std::regex ctx("ctx=0x[0-9a-f]+,");
    // The ACE is named by its new number, 10, and not by the stored 0, because renumbering comes
    // before the entries are added back. The three errors run from the leaf outwards to the tree.
    EXPECT_EQ(std::regex_replace(r.err, ctx, ""),
              "ERR: VMK: Cannot add back leaf 'remark' of the ACE with seq num: 10: its stored "
              "text '" +
                  remark.substr(0, 64) +
                  "...' (300 bytes) is longer than 255 bytes.\n"
                  "ERR: VMK: Could not add the ACE with seq num: 10 to VMK tree\n"
                  "ERR: VMK: Could not add aces to VMK tree\n"
                  "status: 0xaaf29e00 VMK_MAP_ERR_FAILED\n");
    EXPECT_EQ(r.out.find("<remark"), std::string::npos) << r.out;
    // The failed entry is not left in the tree without its remark: neither its string nor an empty
    // remark element is printed.
    EXPECT_EQ(r.out.find(">s0<"), std::string::npos) << r.out;
}

// A database write replaces the item at its path: the later of two entries
// with one path holds, in the place of the first, and a warning names both
// lines.
TEST_F(EditHost, AnEntryPathWrittenTwiceHoldsTheLaterEntry) {
    // 4294967295 is the largest 32-bit number, so where this entry comes last there is no number
    // left to follow it. The test uses that to tell which position the entry holds.
    const std::string p = "gl/ipv4-acl/list/a/sequencetable/4294967295/s1";
    auto remark = [](const char *text) {
        return "<ConfigurationMask>0x80000000</ConfigurationMask><remark>" + std::string(text) +
               "</remark>";
    };
    const std::string d =
        file("stored.xml", "<stored-entries>\n" + stored(p, remark("first")) + "\n" +
                               stored("gl/ipv4-acl/list/a/sequencetable/20/s2") + "\n" +
                               stored(p, remark("second")) + "\n" + stored(p, remark("third")) +
                               "\n</stored-entries>");
    const std::string warning = ": warning: entry path '" + p + "' again, after line ";
    Result r = run("--db " + d + " " + file("e.xml", ietf("ipv4-acl", "a", ace("n"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "vmk-map: " + d + ":4" + warning + "2: this entry replaces that one\n" +
                         "vmk-map: " + d + ":5" + warning + "4: this entry replaces that one\n" +
                         "status: 0x00000000 EOK\n");
    // s1 is still the first stored entry, so s2 is the last and the new
    // entry follows it; nothing renumbers.
    EXPECT_EQ(numbers(r.out), std::vector<std::string>{"21"});

    // Stored last, s1 leaves no room: the list renumbers and s1 comes back
    // with the text of its last entry only.
    const std::string last =
        file("stored.xml", "<stored-entries>\n" + stored("gl/ipv4-acl/list/a/sequencetable/20/s2") +
                               "\n" + stored(p, remark("first")) + "\n" +
                               stored(p, remark("second")) + "\n</stored-entries>");
    r = run("--db " + last + " " + file("e.xml", ietf("ipv4-acl", "a", ace("n"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // s2 is first in the store and becomes 10, s1 becomes 20, and the new entry takes 30. A
    // duplicate stored as an entry of its own would have pushed the new one to 40.
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"30", "10", "20"}));
    EXPECT_NE(r.out.find("<remark nc:operation=\"merge\">second</remark>"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("first"), std::string::npos) << r.out;
}

// Two entries of one access list that hold one sequence number (by value,
// however it is written) or one sequence string under two paths are both
// stored, as a database holds what it is given, with a warning that names
// both lines; entries of other lists, of either AFI, are no such pair.  The
// warnings come in line order, a path written twice with its own warning
// only.
TEST_F(EditHost, EntriesOfOneListSharingANumberOrAStringAreKeptWithAWarning) {
    auto v4 = [](const std::string &rest) {
        return stored("gl/ipv4-acl/list/a/sequencetable/" + rest);
    };
    const std::string kept = ": both entries are kept";
    // after is the earlier line, followed by that entry's spelling in brackets where it differs
    // from token. So 10 repeated as 10 gives 2, and 10 repeated as 0xa gives 2 ('10').
    auto number = [&](const std::string &token, const std::string &after) {
        return "warning: sequence number '" + token + "' of access list 'a' again, after line " +
               after + kept;
    };
    auto string = [&](const std::string &text, const std::string &after) {
        return "warning: sequence string " + text + " of access list 'a' again, after line " +
               after + kept;
    };
    const std::string long_string(70, 's');
    const struct Case {
        const char *what;
        std::vector<std::string> elements;  // one a line from line 2
        std::vector<std::pair<int, std::string>> warnings;
    } cases[] = {
        {"one number in three spellings",
         {v4("10/r1"), v4("0xa/r2"), v4("012/r3")},
         {{3, number("0xa", "2 ('10')")}, {4, number("012", "3 ('0xa')")}}},
        {"one number spelled alike", {v4("10/r1"), v4("10/r2")}, {{3, number("10", "2")}}},
        {"one number in other lists and AFIs",
         {v4("10/r1"), stored("gl/ipv4-acl/list/b/sequencetable/0xa/r1"),
          stored("gl/ipv6-acl/list/a/sequencetable/012/r1"),
          stored("gl/es-acl/list/a/sequencetable/10/r1"),
          stored("gl/ipv4-acl/list/a/b/sequencetable/10/r1")},
         {}},
        {"one sequence string", {v4("10/r1"), v4("20/r1")}, {{3, string("'r1'", "2")}}},
        {"a sequence string cut as every quoted text",
         {v4("10/" + long_string), v4("20/" + long_string)},
         {{3, string("'" + long_string.substr(0, 64) + "...' (70 bytes)", "2")}}},
        {"one number and one string", {v4("10/r1"), v4("0xA/r1")},
         {{3, number("0xA", "2 ('10')")}, {3, string("'r1'", "2")}}},
        {"a path written twice, and keys of its entry after it",
         {v4("10/r1"), v4("20/r2"), v4("0xa/r3"), v4("10/r1"), v4("012/r4"), v4("30/r1")},
         {{4, number("0xa", "2 ('10')")},
          {5,
           "warning: entry path 'gl/ipv4-acl/list/a/sequencetable/10/r1' again, after line 2: "
           "this entry replaces that one"},
          {6, number("012", "5 ('10')")},
          {7, string("'r1'", "5")}}},
        {"past line 65535",
         {v4("10/r1"), std::string(70000, '\n'), v4("0xa/r2")},
         {{70004, number("0xa", "2 ('10')")}}},
    };
    // List z is not in any of the stored files, so the edit succeeds in each case and stderr holds
    // the warnings and the status line alone.
    const std::string e = file("e.xml", ietf("ipv4-acl", "z", ace("x")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string content = "<stored-entries>";
        for (const std::string &el : c.elements) content += "\n" + el;
        const std::string d = file("stored.xml", content + "\n</stored-entries>");
        std::string expect;
        for (const auto &[line, text] : c.warnings)
            expect += "vmk-map: " + d + ":" + std::to_string(line) + ": " + text + "\n";
        Result r = run("--db " + d + " " + e);
        EXPECT_EQ(r.exit_code, 0);
        // Equality also covers the cases with an empty list of warnings, where any extra warning
        // would show up.
        EXPECT_EQ(r.err, expect + "status: 0x00000000 EOK\n");
    }

    // Both are stored: a renumbering of the list adds each back.
    const std::string d = db(v4("10/r1") + v4("0xa/r2") + v4("4294967295/r3"));
    Result r = run("--db " + d + " " + file("e.xml", ietf("ipv4-acl", "a", ace("n"))));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The last stored number leaves no room, so the three stored entries become 10, 20 and 30 in
    // file order and the new one 40. Four different numbers mean that neither entry of the shared
    // number was dropped.
    EXPECT_EQ(numbers(r.out), (std::vector<std::string>{"40", "10", "20", "30"}));
    for (const char *s : {">r1</sequence-str>", ">r2</sequence-str>", ">r3</sequence-str>"})
        EXPECT_NE(r.out.find(s), std::string::npos) << s << r.out;
}

// Keeps the example files in step with the tool: each one carries its own command line in a
// processing instruction at its start, and the test runs exactly that.
TEST_F(EditHost, ExamplesAgainstStoredListsRunWithTheirOwnArguments) {
    struct Case {
        const char *file;
        int exit_code;
        std::vector<std::string> numbers;
        const char *shows;
    };
    // The refused example still prints its tree, and the sequence-number element there holds the
    // rule name r1 because the edit stopped before a number was set. A null shows skips the text
    // check.
    const Case cases[] = {
        {"ipv4-edit-existing.xml", 0, {"21", "22"}, "<sequence-str nc:operation=\"merge\">r3<"},
        {"ipv4-create-existing.xml", 1, {"r1"}, nullptr},
        {"ipv4-renumber.xml", 0, {"20", "30", "10"}, "<access nc:operation=\"replace\">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = std::string(YMAP_SOURCE_DIR) + "/examples/" + c.file;
        std::string first;
        // Leading white space is skipped, so the instruction may follow blank lines. A file that
        // cannot be opened leaves first empty and fails the match below.
        std::getline(std::ifstream(path) >> std::ws, first);
        std::smatch m;
        // An ASSERT and not an EXPECT, since without a match there are no arguments to run with.
        // It ends the whole test, so the examples after it are not tried.
        ASSERT_TRUE(std::regex_match(first, m, std::regex("<\\?vmk-map (.*)\\?>")));
        // The example is named relative to the source directory, which is handed to run() for that
        // reason.
        Result r = run(m[1].str() + " examples/" + c.file, YMAP_SOURCE_DIR);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        EXPECT_EQ(numbers(r.out), c.numbers) << r.out;
        if (c.shows) {
            EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
        }
    }
}

}  // namespace
