// The acl and ace list-entry walkers, the target-table handlers and the
// conditions that choose native targets by ACL type and request kind.
#include <cstring>
#include <optional>
#include <set>

#include "map_test.h"

namespace {

using namespace ymaptest;


// Both names are fragments of traced function names. A full trace line carries a longer prefix,
// such as "TRC ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists_acl_aclname
// Start", and traced() is given the tail plus "Start" or "End". A list handler's trace has "list_"
// in front of the walker's name, so walker and handler can be told apart in the assertions below.
const char *kAclWalker = "lvla_accesslists_acl";
const char *kAceWalker = "lvla_accesslists_accesslistentries_ace";

// With an empty argument this still yields an access-list-entries element. Several cases rely on
// that: the element then sits where a key is expected, and the key-order check has a child to
// reject.
std::string entries(const std::string &inner) {
    return "<access-list-entries>" + inner + "</access-list-entries>";
}

class Lists : public MapTest {};

// One request with its expected outcome. Status and message are independent: the row "oper data in
// a configuration read" expects EOK and yet a logged error line. A null message skips the message
// check, whereas a null err_tag asserts that no tag was set.
struct KeyCase {
    const char *what;
    std::string xml;
    uint32_t kind;
    uint32_t status;
    const char *message;  // error line expected, or nullptr
    const char *err_tag;  // expected error tag, or nullptr for none
    // True demands exactly one error-path mark, and false demands none.
    bool error_path;
};

// Three rules meet in this table. An empty key is refused in kinds 1 and 8 but passes in kind 2. A
// missing last key is refused in kind 2 as well, unless the entry is being deleted or the request
// is a configuration read. The error tag names the child found in the wrong place, so it stays
// null when the entry simply ends early: with acl-name before acl-type the tag is "acl-name", with
// acl-type alone there is none.
TEST_F(Lists, KeyErrors) {
    const KeyCase cases[] = {
        {"ace key not first", ietf(acl("ipv4-acl", "a", entries("<ace><matches/><rule-name>r</rule-name></ace>"))),
         1, VMK_MAP_ERR_BAD_LIST_KEY, "List key 'rule-name' expected.", "matches", true},
        {"acl keys swapped", ietf("<acl><acl-name>a</acl-name><acl-type>ipv4-acl</acl-type></acl>"), 1,
         VMK_MAP_ERR_BAD_LIST_KEY, "List key 'acl-type' expected.", "acl-name", true},
        {"acl second key missing", ietf("<acl><acl-type>ipv4-acl</acl-type>" + entries("") + "</acl>"), 1,
         VMK_MAP_ERR_BAD_LIST_KEY, "List key 'acl-name' expected.", "access-list-entries", true},
        {"empty key", ietf("<acl><acl-type/><acl-name>a</acl-name></acl>"), 1,
         VMK_MAP_ERR_BAD_LIST_KEY, "Empty list key specified.", "acl-type", true},
        {"empty key in kind 8", ietf("<acl><acl-type>ipv4-acl</acl-type><acl-name/></acl>"), 8,
         VMK_MAP_ERR_BAD_LIST_KEY, "Empty list key specified.", "acl-name", true},
        {"empty key outside key-mandatory kinds",
         ietf("<acl><acl-type>ipv4-acl</acl-type><acl-name/></acl>"), 2, EOK, nullptr, nullptr, false},
        {"deleted key",
         ietf("<acl><acl-type>ipv4-acl</acl-type><acl-name nc:operation=\"delete\">a</acl-name></acl>"),
         1, VMK_MAP_ERR_KEY_DELETE, "The key node should not have delete operation.", nullptr, true},
        {"unknown child in an entry",
         ietf(acl("ipv4-acl", "a", "<colour>red</colour>")), 1, VMK_MAP_ERR_BAD_REQUEST,
         "Unsupported tag is specified in the request.", "colour", true},
        {"oper data in an edit", ietf(acl("ipv4-acl", "a", "<acl-oper-data/>")), 1,
         VMK_MAP_ERR_BAD_REQUEST, "Unsupported tag is specified in the request.", "acl-oper-data", true},
        {"oper data in a configuration read", ietf(acl("ipv4-acl", "a", "<acl-oper-data/>")),
         VMK_MAP_REQ_CONFIG_READ, EOK, "Unsupported tag is specified in the request.", nullptr, false},
        // An adding entry that ends before its last key would map to a
        // native list without a name.
        {"single key acl", ietf("<acl><acl-type>ipv4-acl</acl-type></acl>"), 1,
         VMK_MAP_ERR_BAD_LIST_KEY, "List key 'acl-name' expected.", nullptr, true},
        {"single key acl, created",
         ietf("<acl nc:operation=\"create\"><acl-type>ipv4-acl</acl-type></acl>"), 1,
         VMK_MAP_ERR_BAD_LIST_KEY, "List key 'acl-name' expected.", nullptr, true},
        {"single key acl, replaced in kind 8",
         ietf("<acl nc:operation=\"replace\"><acl-type>eth-acl</acl-type></acl>"), 8,
         VMK_MAP_ERR_BAD_LIST_KEY, "List key 'acl-name' expected.", nullptr, true},
        {"single key acl outside key-mandatory kinds",
         ietf("<acl><acl-type>ipv4-acl</acl-type></acl>"), 2, VMK_MAP_ERR_BAD_LIST_KEY,
         "List key 'acl-name' expected.", nullptr, true},
        {"single key acl deleted", ietf("<acl nc:operation=\"delete\"><acl-type>ipv4-acl</acl-type></acl>"),
         1, EOK, nullptr, nullptr, false},
        {"single key acl in a configuration read", ietf("<acl><acl-type>ipv4-acl</acl-type></acl>"),
         VMK_MAP_REQ_CONFIG_READ, EOK, nullptr, nullptr, false},
    };
    // Marks, error lines and traces are compared per row, so the reset has to come first. Without
    // it the second failing row would count two error-path marks where one is expected.
    for (const KeyCase &c : cases) {
        vmk::testing::reset();
        EXPECT_EQ(walk(c.xml, c.kind), c.status) << c.what;
        if (c.message) {
            EXPECT_TRUE(any_error(c.message)) << c.what;
        }
        if (c.err_tag) {
            // The assertion ends the whole test, not just this row, so later rows stay unchecked
            // when an expected tag is missing.
            ASSERT_NE(rs()->err_tag, nullptr) << c.what;
            EXPECT_STREQ(rs()->err_tag, c.err_tag) << c.what;
        } else {
            EXPECT_EQ(rs()->err_tag, nullptr) << c.what;
        }
        // The ace case fails two lists deep and its status passes up through the acl walker, yet
        // one mark is expected. An outer walker must therefore not mark the path again for an
        // error that an inner one has already marked.
        EXPECT_EQ(vmk::testing::error_path_marks(), c.error_path ? 1u : 0u) << c.what;
        // The innermost walker the row reaches must trace its end on the error returns too. The
        // choice depends on the literal text "<ace>", so a new row whose ace carries an attribute
        // would be checked against the acl walker instead.
        EXPECT_TRUE(traced(std::string(c.xml.find("<ace>") != std::string::npos ? kAceWalker
                                                                                 : kAclWalker),
                           "End"))
            << c.what;
        expect_balanced();
    }
}

// An adding acl given by its type alone is refused before its list handler
// runs: nothing of it is mapped, and the error path names the entry.
TEST_F(Lists, AnAddingAclWithoutItsNameMapsNothing) {
    // These are the adding operations written out explicitly; the table in KeyErrors holds the
    // same request without an operation attribute.
    for (const char *op : {"merge", "replace", "create"}) {
        vmk::testing::reset();
        std::string xml = ietf("<acl nc:operation=\"" + std::string(op) +
                               "\"><acl-type>ipv4-acl</acl-type></acl>");
        EXPECT_EQ(walk(xml, 1), VMK_MAP_ERR_BAD_LIST_KEY) << op;
        // No add-path call at all means the refusal came before the first native path was built,
        // so there is nothing in the output to undo.
        EXPECT_TRUE(call_lines().empty()) << op;
        // The path is built from the keys that are present: acl-type appears as a predicate and
        // the missing acl-name leaves no empty one behind.
        EXPECT_EQ(vmk::testing::error_paths(),
                  (std::vector<std::string>{"/access-lists/acl[acl-type='ipv4-acl']"}))
            << op;
    }
}

// Each key-order message is a call site of its own: the filter gets its
// own log-site word and the message as the whole text.
TEST_F(Lists, EachKeyOrderMessageHasItsOwnLogSiteWord) {
    struct Case {
        std::string xml;
        std::string text;
    };
    const Case cases[] = {
        {ietf("<acl><acl-name>a</acl-name><acl-type>ipv4-acl</acl-type></acl>"),
         "List key 'acl-type' expected."},
        {ietf("<acl><acl-type>ipv4-acl</acl-type>" + entries("") + "</acl>"),
         "List key 'acl-name' expected."},
        {ietf(acl("ipv4-acl", "a", entries("<ace><matches/><rule-name>r</rule-name></ace>"))),
         "List key 'rule-name' expected."},
    };
    // Sites are compared by address. If two of the messages were logged through one shared
    // statement, they would insert the same pointer and the set would end with fewer than three
    // members.
    std::set<const uint32_t *> sites;
    for (const Case &c : cases) {
        vmk::testing::reset();
        load(c.xml, 1);
        // Loading and running are separate calls here so that the log levels can be set on the
        // session between them.
        session->set_log_levels(true, false);
        EXPECT_EQ(run_root(), VMK_MAP_ERR_BAD_LIST_KEY) << c.text;
        // The loop does not stop at the first match, so the last log line containing the text is
        // the one examined.
        const vmk::testing::LogLine *hit = nullptr;
        for (const auto &l : vmk::testing::log_lines())
            if (l.text.find(c.text) != std::string::npos) hit = &l;
        ASSERT_NE(hit, nullptr) << c.text;
        // Everything up to the first comma is the log prefix, and the rest must equal the message
        // exactly, which rules out added words that the search above would accept. Without a
        // comma, find returns npos, adding one wraps it to zero, and the whole line is compared.
        EXPECT_EQ(hit->text.substr(hit->text.find(',') + 1), c.text);
        sites.insert(hit->site);
    }
    EXPECT_EQ(sites.size(), 3u);
}

// While the list handler of a delete given only by its key runs, the
// list-delete mode sends the type read to the itree stack (made to fail
// here); other entries read it from the node hierarchy.
TEST_F(Lists, DeleteGivenOnlyByItsKeyRunsTheHandlerInAListDeleteMode) {
    // The status column shows where the type was read. The peak call is forced to return 1, so a
    // row expecting 1 went to the itree stack, and a row expecting EOK got its type without that
    // call.
    struct Case {
        const char *what;
        std::string ace;
        uint32_t status;
    };
    const Case cases[] = {
        {"delete by key", "<ace nc:operation=\"delete\"><rule-name>r1</rule-name></ace>", 1u},
        {"merge by key", "<ace><rule-name>r1</rule-name></ace>", EOK},
        {"delete with a non-key child",
         "<ace nc:operation=\"delete\"><rule-name>r1</rule-name><actions/></ace>", EOK},
    };
    for (const Case &c : cases) {
        vmk::testing::reset();
        load(ietf(acl("ipv6-acl", "a", entries(c.ace))), 1);
        // This has to follow the reset and come before the run. It works as a probe: one extra
        // non-key child such as actions is enough to take a delete out of the list-delete mode,
        // and the forced status then has no effect.
        vmk::testing::force_peak_level_status(1u);
        EXPECT_EQ(run_root(), c.status) << c.what;
        if (c.status) {
            EXPECT_TRUE(any_error("vmk_map_read_acl_type failed!")) << c.what;
        }
        expect_balanced();
    }
}

// The surrounding acl has valid keys, so its own paths may be added and the call list need not be
// empty. The test therefore searches for the native entry name. "access-list-entry" is not a
// substring of "access-list-entries", so the container's path does not trip the check.
TEST_F(Lists, KeyOrderErrorSkipsTheListHandler) {
    EXPECT_EQ(walk(ietf(acl("ipv4-acl", "a", entries("<ace><matches/><rule-name>r</rule-name></ace>"))), 1),
              VMK_MAP_ERR_BAD_LIST_KEY);
    EXPECT_FALSE(traced("list_lvla_accesslists_accesslistentries_ace", "Start"));
    for (const auto &p : call_paths()) EXPECT_EQ(p.find("access-list-entry"), std::string::npos) << p;
}

// A child at a key position that neither adds nor deletes passes the order
// check; the next position is still examined.
TEST_F(Lists, KeyOrderCheckLooksAtTheSecondPosition) {
    load(ietf("<acl><acl-type>ipv4-acl</acl-type>" + entries("") + "</acl>"), 1);
    vmk_datatree_node *type = find(req->root(), "acl/acl-type");
    // Clearing the flag makes the child count as neither adding nor deleting. The wrong tag at the
    // first position is then passed over, and the error comes from the second position, where
    // access-list-entries stands in place of acl-name.
    type->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_OP);
    // The cast only fits the literal to the non-const field. The text is a string literal, so
    // nothing may write through this pointer.
    type->tag = const_cast<char *>("acl-name-typo");
    EXPECT_EQ(run_root(), VMK_MAP_ERR_BAD_LIST_KEY);
    EXPECT_TRUE(any_error("List key 'acl-name' expected."));
    EXPECT_STREQ(rs()->err_tag, "access-list-entries");
}

// A missing tag has two outcomes depending on its position. Within the key positions it is a
// key-order error, status VMK_MAP_ERR_BAD_LIST_KEY; after the keys it is VMK_MAP_ERR_FAILED with
// its own message. With two keys, child 0 is a key position and child 2 is the first one past
// them.
TEST_F(Lists, KeyChildWithoutTag) {
    // At a key position: the order check fails, and no tag is copied.
    load(ietf("<acl><acl-type>ipv4-acl</acl-type><acl-name>a</acl-name></acl>"), 1);
    find(req->root(), "acl")->children[0].tag = nullptr;
    EXPECT_EQ(run_root(), VMK_MAP_ERR_BAD_LIST_KEY);
    EXPECT_EQ(rs()->err_tag, nullptr);
    expect_balanced();
    // Later in the entry: "Tag name is not available!".
    vmk::testing::reset();
    load(ietf("<acl><acl-type>ipv4-acl</acl-type><acl-name>a</acl-name><x/></acl>"), 1);
    find(req->root(), "acl")->children[2].tag = nullptr;
    EXPECT_EQ(run_root(), VMK_MAP_ERR_FAILED);
    EXPECT_TRUE(any_error("Tag name is not available!"));
    expect_balanced();
}

TEST_F(Lists, EntryWithoutChildren) {
    // Counts lines equal to the whole message; a line that merely contains it is not counted.
    auto count_no_keys = [] {
        size_t n = 0;
        for (const auto &e : error_texts()) n += e == "No keys specified with a list node.";
        return n;
    };
    // Key-mandatory kind, outside walk-all: twice, failed, never registered.
    EXPECT_EQ(walk(ietf("<acl/>"), 8), VMK_MAP_ERR_FAILED);
    // The count is two here and again in the configuration read below, for different reasons. Here
    // a single childless acl is reported twice and the walk fails; there acl and ace are reported
    // once each and the walk succeeds.
    EXPECT_EQ(count_no_keys(), 2u);
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
    // The failed entry must not appear on the node hierarchy as a list entry, because later type
    // lookups read the entry from there.
    for (const auto &h : vmk::testing::hierarchy_events()) EXPECT_NE(h.level, VMK_MAP_HIER_LIST_ENTRY);
    // A configuration read: once, then walked whole.
    vmk::testing::reset();
    EXPECT_EQ(walk(ietf("<acl/>"), VMK_MAP_REQ_CONFIG_READ), EOK);
    EXPECT_EQ(count_no_keys(), 2u) << "once for acl and once for the ace reached by walk-all";
    EXPECT_TRUE(traced("lvla_accesslists_acl_accesslistentries", "Start"));
    expect_balanced();
}

TEST_F(Lists, ReadOfAnEntryGivenByItsKeyIsWalkedWhole) {
    load(ietf(acl("ipv4-acl", "a", entries("<ace><rule-name>10</rule-name></ace>"))),
         VMK_MAP_REQ_CONFIG_READ);
    // The entry and its children array are noted before the run. Walking an entry whole replaces
    // its children for a time, so only a comparison with the earlier pointer shows that the
    // request tree was put back as it was.
    vmk_datatree_node *ace = find(req->root(), "acl/access-list-entries/ace");
    vmk_datatree_node *kids = ace->children;
    EXPECT_EQ(run_root(), EOK);
    EXPECT_TRUE(traced("lvla_accesslists_ace_matches", "Start"));
    EXPECT_TRUE(traced("lvla_accesslists_ace_actions", "Start"));
    EXPECT_TRUE(traced("lvla_accesslists_accesslistentries_ace_parse_augments", "Start"));
    // Children restored, key consumed.
    EXPECT_EQ(ace->children, kids);
    EXPECT_EQ(ace->child_count, 1u);
    EXPECT_TRUE(ace->flags & VMK_DATATREE_FLAG_HAS_CHILDREN);
    EXPECT_EQ(kids[0].key_seen, 1);
    EXPECT_TRUE(kids[0].flags2 & VMK_DATATREE_FLAG2_KEY_SEEN);
    // Type found on the itree stack while walked whole: only IPv4 paths.
    auto paths = call_paths();
    // The request names nothing but the rule-name, so a source-port path can come only from the
    // whole walk. A position of 0 in rfind, as in the next check, tests whether the path starts
    // with the given text.
    EXPECT_NE(std::find(paths.begin(), paths.end(), A4C + ENT + "/source-port"), paths.end());
    for (const auto &p : paths) EXPECT_EQ(p.rfind("/ipv4-acl-and-prefix-list/accesses/", 0), 0u) << p;
    expect_balanced();
}

// An empty key in a read asks for the key's value rather than picking one entry. The key is still
// marked as seen, and its own path is added, but children that were not requested, such as
// matches, are left alone. Compare the previous test, where the value 10 causes the whole walk.
TEST_F(Lists, ReadSelectingByAKeyWithoutValueIsNotWalkedWhole) {
    load(ietf(acl("ipv4-acl", "a", entries("<ace><rule-name/></ace>"))), VMK_MAP_REQ_CONFIG_READ);
    EXPECT_EQ(run_root(), EOK);
    EXPECT_EQ(find(req->root(), "acl/access-list-entries/ace/rule-name")->key_seen, 1);
    EXPECT_FALSE(traced("lvla_accesslists_ace_matches", "Start"));
    auto calls = call_lines();
    // A call line holds path, value, operation and list flag, separated by tabs, with "-" for an
    // absent value or operation. This one is a plain leaf add with neither.
    EXPECT_NE(std::find(calls.begin(), calls.end(), A4C + ENT + "/sequence-number\t-\t-\t0"),
              calls.end());
}

TEST_F(Lists, DeleteOfAnEntryGivenByItsKey) {
    load(ietf(acl("ipv6-acl", "a",
                  entries("<ace nc:operation=\"delete\"><rule-name>r1</rule-name></ace>"))),
         1);
    // The node's address is kept because the entry add must refer to this very request node.
    vmk_datatree_node *ace = find(req->root(), "acl/access-list-entries/ace");
    EXPECT_EQ(run_root(), EOK);
    const auto &calls = vmk::testing::add_path_calls();
    ASSERT_FALSE(calls.empty());
    bool entry_seen = false;
    // The operation recorded with the entry add is delete, while the node itself ends up as
    // remove. The order matters: the native entry is added with the requested operation first, and
    // the node changes to remove afterwards. The flag makes a second add of the entry path fail
    // the test.
    for (const auto &c : calls) {
        EXPECT_EQ(c.path.rfind("/ipv6-acl-and-prefix-list/accesses/access", 0), 0u) << c.path;
        if (c.path == A6C + ENT) {
            EXPECT_FALSE(entry_seen) << "one entry add";
            entry_seen = true;
            EXPECT_EQ(c.is_list, 1u);
            EXPECT_EQ(c.node, ace);
            EXPECT_EQ(c.op, VMK_DATATREE_OP_DELETE);
        }
    }
    EXPECT_TRUE(entry_seen);
    EXPECT_TRUE(traced("lvla_accesslists_ace_matches", "Start"));
    EXPECT_EQ(ace->op, VMK_DATATREE_OP_REMOVE) << "the entry keeps remove";
    // The context keeps the operation that was requested, not the remove now stored in the node.
    EXPECT_EQ(session->ctx()->cur_list_op, VMK_DATATREE_OP_DELETE);
    expect_balanced();
}

// Unlike the delete of an ace by its key, this delete does not descend into children the request
// did not name. The two key handlers run, access-list-entries does not, and the first native call
// is already the delete of the list itself.
TEST_F(Lists, DeleteOfAListGivenByBothKeys) {
    load(ietf("<acl nc:operation=\"delete\"><acl-type>ipv4-acl</acl-type><acl-name>a</acl-name></acl>"), 1);
    EXPECT_EQ(run_root(), EOK);
    EXPECT_TRUE(traced("lvla_accesslists_acl_acltype", "Start"));
    EXPECT_TRUE(traced("lvla_accesslists_acl_aclname", "Start"));
    EXPECT_FALSE(traced("lvla_accesslists_acl_accesslistentries", "Start")) << "no instance walk-all";
    auto calls = call_lines();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], A4C + "\t-\tdelete\t1");
    expect_balanced();
}

TEST_F(Lists, EditPublishesTheEntryOperation) {
    load(ietf(acl("ipv4-acl", "a",
                  entries("<ace nc:operation=\"create\"><rule-name>r1</rule-name></ace>"))),
         1);
    EXPECT_EQ(run_root(), EOK);
    // The published operation is what links the request to the output. The add calls for the list
    // and its entry carry no operation, shown as "-", yet the native entry ends up with create.
    EXPECT_EQ(session->ctx()->cur_list_op, VMK_DATATREE_OP_CREATE);
    // The framework gives the native entry that operation.
    const auto &root = vmk::testing::output_root(session->out());
    auto *e = root.child("ipv4-acl-and-prefix-list")->child("accesses")->child("access")
                  ->child("access-list-entries")->child("access-list-entry");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->op, VMK_DATATREE_OP_CREATE);
    auto calls = call_lines();
    EXPECT_EQ(calls[0], A4C + "\t-\t-\t1");
    EXPECT_NE(std::find(calls.begin(), calls.end(), A4C + "/access-list-entries\t-\t-\t0"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), A4C + ENT + "\t-\t-\t1"), calls.end());
    // The key leaf does carry value and operation itself: rule-name r1 becomes sequence-number r1
    // with create. The final 0 says it is not a list.
    EXPECT_NE(std::find(calls.begin(), calls.end(), A4C + ENT + "/sequence-number\tr1\tcreate\t0"),
              calls.end());
}

// The callback is a plain function whose parameters include no user data, so the instances it sees
// are collected in a global. The test clears it before the run.
struct InstanceLog {
    std::vector<vmk_datatree_node *> seen;
} g_instances;

// Returning 0 reports success, so the walk goes on to the next instance.
uint32_t record_instance(vmk_map_ctx *, vmk_datatree_node *inst, vmk_datatree *, uint32_t) {
    g_instances.seen.push_back(inst);
    return 0;
}

TEST_F(Lists, InstancesPushedByTheFrameworkAreWalkedOneByOne) {
    load(ietf(acl("ipv4-acl", "a", "")), VMK_MAP_REQ_CONFIG_READ);
    // The instances live in a tree separate from the request. The framework is handed bare
    // pointers into it, so this tree has to stay alive until the run is over.
    auto inst = tree(ietf("<acl><acl-type>ipv4-acl</acl-type><acl-name>i0</acl-name></acl>"
                          "<acl><acl-type>ipv4-acl</acl-type><acl-name>i1</acl-name></acl>"
                          "<acl><acl-type>ipv4-acl</acl-type><acl-name>i2</acl-name></acl>"),
                     false);
    vmk_datatree_node *nodes = inst->root()->children;
    g_instances.seen.clear();
    vmk::testing::push_instances_on_add(A4C, nodes, 3, record_instance);
    EXPECT_EQ(run_root(), EOK);
    ASSERT_EQ(g_instances.seen.size(), 3u);
    // The callback gets all three instances in array order, including the first one, which is
    // missing from the hierarchy events checked below.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_instances.seen[i], &nodes[i]);
    vmk_datatree_node *e = find(req->root(), "acl");
    std::vector<std::pair<bool, vmk_datatree_node *>> lists;
    // The filter differs by event: additions are kept by their level, removals by leaving out the
    // request root.
    for (const auto &h : vmk::testing::hierarchy_events())
        if (h.add ? h.level == VMK_MAP_HIER_LIST_ENTRY : h.node != req->root())
            lists.push_back({h.add, h.node});
    // The first pass is registered under the request's own entry e, not under nodes[0]; the second
    // and third are registered under their instances. Each registration is taken back before the
    // next begins, so two instances are not on the hierarchy at the same time.
    const std::vector<std::pair<bool, vmk_datatree_node *>> want = {
        {true, e}, {false, e}, {true, &nodes[1]}, {false, &nodes[1]}, {true, &nodes[2]}, {false, &nodes[2]}};
    EXPECT_EQ(lists, want);
    // Each pass walks its instance's keys, not the entry's.
    size_t names = 0;
    for (const auto &l : trace_texts())
        names += l == "TRC ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists_acl_aclname Start";
    EXPECT_EQ(names, 3u);
    expect_balanced();
}

// Keeps the operation as it was at callback time, since the node may change later. An empty
// optional means the node had no operation flagged, which is different from any operation value.
struct OpLog {
    std::vector<std::pair<vmk_datatree_node *, std::optional<uint32_t>>> seen;
} g_ops;

uint32_t record_op(vmk_map_ctx *, vmk_datatree_node *inst, vmk_datatree *, uint32_t) {
    // The op field is read only when the flag says it holds something.
    g_ops.seen.push_back(
        {inst, (inst->flags & VMK_DATATREE_FLAG_HAS_OP) ? std::optional<uint32_t>(inst->op)
                                                        : std::nullopt});
    return 0;
}

// Instances of a deleted entry are handed to the callback as removed and
// stay removed; each is walked whole with its own children, and the entry
// itself keeps its delete.
TEST_F(Lists, InstancesOfADeletedEntryAreRemovedBeforeTheirCallback) {
    load(ietf(acl("ipv6-acl", "a",
                  entries("<ace nc:operation=\"delete\"><rule-name>r1</rule-name></ace>"))),
         1);
    // The instances arrive without an operation of their own, so the remove seen in the callback
    // must have been set by the walk before it called back.
    auto inst = tree(ietf("<ace><rule-name>r1</rule-name></ace><ace><rule-name>r2</rule-name></ace>"),
                     false);
    vmk_datatree_node *nodes = inst->root()->children;
    vmk_datatree_node *kids1 = nodes[1].children;
    g_ops.seen.clear();
    // The instances are attached to the add of the native entry path, so the whole walk of ace is
    // what consumes them.
    vmk::testing::push_instances_on_add(A6C + ENT, nodes, 2, record_op);
    EXPECT_EQ(run_root(), EOK);
    const decltype(g_ops.seen) want = {{&nodes[0], VMK_DATATREE_OP_REMOVE},
                                       {&nodes[1], VMK_DATATREE_OP_REMOVE}};
    EXPECT_EQ(g_ops.seen, want);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(nodes[i].op, VMK_DATATREE_OP_REMOVE) << i;
        EXPECT_TRUE(nodes[i].flags & VMK_DATATREE_FLAG_HAS_OP) << i;
        EXPECT_EQ(nodes[i].children[0].key_seen, 1) << i;
    }
    EXPECT_EQ(nodes[1].children, kids1) << "children restored";
    EXPECT_TRUE(nodes[1].flags & VMK_DATATREE_FLAG_HAS_CHILDREN);
    // Here the request's entry keeps delete. In DeleteOfAnEntryGivenByItsKey, where no instances
    // are pushed, the entry itself is switched to remove; with instances present, the change goes
    // to them instead.
    EXPECT_EQ(find(req->root(), "acl/access-list-entries/ace")->op, VMK_DATATREE_OP_DELETE);
    size_t matches = 0;
    for (const auto &l : trace_texts())
        matches += l == "TRC ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists_ace_matches Start";
    EXPECT_EQ(matches, 2u) << "one instance walk-all per instance";
    for (const auto &p : call_paths()) EXPECT_EQ(p.rfind(A6C, 0), 0u) << p;
    expect_balanced();
}

// Iterators the framework hands over malformed: no instance array, or an
// instance whose children are flagged but missing.  Neither is read: the
// first walks the entry itself, the second counts as childless.
TEST_F(Lists, MalformedIteratorsAreNotRead) {
    load(ietf(acl("ipv4-acl", "a", "")), VMK_MAP_REQ_CONFIG_READ);
    // A count of 3 with a null array: trusting the count alone would read through a null pointer.
    vmk::testing::push_instances_on_add(A4C, nullptr, 3, nullptr);
    EXPECT_EQ(run_root(), EOK);
    size_t names = 0;
    for (const auto &l : trace_texts())
        names += l == "TRC ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists_acl_aclname Start";
    EXPECT_EQ(names, 1u) << "one pass over the entry";
    // The pushed iterator is still on the stack at the end, hence a depth of 1 and no balance
    // check in this half.
    EXPECT_EQ(vmk::testing::itree_depth(), 1u) << "an iterator without instances is not popped";

    vmk::testing::reset();
    load(ietf(acl("ipv4-acl", "a", "")), VMK_MAP_REQ_CONFIG_READ);
    vmk_datatree_node inst[1] = {};
    inst[0].tag = const_cast<char *>("acl");
    // The flags and the count of 4 promise children while the zeroed struct leaves the children
    // pointer null. The walk must test the pointer as well as the flag; it then treats the
    // instance like an entry without children, which a configuration read walks whole.
    inst[0].flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_CHILDREN;
    inst[0].child_count = 4;
    vmk::testing::push_instances_on_add(A4C, inst, 1, nullptr);
    EXPECT_EQ(run_root(), EOK);
    EXPECT_TRUE(traced("lvla_accesslists_acl_accesslistentries", "Start")) << "walked whole";
    expect_balanced();
}

TEST_F(Lists, ListUpdateFailureEndsTheEntry) {
    // The failure is armed before the walk. The unusual code 0x1234 shows that the status is
    // passed up unchanged rather than replaced by a general error, and the list handler must not
    // have started.
    vmk::testing::fail_current_list("/access-lists/acl", 0x1234);
    EXPECT_EQ(walk(ietf(acl("ipv4-acl", "a", "")), 1), 0x1234u);
    EXPECT_FALSE(traced("list_lvla_accesslists_acl", "Start"));
    expect_balanced();
}

// ---- target-table handlers ----------------------------------------------------

// The module a native path belongs to, from its root and tree.
std::string module_ns(const std::string &p) {
    // True when the path begins with the given root; a match further along the path does not
    // count.
    auto under = [&](const std::string &root) { return p.rfind(root, 0) == 0; };
    // The longer root must be tested before the shorter one it begins with.
    // "/ipv4-acl-and-prefix-list/access-list-manager/..." also starts with
    // "/ipv4-acl-and-prefix-list/", so in the opposite order every operational path would be given
    // the configuration namespace. The same holds for "/es-acl/active/" and "/es-acl/".
    if (under("/ipv4-acl-and-prefix-list/access-list-manager/")) return ZARVIK_IPV4_ACL_OPER_NS;
    if (under("/ipv4-acl-and-prefix-list/")) return ZARVIK_IPV4_ACL_CFG_NS;
    if (under("/ipv6-acl-and-prefix-list/access-list-manager/")) return ZARVIK_IPV6_ACL_OPER_NS;
    if (under("/ipv6-acl-and-prefix-list/")) return ZARVIK_IPV6_ACL_CFG_NS;
    if (under("/es-acl/active/")) return ZARVIK_ES_ACL_OPER_NS;
    if (under("/es-acl/")) return ZARVIK_ES_ACL_CFG_NS;
    return "?";
}

// A whole-tree read of an unknown type: each generated target-table handler
// adds every record of its tree, in table order, with the record's module
// namespace; every other add names its module too.
TEST_F(Lists, WholeTreeReadsAddEveryRecordOfTheTablesInOrder) {
    // Paths are listed in the order the handler adds them: IPv4, IPv6, then Ethernet services. The
    // port ranges have two records because there is no Ethernet services path for them.
    struct Table {
        const char *what;
        std::vector<std::string> paths;
        uint32_t is_list;
    };
    const std::string E = ENT, S4 = A4O + SEQ, S6 = A6O + SEQ, SE = AEO + NUM;
    const std::vector<Table> config = {
        {"acl", {A4C, A6C, AEC}, 1},
        {"access-list-entries",
         {A4C + "/access-list-entries", A6C + "/access-list-entries", AEC + "/access-list-entries"}, 0},
        {"ace", {A4C + E, A6C + E, AEC + E}, 1},
        {"source-port-range", {A4C + E + "/source-port", A6C + E + "/source-port"}, 0},
        {"destination-port-range", {A4C + E + "/destination-port", A6C + E + "/destination-port"}, 0},
        {"rule-name",
         {A4C + E + "/sequence-number", A6C + E + "/sequence-number", AEC + E + "/sequence-number"}, 0},
    };
    const std::vector<Table> oper = {
        {"acl", {A4O, A6O, AEO}, 1},
        {"ace", {S4, S6, SE}, 1},
        {"rule-name", {S4 + "/sequence-number", S6 + "/sequence-number", SE + "/sequence-number"}, 0},
        {"match-counter", {S4 + "/hits", S6 + "/hits", SE + "/hits"}, 0},
    };
    // The request is an empty access-lists element, so no acl-type can be found and the records of
    // every model in the tree are selected. The kind then decides between configuration and
    // operational paths.
    for (uint32_t kind : {VMK_MAP_REQ_CONFIG_READ, VMK_MAP_REQ_OPER_READ}) {
        vmk::testing::reset();
        EXPECT_EQ(walk("<access-lists xmlns=\"" IETF_ACL_NS "\"/>", kind), EOK);
        const auto &calls = vmk::testing::add_path_calls();
        for (const auto &c : calls) EXPECT_EQ(c.ns, module_ns(c.path)) << c.path;
        for (const Table &t : kind == VMK_MAP_REQ_OPER_READ ? oper : config) {
            // Finds the handler's first add; the remaining records must follow it without a gap.
            // For ace in a configuration read, the IPv4 entry at position i must be followed by
            // IPv6 at i+1 and Ethernet services at i+2.
            size_t i = 0;
            while (i < calls.size() && calls[i].path != t.paths[0]) ++i;
            // If the first path was not added, i equals the number of calls and this assertion
            // stops the test before the indexing below runs past the end.
            ASSERT_LE(i + t.paths.size(), calls.size()) << t.what;
            for (size_t k = 0; k < t.paths.size(); ++k) {
                EXPECT_EQ(calls[i + k].path, t.paths[k]) << t.what << " kind " << kind;
                EXPECT_EQ(calls[i + k].is_list, t.is_list) << t.what;
                // These adds come from the whole-tree walk, not from an element of the request, so
                // they refer to no request node.
                EXPECT_EQ(calls[i + k].node, nullptr) << t.what;
            }
        }
    }
}

// A failed add does not stop a handler's loop, and whichever of its adds
// fails, the handler reports it: a lost path is never reported as success.
TEST_F(Lists, HandlerReportsAFailedAddAndMakesTheOthers) {
    // The list form and the container form are tried with both the first and the last add failing.
    // A handler that kept just the status of its last add would lose the first failure, and one
    // that stopped at an error would skip the other adds.
    struct Case {
        const char *what;
        std::string xml;
        std::string first_path;  // the handler's first add
        unsigned failing;        // which of its three adds fails
        uint32_t status;
    };
    const std::string ale = "<access-list-entries><ace><rule-name/></ace></access-list-entries>";
    const Case cases[] = {
        {"list form, first add", ietf("<acl><acl-name>a</acl-name></acl>"), A4C, 1, 0x77u},
        {"list form, last add", ietf("<acl><acl-name>a</acl-name></acl>"), A4C, 3, 0x77u},
        {"container form, first add", ietf("<acl><acl-name>a</acl-name>" + ale + "</acl>"),
         A4C + "/access-list-entries", 1, 0x77u},
        {"container form, last add", ietf("<acl><acl-name>a</acl-name>" + ale + "</acl>"),
         A4C + "/access-list-entries", 3, 0x77u},
    };
    for (const Case &c : cases) {
        vmk::testing::reset();
        EXPECT_EQ(walk(c.xml, VMK_MAP_REQ_CONFIG_READ), EOK);
        // A clean first run finds how many adds come before the handler's own. The second run
        // repeats the request with one add made to fail. Add numbers start at 1: if four calls
        // come first, failing 1 hits the fifth call, which is calls[4], the handler's first.
        size_t at = 0;
        for (const auto &p : call_paths()) {
            if (p == c.first_path) break;
            ++at;
        }
        vmk::testing::reset();
        load(c.xml, VMK_MAP_REQ_CONFIG_READ);
        vmk::testing::fail_add_path(static_cast<unsigned>(at + c.failing), 0x77u);
        EXPECT_EQ(run_root(), c.status) << c.what;
        // The other two records of the handler are still added.
        const auto &calls = vmk::testing::add_path_calls();
        ASSERT_GE(calls.size(), at + 3);
        unsigned failed = 0;
        // Of the three calls in the handler's range, exactly one may carry a failure. A range
        // shorter than three is caught by the size assertion above.
        for (size_t i = at; i < at + 3; ++i) failed += calls[i].status != 0;
        EXPECT_EQ(failed, 1u) << c.what;
        expect_balanced();
    }
}

// ---- conditions -------------------------------------------------------------

using cond_fn = uint32_t (*)(vmk_map_ctx *, uint32_t, void *);

// The table reaches the conditions as an untyped pointer, so the compiler checks nothing here.
// Field order and array sizes must stay identical to the record layout the conditions were built
// with, or they would read paths and set marks at the wrong offsets.
struct Target {
    char path[250];
    char ns[100];
    char *(*value_cb)(vmk_datatree_node *);
    uint32_t enabled;
    uint32_t add_flags;
    char tag[250];
};

std::vector<Target> table(const std::vector<std::string> &paths) {
    // One record more than the paths, for the terminator whose path is the text "NULL". Value
    // initialisation leaves enabled at zero, so a mark found later was set by the condition.
    std::vector<Target> t(paths.size() + 1);
    for (size_t i = 0; i < paths.size(); ++i) std::snprintf(t[i].path, sizeof t[i].path, "%s", paths[i].c_str());
    std::snprintf(t.back().path, sizeof t.back().path, "NULL");
    return t;
}

struct CondCase {
    const char *cond;
    std::vector<std::string> paths;
    uint32_t kind;
    const char *type;  // nullptr: the request gives none
    // Record numbers counted from 1, in the order of paths; an empty list means that nothing may
    // be marked.
    std::vector<int> marked;
};

class Conditions : public MapTest {
protected:
    // An acl entry registered as the framework would hold it while its
    // children are walked.
    void enter_acl(const char *type) {
        // A null type leaves the acl-type element out, while an empty string keeps it with an
        // empty value. The two are told apart: in a configuration read a missing type selects all
        // three models, and an empty one selects none.
        std::string t = type ? std::string("<acl-type>") + type + "</acl-type>" : "";
        req = tree(ietf("<acl>" + t + "<acl-name>a</acl-name></acl>"), false);
        if (type && !*type) {
            // An empty text the framework hands in as a value.
            vmk_datatree_node *n = find(req->root(), "acl/acl-type");
            n->value = req->text("");
            n->flags |= VMK_DATATREE_FLAG_HAS_VALUE;
        }
        // The container goes on the hierarchy before the entry, outermost first, as the nesting of
        // the request demands.
        vmk_map_add_to_node_hierarchy(session->ctx(), req->root(), VMK_MAP_HIER_CONTAINER);
        vmk_map_add_to_node_hierarchy(session->ctx(), find(req->root(), "acl"), VMK_MAP_HIER_LIST_ENTRY);
    }
    std::vector<int> run(const char *cond, std::vector<Target> &t, uint32_t count, uint32_t *st) {
        *st = fn<cond_fn>(cond)(session->ctx(), count, t.data());
        std::vector<int> marked;
        // The loop covers the terminator too, so a condition that ran past its count and marked it
        // would show up as an extra number.
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i].enabled) marked.push_back(static_cast<int>(i) + 1);
        return marked;
    }
};

TEST_F(Conditions, MarksByTypeAndKind) {
    // In the six-path tables records 1 to 3 are the configuration paths and 4 to 6 the operational
    // ones, each in the order IPv4, IPv6, Ethernet services. An operational read for eth-acl
    // therefore marks 6. The types must match exactly: "IPV4-ACL" and "ipv4" mark nothing.
    const std::vector<std::string> acl_paths = {A4C, A6C, AEC, A4O, A6O, AEO};
    const std::vector<std::string> ace_paths = {A4C + ENT, A6C + ENT, AEC + ENT, A4O + SEQ, A6O + SEQ, AEO + NUM};
    const std::vector<std::string> rule_paths = {A4C + ENT + "/sequence-number", A6C + ENT + "/sequence-number",
                                                 AEC + ENT + "/sequence-number", A4O + SEQ + "/sequence-number",
                                                 A6O + SEQ + "/sequence-number", AEO + NUM + "/sequence-number"};
    const std::vector<std::string> dscp_paths = {A4C + ENT + "/dscp/dscp-min", A6C + ENT + "/dscp"};
    const std::vector<std::string> hits = {A4O + SEQ + "/hits", A6O + SEQ + "/hits", AEO + NUM + "/hits"};
    const std::vector<std::string> names = {A4C + "/access-list-name", A6C + "/name", AEC + "/name",
                                            A4O + "/access-list-name", A6O + "/access-list-name", AEO + "/name"};
    const CondCase cases[] = {
        {"vmk_map_acl_condition", acl_paths, VMK_MAP_REQ_CONFIG_READ, nullptr, {1, 2, 3}},
        {"vmk_map_acl_condition", acl_paths, VMK_MAP_REQ_OPER_READ, nullptr, {4, 5, 6}},
        {"vmk_map_acl_condition", acl_paths, 1, nullptr, {}},
        {"vmk_map_acl_condition", acl_paths, 1, "ipv4-acl", {1}},
        {"vmk_map_acl_condition", acl_paths, VMK_MAP_REQ_OPER_READ, "eth-acl", {6}},
        {"vmk_map_ace_condition", ace_paths, 1, "ipv6-acl", {2}},
        {"vmk_map_ace_condition", ace_paths, VMK_MAP_REQ_CONFIG_READ, "eth-acl", {3}},
        {"vmk_map_rule_name_condition", rule_paths, VMK_MAP_REQ_OPER_READ, "eth-acl", {6}},
        {"vmk_map_dscp_condition", dscp_paths, 1, "eth-acl", {}},
        {"vmk_map_dscp_condition", dscp_paths, 1, "ipv6-acl", {2}},
        {"vmk_map_match_counter_condition", hits, VMK_MAP_REQ_CONFIG_READ, "ipv4-acl", {}},
        {"vmk_map_match_counter_condition", hits, VMK_MAP_REQ_OPER_READ, nullptr, {1, 2, 3}},
        {"vmk_map_acl_name_condition", names, 1, "ipv6-acl", {2}},
        {"vmk_map_acl_condition", acl_paths, 1, "IPV4-ACL", {}},
        {"vmk_map_acl_condition", acl_paths, 1, "ipv4", {}},
        {"vmk_map_acl_condition", acl_paths, VMK_MAP_REQ_CONFIG_READ, "", {}},
        // A record that only begins with the condition's path is not it.
        {"vmk_map_acl_condition", {A4C + "/x", A4C}, 1, "ipv4-acl", {2}},
    };
    for (const CondCase &c : cases) {
        vmk::testing::reset();
        // The request kind is fixed when a session is made, so each row needs a new one.
        session = std::make_unique<vmk::testing::Session>(c.kind);
        enter_acl(c.type);
        auto t = table(c.paths);
        uint32_t st = 1;
        EXPECT_EQ(run(c.cond, t, static_cast<uint32_t>(c.paths.size()), &st), c.marked)
            << c.cond << " kind " << c.kind << " type " << (c.type ? c.type : "(none)");
        EXPECT_EQ(st, EOK);
    }
}

// Every condition against its six native paths (configuration IPv4, IPv6,
// Ethernet services, then the operational ones; "" for none), each type in
// each kind: a found type marks its model's record of the tree the kind
// reads, a missing one marks the whole tree in reads and nothing in edits.
TEST_F(Conditions, EveryConditionKnowsItsSixPaths) {
    const std::string E = ENT, S4 = A4O + SEQ, S6 = A6O + SEQ, SE = AEO + NUM;
    // Builds the six slots for a condition that has IPv4 and IPv6 configuration paths and nothing
    // for Ethernet services or operational data.
    auto v4v6 = [&](const std::string &sfx) {
        return std::vector<std::string>{A4C + E + sfx, A6C + E + sfx, "", "", "", ""};
    };
    const std::vector<std::pair<const char *, std::vector<std::string>>> conds = {
        {"vmk_map_acl_condition", {A4C, A6C, AEC, A4O, A6O, AEO}},
        {"vmk_map_access_list_entries_condition",
         {A4C + "/access-list-entries", A6C + "/access-list-entries", AEC + "/access-list-entries",
          "", "", ""}},
        {"vmk_map_ace_condition", {A4C + E, A6C + E, AEC + E, S4, S6, SE}},
        {"vmk_map_dscp_condition", {A4C + E + "/dscp/dscp-min", A6C + E + "/dscp", "", "", "", ""}},
        {"vmk_map_protocol_condition", v4v6("/protocol")},
        {"vmk_map_source_port_range_condition", v4v6("/source-port")},
        {"vmk_map_destination_port_range_condition", v4v6("/destination-port")},
        {"vmk_map_source_lower_port_condition", v4v6("/source-port/first-source-port")},
        {"vmk_map_source_port_operator_condition", v4v6("/source-port/source-operator")},
        {"vmk_map_source_upper_port_condition", v4v6("/source-port/second-source-port")},
        {"vmk_map_destination_lower_port_condition", v4v6("/destination-port/first-destination-port")},
        {"vmk_map_destination_port_operator_condition",
         v4v6("/destination-port/destination-operator")},
        {"vmk_map_destination_upper_port_condition",
         v4v6("/destination-port/second-destination-port")},
        {"vmk_map_grant_condition", {A4C + E + "/grant", A6C + E + "/grant", AEC + E + "/grant", "", "", ""}},
        {"vmk_map_rule_name_condition",
         {A4C + E + "/sequence-number", A6C + E + "/sequence-number", AEC + E + "/sequence-number",
          S4 + "/sequence-number", S6 + "/sequence-number", SE + "/sequence-number"}},
        {"vmk_map_acl_name_condition",
         {A4C + "/access-list-name", A6C + "/name", AEC + "/name", A4O + "/access-list-name",
          A6O + "/access-list-name", AEO + "/name"}},
        {"vmk_map_match_counter_condition", {"", "", "", S4 + "/hits", S6 + "/hits", SE + "/hits"}},
    };
    const char *types[] = {nullptr, "ipv4-acl", "ipv6-acl", "eth-acl"};
    for (const auto &[cond, slots] : conds) {
        std::vector<std::string> paths;
        // Maps a slot to its record number in the shortened table, with 0 for an empty slot. For
        // the match counter, slots 3, 4 and 5 become records 1, 2 and 3.
        std::vector<int> record_of_slot(6, 0);
        for (int i = 0; i < 6; ++i)
            if (!slots[i].empty()) {
                paths.push_back(slots[i]);
                record_of_slot[i] = static_cast<int>(paths.size());
            }
        for (uint32_t kind : {VMK_MAP_REQ_CONFIG_READ, VMK_MAP_REQ_OPER_READ, 1u}) {
            // Offset of the tree's first slot. With the type index t counted from 1, an
            // operational read for ipv6-acl looks at slot 3 + 2 - 1 = 4, which for the match
            // counter is record 2. Edits use the configuration tree.
            int tree = kind == VMK_MAP_REQ_OPER_READ ? 3 : 0;
            for (int t = 0; t < 4; ++t) {
                std::vector<int> want;
                if (t > 0 && record_of_slot[tree + t - 1]) want.push_back(record_of_slot[tree + t - 1]);
                // Without a type, a read takes every model that has a path in this tree, whereas
                // an edit must not guess a target and marks none.
                if (t == 0 && is_read(kind))
                    for (int m = 0; m < 3; ++m)
                        if (record_of_slot[tree + m]) want.push_back(record_of_slot[tree + m]);
                vmk::testing::reset();
                session = std::make_unique<vmk::testing::Session>(kind);
                enter_acl(types[t]);
                auto tab = table(paths);
                uint32_t st = 1;
                EXPECT_EQ(run(cond, tab, static_cast<uint32_t>(paths.size()), &st), want)
                    << cond << " kind " << kind << " type " << (types[t] ? types[t] : "(none)");
                EXPECT_EQ(st, EOK) << cond;
            }
        }
    }
}

// The count limits the search, not the terminator: with three matching records in the table and a
// count of 0, an untyped read still marks nothing and succeeds.
TEST_F(Conditions, CountZeroMarksNothing) {
    session = std::make_unique<vmk::testing::Session>(VMK_MAP_REQ_CONFIG_READ);
    enter_acl(nullptr);
    auto t = table({A4C, A6C, AEC});
    uint32_t st = 1;
    EXPECT_TRUE(run("vmk_map_acl_condition", t, 0, &st).empty());
    EXPECT_EQ(st, EOK);
}

TEST_F(Conditions, DuringWalkAllTheTypeComesFromItreeLevelOne) {
    session = std::make_unique<vmk::testing::Session>(1);
    session->set_trace(true);
    enter_acl("ipv6-acl");
    rs()->walk_all = 1;
    auto t = table({A4C, A6C, AEC});
    uint32_t st = 1;
    EXPECT_EQ(run("vmk_map_acl_condition", t, 3, &st), std::vector<int>{2});

    // Level 1 without an acl-type: not found, and an edit marks nothing.
    vmk::testing::reset();
    session = std::make_unique<vmk::testing::Session>(1);
    auto other = tree(ietf("<acl-name>a</acl-name>"), false);
    // The pushed node belongs to the other tree, which has to outlive the entry on the stack. The
    // test pops at the end what it pushed itself.
    vmk_map_util_itree_stack_push(session->ctx(), other->root()->children, 1, nullptr);
    rs()->walk_all = 1;
    auto t2 = table({A4C, A6C, AEC});
    EXPECT_TRUE(run("vmk_map_acl_condition", t2, 3, &st).empty());
    EXPECT_EQ(st, EOK);
    vmk_map_util_itree_stack_pop(session->ctx());
}

// The pushed entry claims five nodes but has a null array. It must be taken as holding no type,
// not read, and in a configuration read a missing type marks all three records.
TEST_F(Conditions, ItreeEntryWithoutNodesHoldsNoType) {
    session = std::make_unique<vmk::testing::Session>(VMK_MAP_REQ_CONFIG_READ);
    vmk_map_util_itree_stack_push(session->ctx(), nullptr, 5, nullptr);
    rs()->walk_all = 1;
    auto t = table({A4C, A6C, AEC});
    uint32_t st = 1;
    EXPECT_EQ(run("vmk_map_acl_condition", t, 3, &st), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(st, EOK);
}

// A failed lookup is not the same as a missing type. A missing type returns EOK and would mark all
// three records in this read; a failure marks none, and its status is returned unchanged.
TEST_F(Conditions, ItreeFailureFailsTheCondition) {
    session = std::make_unique<vmk::testing::Session>(VMK_MAP_REQ_CONFIG_READ);
    session->set_trace(true);
    // This mode sends the type read to the itree stack, where the forced status makes it fail.
    // Both the stack call and the type read log a line, but the request's error path stays
    // unmarked.
    rs()->list_delete_mode = VMK_MAP_LIST_DELETE_KEYS_ONLY;
    vmk::testing::force_peak_level_status(0xE0000001u);
    auto t = table({A4C, A6C, AEC});
    uint32_t st = 0;
    EXPECT_TRUE(run("vmk_map_acl_condition", t, 3, &st).empty());
    EXPECT_EQ(st, 0xE0000001u);
    EXPECT_TRUE(any_error("vmk_map_util_itree_stack_peak_level failed!"));
    EXPECT_TRUE(any_error("vmk_map_read_acl_type failed!"));
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
}

}  // namespace
