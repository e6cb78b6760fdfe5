// The node handlers and augment hooks of the native IPv6 configuration
// model called on their own, family by family: a sweep over the handlers
// that map nothing and the hooks, then the mapping, when-guarded, list,
// direct and forwarding handlers.
#include "native_ipv6_cfg_test.h"

namespace {

using namespace ymaptest;

// Calls single handlers on one hand-built node instead of walking a tree. SetUp loads an empty
// configuration first, and the tests then take the context and the output tree from that session.
class Handlers6 : public NativeV6Test {
protected:
    void SetUp() override {
        NativeV6Test::SetUp();
        load(v6cfg(""));
        node.tag = const_cast<char *>("node");
        node.flags = VMK_DATATREE_FLAG_VALID;
    }
    // Shared by the calls of a test, so a changed op or flag stays set until a later step
    // overwrites it. Each test gets a new fixture and starts again from SetUp. The tag and value
    // point at literals, so a handler must not write through them.
    vmk_datatree_node node{};
    std::vector<std::string> start_end(const std::string &name) {
        return {"TRC " + name + " Start", "TRC " + name + " End"};
    }
    // Each refused call leaves one Start and one ERR line and no End, because the handler returns
    // at once. With times = 2 the result is four lines.
    std::vector<std::string> refused(const std::string &name, int times = 1) {
        std::vector<std::string> v;
        for (int i = 0; i < times; ++i)
            v.insert(v.end(), {"TRC " + name + " Start", "ERR " + name + " Invalid arguments passed!"});
        return v;
    }
    // A call with a node and the output tree, then with no output tree.
    template <class Call>
    void expect_noop(const std::string &name, Call call) {
        vmk::testing::reset();
        EXPECT_EQ(call(&node, session->out()), EOK) << name;
        EXPECT_EQ(traces(), start_end(name)) << name;
        // Clears the Start and End of the good call, so that the two refused calls below are
        // compared and counted on their own: four trace lines and two error path marks.
        vmk::testing::reset();
        EXPECT_EQ(call(&node, nullptr), VMK_MAP_ERR_INVALID_ARG) << name;
        EXPECT_EQ(call(nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << name;
        EXPECT_EQ(traces(), refused(name, 2)) << name;
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u) << name;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << name;
    }
};

TEST_F(Handlers6, NoOpHandlersAndHooksMapNothingAndRefuseMissingArguments) {
    // The sum is 67, for 13 containers and 54 leaves. The first pair, 10 + 38, covers the root and
    // the access-list side; the second, 3 + 16, covers the prefix lists and log-update. A node
    // added to the model has to be entered here too.
    EXPECT_EQ(v6_noop_containers().size() + v6_noop_leaves().size(), 10u + 38u + 3u + 16u);
    for (const auto &t : v6_noop_containers()) {
        // The handler traces under its name with two leading underscores, while the lookup uses
        // the name without them. One string serves both: substr(2) turns "__cont_..." into
        // "cont_...", and named() puts the model's prefix in front.
        const std::string name = "__cont_" + v6(t);
        auto h = named<cont_fn>(name.substr(2));
        // The child count must make no difference here, unlike in the mapping containers, which
        // add their own path when the count is 0.
        for (uint32_t count : {0u, 3u})
            expect_noop(name, [&](vmk_datatree_node *n, vmk_datatree *o) {
                return h(session->ctx(), n, count, o);
            });
    }
    for (const auto &t : v6_noop_leaves()) {
        const std::string name = "__leaf_" + v6(t);
        auto h = named<walk_fn>(name.substr(2));
        expect_noop(name, [&](vmk_datatree_node *n, vmk_datatree *o) {
            return h(session->ctx(), n, o);
        });
    }
    // A foreign child is dropped by every hook.
    std::vector<std::string> hooks;
    for (const auto &t : kV6Containers) hooks.push_back(t);
    for (const auto &t : kV6Lists) hooks.push_back(t);
    for (const auto &t : hooks) {
        const std::string name = "__" + v6(t) + "_parse_augments";
        auto h = named<walk_fn>(name.substr(2));
        expect_noop(name, [&](vmk_datatree_node *n, vmk_datatree *o) {
            return h(session->ctx(), n, o);
        });
    }
}

TEST_F(Handlers6, NoOpListHandlersNeitherTestNorReadTheirArguments) {
    for (const char *t : {"_prefixes_prefix", "_prefixlistentries_prefixlistentry"}) {
        vmk::testing::reset();
        auto h = named<walk_fn>("list_" + v6(t));
        // Null for both node and output tree still gives EOK, where the other no-op handlers
        // refuse. A test of the arguments added to these two handlers would show up here as
        // another status or as an error path mark.
        EXPECT_EQ(h(session->ctx(), nullptr, nullptr), EOK) << t;
        EXPECT_EQ(h(session->ctx(), &node, session->out()), EOK) << t;
        const std::string end = "TRC __list_" + v6(t) + " End";
        EXPECT_EQ(traces(), (std::vector<std::string>{end, end})) << t;
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << t;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << t;
    }
}

// One container handler and what it is expected to do. A case with a path adds it when there are
// no children; a case without a path only runs its when-handler.
struct ContCase {
    std::string tail;
    const char *path;  // added for a container without children (nullptr: nothing)
    bool when;
};

TEST_F(Handlers6, ContainerHandlersWithAndWithoutChildren) {
    const std::vector<ContCase> cases = {
        {"_accesses", "/access-lists", false},
        {"_access_accesslistentries", "/access-lists/acl/access-list-entries", false},
        {"_accesslistentry_sourceport",
         "/access-lists/acl/access-list-entries/ace/matches/source-port-range", true},
        {"_accesslistentry_destinationport",
         "/access-lists/acl/access-list-entries/ace/matches/destination-port-range", true},
        {"_accesslistentry_icmp", nullptr, true},
        {"_accesslistentry_tcp", nullptr, true},
    };
    for (const auto &c : cases) {
        const std::string n = "__cont_" + v6(c.tail);
        const std::string w = "cont_" + v6(c.tail) + "_handle_when";
        auto h = named<cont_fn>(n.substr(2));
        // With 3 children nothing is added for the container itself, as the adds of its children
        // carry its path. With 0 children the handler adds the container, so that it still appears
        // in the output.
        for (uint32_t count : {3u, 0u}) {
            vmk::testing::reset();
            EXPECT_EQ(h(session->ctx(), &node, count, session->out()), EOK) << n << count;
            std::vector<std::string> want = {"TRC " + n + " Start"};
            // The when-handler runs inside the node handler and before any mapping, so its two
            // lines stand between the outer Start and the mapping line.
            if (c.when) want.insert(want.end(), {"TRC " + w + " Start", "TRC " + w + " End"});
            if (c.path) want.push_back("TRC " + n + (count ? " No mapping done for this node"
                                                           : " No subtrees"));
            want.push_back("TRC " + n + " End");
            EXPECT_EQ(traces(), want) << n << count;
            std::vector<std::string> added;
            // In a recorded call the second column is the value, "-" when there is none, and the
            // last column is 1 for a list entry and 0 otherwise.
            if (c.path && count == 0) added.push_back(std::string(c.path) + "\t-\t-\t0");
            EXPECT_EQ(calls(), added) << n << count;
        }
        // A failed add is the handler's status.
        if (!c.path) continue;
        vmk::testing::reset();
        // Makes the first add after the reset fail. The handler passes the status on, but marks no
        // error path: the marks belong to refused arguments.
        vmk::testing::fail_add_path(1, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(h(session->ctx(), &node, 0, session->out()), VMK_MAP_ERR_NO_MEMORY) << n;
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << n;
        // No node or no output tree: refused before the when-handler.
        vmk::testing::reset();
        EXPECT_EQ(h(session->ctx(), &node, 0, nullptr), VMK_MAP_ERR_INVALID_ARG) << n;
        EXPECT_EQ(traces(), refused(n)) << n;
    }
}

struct OpCase {
    bool has_op;
    uint32_t op;
    bool deletes;
};

TEST_F(Handlers6, ListHandlersLendADeletedEntryAsDeleteNode) {
    // The first case holds DELETE in the op field without the HAS_OP flag, so the field must be
    // ignored. MERGE and CREATE add the entry as usual; DELETE and REMOVE hand over the node as
    // well.
    const std::vector<OpCase> ops = {{false, VMK_DATATREE_OP_DELETE, false},
                                     {true, VMK_DATATREE_OP_MERGE, false},
                                     {true, VMK_DATATREE_OP_CREATE, false},
                                     {true, VMK_DATATREE_OP_DELETE, true},
                                     {true, VMK_DATATREE_OP_REMOVE, true}};
    const std::pair<const char *, std::string> lists[] = {
        {"_accesses_access", "/access-lists/acl"}, {"_accesslistentries_accesslistentry", kAce}};
    for (const auto &[tail, path] : lists) {
        auto h = named<walk_fn>("list_" + v6(tail));
        for (const OpCase &o : ops) {
            vmk::testing::reset();
            node.op = o.op;
            // The flags are built anew for each case, so HAS_OP from the case before cannot leak
            // into one that must run without it.
            node.flags = VMK_DATATREE_FLAG_VALID | (o.has_op ? VMK_DATATREE_FLAG_HAS_OP : 0);
            EXPECT_EQ(h(session->ctx(), &node, session->out()), EOK) << tail << o.op;
            const auto &c = vmk::testing::add_path_calls();
            ASSERT_EQ(c.size(), 1u);
            EXPECT_EQ(c[0].path, path);
            EXPECT_EQ(c[0].is_list, 1u);
            EXPECT_FALSE(c[0].value.has_value());
            // Compares the pointer itself: the add receives the caller's own node for a deletion
            // and null otherwise.
            EXPECT_EQ(c[0].node, o.deletes ? &node : nullptr) << tail << o.op;
            EXPECT_EQ(traces(), start_end("__list_" + v6(tail)));
        }
        vmk::testing::reset();
        // The node still carries REMOVE from the last case, so this shows that the status of a
        // failed add is returned for a deletion as well.
        vmk::testing::fail_add_path(1, VMK_MAP_ERR_FAILED);
        EXPECT_EQ(h(session->ctx(), &node, session->out()), VMK_MAP_ERR_FAILED) << tail;
    }
}

// The rule name is added with its value in every request, never with a
// delete node.
TEST_F(Handlers6, SequenceNumberBecomesTheRuleNameWhateverTheOperation) {
    auto h = named<walk_fn>("leaf_" + v6("_accesslistentry_sequencenumber"));
    // The node has no value yet, and the rule name is added all the same, with "-" in the value
    // column. There is no reset before the second call, so both adds are compared together.
    EXPECT_EQ(h(session->ctx(), &node, session->out()), EOK);
    // The leading zeros must survive: the sequence number is passed on as text, "0010", and not as
    // the number 10.
    node.value = const_cast<char *>("0010");
    node.flags |= VMK_DATATREE_FLAG_HAS_VALUE | VMK_DATATREE_FLAG_HAS_OP;
    node.op = VMK_DATATREE_OP_DELETE;
    EXPECT_EQ(h(session->ctx(), &node, session->out()), EOK);
    EXPECT_EQ(calls(), (std::vector<std::string>{kAce + "/rule-name\t-\t-\t0",
                                                 kAce + "/rule-name\t0010\t-\t0"}));
    for (const auto &c : vmk::testing::add_path_calls()) EXPECT_EQ(c.node, nullptr);
}

TEST_F(Handlers6, ForwardingLeavesRefuseMissingArgumentsBeforeTheirHandWrittenHandler) {
    for (const auto &t : kV6Forwarding) {
        vmk::testing::reset();
        const std::string n = "__leaf_" + v6(t);
        auto h = named<walk_fn>(n.substr(2));
        EXPECT_EQ(h(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(h(session->ctx(), &node, nullptr), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(traces(), refused(n, 2)) << t;
        // With both: the hand-written handler runs inside the generated one.
        vmk::testing::reset();
        // The status is left unread, since the node has no value and only the nesting of the
        // traces matters here.
        h(session->ctx(), &node, session->out());
        auto tr = traces();
        // Four lines are the least possible: the wrapper's Start, the inner Start, at least one
        // more inner line, and the wrapper's End. The assertion also guards the index below. The
        // wrapper traces its End whatever the inner handler returned.
        ASSERT_GE(tr.size(), 4u) << t;
        EXPECT_EQ(tr[1], "TRC man_leaf_" + v6(t) + " Start") << t;
        EXPECT_EQ(tr.back(), "TRC " + n + " End") << t;
    }
}

}  // namespace
