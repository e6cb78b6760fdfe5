// Container walkers, leaf wrappers and augment hooks of the IETF request
// tree.
#include "map_test.h"

namespace {

using namespace ymaptest;

// Configuration path of an IPv4 list. Operational paths have an extra access-list-manager level,
// which the tests use to tell the two apart.
const std::string kV4 = "/ipv4-acl-and-prefix-list/accesses/access";

// Puts the rule-name, the entry's key, ahead of the other children, so the key is mapped before
// anything below the entry.
std::string ace(const std::string &name, const std::string &inner, const std::string &attrs = "") {
    return "<ace" + attrs + "><rule-name>" + name + "</rule-name>" + inner + "</ace>";
}

std::string entries(const std::string &inner) {
    return "<access-list-entries>" + inner + "</access-list-entries>";
}

class Walker : public MapTest {};

// A configuration read that names no children asks for everything, so paths of all three models
// must appear, down to a leaf such as sequence-number.
TEST_F(Walker, ChildlessRootInAReadIsWalkedWhole) {
    load("<access-lists xmlns=\"" IETF_ACL_NS "\"/>", VMK_MAP_REQ_CONFIG_READ);
    EXPECT_EQ(run_root(), EOK);
    // Only the root registers: every walker below it runs in walk-all.
    const auto &h = vmk::testing::hierarchy_events();
    // Two events for one node: the root is entered and, as the balance check at the end confirms,
    // left again. A walker below that registered itself would raise the count.
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].node, req->root());
    EXPECT_EQ(h[0].level, VMK_MAP_HIER_CONTAINER);
    // The flag must be down again once the root returns, or the next walk would take itself for
    // part of a walk-all.
    EXPECT_EQ(rs()->walk_all, 0u);
    EXPECT_TRUE(traced("lvla_accesslists_parse_augments", "Start"));
    auto paths = call_paths();
    for (const char *p : {"/ipv4-acl-and-prefix-list/accesses/access",
                          "/ipv6-acl-and-prefix-list/accesses/access", "/es-acl/accesses/access",
                          "/es-acl/accesses/access/access-list-entries/access-list-entry/sequence-number"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
    // No operational path may slip into a configuration read.
    for (const auto &p : paths) EXPECT_EQ(p.find("access-list-manager"), std::string::npos) << p;
    expect_balanced();
}

// The same empty root, but each model answers with its operational paths, which are laid out
// differently: the Ethernet hit counter, for instance, sits below active/list/acls.
TEST_F(Walker, ChildlessRootInAnOperationalReadMapsOperationalPaths) {
    load("<access-lists xmlns=\"" IETF_ACL_NS "\"/>", VMK_MAP_REQ_OPER_READ);
    EXPECT_EQ(run_root(), EOK);
    auto paths = call_paths();
    for (const char *p :
         {"/ipv4-acl-and-prefix-list/access-list-manager/accesses/access",
          "/es-acl/active/list/acls/acl/acl-sequence-numbers/acl-sequence-number/hits",
          "/ipv6-acl-and-prefix-list/access-list-manager/accesses/access/access-list-sequences/"
          "access-list-sequence/sequence-number"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
    expect_balanced();
}

// The walker's own status is the handler's; a walker entered while a
// walk-all runs leaves the flag and the hierarchy alone.
TEST_F(Walker, EnteredDuringWalkAllLeavesFlagAndHierarchy) {
    load("<access-lists xmlns=\"" IETF_ACL_NS "\"/>", VMK_MAP_REQ_CONFIG_READ);
    // Plays the part of an outer walk-all. The walker has to leave the flag up, since clearing it
    // is the job of whoever raised it, and must not register its node, in contrast to the two
    // events of a root that starts the walk-all itself.
    rs()->walk_all = 1;
    EXPECT_EQ(run_root(), EOK);
    EXPECT_EQ(rs()->walk_all, 1u);
    EXPECT_TRUE(vmk::testing::hierarchy_events().empty());
}

struct UnknownTagCase {
    uint32_t kind;
    uint32_t status;
    // Whether the protocol leaf that follows the unknown tag is still reached.
    bool later_sibling_walked;
};

TEST_F(Walker, UnknownIetfTagIsRefusedInEditsAndSkippedInReads) {
    // The unknown tag takes the request's own namespace and so is not handed to the augment hook
    // as a foreign node. It stands before protocol, so the trace of protocol shows whether the
    // walk went on.
    const std::string body = ietf(acl("ipv4-acl", "a", entries(ace(
        "r1", "<matches><colour>red</colour><protocol>6</protocol></matches>"))));
    for (auto c : {UnknownTagCase{1, VMK_MAP_ERR_BAD_REQUEST, false},
                   UnknownTagCase{VMK_MAP_REQ_CONFIG_READ, EOK, true}}) {
        vmk::testing::reset();
        EXPECT_EQ(walk(body, c.kind), c.status) << c.kind;
        // The message is written in both cases, so a read that succeeds can still leave an error
        // line behind.
        EXPECT_TRUE(any_error("Unsupported tag is specified in the request."));
        EXPECT_EQ(traced("lvla_accesslists_aceip_protocol", "Start"), c.later_sibling_walked);
        // A refused edit names the tag, marks the error path once and still closes the walker with
        // its "End" line. A read leaves both the tag and the mark untouched.
        if (c.status) {
            ASSERT_NE(rs()->err_tag, nullptr);
            EXPECT_STREQ(rs()->err_tag, "colour");
            EXPECT_EQ(vmk::testing::error_path_marks(), 1u);
            EXPECT_TRUE(traced("lvla_accesslists_ace_matches", "End"));
        } else {
            EXPECT_EQ(rs()->err_tag, nullptr);
            EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
        }
        expect_balanced();
    }
}

// A node of another namespace goes to the augment hook. The outcome depends on its operation:
// adding it ends the walk with the hook's status, while deleting it is let through.
TEST_F(Walker, ForeignNodeIsRejectedOnlyWhenTheRequestAdds) {
    const std::string foreign = "<x:colour xmlns:x=\"urn:example:other\">red</x:colour>";
    // An edit adds; the hook refuses and the walk stops before "permit".
    EXPECT_EQ(walk(ietf(acl("ipv4-acl", "a", entries(ace("r1", "<actions>" + foreign +
                                                                 "<permit/></actions>")))),
                   1),
              VMK_MAP_ERR_AUGMENT_REJECTED);
    ASSERT_NE(rs()->err_tag, nullptr);
    // The tag is reported without its "x:" prefix.
    EXPECT_STREQ(rs()->err_tag, "colour");
    EXPECT_EQ(vmk::testing::error_path_marks(), 1u);
    EXPECT_FALSE(traced("lvla_accesslists_permit_permit", "Start"));
    expect_balanced();

    // The same node deleted is dropped and the next child is walked.
    vmk::testing::reset();
    // The delete stands on the foreign node alone. The request is still an edit, and permit, which
    // has no operation of its own, is walked after it.
    const std::string del = "<x:colour xmlns:x=\"urn:example:other\" nc:operation=\"delete\"/>";
    EXPECT_EQ(walk(ietf(acl("ipv4-acl", "a",
                            entries(ace("r1", "<actions>" + del + "<permit/></actions>")))),
                   1),
              EOK);
    EXPECT_TRUE(traced("lvla_accesslists_permit_permit", "Start"));
    EXPECT_EQ(rs()->err_tag, nullptr);
}

// The dscp leaf is foreign by namespace but matches by tag, so it reaches the dscp wrapper. If the
// namespace were compared first, the hook would get this added node and refuse the edit, as in the
// test above.
TEST_F(Walker, TagsAreTriedBeforeTheNamespace) {
    EXPECT_EQ(walk(ietf(acl("ipv4-acl", "a",
                            entries(ace("r1", "<matches><dscp xmlns=\"urn:example:other\">10</dscp>"
                                              "</matches>")))),
                   1),
              EOK);
    EXPECT_TRUE(traced("lvla_accesslists_aceip_dscp", "Start"));
}

// Trees the XML loader cannot build: children flagged but missing, and a
// child without tag.
TEST_F(Walker, MalformedChildrenFailAndKeepTheHierarchyBalanced) {
    // The session is made directly because the first tree is a single node on the stack that no
    // loader produced.
    vmk::testing::Session s(1);
    s.set_trace(true);
    vmk_datatree_node root{};
    root.tag = const_cast<char *>("access-lists");
    // The flags and the count promise two children while the zeroed children pointer stays null.
    // The walker has to notice this before it follows the pointer.
    root.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_CHILDREN;
    root.child_count = 2;
    auto walk_fn_ = fn<walk_fn>(kIetfRoot);
    EXPECT_EQ(walk_fn_(s.ctx(), &root, s.out()), VMK_MAP_ERR_FAILED);
    auto t = trace_texts();
    // Asserted and not just expected, because the lines below index into the vector. The three
    // texts are the start, the failure and the end.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NE(t[1].find("Failed to get subtrees!"), std::string::npos);
    EXPECT_NE(t[2].find(" End"), std::string::npos);
    // The failure comes before the root is registered, so there is nothing to take off either.
    EXPECT_TRUE(vmk::testing::hierarchy_events().empty());

    // The second of three children has no tag: the first is walked.
    vmk::testing::reset();
    auto tr = tree(ietf("<acl><acl-type>ipv4-acl</acl-type><acl-name>a</acl-name></acl><acl/><acl/>"), true);
    // Only the middle child is broken. The first one shows that the walk had begun, and the third
    // must not be reached after the failure.
    tr->root()->children[1].tag = nullptr;
    s.clear_records();
    EXPECT_EQ(walk_fn_(s.ctx(), tr->root(), s.out()), VMK_MAP_ERR_FAILED);
    auto e = error_texts();
    EXPECT_NE(std::find(e.begin(), e.end(), "Tag name is not available!"), e.end());
    size_t acl_walks = 0;
    // Compares the whole text, so handlers and hooks whose names merely contain this one are not
    // counted. One start means that the third child was never walked.
    for (const auto &l : trace_texts())
        if (l == "TRC ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists_acl Start")
            ++acl_walks;
    EXPECT_EQ(acl_walks, 1u);
    // This time the walk fails after nodes were registered, so the walkers have to take them off
    // on the way out.
    EXPECT_EQ(vmk::testing::hierarchy_depth(), 0u);
    EXPECT_FALSE(vmk::testing::hierarchy_unbalanced());
}

// A container deleted without children is walked whole; the walkers below
// see remove, the hook and the caller delete again.
TEST_F(Walker, DeletedChildlessContainerShowsRemoveBelow) {
    load(ietf(acl("ipv4-acl", "a",
                  entries(ace("r1", "<matches><source-port-range nc:operation=\"delete\"/>"
                                    "</matches>")))),
         1);
    vmk_datatree_node *spr =
        find(req->root(), "acl/access-list-entries/ace/matches/source-port-range");
    // Asserted here because the node is read again after the walk.
    ASSERT_NE(spr, nullptr);
    EXPECT_EQ(run_root(), EOK);
    // While the leaves below were walked the container showed "remove"; afterwards it must carry
    // its own delete again, since the caller still goes by it.
    EXPECT_EQ(spr->op, VMK_DATATREE_OP_DELETE);
    EXPECT_TRUE(spr->flags & VMK_DATATREE_FLAG_HAS_OP);
    // The container handler ran before the walk-all, with the delete.
    bool container_added = false;
    // The flag is needed because a loop that finds no matching call would otherwise pass without
    // having checked anything.
    for (const auto &c : vmk::testing::add_path_calls())
        if (c.path == kV4 + "/access-list-entries/access-list-entry/source-port") {
            container_added = true;
            EXPECT_EQ(c.op, VMK_DATATREE_OP_DELETE);
        }
    EXPECT_TRUE(container_added);
    // The request names neither port, so both starts can come only from walking the container
    // whole.
    EXPECT_TRUE(traced("lvla_accesslists_sourceportrange_lowerport", "Start"));
    EXPECT_TRUE(traced("lvla_accesslists_sourceportrange_upperport", "Start"));
    expect_balanced();
}

// A container deleted by a walk-all above it: the handlers below see the
// delete as remove; the container handler and the node afterwards, delete.
TEST_F(Walker, DeletedChildlessEntriesContainerHandsRemoveToTheAceHandler) {
    // The delete sits one level above the entries. The container's own call keeps "delete", while
    // the entry below is added as a list with "remove" and without a key, since the request names
    // none.
    load(ietf(acl("ipv4-acl", "a", "<access-list-entries nc:operation=\"delete\"/>")), 1);
    vmk_datatree_node *ale = find(req->root(), "acl/access-list-entries");
    EXPECT_EQ(run_root(), EOK);
    auto calls = call_lines();
    EXPECT_NE(std::find(calls.begin(), calls.end(), kV4 + "/access-list-entries\t-\tdelete\t0"),
              calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        kV4 + "/access-list-entries/access-list-entry\t-\tremove\t1"),
              calls.end());
    EXPECT_EQ(ale->op, VMK_DATATREE_OP_DELETE);
    // The list operation left in the context after the walk is the one the entry was given, not
    // the delete written in the request.
    EXPECT_EQ(session->ctx()->cur_list_op, VMK_DATATREE_OP_REMOVE);
    expect_balanced();
}

// The walk-all of a node without children runs even when its handler
// failed, and the walker returns the handler's status.
TEST_F(Walker, FailingHandlerOfAChildlessContainerStillWalksItWhole) {
    const std::string xml = ietf(acl("ipv4-acl", "a", "<access-list-entries/>"));
    // A first run without failures serves to find which add belongs to the entries container, so
    // the test does not depend on a fixed number.
    EXPECT_EQ(walk(xml, VMK_MAP_REQ_CONFIG_READ), EOK);
    size_t at = 0;
    for (const auto &p : call_paths()) {
        if (p == kV4 + "/access-list-entries") break;
        ++at;
    }
    vmk::testing::reset();
    load(xml, VMK_MAP_REQ_CONFIG_READ);
    // The loop counts the calls that come before the container, and failures are counted from 1.
    // With two calls ahead of it, the third is made to fail.
    vmk::testing::fail_add_path(static_cast<unsigned>(at + 1), 0x77u);
    // The status is passed up as it is, even though the walk below the container went on and added
    // its paths.
    EXPECT_EQ(run_root(), 0x77u);
    EXPECT_TRUE(traced("lvla_accesslists_accesslistentries_ace", "Start"));
    auto paths = call_paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), kV4 + "/access-list-entries/access-list-entry"),
              paths.end());
    expect_balanced();
}

// A clear children flag means no children, whatever child_count says: a
// container is walked whole, a list entry has no keys.
TEST_F(Walker, ClearChildrenFlagMeansNoChildren) {
    load(ietf(acl("ipv4-acl", "a", entries(ace("r1", "<matches><protocol>6</protocol></matches>")))),
         VMK_MAP_REQ_CONFIG_READ);
    vmk_datatree_node *m = find(req->root(), "acl/access-list-entries/ace/matches");
    // The child stays in the tree and its count stays 1; only the flag is cleared. A walker that
    // went by the count would visit protocol and never start dscp, which the request does not
    // contain.
    m->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_CHILDREN);
    EXPECT_EQ(run_root(), EOK);
    EXPECT_TRUE(traced("lvla_accesslists_aceip_dscp", "Start")) << "walked whole";
    for (const auto &c : vmk::testing::add_path_calls())
        if (c.path == kV4 + "/access-list-entries/access-list-entry/protocol") {
            EXPECT_FALSE(c.value) << "the protocol child is not walked";
        }
    EXPECT_EQ(m->child_count, 1u);

    // For a list entry the cleared flag hides the rule-name, so the entry has no key. An edit
    // cannot go on without one and fails before matches; a read reports the same message but walks
    // the entry whole and succeeds.
    for (uint32_t kind : {1u, static_cast<unsigned>(VMK_MAP_REQ_CONFIG_READ)}) {
        vmk::testing::reset();
        load(ietf(acl("ipv4-acl", "a", entries(ace("r1", "")))), kind);
        vmk_datatree_node *e = find(req->root(), "acl/access-list-entries/ace");
        e->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_CHILDREN);
        EXPECT_EQ(run_root(), kind == 1 ? VMK_MAP_ERR_FAILED : EOK) << kind;
        EXPECT_TRUE(any_error("No keys specified with a list node.")) << kind;
        EXPECT_EQ(traced("lvla_accesslists_ace_matches", "Start"), kind != 1) << kind;
        expect_balanced();
    }
}

// An empty container in a merge means just the container: its handler runs, but the leaves below
// are not visited. Walking it whole is kept for reads and for a delete or remove.
TEST_F(Walker, MergedChildlessContainerIsNotWalkedWhole) {
    EXPECT_EQ(walk(ietf(acl("ipv4-acl", "a", entries(ace("r1", "<matches/>")))), 1), EOK);
    EXPECT_TRUE(traced("cont_lvla_accesslists_ace_matches", "Start"));
    EXPECT_FALSE(traced("lvla_accesslists_aceip_dscp", "Start"));
}

// A remove is walked whole like a delete, but there is nothing to translate for the nodes below,
// so the operation must read the same before and after.
TEST_F(Walker, RemovedChildlessContainerKeepsItsOperation) {
    load(ietf(acl("ipv4-acl", "a", entries(ace("r1", "<actions nc:operation=\"remove\"/>")))), 1);
    vmk_datatree_node *a = find(req->root(), "acl/access-list-entries/ace/actions");
    EXPECT_EQ(run_root(), EOK);
    EXPECT_TRUE(traced("lvla_accesslists_deny_deny", "Start"));
    EXPECT_EQ(a->op, VMK_DATATREE_OP_REMOVE);
}

// In an edit the unsupported leaf ends the walk, so protocol after it is not reached. In a
// walk-all the same handler is called too, but its status must not end the read, or no complete
// read could succeed.
TEST_F(Walker, NotSupportedLeafFailsAnEditButNotAWalkAll) {
    EXPECT_EQ(walk(ietf(acl("ipv6-acl", "a",
                            entries(ace("r1", "<matches><flow-label>7</flow-label>"
                                              "<protocol>6</protocol></matches>")))),
                   1),
              YMAP_ERR_NOT_SUPPORTED);
    EXPECT_FALSE(traced("lvla_accesslists_aceip_protocol", "Start"));
    EXPECT_TRUE(error_texts().empty()) << "54 carries no error line";
    expect_balanced();

    vmk::testing::reset();
    EXPECT_EQ(walk("<access-lists xmlns=\"" IETF_ACL_NS "\"/>", VMK_MAP_REQ_CONFIG_READ), EOK);
    EXPECT_TRUE(traced("leaf_lvla_accesslists_aceipv6_flowlabel", "End"));
}

TEST_F(Walker, MatchCounterIsWalkedOnlyInOperationalReads) {
    // One request used with three kinds: the ace-oper-data tag is known in an operational read,
    // skipped with a message in a configuration read and refused in an edit.
    const std::string oper =
        ietf(acl("ipv4-acl", "a",
                 entries(ace("r1", "<ace-oper-data><match-counter>5</match-counter>"
                                   "</ace-oper-data>"))));
    EXPECT_EQ(walk(oper, VMK_MAP_REQ_OPER_READ), EOK);
    auto calls = call_lines();
    // The counter is mapped to "hits" with its value 5 and, as in other reads, without an
    // operation.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "/ipv4-acl-and-prefix-list/access-list-manager/accesses/access/"
                        "access-list-sequences/access-list-sequence/hits\t5\t-\t0"),
              calls.end());

    // Childless in an operational read: the wrapper and the hook get the
    // container itself.
    vmk::testing::reset();
    EXPECT_EQ(walk(ietf(acl("ipv4-acl", "a", entries(ace("r1", "<ace-oper-data/>")))),
                   VMK_MAP_REQ_OPER_READ),
              EOK);
    // The request has no match-counter leaf, so this start shows that the empty container was
    // walked whole, and the next check shows that the augment hook was run as well.
    EXPECT_TRUE(traced("lvla_accesslists_aceoperdata_matchcounter", "Start"));
    EXPECT_TRUE(traced("lvla_accesslists_ace_aceoperdata_parse_augments", "Start"));

    // In a configuration read the oper-data container is an unknown tag.
    vmk::testing::reset();
    EXPECT_EQ(walk(oper, VMK_MAP_REQ_CONFIG_READ), EOK);
    EXPECT_TRUE(any_error("Unsupported tag is specified in the request."));
    EXPECT_FALSE(traced("lvla_accesslists_aceoperdata_matchcounter", "Start"));
    // And in an edit it is refused.
    vmk::testing::reset();
    EXPECT_EQ(walk(oper, 1), VMK_MAP_ERR_BAD_REQUEST);
    // The refused tag is the container, not the counter inside it, because the walk stops before
    // going down.
    EXPECT_STREQ(rs()->err_tag, "ace-oper-data");
}

}  // namespace
