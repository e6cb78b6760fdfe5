// The native engine's request-kind gate, which only the operational models
// switch on.  The engine is compiled in here and run over a small model of
// that kind; the IPv4 configuration model (gate off) is tested through the
// plug-in.
#include <gtest/gtest.h>

#include "ymap_native.cpp"
#undef YMAP_SRC_PATH

#include "plugin.h"

namespace {

using ymap_native::Child;
using ymap_native::Model;
using ymap_native::Node;

// Handler call counts, shared by all cases of the test, so each case has to zero them before its
// walk.
int g_cont, g_list, g_leaf, g_hook;

uint32_t cont_handler(vmk_map_ctx *, vmk_datatree_node *, uint32_t, vmk_datatree *) {
    ++g_cont;
    return EOK;
}
uint32_t list_handler(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *) {
    ++g_list;
    return EOK;
}
uint32_t leaf_handler(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *) {
    ++g_leaf;
    return EOK;
}
uint32_t hook(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *) {
    ++g_hook;
    return EOK;
}

const char *const kSrc = "tests/native_ipv4_cfg_engine_test";
const Model kOper{"urn:example:oper", true};
// Sits in both child tables, so g_leaf adds up the leaf under "l" and those directly under the
// root.
constinit Node g_a = ymap_native::leaf("t_a", kSrc, &kOper, leaf_handler);
// The null pair ends the table.
const Child kEntryKids[] = {{"a", &g_a}, {nullptr, nullptr}};
constinit Node g_entry =
    ymap_native::list("t_l", kSrc, &kOper, "/root/l", list_handler, kEntryKids, hook);
const Child kRootKids[] = {{"l", &g_entry}, {"a", &g_a}, {nullptr, nullptr}};
constinit Node g_root =
    ymap_native::container("t_root", kSrc, &kOper, cont_handler, kRootKids, hook);

// Expected handler calls for one request kind; "unsupported" counts trace lines instead.
struct GateCase {
    uint32_t kind;
    int list, leaf, hook, unsupported;
};

TEST(NativeEngineGate, OperationalModelsDispatchOnlyInAnOperationalRead) {
    // Five root children: known "l" and "a", unknown "z", then "a" and "q" from a foreign
    // namespace.
    const char *xml =
        "<root xmlns=\"urn:example:oper\"><l><a>1</a></l><a>2</a><z/>"
        "<a xmlns=\"urn:example:other\">3</a><q xmlns=\"urn:example:other\"/></root>";
    // In the operational read the leaf count is 3 because the foreign "a" matches by tag before
    // its namespace is looked at; "q" goes to the hook and "z" is unsupported. With the gate
    // closed, the foreign "a" and "q" both reach the hook, "l", "a" and "z" are unsupported, and
    // the leaf inside "l" is never visited.
    for (GateCase c : {GateCase{VMK_MAP_REQ_OPER_READ, 1, 3, 1, 1},
                       // Every known tag falls through to the namespace test.
                       GateCase{VMK_MAP_REQ_CONFIG_READ, 0, 0, 2, 3}, GateCase{1, 0, 0, 2, 3}}) {
        vmk::testing::reset();
        g_cont = g_list = g_leaf = g_hook = 0;
        vmk::testing::Session s(c.kind);
        s.set_trace(true);
        auto t = ymaptest::tree(xml, false);
        EXPECT_EQ(ymap_native::walk(g_root, s.ctx(), t->root(), s.out()), EOK) << c.kind;
        EXPECT_EQ(g_cont, 1) << "the root's handler runs for every kind";
        EXPECT_EQ(g_list, c.list) << c.kind;
        EXPECT_EQ(g_leaf, c.leaf) << c.kind;
        EXPECT_EQ(g_hook, c.hook) << c.kind;
        int unsupported = 0;
        for (const auto &l : ymaptest::trace_texts())
            unsupported += l == "TRC t_root Unsupported tag. Ignoring.";
        EXPECT_EQ(unsupported, c.unsupported) << c.kind;
        // Every hierarchy level entered during the walk must have been left again, whether or not
        // children were dispatched.
        EXPECT_EQ(vmk::testing::hierarchy_depth(), 0u);
    }
}

}  // namespace
