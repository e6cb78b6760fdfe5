// The host's XML loader as a NETCONF server's parser reads a request: a
// document type declaration refused, identities written with a prefix,
// NETCONF wrappers holding other modules' parts, xml:id values, text nodes
// past libxml2's limit, lines past 65535, files that are not regular, and
// messages that quote what they name in one readable line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "host_run.h"
#include "plugin.h"
#include "vmk/zarvik_ns.h"

namespace {

using namespace ymaptest;

// Starts with a space so that it can be appended straight after another attribute in a start tag.
// It binds the prefix nc, which a document needs before it can carry nc:operation.
const std::string kNc = " xmlns:nc=\"" NETCONF_BASE_NS "\"";
const std::string kRoot = "<access-lists xmlns=\"" IETF_ACL_NS "\"" + kNc + ">";

// The loader's message, or "" when the document loads.
std::string load(const std::string &xml, vmkxml::Tree &t, bool edit = true) {
    std::string err;
    // err is returned only when the load fails; whatever it holds after a success is dropped.
    // Tests can thus compare a single string, with "" meaning that the tree in t is ready to be
    // searched.
    return vmkxml::load_string(xml, edit, t, err) ? "" : err;
}

// Joins n copies of s, reserving the full size first so that inputs of megabytes are built without
// repeated reallocation. With n of 0 the result is empty.
std::string repeat(const std::string &s, size_t n) {
    std::string r;
    r.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) r += s;
    return r;
}

// The cases together give the rule. The prefix is dropped when it is bound to the IETF namespace
// in the scope of the <acl-type> itself, the leaf is the one directly under <acl> in that
// namespace, and exactly one non-empty name without a colon follows. In the other cases the value
// stays as written, and the document still loads.
TEST(Loader, AclTypePrefixBoundToTheIetfNamespaceWhereItStandsIsResolved) {
    // The same declaration serves on the wrapper, on the leaf or on a sibling, depending on the
    // field a case puts it in. The leading space separates it from what comes before it in the
    // tag.
    const std::string bind = " xmlns:acl=\"" IETF_ACL_NS "\"";
    struct Case {
        const char *what;
        std::string outer;  // declarations on the <config> wrapper
        std::string acl;    // the content of <acl> before its name
        // Path from the root <access-lists>, which is not itself named in it.
        const char *path;
        const char *value;
    };
    const char *type = "acl/acl-type";
    // Scope decides which binding counts. With acl bound to the IETF namespace on <config> and to
    // urn:x on the leaf, the closer one hides the outer one and "acl:ipv4-acl" is kept whole.
    // White space before the prefix or after the name does not stop the match: " acl:ipv4-acl\n"
    // becomes " ipv4-acl\n". White space inside the prefix or right after the colon does.
    const Case cases[] = {
        {"bound on the element itself", "", "<acl-type" + bind + ">acl:ipv4-acl</acl-type>", type,
         "ipv4-acl"},
        {"bound on an ancestor", bind, "<acl-type>acl:ipv6-acl</acl-type>", type, "ipv6-acl"},
        {"any prefix", " xmlns:i=\"" IETF_ACL_NS "\"", "<acl-type>i:eth-acl</acl-type>", type,
         "eth-acl"},
        {"bound to another namespace", " xmlns:x=\"urn:x\"", "<acl-type>x:mixed-acl</acl-type>",
         type, "x:mixed-acl"},
        {"bound nowhere", "", "<acl-type>acl:ipv4-acl</acl-type>", type, "acl:ipv4-acl"},
        {"bound again closer, to another namespace", bind,
         "<acl-type xmlns:acl=\"urn:x\">acl:ipv4-acl</acl-type>", type, "acl:ipv4-acl"},
        {"bound on a sibling only", "", "<x" + bind + "/><acl-type>acl:ipv4-acl</acl-type>", type,
         "acl:ipv4-acl"},
        {"white space stays, as in every value", bind, "<acl-type> acl:ipv4-acl\n</acl-type>", type,
         " ipv4-acl\n"},
        {"a name holding a colon", bind, "<acl-type>acl:b:c</acl-type>", type, "acl:b:c"},
        {"a name that is a colon", bind, "<acl-type>acl::</acl-type>", type, "acl::"},
        {"a prefixed name behind the prefix", bind, "<acl-type>acl:acl:ipv4-acl</acl-type>", type,
         "acl:acl:ipv4-acl"},
        {"no name", bind, "<acl-type>acl:</acl-type>", type, "acl:"},
        {"space after the colon", bind, "<acl-type>acl: ipv4-acl</acl-type>", type,
         "acl: ipv4-acl"},
        {"no prefix", bind, "<acl-type>:ipv4-acl</acl-type>", type, ":ipv4-acl"},
        {"space in the prefix", bind, "<acl-type>a cl:ipv4-acl</acl-type>", type, "a cl:ipv4-acl"},
        {"an acl-type of another namespace", bind,
         "<acl-type xmlns=\"urn:x\">acl:ipv4-acl</acl-type>", type, "acl:ipv4-acl"},
        {"an acl-type of another list", bind,
         "<access-list-entries><ace><acl-type>acl:ipv4-acl</acl-type></ace></access-list-entries>",
         "acl/access-list-entries/ace/acl-type", "acl:ipv4-acl"},
        {"another leaf", bind, "<acl-type>ipv4-acl</acl-type><x>acl:ipv4-acl</x>", "acl/x",
         "acl:ipv4-acl"},
    };
    for (const Case &c : cases) {
        // The case's content comes before <acl-name> and inherits the IETF default namespace from
        // <access-lists>, while c.outer is declared one level further out on <config>. This is
        // what makes "bound on an ancestor" differ from "bound on the element itself".
        std::string xml = "<config xmlns=\"" NETCONF_BASE_NS "\"" + c.outer +
                          "><access-lists xmlns=\"" + IETF_ACL_NS "\"><acl>" + c.acl +
                          "<acl-name>a</acl-name></acl></access-lists></config>";
        vmkxml::Tree t;
        // Success is required even where the prefix is bound nowhere: a prefix inside text is
        // plain data to an XML parser, so it must not turn into a load error.
        ASSERT_EQ(load(xml, t), "") << c.what;
        vmk_datatree_node *n = find(t.root(), c.path);
        ASSERT_NE(n, nullptr) << c.what;
        // The flag says whether the node carries a value, so it is checked before n->value is
        // read.
        ASSERT_TRUE(n->flags & VMK_DATATREE_FLAG_HAS_VALUE) << c.what;
        EXPECT_STREQ(n->value, c.value) << c.what;
    }
}

// Entities in an operation, far more than a few: the text is read once,
// and the message quotes its first 64 bytes and says how long it was.
TEST(Loader, OperationFullOfEntitiesIsDecodedInOnePass) {
    const size_t n = 400000;  // 2 MB of "&amp;"
    std::string xml =
        kRoot + "\n<acl nc:operation=\"" + repeat("&amp;", n) + "x&#38;y\"/></access-lists>";
    const std::string want = "<string>:2: unknown operation '" + std::string(64, '&') +
                             "...' (" + std::to_string(n + 3) + " bytes)";
    vmkxml::Tree t;
    // The clock brackets the load alone, so building the large input does not count. steady_clock
    // is used because it cannot jump when the system time is set.
    auto t0 = std::chrono::steady_clock::now();
    std::string err = load(xml, t);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(err, want);
    // A generous limit that still tells linear from quadratic work. Reading the remaining text
    // again for each of the 400,000 entities would touch about 1 MB on average each time, some 400
    // billion bytes in total.
    EXPECT_LT(seconds, 3.0);
}

// A message names an operation whole up to 64 bytes; past that it is cut
// where a character begins, and its length is said.
TEST(Loader, UnknownOperationsAreQuotedInOneShortLine) {
    const std::string e_acute = "\xc3\xa9";  // two bytes
    // op is pasted into the attribute as it stands, so a case must not hold a quote, "<" or "&".
    // quoted is the tail of the message, including the quotes and, after a cut, the length.
    struct Case {
        std::string op, quoted;
    };
    // The last two cases pin the cut. With 63 z and a two-byte character, byte 64 would be half a
    // character, so the cut falls back to 63 bytes. With 62 z the character ends exactly at byte
    // 64 and is kept, and only the final z is lost. Both report 65 bytes, the full length. An
    // empty operation is unknown too, and is quoted as ''.
    const Case cases[] = {
        {"zap", "'zap'"},
        {"", "''"},
        {std::string(64, 'z'), "'" + std::string(64, 'z') + "'"},
        {std::string(65, 'z'), "'" + std::string(64, 'z') + "...' (65 bytes)"},
        {std::string(63, 'z') + e_acute, "'" + std::string(63, 'z') + "...' (65 bytes)"},
        {std::string(62, 'z') + e_acute + "z", "'" + std::string(62, 'z') + e_acute + "...' (65 bytes)"},
    };
    for (const Case &c : cases) {
        vmkxml::Tree t;
        EXPECT_EQ(load(kRoot + "<acl nc:operation=\"" + c.op + "\"/></access-lists>", t),
                  "<string>:1: unknown operation " + c.quoted)
            << c.op;
    }
}

// libxml2's tree makes one text node of adjacent pieces of one kind; a
// node past 10,000,000 bytes is refused, however the parser hands the
// text over.
TEST(Loader, TextNodePastLibxml2sLimitIsRefused) {
    const size_t kMax = 10000000;
    // Two halves of 5,000,000 bytes make exactly the limit, so one extra byte in the second CDATA
    // section is enough to pass it.
    const std::string x(kMax, 'x'), half(kMax / 2, 'x');
    struct Case {
        const char *what;
        std::string text;
        bool loads;
    };
    // The limit applies to decoded text in one node. In the reference case 9,999,998 bytes plus
    // three references, each decoding to one byte, give 10,000,001. The last three cases hold the
    // same 10,000,001 bytes of text but load, because something splits them into two nodes that
    // are each within the limit.
    const Case cases[] = {
        {"at the limit", x, true},
        {"one byte past it", x + "y", false},
        {"past it in references", std::string(kMax - 2, 'x') + "&amp;&lt;&#62;", false},
        {"past it in CDATA sections, which join",
         "<![CDATA[" + half + "]]><![CDATA[" + half + "y]]>", false},
        {"text and CDATA: two nodes", x + "<![CDATA[y]]>", true},
        {"a comment between: two nodes", x + "<!-- -->y", true},
        {"a child element between: two nodes", x + "<b/>y", true},
    };
    for (const Case &c : cases) {
        std::string xml = kRoot + "\n<acl><acl-name>" + c.text + "</acl-name></acl></access-lists>";
        vmkxml::Tree t;
        EXPECT_EQ(load(xml, t), c.loads ? "" : "<string>:2: xmlSAX2Characters: huge text node")
            << c.what;
    }
}

// The loader checks xml:id as libxml2's own tree does: the value as the
// parser hands it over is an NCName and names one element; the message
// names the line the start tag ends on.
TEST(Loader, XmlIdIsCheckedAsLibxml2ChecksIt) {
    struct Case {
        const char *what;
        std::string body;
        std::string err;  // "" when the document loads
    };
    const Case cases[] = {
        {"distinct names", "<acl xml:id=\"a1\"/><acl xml:id=\"b.c-d_e\"/>", ""},
        {"white space around a name", "<acl xml:id=\" a \n\"/>", ""},
        {"an id of another namespace", "<acl xmlns:x=\"urn:x\" x:id=\"1\" id=\"1\"/>", ""},
        {"not an NCName", "\n<acl xml:id=\"1a\"/>",
         "<string>:3: xml:id : attribute value 1a is not an NCName"},
        {"empty", "<acl xml:id=\"\"/>", "<string>:2: xml:id : attribute value  is not an NCName"},
        {"as the parser hands it over", "<acl xml:id=\"a&amp;b\"/>",
         "<string>:2: xml:id : attribute value a&#38;b is not an NCName"},
        {"twice", "<acl xml:id=\"a\"/>\n<acl\nxml:id=\"a\"\n/>",
         "<string>:5: ID a already defined"},
        {"at two depths", "<acl xml:id=\"w\"/><acl><acl-name xml:id=\"w\"/></acl>",
         "<string>:2: ID w already defined"},
    };
    for (const Case &c : cases) {
        std::string xml = kRoot + "\n" + c.body + "</access-lists>";
        vmkxml::Tree t;
        EXPECT_EQ(load(xml, t), c.err) << c.what;
    }
}

// A document type declaration is refused wherever it stands and whatever
// it declares, as NETCONF servers' parsers refuse one; the predefined
// entities and character references need none and are read as usual.
TEST(Loader, DocumentTypeDeclarationsAreRefused) {
    const std::string body = "<acl><acl-name>a</acl-name></acl></access-lists>";
    // The common end of the expected messages; a case puts "<string>:" and its line in front.
    const std::string refused = ": Document Type Declaration not supported.";
    struct Case {
        const char *what;
        std::string xml;
        std::string err;
    };
    // The declarations differ in kind, yet the message is the same and names the line where
    // <!DOCTYPE starts. The ATTLIST case matters most for edits: honouring it would give a bare
    // <acl> the operation "delete", which the request itself does not show. The last case has no
    // declaration, so it fails differently, on the undefined entity.
    const Case cases[] = {
        {"an entity", "<!DOCTYPE access-lists [<!ENTITY n \"acl<!--x-->1\">]>" + kRoot + body,
         "<string>:1" + refused},
        {"a default attribute",
         "<?xml version=\"1.0\"?>\n\n<!DOCTYPE access-lists [<!ATTLIST acl nc:operation CDATA "
         "\"delete\">]>\n" + kRoot + body,
         "<string>:3" + refused},
        {"an external subset only", "<!DOCTYPE access-lists SYSTEM \"acl.dtd\">\n" + kRoot + body,
         "<string>:1" + refused},
        {"an empty one", "\n<!DOCTYPE config>\n<config xmlns=\"" NETCONF_BASE_NS "\">" + kRoot +
                             body + "</config>",
         "<string>:2" + refused},
        // Named where it begins, not where the parser has read it.
        {"over several lines",
         "<?xml version=\"1.0\"?>\n<!-- a\n-->\n<!DOCTYPE\naccess-lists\n  PUBLIC \"-//x//y\"\n  "
         "\"acl.dtd\"\n  [<!ENTITY n \"1\">\n]>\n" + kRoot + body,
         "<string>:4" + refused},
        {"an entity without a declaration", kRoot + "\n<acl><acl-name>&n;</acl-name></acl></access-lists>",
         "<string>:2: Entity 'n' not defined"},
    };
    for (const Case &c : cases) {
        vmkxml::Tree t;
        EXPECT_EQ(load(c.xml, t), c.err) << c.what;
    }
    vmkxml::Tree t;
    ASSERT_EQ(load(kRoot + "<acl><acl-name>a&amp;b&#65;&#x42;&lt;&gt;&quot;&apos;</acl-name></acl>"
                           "</access-lists>",
                   t),
              "");
    // The value mixes the kinds of reference that need no declaration: &#65; is A in decimal,
    // &#x42; is B in hexadecimal, and the five predefined entities give & < > " and '.
    EXPECT_STREQ(find(t.root(), "acl/acl-name")->value, "a&bAB<>\"'");
}

// A NETCONF wrapper may hold every module's part of a request: the root is
// its one child in a namespace of this host's, other modules' children are
// passed over and listed, and a second root is refused.
TEST(Loader, WrappersHoldOneRequestBesideOtherModulesParts) {
    // Binds both the default namespace and the prefix nc, because the parts placed inside use
    // nc:operation without declaring the prefix themselves.
    const std::string nc = "<config xmlns=\"" NETCONF_BASE_NS "\"" + kNc + ">";
    const std::string acl = "<acl><acl-name>a</acl-name></acl>";
    const std::string lists = "<access-lists xmlns=\"" IETF_ACL_NS "\">" + acl + "</access-lists>";
    // Carries an operation that would be refused if it were read, so a case that loads with this
    // part inside proves that operations in skipped parts are not judged.
    const std::string ifs = "<interfaces xmlns=\"urn:ietf:params:xml:ns:yang:ietf-interfaces\">"
                            "<interface nc:operation=\"bogus\"><name>e0</name></interface></interfaces>";
    struct Case {
        const char *what;
        std::string xml;
        std::string err;   // "" when the document loads
        std::string root;  // tag and line of the root
        std::vector<std::string> skipped;  // line, tag and namespace of each
    };
    // A line here is the line of the start tag in the whole input. An element without a namespace
    // leaves an empty third field, hence the trailing space in "3 note ". Whether a name is a
    // wrapper depends on its namespace: <data> in urn:foreign is skipped with the access lists
    // inside it, and an outermost <config> without a namespace is taken as the root itself.
    const Case cases[] = {
        {"another module's part first", nc + "\n" + ifs + "\n" + lists + "</config>", "",
         "access-lists 3", {"2 interfaces urn:ietf:params:xml:ns:yang:ietf-interfaces"}},
        {"parts around it, one without a namespace",
         nc + lists + "\n<system xmlns=\"urn:x\"/>\n<note xmlns=\"\">x</note></config>", "",
         "access-lists 1",
         {"2 system urn:x", "3 note "}},
        {"a native data tree in <data>",
         "<data xmlns=\"" NETCONF_BASE_NS "\"" + kNc + ">" + ifs + "\n<es-acl xmlns=\"" ZARVIK_ES_ACL_OPER_NS
         "\"/></data>", "", "es-acl 2", {"1 interfaces urn:ietf:params:xml:ns:yang:ietf-interfaces"}},
        {"a wrapper in a wrapper", "<data xmlns=\"" NETCONF_BASE_NS "\">\n<config>\n" + lists +
         "</config></data>", "", "access-lists 3", {}},
        {"an IETF element that is no root",
         "<filter xmlns=\"" NETCONF_BASE_NS "\">\n<acl xmlns=\"" IETF_ACL_NS "\"/></filter>", "",
         "acl 2", {}},
        {"<data> of the NMDA datastores",
         "<data xmlns=\"urn:ietf:params:xml:ns:yang:ietf-netconf-nmda\">\n" + lists + "</data>", "",
         "access-lists 2", {}},
        // Wrappers are NETCONF's elements: the same names elsewhere belong
        // to other modules.
        {"a <data> of another module in a wrapper",
         nc + "\n<data xmlns=\"urn:foreign\">" + lists + "</data></config>",
         "<string>:1: no access-lists in <config>", "", {"2 data urn:foreign"}},
        {"a <config> of the NMDA namespace in a wrapper",
         nc + "\n<config xmlns=\"urn:ietf:params:xml:ns:yang:ietf-netconf-nmda\">" + lists +
             "</config>\n" + lists + "</config>",
         "", "access-lists 3", {"2 config urn:ietf:params:xml:ns:yang:ietf-netconf-nmda"}},
        {"a <config> without a namespace", "<config>\n" + lists + "</config>", "", "config 1", {}},
        {"a <data> of the IETF ACL module", "<data xmlns=\"" IETF_ACL_NS "\">" + lists + "</data>",
         "", "data 1", {}},
        {"two access-lists", nc + lists + "\n" + ifs + "\n" + lists + "</config>",
         "<string>:3: a second root <access-lists> in <config>, after <access-lists> at line 1: one "
         "request at a time",
         "", {"2 interfaces urn:ietf:params:xml:ns:yang:ietf-interfaces"}},
        {"access-lists and a native root",
         nc + lists + "\n<es-acl xmlns=\"" ZARVIK_ES_ACL_CFG_NS "\"/></config>",
         "<string>:2: a second root <es-acl> in <config>, after <access-lists> at line 1: one "
         "request at a time",
         "", {}},
        {"other modules' parts only", "\n" + nc + ifs + "</config>",
         "<string>:2: no access-lists in <config>", "",
         {"2 interfaces urn:ietf:params:xml:ns:yang:ietf-interfaces"}},
        {"an empty wrapper", nc + "</config>", "<string>:1: no access-lists in <config>", "", {}},
    };
    for (const Case &c : cases) {
        vmkxml::Document d;
        std::string err;
        // Document works in two steps, where load() needs one call: parsing picks the root and
        // records what was passed over, and build() then turns that root into a tree. The split
        // lets the test look at both results.
        bool ok = d.parse_string(c.xml, "<string>", err);
        EXPECT_EQ(ok ? "" : err, c.err) << c.what;
        // Compared before the check of ok, since the list must be right for refused documents too.
        // With two access-lists, the interfaces part between them is still listed although the
        // parse fails.
        std::vector<std::string> skipped;
        for (const vmkxml::Skipped &k : d.skipped())
            skipped.push_back(std::to_string(k.line) + " " + k.tag + " " + k.ns);
        EXPECT_EQ(skipped, c.skipped) << c.what;
        // A refused document has no root to compare or build, so the remaining checks apply to
        // accepted ones.
        if (!ok) continue;
        EXPECT_EQ(d.root_tag() + " " + std::to_string(d.root_line()), c.root) << c.what;
        // The parts passed over count for nothing, their operations neither.
        vmkxml::Tree t;
        ASSERT_TRUE(d.build(true, t, err)) << c.what << ": " << err;
        // The root in each accepted case has no operation of its own, so merge is the default it
        // must get. The cast gives both sides of the comparison the same unsigned type.
        EXPECT_EQ(t.root()->op, static_cast<uint32_t>(VMK_DATATREE_OP_MERGE)) << c.what;
    }
    // The request's own unknown operation still counts.
    vmkxml::Tree t;
    EXPECT_EQ(load(nc + ifs + "<access-lists xmlns=\"" IETF_ACL_NS "\">\n<acl nc:operation=\"zap\"/>"
                   "</access-lists></config>", t),
              "<string>:2: unknown operation 'zap'");
}

// Adds nothing to HostRun; it gives the tests that run the host on files a suite name of their
// own, apart from the Loader tests that call the loader directly.
class LoaderHost : public HostRun {};

// What ncclient-style clients send: the interfaces part before the access
// lists.  The access lists map as they do alone, each part passed over says
// so on stderr, and a second access-lists is refused.
TEST_F(LoaderHost, WrapperPartsOfOtherModulesAreSkippedWithALineEach) {
    const std::string lists =
        "<access-lists xmlns=\"" IETF_ACL_NS "\"><acl><acl-type>ipv4-acl</acl-type>"
        "<acl-name>a</acl-name><access-list-entries><ace><rule-name>r1</rule-name><matches>"
        "<protocol>6</protocol></matches></ace></access-list-entries></acl></access-lists>";
    const std::string ifs = "<interfaces xmlns=\"urn:ietf:params:xml:ns:yang:ietf-interfaces\">"
                            "<interface><name>e0</name></interface></interfaces>";
    const std::string open = "<config xmlns=\"" NETCONF_BASE_NS "\">\n";
    // The reference run: the same access lists without a wrapper, whose output the wrapped request
    // must reproduce byte for byte.
    Result alone = run("--format calls " + file("alone.xml", lists));
    Result mixed = run("--format calls " + file("mixed.xml", open + ifs + "\n" + lists + "</config>"));
    // Stops the test if the reference run failed, because two equal failures would otherwise pass
    // the comparison of outputs.
    ASSERT_EQ(alone.exit_code, 0) << alone.err;
    EXPECT_EQ(mixed.exit_code, 0) << mixed.err;
    EXPECT_EQ(mixed.out, alone.out);
    // The skip notice comes first and is followed by exactly what the unwrapped request prints on
    // stderr, so a wrapper may add that one line and change nothing else.
    EXPECT_EQ(mixed.err, "vmk-map: " + dir +
                             "/mixed.xml:2: skipped <interfaces> in namespace "
                             "'urn:ietf:params:xml:ns:yang:ietf-interfaces': not an access-list "
                             "request\n" + alone.err);
    Result two = run(file("two.xml", open + lists + "\n" + lists + "</config>"));
    EXPECT_EQ(two.exit_code, 2);
    EXPECT_EQ(two.err, "vmk-map: " + dir +
                           "/two.xml:3: a second root <access-lists> in <config>, after "
                           "<access-lists> at line 2: one request at a time\n");
    EXPECT_TRUE(two.out.empty());
    Result none = run(file("none.xml", open + ifs + "</config>"));
    EXPECT_EQ(none.exit_code, 2);
    EXPECT_NE(none.err.find("/none.xml:1: no access-lists in <config>\n"), std::string::npos)
        << none.err;
}


// The host on files: what is refused exits 2 with the file and the line,
// in one short line, and prints nothing on stdout.
TEST_F(LoaderHost, RefusalsNameTheFileAndTheLine) {
    const std::string far(70000, '\n');
    // A tag of 49,000 bytes is long enough to need cutting in a message but is still accepted by
    // the parser. The 100,000-byte tag further down is not: it fails earlier, with "Name too
    // long".
    const std::string nc = "<config xmlns=\"" NETCONF_BASE_NS "\">", tag(49000, 't');
    // Begins with a letter, so it is a valid NCName of 100,000 bytes and can fail only by being
    // used twice. The case for a bad name starts with "1" instead.
    const std::string id = "a" + std::string(99999, 'x');
    struct Case {
        const char *what;
        std::string xml;
        std::string err;
    };
    const Case cases[] = {
        {"text node past the limit",
         kRoot + "\n<acl><acl-name>" + std::string(10000001, 'x') +
             "</acl-name></acl></access-lists>",
         "/doc.xml:2: xmlSAX2Characters: huge text node\n"},
        {"xml:id", kRoot + "\n<acl xml:id=\"1\"/></access-lists>",
         "/doc.xml:2: xml:id : attribute value 1 is not an NCName\n"},
        {"operation past line 65535", kRoot + far + "<acl nc:operation=\"zap\"/></access-lists>",
         "/doc.xml:70001: unknown operation 'zap'\n"},
        {"root past line 65535", far + "<routes xmlns=\"urn:example\"/>",
         "/doc.xml:70001: unknown root element 'routes'"},
        {"document type declaration",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE access-lists [<!ENTITY k \"" + std::string(1000, 'k') +
             "\">]>\n" + kRoot + "<acl><acl-name>" + repeat("&k;", 2000) + "</acl-name></acl></access-lists>",
         "/doc.xml:2: Document Type Declaration not supported.\n"},
        {"a 100,000-byte operation",
         kRoot + "\n<acl nc:operation=\"" + std::string(100000, 'o') + "\"/></access-lists>",
         "/doc.xml:2: unknown operation '" + std::string(64, 'o') + "...' (100000 bytes)\n"},
        {"a root in a 100,000-byte namespace", "<routes xmlns=\"urn:" + std::string(100000, 'n') + "\"/>",
         "/doc.xml:1: unknown root element 'routes' in namespace 'urn:" + std::string(60, 'n') +
             "...' (100004 bytes)\n"},
        // Every text of the input a message names is cut the same way,
        // libxml2's messages included.
        {"a wrapper's child with a 49,000-byte tag",
         nc + "\n<" + tag + " xmlns=\"urn:x\"/></config>",
         "/doc.xml:2: skipped <" + tag.substr(0, 64) + "...> (49000 bytes) in namespace 'urn:x': "
         "not an access-list request\nvmk-map: " + dir + "/doc.xml:1: no access-lists in <config>\n"},
        {"a wrapper's child in a 100,000-byte namespace",
         nc + "\n<x xmlns=\"urn:" + std::string(100000, 'n') + "\"/></config>",
         "/doc.xml:2: skipped <x> in namespace 'urn:" + std::string(60, 'n') +
             "...' (100004 bytes): not an access-list request\n"},
        {"a second root with a 49,000-byte tag",
         nc + kRoot + "</access-lists>\n<" + tag + " xmlns=\"" IETF_ACL_NS "\"/></config>",
         "/doc.xml:2: a second root <" + tag.substr(0, 64) + "...> (49000 bytes) in <config>, "
         "after <access-lists> at line 1: one request at a time\n"},
        {"a tag mismatch", kRoot + "\n<" + tag + "></access-lists>",
         "/doc.xml:2: Opening and ending tag mismatch: " + tag.substr(0, 64) +
             "... (49000 bytes) line 2 and access-lists\n"},
        {"a 100,000-byte tag", kRoot + "\n<" + std::string(100000, 't') + "/></access-lists>",
         "/doc.xml:2: Name too long: NCName\n"},
        {"a 100,000-byte xml:id", kRoot + "\n<acl xml:id=\"1" + std::string(99999, 'x') + "\"/></access-lists>",
         "/doc.xml:2: xml:id : attribute value 1" + std::string(63, 'x') +
             "... (100000 bytes) is not an NCName\n"},
        {"an xml:id twice",
         kRoot + "\n<acl xml:id=\"" + id + "\"/>\n<acl xml:id=\"" + id + "\"/></access-lists>",
         "/doc.xml:3: ID " + id.substr(0, 64) + "... (100000 bytes) already defined\n"},
        // libxml2's own message names an option no user of the host can pass.
        {"nesting 300 deep", kRoot + "\n" + repeat("<acl>", 300) + repeat("</acl>", 300) + "</access-lists>",
         "/doc.xml:2: nesting deeper than 256 levels\n"},
    };
    for (const Case &c : cases) {
        Result r = run(file("doc.xml", c.xml));
        EXPECT_EQ(r.exit_code, 2) << c.what;
        // Only a part of stderr is matched, because the program name and the directory come before
        // it. The failure text is cut to 300 bytes, so that a broken message does not flood the
        // test log.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err.substr(0, 300);
        EXPECT_TRUE(r.out.empty()) << c.what;
        // Splits stderr into lines and bounds each one. This catches an uncut name anywhere in the
        // output, even outside the fragment the case looks for.
        std::istringstream lines(r.err);
        for (std::string l; std::getline(lines, l);) EXPECT_LE(l.size(), 1000u) << c.what;
    }
}

// A stored-entries file is read as a request is: one with a document type
// declaration is refused before anything is stored or mapped.
TEST_F(LoaderHost, StoredEntriesWithADocumentTypeDeclarationAreRefused) {
    // A request that is valid by itself, so the exit code 2 below can only come from the
    // stored-entries file.
    const std::string request =
        file("edit.xml", "<access-lists xmlns=\"" IETF_ACL_NS "\"><acl><acl-type>ipv4-acl</acl-type>"
                         "<acl-name>a</acl-name></acl></access-lists>");
    const std::string k(1000, 'k');
    const std::string db = "<?xml version=\"1.0\"?>\n\n<!DOCTYPE stored-entries\n[<!ENTITY k \"" + k +
                           "\">]>\n<stored-entries><list path=\"gl/ipv4-acl/list/" +
                           repeat("&k;", 100) + "/sequencetable/\"/></stored-entries>";
    Result r = run("--db " + file("db.xml", db) + " " + request);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "vmk-map: " + dir + "/db.xml:3: Document Type Declaration not supported.\n");
    EXPECT_TRUE(r.out.empty());
    // Without one, the same file is stored.
    Result plain = run("--db " + file("db.xml", "<stored-entries><list path=\"gl/ipv4-acl/list/" + k +
                                                    "/sequencetable/\"/></stored-entries>") +
                       " " + request);
    // The same long name written out once is accepted, so the refusal above is due to the
    // declaration and not to the path.
    EXPECT_EQ(plain.exit_code, 0) << plain.err;
}

// Runs the host twice on the same bytes, first from a regular file and then from a FIFO of the
// same name, and requires equal exit code, stdout and stderr. The FIFO needs a second thread to
// feed it, and the order of unlink, mkfifo, run and join matters.
TEST_F(LoaderHost, PipesAreReadAsRegularFilesAreAndFailedReadsSaySo) {
    // Makes 2000 rules of about 80 bytes each, some 160 kB, which is more than a Linux pipe holds
    // by default. The host therefore has to read the request in several pieces.
    auto acl = [](const std::string &protocol) {
        std::string aces;
        for (int i = 0; i < 2000; ++i)
            aces += "<ace><rule-name>r" + std::to_string(i) + "</rule-name><matches><protocol>" +
                    protocol + "</protocol></matches></ace>\n";
        return "<acl><acl-type>ipv4-acl</acl-type><acl-name>a</acl-name><access-list-entries>" +
               aces + "</access-list-entries></acl>";
    };
    const std::string far(70000, '\n');
    struct Case {
        const char *what;
        std::string xml;
        int exit_code;
    };
    // Each past the first block the loader reads to see what the file holds.
    const Case cases[] = {
        {"a request", kRoot + std::string(70000, ' ') + acl("6") + "</access-lists>", 0},
        {"an error far down", kRoot + far + "<acl nc:operation=\"zap\"/></access-lists>", 2},
    };
    // The FIFO takes the same path as the regular file because messages quote the path; with
    // another name the two stderr texts could not be equal.
    const std::string path = dir + "/doc.xml";
    for (const Case &c : cases) {
        Result regular = run("--format calls " + file("doc.xml", c.xml));
        // mkfifo fails when the name exists, so the regular file has to go first. Its run is
        // already over and its result kept.
        unlink(path.c_str());
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        // Opening a FIFO for writing waits for a reader, and a write waits when the pipe is full.
        // Done on this thread before run(), either would block for good, so the writer runs beside
        // the host.
        std::thread writer([&] {
            // A host that stops reading early leaves the rest unwritten.
            sigset_t pipe;
            // With SIGPIPE blocked in this thread, a write to a pipe without a reader returns -1
            // instead of ending the whole test program. The mask belongs to the thread, so the
            // main thread keeps its own.
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            int fd = open(path.c_str(), O_WRONLY);
            // A write may take fewer bytes than offered, so the loop goes on from where the last
            // one stopped. If open failed, fd is negative and the loop is not entered.
            for (size_t at = 0; fd >= 0 && at < c.xml.size();) {
                ssize_t n = write(fd, c.xml.data() + at, c.xml.size() - at);
                if (n <= 0) break;
                at += static_cast<size_t>(n);
            }
            // Closing the write end is what gives the host its end of file; until then it would
            // wait for more input.
            if (fd >= 0) close(fd);
        });
        Result piped = run("--format calls " + path);
        // The lambda holds c and path by reference, so the thread must end before the loop moves
        // on to the next case.
        writer.join();
        // Removes the FIFO so that the next case can create doc.xml as a regular file. Writing to
        // a FIFO left there would wait for a reader.
        unlink(path.c_str());
        EXPECT_EQ(regular.exit_code, c.exit_code) << c.what << ": " << regular.err;
        EXPECT_EQ(piped.exit_code, regular.exit_code) << c.what;
        EXPECT_EQ(piped.out, regular.out) << c.what;
        EXPECT_EQ(piped.err, regular.err) << c.what;
    }
    // A directory is refused when it is opened, before any read.
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0700), 0);
    Result r = run(dir + "/sub");
    EXPECT_EQ(r.exit_code, 2);
    // The message has no line number, because nothing of the input was read.
    EXPECT_EQ(r.err, "vmk-map: " + dir + "/sub: cannot read file: Is a directory\n");
}

TEST_F(LoaderHost, PrefixedAclTypeMapsAsTheBareIdentity) {
    // Builds a whole request that differs only in the text of <acl-type> and in the declarations
    // put on <config>, so a difference in output can come from nothing else.
    auto edit = [](const std::string &type, const std::string &decl) {
        return "<config xmlns=\"" NETCONF_BASE_NS "\"" + decl +
               "><access-lists xmlns=\"" IETF_ACL_NS "\"><acl><acl-type>" + type +
               "</acl-type><acl-name>a</acl-name><access-list-entries>"
               "<ace><rule-name>r1</rule-name><matches><protocol>6</protocol></matches>"
               "</ace></access-list-entries></acl></access-lists></config>";
    };
    const std::string bind = " xmlns:acl=\"" IETF_ACL_NS "\"";
    Result bare = run("--format calls " + file("bare.xml", edit("ipv4-acl", "")));
    Result prefixed = run("--format calls " + file("prefixed.xml", edit("acl:ipv4-acl", bind)));
    EXPECT_EQ(bare.exit_code, 0) << bare.err;
    // Proves that the bare request maps its rule at all. Without this check, two empty outputs
    // would satisfy the comparison below.
    EXPECT_NE(bare.out.find("/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/"),
              std::string::npos)
        << bare.out;
    EXPECT_EQ(prefixed.exit_code, 0);
    EXPECT_EQ(prefixed.out, bare.out);
    // Another module's identity maps nothing, as before.
    Result other =
        run("--format calls " + file("other.xml", edit("x:ipv4-acl", " xmlns:x=\"urn:x\"")));
    // The prefix x is bound to urn:x, so the loader keeps "x:ipv4-acl" whole and the rule must not
    // appear under the IPv4 path. Only the absence of that path is checked here, not the exit
    // code.
    EXPECT_EQ(other.out.find("/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/"),
              std::string::npos)
        << other.out;
}

}  // namespace
