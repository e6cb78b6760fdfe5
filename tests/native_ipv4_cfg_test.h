// Fixture for tests that walk native IPv4 configuration trees through the
// plug-in's exported root walker.
#ifndef YMAP_NATIVE_IPV4_CFG_TEST_H
#define YMAP_NATIVE_IPV4_CFG_TEST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "plugin.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

inline const std::string kV4Prefix = "ymap_qi_ietf_access_control_list_zarviktavqmipv4aclcfg_";
inline const std::string kV4Root = kV4Prefix + "lvla_ipv4aclandprefixlist";
inline const std::string kAce = "/access-lists/acl/access-list-entries/ace";
inline const std::string kEntryPath =
    "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry";

inline std::string v4cfg(const std::string &body) {
    return "<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_CFG_NS
           "\" xmlns:nc=\"" NETCONF_BASE_NS "\">" +
           body + "</ipv4-acl-and-prefix-list>";
}

// One access list holding the given entries (name first).
inline std::string access(const std::string &name, const std::string &entries,
                          const std::string &attrs = "") {
    return "<accesses><access" + attrs + "><access-list-name>" + name +
           "</access-list-name><access-list-entries>" + entries +
           "</access-list-entries></access></accesses>";
}

inline std::string entry(const std::string &inner, const std::string &attrs = "") {
    return "<access-list-entry" + attrs + ">" + inner + "</access-list-entry>";
}

class NativeV4Test : public ::testing::Test {
protected:
    void SetUp() override { vmk::testing::reset(); }

    void load(const std::string &xml, uint32_t kind = VMK_MAP_REQ_CONFIG_READ) {
        session = std::make_unique<vmk::testing::Session>(kind);
        session->set_trace(true);
        session->set_log_levels(true, true);
        bool read = kind == VMK_MAP_REQ_CONFIG_READ || kind == VMK_MAP_REQ_OPER_READ;
        data = tree(xml, !read);
    }
    uint32_t run_root() {
        uint32_t st = fn<walk_fn>(kV4Root.c_str())(session->ctx(), data->root(), session->out());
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
            size_t p = t.find(kV4Prefix);
            if (p != std::string::npos) t.erase(p, kV4Prefix.size());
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
    void expect_balanced() {
        EXPECT_EQ(vmk::testing::hierarchy_depth(), 0u);
        EXPECT_FALSE(vmk::testing::hierarchy_unbalanced());
        EXPECT_EQ(vmk::testing::output_list_size(), 0u);
        EXPECT_EQ(session->state()->output_list_count, 0u);
    }

    std::unique_ptr<vmk::testing::Session> session;
    std::unique_ptr<vmkxml::Tree> data;
};

}  // namespace ymaptest

#endif
