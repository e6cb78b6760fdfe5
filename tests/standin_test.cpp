// The framework stand-in's own operations where they take short ways: the
// bounded compare, the sibling lookup over the node hierarchy, and the
// output tree filed through its path index.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plugin.h"
#include "vmk/position_index.h"
#include "vmk/testing.h"
#include "vmk/vmk.h"
#include "vmk/zarvik_ns.h"
#include "xml_tree.h"

namespace {

// vmk_strcmp_s as C11 Annex K reads it, byte by byte: s1 cut at s1max
// against the whole of s2.
int reference_compare(const char *s1, size_t s1max, const char *s2) {
    // The loop needs no length of s2: a step is taken only while both bytes are equal and not
    // zero, so the end of either text stops it, as does the bound.
    size_t i = 0;
    while (i < s1max && s1[i] && s1[i] == s2[i]) ++i;
    // A bound inside s1 acts as its end: "abc" cut at 2 stops with i = 2 and a = 0, which gives 0
    // against "ab" and 0 - 'c' = -99 against "abc".
    unsigned char a = i < s1max ? static_cast<unsigned char>(s1[i]) : 0;
    // Both bytes are taken as unsigned, so one of 0x80 or more counts as larger than any ASCII
    // byte, and the result stays within -255 to 255.
    return static_cast<int>(a) - static_cast<unsigned char>(s2[i]);
}

// Compares every text with every other and with itself, under bounds below, at and past the end of
// the first, and expects the very difference reference_compare gives, not just its sign. The
// refused calls follow at the end.
TEST(StandIn, BoundedCompareGivesTheFirstDifferingBytes) {
    const std::string path = "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/"
                             "access-list-entry/source-network/source-address";
    // Several texts are 8, 16, 17 or 24 bytes long, and some pairs differ only in the last byte or
    // only by being longer, so that a compare which takes several bytes at a time is tried at the
    // edges of its steps.
    std::vector<std::string> texts = {"", "a", "b", "ab", "abc", "1024", "echo", "ipv4-acl",
                                      "ipv6-acl", "0123456789abcdef", "0123456789abcdeg",
                                      "0123456789abcdef0", "0123456789abcdef01234567",
                                      "0123456789abcdef01234568", path};
    // Paths that share all but their last bytes, or differ at every place.
    for (size_t at : {0ul, 1ul, 7ul, 8ul, 15ul, 16ul, 17ul, 23ul, 24ul, 40ul, path.size() - 1}) {
        // Only the byte at this place is raised, by one, so comparing the path with this text
        // under a bound that reaches the place must give -1, and 1 the other way round.
        std::string other = path;
        other[at] = static_cast<char>(other[at] + 1);
        texts.push_back(other);
        // The cut text is a true prefix of the path: the difference then comes from its terminator
        // against the path's byte. At 0 it is the empty text once more, which does no harm.
        texts.push_back(path.substr(0, at));
    }
    for (const std::string &a : texts)
        for (const std::string &b : texts)
            for (size_t max : {a.size(), a.size() + 1, a.size() / 2, size_t(16), size_t(17),
                               size_t(1), size_t(300)}) {
                // The bound is 0 for the empty text, from its size and its half, and for one-byte
                // texts, as 1 / 2 is 0. A bound of 0 is an error and not a compare; it is checked
                // on its own below.
                if (max == 0) continue;
                // No difference of two bytes can be 12345, so a call that reports success without
                // writing its result fails the check.
                int ind = 12345;
                // A refused call ends the test here, as its result would mean nothing for the
                // check that follows.
                ASSERT_EQ(vmk_strcmp_s("test", a.c_str(), max, b.c_str(), &ind), 0);
                EXPECT_EQ(ind, reference_compare(a.c_str(), max, b.c_str()))
                    << "'" << a << "' (" << max << ") against '" << b << "'";
            }
    // The start value is not 0, so the 0 expected after the first refused call shows that the call
    // itself wrote it.
    int ind = 7;
    EXPECT_NE(vmk_strcmp_s("test", nullptr, 3, "abc", &ind), 0);
    EXPECT_EQ(ind, 0);
    EXPECT_NE(vmk_strcmp_s("test", "abc", 3, nullptr, &ind), 0);
    EXPECT_NE(vmk_strcmp_s("test", "abc", 0, "abc", &ind), 0);
    // With nowhere to put the result the call has to report an error, although the texts are equal
    // and the bound is good.
    EXPECT_NE(vmk_strcmp_s("test", "abc", 3, "abc", nullptr), 0);
}

// Holds one session and the nodes a test pushes onto its hierarchy. The tests pass raw pointers to
// nodes of tree, so a node stays usable for the whole test, also after its removal from the
// hierarchy, and no test frees one.
class Hierarchy : public ::testing::Test {
protected:
    // The fixture's members are made before SetUp runs, so this reset happens with the session
    // already there; assemble does it the other way round and resets before it makes its session.
    void SetUp() override { vmk::testing::reset(); }
    void TearDown() override { vmk::testing::reset(); }
    // A node with the given tag (nullptr for none) and children tag=value.
    vmk_datatree_node *node(const char *tag,
                            std::vector<std::pair<const char *, const char *>> kids = {}) {
        vmk_datatree_node *n = tree.new_nodes(1);
        // A null tag stays null and does not become an empty text: the lookup test needs a node
        // that has no tag at all.
        n->tag = tag ? tree.text(tag) : nullptr;
        n->flags = VMK_DATATREE_FLAG_VALID;
        // Without kids the node gets neither children nor the flag for them, which is the case the
        // lookup test tries with access-list-entries.
        if (!kids.empty()) {
            n->children = tree.new_nodes(kids.size());
            n->child_count = static_cast<uint32_t>(kids.size());
            n->flags |= VMK_DATATREE_FLAG_HAS_CHILDREN;
            for (size_t i = 0; i < kids.size(); ++i) {
                vmk_datatree_node &c = n->children[i];
                c.tag = tree.text(kids[i].first);
                c.flags = VMK_DATATREE_FLAG_VALID;
                // A null value leaves the value flag off, while "" sets it with an empty text. The
                // tests need both: the lookup of a child without a value fails, whereas an empty
                // key is written as ''.
                if (kids[i].second) {
                    c.value = tree.text(kids[i].second);
                    c.flags |= VMK_DATATREE_FLAG_HAS_VALUE;
                }
            }
        }
        return n;
    }
    // Folds the status and the text of a lookup into one string, so that a single table can expect
    // either: a failure reads "status N", and a success without a text reads "(null)" and so
    // cannot pass for a failure.
    std::string info(const char *container, const char *tag) {
        char *v = nullptr;
        uint32_t st = vmk_map_get_node_info(session.ctx(), container, tag, &v);
        return st != 0 ? "status " + std::to_string(st) : v ? v : "(null)";
    }
    // Declared before session and therefore destroyed after it, so the nodes outlive the session
    // whose hierarchy pointed at them.
    vmkxml::Tree tree;
    vmk::testing::Session session;
};

// Pushes four nodes, looks children up by the full path of their parent, then adds and removes
// nodes and asks again. The answers have to follow the hierarchy at the time of each call, not the
// paths as they were when a node was pushed.
TEST_F(Hierarchy, SiblingLookupFollowsTheNodesAsTheyComeAndGo) {
    const std::string failed = "status " + std::to_string(VMK_MAP_ERR_FAILED);
    auto *lists = node("access-lists");
    auto *acl = node("acl", {{"acl-name", "a1"}, {"acl-type", "ipv4-acl"}, {"empty", nullptr}});
    auto *entries = node("access-list-entries");
    // This node has an acl-type of its own with another value than the acl's, so the text that
    // comes back tells which of the two nodes the path led to.
    auto *ace = node("ace", {{"rule-name", "r1"}, {"acl-type", "inner"}});
    auto *untagged = node(nullptr, {{"acl-type", "x"}});
    auto *ctx = session.ctx();
    vmk_map_add_to_node_hierarchy(ctx, lists, VMK_MAP_HIER_CONTAINER);
    vmk_map_add_to_node_hierarchy(ctx, acl, VMK_MAP_HIER_LIST_ENTRY);
    vmk_map_add_to_node_hierarchy(ctx, entries, VMK_MAP_HIER_CONTAINER);
    vmk_map_add_to_node_hierarchy(ctx, ace, VMK_MAP_HIER_LIST_ENTRY);
    struct Case {
        const char *container, *tag;
        std::string want;
    };
    // The path has to match whole and exactly: the beginning of a tag ("ac"), a slash at the end,
    // a missing first slash and the empty path all fail, and so do a child without a value and a
    // tag that is not there.
    const Case cases[] = {
        {"/access-lists/acl", "acl-type", "ipv4-acl"},
        {"/access-lists/acl", "acl-name", "a1"},
        {"/access-lists/acl", "empty", failed},
        {"/access-lists/acl", "missing", failed},
        {"/access-lists/acl/access-list-entries/ace", "acl-type", "inner"},
        {"/access-lists/acl/access-list-entries", "acl-type", failed},  // no children
        {"/access-lists/ac", "acl-type", failed},
        {"/access-lists/acl/", "acl-type", failed},
        {"access-lists/acl", "acl-type", failed},
        {"", "acl-type", failed},
    };
    for (const Case &c : cases) EXPECT_EQ(info(c.container, c.tag), c.want) << c.container;

    // A node without a tag hides itself and every node below it.
    vmk_map_add_to_node_hierarchy(ctx, untagged, VMK_MAP_HIER_CONTAINER);
    // This node has a tag and the child asked for, so only the untagged node above it can make the
    // lookup fail.
    auto *below = node("x", {{"acl-type", "below"}});
    vmk_map_add_to_node_hierarchy(ctx, below, VMK_MAP_HIER_CONTAINER);
    EXPECT_EQ(info("/access-lists/acl/access-list-entries/ace/x", "acl-type"), failed);
    // The nodes above the untagged one are still found by their paths.
    EXPECT_EQ(info("/access-lists/acl", "acl-type"), "ipv4-acl");
    // Removed in the reverse order of the adds, so that the removal out of order below is the
    // first one in this test.
    vmk_map_remove_from_node_hierarchy(ctx, below);
    vmk_map_remove_from_node_hierarchy(ctx, untagged);

    // Removing a node from the middle leaves the paths of the others as
    // their nodes now stand.
    vmk_map_remove_from_node_hierarchy(ctx, entries);
    // At this point ace, pushed after entries, is still there; that is what counts as unbalanced.
    // Lookups go on working in this state, as the next lines show.
    EXPECT_TRUE(vmk::testing::hierarchy_unbalanced());
    // The path closes up over the removed node, and the longer path that ace had before no longer
    // leads to it.
    EXPECT_EQ(info("/access-lists/acl/ace", "acl-type"), "inner");
    EXPECT_EQ(info("/access-lists/acl/access-list-entries/ace", "acl-type"), failed);
    EXPECT_EQ(info("/access-lists/acl", "acl-type"), "ipv4-acl");
    vmk_map_remove_from_node_hierarchy(ctx, ace);
    vmk_map_remove_from_node_hierarchy(ctx, acl);
    // Only access-lists is left in the hierarchy, so a path that was good a moment ago now fails.
    EXPECT_EQ(info("/access-lists/acl", "acl-type"), failed);
    // An argument error has a status of its own, apart from the one for a lookup that finds
    // nothing. Both the container and the place for the result are null here, so the check does
    // not tell which of them was refused.
    EXPECT_EQ(vmk_map_get_node_info(ctx, nullptr, "acl-type", nullptr), VMK_MAP_ERR_INVALID_ARG);
}

// An error-path mark names the node hierarchy as it stands: list entries
// by their key values in key order, and the error tag only when the
// plug-in set a new one since the previous mark.
TEST_F(Hierarchy, ErrorPathMarksNameTheHierarchyWithEntryKeys) {
    auto *ctx = session.ctx();
    auto *lists = node("access-lists");
    // Only this node is given a namespace; node() sets none on the entries below, whose keys the
    // marks are still expected to name.
    lists->ns = tree.text(IETF_ACL_NS);
    // The keys stand in the opposite of key order with another child between them, so the expected
    // path shows that the order comes from the list and that x, which is no key, is left out.
    auto *acl = node("acl", {{"acl-name", "a"}, {"x", "y"}, {"acl-type", "ipv4-acl"}});
    auto *entries = node("access-list-entries");
    // The apostrophe in the key makes the expected path quote it with double quotes, where the
    // other keys have single ones.
    auto *ace = node("ace", {{"rule-name", "it's"}});
    auto *bare = node("acl");  // an entry without keys, and a container of a list's tag
    // Makes one mark and returns the path recorded last. This holds only while paths are being
    // kept: otherwise back() would give the path of an earlier mark.
    auto mark = [&] {
        vmk_oc_error_path(ctx);
        return vmk::testing::error_paths().back();
    };
    EXPECT_EQ(mark(), "") << "nothing in the hierarchy";
    vmk_map_add_to_node_hierarchy(ctx, lists, VMK_MAP_HIER_CONTAINER);
    vmk_map_add_to_node_hierarchy(ctx, acl, VMK_MAP_HIER_LIST_ENTRY);
    vmk_map_add_to_node_hierarchy(ctx, entries, VMK_MAP_HIER_CONTAINER);
    vmk_map_add_to_node_hierarchy(ctx, ace, VMK_MAP_HIER_LIST_ENTRY);
    const std::string path =
        "/access-lists/acl[acl-type='ipv4-acl'][acl-name='a']/access-list-entries"
        "/ace[rule-name=\"it's\"]";
    EXPECT_EQ(mark(), path);
    session.state()->err_tag = vmk_strdup("matches", "test");
    EXPECT_EQ(mark(), path + "/matches");
    EXPECT_EQ(mark(), path) << "the same error tag names no node twice";
    // The text equals that of the tag before, so what makes a tag new is that it was set again and
    // not what it says.
    session.state()->err_tag = vmk_strdup("matches", "test");
    EXPECT_EQ(mark(), path + "/matches") << "a new one does";
    vmk_map_remove_from_node_hierarchy(ctx, ace);
    vmk_map_remove_from_node_hierarchy(ctx, entries);
    vmk_map_remove_from_node_hierarchy(ctx, acl);
    vmk_map_add_to_node_hierarchy(ctx, bare, VMK_MAP_HIER_LIST_ENTRY);
    // The same node was named with its keys above, as a list entry. Pushed as a container it is
    // named by its tag alone, although it still has the key children: the kind given to the call
    // decides. The entry above it has no keys to name, hence "/acl/acl".
    vmk_map_add_to_node_hierarchy(ctx, acl, VMK_MAP_HIER_CONTAINER);
    EXPECT_EQ(mark(), "/access-lists/acl/acl");
    vmk_map_remove_from_node_hierarchy(ctx, acl);
    vmk_map_remove_from_node_hierarchy(ctx, bare);
    // XPath 1.0 literals have no escapes: a key holding both quote
    // characters is written with concat().
    const struct {
        const char *value, *literal;
    } literals[] = {
        {"a'b\"c", "concat('a', \"'\", 'b\"c')"},
        {"''\"x'", "concat(\"''\", '\"x', \"'\")"},
        {"say \"hi\"", "'say \"hi\"'"},
        {"", "''"},
    };
    // A run of single quotes becomes one piece in double quotes, and the text between runs a piece
    // in single quotes: ''"x' gives "''", '"x' and "'". A value without a single quote needs no
    // concat(), and an empty key is still written, as ''.
    for (const auto &l : literals) {
        auto *quoted = node("ace", {{"rule-name", l.value}});
        vmk_map_add_to_node_hierarchy(ctx, quoted, VMK_MAP_HIER_LIST_ENTRY);
        // The entry stands directly below access-lists here, without an acl between them, and its
        // key is named all the same.
        EXPECT_EQ(mark(), std::string("/access-lists/ace[rule-name=") + l.literal + "]") << l.value;
        vmk_map_remove_from_node_hierarchy(ctx, quoted);
    }
    vmk_map_add_to_node_hierarchy(ctx, bare, VMK_MAP_HIER_LIST_ENTRY);
    vmk_map_add_to_node_hierarchy(ctx, acl, VMK_MAP_HIER_CONTAINER);
    // Marks are counted always, their paths kept with the log lines.
    vmk::testing::record_only(vmk::testing::kRecordCalls);
    // Called directly and not through mark(), since no path is kept for this one and back() would
    // return that of the last literal.
    vmk_oc_error_path(ctx);
    // Six marks before the literals, four for the literals and the one just made are 11; the last
    // has no path kept, which leaves 10 paths.
    EXPECT_EQ(vmk::testing::error_path_marks(), 11u);
    EXPECT_EQ(vmk::testing::error_paths().size(), 10u);
    vmk_map_remove_from_node_hierarchy(ctx, acl);
    vmk_map_remove_from_node_hierarchy(ctx, bare);
    vmk_map_remove_from_node_hierarchy(ctx, lists);
}

// Calls (path, value, operation or -1, is_list) and the tree they make.
struct Add {
    const char *path, *value;
    // Values from 0 to 4 pick the node of that operation in assemble, and anything below 0 passes
    // no node. A value above 4 would index past the end of ops.
    int op;
    uint32_t is_list;
    // Saves the tables from repeating it. An explicit nullptr is not the same as leaving it out:
    // that element prints without an xmlns, as /s does in the operations case.
    const char *ns = "urn:a";
};

// Replays the calls in a fresh session, each of which has to return 0, ends the walk and returns
// the printed tree. The text is a copy, so it outlives the session, which ends on return together
// with access to its output.
std::string assemble(const std::vector<Add> &adds, uint32_t kind = VMK_MAP_REQ_CONFIG_READ) {
    vmk::testing::reset();
    vmk::testing::Session s(kind);
    // Stand in for the request nodes from which an add takes its operation: node i carries
    // operation i, so that an Add can name one by number. The expected texts show 0 as merge, 1 as
    // replace, 2 as create and 3 as delete.
    vmk_datatree_node ops[5] = {};
    for (uint32_t i = 0; i < 5; ++i) {
        ops[i].op = i;
        ops[i].flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_OP;
    }
    for (const Add &a : adds)
        EXPECT_EQ(vmk_map_datatree_add_path_flagged(s.ctx(), s.out(), a.path, a.ns, a.value,
                                                    a.op >= 0 ? &ops[a.op] : nullptr, nullptr,
                                                    a.is_list, 0),
                  0u)
            << a.path;
    // Comes before the tree is read, because the operation of the last list instance may be
    // settled only at the end of the walk.
    s.finish_walk();
    std::string xml = vmk::testing::output_xml(s.out());
    // The objects the tests read show the same tree.
    const vmk::testing::OutNode &root = vmk::testing::output_root(s.out());
    size_t roots = 0;
    // Counts the roots along the sibling links of the tree itself, to compare with the objects
    // made from it. Two roots, as with /r and /s, are a valid output.
    for (const auto *c = vmk::testing::output_tree(s.out()).first; c; c = c->next) ++roots;
    EXPECT_EQ(root.children.size(), roots);
    return xml;
}

// Each case replays its calls through assemble and compares the whole printed text, so an element
// in the wrong instance, a second container or a changed order all show.
TEST(StandIn, OutputTreeFilesEveryPathWhereItsListInstanceIs) {
    struct Case {
        const char *what;
        std::vector<Add> adds;
        const char *xml;
    };
    // In the first case /r/l/c/x comes twice. The second time the latest /r/l is the one with k =
    // 2, so "c" goes into that instance's container, after y, and the first instance keeps its
    // "a". In the second case the paths made up of slashes alone, and the empty one, name no
    // element: their calls succeed and their values appear nowhere.
    const Case cases[] = {
        {"leaves land in the latest instance; containers are made once",
         {{"/r/l", nullptr, -1, 1}, {"/r/l/k", "1", -1, 0}, {"/r/l/c/x", "a", -1, 0},
          {"/r/l", nullptr, -1, 1}, {"/r/l/k", "2", -1, 0}, {"/r/l/c/y", "b", -1, 0},
          {"/r/l/c/x", "c", -1, 0}, {"/r/top", "t", -1, 0}},
         "<r xmlns=\"urn:a\">\n  <l>\n    <k>1</k>\n    <c>\n      <x>a</x>\n    </c>\n  </l>\n"
         "  <l>\n    <k>2</k>\n    <c>\n      <y>b</y>\n      <x>c</x>\n    </c>\n  </l>\n"
         "  <top>t</top>\n</r>\n"},
        {"empty segments count for nothing; a later value replaces the earlier",
         {{"//r//l/", nullptr, -1, 1}, {"/r/l/k", "1", -1, 0}, {"r/l//k", "2", -1, 0}, {"", "x", -1, 0},
          {"///", "x", -1, 0}},
         "<r xmlns=\"urn:a\">\n  <l>\n    <k>2</k>\n  </l>\n</r>\n"},
        {"a new outer instance closes the inner lists: their paths land in the outer one",
         {{"/r/o", nullptr, -1, 1}, {"/r/o/i", nullptr, -1, 1}, {"/r/o/i/v", "1", -1, 0},
          {"/r/o", nullptr, -1, 1}, {"/r/o/i/v", "2", -1, 0}},
         "<r xmlns=\"urn:a\">\n  <o>\n    <i>\n      <v>1</v>\n    </i>\n  </o>\n  <o>\n"
         "    <i>\n      <v>2</v>\n    </i>\n  </o>\n</r>\n"},
        {"a plain node of a list's tag is not an instance",
         {{"/r/l/v", "p", -1, 0}, {"/r/l", nullptr, -1, 1}, {"/r/l/v", "q", -1, 0},
          {"/r/m/l/v", "w", -1, 0}},
         "<r xmlns=\"urn:a\">\n  <l>\n    <v>p</v>\n  </l>\n  <l>\n    <v>q</v>\n  </l>\n"
         "  <m>\n    <l>\n      <v>w</v>\n    </l>\n  </m>\n</r>\n"},
        {"operations and namespaces as the calls give them",
         {{"/r/l", nullptr, 2, 1}, {"/r/l/k", "1", 3, 0, "urn:b"}, {"/s", "v", 1, 0, nullptr}},
         "<r xmlns=\"urn:a\" xmlns:nc=\"urn:ietf:params:xml:ns:netconf:base:1.0\">\n"
         "  <l nc:operation=\"create\">\n    <k xmlns=\"urn:b\" nc:operation=\"delete\">1</k>\n"
         "  </l>\n</r>\n<s xmlns:nc=\"urn:ietf:params:xml:ns:netconf:base:1.0\" "
         "nc:operation=\"replace\">v</s>\n"},
        {"texts are escaped",
         {{"/r/v", "a<b>&\"c\"", -1, 0, "urn:\"q\""}},
         "<r xmlns=\"urn:&quot;q&quot;\">\n  <v>a&lt;b&gt;&amp;&quot;c&quot;</v>\n</r>\n"},
    };
    for (const Case &c : cases) EXPECT_EQ(assemble(c.adds), c.xml) << c.what;
}

// An entry of a keyed list prints its keys first, in key order, whatever
// order the plug-in added them in; the tree itself keeps the add order.
TEST(StandIn, ListEntriesPrintTheirKeysFirst) {
    const char *ietf = IETF_ACL_NS, *v4 = ZARVIK_IPV4_ACL_CFG_NS, *v6 = ZARVIK_IPV6_ACL_CFG_NS;
    const char *v4o = ZARVIK_IPV4_ACL_OPER_NS, *v6o = ZARVIK_IPV6_ACL_OPER_NS,
               *eso = ZARVIK_ES_ACL_OPER_NS;
    struct Case {
        const char *what;
        std::vector<Add> adds;
        const char *xml;  // below the root's start tag
    };
    // In the first case acl-type is added after acl-name and the entries but prints first, while
    // the entries and x keep their order behind the keys. The two access cases swap roles: for
    // IPv4 access-list-name is the key and moves ahead of name, for IPv6 it is name that moves
    // ahead.
    const Case cases[] = {
        {"IETF acl and ace: keys first, the rest as added",
         {{"/access-lists/acl", nullptr, -1, 1, ietf},
          {"/access-lists/acl/acl-name", "a", -1, 0, ietf},
          {"/access-lists/acl/access-list-entries/ace", nullptr, -1, 1, ietf},
          {"/access-lists/acl/access-list-entries/ace/matches/protocol", "6", -1, 0, ietf},
          {"/access-lists/acl/access-list-entries/ace/rule-name", "r", -1, 0, ietf},
          {"/access-lists/acl/acl-type", "ipv4-acl", -1, 0, ietf},
          {"/access-lists/acl/x", "y", -1, 0, ietf}},
         "  <acl>\n    <acl-type>ipv4-acl</acl-type>\n    <acl-name>a</acl-name>\n"
         "    <access-list-entries>\n      <ace>\n        <rule-name>r</rule-name>\n"
         "        <matches>\n          <protocol>6</protocol>\n        </matches>\n"
         "      </ace>\n    </access-list-entries>\n    <x>y</x>\n  </acl>\n"},
        {"a missing key: the one there comes first",
         {{"/access-lists/acl", nullptr, -1, 1, ietf}, {"/access-lists/acl/x", "y", -1, 0, ietf},
          {"/access-lists/acl/acl-name", "a", -1, 0, ietf}},
         "  <acl>\n    <acl-name>a</acl-name>\n    <x>y</x>\n  </acl>\n"},
        {"the same tags in a namespace of no keyed list print as added",
         {{"/access-lists/acl", nullptr, -1, 1}, {"/access-lists/acl/acl-name", "a", -1, 0},
          {"/access-lists/acl/acl-type", "t", -1, 0}},
         "  <acl>\n    <acl-name>a</acl-name>\n    <acl-type>t</acl-type>\n  </acl>\n"},
        {"IPv4 access and entry",
         {{"/access-lists/access", nullptr, 1, 1, v4},
          {"/access-lists/access/name", "n", 0, 0, v4},
          {"/access-lists/access/access-list-name", "l", 0, 0, v4},
          {"/access-lists/access/e/access-list-entry", nullptr, 0, 1, v4},
          {"/access-lists/access/e/access-list-entry/sequence-str", "s", 0, 0, v4},
          {"/access-lists/access/e/access-list-entry/sequence-number", "10", 0, 0, v4}},
         "  <access nc:operation=\"replace\">\n"
         "    <access-list-name nc:operation=\"merge\">l</access-list-name>\n"
         "    <name nc:operation=\"merge\">n</name>\n    <e>\n"
         "      <access-list-entry nc:operation=\"merge\">\n"
         "        <sequence-number nc:operation=\"merge\">10</sequence-number>\n"
         "        <sequence-str nc:operation=\"merge\">s</sequence-str>\n"
         "      </access-list-entry>\n    </e>\n  </access>\n"},
        {"IPv6 access: keyed by name",
         {{"/access-lists/access", nullptr, -1, 1, v6},
          {"/access-lists/access/access-list-name", "l", -1, 0, v6},
          {"/access-lists/access/name", "n", -1, 0, v6}},
         "  <access>\n    <name>n</name>\n    <access-list-name>l</access-list-name>\n"
         "  </access>\n"},
        // The operational lists: the counters come before the keys.
        {"IPv4 operational access and sequence",
         {{"/access-lists/access", nullptr, -1, 1, v4o},
          {"/access-lists/access/s/access-list-sequence", nullptr, -1, 1, v4o},
          {"/access-lists/access/s/access-list-sequence/hits", "7", -1, 0, v4o},
          {"/access-lists/access/s/access-list-sequence/sequence-number", "10", -1, 0, v4o},
          {"/access-lists/access/access-list-name", "l", -1, 0, v4o}},
         "  <access>\n    <access-list-name>l</access-list-name>\n    <s>\n"
         "      <access-list-sequence>\n        <sequence-number>10</sequence-number>\n"
         "        <hits>7</hits>\n      </access-list-sequence>\n    </s>\n  </access>\n"},
        {"IPv6 operational access and sequence",
         {{"/access-lists/access", nullptr, -1, 1, v6o},
          {"/access-lists/access/hits", "1", -1, 0, v6o},
          {"/access-lists/access/access-list-name", "l", -1, 0, v6o},
          {"/access-lists/access/access-list-sequence", nullptr, -1, 1, v6o},
          {"/access-lists/access/access-list-sequence/hits", "7", -1, 0, v6o},
          {"/access-lists/access/access-list-sequence/sequence-number", "10", -1, 0, v6o}},
         "  <access>\n    <access-list-name>l</access-list-name>\n    <hits>1</hits>\n"
         "    <access-list-sequence>\n      <sequence-number>10</sequence-number>\n"
         "      <hits>7</hits>\n    </access-list-sequence>\n  </access>\n"},
        {"Ethernet-services operational acl and sequence number",
         {{"/access-lists/acl", nullptr, -1, 1, eso},
          {"/access-lists/acl/acl-sequence-number", nullptr, -1, 1, eso},
          {"/access-lists/acl/acl-sequence-number/hits", "7", -1, 0, eso},
          {"/access-lists/acl/acl-sequence-number/sequence-number", "10", -1, 0, eso},
          {"/access-lists/acl/name", "l", -1, 0, eso}},
         "  <acl>\n    <name>l</name>\n    <acl-sequence-number>\n"
         "      <sequence-number>10</sequence-number>\n      <hits>7</hits>\n"
         "    </acl-sequence-number>\n  </acl>\n"},
    };
    for (const Case &c : cases) {
        std::string xml = assemble(c.adds);
        // Skips the root's start tag, whose declarations differ from case to case: the first ">"
        // followed by a line break ends it, and the 2 steps over both characters. The last end tag
        // of the root bounds the text on the other side.
        size_t body = xml.find(">\n") + 2;
        EXPECT_EQ(xml.substr(body, xml.rfind("</access-lists>") - body), c.xml) << c.what;
    }
    // The tree keeps the add order.
    vmk::testing::reset();
    // The session inside assemble is gone by now, so the first case is added again to look at its
    // tree. These same calls were already checked to return 0.
    vmk::testing::Session s;
    for (const Add &a : cases[0].adds)
        vmk_map_datatree_add_path_flagged(s.ctx(), s.out(), a.path, a.ns, a.value, nullptr, nullptr,
                                          a.is_list, 0);
    const auto &acl = *vmk::testing::output_root(s.out()).child("access-lists")->child("acl");
    // The four children in add order are acl-name, access-list-entries, acl-type and x, so
    // acl-type is at 2 here although it was printed first.
    ASSERT_EQ(acl.children.size(), 4u);
    EXPECT_EQ(acl.children[0]->tag, "acl-name");
    EXPECT_EQ(acl.children[2]->tag, "acl-type");
}

// Reads the output objects in the middle of a walk, changes the tree and reads them again: the
// second reading has to show the new instance and the operations settled since, not the objects of
// the first.
TEST(StandIn, OutputObjectsAreMadeAgainAfterTheTreeChanges) {
    vmk::testing::reset();
    vmk::testing::Session s(1);
    auto *ctx = s.ctx();
    vmk_map_datatree_add_path_flagged(ctx, s.out(), "/r/l", "urn:a", nullptr, nullptr, nullptr, 1, 0);
    EXPECT_EQ(vmk::testing::output_root(s.out()).child("r")->children.size(), 1u);
    // Set after the first /r/l was added, yet that instance is expected to get this operation too:
    // the next add settles it. The second instance has no add after it and gets its operation from
    // finish_walk.
    ctx->cur_list_op = VMK_DATATREE_OP_CREATE;
    vmk_map_datatree_add_path_flagged(ctx, s.out(), "/r/l", "urn:a", nullptr, nullptr, nullptr, 1, 0);
    s.finish_walk();
    // Fetched again and not kept from the reading above, as the objects are made anew once the
    // tree has changed.
    const auto &r = *vmk::testing::output_root(s.out()).child("r");
    ASSERT_EQ(r.children.size(), 2u);
    EXPECT_EQ(r.children[0]->op, VMK_DATATREE_OP_CREATE) << "settled by the next call";
    EXPECT_EQ(r.children[1]->op, VMK_DATATREE_OP_CREATE) << "settled at the end of the walk";
    EXPECT_EQ(r.children[1]->schema_path, "/r/l");
    EXPECT_TRUE(r.children[1]->list_instance);
}

// Makes one call of each recorded kind with only log lines asked for. The lists of the other kinds
// must stay empty, while the output tree is built regardless, since it is the result of a walk and
// not a recording.
TEST(StandIn, RecordsOnlyWhatIsAskedFor) {
    vmk::testing::reset();
    vmk::testing::record_only(vmk::testing::kRecordLogs);
    vmk::testing::Session s(1);
    vmk_map_datatree_add_path_flagged(s.ctx(), s.out(), "/r", "urn:a", "v", nullptr, nullptr, 0, 0);
    uint32_t site = 0xFFFFFFFF;
    _vek_dt_log_filter_adv(s.ctx()->err_log_hdl, 0, 0, 0, 0, 0, &site, "%s", "kept");
    _nembulst(s.ctx()->trace_buf_hdl, 1, "dropped");
    vmk_map_update_current_list_node(s.ctx(), "/r");
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    ASSERT_EQ(vmk::testing::log_lines().size(), 1u);
    EXPECT_EQ(vmk::testing::log_lines()[0].text, "kept");
    EXPECT_TRUE(vmk::testing::trace_lines().empty());
    EXPECT_TRUE(vmk::testing::current_list_calls().empty());
    EXPECT_EQ(vmk::testing::output_xml(s.out()), "<r xmlns=\"urn:a\">v</r>\n") << "the tree is kept";
    // This suite has no fixture to reset after a test, so the test undoes its narrowed recording
    // itself.
    vmk::testing::reset();
}

// The index of positions by hash keeps every key apart through its growth,
// whether hashes differ, share their top half (which the index keeps) or
// are all one: an equal hash is told apart by the caller's check alone.
TEST(StandIn, PositionIndexKeepsEveryKeyThroughGrowthAndEqualHashes) {
    const struct {
        const char *what;
        // A plain function pointer can hold all three hashes because the lambdas below capture
        // nothing.
        uint64_t (*hash)(size_t key);
    } cases[] = {
        {"hashes that differ",
         [](size_t k) -> uint64_t { return std::hash<size_t>()(k) * 0x9E3779B97F4A7C15ull; }},
        {"one top half", [](size_t k) -> uint64_t { return 0xABCDEF0100000000ull | k; }},
        {"one hash", [](size_t) -> uint64_t { return uint64_t(42) << 40; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Enough keys to grow the table several times, fewer for one hash,
        // where every look-up walks all the keys before it.
        const size_t n = c.hash(1) == c.hash(2) ? 600 : 5000;
        // Key k is at position key_at[k]; the check compares the keys.
        std::vector<size_t> key_at(n), key_of(3 * n, SIZE_MAX);
        // The index hands positions back to the caller's check, and key_of plays the caller's
        // store, with SIZE_MAX where no key stands. Its 3 * n places cover the first positions
        // (below n), the moved ones (n + k, below 2 * n) and the late one at 2 * n + 1.
        vmk::PositionIndex index;
        // Makes the check for one key. The key is captured by value because it is a parameter of
        // the outer lambda, which has returned by the time the index calls the check; a reference
        // to it would dangle.
        auto same = [&](size_t key) { return [&, key](size_t at) { return key_of[at] == key; }; };
        for (size_t k = 0; k < n; ++k) {
            key_at[k] = k;
            key_of[k] = k;
            // npos says that the key was not there and has been filed. With one hash for all keys,
            // a false match in the check would show up here as the position of an earlier key.
            ASSERT_EQ(index.add(c.hash(k), k, same(k)), vmk::PositionIndex::npos) << k;
        }
        EXPECT_EQ(index.size(), n);
        // Each is found at its position, and add leaves it there.
        for (size_t k = 0; k < n; ++k) ASSERT_EQ(index.add(c.hash(k), 2 * n, same(k)), k) << k;
        // Moved keys are found where they went, the others where they were.
        for (size_t k = 0; k < n; k += 3) {
            // The old place k still names the key as well, so a stale entry left behind by move
            // would pass the check; the look-ups after this loop would then give k where n + k is
            // expected.
            key_of[n + k] = k;
            // move returns the place the key had before: with n = 5000, key 3 goes to 5003 and the
            // call gives 3.
            ASSERT_EQ(index.move(c.hash(k), n + k, same(k)), k) << k;
            key_at[k] = n + k;
        }
        // The position offered, 2 * n, belongs to no key, so it would stand out at once if add
        // filed it in place of the one already held.
        for (size_t k = 0; k < n; ++k)
            ASSERT_EQ(index.add(c.hash(k), 2 * n, same(k)), key_at[k]) << k;
        // Neither finding a key through add nor moving one may add an entry.
        EXPECT_EQ(index.size(), n);
        // A key never filed is found nowhere, and move files it.
        key_of[2 * n + 1] = n;
        EXPECT_EQ(index.move(c.hash(n), 2 * n + 1, same(n)), vmk::PositionIndex::npos);
        // The 0 offered here is ignored, as the key was filed by the move before; the size then
        // grows by that one key.
        EXPECT_EQ(index.add(c.hash(n), 0, same(n)), 2 * n + 1);
        EXPECT_EQ(index.size(), n + 1);
    }
}

// Under the address sanitizer the memory of a freed tree goes back to the
// system, full-size blocks too, so that a use of it is caught even after
// the next tree has asked for a block of the same size.
TEST(StandInDeathTest, UseOfAFreedArenaIsCaughtUnderTheSanitizer) {
    // Without the sanitizer the write to freed memory is undefined and need not end the process,
    // so the death expected below could not be relied on.
    if (!VMK_ARENA_EACH_ALONE) GTEST_SKIP() << "only under the address sanitizer";
    for (size_t n : {size_t(64), size_t(2) << 20}) {
        // The block runs in a child process, so its abort does not end the test run. The second
        // arena asks for the same size after the first was cleared, which would invite the
        // allocator to hand out the same memory again, and the volatile pointer keeps the compiler
        // from dropping the write. The sizes are 64 bytes and 2 MiB.
        EXPECT_DEATH(
            {
                vmk::Arena freed;
                auto *p = static_cast<volatile char *>(freed.zeroed(n));
                freed.clear();
                vmk::Arena next;
                next.zeroed(n);
                p[0] = 1;
            },
            "heap-use-after-free")
            << n;
    }
}

}  // namespace
