// Malformed native IPv4 operational trees, failing framework calls, the
// node handlers and hooks called on their own, and the tracing and logging
// convention of the model's functions.
#include <cstdio>
#include <functional>

#include "native_ipv4_oper_test.h"

namespace {

using namespace ymaptest;
using vmk::testing::current_list_calls;
using vmk::testing::hierarchy_events;

// Adds nothing to the base fixture; the separate name only groups the tests that walk a whole tree
// from the root. The tests further down that call handlers directly have their own fixture.
class NativeV4OperFaults : public NativeV4OperTest {};

// Tail of the root node. Walker trace names are "lvla_" plus a tail, and handler trace names put
// "__" and a kind such as "list_" in front of that.
const std::string R = "ipv4aclandprefixlist";
const std::string kAcl = "/access-lists/acl";

// ---- malformed trees ----------------------------------------------------------

struct TreeCase {
    const char *what;
    std::string xml;
    // Damages the tree after it has been built from xml, because text cannot express states such
    // as a child count without an array. Null where the xml alone gives the case.
    std::function<void(vmk_datatree_node *root)> spoil;
    uint32_t status;
    // Compared as a whole vector, so order matters as well as content. It also shows how far the
    // walk came before it stopped.
    std::vector<std::string> paths;  // add-path calls expected
    const char *error;               // the one error line expected (nullptr: none)
    // Counts add events only. Example: with a good first child and a spoiled second one, the root,
    // access-list-manager, accesses, access, access-list-sequences and access-list-sequence give
    // 6, and "oor" is not among them.
    size_t registered;               // nodes put on the node hierarchy
};

TEST_F(NativeV4OperFaults, MalformedTreesAreWalkedSoundlyOrRefused) {
    // The root gets two children, the access list first and "oor" second, so children[1] in the
    // cases below is "oor" and the access list is walked before the damage is met.
    const std::string two = oper_access("a", oper_seq("1", "2")) + el("oor", "");
    const std::vector<TreeCase> cases = {
        {"root without the children flag: childless, whatever its count says", v4oper(two),
         [](vmk_datatree_node *r) {
             // The count stays nonzero while the array is gone, so a walker that went by the count
             // instead of the flag would read through a null pointer.
             r->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_CHILDREN);
             r->children = nullptr;
         },
         EOK, {}, nullptr, 1},
        {"root flagged with children but a count of 0", v4oper(two),
         [](vmk_datatree_node *r) { r->child_count = 0; }, EOK, {}, nullptr, 1},
        {"root flagged with two children and no array", v4oper(two),
         [](vmk_datatree_node *r) { r->children = nullptr; }, VMK_MAP_ERR_FAILED, {},
         "Failed to get subtrees!", 0},
        {"second child of the root without a tag", v4oper(two),
         [](vmk_datatree_node *r) { r->children[1].tag = nullptr; }, VMK_MAP_ERR_FAILED,
         {kAcl, kAcl + "/acl-name", kOperAce, kOperAce + "/rule-name",
          kOperAce + "/ace-oper-data/match-counter"},
         "Tag name is not available!", 6},
        {"access entry without the children flag but a count: no keys, still handled",
         v4oper(oper_access("a", oper_seq("1", "2"))),
         [](vmk_datatree_node *r) {
             // Same damage one level down, on a list entry. A list entry without keys gives an
             // error line but not a failure: its own path is still added and the walk returns EOK.
             vmk_datatree_node *a = find(r, "access-list-manager/accesses/access");
             a->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_CHILDREN);
             a->children = nullptr;
         },
         EOK, {kAcl}, "No keys specified with a list node.", 4},
        {"access entry without children", v4oper(el("access-list-manager", el("accesses", "<access/>"))),
         nullptr, EOK, {kAcl}, "No keys specified with a list node.", 4},
        {"sequence flagged with children and no array",
         v4oper(el("access-list-manager",
                   el("accesses", el("access", el("access-list-name", "a") +
                                                   el("access-list-sequences", oper_seq("1", "2"))) +
                                      el("access", el("access-list-name", "later"))))),
         [](vmk_datatree_node *r) {
             // The sequence fails before it is registered, which leaves 5 nodes: root,
             // access-list-manager, accesses, access and access-list-sequences. Its path is not
             // added either, and the failure keeps the second access entry, "later", from being
             // mapped.
             find(r, "access-list-manager/accesses/access/access-list-sequences/access-list-sequence")
                 ->children = nullptr;
         },
         VMK_MAP_ERR_FAILED, {kAcl, kAcl + "/acl-name"}, "Failed to get subtrees!", 5},
        {"third child of a usage without a tag",
         v4oper(el("access-list-manager",
                   el("usages", el("usage", el("node-name", "n") + el("application-id", "i") +
                                                el("usage-details", "d") + el("node-name", "m")) +
                                    el("usage", el("node-name", "o"))))),
         [](vmk_datatree_node *r) {
             // The usage itself is already registered when its third child fails, hence 4 nodes:
             // root, access-list-manager, usages and usage. The second usage would be a fifth, so
             // the count also proves that the walk stopped.
             find(r, "access-list-manager/usages/usage")->children[2].tag = nullptr;
         },
         VMK_MAP_ERR_FAILED, {}, "Tag name is not available!", 4},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        load(c.xml, VMK_MAP_REQ_OPER_READ);
        // Has to come between load and run_root: the tree must exist to be damaged, and the walk
        // must see the damage.
        if (c.spoil) c.spoil(data->root());
        EXPECT_EQ(run_root(), c.status) << c.what;
        EXPECT_EQ(call_paths(), c.paths) << c.what;
        EXPECT_EQ(errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{})
            << c.what;
        // e.add is true for a registration and false for a removal, so the sum leaves removals
        // out. That the two match up is left to expect_balanced.
        size_t adds = 0;
        for (const auto &e : hierarchy_events()) adds += e.add;
        EXPECT_EQ(adds, c.registered) << c.what;
        // A mark belongs to a call refused for its arguments. A malformed tree fails by status and
        // error line alone, and the root still traces its End.
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << c.what;
        EXPECT_EQ(count_traced("TRC lvla_" + R + " End"), 1u) << c.what << ": the root ends";
        expect_balanced();
    }
}

// Compares the full trace, so it also proves that no child walker started: between the root's
// Start and End stands just the one error line.
TEST_F(NativeV4OperFaults, ChildrenAnnouncedButMissingAtTheRootRegisterNothing) {
    load(v4oper(el("oor", "") + el("oor", "")), VMK_MAP_REQ_OPER_READ);
    data->root()->children = nullptr;
    EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED);
    EXPECT_EQ(traces(), (std::vector<std::string>{"TRC lvla_" + R + " Start",
                                                  "ERR lvla_" + R + " Failed to get subtrees!",
                                                  "TRC lvla_" + R + " End"}));
    EXPECT_TRUE(hierarchy_events().empty());
}

// Refused arguments take a different way out than a malformed tree: one error path mark for each
// call, and no End line after the error.
TEST_F(NativeV4OperFaults, NoOutputTreeOrNoNodeIsRefusedAtTheRoot) {
    load(v4oper(el("oor", "")), VMK_MAP_REQ_OPER_READ);
    auto root = fn<walk_fn>(kOperRoot.c_str());
    EXPECT_EQ(root(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(root(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG);
    EXPECT_EQ(vmk::testing::error_path_marks(), 2u);
    EXPECT_TRUE(hierarchy_events().empty());
    const std::vector<std::string> once = {"TRC lvla_" + R + " Start",
                                           "ERR lvla_" + R + " Invalid arguments passed!"};
    // Nothing is reset between the two calls, so the expected trace is the same pair of lines
    // twice.
    std::vector<std::string> want = once;
    want.insert(want.end(), once.begin(), once.end());
    EXPECT_EQ(traces(), want);
}

// ---- failing framework calls ------------------------------------------------------

// Each list's path refused by the framework: the entry skips its handler
// and children but still goes on and off the output list, and the status
// ends the walk of everything after it.
TEST_F(NativeV4OperFaults, RefusedListPathEndsTheWalk) {
    for (const auto &n : oper_nodes()) {
        // Only list entries have a list path for the framework to refuse; containers are passed
        // over.
        if (n.kind != 'E') continue;
        vmk::testing::reset();
        vmk::testing::fail_current_list(n.list_path, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(get(every_node()), VMK_MAP_ERR_NO_MEMORY) << n.tail;
        // The refused path being the last one asked for shows that no further list was entered
        // after it.
        EXPECT_EQ(current_list_calls().back(), n.list_path) << n.tail;
        // Tests for End rather than Start because the no-op list handlers trace no Start; a
        // missing Start would prove nothing for them.
        EXPECT_FALSE(traced("TRC __" + node_handler(n) + " End")) << n.tail;
        // Parents are compared by address, so this relies on oper_nodes() handing out the same
        // stored elements that the leaves point to, not a fresh copy.
        for (const auto &l : oper_leaves())
            if (l.parent == &n) {
                EXPECT_FALSE(traced("TRC " + l.wrapper() + " Start")) << l.tail;
            }
        EXPECT_EQ(count_traced("TRC lvla_" + n.tail + " End"), 1u) << n.tail;
        // "oor" stands after "access-list-manager" in the tree: never reached.
        if (n.path.rfind("access-list-manager/", 0) == 0) {
            EXPECT_FALSE(traced("TRC lvla_" + R + "_oor Start")) << n.tail;
        }
        EXPECT_EQ(vmk::testing::output_list_adds(), vmk::testing::output_list_removes()) << n.tail;
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << n.tail;
        expect_balanced();
    }
}

// Fails each add of the first access entry in turn. The second entry, "never", must not be reached
// whichever add fails.
TEST_F(NativeV4OperFaults, FailedAddEndsTheWalkWithItsStatus) {
    const std::string xml = v4oper(el(
        "access-list-manager",
        el("accesses", el("access", el("access-list-name", "a") +
                                        el("access-list-sequences", oper_seq("1", "2"))) +
                           el("access", el("access-list-name", "never")))));
    // In the order of the adds: handlers[nth - 1] is the one that makes add number nth. For nth =
    // 3 the list entry and its name are mapped, and the sequence's own add fails.
    const std::vector<std::string> handlers = {
        "__list_lvla_" + R + "_accesses_access", "__leaf_lvla_" + R + "_access_accesslistname",
        "__list_lvla_" + R + "_accesslistsequences_accesslistsequence",
        "__leaf_lvla_" + R + "_accesslistsequence_sequencenumber",
        "__leaf_lvla_" + R + "_accesslistsequence_hits"};
    for (unsigned nth = 1; nth <= handlers.size(); ++nth) {
        vmk::testing::reset();
        load(xml, VMK_MAP_REQ_OPER_READ);
        vmk::testing::fail_add_path(nth, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(run_root(), VMK_MAP_ERR_NO_MEMORY) << nth;
        // The failed add is recorded too, so the count is nth and not nth - 1.
        EXPECT_EQ(calls().size(), nth) << "the walk stops at the failed add";
        // The handler still ends, with no error line of its own.
        EXPECT_TRUE(traced("TRC " + handlers[nth - 1] + " End")) << nth;
        EXPECT_TRUE(errors().empty()) << nth;
        EXPECT_EQ(count_traced("TRC __list_lvla_" + R + "_accesses_access Start"), 1u) << nth;
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << nth;
        expect_balanced();
    }
}

// Three entries are offered to the output list, one access and two sequences, and each offer
// counts as an add though it is refused. Mapping goes on regardless: 2 paths for the access and 3
// for each sequence make 8.
TEST_F(NativeV4OperFaults, EntryTheOutputListRefusesIsNotTakenOff) {
    vmk::testing::refuse_output_list(true);
    EXPECT_EQ(get(v4oper(oper_access("a", oper_seq("1", "2") + oper_seq("3", "4")))), EOK);
    EXPECT_EQ(vmk::testing::output_list_adds(), 3u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 0u);
    EXPECT_EQ(calls().size(), 8u);
}

// The output list's u8 count wraps; an entry still counts as added.
TEST_F(NativeV4OperFaults, OutputListCountThatWrapsStillCounts) {
    load(v4oper(oper_access("a", oper_seq("1", "2"))), VMK_MAP_REQ_OPER_READ);
    // With two nested entries the count goes 255, 0, 1 and back through 0 to 255. Code that took a
    // count of 0, or one lower than before, for a refusal would leave the outer entry on the list.
    session->state()->output_list_count = 255;
    EXPECT_EQ(run_root(), EOK);
    EXPECT_EQ(vmk::testing::output_list_adds(), 2u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 2u);
    EXPECT_EQ(session->state()->output_list_count, 255u);
}

// ---- handlers and hooks on their own -------------------------------------------------

class NativeV4OperHandlers : public NativeV4OperTest {
protected:
    // The loaded tree is not walked by these tests; they pass leaf_ or null as the node. What they
    // use is the session, which stays in use across the resets inside their loops.
    void SetUp() override {
        NativeV4OperTest::SetUp();
        load(v4oper(""), VMK_MAP_REQ_OPER_READ);
    }
    // Calls the function whose name follows the head, with node and out as given.
    uint32_t call(const std::string &name, vmk_datatree_node *node, vmk_datatree *out) {
        std::string full = "__" + kOperPrefix + name;
        if (name.rfind("cont_", 0) == 0) return fn<cont_fn>(full.c_str())(session->ctx(), node, 7, out);
        return fn<walk_fn>(full.c_str())(session->ctx(), node, out);
    }
    // Zeroed for each test, as googletest builds a new fixture object every time: no flags, no
    // value, no children, and no tag until the test sets one. Within a test, changes carry over
    // from one call to the next.
    vmk_datatree_node leaf_{};
};

// Covers the 16 container handlers, the 24 hooks and the 112 leaf handlers that map nothing, which
// is 115 leaves less the 3 mapping ones. List handlers behave differently and have a test of their
// own.
TEST_F(NativeV4OperHandlers, NoOpHandlersAndHooksTestTheirArgumentsAndAddNothing) {
    std::vector<std::string> names;
    for (const auto &n : oper_nodes()) {
        if (n.kind == 'C') names.push_back(node_handler(n));
        names.push_back("lvla_" + n.tail + "_parse_augments");
    }
    for (const auto &l : oper_leaves())
        if (!is_mapping(l.handler())) names.push_back(l.handler());
    EXPECT_EQ(names.size(), 16u + 24u + 112u);
    // The cast is sound only as long as the handlers just read the tag; writing to a string
    // literal is undefined.
    leaf_.tag = const_cast<char *>("x");
    for (const auto &name : names) {
        vmk::testing::reset();
        EXPECT_EQ(call(name, &leaf_, session->out()), EOK) << name;
        EXPECT_EQ(traces(), (std::vector<std::string>{"TRC __" + name + " Start", "TRC __" + name + " End"}))
            << name;
        // One argument is null at a time, so each check is proved by itself: first a node without
        // output, then output without a node.
        for (auto [node, out] : {std::pair<vmk_datatree_node *, vmk_datatree *>{&leaf_, nullptr},
                                 {nullptr, session->out()}}) {
            vmk::testing::reset();
            EXPECT_EQ(call(name, node, out), VMK_MAP_ERR_INVALID_ARG) << name;
            EXPECT_EQ(traces(), (std::vector<std::string>{"TRC __" + name + " Start",
                                                          "ERR __" + name + " Invalid arguments passed!"}))
                << name;
            EXPECT_EQ(vmk::testing::error_path_marks(), 1u) << name;
        }
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << name;
    }
}

// Passing null for both arguments is the proof: a handler that tested them would return an error,
// and one that read them would crash. Of the 8 lists 2 are mapped, which leaves 6.
TEST_F(NativeV4OperHandlers, NoOpListHandlersNeitherTestNorReadTheirArguments) {
    size_t n_lists = 0;
    for (const auto &n : oper_nodes()) {
        if (n.kind != 'E' || is_mapping(node_handler(n))) continue;
        ++n_lists;
        vmk::testing::reset();
        EXPECT_EQ(call(node_handler(n), nullptr, nullptr), EOK) << n.tail;
        EXPECT_EQ(traces(), std::vector<std::string>{"TRC __" + node_handler(n) + " End"});
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
    }
    EXPECT_EQ(n_lists, 6u);
}

TEST_F(NativeV4OperHandlers, MappingHandlersAddTheirPathOnceAndReturnItsStatus) {
    leaf_.tag = const_cast<char *>("x");
    for (const auto &m : oper_mappings()) {
        bool list = m.handler.rfind("list_", 0) == 0;
        // The expected record differs between list and leaf handlers only in its last column, 1
        // for a list.
        std::string line = m.path + "\t-\t-\t" + (list ? "1" : "0");
        vmk::testing::reset();
        leaf_.value = nullptr;
        EXPECT_EQ(call(m.handler, &leaf_, session->out()), EOK) << m.handler;
        // Set after one add has already succeeded, and the very next add fails: the number counts
        // from this call on, not from the reset.
        vmk::testing::fail_add_path(1, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(call(m.handler, &leaf_, session->out()), VMK_MAP_ERR_NO_MEMORY) << m.handler;
        EXPECT_EQ(calls(), (std::vector<std::string>{line, line})) << "a leaf without value too";
        EXPECT_EQ(count_traced("TRC __" + m.handler + " End"), 2u) << m.handler;
        EXPECT_TRUE(errors().empty()) << m.handler;
        // Clears the two adds above, so that the checks below prove that refused calls add no path
        // and trace no End.
        vmk::testing::reset();
        EXPECT_EQ(call(m.handler, &leaf_, nullptr), VMK_MAP_ERR_INVALID_ARG) << m.handler;
        EXPECT_EQ(call(m.handler, nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << m.handler;
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u) << m.handler;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << m.handler;
        EXPECT_EQ(count_traced("TRC __" + m.handler + " End"), 0u) << m.handler;
    }
}

// Runs each mapping handler on the same node with three operations. Under delete and remove a list
// handler passes the node itself to the add; under merge it passes null, and a leaf handler passes
// null under all three.
TEST_F(NativeV4OperHandlers, ListHandlersHandADeletingEntryOverLeavesNever) {
    leaf_.tag = const_cast<char *>("x");
    leaf_.value = const_cast<char *>("v");
    for (uint32_t op : {VMK_DATATREE_OP_DELETE, VMK_DATATREE_OP_REMOVE, VMK_DATATREE_OP_MERGE}) {
        leaf_.op = op;
        // The value is set and flagged for list handlers too, so their adding a path without a
        // value is their own doing and not due to an empty node.
        leaf_.flags = VMK_DATATREE_FLAG_HAS_OP | VMK_DATATREE_FLAG_HAS_VALUE;
        bool deletes = op != VMK_DATATREE_OP_MERGE;
        for (const auto &m : oper_mappings()) {
            vmk::testing::reset();
            EXPECT_EQ(call(m.handler, &leaf_, session->out()), EOK);
            // Must be an ASSERT: the next lines index element 0, which does not exist if no path
            // was added.
            ASSERT_EQ(vmk::testing::add_path_calls().size(), 1u);
            const auto &c = vmk::testing::add_path_calls()[0];
            bool list = m.handler.rfind("list_", 0) == 0;
            EXPECT_EQ(c.node, list && deletes ? &leaf_ : nullptr) << m.handler << " op " << op;
            if (list) {
                EXPECT_FALSE(c.value.has_value()) << m.handler;
            } else {
                EXPECT_EQ(c.value, std::optional<std::string>("v")) << m.handler;
            }
        }
    }
}

// ---- tracing and logging ------------------------------------------------------------

TEST_F(NativeV4OperFaults, QuietWalkWritesNothingAndMapsTheSame) {
    ASSERT_EQ(get(every_node()), EOK);
    // A copy, taken before the reset so that the loud run's calls are still there to compare with
    // the quiet run.
    auto loud = calls();
    auto hier = hierarchy_events().size();
    // Keeps the test from passing for nothing: the first walk must have traced, or silence in the
    // second would prove little.
    ASSERT_GT(vmk::testing::trace_indexes_taken(), 0u);
    vmk::testing::reset();
    load(every_node(), VMK_MAP_REQ_OPER_READ);
    session->set_trace(false);
    session->set_log_levels(false, false);
    EXPECT_EQ(run_root(), EOK);
    EXPECT_EQ(calls(), loud);
    EXPECT_EQ(hierarchy_events().size(), hier);
    EXPECT_TRUE(vmk::testing::log_lines().empty());
    EXPECT_TRUE(vmk::testing::trace_lines().empty());
    EXPECT_EQ(vmk::testing::trace_indexes_taken(), 0u);
}

// With tracing off and just the error level on, a refused call still leaves its error text, as a
// single log line that names the context pointer. The Start line is not written.
TEST_F(NativeV4OperFaults, ErrorLevelAloneGivesOneDebugLogLine) {
    load(v4oper(""), VMK_MAP_REQ_OPER_READ);
    session->set_trace(false);
    session->set_log_levels(true, false);
    EXPECT_EQ(fn<walk_fn>(kOperRoot.c_str())(session->ctx(), data->root(), nullptr),
              VMK_MAP_ERR_INVALID_ARG);
    char want[128];
    // The pointer is formatted with the same library's %p, because its spelling differs between
    // platforms and cannot be written out here.
    std::snprintf(want, sizeof want, "ERR: VMK: ctx=%p,Invalid arguments passed!",
                  static_cast<void *>(session->ctx()));
    const auto &logs = vmk::testing::log_lines();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs[0].error);
    EXPECT_EQ(logs[0].text, want);
    EXPECT_TRUE(vmk::testing::trace_lines().empty());
}

TEST_F(NativeV4OperFaults, TraceBufferLinesAreNumberedWhateverTheLogLevels) {
    load(v4oper(oper_access("a", oper_seq("1", "2"))), VMK_MAP_REQ_OPER_READ);
    session->set_log_levels(false, false);
    EXPECT_EQ(run_root(), EOK);
    EXPECT_TRUE(vmk::testing::log_lines().empty());
    const auto &lines = vmk::testing::trace_lines();
    ASSERT_FALSE(lines.empty());
    // As many numbers taken as lines written: no number is used up by a line that never appears.
    // Numbering starts at 1, so lines[0] begins with "#1: TRC: ".
    EXPECT_EQ(vmk::testing::trace_indexes_taken(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text.rfind("#" + std::to_string(i + 1) + ": TRC: ", 0), 0u)
            << lines[i].text;
        EXPECT_EQ(lines[i].code, 0x10101000000ull);
    }
}

// Every call site of every function has its own log-site word.
TEST_F(NativeV4OperFaults, EachFunctionKeepsItsOwnLogSiteWords) {
    EXPECT_EQ(get(every_node()), EOK);
    size_t words = expect_own_site_words();
    // Start and End of 24 walkers, 115 wrappers and 139 handlers (the six
    // no-op list handlers trace only End).
    EXPECT_EQ(words, 2u * (24 + 115 + 139) - 6);
}

// The output argument is null in each call as well, so dying instead of returning an
// invalid-argument status proves that the context is tested first. Walkers and hooks name the
// "parser" source, handlers the "auto" one.
TEST(NativeV4OperDeath, NullContextNamesTheFunctionsOwnSourceFile) {
    const std::string src =
        "^manageability/yang/framework/mapping/acl/src/"
        "ymap_ietf_access_control_list_zarvik_tav_qm_ipv4_acl_oper_";
    // The source line number is left open, so moving code within those files does not break the
    // test.
    const std::string tail = ": [0-9]+ NULL != ctx -- assertion failed\n";
    vmk_datatree_node n{};
    auto walker = [](const std::string &name) { return fn<walk_fn>((kOperPrefix + name).c_str()); };
    ASSERT_DEATH(walker("lvla_" + R)(nullptr, &n, nullptr), src + "parser" + tail);
    ASSERT_DEATH(walker("lvla_" + R + "_oor_details_parse_augments")(nullptr, &n, nullptr),
                 src + "parser" + tail);
    ASSERT_DEATH(fn<cont_fn>((kOperPrefix + "cont_lvla_" + R + "_oor").c_str())(nullptr, &n, 0,
                                                                              nullptr),
                 src + "auto" + tail);
    // This handler ignores its node and output arguments, yet it still insists on a context.
    ASSERT_DEATH(walker("list_lvla_" + R + "_usages_usage")(nullptr, nullptr, nullptr),
                 src + "auto" + tail);
    ASSERT_DEATH(walker("leaf_lvlc_" + R + "_details_maxconfigurableaces")(nullptr, &n, nullptr),
                 src + "auto" + tail);
    ASSERT_DEATH(walker("list_lvla_" + R + "_accesses_access")(nullptr, &n, nullptr),
                 src + "auto" + tail);
}

}  // namespace
