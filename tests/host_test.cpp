// The vmk-map host: input errors, output formats, exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "plugin.h"
#include "vmk/zarvik_ns.h"

namespace {

using namespace ymaptest;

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
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.what;
    }
    Result r = run(dir + "/missing.xml");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("missing.xml:0: cannot read file"), std::string::npos) << r.err;
    EXPECT_EQ(run("--format json " + file("a.xml", "<x/>")).exit_code, 2);
    EXPECT_EQ(run("--kind sideways " + file("a.xml", "<x/>")).exit_code, 2);
    EXPECT_EQ(run("").exit_code, 2);
}

// The request tree as the loader builds it: operations inherited in edits
// (merge when none is named), never taken by a key leaf from a deleted
// entry, absent in reads; values only on elements with non-blank text.
TEST(Loader, OperationsKeysAndValues) {
    const std::string nc = " xmlns:nc=\"" NETCONF_BASE_NS "\"";
    auto doc = [&](const std::string &body) {
        return "<config xmlns=\"" NETCONF_BASE_NS "\"><access-lists xmlns=\"" IETF_ACL_NS "\"" + nc +
               ">" + body + "</access-lists></config>";
    };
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
        ASSERT_TRUE(vmkxml::load_string(doc(c.body), c.edit, t, err)) << c.what << ": " << err;
        ASSERT_STREQ(t.root()->tag, "access-lists") << c.what;
        for (const Expect &e : c.nodes) {
            vmk_datatree_node *n = e.path[0] ? find(t.root(), e.path) : t.root();
            ASSERT_NE(n, nullptr) << c.what << " " << e.path;
            EXPECT_TRUE(n->flags & VMK_DATATREE_FLAG_VALID);
            EXPECT_EQ(n->flags & VMK_DATATREE_FLAG_HAS_OP ? static_cast<int>(n->op) : -1, e.op)
                << c.what << " " << e.path;
            if (e.value) {
                EXPECT_TRUE(n->flags & VMK_DATATREE_FLAG_HAS_VALUE) << c.what << " " << e.path;
                EXPECT_STREQ(n->value, e.value) << c.what << " " << e.path;
            } else {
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
        const std::string r = edit ? "@1" : "", m = edit ? "@0" : "";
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
    EXPECT_TRUE(vmkxml::load_string(far, false, read, err)) << "reads take no operation";

    // A wrapper's operation counts for nothing, known or not.
    const std::string wrap = "<config xmlns=\"" NETCONF_BASE_NS "\"" + nc + " nc:operation=\"zap\">\n";
    vmkxml::Tree w;
    ASSERT_TRUE(vmkxml::load_string(wrap + open + "<acl/></access-lists></config>", true, w, err))
        << err;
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
    EXPECT_EQ(last_line(r.err), "status: 0x00000000 EOK");
    const std::string ns = ZARVIK_IPV4_ACL_CFG_NS;
    EXPECT_NE(r.out.find("/ipv4-acl-and-prefix-list/accesses/access\t-\t-\t1\t" + ns + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/"
                         "access-list-entry/sequence-number\tr1\tmerge\t0\t" + ns + "\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("ipv6"), std::string::npos);
}

TEST_F(Host, FailedWalkExitsOneWithTheStatusName) {
    std::string p = file("edit.xml", "<access-lists xmlns=\"" IETF_ACL_NS "\"><colour/></access-lists>");
    Result r = run("--log " + p);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(last_line(r.err), "status: 0xaaf2ec00 VMK_MAP_ERR_BAD_REQUEST");
    EXPECT_NE(r.err.find("ERR: VMK: ctx=0x"), std::string::npos);
    EXPECT_NE(r.err.find(",Unsupported tag is specified in the request."), std::string::npos);
}

TEST_F(Host, TreeFormatAndTraceOfAWalkAll) {
    std::string p = file("read.xml", "<access-lists xmlns=\"" IETF_ACL_NS "\"/>");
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
    EXPECT_NE(r.err.find("#1: TRC: ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists:"),
              std::string::npos);
}

}  // namespace
