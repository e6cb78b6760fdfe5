// Fixture for tests that walk native data trees through a model's exported
// root walker, with the trace switch and both log levels on.
#ifndef YMAP_NATIVE_TEST_H
#define YMAP_NATIVE_TEST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

// The IETF entry both configuration models map their entries to.
inline const std::string kAce = "/access-lists/acl/access-list-entries/ace";

// A native access-list entry (the same element in every native model).
inline std::string entry(const std::string &inner, const std::string &attrs = "") {
    return "<access-list-entry" + attrs + ">" + inner + "</access-list-entry>";
}

// One conversion of an entry's leaves: the entry's children after its
// sequence number 1, the walk's status, the calls after the entry's rule
// name, and the one error line expected (none: no error line at all).
struct ConversionCase {
    std::string inner;
    uint32_t status;
    std::vector<std::string> calls;
    const char *error = nullptr;
};

class NativeTest : public ::testing::Test {
protected:
    // prefix: the model's name head; root: the root walker's name after it.
    NativeTest(std::string prefix, const std::string &root)
        : prefix_(std::move(prefix)), root_(prefix_ + root) {}

    void SetUp() override { vmk::testing::reset(); }

    void load(const std::string &xml, uint32_t kind = VMK_MAP_REQ_CONFIG_READ) {
        session = std::make_unique<vmk::testing::Session>(kind);
        session->set_trace(true);
        session->set_log_levels(true, true);
        bool read = kind == VMK_MAP_REQ_CONFIG_READ || kind == VMK_MAP_REQ_OPER_READ;
        data = tree(xml, !read);
    }
    uint32_t run_root() {
        uint32_t st = fn<walk_fn>(root_.c_str())(session->ctx(), data->root(), session->out());
        session->finish_walk();
        return st;
    }
    uint32_t walk(const std::string &xml, uint32_t kind = VMK_MAP_REQ_CONFIG_READ) {
        load(xml, kind);
        return run_root();
    }

    // Calls as "path\tvalue\top\tis_list" with the IETF path prefix kept.
    std::vector<std::string> calls() { return call_lines(); }

    // Trace texts "TRC <name> <text>", with the common prefix of this
    // model's names dropped ("__" kept).
    std::vector<std::string> traces() {
        std::vector<std::string> v;
        for (auto t : trace_texts()) {
            size_t p = t.find(prefix_);
            if (p != std::string::npos) t.erase(p, prefix_.size());
            v.push_back(t);
        }
        return v;
    }
    bool traced(const std::string &line) {
        auto t = traces();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
    size_t count_traced(const std::string &line) {
        auto t = traces();
        return static_cast<size_t>(std::count(t.begin(), t.end(), line));
    }
    std::vector<std::string> errors() { return error_texts(); }
    bool has_error(const std::string &text) {
        auto e = errors();
        return std::find(e.begin(), e.end(), text) != e.end();
    }
    // Every add-path call names an IETF path, hands over no request node
    // and sets no flags, as a read that deletes nothing does.
    void expect_plain_ietf_calls() {
        for (const auto &c : vmk::testing::add_path_calls()) {
            EXPECT_EQ(c.ns, IETF_ACL_NS) << c.path;
            EXPECT_EQ(c.flags, 0u) << c.path;
            EXPECT_EQ(c.node, nullptr) << c.path;
        }
    }
    // Checks that every call site of the walk's lines kept its own log-site
    // word (one word per function, line and text, and one such site per
    // word) and answers how many words the walk used.
    size_t expect_own_site_words() {
        const auto &logs = vmk::testing::log_lines();
        const auto &trc = vmk::testing::trace_lines();
        EXPECT_EQ(logs.size(), trc.size()) << "both levels and the trace switch on";
        std::map<const uint32_t *, std::string> owner;
        std::map<std::string, const uint32_t *> site_of;
        for (size_t i = 0; i < logs.size() && i < trc.size(); ++i) {
            const std::string &t = trc[i].text;
            size_t fn = t.find(": ", t.find(": ") + 2) + 2;
            // function:line and the text identify one call site
            std::string key = t.substr(fn, t.find(' ', fn) - fn) + t.substr(t.find(','));
            EXPECT_NE(logs[i].site, nullptr) << key;
            auto [it, fresh] = owner.emplace(logs[i].site, key);
            EXPECT_EQ(it->second, key) << "site word shared by two call sites";
            auto [jt, fresh2] = site_of.emplace(key, logs[i].site);
            EXPECT_EQ(jt->second, logs[i].site) << key << " uses two site words";
        }
        return owner.size();
    }
    void expect_balanced() {
        EXPECT_EQ(vmk::testing::hierarchy_depth(), 0u);
        EXPECT_FALSE(vmk::testing::hierarchy_unbalanced());
        EXPECT_EQ(vmk::testing::output_list_size(), 0u);
        EXPECT_EQ(session->state()->output_list_count, 0u);
    }

    // The node hierarchy as "+tag@level" (1 container, 2 list entry) and "-tag".
    static std::vector<std::string> hierarchy() {
        std::vector<std::string> h;
        for (const auto &e : vmk::testing::hierarchy_events())
            h.push_back((e.add ? "+" : "-") + std::string(e.node->tag) +
                        (e.add ? (e.level == VMK_MAP_HIER_LIST_ENTRY ? "@2" : "@1") : ""));
        return h;
    }

    // Walks each case as the children of one entry of the tree that
    // entry_tree builds around it, and checks status, calls, error line and
    // error-path marks (one for a refusal, none otherwise).
    void check_conversions(const std::function<std::string(const std::string &)> &entry_tree,
                           const std::vector<ConversionCase> &cases) {
        const std::string rule = kAce + "/rule-name\t1\t-\t0";
        for (const auto &c : cases) {
            vmk::testing::reset();
            uint32_t st = walk(entry_tree("<sequence-number>1</sequence-number>" + c.inner));
            EXPECT_EQ(st, c.status) << c.inner;
            auto all = calls();
            auto it = std::find(all.begin(), all.end(), rule);
            ASSERT_NE(it, all.end()) << c.inner;
            EXPECT_EQ(std::vector<std::string>(it + 1, all.end()), c.calls) << c.inner;
            auto e = errors();
            if (c.error)
                EXPECT_EQ(e, std::vector<std::string>{c.error}) << c.inner;
            else
                EXPECT_TRUE(e.empty()) << c.inner << ": " << (e.empty() ? "" : e[0]);
            EXPECT_EQ(vmk::testing::error_path_marks(), st == VMK_MAP_ERR_INVALID_ARG ? 1u : 0u)
                << c.inner;
            expect_balanced();
        }
    }

    std::string prefix_, root_;
    std::unique_ptr<vmk::testing::Session> session;
    std::unique_ptr<vmkxml::Tree> data;
};

}  // namespace ymaptest

#endif
