// What vmk-map prints: list entries with their keys first, so that a
// read-back goes back in as an edit; why a request was refused, without
// --log; what a walk that leaves the framework unbalanced gets; output
// that cannot be written.
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "vmk/zarvik_ns.h"

namespace {

using namespace ymaptest;

class HostOutput : public HostRun {};

// How many entries of the list print the key leaves right after their
// start tag, in that order, and how many entries there are.
std::pair<size_t, size_t> keys_lead(const std::string &xml, const std::string &list,
                                    const std::string &keys) {
    auto count = [&](const std::string &re) {
        std::regex r(re);
        return static_cast<size_t>(
            std::distance(std::sregex_iterator(xml.begin(), xml.end(), r), std::sregex_iterator()));
    };
    const std::string open = "<" + list + "( [^>]*)?>\n";
    return {count(open + keys), count(open)};
}

// A configuration read-back, fed back as an edit, is taken as it is: the
// printed entries name their keys first in key order, in the IETF tree and
// in the native tree the edit prints.
TEST_F(HostOutput, ConfigReadBackGoesBackInAsAnEdit) {
    struct Case {
        const char *example;
        const char *native_list_key;
    };
    const Case cases[] = {
        {"ipv4-config.xml", "access-list-name"},
        {"ipv6-config.xml", "name"},
        {"eth-config.xml", "name"},
    };
    auto leaf = [&](const std::string &tag) { return "\\s*<" + tag + "[ >][^\n]*\n"; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.example);
        Result read = run("--kind get-config " YMAP_SOURCE_DIR "/examples/" + std::string(c.example));
        ASSERT_EQ(read.exit_code, 0) << read.err;
        auto acl = keys_lead(read.out, "acl", leaf("acl-type") + leaf("acl-name"));
        EXPECT_GT(acl.second, 0u);
        EXPECT_EQ(acl.first, acl.second) << read.out;
        auto ace = keys_lead(read.out, "ace", leaf("rule-name"));
        EXPECT_GT(ace.second, 0u);
        EXPECT_EQ(ace.first, ace.second) << read.out;

        Result edit = run("--kind edit-config " + file("back.xml", read.out));
        EXPECT_EQ(edit.exit_code, 0) << edit.err;
        EXPECT_EQ(last_line(edit.err), "status: 0x00000000 EOK");
        auto access = keys_lead(edit.out, "access", leaf(c.native_list_key));
        EXPECT_EQ(access.first, acl.second) << edit.out;
        EXPECT_EQ(access.second, acl.second);
        auto entry = keys_lead(edit.out, "access-list-entry", leaf("sequence-number"));
        EXPECT_EQ(entry.first, ace.second) << edit.out;
        EXPECT_EQ(entry.second, ace.second);
    }
}

std::string ietf(const std::string &acl) {
    return "<access-lists xmlns=\"" IETF_ACL_NS "\"><acl>" + acl + "</acl></access-lists>";
}

std::vector<std::string> lines(const std::string &s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// Without --log a refusal prints the plug-in's error lines, the error path
// it marked (its entries named by their keys) and the status, nothing else;
// --log puts the trace lines among them.
TEST_F(HostOutput, RefusalNamesItsErrorAndItsPath) {
    const std::string entry = "<acl-type>ipv4-acl</acl-type><acl-name>a</acl-name>"
                              "<access-list-entries><ace><rule-name>r1</rule-name><matches>";
    const std::string end = "</matches></ace></access-list-entries>";
    const std::string acl_a = "/access-lists/acl[acl-type='ipv4-acl'][acl-name='a']";
    struct Case {
        const char *what;
        std::string args;  // before the file
        std::string request;  // "" for the example named in args
        std::vector<std::string> errors;
        std::string path;  // "" for no error-path line
        std::string status;
    };
    const Case cases[] = {
        {"prefix length", "",
         ietf(entry + "<source-ipv4-network>10.0.0.0/33</source-ipv4-network>" + end),
         {"Invalid IPv4 prefix length: '10.0.0.0/33'"},
         acl_a + "/access-list-entries/ace[rule-name='r1']/matches",
         "0xaaf2a000 VMK_MAP_ERR_INVALID_ARG"},
        {"keys out of order", "", ietf("<acl-name>a</acl-name><acl-type>ipv4-acl</acl-type>"),
         {"List key 'acl-type' expected."}, acl_a + "/acl-name", "0xaaf2ee00 VMK_MAP_ERR_BAD_LIST_KEY"},
        {"unknown tag, a key with a quote", "",
         ietf("<acl-type>ipv4-acl</acl-type><acl-name>it's</acl-name><colour/>"),
         {"Unsupported tag is specified in the request."},
         "/access-lists/acl[acl-type='ipv4-acl'][acl-name=\"it's\"]/colour",
         "0xaaf2ec00 VMK_MAP_ERR_BAD_REQUEST"},
        {"unknown tag, a key with both quotes", "",
         ietf("<acl-type>ipv4-acl</acl-type><acl-name>a'b\"c</acl-name><colour/>"),
         {"Unsupported tag is specified in the request."},
         "/access-lists/acl[acl-type='ipv4-acl'][acl-name=concat('a', \"'\", 'b\"c')]/colour",
         "0xaaf2ec00 VMK_MAP_ERR_BAD_REQUEST"},
        {"native read", "--kind get-config --format calls examples/ipv6-config-refused.xml", "",
         {"Invalid source operator type. Only equal and range is allowed."},
         "/ipv6-acl-and-prefix-list/accesses/access[name='edge6-out']/access-list-entries/"
         "access-list-entry[sequence-number='10']/source-port",
         "0xaaf2a000 VMK_MAP_ERR_INVALID_ARG"},
        // A match the list's model cannot carry: the path ends at it.
        {"refused match", "--format calls examples/ipv4-mixed-refused.xml", "",
         {"Match 'source-ipv6-network' is not supported in an access list of type 'ipv4-acl'."},
         acl_a + "/access-list-entries/ace[rule-name='r1']/matches/source-ipv6-network",
         "0x00000036 YMAP_ERR_NOT_SUPPORTED"},
        // The edit callback works on native trees outside the hierarchy.
        {"edit callback", "--db examples/ipv4-stored.xml examples/ipv4-create-existing.xml", "",
         {"User performed 'create' on existent node 'r1'", "Could not add VMK operations to list"},
         "", "0xaaf2ec00 VMK_MAP_ERR_BAD_REQUEST"},
    };
    const std::regex err_line("ERR: VMK: ctx=0x[0-9a-f]+,(.*)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string args = c.args + (c.request.empty() ? "" : " " + file("r.xml", c.request));
        std::vector<std::string> want;
        for (const std::string &e : c.errors) want.push_back(e);
        if (!c.path.empty()) want.push_back("error-path: " + c.path);
        want.push_back("status: " + c.status);

        Result r = run(args, YMAP_SOURCE_DIR);
        EXPECT_EQ(r.exit_code, 1);
        std::vector<std::string> got;
        for (const std::string &l : lines(r.err)) {
            std::smatch m;
            got.push_back(std::regex_match(l, m, err_line) ? m[1].str() : l);
        }
        EXPECT_EQ(got, want) << r.err;

        Result logged = run("--log " + args, YMAP_SOURCE_DIR);
        std::vector<std::string> kept;
        size_t traces = 0;
        for (const std::string &l : lines(logged.err)) {
            std::smatch m;
            if (l.rfind("TRC: VMK: ctx=", 0) == 0)
                ++traces;
            else if (!l.empty())  // a trace text may end in a new line
                kept.push_back(std::regex_match(l, m, err_line) ? m[1].str() : l);
        }
        EXPECT_GT(traces, 0u);
        EXPECT_EQ(kept, want) << logged.err;
    }
}

// A walk that leaves entries behind on the node hierarchy or the itree
// stack: they point into the request tree, freed after the walk, so an
// edit stops before its edit stage with a status of its own; a read only
// warns.  The test plug-in's edit callback returns 7.
TEST_F(HostOutput, WalkLeavingEntriesBehindSkipsTheEditStage) {
    const std::string skipped = "; the edit stage is skipped";
    const std::string on_hierarchy = "vmk-map: the walk left behind 1 entry on the node hierarchy",
                      on_itree = "vmk-map: the walk left behind 1 entry on the itree stack";
    auto warning = [](const std::string &m) { return "vmk-map: warning: " + m.substr(9); };
    const std::string misordered = "vmk-map: warning: the walk left the node hierarchy "
                                   "unbalanced: a remove named another node than the one on top";
    struct Case {
        const char *child;
        const char *kind;
        int exit_code;
        std::string message;  // "" for none
        const char *status;
    };
    const Case cases[] = {
        {"balanced", "edit-config", 1, "", "status: 0x00000007"},
        {"keep-hierarchy", "edit-config", 1, on_hierarchy + skipped,
         "status: 0xaaf29e00 VMK_MAP_ERR_FAILED"},
        {"keep-itree", "edit-config", 1, on_itree + skipped, "status: 0xaaf29e00 VMK_MAP_ERR_FAILED"},
        {"keep-hierarchy", "get-config", 0, warning(on_hierarchy), "status: 0x00000000 EOK"},
        {"keep-itree", "get-config", 0, warning(on_itree), "status: 0x00000000 EOK"},
        // Removed out of order, the hierarchy ends empty: the edit stage
        // runs, and the run says what the walk did.
        {"misorder", "edit-config", 1, misordered, "status: 0x00000007"},
        {"misorder", "get-config", 0, misordered, "status: 0x00000000 EOK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.child) + " " + c.kind);
        std::string req = file("r.xml", "<access-lists xmlns=\"" IETF_ACL_NS "\"><" +
                                            std::string(c.child) + "/></access-lists>");
        Result r = run("--plugin " YMAP_UNBALANCED_PLUGIN_PATH " --kind " + std::string(c.kind) +
                       " " + req);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        std::vector<std::string> want;
        if (!c.message.empty()) want.push_back(c.message);
        want.push_back(c.status);
        EXPECT_EQ(lines(r.err), want);
        EXPECT_NE(r.out.find(">a</access-list-name>"), std::string::npos) << r.out;
    }
}

// Output lost on a full disk is an error of its own (exit 2) whatever the
// plug-in's status, in every format and however long the output; the
// status line still ends stderr.
TEST_F(HostOutput, OutputThatCannotBeWrittenExitsTwo) {
    std::string big = "<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_CFG_NS
                      "\"><accesses><access><access-list-name>big</access-list-name>"
                      "<access-list-entries>";
    for (int i = 1; i <= 3000; ++i)
        big += "<access-list-entry><sequence-number>" + std::to_string(i) +
               "</sequence-number><grant>permit</grant></access-list-entry>";
    big += "</access-list-entries></access></accesses></ipv4-acl-and-prefix-list>";
    struct Case {
        const char *what;
        std::string args;
        int exit_code;  // written to a file
        const char *status;
    };
    const Case cases[] = {
        {"read-back", "examples/ipv4-config.xml", 0, "status: 0x00000000 EOK"},
        {"long read-back", file("big.xml", big), 0, "status: 0x00000000 EOK"},
        {"calls", "--format calls examples/ipv4-edit.xml", 0, "status: 0x00000000 EOK"},
        {"edit", "--format tree examples/ipv4-edit.xml", 0, "status: 0x00000000 EOK"},
        {"refused", "--kind get-config examples/ipv6-config-refused.xml", 1,
         "status: 0xaaf2a000 VMK_MAP_ERR_INVALID_ARG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Result ok = run(c.args, YMAP_SOURCE_DIR);
        EXPECT_EQ(ok.exit_code, c.exit_code) << ok.err;
        EXPECT_FALSE(ok.out.empty());
        std::string cmd = "cd " YMAP_SOURCE_DIR " && " VMK_MAP_PATH " --plugin " YMAP_PLUGIN_PATH
                          " " + c.args + " >/dev/full 2>'" + dir + "/err'";
        int st = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), 2);
        std::string err = slurp(dir + "/err");
        EXPECT_NE(err.find("vmk-map: cannot write the output: No space left on device\n"),
                  std::string::npos)
            << err;
        EXPECT_EQ(last_line(err), c.status);
    }
}

}  // namespace
