// Fixture for tests that run the plug-in's IETF request walker.
#ifndef YMAP_MAP_TEST_H
#define YMAP_MAP_TEST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "plugin.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

inline std::string ietf(const std::string &body) {
    return std::string("<access-lists xmlns=\"" IETF_ACL_NS "\" xmlns:nc=\"" NETCONF_BASE_NS "\">") +
           body + "</access-lists>";
}

inline std::string acl(const std::string &type, const std::string &name, const std::string &inner,
                       const std::string &attrs = "") {
    std::string s = "<acl" + attrs + ">";
    if (!type.empty()) s += "<acl-type>" + type + "</acl-type>";
    if (!name.empty()) s += "<acl-name>" + name + "</acl-name>";
    return s + inner + "</acl>";
}

inline bool is_read(uint32_t kind) {
    return kind == VMK_MAP_REQ_CONFIG_READ || kind == VMK_MAP_REQ_OPER_READ;
}

class MapTest : public ::testing::Test {
protected:
    void SetUp() override { vmk::testing::reset(); }

    // Builds the request (edit kinds give nodes operations) and walks it
    // from the root, with the trace switch on.
    uint32_t walk(const std::string &xml, uint32_t kind) {
        load(xml, kind);
        return run_root();
    }
    void load(const std::string &xml, uint32_t kind) {
        session = std::make_unique<vmk::testing::Session>(kind);
        session->set_trace(true);
        req = tree(xml, !is_read(kind));
    }
    uint32_t run_root() {
        uint32_t st = fn<walk_fn>(kIetfRoot)(session->ctx(), req->root(), session->out());
        session->finish_walk();
        return st;
    }
    vmk_map_req_state *rs() { return session->state(); }
    // Whether the IETF function whose name ends in "ietfaccesscontrollist_" + tail
    // traced text.
    bool traced(const std::string &tail, const std::string &text) {
        auto t = trace_texts();
        return std::any_of(t.begin(), t.end(), [&](const std::string &l) {
            return l.find("ietfaccesscontrollist_" + tail + " " + text) != std::string::npos;
        });
    }
    bool any_error(const std::string &text) {
        auto e = error_texts();
        return std::find(e.begin(), e.end(), text) != e.end();
    }
    void expect_balanced() {
        EXPECT_EQ(vmk::testing::hierarchy_depth(), 0u);
        EXPECT_FALSE(vmk::testing::hierarchy_unbalanced());
        EXPECT_EQ(vmk::testing::itree_depth(), 0u);
        EXPECT_EQ(rs()->walk_all, 0u);
        EXPECT_EQ(rs()->list_delete_mode, 0u);
    }

    std::unique_ptr<vmk::testing::Session> session;
    std::unique_ptr<vmkxml::Tree> req;
};

}  // namespace ymaptest

#endif
