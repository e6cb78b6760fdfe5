// A plug-in for the host's tests: its IETF root walker maps one path and
// leaves the framework as the request's first child names, so that a test
// can make a walk leave entries behind as no sound plug-in does.
//   <keep-hierarchy/>  the root stays in the node hierarchy
//   <keep-itree/>      an itree stack entry stays pushed
//   <misorder/>        the root and its first child are removed, the root first
//   anything else      a balanced walk
// Its edit callback returns 7, so a test sees whether it ran.
#include <cstring>

#include "vmk/vmk.h"
#include "vmk/zarvik_ns.h"

extern "C" {

VMK_API uint32_t ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists(
    vmk_map_ctx *ctx, vmk_datatree_node *node, vmk_datatree *out) {
    const char *what = (node->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && node->child_count
                           ? node->children[0].tag
                           : "";
    vmk_map_add_to_node_hierarchy(ctx, node, VMK_MAP_HIER_CONTAINER);
    uint32_t st = vmk_map_datatree_add_path_flagged(
        ctx, out, "/ipv4-acl-and-prefix-list/accesses/access/access-list-name",
        ZARVIK_IPV4_ACL_CFG_NS, "a", node, nullptr, 0, 0);
    if (std::strcmp(what, "misorder") == 0) {
        vmk_map_add_to_node_hierarchy(ctx, &node->children[0], VMK_MAP_HIER_CONTAINER);
        vmk_map_remove_from_node_hierarchy(ctx, node);
        vmk_map_remove_from_node_hierarchy(ctx, &node->children[0]);
        return st;
    }
    if (std::strcmp(what, "keep-hierarchy") != 0) vmk_map_remove_from_node_hierarchy(ctx, node);
    if (std::strcmp(what, "keep-itree") == 0) vmk_map_util_itree_stack_push(ctx, node, 1, nullptr);
    return st;
}

VMK_API uint32_t ymap_process_edit_config_operations_cb(vmk_map_ctx *, void *,
                                                        vmk_datatree_node *) {
    return 7;
}

}  // extern "C"
