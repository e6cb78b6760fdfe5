// The edit-operations callback: stored entries, the entry checks and the
// numbering of new and existing access lists, on hand-built native trees.
#include <cstring>
#include <functional>

#include "edit_test.h"

namespace {

using namespace ymaptest;
using vmk::testing::db_create_path;
using vmk::testing::db_reads;

// All entries get the same operation and keep the order of seqs, which matters because new numbers
// are given in edit order. The default empty op leaves the entries without an operation of their
// own.
std::string entries(Model m, const std::vector<std::string> &seqs, const std::string &op = "") {
    std::string s;
    for (const auto &q : seqs) s += entry(m, q, op);
    return s;
}

// The sequence strings are deliberately out of alphabetical order: c, a, b must become 10, 20, 30,
// so a numbering that sorted the entries would show up here. Nothing is stored beforehand, which
// is what makes the list new and starts it at 10 in steps of 10.
TEST_F(EditTest, NewListNumbersTenTwentyThirtyInEditOrder) {
    ASSERT_EQ(
        run(native(Model::v4, access(Model::v4, "acl1", entries(Model::v4, {"c", "a", "b"})))), 0u);
    // Before the call each sequence-number leaf holds the entry's sequence string, not a number.
    // The callback overwrites that text, so an untouched leaf would read "c" here.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"10", "20", "30"}));
    // One listing of the list's own path decides between new and existing; finding nothing there
    // is traced as a new list and is not an error.
    EXPECT_EQ(db_reads(), (std::vector<std::string>{"gl/ipv4-acl/list/acl1/sequencetable/"}));
    EXPECT_TRUE(traced("ymap_add_aces_in_acl_to_q",
                       "Could not obtain dorvan_datalist: New acl dorvan path: "
                       "'gl/ipv4-acl/list/acl1/sequencetable/'"));
    vmk_datatree_node *n =
        find(access_node(), "access-list-entries/access-list-entry/sequence-number");
    EXPECT_TRUE(n->flags & VMK_DATATREE_FLAG_HAS_VALUE);
    EXPECT_EQ(access_node()->op, VMK_DATATREE_OP_MERGE) << "a new list is not replaced";
    // Add-path calls serve to put stored entries back after a renumbering. A new list has none, so
    // the output tree stays empty.
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    // Every step traces under its own name.
    for (const char *f :
         {"ymap_process_edit_config_operations_cb", "ymap_process_edit_acl_and_prefix_list_subtree",
          "ymap_process_edit_config_operations_in_accesses_subtree",
          "ymap_process_edit_config_operations_in_access_subtree",
          "ymap_process_edit_config_operations_in_access_list_entry_subtree",
          "ymap_add_aces_in_acl_to_q", "ymap_add_aces_in_vmk_tree_to_q", "ymap_resequence_acl",
          "ymap_add_seq_num_to_aces_in_vmk_tree", "ymap_set_vmk_ace_seq_num_tag",
          "ymap_add_aces_to_vmk_tree", "ymap_get_vmk_ace_seq_str_tag"}) {
        EXPECT_TRUE(traced(f, "Start")) << f;
        EXPECT_TRUE(traced(f, "End")) << f;
    }
    // The string is traced as it is queued, with its line break as part of the text.
    EXPECT_TRUE(traced("ymap_add_aces_in_vmk_tree_to_q", "Sequence string is: c\n"));
}

// An existing list continues from its last stored number in steps of 1. When that leaves no room,
// the whole list, stored entries first, is numbered afresh from 10 in steps of 10.
TEST_F(EditTest, ExistingListsNumberNewEntriesAfterTheLastStoredOne) {
    struct Case {
        const char *what;
        // The number is kept as text so that spellings such as "0x1e" and "010" reach the callback
        // unchanged. The order matters too, since the last entry yielded is the one that new
        // numbers follow.
        std::vector<std::pair<std::string, std::string>> stored;  // number token, sequence string
        // Tells a list that exists without entries from one that does not exist. The first
        // continues from 0 and gives 1, 2, 3, while a new list would give 10, 20, 30.
        bool exists_empty;
        unsigned fresh;                   // new entries n1, n2, ...
        std::vector<std::string> expect;  // numbers of the new entries
        // nullptr where the trace is not checked. The step is traced as 0 in both outcomes, so it
        // is the overflow part that tells them apart.
        const char *trace;                // detection trace
        // Renumbering has two visible effects, a replace operation on the access node and add-path
        // calls for the stored entries; both are checked against this one flag.
        bool renumbered;
    };
    // Without renumbering the last number counts, not the largest: 30 then 20 gives 21 and 22. The
    // number's base follows its prefix, so 0x1e is 30 and gives 31, and 010 is 8 and gives 9.
    // Renumbering is forced by a first number of 0, by two equal numbers, by 4294967295 + 1
    // wrapping, or by a clash: ten new entries after 20 would take 21 to 30 and meet the stored
    // 30. Then s1 is 10, s2 is 20 and the new ones run from 30 to 120.
    const Case cases[] = {
        {"after 10 and 20",
         {{"10", "s1"}, {"20", "s2"}},
         false,
         2,
         {"21", "22"},
         "Resequencing paramentrs: step: 0, overflow:0",
         false},
        {"existing empty list",
         {},
         true,
         3,
         {"1", "2", "3"},
         "Resequencing paramentrs: step: 0, overflow:0",
         false},
        {"descending: after the last yielded",
         {{"30", "s1"}, {"20", "s2"}},
         false,
         2,
         {"21", "22"},
         "Resequencing paramentrs: step: 0, overflow:0",
         false},
        {"hexadecimal token", {{"0x1e", "s1"}}, false, 1, {"31"}, nullptr, false},
        {"octal token", {{"010", "s1"}}, false, 1, {"9"}, nullptr, false},
        {"largest renumbering bound is no bound here",
         {{"2147483646", "s1"}},
         false,
         1,
         {"2147483647"},
         nullptr,
         false},
        {"first stored 0",
         {{"0", "s1"}, {"10", "s2"}},
         false,
         1,
         {"30"},
         "Resequencing paramentrs: step: 0, overflow:1",
         true},
        {"two stored with one number",
         {{"10", "s1"}, {"10", "s2"}},
         false,
         1,
         {"30"},
         "Resequencing paramentrs: step: 0, overflow:1",
         true},
        {"a new number would wrap past 0xFFFFFFFF",
         {{"4294967295", "s1"}},
         false,
         1,
         {"20"},
         "Resequencing paramentrs: step: 0, overflow:1",
         true},
        {"a new number would meet a stored one",
         {{"30", "s1"}, {"20", "s2"}},
         false,
         10,
         {"30", "40", "50", "60", "70", "80", "90", "100", "110", "120"},
         "Resequencing paramentrs: step: 0, overflow:1",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Stored entries and add-path calls outlive a run, so each case has to start from cleared
        // services; a leftover entry of acl1 would change the last number and with it all the
        // expected ones.
        vmk::testing::reset();
        session->clear_records();
        // The full path is written out here instead of using the overload with a numeric argument,
        // which could not express a hexadecimal or octal token.
        for (const auto &[num, seq] : c.stored)
            store(Model::v4, "gl/ipv4-acl/list/acl1/sequencetable/" + num + "/" + seq);
        // Creates the list's path without an item below it, so the read finds a list but yields
        // nothing.
        if (c.exists_empty) db_create_path("gl/ipv4-acl/list/acl1/sequencetable/");
        std::vector<std::string> seqs;
        // The names n1, n2 and so on never match a stored s1 or s2, so each edited entry needs a
        // number of its own.
        for (unsigned i = 1; i <= c.fresh; ++i) seqs.push_back("n" + std::to_string(i));
        ASSERT_EQ(run(native(Model::v4, access(Model::v4, "acl1", entries(Model::v4, seqs)))), 0u);
        EXPECT_EQ(numbers(), c.expect);
        if (c.trace) {
            EXPECT_TRUE(traced("ymap_detect_ovf_and_step_size", c.trace));
        }
        // The list has to be replaced as a whole once its stored entries change number, as
        // otherwise they would remain under the old numbers beside the new ones.
        EXPECT_EQ(access_node()->op == VMK_DATATREE_OP_REPLACE, c.renumbered);
        EXPECT_EQ(!vmk::testing::add_path_calls().empty(), c.renumbered);
    }
}

// Two stored entries share the number 0, which forces a renumbering. One edited entry is already
// stored and one is new, so the test shows that a renumbered stored entry also gets its new number
// in the edit.
TEST_F(EditTest, RenumberingGivesStoredAndNewEntriesTenApartInQueueOrder) {
    store(Model::v4, "acl1", 0, "s0");
    store(Model::v4, "acl1", 0, "s1");
    ASSERT_EQ(run(native(Model::v4, access(Model::v4, "acl1",
                                           entry(Model::v4, "s1") + entry(Model::v4, "n1")))),
              0u);
    // s1 keeps its place among the stored entries: s0 10, s1 20, n1 30.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"20", "30"}));
    EXPECT_EQ(access_node()->op, VMK_DATATREE_OP_REPLACE);
    // The operation and the flag that says one is present are separate fields, so a replace set
    // without the flag would go unnoticed if op alone were checked.
    EXPECT_TRUE(access_node()->flags & VMK_DATATREE_FLAG_HAS_OP);
}

// Stored numbers 0 and 5 leave no room; only a list that stays is
// renumbered, replaced and given its stored entries back.
TEST_F(EditTest, DeletedAccessListIsNeverRenumbered) {
    // Stored are a at 0 and b at 5, and the edit names b alone. If the list stays, a becomes 10
    // and b 20; if the list is deleted or removed, b keeps 5 and nothing is added back.
    struct Case {
        const char *list_op;  // nullptr: none of its own
        const char *entry_op;
        // The operation expected on the access node after the call: a delete or remove is kept as
        // it was, while merge, replace or none at all turns into replace.
        uint32_t access_op;
        std::vector<std::string> numbers;
        bool readds;
    };
    // The operation of the list decides, not that of the entry. A merge entry in a deleted list
    // still leaves the list alone, and a delete entry in a list without an operation still has it
    // renumbered.
    const Case cases[] = {
        {"delete", nullptr, VMK_DATATREE_OP_DELETE, {"5"}, false},
        {"remove", nullptr, VMK_DATATREE_OP_REMOVE, {"5"}, false},
        {"delete", "merge", VMK_DATATREE_OP_DELETE, {"5"}, false},
        {"merge", nullptr, VMK_DATATREE_OP_REPLACE, {"20"}, true},
        {"replace", nullptr, VMK_DATATREE_OP_REPLACE, {"20"}, true},
        {nullptr, "delete", VMK_DATATREE_OP_REPLACE, {"20"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list_op ? c.list_op : "no list op") + ", entry " +
                     (c.entry_op ? c.entry_op : "inherits"));
        vmk::testing::reset();
        session->clear_records();
        store(Model::v4, "acl1", 0, "a");
        store(Model::v4, "acl1", 5, "b");
        std::string xml =
            access(Model::v4, "acl1", entry(Model::v4, "b", c.entry_op ? c.entry_op : ""));
        // The text made by access() starts with "<access>", which is 8 characters long, so this
        // swaps exactly the opening tag for one with an operation attribute.
        if (c.list_op)
            xml.replace(0, 8, std::string("<access nc:operation=\"") + c.list_op + "\">");
        vmk_datatree_node *r = load(native(Model::v4, xml));
        // With no operation in the XML the flag is cleared by hand, so that the callback meets an
        // access node that carries none. The op field itself is left as loaded.
        if (!c.list_op) find(r, "accesses/access")->flags &= ~VMK_DATATREE_FLAG_HAS_OP;
        ASSERT_EQ(run_root(r), 0u);
        EXPECT_EQ(access_node()->op, c.access_op);
        EXPECT_EQ(numbers(), c.numbers);
        // Entry a is not in the edit, so a replaced list would lose it unless the callback writes
        // it to the output tree. That is why add-path calls are expected exactly where the list is
        // replaced.
        EXPECT_EQ(!vmk::testing::add_path_calls().empty(), c.readds) << "stored entry a added back";
        // The overflow is detected in all the cases, also for a list that is deleted. The list's
        // operation changes what is done about it, not whether it is found.
        EXPECT_TRUE(traced("ymap_detect_ovf_and_step_size",
                           "Resequencing paramentrs: step: 0, overflow:1"));
        EXPECT_TRUE(errors().empty());
    }
}

// The number is the first text after the list's own prefix and the
// sequence string all that follows, whatever "/" the name or string holds.
TEST_F(EditTest, ItemPathsSplitAfterTheListsOwnPrefix) {
    // Every case keeps to numbers with room after them, so a result other than the stored number
    // means that the item's path was split in the wrong place.
    struct Case {
        const char *what;
        std::string list;
        std::vector<std::pair<uint32_t, std::string>> stored;
        std::vector<std::string> edited;  // merged, in this order
        std::vector<std::string> numbers;
    };
    // For the list "x/sequencetable/7" an item's path is
    // gl/ipv4-acl/list/x/sequencetable/7/sequencetable/10/r1. Splitting at the first
    // "sequencetable" would read 7 as the number; cutting off the list's known prefix gives 10 and
    // r1. In the case with slashes in the strings, "x//y/" must be taken whole, so the edit order
    // gives 20, 30 and 10, and n1 follows the last stored 30 with 31.
    const Case cases[] = {
        {"name with a slash", "a/b", {{10, "r1"}}, {"r1", "n1"}, {"10", "11"}},
        {"name of slashes only", "/", {{10, "r1"}}, {"r1", "n1"}, {"10", "11"}},
        {"name ending in sequencetable",
         "x/sequencetable/7",
         {{10, "r1"}},
         {"r1", "n1"},
         {"10", "11"}},
        {"sequence strings with slashes",
         "acl1",
         {{10, "r/1"}, {20, "x//y/"}, {30, "/"}},
         {"x//y/", "/", "r/1", "n1"},
         {"20", "30", "10", "31"}},
        {"sequence string of 64 characters with slashes",
         "acl1",
         {{10, std::string(32, '/') + std::string(32, 'q')}},
         {std::string(32, '/') + std::string(32, 'q')},
         {"10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vmk::testing::reset();
        session->clear_records();
        for (const auto &[num, seq] : c.stored) store(Model::v4, c.list, num, seq);
        std::string xml;
        for (const auto &e : c.edited) xml += entry(Model::v4, e);
        ASSERT_EQ(run(native(Model::v4, access(Model::v4, c.list, xml))), 0u) << errors().size();
        // If a stored string were split wrongly, the edited r1 would not be found and would take
        // 11 as a new entry, instead of its stored 10.
        EXPECT_EQ(numbers(), c.numbers);
        EXPECT_EQ(access_node()->op, VMK_DATATREE_OP_MERGE) << "not renumbered";
        EXPECT_TRUE(vmk::testing::add_path_calls().empty());
        // A stored entry is found again: a create of it is refused.
        session->clear_records();
        EXPECT_EQ(run(native(Model::v4, access(Model::v4, c.list,
                                               entry(Model::v4, c.stored[0].second, "create")))),
                  VMK_MAP_ERR_BAD_REQUEST);
    }
}

// The outcome depends on two things, the entry's operation and whether its sequence string is
// stored. The list always holds one entry, s1 at 10, while s9 is never stored.
TEST_F(EditTest, DecisionTableByOperationAndStoredEntry) {
    struct Case {
        const char *op;
        const char *seq;
        uint32_t status;
        const char *number;  // on success
        const char *error;   // on refusal
    };
    // Two of the pairs are refused: create on a stored string and delete on one that is not.
    // Remove differs from delete by accepting a missing string, and the entry then gets 0. Merge,
    // replace and create on s9 take the next number, 10 + 1 = 11, and an operation accepted on s1
    // gets the stored 10, also when it deletes the entry.
    const Case cases[] = {
        {"create", "s1", VMK_MAP_ERR_BAD_REQUEST, nullptr,
         "User performed 'create' on existent node 's1'"},
        {"delete", "s9", VMK_MAP_ERR_BAD_REQUEST, nullptr,
         "User performed 'delete' on inexistent node 's9'"},
        {"merge", "s1", 0, "10", nullptr},
        {"replace", "s1", 0, "10", nullptr},
        {"delete", "s1", 0, "10", nullptr},
        {"remove", "s1", 0, "10", nullptr},
        {"remove", "s9", 0, "0", nullptr},
        {"merge", "s9", 0, "11", nullptr},
        {"replace", "s9", 0, "11", nullptr},
        {"create", "s9", 0, "11", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.seq);
        vmk::testing::reset();
        session->clear_records();
        store(Model::v4, "acl1", 10, "s1");
        uint32_t st =
            run(native(Model::v4, access(Model::v4, "acl1", entry(Model::v4, c.seq, c.op))));
        EXPECT_EQ(st, c.status);
        if (c.error) {
            // A refusal gives two lines, first the reason from the entry check and then the line
            // of the step that called it. The order is part of what is compared.
            EXPECT_EQ(errors(),
                      (std::vector<std::string>{c.error, "Could not add VMK operations to list"}));
            // A refusal marks the failing path once but sets no error tag.
            EXPECT_EQ(vmk::testing::error_path_marks(), 1u);
            EXPECT_EQ(session->state()->err_tag, nullptr);
            EXPECT_EQ(numbers(), (std::vector<std::string>{c.seq})) << "the leaf is left alone";
        } else {
            EXPECT_TRUE(errors().empty());
            EXPECT_EQ(numbers(), (std::vector<std::string>{c.number}));
        }
    }
}

// Both checks also work without anything in the database. What counts as existent is the queue,
// which holds stored entries as well as the entries of this edit handled so far.
TEST_F(EditTest, NewListRefusesEveryDeleteAndSecondCreateOfOneString) {
    EXPECT_EQ(
        run(native(Model::v4, access(Model::v4, "acl1",
                                     entry(Model::v4, "a") + entry(Model::v4, "b", "delete")))),
        VMK_MAP_ERR_BAD_REQUEST);
    EXPECT_TRUE(has_error("User performed 'delete' on inexistent node 'b'"));

    // Clears the recorded errors so that the next check cannot be met by the first refusal. The
    // second edit uses another list name, again one that is not stored.
    session->clear_records();
    // The second entry of one sequence string finds the first one queued.
    EXPECT_EQ(
        run(native(Model::v4, access(Model::v4, "acl2",
                                     entry(Model::v4, "a") + entry(Model::v4, "a", "create")))),
        VMK_MAP_ERR_BAD_REQUEST);
    EXPECT_TRUE(has_error("User performed 'create' on existent node 'a'"));
}

// The entries are numbered in the order of the edit. An insert attribute is checked for validity
// and can fail the call.
TEST_F(EditTest, InsertAttributeIsOnlyValidated) {
    vmk_datatree_node *r =
        load(native(Model::v4, access(Model::v4, "acl1", entries(Model::v4, {"a", "b"}))));
    ASSERT_EQ(run_root(r), 0u);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"10", "20"}));

    session->clear_records();
    r = load(native(Model::v4, access(Model::v4, "acl1", entries(Model::v4, {"a", "b"}))));
    // The invalid attribute sits on the second entry, so the failure comes after the first one has
    // been accepted.
    vmk_datatree_node *second = &find(r, "accesses/access/access-list-entries")->children[1];
    vmk::testing::set_insert_attribute_invalid(second, true);
    EXPECT_EQ(run_root(r), VMK_MAP_ERR_FAILED);
    EXPECT_EQ(errors(),
              (std::vector<std::string>{"Invalid insert attribute passed. Error:Operation failed",
                                        "Could not add VMK operations to list"}));
    // Unlike a refused create or delete, an invalid insert attribute marks no error path.
    EXPECT_EQ(vmk::testing::error_path_marks(), 0u);
}

// Each list needs its own path, queue and decision. For the first list the stored 0 forces
// renumbering, with s0 at 10 and a at 20; the second has room after 10, so b gets 11. Entries left
// in the queue from the first list would change the second one's numbers.
TEST_F(EditTest, TwoAccessListsReadTheirOwnPathsAndOnlyTheRenumberedOneIsReplaced) {
    store(Model::v4, "first", 0, "s0");
    store(Model::v4, "second", 10, "t0");
    ASSERT_EQ(run(native(Model::v4, access(Model::v4, "first", entry(Model::v4, "a")) +
                                        access(Model::v4, "second", entry(Model::v4, "b")))),
              0u);
    EXPECT_EQ(db_reads(), (std::vector<std::string>{"gl/ipv4-acl/list/first/sequencetable/",
                                                    "gl/ipv4-acl/list/second/sequencetable/"}));
    EXPECT_EQ(numbers(0), (std::vector<std::string>{"20"}));
    EXPECT_EQ(numbers(1), (std::vector<std::string>{"11"}));
    EXPECT_EQ(access_node(0)->op, VMK_DATATREE_OP_REPLACE);
    EXPECT_EQ(access_node(1)->op, VMK_DATATREE_OP_MERGE);
}

// The delete of an entry that is not stored fails the first list, and its status becomes that of
// the call.
TEST_F(EditTest, FailingAccessListStopsTheOnesAfterIt) {
    ASSERT_EQ(run(native(Model::v4, access(Model::v4, "first", entry(Model::v4, "a", "delete")) +
                                        access(Model::v4, "second", entry(Model::v4, "b")))),
              VMK_MAP_ERR_BAD_REQUEST);
    // One read means that the second list was never looked up.
    EXPECT_EQ(db_reads().size(), 1u);
    // The second list's leaf still holds its sequence string, so nothing in it was numbered.
    EXPECT_EQ(numbers(1), (std::vector<std::string>{"b"}));
}

TEST_F(EditTest, Ipv6AndEthernetListsAreNumberedLikeIpv4) {
    for (Model m : {Model::v6, Model::es}) {
        SCOPED_TRACE(root_tag(m));
        vmk::testing::reset();
        session->clear_records();
        // There is no entry in the database for L yet, so this run takes the path of a new list.
        ASSERT_EQ(run(native(m, access(m, "L", entries(m, {"a", "b"})))), 0u);
        EXPECT_EQ(numbers(), (std::vector<std::string>{"10", "20"}));
        EXPECT_EQ(db_reads(), (std::vector<std::string>{std::string("gl/") + afi(m) +
                                                        "/list/L/sequencetable/"}));
        session->clear_records();
        // There is no reset since the run above, which gave b the number 20. That b now gets 11
        // shows that the run changed the tree alone and stored nothing; the a stored here is what
        // makes the list an existing one.
        store(m, "L", 10, "a");
        ASSERT_EQ(run(native(m, access(m, "L", entries(m, {"a", "b"})))), 0u);
        EXPECT_EQ(numbers(), (std::vector<std::string>{"10", "11"}));
    }
    // The IPv6 model may carry the leaf under the common name as well.
    vmk::testing::reset();
    std::string v6 =
        "<access-list-entry><sequence-str>x</sequence-str>"
        "<sequence-number>x</sequence-number></access-list-entry>";
    ASSERT_EQ(run(native(Model::v6, access(Model::v6, "L", v6))), 0u);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"10"}));
    // Other models know only "sequence-str".
    std::string v4 =
        "<access-list-entry><sequence_str>x</sequence_str>"
        "<sequence-number>x</sequence-number></access-list-entry>";
    // For IPv4 the spelling with an underscore is an unknown leaf, so the sequence string counts
    // as missing and the call fails.
    EXPECT_EQ(run(native(Model::v4, access(Model::v4, "L", v4))), VMK_MAP_ERR_FAILED);
    EXPECT_TRUE(has_error("Invalid (NULL) sequence string in subtree!"));
}

// An edit without access lists, or with lists that have no access-list-entries node, succeeds
// without a database read. This differs from a list whose access-list-entries node is there but
// empty, which is an error.
TEST_F(EditTest, NothingToNumberReadsNothing) {
    EXPECT_EQ(run(native(Model::es, "")), 0u);
    EXPECT_EQ(run(native(Model::v4, "<access><access-list-name>a</access-list-name></access>")),
              0u);
    EXPECT_EQ(run(native(Model::v6, "<access/>")), 0u);
    EXPECT_TRUE(db_reads().empty());
}

TEST_F(EditTest, SequenceStringsUpToSixtyFourCharacters) {
    std::string s64(64, 'q'), s65(65, 'q');
    // 64 characters is the longest string allowed. Were it cut on being queued, the edited entry
    // would not match it and would get 11 instead of the stored 10.
    store(Model::v4, "acl1", 10, s64);
    ASSERT_EQ(run(native(Model::v4, access(Model::v4, "acl1", entry(Model::v4, s64, "merge")))),
              0u);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"10"})) << "stored whole, found again";
}

// The leaves point to their number texts, so each text needs storage of its own that lasts beyond
// the call. A single buffer used for all numbers would leave every leaf showing the last one.
TEST_F(EditTest, NumberTextsBelongToTheirLeavesAndOutliveTheCall) {
    ASSERT_EQ(run(native(Model::v4, access(Model::v4, "acl1", entries(Model::v4, {"a", "b"})))),
              0u);
    vmk_datatree_node *e = find(access_node(), "access-list-entries");
    const char *t0 = find(&e->children[0], "sequence-number")->value;
    const char *t1 = find(&e->children[1], "sequence-number")->value;
    EXPECT_NE(t0, t1);
    // The next run replaces the fixture's root, so the first tree is kept here to be looked at
    // again afterwards.
    vmk_datatree_node *first = root;
    // Another edit leaves the first tree's texts as they were.
    ASSERT_EQ(
        run(native(Model::v4, access(Model::v4, "acl2", entries(Model::v4, {"x", "y", "z"})))), 0u);
    EXPECT_STREQ(t0, "10");
    EXPECT_STREQ(t1, "20");
    // Compares the pointers and not the texts: the leaf has to go on using the very text it was
    // given, not a copy made later.
    EXPECT_EQ(
        find(first, "accesses/access/access-list-entries/access-list-entry/sequence-number")->value,
        t0);
}

// ---- bad input -------------------------------------------------------------------

struct BadCase {
    // Names the case in the trace of a failing check.
    const char *what;
    std::string xml;
    // Runs after the XML is loaded and before the callback, to damage the tree or to set up the
    // database. It is null where the XML itself is already what the case needs.
    std::function<void(EditTest &, vmk_datatree_node *)> prepare;
    uint32_t status;
    // The complete list of error lines in the order they are reported, so an extra or missing line
    // fails the case as well.
    std::vector<std::string> errors;
    unsigned marks;
    // Shows how far the call came: false means that it had to stop before a database read was
    // recorded.
    bool reads_db;
};

// Runs the callback on broken input and then checks three things: the reported failure, that
// everything taken during the call was released, and that a following good edit is numbered as if
// the failed one had never happened.
class EditBadInput : public EditTest {
protected:
    // A failed call leaves nothing behind: the next one starts with an
    // empty queue (a stale entry would number or refuse differently).
    void expect_fresh_start() {
        // The injected failures stay in force until they are cleared and would also hit the good
        // edit below. They are cleared one by one instead of by reset(), which would also wipe
        // whatever the failed call left behind.
        vmk::testing::db_fail_wrapper(std::nullopt);
        vmk::testing::db_fail_find(std::nullopt);
        vmk::testing::db_fail_next(0, 0);
        vmk::testing::fail_backend_session(false);
        vmk::testing::fail_dorvan_conn(false);
        session->clear_records();
        // The list "fresh" is not stored by any case, so it has to come out as new with 10 and 20.
        // The create on s2 adds a second check, since it is refused if that string is still
        // queued.
        ASSERT_EQ(run(native(Model::v4,
                             access(Model::v4, "fresh",
                                    entry(Model::v4, "s1") + entry(Model::v4, "s2", "create")))),
                  0u);
        EXPECT_EQ(numbers(), (std::vector<std::string>{"10", "20"}));
    }
    // The order matters: reset() comes before prepare, which may store items or inject failures,
    // and everything recorded is compared before the fresh edit clears the records.
    void check(const BadCase &c) {
        SCOPED_TRACE(c.what);
        vmk::testing::reset();
        session->clear_records();
        vmk_datatree_node *r = load(c.xml);
        if (c.prepare) c.prepare(*this, r);
        EXPECT_EQ(run_root(r), c.status);
        EXPECT_EQ(errors(), c.errors);
        EXPECT_EQ(vmk::testing::error_path_marks(), c.marks);
        EXPECT_EQ(!db_reads().empty(), c.reads_db);
        // Queue elements, decoded records and the open database listing are three separate
        // resources. Each has to be back at zero on every way out, including failures halfway
        // through a listing.
        EXPECT_EQ(vmk::testing::queued_elements(), 0u);
        EXPECT_EQ(vmk::testing::bag_live_indirections(), 0u);
        EXPECT_EQ(vmk::testing::db_open_datalists(), 0u);
        expect_fresh_start();
    }
};

vmk_datatree_node *entries_of(vmk_datatree_node *r) {
    return find(r, "accesses/access/access-list-entries");
}

// The tree is checked from the top down, so a fault above the entries is reported before the
// database is touched. A fault within an entry shows up after the stored entries were read, and
// brings a second line from the step that was running.
TEST_F(EditBadInput, TreesNotShapedAsRequired) {
    // A well-formed edit for the cases whose fault cannot be written in XML, such as a cleared
    // flag, a missing tag or a child count without children.
    const std::string ok = native(Model::v4, access(Model::v4, "acl1", entry(Model::v4, "a")));
    const std::string invalid = "Invalid output datatree passed!";
    // A name of 230 bytes is too long because the path adds "gl/ipv4-acl/list/" with 17 and
    // "/sequencetable/" with 15 bytes, 262 in all against 256. The message shows the first 64
    // bytes and the full length. For entries, "Could not add VMK operations to list" comes from
    // the step that queues them and "Could not add aces to VMK tree" from the later one that
    // writes the numbers, so an operation of 7 gets through the first step and is refused in the
    // second.
    const std::vector<BadCase> cases = {
        {"model root not valid",
         ok,
         [](EditTest &, vmk_datatree_node *r) { r->flags &= ~VMK_DATATREE_FLAG_VALID; },
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"unknown model root",
         "<ipv4-acl xmlns=\"urn:x\"><accesses/></ipv4-acl>",
         nullptr,
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"model root without tag",
         ok,
         [](EditTest &, vmk_datatree_node *r) { r->tag = nullptr; },
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"model root with two children",
         "<es-acl xmlns=\"" ZARVIK_ES_ACL_CFG_NS "\"><accesses/><accesses/></es-acl>",
         nullptr,
         VMK_MAP_ERR_FAILED,
         {"Failed to get subtrees!"},
         0,
         false},
        {"model root without children",
         "<es-acl xmlns=\"" ZARVIK_ES_ACL_CFG_NS "\"/>",
         nullptr,
         VMK_MAP_ERR_FAILED,
         {"Failed to get subtrees!"},
         0,
         false},
        {"accesses misnamed",
         "<es-acl xmlns=\"" ZARVIK_ES_ACL_CFG_NS "\"><access/></es-acl>",
         nullptr,
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"accesses not valid",
         ok,
         [](EditTest &, vmk_datatree_node *r) {
             // The node keeps its tag and its children; losing the valid flag alone is enough to
             // have it refused.
             find(r, "accesses")->flags &= ~VMK_DATATREE_FLAG_VALID;
         },
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"accesses children missing",
         ok,
         [](EditTest &, vmk_datatree_node *r) { find(r, "accesses")->children = nullptr; },
         VMK_MAP_ERR_FAILED,
         {"Failed to get subtrees!"},
         0,
         false},
        {"access misnamed",
         native(Model::v4, "<acces><access-list-name>a</access-list-name></acces>"),
         nullptr,
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"access without tag",
         ok,
         [](EditTest &, vmk_datatree_node *r) { find(r, "accesses")->children[0].tag = nullptr; },
         VMK_MAP_ERR_FAILED,
         {"Tag name is not available!"},
         0,
         false},
        {"child of access without tag",
         ok,
         [](EditTest &, vmk_datatree_node *r) {
             // The children of access are searched by tag for the name and the entries, so one
             // without a tag stops the call even though the rest is complete.
             find(r, "accesses/access")->children[0].tag = nullptr;
         },
         VMK_MAP_ERR_FAILED,
         {"Tag name is not available!"},
         0,
         false},
        {"access list without a name",
         native(Model::v4, access(Model::v4, "", entry(Model::v4, "a"))),
         nullptr,
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"name leaf without value",
         native(Model::v4, "<access><access-list-name/><access-list-entries>" +
                               entry(Model::v4, "a") + "</access-list-entries></access>"),
         nullptr,
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"name too long for the path",
         native(Model::v4, access(Model::v4, std::string(230, 'n'), entry(Model::v4, "a"))),
         nullptr,
         VMK_MAP_ERR_FAILED,
         {"Access list name '" + std::string(64, 'n') +
              "...' (230 bytes) does not fit the 256-byte database path.",
          invalid},
         0,
         false},
        {"IPv6 list named by the IPv4 key leaf",
         native(Model::v6, "<access><access-list-name>a</access-list-name><access-list-entries>" +
                               entry(Model::v6, "a") + "</access-list-entries></access>"),
         nullptr,
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"entries without children",
         native(Model::v4, access(Model::v4, "acl1", "")),
         nullptr,
         VMK_MAP_ERR_FAILED,
         {invalid},
         0,
         false},
        {"entries children missing",
         ok,
         [](EditTest &, vmk_datatree_node *r) { entries_of(r)->children = nullptr; },
         VMK_MAP_ERR_FAILED,
         {"Failed to get subtrees!"},
         0,
         false},
        {"entry without sequence string",
         native(
             Model::v4,
             access(Model::v4, "acl1",
                    "<access-list-entry><sequence-number>x</sequence-number></access-list-entry>")),
         nullptr,
         VMK_MAP_ERR_FAILED,
         {"Invalid (NULL) sequence string in subtree!", "Could not add VMK operations to list"},
         0,
         true},
        {"sequence string of 65 characters",
         native(Model::v4, access(Model::v4, "acl1", entry(Model::v4, std::string(65, 'q')))),
         nullptr,
         VMK_MAP_ERR_FAILED,
         {"Sequence string is longer than 64 characters: '" + std::string(64, 'q') +
              "...' (65 bytes)",
          "Could not add VMK operations to list"},
         0,
         true},
        {"entry child without tag",
         ok,
         [](EditTest &, vmk_datatree_node *r) {
             // Three lines, one for each level: the search meets a child without a tag, its caller
             // is left without a sequence string, and the step that queues entries gives up.
             entries_of(r)->children[0].children[0].tag = nullptr;
         },
         VMK_MAP_ERR_FAILED,
         {"Tag name is not available", "Invalid (NULL) sequence string in subtree!",
          "Could not add VMK operations to list"},
         0,
         true},
        {"other child among the entries",
         native(Model::v4, access(Model::v4, "acl1", entry(Model::v4, "a") + "<remark>x</remark>")),
         nullptr,
         VMK_MAP_ERR_FAILED,
         {invalid, "Could not add aces to VMK tree"},
         0,
         true},
        {"operation above remove",
         ok,
         [](EditTest &, vmk_datatree_node *r) { entries_of(r)->children[0].op = 7; },
         VMK_MAP_ERR_FAILED,
         {invalid, "Could not add aces to VMK tree"},
         0,
         true},
    };
    for (const BadCase &c : cases) check(c);
}

TEST_F(EditBadInput, NullArgumentsAndMissingModelRoot) {
    vmk_datatree_node *r =
        load(native(Model::v4, access(Model::v4, "acl1", entry(Model::v4, "a"))));
    // The callback expects a node above the model root. It is built by hand here, as the cases
    // need variants of it that a loaded tree would not have.
    vmk_datatree_node top{};
    top.children = r;
    top.child_count = 1;
    top.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_CHILDREN;
    // The callback is called directly and not through run(), so that each argument can be made
    // null on its own.
    auto cb = fn<edit_cb>(kEditCb);
    struct Case {
        const char *what;
        void *arg2;
        vmk_datatree_node *root;
        uint32_t status;
        const char *error;
        unsigned marks;
    };
    // Valid but without the children flag and with a count of 0, which is refused as an invalid
    // argument.
    vmk_datatree_node childless{};
    childless.flags = VMK_DATATREE_FLAG_VALID;
    // The flag and the count still promise one child while the pointer is null. This gets past the
    // argument check and fails when the children are fetched, so the status is different and no
    // path is marked.
    vmk_datatree_node broken = top;
    broken.children = nullptr;
    const Case cases[] = {
        {"no second argument", nullptr, &top, VMK_MAP_ERR_INVALID_ARG, "Invalid arguments passed!",
         1},
        {"no root", session->out(), nullptr, VMK_MAP_ERR_INVALID_ARG, "Invalid arguments passed!",
         1},
        {"root without children", session->out(), &childless, VMK_MAP_ERR_INVALID_ARG,
         "Invalid arguments passed!", 1},
        {"root children missing", session->out(), &broken, VMK_MAP_ERR_FAILED,
         "Failed to get subtrees!", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        session->clear_records();
        // There is no reset between these cases and the count of marks keeps growing, so the
        // difference is compared.
        unsigned before = vmk::testing::error_path_marks();
        EXPECT_EQ(cb(session->ctx(), c.arg2, c.root), c.status);
        EXPECT_EQ(errors(), (std::vector<std::string>{c.error}));
        EXPECT_EQ(vmk::testing::error_path_marks() - before, c.marks);
    }
    // The callback's own argument refusal is not followed by "End".
    session->clear_records();
    cb(session->ctx(), nullptr, &top);
    EXPECT_FALSE(traced("ymap_process_edit_config_operations_cb", "End"));
}

// Only the sequence string is set, which is enough for a record that can be encoded. The caller
// owns the result.
vmk::testing::BagRecord *record_of(Model m, const std::string &seq) {
    auto *r = new vmk::testing::BagRecord(descriptor(m));
    std::string err;
    r->set("SequenceStr", seq, err);
    return r;
}

// Gives the bytes of a valid record as the database holds them, for cases that put a good record
// under an odd path or damage it afterwards.
std::vector<uint8_t> encoded(Model m, const std::string &seq) {
    std::unique_ptr<vmk::testing::BagRecord> r(record_of(m, seq));
    return r->encode();
}

// Follows the reading of stored entries through its stages: session, connection, listing,
// splitting of the item's path and decoding of the record. Whatever the stage, its status is
// passed up unchanged and becomes the result of the call.
TEST_F(EditBadInput, DatabaseAndRecordFailures) {
    const std::string xml = native(Model::v4, access(Model::v4, "acl1", entry(Model::v4, "a")));
    const std::string path = "gl/ipv4-acl/list/acl1/sequencetable/";
    // One line for each of the three texts the long path lacks.
    const std::string token_line = "Invalid (NULL) token received when parsing path:gl/ipv4-acl/"
                                   "list/a\\nb" + std::string(44, 'c') + "... (320 bytes)";
    // Builds the last line of every case here, reported by the step that started the listing. It
    // repeats the status in hexadecimal and as text.
    auto dorvan = [](uint32_t st, const std::string &text) {
        // The longest text used here is 46 characters, which makes a line of at most 108, so
        // nothing is cut.
        char buf[160];
        std::snprintf(buf, sizeof buf, "Dorvan datalist()/datalist_next() returned error: 0x%x, %s",
                      st, text.c_str());
        return std::string(buf);
    };
    // Puts a good item ahead of the bad one, so that the call fails with an entry already queued
    // and has something to release.
    auto good_first = [path](EditTest &t) { t.store(Model::v4, path + "10/g1"); };
    const std::vector<BadCase> cases = {
        {"no backend session",
         xml,
         [](EditTest &, vmk_datatree_node *) { vmk::testing::fail_backend_session(true); },
         VMK_MAP_ERR_FAILED,
         {"Backend session not found (NULL)!", dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         false},
        {"no database connection",
         xml,
         [](EditTest &, vmk_datatree_node *) { vmk::testing::fail_dorvan_conn(true); },
         VMK_MAP_ERR_FAILED,
         {"Dorvan connection handle not found (NULL)!",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         false},
        {"the timed read fails by itself",
         xml,
         [](EditTest &, vmk_datatree_node *) {
             // Fails the read before it is recorded, so reads_db is false, whereas a failure while
             // finding the data comes after that point. The two give the same line apart from the
             // error text.
             vmk::testing::db_fail_wrapper(DORVAN_ERR_INTERNAL);
         },
         DORVAN_ERR_INTERNAL,
         {"dorvan_wrapper_datalist failed: path:" + path + ", error:Dorvan: internal error\n",
          dorvan(DORVAN_ERR_INTERNAL, "Dorvan: internal error")},
         0,
         false},
        {"find-data fails",
         xml,
         [](EditTest &, vmk_datatree_node *) { vmk::testing::db_fail_find(DORVAN_ERR_NO_MEMORY); },
         DORVAN_ERR_NO_MEMORY,
         {"dorvan_wrapper_datalist failed: path:" + path + ", error:Dorvan: out of memory\n",
          dorvan(DORVAN_ERR_NO_MEMORY, "Dorvan: out of memory")},
         0,
         true},
        {"next item fails after one was queued",
         xml,
         [=](EditTest &t, vmk_datatree_node *) {
             good_first(t);
             t.store(Model::v4, path + "20/g2");
             // The failure is set for the second step of the listing, which leaves g1 queued and
             // the listing open when it strikes.
             vmk::testing::db_fail_next(2, DORVAN_ERR_INTERNAL);
         },
         DORVAN_ERR_INTERNAL,
         {"dorvan_datalist_next failed: Dorvan: internal error\n",
          dorvan(DORVAN_ERR_INTERNAL, "Dorvan: internal error")},
         0,
         true},
        {"item path with six tokens",
         xml,
         [=](EditTest &t, vmk_datatree_node *) {
             good_first(t);
             // The path ends after the number: gl, ipv4-acl, list, acl1, sequencetable and 20 are
             // there, and the one missing text, the sequence string, gives one line.
             vmk::testing::db_put(path + "20", encoded(Model::v4, "x"));
         },
         VMK_MAP_ERR_FAILED,
         {"Invalid (NULL) token received when parsing path:" + path + "20",
          "Could not extract afi/seq_str/seq_num from dorvan path:'" + path +
              "20', Error:'Operation failed'\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
        {"item path of another list",
         xml,
         [=](EditTest &t, vmk_datatree_node *) {
             good_first(t);
             // Makes the listing of acl1 yield an item whose own path names acl2. All seven texts
             // are there, but the path does not start with this list's prefix, so number and
             // string are not taken from it.
             vmk::testing::db_put_listed(path, "gl/ipv4-acl/list/acl2/sequencetable/20/g2",
                                         encoded(Model::v4, "g2"));
         },
         VMK_MAP_ERR_FAILED,
         {"Invalid (NULL) token received when parsing "
          "path:gl/ipv4-acl/list/acl2/sequencetable/20/g2",
          "Could not extract afi/seq_str/seq_num from dorvan path:'gl/ipv4-acl/list/acl2/"
          "sequencetable/20/g2', Error:'Operation failed'\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
        {"item path without sequence string after the number",
         xml,
         [=](EditTest &, vmk_datatree_node *) {
             // The separator after the number is there but nothing follows it; an empty sequence
             // string is treated like a missing one.
             vmk::testing::db_put_listed(path, path + "20/", encoded(Model::v4, "g2"));
         },
         VMK_MAP_ERR_FAILED,
         {"Invalid (NULL) token received when parsing path:" + path + "20/",
          "Could not extract afi/seq_str/seq_num from dorvan path:'" + path +
              "20/', Error:'Operation failed'\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
        // The database path is a stored text: cut and escaped in its lines.
        {"item path of another list, long and with a line break",
         xml,
         [=](EditTest &t, vmk_datatree_node *) {
             good_first(t);
             // The path has four of the seven texts, hence three lines. It is 20 bytes up to the
             // "b", counting the line break as one, plus 300, which makes 320; the message keeps
             // 64 of them, so 44 of the c are left.
             vmk::testing::db_put_listed(path, "gl/ipv4-acl/list/a\nb" + std::string(300, 'c'),
                                         encoded(Model::v4, "g2"));
         },
         VMK_MAP_ERR_FAILED,
         {token_line, token_line, token_line,
          "Could not extract afi/seq_str/seq_num from dorvan path:'gl/ipv4-acl/list/a\\nb" +
              std::string(44, 'c') + "...' (320 bytes), Error:'Operation failed'\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
        {"item path without number",
         xml,
         [=](EditTest &, vmk_datatree_node *) {
             // The path has two separators in a row, so the text where the number belongs is empty
             // and is not skipped in favour of g2.
             vmk::testing::db_put_listed(path, path + "/g2", encoded(Model::v4, "g2"));
         },
         VMK_MAP_ERR_FAILED,
         {"Invalid (NULL) token received when parsing path:" + path + "/g2",
          "Could not extract afi/seq_str/seq_num from dorvan path:'" + path +
              "/g2', Error:'Operation failed'\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
        {"item of a list named with a slash, without sequence string",
         native(Model::v4, access(Model::v4, "a/b", entry(Model::v4, "a"))),
         [=](EditTest &, vmk_datatree_node *) {
             // Seven texts between separators, but no sequence string.
             vmk::testing::db_put("gl/ipv4-acl/list/a/b/sequencetable/10", encoded(Model::v4, "x"));
         },
         VMK_MAP_ERR_FAILED,
         {"Invalid (NULL) token received when parsing path:gl/ipv4-acl/list/a/b/sequencetable/10",
          "Could not extract afi/seq_str/seq_num from dorvan path:'gl/ipv4-acl/list/a/b/"
          "sequencetable/10', Error:'Operation failed'\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
        {"item path with two tokens",
         xml,
         [=](EditTest &, vmk_datatree_node *) {
             // Two of the seven texts are there, so the line about a missing one comes five times
             // before the error for the path as a whole.
             vmk::testing::db_put_listed(path, "gl/ipv4-acl", encoded(Model::v4, "x"));
         },
         VMK_MAP_ERR_FAILED,
         {"Invalid (NULL) token received when parsing path:gl/ipv4-acl",
          "Invalid (NULL) token received when parsing path:gl/ipv4-acl",
          "Invalid (NULL) token received when parsing path:gl/ipv4-acl",
          "Invalid (NULL) token received when parsing path:gl/ipv4-acl",
          "Invalid (NULL) token received when parsing path:gl/ipv4-acl",
          "Could not extract afi/seq_str/seq_num from dorvan path:'gl/ipv4-acl', Error:'Operation "
          "failed'\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
        {"item path with one token",
         xml,
         [=](EditTest &, vmk_datatree_node *) { vmk::testing::db_put_listed(path, "gl", {}); },
         VMK_MAP_ERR_FAILED,
         {"Could not extract afi/seq_str/seq_num from dorvan path:'gl', Error:'Operation failed'\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
        {"undecodable record",
         xml,
         [=](EditTest &t, vmk_datatree_node *) {
             good_first(t);
             // The path is in order, so the failure comes from the decoder, and the decoder's own
             // status is returned instead of the general one.
             vmk::testing::db_put(path + "20/g2", {1, 2, 3});
         },
         BAG_ERR_DECODE,
         {"Failed to decode IPV4 ACL bag: Bag: data does not match the record descriptor\n",
          "Could add ACES to the list: Bag: data does not match the record descriptor\n",
          dorvan(BAG_ERR_DECODE, "Bag: data does not match the record descriptor")},
         0,
         true},
        {"record of another model",
         xml,
         [=](EditTest &, vmk_datatree_node *) {
             // The descriptor is chosen by the AFI in the item's path. An IPv6 record stored under
             // an IPv4 path is therefore decoded as IPv4 and does not match.
             vmk::testing::db_put(path + "20/g2", encoded(Model::v6, "g2"));
         },
         BAG_ERR_DECODE,
         {"Failed to decode IPV4 ACL bag: Bag: data does not match the record descriptor\n",
          "Could add ACES to the list: Bag: data does not match the record descriptor\n",
          dorvan(BAG_ERR_DECODE, "Bag: data does not match the record descriptor")},
         0,
         true},
        {"truncated IPv6 record",
         native(Model::v6, access(Model::v6, "L", entry(Model::v6, "a"))),
         [=](EditTest &, vmk_datatree_node *) {
             auto d = encoded(Model::v6, "g2");
             // A valid record short of its last byte must fail as a whole and not be accepted with
             // the fields read up to there.
             d.pop_back();
             vmk::testing::db_put("gl/ipv6-acl/list/L/sequencetable/20/g2", d);
         },
         BAG_ERR_DECODE,
         {"Failed to decode IPV6 ACL bag: Bag: data does not match the record descriptor\n",
          "Could add ACES to the list: Bag: data does not match the record descriptor\n",
          dorvan(BAG_ERR_DECODE, "Bag: data does not match the record descriptor")},
         0,
         true},
        {"garbled Ethernet-services record",
         native(Model::es, access(Model::es, "E", entry(Model::es, "a"))),
         [=](EditTest &, vmk_datatree_node *) {
             // The first error line names the model, so IPv4, IPv6 and Ethernet services each have
             // a decoding case of their own.
             vmk::testing::db_put("gl/es-acl/list/E/sequencetable/20/g2", {'V', 'B', 'G', 1, 0, 0});
         },
         BAG_ERR_DECODE,
         {"Failed to decode ES ACL bag: Bag: data does not match the record descriptor\n",
          "Could add ACES to the list: Bag: data does not match the record descriptor\n",
          dorvan(BAG_ERR_DECODE, "Bag: data does not match the record descriptor")},
         0,
         true},
        {"unknown AFI",
         xml,
         [=](EditTest &t, vmk_datatree_node *) {
             good_first(t);
             // Apart from the AFI this path is the one asked for. It passes the splitting, unlike
             // an item of another list, and is refused when a descriptor has to be chosen.
             vmk::testing::db_put_listed(path, "gl/mpls-acl/list/acl1/sequencetable/20/g2",
                                         encoded(Model::v4, "g2"));
         },
         VMK_MAP_ERR_FAILED,
         {"Cannot build ace bag. Invalid AFI string.",
          "Could add ACES to the list: Operation failed\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
        {"stored sequence string of 65 characters",
         xml,
         [=](EditTest &t, vmk_datatree_node *) {
             // The limit of 64 characters holds for stored strings too, and the error is reported
             // through the database steps instead of the entry checks.
             t.store(Model::v4, path + "20/" + std::string(65, 'z'));
         },
         VMK_MAP_ERR_FAILED,
         {"Sequence string is longer than 64 characters: '" + std::string(64, 'z') +
              "...' (65 bytes)",
          "Could add ACES to the list: Operation failed\n",
          dorvan(VMK_MAP_ERR_FAILED, "Operation failed")},
         0,
         true},
    };
    for (const BadCase &c : cases) check(c);
}

// Decoding and release both have to use the descriptor that belongs to the record itself, even
// when the list being read is of another model.
TEST_F(EditTest, RecordsAreDecodedByTheirItemsAfiAndReleasedWithItsDescriptor) {
    const std::string v6path = "gl/ipv6-acl/list/L/sequencetable/";
    // An IPv4 item yielded for an IPv6 list is still an IPv4 record.
    vmk::testing::BagRecord v4(descriptor(Model::v4));
    std::string err;
    ASSERT_TRUE(v4.set("SequenceStr", "p", err));
    // The item is yielded by the IPv6 listing but keeps its IPv4 path, so its AFI differs from
    // that of the list.
    vmk::testing::db_put_listed(v6path, "gl/ipv4-acl/list/L/sequencetable/10/p", v4.encode());
    store(Model::v6, v6path + "20/q");
    ASSERT_EQ(run(native(Model::v6, access(Model::v6, "L", entries(Model::v6, {"p", "q", "r"})))),
              0u);
    // p and q are both found under their stored numbers, which shows that the IPv4 item was queued
    // like any other; r is new and follows 20.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"10", "20", "21"}));
    // One release for each record, in the order they were yielded and each under its own type.
    EXPECT_EQ(vmk::testing::bag_freed_types(),
              (std::vector<std::string>{"ipv4_acl_config_ace", "ipv6_acl_config_ace"}));
}

TEST_F(EditTest, EntryLookupBySequenceString) {
    // The function is fetched by name, like the callback, and called alone without a database or a
    // queue.
    auto lookup = fn<vmk_datatree_node *(*)(vmk_map_ctx *, vmk_datatree_node *, const char *)>(
        "ymap_get_vmk_ace_entry_with_seq_str_tag");
    vmk_datatree_node *r =
        load(native(Model::v4, access(Model::v4, "a",
                                      entry(Model::v4, "one") + entry(Model::v4, "Two") +
                                          entry(Model::v4, "one"))));
    vmk_datatree_node *e = entries_of(r);
    EXPECT_EQ(lookup(session->ctx(), e, "one"), &e->children[0]) << "the first of two";
    EXPECT_EQ(lookup(session->ctx(), e, "Two"), &e->children[1]);
    EXPECT_EQ(lookup(session->ctx(), e, "two"), nullptr) << "case counts";
    // The whole string is compared, so the start of a stored string does not match.
    EXPECT_EQ(lookup(session->ctx(), e, "on"), nullptr);
    // Not finding a string is a normal result and reports nothing.
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(lookup(session->ctx(), e, nullptr), nullptr);

    // The foreign child stands before the entry that would match. The search stops there with an
    // error instead of skipping it, so "one" is not found.
    vmk_datatree_node *r2 = load(
        native(Model::v4, access(Model::v4, "a", "<remark>x</remark>" + entry(Model::v4, "one"))));
    EXPECT_EQ(lookup(session->ctx(), entries_of(r2), "one"), nullptr);
    // The errors have not been cleared since the start, so this also shows that the lookup with a
    // null string reported nothing.
    EXPECT_EQ(errors(), (std::vector<std::string>{"Invalid output datatree passed!"}));

    session->clear_records();
    vmk_datatree_node empty{};
    // A node without children gives nullptr silently; the single error expected below comes from
    // the second lookup.
    EXPECT_EQ(lookup(session->ctx(), &empty, "one"), nullptr);
    empty.flags = VMK_DATATREE_FLAG_HAS_CHILDREN;
    // The flag and the count announce two children while the pointer stays null, which has to be
    // noticed before the first child is read.
    empty.child_count = 2;
    EXPECT_EQ(lookup(session->ctx(), &empty, "one"), nullptr);
    EXPECT_EQ(errors(), (std::vector<std::string>{"Failed to get subtrees!"}));
    // No "Start" or "End" of its own.
    EXPECT_FALSE(traced("ymap_get_vmk_ace_entry_with_seq_str_tag", "Start"));
}

}  // namespace
