// Exported names of the edit-operations callback and the stored-entry
// records, as the framework and the record service find them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin.h"

namespace {

// One name each; none of them has a "__" twin.
const std::vector<std::string> kExported = {
    "ymap_process_edit_config_operations_cb",
    "ymap_get_vmk_ace_entry_with_seq_str_tag",
    "bag_register_all_es_acl_parse_bags",
    "bag_register_all_ipv4_acl_bags",
    "bag_register_all_ipv6_acl_bags",
    "es_acl_config_ace_bag",
    "ipv4_acl_config_ace_bag",
    "ipv6_acl_config_ace_bag",
};

// The callback's other functions and its queue stay inside the library.
const std::vector<std::string> kLocal = {
    "ymap_process_edit_acl_and_prefix_list_subtree",
    "ymap_process_edit_config_operations_in_accesses_subtree",
    "ymap_process_edit_config_operations_in_access_subtree",
    "ymap_process_edit_config_operations_in_access_list_entry_subtree",
    "ymap_add_aces_in_vmk_tree_to_q",
    "ymap_add_aces_in_acl_to_q",
    "ymap_process_dorvan_path",
    "ymap_process_dorvan_list_and_build_queue",
    "ymap_get_vmk_ace_seq_str_tag",
    "ymap_find_ace_elem_in_q",
    "ymap_free_ace_queues",
    "ymap_detect_ovf_and_step_size",
    "ymap_resequence_acl",
    "ymap_add_seq_num_to_aces_in_vmk_tree",
    "ymap_set_vmk_ace_seq_num_tag",
    "ymap_add_aces_to_vmk_tree",
    "ymap_add_ace_elem_to_vmk_tree",
    "ymap_ace_has_child",
    "ace_q",
};

TEST(EditExports, EntryPointsRecordsAndRegistrationUnderOneName) {
    for (const auto &n : kExported) {
        EXPECT_NE(ymaptest::symbol(n.c_str()), nullptr) << n;
        EXPECT_EQ(ymaptest::symbol(("__" + n).c_str()), nullptr) << n;
    }
}

TEST(EditExports, FileLocalFunctionsAndTheQueueAreNotExported) {
    for (const auto &n : kLocal) {
        EXPECT_EQ(ymaptest::symbol(n.c_str()), nullptr) << n;
        EXPECT_EQ(ymaptest::symbol(("__" + n).c_str()), nullptr) << n;
    }
}

}  // namespace
