// Fixture for tests of the edit-operations callback: native trees written
// as XML, stored entries put into the database stand-in by record field.
#ifndef YMAP_EDIT_TEST_H
#define YMAP_EDIT_TEST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin.h"
#include "vmk/bag.h"
#include "vmk/dorvan.h"
#include "vmk/testing_db.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

using edit_cb = uint32_t (*)(vmk_map_ctx *, void *, vmk_datatree_node *);
// run_root looks this name up at run time and casts the result to edit_cb, so the compiler cannot
// check the signature. Change the name and the type together with the callback.
inline constexpr const char *kEditCb = "ymap_process_edit_config_operations_cb";

// Selects the names, namespace and record type in the helpers below. They test for v4 or v6 and
// let everything else fall into the last branch, so a new value needs its own case in each of
// them.
enum class Model { v4, v6, es };

inline const char *root_tag(Model m) {
    return m == Model::v4   ? "ipv4-acl-and-prefix-list"
           : m == Model::v6 ? "ipv6-acl-and-prefix-list"
                            : "es-acl";
}
inline const char *model_ns(Model m) {
    return m == Model::v4   ? ZARVIK_IPV4_ACL_CFG_NS
           : m == Model::v6 ? ZARVIK_IPV6_ACL_CFG_NS
                            : ZARVIK_ES_ACL_CFG_NS;
}
// Only v4 has its own key leaf name, and only v6 writes the sequence leaf with an underscore.
inline const char *key_leaf(Model m) { return m == Model::v4 ? "access-list-name" : "name"; }
inline const char *seq_leaf(Model m) { return m == Model::v6 ? "sequence_str" : "sequence-str"; }
inline const char *afi(Model m) {
    return m == Model::v4 ? "ipv4-acl" : m == Model::v6 ? "ipv6-acl" : "es-acl";
}
// The record type must belong to the same model as the item path it is stored under, which is why
// store takes both from one Model argument.
inline const bag_descriptor *descriptor(Model m) {
    const char *n = m == Model::v4   ? "ipv4_acl_config_ace_bag"
                    : m == Model::v6 ? "ipv6_acl_config_ace_bag"
                                     : "es_acl_config_ace_bag";
    return static_cast<const bag_descriptor *>(symbol(n));
}

// One edited entry: its sequence string (also its sequence-number text, as
// the IETF rule name arrives), its operation and further children.
inline std::string entry(Model m, const std::string &seq, const std::string &op = "",
                         const std::string &inner = "") {
    std::string s = "<access-list-entry";
    // With an empty op the attribute is left out altogether. The nc prefix is bound only by
    // native(), so this fragment parses only inside its result. Texts are inserted unescaped and
    // must already be valid XML.
    if (!op.empty()) s += " nc:operation=\"" + op + "\"";
    s += ">";
    s += std::string("<") + seq_leaf(m) + ">" + seq + "</" + seq_leaf(m) + ">";
    s += "<sequence-number>" + seq + "</sequence-number>";
    return s + inner + "</access-list-entry>";
}

inline std::string access(Model m, const std::string &name, const std::string &entries) {
    std::string s = "<access>";
    // An empty name leaves out the key leaf, which gives an access node without a key; the entries
    // container is written in either case.
    if (!name.empty()) s += std::string("<") + key_leaf(m) + ">" + name + "</" + key_leaf(m) + ">";
    return s + "<access-list-entries>" + entries + "</access-list-entries></access>";
}

inline std::string native(Model m, const std::string &accesses) {
    return std::string("<") + root_tag(m) + " xmlns=\"" + model_ns(m) + "\" xmlns:nc=\"" +
           NETCONF_BASE_NS + "\"><accesses>" + accesses + "</accesses></" + root_tag(m) + ">";
}

// Builds the database path of one entry: v4, "A", 10 and "10" give
// "gl/ipv4-acl/list/A/sequencetable/10/10". The sequence string comes last, and store relies on
// that.
inline std::string item(Model m, const std::string &acl, uint32_t num, const std::string &seq) {
    return std::string("gl/") + afi(m) + "/list/" + acl + "/sequencetable/" + std::to_string(num) +
           "/" + seq;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// A test stores existing entries, calls run with XML, then looks at the returned status, the
// errors, the trace and the tree as the callback left it. SetUp gives each test a fresh state and
// session, and TearDown checks for leaks after every test, including those that expect an error.
class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        vmk::testing::reset();
        session = std::make_unique<vmk::testing::Session>(1);
        // traced() searches the collected trace, so tracing has to be on before the callback runs.
        session->set_trace(true);
    }
    void TearDown() override {
        // Nothing of a call outlives it, whatever the call did.
        EXPECT_EQ(vmk::testing::queued_elements(), 0u);
        EXPECT_EQ(vmk::testing::bag_live_indirections(), 0u);
        EXPECT_EQ(vmk::testing::db_open_datalists(), 0u);
    }

public:
    // Stores a record of the model under the item path, SequenceStr set.
    void store(Model m, const std::string &path, const Fields &fields = {}) {
        vmk::testing::BagRecord r(descriptor(m));
        std::string err;
        // ASSERT returns from store only, not from the calling test, so after a bad field nothing
        // is put in the database and the test goes on.
        for (const auto &[f, v] : fields) ASSERT_TRUE(r.set(f, v, err)) << err;
        // A SequenceStr given by the test wins. Otherwise it is the text after the last slash, so
        // a path ending in "/10/20" gives "20".
        if (!r.has("SequenceStr")) {
            ASSERT_TRUE(r.set("SequenceStr", path.substr(path.rfind('/') + 1), err)) << err;
        }
        vmk::testing::db_put(path, r.encode());
    }
    void store(Model m, const std::string &acl, uint32_t num, const std::string &seq,
               const Fields &fields = {}) {
        store(m, item(m, acl, num, seq), fields);
    }

    // Builds the native tree and registers its entries nodes as the
    // framework does before it calls the callback.
    vmk_datatree_node *load(const std::string &xml) {
        // The fixture keeps the tree, so node pointers stay valid for the rest of the test, after
        // the callback has returned.
        trees.push_back(tree(xml, true));
        vmk_datatree_node *r = trees.back()->root();
        std::vector<vmk_datatree_node *> work{r};
        // Walks the tree with an explicit stack, so the last child is visited first and targets
        // are registered in that order, not in document order.
        while (!work.empty()) {
            vmk_datatree_node *n = work.back();
            work.pop_back();
            if (n->tag && std::string(n->tag) == "access-list-entries")
                vmk::testing::register_edit_target(n);
            // The children flag is tested before the count, so a node without it is treated as a
            // leaf.
            for (uint32_t i = 0; (n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && i < n->child_count;
                 ++i)
                work.push_back(&n->children[i]);
        }
        return r;
    }
    // Wraps the model root in a temporary parent, since the callback takes the node above it. A
    // test can call load and run_root itself to alter the tree in between.
    uint32_t run_root(vmk_datatree_node *model_root) {
        vmk_datatree_node top{};
        top.children = model_root;
        top.child_count = 1;
        top.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_CHILDREN;
        // Set before the call, so access_node and numbers look at the tree this run worked on.
        root = model_root;
        return fn<edit_cb>(kEditCb)(session->ctx(), session->out(), &top);
    }
    uint32_t run(const std::string &xml) { return run_root(load(xml)); }

    // Access node i and its entries.
    vmk_datatree_node *access_node(unsigned i = 0) { return &find(root, "accesses")->children[i]; }
    // The sequence-number texts of the edited entries of access node i.
    std::vector<std::string> numbers(unsigned i = 0) {
        std::vector<std::string> v;
        vmk_datatree_node *e = find(access_node(i), "access-list-entries");
        // A missing entries container gives an empty list rather than a failure.
        for (uint32_t k = 0; e && k < e->child_count; ++k) {
            vmk_datatree_node *n = find(&e->children[k], "sequence-number");
            // The placeholder keeps positions in line with the entries when a number is missing or
            // has no value.
            v.push_back(n && n->value ? n->value : "(none)");
        }
        return v;
    }
    std::vector<std::string> errors() { return error_texts(); }
    bool has_error(const std::string &t) {
        auto e = errors();
        return std::find(e.begin(), e.end(), t) != e.end();
    }
    // Matches a whole trace line, "TRC", function name and text separated by single spaces; part
    // of a line is not enough.
    bool traced(const std::string &fn_name, const std::string &text) {
        auto t = trace_texts();
        return std::find(t.begin(), t.end(), "TRC " + fn_name + " " + text) != t.end();
    }

    std::unique_ptr<vmk::testing::Session> session;
    std::vector<std::unique_ptr<vmkxml::Tree>> trees;
    // Points into one of the trees above and owns nothing.
    vmk_datatree_node *root = nullptr;
};

}  // namespace ymaptest

#endif
