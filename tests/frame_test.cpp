// The message procedure and the common argument check, seen through the
// exported functions.
#include <map>
#include <regex>
#include <set>

#include "map_test.h"

namespace {

using namespace ymaptest;
using vmk::testing::Session;

// The element has no children, so a read names no list and no key and the walk covers everything;
// the tests below count on that for a long stream of messages.
const char *kRead = "<access-lists xmlns=\"" IETF_ACL_NS "\"/>";

class Frame : public MapTest {};

TEST_F(Frame, NothingIsWrittenWhenTraceAndLevelsAreOff) {
    load(kRead, VMK_MAP_REQ_CONFIG_READ);
    // load leaves the trace on, as the next test shows by getting trace lines without asking for
    // them, so it has to be switched off here.
    session->set_trace(false);
    EXPECT_EQ(run_root(), EOK);
    // Proves that the walk did its work; without this, a walk that returned at once would pass the
    // checks for silence below.
    EXPECT_FALSE(vmk::testing::add_path_calls().empty());
    EXPECT_TRUE(vmk::testing::log_lines().empty());
    EXPECT_TRUE(vmk::testing::trace_lines().empty());
    // A suppressed message must not use up an index either, or the numbering would have gaps once
    // the trace is on.
    EXPECT_EQ(vmk::testing::trace_indexes_taken(), 0u);
}

TEST_F(Frame, TraceSwitchWritesOneIndexedLinePerMessage) {
    load(kRead, VMK_MAP_REQ_CONFIG_READ);
    EXPECT_EQ(run_root(), EOK);
    const auto &lines = vmk::testing::trace_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(vmk::testing::log_lines().empty()) << "levels are off";
    EXPECT_EQ(vmk::testing::trace_indexes_taken(), lines.size());
    char ctx[32];
    std::snprintf(ctx, sizeof ctx, "%p", static_cast<void *>(session->ctx()));
    // The groups are index, level, function, source line, context and text. regex_match must take
    // the whole line and the last dot stops at a line break, so a trace text holding one fails
    // here.
    const std::regex line(R"(#(\d+): (TRC|ERR): ([a-z0-9_]+):(\d+) ctx=([0-9a-fx]+),(.*))");
    unsigned expect_index = 1;
    for (const auto &l : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l.text, m, line)) << l.text;
        // Indexes start at 1 and rise by one in the order the lines were recorded, so a lost,
        // repeated or swapped line shows up at once.
        EXPECT_EQ(std::stoul(m[1]), expect_index++);
        EXPECT_EQ(m[5].str(), ctx);
        EXPECT_EQ(l.code, 0x10101000000ull);
    }
    // The first line has to be the root handler's own Start; for the last line only the End text
    // is checked, not whose it is.
    EXPECT_EQ(lines.front().text.substr(0, 3), "#1:");
    EXPECT_NE(lines.front().text.find(
                  ": TRC: ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists:"),
              std::string::npos);
    EXPECT_NE(lines.front().text.find(",Start"), std::string::npos);
    EXPECT_NE(lines.back().text.find(",End"), std::string::npos);
}

TEST_F(Frame, LevelsChooseTheDebugLogHandles) {
    load(kRead, VMK_MAP_REQ_CONFIG_READ);
    session->set_trace(false);
    // The first flag opens the error handle and the second the trace handle, as the two halves of
    // this test show by turning on one at a time.
    session->set_log_levels(true, false);
    EXPECT_EQ(run_root(), EOK);
    const auto &logs = vmk::testing::log_lines();
    ASSERT_FALSE(logs.empty()) << "the walk-all logs \"No keys specified with a list node.\"";
    for (const auto &l : logs) {
        EXPECT_TRUE(l.error);
        EXPECT_EQ(l.text.rfind("ERR: VMK: ctx=", 0), 0u) << l.text;
    }
    // Indexes belong to the trace lines alone: debug-log lines were written above, yet none was
    // taken.
    EXPECT_EQ(vmk::testing::trace_indexes_taken(), 0u);

    // The second half accepts no error line, so the lines recorded by the first half must be gone
    // before it runs.
    vmk::testing::reset();
    load(kRead, VMK_MAP_REQ_CONFIG_READ);
    session->set_trace(false);
    session->set_log_levels(false, true);
    EXPECT_EQ(run_root(), EOK);
    ASSERT_FALSE(vmk::testing::log_lines().empty());
    for (const auto &l : vmk::testing::log_lines()) {
        EXPECT_FALSE(l.error);
        EXPECT_EQ(l.text.rfind("TRC: VMK: ctx=", 0), 0u) << l.text;
    }
}

// Each call site has its own log-site word, kept across calls and never
// touched by the plug-in itself.
TEST_F(Frame, EveryCallSiteHasItsOwnLogSiteWord) {
    load(kRead, VMK_MAP_REQ_CONFIG_READ);
    session->set_log_levels(true, true);
    EXPECT_EQ(run_root(), EOK);
    std::map<std::string, std::set<const uint32_t *>> sites_by_fn_text;
    std::set<const uint32_t *> all;
    const auto &logs = vmk::testing::log_lines();
    const auto &traces = vmk::testing::trace_lines();
    // With trace and both levels on, each message yields one debug-log line and one trace line, so
    // entry i of both lists is the same message. The pairing below rests on this.
    ASSERT_EQ(logs.size(), traces.size());
    for (size_t i = 0; i < logs.size(); ++i) {
        const std::string &t = traces[i].text;
        // Skips the index and the level: in "#1: TRC: f:120 ctx=0x7f,Start" the first ": " is at 2
        // and the next at 7, so fn is 9, where "f:120" begins. The key becomes "f:120,Start",
        // without index and context, which vary.
        size_t fn = t.find(": ", t.find(": ") + 2) + 2;
        // "name:line" and the text: one call site
        std::string key = t.substr(fn, t.find(' ', fn) - fn) + t.substr(t.find(','));
        sites_by_fn_text[key].insert(logs[i].site);
        all.insert(logs[i].site);
        ASSERT_NE(logs[i].site, nullptr);
        EXPECT_EQ(*logs[i].site, 0xFFFFFFFFu);
    }
    // One word per function and source line, and no word shared by two.
    for (const auto &[k, s] : sites_by_fn_text) EXPECT_EQ(s.size(), 1u) << k;
    // Each key has one word by now, so the totals agree only if no two keys share one: words A, B,
    // A would give 2 against 3. The key holds the printed text, so a request that made one call
    // site print two different texts would fail here as well.
    EXPECT_EQ(all.size(), sites_by_fn_text.size());
}

// "Start" on entry and "End" before each return, except the functions that
// trace only "End": the rule-name and match-counter leaf handlers and the
// ACL-type reader.
TEST_F(Frame, StartAndEndByFamily) {
    const std::string h = "__ymap_iq_ietf_access_control_list_ietfaccesscontrollist_leaf_lvla_";
    const std::set<std::string> end_only = {h + "accesslists_ace_rulename",
                                            h + "accesslists_aceoperdata_matchcounter",
                                            "vmk_map_read_acl_type"};
    const std::string edit = ietf(
        "<acl><acl-type>ipv4-acl</acl-type><acl-name>a</acl-name><access-list-entries>"
        "<ace><rule-name>r1</rule-name><matches><protocol>6</protocol>"
        "<source-port-range><lower-port>80</lower-port></source-port-range></matches>"
        "<actions><permit/></actions></ace></access-list-entries></acl>");
    struct Case {
        std::string xml;
        uint32_t kind;
    };
    for (const Case &c : {Case{kRead, VMK_MAP_REQ_CONFIG_READ}, Case{kRead, VMK_MAP_REQ_OPER_READ},
                          Case{edit, 1}}) {
        vmk::testing::reset();
        EXPECT_EQ(walk(c.xml, c.kind), EOK) << c.kind;
        std::map<std::string, std::pair<int, int>> counts;
        for (const auto &l : trace_texts()) {
            // A line has a three-letter level, a space, the function name, a space and the text:
            // in "TRC f Start" the name begins at 4, the next space is at 5 and the rest is
            // "Start".
            size_t sp = l.find(' ', 4);
            std::string fn = l.substr(4, sp - 4), text = l.substr(sp + 1);
            if (text == "Start") ++counts[fn].first;
            if (text == "End") ++counts[fn].second;
        }
        // Guards against a walk that stops early, whose few functions could still balance.
        EXPECT_GT(counts.size(), 20u);
        for (const auto &[fn, n] : counts) {
            EXPECT_GT(n.second, 0) << fn << " kind " << c.kind;
            // Two Starts with one End mean that some return path left out its End. Functions that
            // trace neither text never enter the map and go unnoticed.
            EXPECT_EQ(n.first, end_only.count(fn) ? 0 : n.second) << fn << " kind " << c.kind;
        }
    }
}

TEST_F(Frame, NullArgumentsFailWithoutEnd) {
    struct Case {
        const char *name;
        // True for a function of the container signature, which takes one more argument between
        // the node and the output.
        bool cont;
    };
    const std::string p = "ymap_iq_ietf_access_control_list_ietfaccesscontrollist_";
    const Case cases[] = {
        {"ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists", false},
        {"ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists_acl_parse_augments",
         false},
        {"ymap_iq_ietf_access_control_list_ietfaccesscontrollist_list_lvla_accesslists_acl", false},
        {"ymap_iq_ietf_access_control_list_ietfaccesscontrollist_leaf_lvla_accesslists_aceipv6_flowlabel",
         false},
        {"ymap_iq_ietf_access_control_list_ietfaccesscontrollist_cont_lvla_accesslists_ace_matches",
         true},
    };
    for (const Case &c : cases) {
        // The first pass has a null node with a real output, the second a real node with a null
        // output, so each half of the check is proved alone. The context stays valid, since a null
        // one ends the process.
        for (int which = 0; which < 2; ++which) {
            vmk::testing::reset();
            Session s(1);
            s.set_trace(true);
            vmk_datatree_node node{};
            vmk_datatree_node *n = which == 0 ? nullptr : &node;
            vmk_datatree *o = which == 0 ? s.out() : nullptr;
            uint32_t st = c.cont ? fn<cont_fn>(c.name)(s.ctx(), n, 0, o)
                                 : fn<walk_fn>(c.name)(s.ctx(), n, o);
            EXPECT_EQ(st, VMK_MAP_ERR_INVALID_ARG) << c.name;
            auto t = trace_texts();
            // Two lines exactly, Start and the error: the early return writes no End, unlike the
            // returns counted in the test above.
            ASSERT_EQ(t.size(), 2u) << c.name;
            EXPECT_EQ(t[0].substr(t[0].size() - 5), "Start");
            EXPECT_EQ(t[1].rfind("ERR ", 0), 0u);
            EXPECT_NE(t[1].find("Invalid arguments passed!"), std::string::npos);
            EXPECT_EQ(vmk::testing::error_path_marks(), 1u);
        }
    }
}

// The statement runs in a child process, so the abort does not take the test runner down. The
// output is null too, which shows that the context is checked before the other arguments. The
// pattern leaves the source line number open, so moving the assertion does not break the test.
TEST(FrameDeath, NullContextStopsWithTheAssertionText) {
    ASSERT_DEATH(
        {
            vmk_datatree_node n{};
            fn<walk_fn>(kIetfRoot)(nullptr, &n, nullptr);
        },
        "^manageability/yang/framework/mapping/acl/src/"
        "ymap_ietf_access_control_list_ietf_access_control_list_parser: [0-9]+ NULL != ctx -- "
        "assertion failed\n");
}

}  // namespace
