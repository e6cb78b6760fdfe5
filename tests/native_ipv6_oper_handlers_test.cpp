// Node handlers and augment hooks of the native IPv6 operational model
// called on their own, as the framework can find them: every no-op handler
// in one sweep, the five that map, the hooks; and the host on the example.
#include <cstdio>
#include <map>

#include "host_run.h"
#include "native_ipv6_oper_test.h"

namespace {

using namespace ymaptest;

// Gives each test an empty tree of the model loaded as an operational read, plus one hand-made
// leaf to pass to handlers directly. The tests call handlers through looked-up symbols and then
// compare what the session and the test recorder saw, so a count is only meaningful from the last
// again() onwards.
class NativeV6OperHandlers : public NativeV6OperTest {
protected:
    void SetUp() override {
        NativeV6OperTest::SetUp();
        load(v6oper(""), VMK_MAP_REQ_OPER_READ);
        leaf.tag = const_cast<char *>("hits");
        // The node points into this fixture's own array rather than holding a copy, so the text
        // lives exactly as long as the fixture. Changing the array changes what every later
        // handler call with this leaf sees.
        leaf.value = value;
        leaf.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_VALUE;
    }
    // Called before each handler under test, so that traces, error marks and path calls count from
    // zero for that handler alone. Trace and log levels are switched on after the reset, because
    // the expected lists contain both TRC and ERR lines.
    void again() {
        vmk::testing::reset();
        session->set_trace(true);
        session->set_log_levels(true, true);
    }
    char value[8] = "42";
    vmk_datatree_node leaf{};
};

// The five handlers that map, by the tail after their kind.
const std::map<std::string, std::string> kMapping = {
    {"list_lvla_ipv6aclandprefixlist_accesses_access", "/access-lists/acl"},
    {"leaf_lvla_ipv6aclandprefixlist_access_accesslistname", "/access-lists/acl/acl-name"},
    {"list_lvla_ipv6aclandprefixlist_accesslistsequences_accesslistsequence", kV6OAce},
    {"leaf_lvla_ipv6aclandprefixlist_accesslistsequence_sequencenumber", kV6OAce + "/rule-name"},
    {"leaf_lvla_ipv6aclandprefixlist_accesslistsequence_hits",
     kV6OAce + "/ace-oper-data/match-counter"},
};

// Every other handler maps nothing: containers and leaves check their
// arguments, the list handlers do not even that.
TEST_F(NativeV6OperHandlers, EveryNoOpHandlerAddsNothingAndChecksAsItsKindDoes) {
    const auto &n = v6names();
    size_t swept = 0;
    for (const auto &t : n.containers) {
        const std::string name = "cont_" + t;
        auto h = fn<cont_fn>(("__" + kV6OPrefix + name).c_str());
        again();
        // Any child count: none is read.
        for (uint32_t count : {0u, 1u, 7u, 0xFFFFFFFFu})
            EXPECT_EQ(h(session->ctx(), data->root(), count, session->out()), EOK) << name;
        // The two refusals vary one argument at a time: first the node is null with a good output,
        // then the output is null with a good node. Each must be caught by itself.
        EXPECT_EQ(h(session->ctx(), nullptr, 0, session->out()), VMK_MAP_ERR_INVALID_ARG) << name;
        EXPECT_EQ(h(session->ctx(), data->root(), 0, nullptr), VMK_MAP_ERR_INVALID_ARG) << name;
        // Six calls give twelve lines: four accepted ones with Start and End, then two refused
        // ones with Start and the error. A refused call returns before its End line, which is why
        // the two refusals also account for the two error path marks.
        std::vector<std::string> want;
        for (int i = 0; i < 4; ++i)
            want.insert(want.end(), {"TRC __" + name + " Start", "TRC __" + name + " End"});
        for (int i = 0; i < 2; ++i)
            want.insert(want.end(), {"TRC __" + name + " Start",
                                     "ERR __" + name + " Invalid arguments passed!"});
        EXPECT_EQ(traces(), want) << name;
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u) << name;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << name;
        ++swept;
    }
    for (const auto &t : n.lists) {
        const std::string name = "list_" + t;
        if (kMapping.count(name)) continue;
        auto h = fn<walk_fn>(("__" + kV6OPrefix + name).c_str());
        again();
        // Null node and null output are accepted here, unlike in the container and leaf handlers.
        // The list handlers also write no Start line, so two calls leave just two End lines and no
        // error mark.
        EXPECT_EQ(h(session->ctx(), nullptr, nullptr), EOK) << name;
        EXPECT_EQ(h(session->ctx(), data->root(), session->out()), EOK) << name;
        EXPECT_EQ(traces(),
                  (std::vector<std::string>{"TRC __" + name + " End", "TRC __" + name + " End"}))
            << name;
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << name;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << name;
        ++swept;
    }
    for (const auto &t : n.leaves) {
        const std::string name = "leaf_" + t;
        if (kMapping.count(name)) continue;
        auto h = fn<walk_fn>(("__" + kV6OPrefix + name).c_str());
        again();
        // Values are never read: with a text, without one.
        EXPECT_EQ(h(session->ctx(), &leaf, session->out()), EOK) << name;
        // A zeroed node has neither tag, value nor flags, yet it is accepted: the check looks at
        // the pointer, not at what the node holds.
        vmk_datatree_node bare{};
        EXPECT_EQ(h(session->ctx(), &bare, session->out()), EOK) << name;
        EXPECT_EQ(h(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << name;
        EXPECT_EQ(h(session->ctx(), &leaf, nullptr), VMK_MAP_ERR_INVALID_ARG) << name;
        EXPECT_EQ(h(session->ctx(), nullptr, nullptr), VMK_MAP_ERR_INVALID_ARG) << name;
        std::vector<std::string> want;
        for (int i = 0; i < 2; ++i)
            want.insert(want.end(), {"TRC __" + name + " Start", "TRC __" + name + " End"});
        for (int i = 0; i < 3; ++i)
            want.insert(want.end(), {"TRC __" + name + " Start",
                                     "ERR __" + name + " Invalid arguments passed!"});
        EXPECT_EQ(traces(), want) << name;
        EXPECT_EQ(vmk::testing::error_path_marks(), 3u) << name;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << name;
        ++swept;
    }
    // Guards against a sweep that silently skips handlers: 139 node handlers less the five that
    // map leave 134, made up of 22 containers and lists and 112 leaves.
    EXPECT_EQ(swept, 134u);
}

TEST_F(NativeV6OperHandlers, TheFiveMappingHandlersAddOnePathEach) {
    for (const auto &[name, path] : kMapping) {
        const bool list = name.rfind("list_", 0) == 0;
        auto h = fn<walk_fn>(("__" + kV6OPrefix + name).c_str());
        again();
        // A list entry lends itself as delete node only when it deletes.
        vmk_datatree_node entry{};
        entry.tag = const_cast<char *>("access");
        vmk_datatree_node *node = list ? &entry : &leaf;
        EXPECT_EQ(h(session->ctx(), node, session->out()), EOK) << name;
        // The same entry is used again with the operation set, and the flag has to go with it to
        // mark the operation as present. The entry keeps this state for the failure checks further
        // down.
        entry.op = VMK_DATATREE_OP_DELETE;
        entry.flags = VMK_DATATREE_FLAG_HAS_OP;
        if (list) {
            EXPECT_EQ(h(session->ctx(), node, session->out()), EOK) << name;
        }
        // A leaf without value text still adds its path, without a value.
        vmk_datatree_node bare{};
        if (!list) {
            EXPECT_EQ(h(session->ctx(), &bare, session->out()), EOK) << name;
        }
        // Columns are path, value, operation and a last one that is 1 for list entries and 0 for
        // leaves, with "-" for an absent value or operation. For the hits leaf the two lines thus
        // end in "match-counter", then 42, -, 0 and -, -, 0.
        std::vector<std::string> want;
        if (list)
            want = {path + "\t-\t-\t1", path + "\t-\tdelete\t1"};
        else
            want = {path + "\t42\t-\t0", path + "\t-\t-\t0"};
        EXPECT_EQ(calls(), want) << name;
        for (const auto &c : vmk::testing::add_path_calls()) {
            EXPECT_EQ(c.ns, IETF_ACL_NS) << name;
            EXPECT_EQ(c.flags, 0u) << name;
        }
        // Only the last call is looked at: for a list it is the delete, which must carry the
        // address of the entry itself; for a leaf it is the bare node, and no node is passed on.
        EXPECT_EQ(vmk::testing::add_path_calls().back().node, list ? &entry : nullptr) << name;

        // Refused arguments add nothing; a failed add comes back after "End".
        again();
        EXPECT_EQ(h(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << name;
        EXPECT_EQ(h(session->ctx(), node, nullptr), VMK_MAP_ERR_INVALID_ARG) << name;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << name;
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u) << name;
        // Armed only after the two refusals, which never reach the add, so the failure falls on
        // the next accepted call.
        vmk::testing::fail_add_path(1, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(h(session->ctx(), node, session->out()), VMK_MAP_ERR_NO_MEMORY) << name;
        auto t = traces();
        // Only the last two lines belong to the failed add; those before them come from the
        // refusals. The two errors counted below are likewise the refusals' own, so the caller
        // learns of a failed add from the return code alone.
        EXPECT_EQ(std::vector<std::string>(t.end() - 2, t.end()),
                  (std::vector<std::string>{"TRC __" + name + " Start", "TRC __" + name + " End"}))
            << name;
        EXPECT_EQ(errors().size(), 2u) << name << ": no error line for the failed add";
    }
}

TEST_F(NativeV6OperHandlers, HooksDropWhatTheyAreGivenAndRefuseNothingToDrop) {
    const auto &n = v6names();
    std::vector<std::string> tails = n.containers;
    tails.insert(tails.end(), n.lists.begin(), n.lists.end());
    // Containers and lists have hooks, leaves have none. The hooks are called by the name without
    // underscores, and their trace lines carry none either, whereas the node handlers trace under
    // their underscored names.
    for (const auto &t : tails) {
        const std::string name = t + "_parse_augments";
        auto h = fn<walk_fn>((kV6OPrefix + name).c_str());
        again();
        EXPECT_EQ(h(session->ctx(), &leaf, session->out()), EOK) << name;
        EXPECT_EQ(h(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << name;
        EXPECT_EQ(h(session->ctx(), &leaf, nullptr), VMK_MAP_ERR_INVALID_ARG) << name;
        EXPECT_EQ(traces(),
                  (std::vector<std::string>{
                      "TRC __" + name + " Start", "TRC __" + name + " End",
                      "TRC __" + name + " Start", "ERR __" + name + " Invalid arguments passed!",
                      "TRC __" + name + " Start", "ERR __" + name + " Invalid arguments passed!"}))
            << name;
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u) << name;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << name;
        // Dropping a node must leave no trace in the hierarchy either, so an augment that is not
        // understood cannot shift the path of the nodes after it.
        EXPECT_TRUE(vmk::testing::hierarchy_events().empty()) << name;
    }
}

// Lines are formatted only where a level or the trace switch asks for them.
TEST_F(NativeV6OperHandlers, LinesOnlyWhereTheLevelOrTheSwitchAsks) {
    auto h = fn<walk_fn>(
        ("__" + kV6OPrefix + "leaf_lvla_ipv6aclandprefixlist_accesslistsequence_isdscpvalu")
            .c_str());
    again();
    // Undoes part of what again() switched on: the trace switch and the second level are off, the
    // error level stays on. The refused call must then leave one error line and take no trace
    // index, showing that the Start line was not even begun.
    session->set_trace(false);
    session->set_log_levels(true, false);
    EXPECT_EQ(h(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_TRUE(vmk::testing::trace_lines().empty());
    EXPECT_EQ(vmk::testing::trace_indexes_taken(), 0u);
    ASSERT_EQ(vmk::testing::log_lines().size(), 1u);
    EXPECT_TRUE(vmk::testing::log_lines()[0].error);
    EXPECT_NE(vmk::testing::log_lines()[0].text.find("ERR: VMK: ctx="), std::string::npos);
    EXPECT_NE(vmk::testing::log_lines()[0].text.find(",Invalid arguments passed!"),
              std::string::npos);
}

// The engine runs every function of the model; the assertion still names
// the source file that defines the function.
TEST(NativeV6OperDeath, NullContextNamesTheFunctionsOwnSourceFile) {
    // The file name stops before its last word, which each assertion below adds: "parser" for the
    // root walker and the hooks, "auto" for the node handlers. The line number is matched as any
    // digits, so edits to those sources do not break the test.
    const std::string src =
        "^manageability/yang/framework/mapping/acl/src/"
        "ymap_ietf_access_control_list_zarvik_tav_qm_ipv6_acl_oper_";
    const std::string tail = ": [0-9]+ NULL != ctx -- assertion failed\n";
    vmk_datatree_node n{};
    // The output is null here as well, so the context has to be checked before the other
    // arguments; otherwise the call would return an error code and not die. This holds even for
    // the list handler below, which accepts null for the rest.
    ASSERT_DEATH(fn<walk_fn>(kV6ORoot.c_str())(nullptr, &n, nullptr), src + "parser" + tail);
    ASSERT_DEATH(
        fn<walk_fn>((kV6ORoot + "_oor_ooraccesses_parse_augments").c_str())(nullptr, &n, nullptr),
        src + "parser" + tail);
    ASSERT_DEATH(
        fn<cont_fn>(v6handler("cont", kV6ORootTail + "_oor").c_str())(nullptr, &n, 0, nullptr),
        src + "auto" + tail);
    ASSERT_DEATH(fn<walk_fn>(v6handler("list", kV6ORootTail + "_usages_usage").c_str())(
                     nullptr, nullptr, nullptr),
                 src + "auto" + tail);
    ASSERT_DEATH(fn<walk_fn>(v6handler("leaf",
                                       "lvlc_ipv6aclandprefixlist_details_"
                                       "ismaximumconfigurableaces")
                                 .c_str())(nullptr, &n, nullptr),
                 src + "auto" + tail);
}

// ---- the host ----------------------------------------------------------------

class NativeV6OperHost : public HostRun {};

TEST_F(NativeV6OperHost, ExampleReadsBackAsIetfAccessListsWithCounters) {
    const std::string ex = YMAP_SOURCE_DIR "/examples/ipv6-oper.xml";
    Result r = run("--format calls " + ex);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(last_line(r.err), "status: 0x00000000 EOK");
    const std::string ns = "\t" IETF_ACL_NS "\n";
    const std::string acl = "/access-lists/acl", ace = kV6OAce, mc = "/ace-oper-data/match-counter";
    // Thirteen calls in document order: two for each list and three for each rule. The paths carry
    // no keys, so order alone ties rule 20 to v6-edge-in. The first counter is the largest
    // unsigned 64-bit value and must come through digit for digit; a counter of 0 is still
    // written.
    EXPECT_EQ(r.out, acl + "\t-\t-\t1" + ns + acl + "/acl-name\tv6-edge-in\t-\t0" + ns + ace +
                         "\t-\t-\t1" + ns + ace + "/rule-name\t10\t-\t0" + ns + ace + mc +
                         "\t18446744073709551615\t-\t0" + ns + ace + "\t-\t-\t1" + ns + ace +
                         "/rule-name\t20\t-\t0" + ns + ace + mc + "\t0\t-\t0" + ns + acl +
                         "\t-\t-\t1" + ns + acl + "/acl-name\tv6-mgmt\t-\t0" + ns + ace +
                         "\t-\t-\t1" + ns + ace + "/rule-name\t5\t-\t0" + ns + ace + mc +
                         "\t1234\t-\t0" + ns);
    // The default kind of an operational model is get; any other maps nothing.
    EXPECT_EQ(run("--format calls " + ex).out, r.out);
    // A kind that does not fit is no error: the run ends with exit code 0 and empty output.
    for (const char *kind : {"get-config", "edit-config", "7"}) {
        Result o = run(std::string("--kind ") + kind + " --format calls " + ex);
        EXPECT_EQ(o.exit_code, 0) << kind;
        EXPECT_EQ(o.out, "") << kind;
    }
    Result tree = run("--kind get " + ex);
    EXPECT_EQ(tree.out.rfind("<access-lists xmlns=\"" IETF_ACL_NS
                             "\">\n  <acl>\n    <acl-name>v6-edge-in</acl-name>\n",
                             0),
              0u)
        << tree.out;
    // Neither word may occur anywhere in the tree, not even inside a name, so a list in the
    // example whose name contains "prefix" would fail this check.
    EXPECT_EQ(tree.out.find("acl-type"), std::string::npos);
    EXPECT_EQ(tree.out.find("prefix"), std::string::npos);
}

}  // namespace
