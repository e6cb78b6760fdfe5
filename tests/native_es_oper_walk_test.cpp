// The walk of native Ethernet-services operational trees: access lists,
// entries and hit counts read back, the request-kind gate, the framework
// bookkeeping, dispatch by tag and namespace, and the failures that end a
// walk.  The summary, out-of-resource lists and usages add nothing.
#include "native_es_test.h"

namespace {

using namespace ymaptest;
using vmk::testing::current_list_calls;
using vmk::testing::hierarchy_events;

// Walks native operational trees and compares the recorded calls, traces and framework events with
// fixed expectations. kRoad covers the whole model, and kRoadCalls lists the calls it gives in an
// operational read; a walk that fails leaves the beginning of that list. Because the summary
// stands before the access lists and the out-of-resource lists and usages after them, the number
// of calls tells where a failed walk stopped. walk_oper() is used for well-formed trees, while
// load() and run_root() leave room to change nodes in between. Loops reset the recordings in each
// round.
class EsOperWalk : public NativeEsOperTest {};

// Used twice in kRoad, under the summary details and under the out-of-resource list, because both
// parents have these four leaves.
const std::string kCounts =
    "<current-configured-ac-ls>2</current-configured-ac-ls>"
    "<current-configured-ac-es>3</current-configured-ac-es>"
    "<maximum-configurable-ac-ls>10</maximum-configurable-ac-ls>"
    "<maximum-configurable-ac-es>99</maximum-configurable-ac-es>";
// Every leaf of an entry but the two that map.
const std::string kNoOpLeaves =
    "<ace-type>1</ace-type><ace-sequence-number>10</ace-sequence-number><grant>permit</grant>"
    "<source-address>0011.2233.4455</source-address>"
    "<source-wild-card-bits>0000.0000.ffff</source-wild-card-bits>"
    "<destination-address>ffff.ffff.ffff</destination-address>"
    "<destination-wild-card-bits>0000.0000.0000</destination-wild-card-bits>"
    "<ether-type-number>0x0800</ether-type-number><vlan1>1</vlan1><vlan2>2</vlan2><cos>3</cos>"
    "<dei>0</dei><inner-header-vlan1>4</inner-header-vlan1>"
    "<inner-header-vlan2>5</inner-header-vlan2><inner-header-cos>6</inner-header-cos>"
    "<inner-header-dei>1</inner-header-dei><capture>true</capture><log-option>log</log-option>"
    "<remark>r</remark><acl-name>not-the-name</acl-name>";

// The two entries of A have their two mapping leaves in opposite order, and B has its name last,
// so the expected calls can show that document order is kept. The branches that map nothing are
// filled too, so that the calls prove they add nothing. Other tests take children by index:
// ace-sequence-number is the third child of the first entry.
const std::string kRoad = esoper(
    "<active><oor><acl-summary><details>" + kCounts +
    "</details></acl-summary></oor><list><acls>" +
    es_acl("A", es_seq("<sequence-number>10</sequence-number>" + kNoOpLeaves + "<hits>5</hits>") +
                    es_seq("<hits>0</hits><sequence-number>20</sequence-number>")) +
    // The name after the entries: its acl-name comes after them.
    "<acl><acl-sequence-numbers>" + es_seq("<sequence-number>30</sequence-number>") +
    "</acl-sequence-numbers><name>B</name></acl>"
    "</acls></list><oor-acls><oor-acl><name>A</name>" +
    kCounts +
    "</oor-acl></oor-acls><usages><usage><location>0/0</location>"
    "<application-id>pf</application-id><name>A</name><usage-details>in</usage-details></usage>"
    "</usages></active>");

// Twelve calls, all from the list branch. In the second entry the match-counter comes before the
// rule-name, as in the tree. Its hit count of 0 is passed on as the value 0 and not treated as
// absent. B gets its acl-name only after its entry.
const std::vector<std::string> kRoadCalls = {
    "/access-lists/acl\t-\t-\t1",
    "/access-lists/acl/acl-name\tA\t-\t0",
    kEsAce + "\t-\t-\t1",
    kEsAce + "/rule-name\t10\t-\t0",
    kEsAce + "/ace-oper-data/match-counter\t5\t-\t0",
    kEsAce + "\t-\t-\t1",
    kEsAce + "/ace-oper-data/match-counter\t0\t-\t0",
    kEsAce + "/rule-name\t20\t-\t0",
    "/access-lists/acl\t-\t-\t1",
    kEsAce + "\t-\t-\t1",
    kEsAce + "/rule-name\t30\t-\t0",
    "/access-lists/acl/acl-name\tB\t-\t0",
};

TEST_F(EsOperWalk, ReadsAccessListsEntriesAndHitCountsBackCallByCall) {
    EXPECT_EQ(walk_oper(kRoad), EOK);
    EXPECT_EQ(calls(), kRoadCalls);
    expect_plain_ietf_calls();
    const auto &lists = *vmk::testing::output_root(session->out()).child("access-lists");
    // Asserted, since both children are indexed below.
    ASSERT_EQ(lists.children.size(), 2u);
    EXPECT_EQ(lists.children[0]->child("acl-type"), nullptr) << "no type in operational data";
    EXPECT_EQ(*lists.children[1]->child("acl-name")->value, "B");
    // One announcement per entry in document order. The out-of-resource list and the usage are
    // announced like the others although they add no path.
    EXPECT_EQ(current_list_calls(),
              (std::vector<std::string>{kEsOperAcl, kEsOperEntry, kEsOperEntry, kEsOperAcl,
                                        kEsOperEntry, "/es-acl/active/oor-acls/oor-acl",
                                        "/es-acl/active/usages/usage"}));
    // Two access lists, three entries, one out-of-resource list and one usage.
    EXPECT_EQ(vmk::testing::output_list_adds(), 7u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 7u);
    for (const auto &t : traces()) EXPECT_EQ(t.find("Unsupported tag"), std::string::npos) << t;
    expect_balanced();
}

// Under any other kind the root registers, runs its own handler, skips its
// children of the model and hands foreign ones to its hook; nothing else.
TEST_F(EsOperWalk, OtherRequestKindsMapNothing) {
    // Cuts the closing root tag off kRoad to append two more active elements, one foreign and one
    // native, and then closes the root again. This needs kRoad to end in exactly that tag.
    const std::string xml =
        kRoad.substr(0, kRoad.size() - std::string("</es-acl>").size()) +
        "<active xmlns=\"urn:example:other\"><list/></active><active/></es-acl>";
    for (uint32_t kind : {VMK_MAP_REQ_CONFIG_READ, 1u, 2u, 7u, 8u, 11u, 15u}) {
        vmk::testing::reset();
        EXPECT_EQ(walk(xml, kind), EOK) << kind;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << kind;
        // Only the root appears: the gate on the request kind lies in the root walker, before
        // anything below it is registered.
        EXPECT_EQ(hierarchy(), (std::vector<std::string>{"+es-acl@1", "-es-acl"})) << kind;
        // The two messages about an unsupported tag belong to the first and the last active
        // element, which are in the model's namespace. The hook's lines between them belong to the
        // foreign one, so the children are still visited in order.
        EXPECT_EQ(traces(), (std::vector<std::string>{
                                "TRC lvla_esacl Start", "TRC __cont_lvla_esacl Start",
                                "TRC __cont_lvla_esacl End",
                                "TRC lvla_esacl Unsupported tag. Ignoring.",
                                "TRC __lvla_esacl_parse_augments Start",
                                "TRC __lvla_esacl_parse_augments End",
                                "TRC lvla_esacl Unsupported tag. Ignoring.", "TRC lvla_esacl End"}))
            << kind;
        EXPECT_TRUE(current_list_calls().empty()) << kind;
        EXPECT_EQ(vmk::testing::output_list_adds(), 0u) << kind;
        expect_balanced();
    }
    // The same tree in an operational read: the foreign "active" is walked as
    // the model's own.
    vmk::testing::reset();
    EXPECT_EQ(walk_oper(xml), EOK);
    EXPECT_EQ(calls(), kRoadCalls);
    // All three active elements are walked now. The calls are still just those of kRoad because
    // the second holds only an empty list and the third nothing.
    EXPECT_EQ(count_traced("TRC lvla_esacl_active Start"), 3u);
}

TEST_F(EsOperWalk, EachFunctionTracesUnderItsOwnName) {
    // The branches stand in a different order from kRoad, so the trace also shows that children
    // are walked as they come and not in an order fixed by the model.
    EXPECT_EQ(walk_oper(esoper("<active><list><acls><acl><name>A</name></acl></acls></list>"
                               "<oor-acls><oor-acl><name>A</name></oor-acl></oor-acls>"
                               "<oor><acl-summary><details><x xmlns=\"urn:example:other\"/>"
                               "</details></acl-summary></oor></active>")),
              EOK);
    // A walker's lines enclose those of its children, and its node handler has ended before the
    // first child starts. The containers of this model do not say that nothing was mapped, and the
    // name leaf is handled without a hand-written function in between. The foreign element under
    // details is what brings in the hook's two lines.
    const std::vector<std::string> want = {
        "TRC lvla_esacl Start",
        "TRC __cont_lvla_esacl Start",
        "TRC __cont_lvla_esacl End",
        "TRC lvla_esacl_active Start",
        "TRC __cont_lvla_esacl_active Start",
        "TRC __cont_lvla_esacl_active End",
        "TRC lvla_esacl_active_list Start",
        "TRC __cont_lvla_esacl_active_list Start",
        "TRC __cont_lvla_esacl_active_list End",
        "TRC lvla_esacl_list_acls Start",
        "TRC __cont_lvla_esacl_list_acls Start",
        "TRC __cont_lvla_esacl_list_acls End",
        "TRC lvla_esacl_acls_acl Start",
        "TRC __list_lvla_esacl_acls_acl Start",
        "TRC __list_lvla_esacl_acls_acl End",
        "TRC lvla_esacl_acl_name Start",
        "TRC __leaf_lvla_esacl_acl_name Start",
        "TRC __leaf_lvla_esacl_acl_name End",
        "TRC lvla_esacl_acl_name End",
        "TRC lvla_esacl_acls_acl End",
        "TRC lvla_esacl_list_acls End",
        "TRC lvla_esacl_active_list End",
        "TRC lvla_esacl_active_ooracls Start",
        "TRC __cont_lvla_esacl_active_ooracls Start",
        "TRC __cont_lvla_esacl_active_ooracls End",
        "TRC lvla_esacl_ooracls_ooracl Start",
        // The no-op list handler traces only "End".
        "TRC __list_lvla_esacl_ooracls_ooracl End",
        "TRC lvla_esacl_ooracl_name Start",
        "TRC __leaf_lvla_esacl_ooracl_name Start",
        "TRC __leaf_lvla_esacl_ooracl_name End",
        "TRC lvla_esacl_ooracl_name End",
        "TRC lvla_esacl_ooracls_ooracl End",
        "TRC lvla_esacl_active_ooracls End",
        "TRC lvla_esacl_active_oor Start",
        "TRC __cont_lvla_esacl_active_oor Start",
        "TRC __cont_lvla_esacl_active_oor End",
        "TRC lvla_esacl_oor_aclsummary Start",
        "TRC __cont_lvla_esacl_oor_aclsummary Start",
        "TRC __cont_lvla_esacl_oor_aclsummary End",
        "TRC lvla_esacl_aclsummary_details Start",
        "TRC __cont_lvla_esacl_aclsummary_details Start",
        "TRC __cont_lvla_esacl_aclsummary_details End",
        "TRC __lvla_esacl_aclsummary_details_parse_augments Start",
        "TRC __lvla_esacl_aclsummary_details_parse_augments End",
        "TRC lvla_esacl_aclsummary_details End",
        "TRC lvla_esacl_oor_aclsummary End",
        "TRC lvla_esacl_active_oor End",
        "TRC lvla_esacl_active End",
        "TRC lvla_esacl End",
    };
    EXPECT_EQ(traces(), want);
}

TEST_F(EsOperWalk, ContainersAndEntriesAreRegisteredLeavesAreNot) {
    EXPECT_EQ(walk_oper(kRoad), EOK);
    // The suffix is @1 for containers and @2 for list entries. Branches that map nothing are
    // registered too, with oor-acl and usage as entries like the others. Each minus closes the
    // innermost node still open, so the events nest like the tree.
    const std::vector<std::string> want = {
        "+es-acl@1", "+active@1", "+oor@1", "+acl-summary@1", "+details@1", "-details",
        "-acl-summary", "-oor", "+list@1", "+acls@1", "+acl@2", "+acl-sequence-numbers@1",
        "+acl-sequence-number@2", "-acl-sequence-number", "+acl-sequence-number@2",
        "-acl-sequence-number", "-acl-sequence-numbers", "-acl", "+acl@2",
        "+acl-sequence-numbers@1", "+acl-sequence-number@2", "-acl-sequence-number",
        "-acl-sequence-numbers", "-acl", "-acls", "-list", "+oor-acls@1", "+oor-acl@2",
        "-oor-acl", "-oor-acls", "+usages@1", "+usage@2", "-usage", "-usages", "-active",
        "-es-acl"};
    EXPECT_EQ(hierarchy(), want);
}

// Tags match whole and only in their place; the leaf's parent picks its wrapper.
TEST_F(EsOperWalk, TagsOutOfTheirPlaceAreSkipped) {
    // The body goes below the root element, and the walker is the one that meets the misplaced
    // tag, which is the parent's and not that of the tag itself.
    struct Case {
        std::string body;
        std::string walker;  // the walker that skips the tag
    };
    // Each tag but one is known somewhere else in the model: details belongs under acl-summary and
    // not directly under oor, hits under an entry and not under a usage. A walker knows only its
    // own children, so the whole element is skipped with all that it holds.
    const std::vector<Case> cases = {
        {"<active><oor><details/></oor></active>", "lvla_esacl_active_oor"},
        {"<active><acls/></active>", "lvla_esacl_active"},
        {"<active><oor-acl/></active>", "lvla_esacl_active"},
        {"<active><list><acls><acl><acl-sequence-number><sequence-number>1</sequence-number>"
         "</acl-sequence-number></acl></acls></list></active>",
         "lvla_esacl_acls_acl"},
        {"<active><list><acls><acl><acl-sequence-numbers>" +
             es_seq("<name>x</name>") + "</acl-sequence-numbers></acl></acls></list></active>",
         "lvla_esacl_aclsequencenumbers_aclsequencenumber"},
        {"<active><usages><usage><hits>1</hits></usage></usages></active>",
         "lvla_esacl_usages_usage"},
        {"<list/>", "lvla_esacl"},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        EXPECT_EQ(walk_oper(esoper(c.body)), EOK) << c.body;
        EXPECT_EQ(count_traced("TRC " + c.walker + " Unsupported tag. Ignoring."), 1u) << c.body;
        // The fourth case has a valid sequence number inside a misplaced entry; a rule-name here
        // would mean that the skipped element was walked after all.
        for (const auto &p : call_paths()) EXPECT_NE(p, kEsAce + "/rule-name") << c.body;
        expect_balanced();
    }
    vmk::testing::reset();
    // The tag name occurs under two parents here and has to reach a different leaf function in
    // each. Neither maps anything, unlike the name of an access list.
    EXPECT_EQ(walk_oper(esoper("<active><oor-acls><oor-acl><name>a</name></oor-acl></oor-acls>"
                               "<usages><usage><name>b</name></usage></usages></active>")),
              EOK);
    EXPECT_TRUE(traced("TRC lvla_esacl_ooracl_name Start"));
    EXPECT_TRUE(traced("TRC lvla_esacl_usage_name Start"));
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
}

TEST_F(EsOperWalk, ForeignChildrenGoToTheHookUnlessTheirTagIsKnown) {
    const std::string other = " xmlns=\"urn:example:other\"";
    // The default namespace set on usages also holds for the usage and the name inside it, so
    // three nested levels are foreign and are still walked by their tags.
    EXPECT_EQ(walk_oper(esoper("<active><usages" + other +
                               "><usage><name>u</name></usage></usages>"
                               "<list><acls><acl><name" +
                               other + ">A</name><colour" + other + ">red</colour>" +
                               "<colour/></acl></acls></list></active>")),
              EOK);
    EXPECT_TRUE(traced("TRC lvla_esacl_active_usages Start"));
    EXPECT_TRUE(traced("TRC lvla_esacl_usage_name Start"));
    // The foreign name gives the acl-name just as a native one would.
    EXPECT_EQ(call_paths(), (std::vector<std::string>{"/access-lists/acl",
                                                      "/access-lists/acl/acl-name"}));
    // The foreign colour goes to the hook and the native one is skipped, once each.
    EXPECT_EQ(count_traced("TRC __lvla_esacl_acls_acl_parse_augments End"), 1u);
    EXPECT_EQ(count_traced("TRC lvla_esacl_acls_acl Unsupported tag. Ignoring."), 1u);
}

TEST_F(EsOperWalk, EntriesWithoutChildrenAreStillHandled) {
    // The second access list has a child but no name.
    EXPECT_EQ(walk_oper(esoper(es_acls("<acl/><acl><acl-sequence-numbers><acl-sequence-number/>"
                                       "</acl-sequence-numbers></acl>") +
                               "")) ,
              EOK);
    EXPECT_EQ(call_paths(),
              (std::vector<std::string>{"/access-lists/acl", "/access-lists/acl", kEsAce}));
    // Reported once, for the access list without any children. The other has no name either and is
    // not reported, so the message depends on the entry being empty and not on a missing key.
    EXPECT_EQ(count_traced("ERR lvla_esacl_acls_acl No keys specified with a list node."), 1u);
    vmk::testing::reset();
    // The lists that map nothing behave alike: reported as lacking keys, announced, put on the
    // output list and taken off it, with a successful end.
    EXPECT_EQ(walk_oper(esoper("<active><oor-acls><oor-acl/></oor-acls><usages><usage/></usages>"
                               "</active>")),
              EOK);
    EXPECT_EQ(count_traced("ERR lvla_esacl_ooracls_ooracl No keys specified with a list node."),
              1u);
    EXPECT_EQ(count_traced("ERR lvla_esacl_usages_usage No keys specified with a list node."), 1u);
    EXPECT_EQ(current_list_calls(), (std::vector<std::string>{"/es-acl/active/oor-acls/oor-acl",
                                                              "/es-acl/active/usages/usage"}));
    EXPECT_EQ(vmk::testing::output_list_adds(), 2u);
    EXPECT_EQ(vmk::testing::output_list_removes(), 2u);
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    expect_balanced();
}

// An entry that is deleted hands itself over; its leaves never do.
TEST_F(EsOperWalk, DeletedEntriesAreHandedOverAsDeleteNodes) {
    load(esoper(es_acls("<acl><name>A</name><acl-sequence-numbers>" +
                        es_seq("<sequence-number>1</sequence-number><hits>2</hits>") +
                        "</acl-sequence-numbers></acl>")),
         VMK_MAP_REQ_OPER_READ);
    // Two entries and a leaf of each are marked by hand; the sequence number is left as it was.
    // The operation is set together with the flag that says the node has one.
    for (const char *p : {"active/list/acls/acl", "active/list/acls/acl/name",
                          "active/list/acls/acl/acl-sequence-numbers/acl-sequence-number",
                          "active/list/acls/acl/acl-sequence-numbers/acl-sequence-number/hits"}) {
        vmk_datatree_node *n = find(data->root(), p);
        ASSERT_NE(n, nullptr) << p;
        n->op = VMK_DATATREE_OP_DELETE;
        n->flags |= VMK_DATATREE_FLAG_HAS_OP;
    }
    EXPECT_EQ(run_root(), EOK);
    // Delete appears on the acl and the ace only. The marked name and hits are handed over as
    // plain values, unlike the MAC leaves of the configuration model, which pass a delete on.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "/access-lists/acl\t-\tdelete\t1", "/access-lists/acl/acl-name\tA\t-\t0",
                           kEsAce + "\t-\tdelete\t1", kEsAce + "/rule-name\t1\t-\t0",
                           kEsAce + "/ace-oper-data/match-counter\t2\t-\t0"}));
}

// ---- failures ------------------------------------------------------------

TEST_F(EsOperWalk, NoOutputTreeOrNoNodeIsRefusedAtTheRoot) {
    load(kRoad, VMK_MAP_REQ_OPER_READ);
    expect_root_refuses_missing_arguments();
}

// A failure ends the walk of "active" as a whole: a failure under "oor"
// leaves the access lists after it unmapped.
TEST_F(EsOperWalk, MalformedNodesEndTheWalk) {
    struct Case {
        std::string path;  // below "es-acl"
        bool drop_children;   // else: the second child loses its tag
        std::string walker;
        // Number of paths added before the walk ends, the sign of where it stopped.
        size_t calls;
    };
    const std::string entry = "active/list/acls/acl/acl-sequence-numbers/acl-sequence-number";
    // Failures under oor come before the access lists, so they leave 0 calls, and failures in the
    // two branches after the lists leave all of them. Dropping the children of the first entry
    // leaves 2, the acl and its name. With its third child broken it leaves 4: ace and rule-name
    // are added as well, and the no-op ace-type adds nothing.
    const std::vector<Case> cases = {
        {"active/oor/acl-summary/details", true, "lvla_esacl_aclsummary_details", 0},
        {"active/oor/acl-summary/details", false, "lvla_esacl_aclsummary_details", 0},
        {entry, true, "lvla_esacl_aclsequencenumbers_aclsequencenumber", 2},
        // The third child of the first entry: two leaves handled before it.
        {entry, false, "lvla_esacl_aclsequencenumbers_aclsequencenumber", 4},
        {"active/usages", false, "lvla_esacl_active_usages", kRoadCalls.size()},
        {"active/oor-acls/oor-acl", true, "lvla_esacl_ooracls_ooracl", kRoadCalls.size()},
    };
    for (const auto &c : cases) {
        vmk::testing::reset();
        std::string xml = kRoad;
        // kRoad has one usage only, and the case needs a second child to break.
        if (c.path == "active/usages") {
            // Two usages, so that the first is walked before the one without tag.
            size_t at = xml.find("</usages>");
            xml.insert(at, "<usage/>");
        }
        load(xml, VMK_MAP_REQ_OPER_READ);
        vmk_datatree_node *n = find(data->root(), c.path);
        ASSERT_NE(n, nullptr) << c.path;
        if (c.drop_children) {
            // The child count is left alone, so the node still announces the children it no longer
            // has.
            n->children = nullptr;
        } else {
            // For the entry, index 2 lets the sequence number and the ace-type pass first.
            // Elsewhere the second child is taken, so one sibling is handled before the failure.
            size_t i = c.path == entry ? 2 : 1;
            ASSERT_GT(n->child_count, i);
            n->children[i].tag = nullptr;
        }
        EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED) << c.path;
        EXPECT_TRUE(has_error(c.drop_children ? "Failed to get subtrees!"
                                              : "Tag name is not available!"))
            << c.path;
        EXPECT_TRUE(traced("TRC " + c.walker + " End")) << c.path;
        EXPECT_TRUE(traced("TRC lvla_esacl End")) << c.path;
        EXPECT_EQ(call_paths().size(), c.calls) << c.path;
        // Only missing children are noticed before the node is registered. A child without a tag
        // is found while the children are being walked, when its parent is already registered, so
        // this check would not hold there.
        if (c.drop_children) {
            for (const auto &e : hierarchy_events()) EXPECT_NE(e.node, n) << c.path;
        }
        EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << c.path;
        expect_balanced();
    }
}

TEST_F(EsOperWalk, RefusedListPathSkipsHandlerAndLeavesButNotTheOutputList) {
    for (const std::string &path : {kEsOperEntry, std::string("/es-acl/active/usages/usage")}) {
        vmk::testing::reset();
        vmk::testing::fail_current_list(path, VMK_MAP_ERR_NO_MEMORY);
        EXPECT_EQ(walk_oper(kRoad), VMK_MAP_ERR_NO_MEMORY) << path;
        EXPECT_EQ(current_list_calls().back(), path);
        // A refusal at the usage comes after all access lists, so every call and all seven entries
        // are there. A refusal at the first entry leaves acl and acl-name, and two on the output
        // list: the access list and the refused entry itself.
        bool usage = path.find("usage") != std::string::npos;
        EXPECT_EQ(call_paths().size(), usage ? kRoadCalls.size() : 2u) << path;
        EXPECT_EQ(vmk::testing::output_list_adds(), usage ? 7u : 2u) << path;
        EXPECT_EQ(vmk::testing::output_list_removes(), vmk::testing::output_list_adds()) << path;
        // Holds for both paths: either the usage is refused before its handler, or the walk ends
        // before it comes to the usages.
        EXPECT_FALSE(traced("TRC __list_lvla_esacl_usages_usage End")) << path;
        EXPECT_FALSE(traced("TRC lvla_esacl_usage_location Start")) << path;
        expect_balanced();
    }
}

TEST_F(EsOperWalk, FailedAddEndsTheWalkWithItsStatus) {
    for (size_t nth = 1; nth <= kRoadCalls.size(); ++nth) {
        vmk::testing::reset();
        load(kRoad, VMK_MAP_REQ_OPER_READ);
        // A different status per round ties the returned value to the add that failed.
        vmk::testing::fail_add_path(static_cast<unsigned>(nth), 0xE0000000u + nth);
        EXPECT_EQ(run_root(), 0xE0000000u + nth) << nth;
        // The failed add is recorded too, so round nth leaves nth lines. There is no exception for
        // the name as in the configuration model, because the name handler here makes a single
        // add.
        EXPECT_EQ(calls(), std::vector<std::string>(kRoadCalls.begin(), kRoadCalls.begin() + nth))
            << nth;
        EXPECT_TRUE(errors().empty()) << nth;
        // Nothing after the access lists is walked.
        EXPECT_FALSE(traced("TRC lvla_esacl_active_usages Start")) << nth;
        expect_balanced();
    }
}

// ---- node handlers called on their own -------------------------------------

TEST_F(EsOperWalk, NoOpHandlersMapNothingAndTestTheirArguments) {
    load(kRoad, VMK_MAP_REQ_OPER_READ);
    for (const char *t :
         {"esacl", "esacl_active", "esacl_active_oor", "esacl_oor_aclsummary",
          "esacl_aclsummary_details", "esacl_active_list", "esacl_list_acls",
          "esacl_acl_aclsequencenumbers", "esacl_active_ooracls", "esacl_active_usages"})
        expect_noop(std::string("cont_lvla_") + t, NoOpShape::cont);
    // The lists get a shape of their own because their no-op handler behaves differently: it
    // traces only its End and does not test its arguments.
    for (const char *t : {"esacl_ooracls_ooracl", "esacl_usages_usage"})
        expect_noop(std::string("list_lvla_") + t, NoOpShape::list);
    std::vector<std::string> leaves = {"ooracl_name", "usage_location", "usage_applicationid",
                                       "usage_name", "usage_usagedetails"};
    for (const char *parent : {"details", "ooracl"})
        for (const char *count : {"currentconfiguredacls", "currentconfiguredaces",
                                  "maximumconfigurableacls", "maximumconfigurableaces"})
            leaves.push_back(std::string(parent) + "_" + count);
    for (const char *leaf :
         {"acetype", "acesequencenumber", "grant", "sourceaddress", "sourcewildcardbits",
          "destinationaddress", "destinationwildcardbits", "ethertypenumber", "vlan1", "vlan2",
          "cos", "dei", "innerheadervlan1", "innerheadervlan2", "innerheadercos",
          "innerheaderdei", "capture", "logoption", "remark", "aclname"})
        leaves.push_back(std::string("aclsequencenumber_") + leaf);
    // The model's 36 leaves without the three that map: the name of an access list, and the
    // sequence number and hits of an entry.
    ASSERT_EQ(leaves.size(), 33u);
    for (const auto &l : leaves) expect_noop("leaf_lvla_esacl_" + l, NoOpShape::leaf);
}

TEST_F(EsOperWalk, MappingHandlersTestTheirArgumentsAndPassValuesUnchanged) {
    load(kRoad, VMK_MAP_REQ_OPER_READ);
    for (const char *t :
         {"list_lvla_esacl_acls_acl", "list_lvla_esacl_aclsequencenumbers_aclsequencenumber",
          "leaf_lvla_esacl_acl_name", "leaf_lvla_esacl_aclsequencenumber_sequencenumber",
          "leaf_lvla_esacl_aclsequencenumber_hits"}) {
        vmk::testing::reset();
        const std::string tail = t;
        auto h = fn<walk_fn>(("__" + kEsOperPrefix + tail).c_str());
        EXPECT_EQ(h(session->ctx(), data->root(), nullptr), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(h(session->ctx(), nullptr, session->out()), VMK_MAP_ERR_INVALID_ARG) << t;
        EXPECT_EQ(count_traced("ERR __" + tail + " Invalid arguments passed!"), 2u) << t;
        EXPECT_EQ(traces().size(), 4u) << t;
        // Each refused call marks the error path once. The failures inside a walk, tested above,
        // leave no mark.
        EXPECT_EQ(vmk::testing::error_path_marks(), 2u) << t;
        EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << t;
    }
    vmk::testing::reset();
    auto hits = fn<walk_fn>(("__" + kEsOperPrefix + "leaf_lvla_esacl_aclsequencenumber_hits").c_str());
    vmkxml::Tree t;
    // The third value is 2 to the power of 64, one more than an unsigned 64-bit integer holds. It
    // comes out digit for digit, like the text that is no number, so the handler does not convert.
    // The cast gives all four elements one type, which the braced list needs.
    for (const char *v : {"12", "not a number", "18446744073709551616", static_cast<const char *>(nullptr)}) {
        vmk_datatree_node *n = t.new_nodes(1);
        n->tag = t.text("hits");
        // A leaf without a value is not refused: the call succeeds, and the recorded line has "-"
        // in the value field.
        n->value = v ? t.text(v) : nullptr;
        EXPECT_EQ(hits(session->ctx(), n, session->out()), EOK);
    }
    const std::string mc = kEsAce + "/ace-oper-data/match-counter\t";
    EXPECT_EQ(calls(), (std::vector<std::string>{mc + "12\t-\t0", mc + "not a number\t-\t0",
                                                 mc + "18446744073709551616\t-\t0",
                                                 mc + "-\t-\t0"}));
}

TEST_F(EsOperWalk, HooksDropForeignChildrenAndTestTheirArguments) {
    load(kRoad, VMK_MAP_REQ_OPER_READ);
    // One hook for each of the ten containers and four lists of the model.
    for (const char *t :
         {"esacl", "esacl_active", "esacl_active_oor", "esacl_oor_aclsummary",
          "esacl_aclsummary_details", "esacl_active_list", "esacl_list_acls", "esacl_acls_acl",
          "esacl_acl_aclsequencenumbers", "esacl_aclsequencenumbers_aclsequencenumber",
          "esacl_active_ooracls", "esacl_ooracls_ooracl", "esacl_active_usages",
          "esacl_usages_usage"})
        expect_hook(t);
}

}  // namespace
