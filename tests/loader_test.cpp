// The host's XML loader on its two paths: the parser's events, and
// libxml2's tree for a document with a DTD.  Both give one verdict and one
// message for a document, at the same line: identities written with a
// prefix, xml:id values, text nodes past libxml2's limit, lines past 65535,
// files that are not regular; the tree path also bounds what entities
// expand to.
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

const std::string kNc = " xmlns:nc=\"" NETCONF_BASE_NS "\"";
const std::string kRoot = "<access-lists xmlns=\"" IETF_ACL_NS "\"" + kNc + ">";

// A document as written, or with a DOCTYPE put first on its first line:
// the same lines, read through libxml2's tree.
std::string with_dtd(const std::string &xml, bool dtd, const std::string &decls = "") {
    return dtd ? "<!DOCTYPE access-lists [" + decls + "]>" + xml : xml;
}

const char *path_name(bool dtd) { return dtd ? "with a DTD" : "events"; }

// The loader's message, or "" when the document loads.
std::string load(const std::string &xml, vmkxml::Tree &t, bool edit = true) {
    std::string err;
    return vmkxml::load_string(xml, edit, t, err) ? "" : err;
}

std::string repeat(const std::string &s, size_t n) {
    std::string r;
    r.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) r += s;
    return r;
}

TEST(Loader, AclTypePrefixBoundToTheIetfNamespaceWhereItStandsIsResolved) {
    const std::string bind = " xmlns:acl=\"" IETF_ACL_NS "\"";
    struct Case {
        const char *what;
        std::string outer;  // declarations on the <config> wrapper
        std::string acl;    // the content of <acl> before its name
        const char *path;
        const char *value;
    };
    const char *type = "acl/acl-type";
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
        {"only the first colon ends the prefix", bind, "<acl-type>acl:a:b</acl-type>", type, "a:b"},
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
        std::string xml = "<config xmlns=\"" NETCONF_BASE_NS "\"" + c.outer +
                          "><access-lists xmlns=\"" + IETF_ACL_NS "\"><acl>" + c.acl +
                          "<acl-name>a</acl-name></acl></access-lists></config>";
        for (bool dtd : {false, true}) {
            vmkxml::Tree t;
            ASSERT_EQ(load(with_dtd(xml, dtd), t), "") << c.what << ", " << path_name(dtd);
            vmk_datatree_node *n = find(t.root(), c.path);
            ASSERT_NE(n, nullptr) << c.what;
            ASSERT_TRUE(n->flags & VMK_DATATREE_FLAG_HAS_VALUE) << c.what;
            EXPECT_STREQ(n->value, c.value) << c.what << ", " << path_name(dtd);
        }
    }
    // Through an entity, the text is resolved as written out.
    vmkxml::Tree t;
    ASSERT_EQ(load(with_dtd("<access-lists xmlns=\"" IETF_ACL_NS "\"" + bind +
                                "><acl><acl-type>&t;</acl-type></acl></access-lists>",
                            true, "<!ENTITY t \"acl:ipv4-acl\">"),
                   t),
              "");
    EXPECT_STREQ(find(t.root(), "acl/acl-type")->value, "ipv4-acl");
}

// Entities in an operation, far more than a few: the text is read once.
TEST(Loader, OperationFullOfEntitiesIsDecodedInOnePass) {
    const size_t n = 400000;  // 2 MB of "&amp;"
    std::string xml =
        kRoot + "\n<acl nc:operation=\"" + repeat("&amp;", n) + "x&#38;y\"/></access-lists>";
    const std::string want = "<string>:2: unknown operation '" + std::string(n, '&') + "x&y'";
    for (bool dtd : {false, true}) {
        vmkxml::Tree t;
        auto t0 = std::chrono::steady_clock::now();
        std::string err = load(with_dtd(xml, dtd), t);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_TRUE(err == want) << path_name(dtd) << ": " << err.substr(0, 80);
        EXPECT_LT(seconds, 3.0) << path_name(dtd);
    }
}

// libxml2's tree makes one text node of adjacent pieces of one kind; a
// node past 10,000,000 bytes is refused, however the parser hands the
// text over.
TEST(Loader, TextNodePastLibxml2sLimitIsRefusedOnBothPaths) {
    const size_t kMax = 10000000;
    const std::string x(kMax, 'x'), half(kMax / 2, 'x');
    struct Case {
        const char *what;
        std::string text;
        bool loads;
    };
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
        for (bool dtd : {false, true}) {
            vmkxml::Tree t;
            std::string err = load(with_dtd(xml, dtd), t);
            EXPECT_EQ(err, c.loads ? "" : "<string>:2: xmlSAX2Characters: huge text node")
                << c.what << ", " << path_name(dtd);
        }
    }
}

// Without a DTD the loader checks xml:id as libxml2's tree does with one:
// the value as the parser hands it over is an NCName and names one
// element; the message names the line the start tag ends on.
TEST(Loader, XmlIdHasOneVerdictWithOrWithoutADtd) {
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
        for (bool dtd : {false, true}) {
            vmkxml::Tree t;
            EXPECT_EQ(load(with_dtd(xml, dtd), t), c.err) << c.what << ", " << path_name(dtd);
        }
    }
}

// A DTD's entities may stand for far more text than the document holds;
// past a first allowance, five times the document is all they may give.
TEST(Loader, EntitiesStandingForFarMoreThanTheDocumentAreRefused) {
    const std::string k(1000, 'k');
    const std::string too_much = ": entities expand to more than 5 times the size of the document";
    struct Case {
        const char *what;
        std::string body;
        std::string err;  // "" when the document loads
    };
    std::string spread;
    for (int i = 0; i < 300; ++i)
        spread += "\n<acl><acl-name>" + repeat("&k;", 10) + "</acl-name></acl>";
    const Case cases[] = {
        {"in one value", "\n<acl><acl-name>" + repeat("&k;", 2000) + "</acl-name></acl>",
         "<string>:2" + too_much},
        {"in one operation", "\n\n<acl nc:operation=\"" + repeat("&k;", 2000) + "\"/>",
         "<string>:3" + too_much},
        {"spread over many values: the first past the bound", spread, "<string>:100" + too_much},
        {"a modest use", "\n<acl><acl-name>" + repeat("&k;", 50) + "</acl-name></acl>", ""},
    };
    for (const Case &c : cases) {
        vmkxml::Tree t;
        EXPECT_EQ(
            load(with_dtd(kRoot + c.body + "</access-lists>", true, "<!ENTITY k \"" + k + "\">"),
                 t),
            c.err)
            << c.what;
    }
    vmkxml::Tree t;
    ASSERT_EQ(load(with_dtd(kRoot + "<acl><acl-name>&k;&k;</acl-name></acl></access-lists>", true,
                            "<!ENTITY k \"" + k + "\">"),
                   t),
              "");
    EXPECT_EQ(find(t.root(), "acl/acl-name")->value, k + k);
}

class LoaderHost : public HostRun {};

// The host on files: one verdict, one message, at one line, with a DTD or
// without.
TEST_F(LoaderHost, VerdictsAndLinesAreTheSameWithADtd) {
    const std::string far(70000, '\n');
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
    };
    for (const Case &c : cases) {
        for (bool dtd : {false, true}) {
            Result r = run(file("doc.xml", with_dtd(c.xml, dtd)));
            EXPECT_EQ(r.exit_code, 2) << c.what << ", " << path_name(dtd);
            EXPECT_NE(r.err.find(c.err), std::string::npos)
                << c.what << ", " << path_name(dtd) << ": " << r.err;
            EXPECT_TRUE(r.out.empty()) << c.what;
        }
    }
    std::string blown = with_dtd(
        kRoot + "\n<acl><acl-name>" + repeat("&k;", 2000) + "</acl-name></acl></access-lists>",
        true, "<!ENTITY k \"" + std::string(1000, 'k') + "\">");
    Result r = run(file("doc.xml", blown));
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(
        r.err.find("doc.xml:2: entities expand to more than 5 times the size of the document"),
        std::string::npos)
        << r.err;
}

TEST_F(LoaderHost, PipesAreReadAsRegularFilesAreAndFailedReadsSaySo) {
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
        {"without a DTD", kRoot + std::string(70000, ' ') + acl("6") + "</access-lists>", 0},
        {"with a DTD", with_dtd(kRoot + acl("&p;") + "</access-lists>", true, "<!ENTITY p \"6\">"),
         0},
        {"with a DTD, an error far down",
         with_dtd(kRoot + far + "<acl nc:operation=\"zap\"/></access-lists>", true), 2},
    };
    const std::string path = dir + "/doc.xml";
    for (const Case &c : cases) {
        Result regular = run("--format calls " + file("doc.xml", c.xml));
        unlink(path.c_str());
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        std::thread writer([&] {
            // A host that stops reading early leaves the rest unwritten.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            int fd = open(path.c_str(), O_WRONLY);
            for (size_t at = 0; fd >= 0 && at < c.xml.size();) {
                ssize_t n = write(fd, c.xml.data() + at, c.xml.size() - at);
                if (n <= 0) break;
                at += static_cast<size_t>(n);
            }
            if (fd >= 0) close(fd);
        });
        Result piped = run("--format calls " + path);
        writer.join();
        unlink(path.c_str());
        EXPECT_EQ(regular.exit_code, c.exit_code) << c.what << ": " << regular.err;
        EXPECT_EQ(piped.exit_code, regular.exit_code) << c.what;
        EXPECT_EQ(piped.out, regular.out) << c.what;
        EXPECT_EQ(piped.err, regular.err) << c.what;
    }
    // A directory opens, and every read of it fails.
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0700), 0);
    Result r = run(dir + "/sub");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("sub:0: cannot read file"), std::string::npos) << r.err;
}

TEST_F(LoaderHost, PrefixedAclTypeMapsAsTheBareIdentity) {
    auto edit = [](const std::string &type, const std::string &decl) {
        return "<config xmlns=\"" NETCONF_BASE_NS "\"" + decl +
               "><access-lists xmlns=\"" IETF_ACL_NS "\"><acl><acl-type>" + type +
               "</acl-type><acl-name>a</acl-name><access-list-entries>"
               "<ace><rule-name>r1</rule-name><matches><protocol>6</protocol></matches>"
               "</ace></access-list-entries></acl></access-lists></config>";
    };
    const std::string bind = " xmlns:acl=\"" IETF_ACL_NS "\"";
    for (bool dtd : {false, true}) {
        Result bare =
            run("--format calls " + file("bare.xml", with_dtd(edit("ipv4-acl", ""), dtd)));
        Result prefixed = run("--format calls " +
                              file("prefixed.xml", with_dtd(edit("acl:ipv4-acl", bind), dtd)));
        EXPECT_EQ(bare.exit_code, 0) << bare.err;
        EXPECT_NE(bare.out.find("/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/"),
                  std::string::npos)
            << bare.out;
        EXPECT_EQ(prefixed.exit_code, 0) << path_name(dtd);
        EXPECT_EQ(prefixed.out, bare.out) << path_name(dtd);
        // Another module's identity maps nothing, as before.
        Result other =
            run("--format calls " +
                file("other.xml", with_dtd(edit("x:ipv4-acl", " xmlns:x=\"urn:x\""), dtd)));
        EXPECT_EQ(other.out.find("/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/"),
                  std::string::npos)
            << other.out;
    }
}

}  // namespace
