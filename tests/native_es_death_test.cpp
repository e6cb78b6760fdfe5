// A NULL context stops the process; the engine runs every walker and
// handler of both Ethernet-services models, and the assertion still names
// the source file that defines the function.
#include "native_es_test.h"

namespace {

using namespace ymaptest;

struct DeathCase {
    std::string name;  // full exported name
    bool cont;         // container handler (four arguments)
    const char *file;  // source path after the model's head
};

TEST(EsDeath, NullContextNamesTheFunctionsOwnSourceFile) {
    const std::string src = "^manageability/yang/framework/mapping/acl/src/"
                            "ymap_ietf_access_control_list_zarvik_tav_qm_es_acl_";
    const std::string tail = ": [0-9]+ NULL != ctx -- assertion failed\n";
    const std::string &C = kEsCfgPrefix, &O = kEsOperPrefix;
    const std::vector<DeathCase> cases = {
        {C + "lvla_esacl", false, "cfg_parser"},
        {C + "lvla_esacl_accesses_parse_augments", false, "cfg_parser"},
        {C + "cont_lvla_esacl_accesses", true, "cfg_auto"},
        {C + "man_leaf_lvla_esacl_accesslistentry_grant", false, "cfg_man"},
        {O + "lvla_esacl", false, "oper_parser"},
        {O + "lvla_esacl_usages_usage_parse_augments", false, "oper_parser"},
        {O + "cont_lvla_esacl_active", true, "oper_auto"},
        // The no-op list handler tests nothing, but still asserts its context.
        {O + "list_lvla_esacl_usages_usage", false, "oper_auto"},
    };
    vmk_datatree_node n{};
    for (const auto &c : cases) {
        if (c.cont)
            ASSERT_DEATH(fn<cont_fn>(c.name.c_str())(nullptr, &n, 0, nullptr),
                         src + c.file + tail)
                << c.name;
        else
            ASSERT_DEATH(fn<walk_fn>(c.name.c_str())(nullptr, &n, nullptr), src + c.file + tail)
                << c.name;
    }
}

}  // namespace
