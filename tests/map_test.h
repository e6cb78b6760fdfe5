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

// Native access paths: configuration and operational, IPv4, IPv6 and
// Ethernet services; and the suffixes of their entry lists.
inline const std::string A4C = "/ipv4-acl-and-prefix-list/accesses/access";
inline const std::string A6C = "/ipv6-acl-and-prefix-list/accesses/access";
inline const std::string AEC = "/es-acl/accesses/access";
inline const std::string A4O = "/ipv4-acl-and-prefix-list/access-list-manager/accesses/access";
inline const std::string A6O = "/ipv6-acl-and-prefix-list/access-list-manager/accesses/access";
inline const std::string AEO = "/es-acl/active/list/acls/acl";
inline const std::string ENT = "/access-list-entries/access-list-entry";
inline const std::string SEQ = "/access-list-sequences/access-list-sequence";
inline const std::string NUM = "/acl-sequence-numbers/acl-sequence-number";

// An exported handler or hook: both names resolve to one function.
inline void expect_pair(const std::string &name) {
    void *plain = symbol(name.c_str());
    void *under = symbol(("__" + name).c_str());
    EXPECT_NE(plain, nullptr) << name;
    EXPECT_NE(under, nullptr) << "__" << name;
    EXPECT_EQ(plain, under) << name << " and its __ name are one function";
}

// A function exported under its one name only.
inline void expect_single(const std::string &name) {
    EXPECT_NE(symbol(name.c_str()), nullptr) << name;
    EXPECT_EQ(symbol(("__" + name).c_str()), nullptr) << "__" << name;
}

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
