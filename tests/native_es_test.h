// Fixtures for tests that walk native Ethernet-services trees
// (configuration and operational) through the plug-in's exported root
// walkers.
#ifndef YMAP_NATIVE_ES_TEST_H
#define YMAP_NATIVE_ES_TEST_H

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "native_test.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

inline const std::string kEsCfgPrefix = "ymap_qi_ietf_access_control_list_zarviktavqmesaclcfg_";
inline const std::string kEsOperPrefix = "ymap_qi_ietf_access_control_list_zarviktavqmesacloper_";
inline const std::string kEsAce = "/access-lists/acl/access-list-entries/ace";
inline const std::string kEsCfgAccess = "/es-acl/accesses/access";
inline const std::string kEsCfgEntry = kEsCfgAccess + "/access-list-entries/access-list-entry";
inline const std::string kEsOperAcl = "/es-acl/active/list/acls/acl";
inline const std::string kEsOperEntry = kEsOperAcl + "/acl-sequence-numbers/acl-sequence-number";

inline std::string escfg(const std::string &body) {
    return "<es-acl xmlns=\"" ZARVIK_ES_ACL_CFG_NS "\" xmlns:nc=\"" NETCONF_BASE_NS "\">" + body +
           "</es-acl>";
}
inline std::string esoper(const std::string &body) {
    return "<es-acl xmlns=\"" ZARVIK_ES_ACL_OPER_NS "\" xmlns:nc=\"" NETCONF_BASE_NS "\">" + body +
           "</es-acl>";
}

// Configuration: one access list, its name first, holding the entries.
inline std::string es_access(const std::string &name, const std::string &entries,
                             const std::string &attrs = "") {
    return "<accesses><access" + attrs + "><name>" + name + "</name><access-list-entries>" +
           entries + "</access-list-entries></access></accesses>";
}
inline std::string es_entry(const std::string &inner, const std::string &attrs = "") {
    return "<access-list-entry" + attrs + ">" + inner + "</access-list-entry>";
}

// Operational: "active/list/acls" holding the given "acl" entries.
inline std::string es_acls(const std::string &acls) {
    return "<active><list><acls>" + acls + "</acls></list></active>";
}
inline std::string es_acl(const std::string &name, const std::string &entries) {
    return "<acl><name>" + name + "</name><acl-sequence-numbers>" + entries +
           "</acl-sequence-numbers></acl>";
}
inline std::string es_seq(const std::string &inner) {
    return "<acl-sequence-number>" + inner + "</acl-sequence-number>";
}

// What a handler that maps nothing is called as.
enum class NoOpShape { cont, leaf, list };

class NativeEsTest : public NativeTest {
protected:
    using NativeTest::NativeTest;

    // A handler that maps nothing, called on its own (after load()): EOK
    // and "Start"/"End" for any node and child count; the argument test
    // for a missing node or output tree.  The no-op list handler traces
    // only "End" and tests nothing.
    void expect_noop(const std::string &tail, NoOpShape shape) {
        const std::string name = "__" + prefix_ + tail;
        auto run = [&](vmk_datatree_node *node, vmk_datatree *out, uint32_t count) {
            return shape == NoOpShape::cont
                       ? fn<cont_fn>(name.c_str())(session->ctx(), node, count, out)
                       : fn<walk_fn>(name.c_str())(session->ctx(), node, out);
        };
        const std::vector<std::string> start_end = {"TRC __" + tail + " Start",
                                                    "TRC __" + tail + " End"};
        const std::vector<std::string> end_only = {"TRC __" + tail + " End"};
        for (uint32_t count : {0u, 3u}) {
            vmk::testing::reset();
            EXPECT_EQ(run(data->root(), session->out(), count), EOK) << tail;
            EXPECT_EQ(traces(), shape == NoOpShape::list ? end_only : start_end) << tail;
            EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << tail;
        }
        for (bool no_node : {true, false}) {
            vmk::testing::reset();
            uint32_t st = run(no_node ? nullptr : data->root(), no_node ? session->out() : nullptr, 0);
            if (shape == NoOpShape::list) {
                EXPECT_EQ(st, EOK) << tail;
                EXPECT_EQ(traces(), end_only) << tail;
                EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << tail;
                continue;
            }
            EXPECT_EQ(st, VMK_MAP_ERR_INVALID_ARG) << tail;
            EXPECT_EQ(traces(), (std::vector<std::string>{
                                    "TRC __" + tail + " Start",
                                    "ERR __" + tail + " Invalid arguments passed!"}))
                << tail;
            EXPECT_EQ(vmk::testing::error_path_marks(), 1u) << tail;
        }
    }

    // The root walker (after load()) refuses a missing node or output tree
    // before it registers anything.
    void expect_root_refuses_missing_arguments() {
        auto root = fn<walk_fn>(root_.c_str());
        EXPECT_EQ(root(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG);
        EXPECT_EQ(root(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG);
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u);
        EXPECT_TRUE(vmk::testing::hierarchy_events().empty());
        EXPECT_EQ(traces(), (std::vector<std::string>{
                                "TRC lvla_esacl Start", "ERR lvla_esacl Invalid arguments passed!",
                                "TRC lvla_esacl Start", "ERR lvla_esacl Invalid arguments passed!"}));
    }

    // An augment hook (after load()): drops a foreign child with EOK, tests
    // its arguments, registers nothing.
    void expect_hook(const std::string &tail) {
        vmk::testing::reset();
        const std::string name = "lvla_" + tail + "_parse_augments";
        auto h = fn<walk_fn>((prefix_ + name).c_str());
        EXPECT_EQ(h(session->ctx(), data->root(), session->out()), EOK) << tail;
        EXPECT_EQ(h(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG) << tail;
        EXPECT_EQ(traces(), (std::vector<std::string>{
                                "TRC __" + name + " Start", "TRC __" + name + " End",
                                "TRC __" + name + " Start",
                                "ERR __" + name + " Invalid arguments passed!"}));
        EXPECT_EQ(vmk::testing::error_path_marks(), 1u) << tail;
        EXPECT_TRUE(vmk::testing::hierarchy_events().empty()) << tail;
    }
};

class NativeEsCfgTest : public NativeEsTest {
protected:
    NativeEsCfgTest() : NativeEsTest(kEsCfgPrefix, "lvla_esacl") {}
};

class NativeEsOperTest : public NativeEsTest {
protected:
    NativeEsOperTest() : NativeEsTest(kEsOperPrefix, "lvla_esacl") {}
    uint32_t walk_oper(const std::string &xml) { return walk(xml, VMK_MAP_REQ_OPER_READ); }
};

// Walkers and leaf wrappers below the root ("esacl") are file-local: no
// symbol under their names.
inline void expect_local(const std::string &prefix, const std::vector<std::string> &tails) {
    for (const auto &t : tails) {
        if (t == "esacl") continue;
        EXPECT_EQ(symbol((prefix + "lvla_" + t).c_str()), nullptr) << t;
    }
}

}  // namespace ymaptest

#endif
