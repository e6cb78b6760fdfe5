// The vmk-map host: input errors, output formats, exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "plugin.h"
#include "vmk/zarvik_ns.h"

namespace {

using namespace ymaptest;

// Each test gets a new fixture object and so its own scratch folder, which is why names such as
// a.xml and edit.xml can come back in several tests. The Loader tests use plain TEST instead: they
// load strings in this process and need neither a folder nor the host program.
class Host : public HostRun {};

TEST_F(Host, InputErrorsExitTwoWithFileAndLineAndNoOutput) {
    struct Case {
        const char *what;
        std::string content;
        std::string expect;  // in stderr
    };
    const Case cases[] = {
        {"malformed", "<access-lists xmlns=\"" IETF_ACL_NS "\">\n<acl>\n</access-lists>\n",
         "bad.xml:3:"},
        {"unknown root", "\n<routes xmlns=\"urn:example\"/>\n", "bad.xml:2: unknown root element 'routes'"},
        {"a NETCONF wrapper without its namespace",
         "<config>\n<access-lists xmlns=\"" IETF_ACL_NS "\"/></config>",
         "bad.xml:1: unknown root element 'config' without a namespace; NETCONF's <config> is in "
         "namespace 'urn:ietf:params:xml:ns:netconf:base:1.0'\n"},
        {"IETF root in a native namespace",
         "<access-lists xmlns=\"" ZARVIK_IPV4_ACL_CFG_NS "\"/>", "bad.xml:1: unknown root element"},
        {"unknown operation",
         "<access-lists xmlns=\"" IETF_ACL_NS "\" xmlns:nc=\"" NETCONF_BASE_NS
         "\">\n<acl nc:operation=\"zap\"/></access-lists>",
         "bad.xml:2: unknown operation 'zap'"},
    };
    for (const Case &c : cases) {
        std::string p = file("bad.xml", c.content);
        Result r = run(p);
        EXPECT_EQ(r.exit_code, 2) << c.what;
        // Only a part of stderr is compared here, because the parser's own wording for malformed
        // input is not pinned down. The exit code and the empty stdout hold for each case: refused
        // input gives no partial output.
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.what;
    }
    // NETCONF's wrapper names in no namespace or another one are other
    // elements: the refusal names NETCONF's own element of that name and
    // its namespace, and says nothing of NETCONF for any other root.
    const std::string lists = "<access-lists xmlns=\"" IETF_ACL_NS "\"/>";
    // Four tags with two namespaces make eight runs. The inner list is a valid request each time,
    // so a refusal shows that the host does not look through a wrapper whose namespace is wrong.
    for (const std::string tag : {"config", "filter", "data", "routes"})
        for (const std::string ns : {"", "urn:example"}) {
            SCOPED_TRACE(tag + " " + ns);
            // With no namespace the attribute is left out altogether. The inner list declares its
            // own default namespace, so it stays the same valid element in both cases.
            const std::string xmlns = ns.empty() ? "" : " xmlns=\"" + ns + "\"";
            const std::string p =
                file("bad.xml", "\n<" + tag + xmlns + ">" + lists + "</" + tag + ">");
            Result r = run(p);
            EXPECT_EQ(r.exit_code, 2);
            const std::string where =
                ns.empty() ? "without a namespace" : "in namespace '" + ns + "'";
            const std::string hint =
                tag == "routes" ? ""
                                : "; NETCONF's <" + tag + "> is in namespace '" NETCONF_BASE_NS "'";
            EXPECT_EQ(r.err, "vmk-map: " + p + ":2: unknown root element '" + tag + "' " + where +
                                 hint + "\n");
            EXPECT_TRUE(r.out.empty());
        }
    // A file that cannot be read says why.
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0700), 0);
    // The empty file is created while this table is built, before the first run. Each reason is
    // the complete rest of the line after the path; there is no line number, since nothing was
    // parsed.
    const std::pair<std::string, std::string> unread[] = {
        {dir + "/missing.xml", ": cannot read file: No such file or directory\n"},
        {dir + "/sub", ": cannot read file: Is a directory\n"},
        {file("empty.xml", ""), ": the file is empty\n"},
    };
    for (const auto &[path, why] : unread) {
        Result r = run(path);
        EXPECT_EQ(r.exit_code, 2) << path;
        EXPECT_EQ(r.err, "vmk-map: " + path + why);
        EXPECT_TRUE(r.out.empty());
    }
    // Mistakes on the command line share exit code 2 with bad input files. The text for a run
    // without a file is checked in HelpPrintsEveryOptionOnStdout.
    EXPECT_EQ(run("--format json " + file("a.xml", "<x/>")).exit_code, 2);
    EXPECT_EQ(run("--kind sideways " + file("a.xml", "<x/>")).exit_code, 2);
    EXPECT_EQ(run("").exit_code, 2);
}

// The request tree as the loader builds it: operations inherited in edits
// (merge when none is named), never taken by a key leaf from a deleted
// entry, absent in reads; values only on elements with non-blank text.
TEST(Loader, OperationsKeysAndValues) {
    const std::string nc = " xmlns:nc=\"" NETCONF_BASE_NS "\"";
    // Wraps the body in a NETCONF config and a list root that declares the nc prefix, so a body
    // can write nc:operation without declaring it. The loaded tree starts at access-lists, not at
    // config, and paths in the table are relative to that root.
    auto doc = [&](const std::string &body) {
        return "<config xmlns=\"" NETCONF_BASE_NS "\"><access-lists xmlns=\"" IETF_ACL_NS "\"" + nc +
               ">" + body + "</access-lists></config>";
    };
    // An empty path means the root itself. The -1 for "no operation" has to lie outside the enum's
    // values, because merge is 0 and could not be told from an absent operation otherwise.
    struct Expect {
        const char *path;     // below the root
        int op;               // -1: no operation
        const char *value;    // nullptr: no value
    };
    struct Case {
        const char *what;
        std::string body;
        bool edit;
        std::vector<Expect> nodes;
    };
    const int M = VMK_DATATREE_OP_MERGE, D = VMK_DATATREE_OP_DELETE, R = VMK_DATATREE_OP_REMOVE,
              C = VMK_DATATREE_OP_CREATE;
    // In the deleted acl, the container access-list-entries inherits delete while the keys
    // acl-type and acl-name get merge: they identify the entry and are not themselves removed. A
    // key that names its own operation keeps it, as rule-name does in the removed ace, and a key
    // in a created entry inherits create. A read drops even an explicit delete. Blank text gives
    // no value, but " a b " keeps its outer spaces.
    const Case cases[] = {
        {"deleted acl", "<acl nc:operation=\"delete\"><acl-type>ipv4-acl</acl-type><acl-name>a</acl-name>"
                        "<access-list-entries/></acl>",
         true,
         {{"", M, nullptr}, {"acl", D, nullptr}, {"acl/acl-type", M, "ipv4-acl"},
          {"acl/acl-name", M, "a"}, {"acl/access-list-entries", D, nullptr}}},
        {"removed ace, key naming its own operation",
         "<acl><access-list-entries><ace nc:operation=\"remove\"><rule-name nc:operation=\"delete\">r"
         "</rule-name><matches/></ace></access-list-entries></acl>",
         true,
         {{"acl/access-list-entries/ace/rule-name", D, "r"},
          {"acl/access-list-entries/ace/matches", R, nullptr}}},
        {"created ace", "<acl><access-list-entries><ace nc:operation=\"create\"><rule-name>r</rule-name>"
                        "</ace></access-list-entries></acl>",
         true, {{"acl/access-list-entries/ace/rule-name", C, "r"}}},
        {"read", "<acl nc:operation=\"delete\"><acl-name>a</acl-name></acl>", false,
         {{"", -1, nullptr}, {"acl", -1, nullptr}, {"acl/acl-name", -1, "a"}}},
        {"values", "<acl><acl-type> \n\t</acl-type><acl-name> a b </acl-name></acl>", false,
         {{"acl/acl-type", -1, nullptr}, {"acl/acl-name", -1, " a b "}}},
    };
    for (const Case &c : cases) {
        vmkxml::Tree t;
        std::string err;
        // A failed load ends the test here, since the checks below go through the tree's root.
        ASSERT_TRUE(vmkxml::load_string(doc(c.body), c.edit, t, err)) << c.what << ": " << err;
        ASSERT_STREQ(t.root()->tag, "access-lists") << c.what;
        for (const Expect &e : c.nodes) {
            // An empty path is handled here, so find() is called with at least one tag to look
            // for.
            vmk_datatree_node *n = e.path[0] ? find(t.root(), e.path) : t.root();
            ASSERT_NE(n, nullptr) << c.what << " " << e.path;
            EXPECT_TRUE(n->flags & VMK_DATATREE_FLAG_VALID);
            // The op field is read only when its flag is set; otherwise the node counts as -1,
            // which is what the table expects for reads.
            EXPECT_EQ(n->flags & VMK_DATATREE_FLAG_HAS_OP ? static_cast<int>(n->op) : -1, e.op)
                << c.what << " " << e.path;
            if (e.value) {
                EXPECT_TRUE(n->flags & VMK_DATATREE_FLAG_HAS_VALUE) << c.what << " " << e.path;
                EXPECT_STREQ(n->value, e.value) << c.what << " " << e.path;
            } else {
                // The flag and the pointer must agree: a node without the flag also has a null
                // value, so a caller may test either one.
                EXPECT_FALSE(n->flags & VMK_DATATREE_FLAG_HAS_VALUE) << c.what << " " << e.path;
                EXPECT_EQ(n->value, nullptr) << c.what << " " << e.path;
            }
        }
    }
}

// Every node of a request tree as one text: tag, namespace, operation and
// value, children in brackets.
std::string shape(const vmk_datatree_node &n) {
    std::string s = std::string(n.tag ? n.tag : "?") + "{" + (n.ns ? n.ns : "") + "}";
    if (n.flags & VMK_DATATREE_FLAG_HAS_OP) s += "@" + std::to_string(n.op);
    if (n.flags & VMK_DATATREE_FLAG_HAS_VALUE) s += "=" + std::string(n.value);
    if (n.flags & VMK_DATATREE_FLAG_HAS_CHILDREN) {
        s += "[";
        for (uint32_t i = 0; i < n.child_count; ++i) s += shape(n.children[i]) + " ";
        s += "]";
    }
    return s;
}

// The loader reads the parser's events as they come: comments and
// processing instructions end no value and add nothing to it, CDATA and
// references are text, and errors name the line they are on.
TEST(Loader, TreesFromTheParsersEvents) {
    const std::string nc = " xmlns:nc=\"" NETCONF_BASE_NS "\"";
    const std::string open = "<access-lists xmlns=\"" IETF_ACL_NS "\"" + nc + ">";
    // The rule name is cut into pieces by a comment, a processing instruction and a CDATA section:
    // "r", "1" and "<2>" must join into "r1<2>". The protocol keeps its newlines and spaces, while
    // the network element holds only blanks and must end up with no value at all.
    const std::string body =
        "<acl nc:operation=\"replace\"><acl-type>ipv4-acl</acl-type><acl-name>a&amp;b</acl-name>"
        "<access-list-entries><ace><rule-name>r<!-- c -->1<?pi x?><![CDATA[<2>]]></rule-name>"
        "<matches><protocol>\n 6 \n</protocol><source-ipv4-network>  </source-ipv4-network>"
        "</matches></ace></access-list-entries></acl></access-lists>";
    const std::string ns = "{" IETF_ACL_NS "}";
    for (bool edit : {true, false}) {
        vmkxml::Tree plain;
        std::string err;
        ASSERT_TRUE(vmkxml::load_string(open + body, edit, plain, err)) << err;
        // The acl's replace shows as @1 on it and on all its descendants, keys included, because
        // only a deleted entry withholds its operation from its keys. The root names none and so
        // gets merge, @0. In a read both texts are empty.
        const std::string r = edit ? "@1" : "", m = edit ? "@0" : "";
        // The run of closing brackets ends matches, ace, access-list-entries, acl and access-lists
        // in turn, each preceded by the space that follows a child.
        EXPECT_EQ(shape(*plain.root()),
                  "access-lists" + ns + m + "[acl" + ns + r + "[acl-type" + ns + r + "=ipv4-acl acl-name" +
                      ns + r + "=a&b access-list-entries" + ns + r + "[ace" + ns + r + "[rule-name" + ns +
                      r + "=r1<2> matches" + ns + r + "[protocol" + ns + r + "=\n 6 \n source-ipv4-network" +
                      ns + r + " ] ] ] ] ]")
            << edit;
    }
    // An unknown operation far down a long document names its own line.
    std::string far = open + std::string(70000, '\n') + "<acl nc:operation=\"zap&amp;\"/></access-lists>";
    vmkxml::Tree t;
    std::string err;
    EXPECT_FALSE(vmkxml::load_string(far, true, t, err));
    EXPECT_EQ(err, "<string>:70001: unknown operation 'zap&'");
    vmkxml::Tree read;
    // The same text loads as a read, where operations are neither checked nor stored.
    EXPECT_TRUE(vmkxml::load_string(far, false, read, err)) << "reads take no operation";

    // A wrapper's operation counts for nothing, known or not.
    const std::string wrap = "<config xmlns=\"" NETCONF_BASE_NS "\"" + nc + " nc:operation=\"zap\">\n";
    vmkxml::Tree w;
    ASSERT_TRUE(vmkxml::load_string(wrap + open + "<acl/></access-lists></config>", true, w, err))
        << err;
    // The list root starts from merge although its wrapper says "zap": inheritance begins at the
    // request's root, not at the document element.
    EXPECT_EQ(shape(*w.root()), "access-lists{" IETF_ACL_NS "}@0[acl{" IETF_ACL_NS "}@0 ]");
    EXPECT_FALSE(vmkxml::load_string(
        wrap + open + "\n<acl nc:operation=\"\"/></access-lists></config>", true, w, err));
    EXPECT_EQ(err, "<string>:3: unknown operation ''");
}

TEST_F(Host, CallsFormatAndStatusLine) {
    std::string p = file("edit.xml",
                         "<config xmlns=\"" NETCONF_BASE_NS "\">"
                         "<access-lists xmlns=\"" IETF_ACL_NS "\"><acl><acl-type>ipv4-acl</acl-type>"
                         "<acl-name>a</acl-name><access-list-entries><ace><rule-name>r1</rule-name>"
                         "</ace></access-list-entries></acl></access-lists></config>");
    Result r = run("--format calls " + p);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Other messages may come before it on stderr, but the status has to be the last line.
    EXPECT_EQ(last_line(r.err), "status: 0x00000000 EOK");
    const std::string ns = ZARVIK_IPV4_ACL_CFG_NS;
    // The fields of a call are separated by tabs, with the path first and the namespace last. A
    // container has dashes where a leaf has its value and operation. The newline in the searched
    // text makes sure that the namespace ends the line.
    EXPECT_NE(r.out.find("/ipv4-acl-and-prefix-list/accesses/access\t-\t-\t1\t" + ns + "\n"),
              std::string::npos)
        << r.out;
    // The rule name r1 becomes the value of the native sequence-number. The operation is merge
    // because the request names none.
    EXPECT_NE(r.out.find("/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/"
                         "access-list-entry/sequence-number\tr1\tmerge\t0\t" + ns + "\n"),
              std::string::npos)
        << r.out;
    // The request has only an ipv4-acl, so the IPv6 model must not be touched.
    EXPECT_EQ(r.out.find("ipv6"), std::string::npos);
}

TEST_F(Host, FailedWalkExitsOneWithTheStatusName) {
    // The root is valid, so the file passes the input checks and the walk itself meets the unknown
    // tag. That is what separates exit code 1 here from the 2 for refused input.
    std::string p = file("edit.xml", "<access-lists xmlns=\"" IETF_ACL_NS "\"><colour/></access-lists>");
    Result r = run("--log " + p);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(last_line(r.err), "status: 0xaaf2ec00 VMK_MAP_ERR_BAD_REQUEST");
    // The context's address changes from run to run, so the text before and after it is searched
    // for separately.
    EXPECT_NE(r.err.find("ERR: VMK: ctx=0x"), std::string::npos);
    EXPECT_NE(r.err.find(",Unsupported tag is specified in the request."), std::string::npos);
}

TEST_F(Host, TreeFormatAndTraceOfAWalkAll) {
    // In a read, a list root without children selects everything. This is why the trace below can
    // expect the walkers for matches and port ranges although the request names no acl.
    std::string p = file("read.xml", "<access-lists xmlns=\"" IETF_ACL_NS "\"/>");
    // Without --format the output is the tree. It goes to stdout and the trace to stderr, so the
    // two can be checked apart.
    Result r = run("--kind get-config --trace " + p);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_CFG_NS "\">"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("<es-acl xmlns=\"" ZARVIK_ES_ACL_CFG_NS "\">"), std::string::npos);
    EXPECT_EQ(r.out.find("nc:operation"), std::string::npos) << "reads carry no operation";
    for (const char *walker : {"lvla_accesslists:", "lvla_accesslists_acl:", "lvla_accesslists_ace_matches:",
                               "lvla_accesslists_aceip_sourceportrange:"})
        EXPECT_NE(r.err.find(std::string("ietfaccesscontrollist_") + walker), std::string::npos)
            << walker;
    // One trace line is checked in its full form, with the number, the level and the complete
    // function name; the loop above looks only for the ends of the names.
    EXPECT_NE(r.err.find("#1: TRC: ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists:"),
              std::string::npos);
}

// Two slips that map nothing, each named in one line with its file and
// line; the run goes on as before.
TEST_F(Host, SlipsThatMapNothingAreWarnedAbout) {
    const std::string head = "<access-lists xmlns=\"" IETF_ACL_NS "\" xmlns:nc=\"" NETCONF_BASE_NS
                             "\" xmlns:acl=\"" IETF_ACL_NS "\" xmlns:x=\"urn:x\">\n";
    auto acl = [](const std::string &type, const std::string &attr = "") {
        return "<acl" + attr + "><acl-type>" + type + "</acl-type><acl-name>a</acl-name></acl>";
    };
    const std::string type_warning = " is none of ipv4-acl, ipv6-acl and eth-acl: its access list "
                                     "maps nothing\n";
    const std::string op_warning = ": warning: an operation attribute without a namespace is not "
                                   "the NETCONF operation (nc:operation) and is ignored\n";
    // The warning starts right after the path of the first message. When a case expects two
    // messages, FILE marks where the path goes in the second one.
    struct Case {
        std::string body;  // on line 2
        std::string warning;
    } cases[] = {
        {acl("ipv4-acl"), ""},
        {acl("acl:ipv4-acl"), ""},
        {acl("eth-acl") + acl("ipv6-acl"), ""},
        {acl("IPv4-acl"), ":2: warning: acl-type 'IPv4-acl'" + type_warning},
        {acl("ipv4-acl "), ":2: warning: acl-type 'ipv4-acl '" + type_warning},
        {acl("x:ipv4-acl"), ":2: warning: acl-type 'x:ipv4-acl'" + type_warning},
        {acl("ipv4-acl", " nc:operation=\"merge\""), ""},
        {acl("ipv4-acl", " x:operation=\"delete\""), ""},
        {acl("ipv4-acl", " operation=\"delete\""), ":2" + op_warning},
        {"\n" + acl("IPv4-acl", " operation=\"delete\""),
         ":3" + op_warning + "vmk-map: FILE:3: warning: acl-type 'IPv4-acl'" + type_warning},
    };
    // Parts the host does not walk (a wrapper, another module's part) say
    // nothing of their attributes.
    const std::string wrapped =
        file("wrapped.xml", "<config xmlns=\"" NETCONF_BASE_NS "\" operation=\"replace\">\n"
                            "<interfaces xmlns=\"urn:x\" operation=\"delete\"><i operation=\"x\"/>"
                            "</interfaces>\n" + head + acl("ipv4-acl") + "</access-lists></config>");
    Result skipped = run("--format calls " + wrapped);
    EXPECT_EQ(skipped.exit_code, 0);
    // The bare operations on the wrapper, on <interfaces> and on its child bring no warning; the
    // one extra line says that the part was skipped, and the list after it still maps.
    EXPECT_EQ(skipped.err, "vmk-map: " + wrapped +
                               ":2: skipped <interfaces> in namespace 'urn:x': not an access-list "
                               "request\nstatus: 0x00000000 EOK\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        std::string p = file("w.xml", head + c.body + "</access-lists>");
        Result r = run("--format calls " + p);
        EXPECT_EQ(r.exit_code, 0);
        std::string warning = c.warning;
        for (size_t at; (at = warning.find("FILE")) != std::string::npos;)
            warning.replace(at, 4, p);
        // All of stderr is compared, so a case with an empty warning also proves that nothing but
        // the status line is printed.
        EXPECT_EQ(r.err, (warning.empty() ? "" : "vmk-map: " + p + warning) +
                             "status: 0x00000000 EOK\n");
        // What is mapped is what the list gives without the slip.
        const bool maps = c.body.find("ipv4-acl<") != std::string::npos &&
                          c.body.find("x:ipv4") == std::string::npos;
        EXPECT_EQ(r.out.find("/ipv4-acl-and-prefix-list/accesses/access/access-list-name\ta\t") !=
                      std::string::npos,
                  maps)
            << r.out;
    }
    // The request's root is walked as well, the document element or the
    // root inside a NETCONF wrapper: a bare operation there is warned about
    // at its own line, and the list merges.
    const std::string lists = "<access-lists operation=\"delete\" xmlns=\"" IETF_ACL_NS "\">" +
                              acl("ipv4-acl") + "</access-lists>";
    const std::pair<std::string, int> roots[] = {
        {"\n" + lists, 2},
        {"<config xmlns=\"" NETCONF_BASE_NS "\">\n\n" + lists + "</config>", 3},
    };
    for (const auto &[xml, line] : roots) {
        SCOPED_TRACE(xml);
        std::string p = file("root.xml", xml);
        Result r = run("--format calls " + p);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.err, "vmk-map: " + p + ":" + std::to_string(line) + op_warning +
                             "status: 0x00000000 EOK\n");
        EXPECT_NE(r.out.find("/ipv4-acl-and-prefix-list/accesses/access/access-list-name\ta\t"),
                  std::string::npos)
            << r.out;
        // The bare attribute must not leak into the calls as an operation.
        EXPECT_EQ(r.out.find("delete"), std::string::npos) << r.out;
    }
}

// A <filter> says what to read: without --kind it is a configuration read,
// and as an edit it is refused.
TEST_F(Host, AFilterIsARead) {
    const std::string p = file("f.xml", "<filter xmlns=\"" NETCONF_BASE_NS "\">\n<access-lists xmlns=\"" IETF_ACL_NS
                                        "\"/></filter>");
    Result plain = run("--format calls " + p);
    Result config = run("--format calls --kind get-config " + p);
    EXPECT_EQ(plain.exit_code, 0);
    // The path lies directly below the model's root, which marks the configuration side. The read
    // with --kind get further down expects its entries under access-list-manager instead.
    EXPECT_NE(plain.out.find("/ipv4-acl-and-prefix-list/accesses/access\t-\t-\t1\t"), std::string::npos)
        << plain.out;
    EXPECT_EQ(plain.out, config.out);
    // The error lines differ only in the context's address.
    const std::regex ctx("ctx=0x[0-9a-f]+");
    EXPECT_EQ(std::regex_replace(plain.err, ctx, "ctx"), std::regex_replace(config.err, ctx, "ctx"));
    Result oper = run("--format calls --kind get " + p);
    EXPECT_EQ(oper.exit_code, 0);
    EXPECT_NE(oper.out.find("/ipv4-acl-and-prefix-list/access-list-manager/accesses/access\t"),
              std::string::npos)
        << oper.out;
    // A kind can also be given as a number. The message turns 1 into its name, edit-config, but
    // repeats 3 as it was typed.
    for (const char *kind : {"edit-config", "1", "3"}) {
        Result r = run(std::string("--kind ") + kind + " " + p);
        EXPECT_EQ(r.exit_code, 2) << kind;
        EXPECT_EQ(r.err, "vmk-map: " + p + ":1: a <filter> is a read, not an edit (--kind " +
                             (kind == std::string("1") ? "edit-config" : kind) + ")\n");
        EXPECT_TRUE(r.out.empty());
    }
    // A filter in a config, or a config in a filter, is still a read; the
    // line named is the filter's.
    const std::string lists = "<access-lists xmlns=\"" IETF_ACL_NS "\"/>";
    for (const auto &[xml, line] :
         {std::pair<std::string, int>{"<config xmlns=\"" NETCONF_BASE_NS "\">\n<filter>" + lists +
                                          "</filter></config>",
                                      2},
          {"<filter xmlns=\"" NETCONF_BASE_NS "\">\n<config>" + lists + "</config></filter>", 1}}) {
        const std::string nested = file("n.xml", xml);
        Result r = run("--kind edit-config " + nested);
        EXPECT_EQ(r.exit_code, 2) << xml;
        EXPECT_EQ(r.err, "vmk-map: " + nested + ":" + std::to_string(line) +
                             ": a <filter> is a read, not an edit (--kind edit-config)\n");
        EXPECT_TRUE(r.out.empty());
        // Without --kind a nested filter gives the same calls as a plain one: the config around or
        // inside it does not turn the request into an edit.
        EXPECT_EQ(run("--format calls " + nested).out, plain.out) << xml;
    }
}

// An edit names each list entry once, as a NETCONF server requires: a
// second acl with the same keys would map to a second native entry whose
// new rules take the same numbers, and one of them would be lost.
TEST_F(Host, AnEditNamingAnAclTwiceIsRefused) {
    auto acl = [](const std::string &type, const std::string &name, const std::string &rule) {
        return "<acl>\n<acl-type>" + type + "</acl-type><acl-name>" + name +
               "</acl-name><access-list-entries><ace><rule-name>" + rule +
               "</rule-name><actions><permit/></actions></ace></access-list-entries></acl>\n";
    };
    auto request = [](const std::string &acls) {
        return "<access-lists xmlns=\"" IETF_ACL_NS "\" xmlns:acl=\"" IETF_ACL_NS "\">\n" + acls +
               "</access-lists>";
    };
    // Both keys together identify an entry, so the same name under another type is allowed. A
    // prefix is resolved before comparing, and the message shows the type without it. In the case
    // of three, the line named as earlier is 4, the entry with equal keys, and not 2, the first in
    // the file.
    const struct {
        const char *what;
        std::string acls;
        std::string says;  // empty: the edit maps
    } cases[] = {
        {"the same keys", acl("ipv4-acl", "a", "x") + acl("ipv4-acl", "a", "y"),
         ":4: acl with acl-type 'ipv4-acl' and acl-name 'a' again, after line 2: an edit names "
         "each list entry once\n"},
        {"the type behind a prefix", acl("ipv4-acl", "a", "x") + acl("acl:ipv4-acl", "a", "y"),
         ":4: acl with acl-type 'ipv4-acl' and acl-name 'a' again, after line 2"},
        {"the third of three", acl("ipv4-acl", "a", "x") + acl("ipv6-acl", "a", "y") +
                                   acl("ipv6-acl", "a", "z"),
         ":6: acl with acl-type 'ipv6-acl' and acl-name 'a' again, after line 4"},
        {"another type", acl("ipv4-acl", "a", "x") + acl("ipv6-acl", "a", "y"), ""},
        {"another name", acl("ipv4-acl", "a", "x") + acl("ipv4-acl", "b", "y"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string f = file("two.xml", request(c.acls));
        // Without --kind, a document with an access-lists root is taken as an edit, so the check
        // for repeated entries applies.
        Result r = run(f);
        if (c.says.empty()) {
            EXPECT_EQ(r.exit_code, 0) << r.err;
        } else {
            EXPECT_EQ(r.exit_code, 2);
            // Position 0 means that stderr starts with this text, so a case may leave out the end
            // of the message.
            EXPECT_EQ(r.err.find("vmk-map: " + f + c.says), 0u) << r.err;
            EXPECT_TRUE(r.out.empty());
        }
        // A read may ask for one list twice.
        Result read = run("--kind get-config " + f);
        EXPECT_EQ(read.exit_code, 0) << read.err;
        EXPECT_NE(read.out.find("<access-list-name>a</access-list-name>"), std::string::npos);
    }
}

TEST_F(Host, HelpPrintsEveryOptionOnStdout) {
    for (const char *flag : {"--help", "-h"}) {
        Result r = run(flag);
        EXPECT_EQ(r.exit_code, 0) << flag;
        EXPECT_TRUE(r.err.empty()) << r.err;
        // rfind with position 0 can match only at the start of the string, which makes it a prefix
        // test.
        EXPECT_EQ(r.out.rfind("usage: vmk-map ", 0), 0u) << r.out;
        // The newline and the two spaces tie each option to the start of its own usage line, so a
        // mention in running text does not count.
        for (const char *option : {"\n  --kind ", "\n  --db ", "\n  --format ", "\n  --log ",
                                   "\n  --trace ", "\n  --plugin ", "\n  -h, --help "})
            EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    // A wrong command line says what is wrong before the usage.
    const std::string a = file("a.xml", "<x/>"), b = file("b.xml", "<x/>");
    // An option without a file, as in "--log" alone, is still a missing file. Files a and b both
    // exist, so the last case is refused for their number and not for failing to open.
    for (const auto &[args, says] :
         {std::pair<std::string, std::string>{"--colour", "unknown option '--colour'"},
          {"", "no FILE.xml to map"},
          {"--log", "no FILE.xml to map"},
          {a + " " + b, "a second FILE.xml '" + b + "' after '" + a + "': one file at a time"}}) {
        Result r = run(args);
        EXPECT_EQ(r.exit_code, 2) << args;
        EXPECT_EQ(r.err.rfind("vmk-map: " + says + "\nusage: vmk-map ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

// In an operational read's tree, as in the others, each list entry shows
// its key first.
TEST_F(Host, OperationalReadTreePrintsKeysFirst) {
    Result r = run("--kind get " + file("read.xml", "<access-lists xmlns=\"" IETF_ACL_NS "\"/>"));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The exact newlines and indentation are part of the check: a key printed after any sibling
    // would break the match. This covers the nested lists too, where sequence-number must directly
    // follow its entry's start tag.
    for (const char *entry : {"<access>\n        <access-list-name/>\n        <access-list-sequences>\n"
                              "          <access-list-sequence>\n            <sequence-number/>\n",
                              "<acl>\n          <name/>\n          <acl-sequence-numbers>\n"
                              "            <acl-sequence-number>\n              <sequence-number/>\n"}) {
        EXPECT_NE(r.out.find(entry), std::string::npos) << entry << "\n" << r.out;
    }
    // Both IP models.
    EXPECT_NE(r.out.find("<access>\n        <access-list-name/>"),
              r.out.rfind("<access>\n        <access-list-name/>"));
}

}  // namespace

