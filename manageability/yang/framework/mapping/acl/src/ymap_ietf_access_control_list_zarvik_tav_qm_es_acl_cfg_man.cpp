// Hand-written handlers of the native Ethernet-services ACL configuration
// model: the grant, the four MAC leaves (addresses and wild-card bits, in
// the IETF colon notation) and the access-list name.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("man")
#include "ymap_native_es_cfg.h"

namespace {

uint32_t add(vmk_map_ctx *ctx, vmk_datatree *out, const char *path, const char *value,
             vmk_datatree_node *del = nullptr) {
    return vmk_map_datatree_add_path_flagged(ctx, out, path, IETF_ACL_NS, value, del, nullptr, 0,
                                             0);
}

// Whole-text, case-sensitive equality through the framework's comparison.
bool same(const char *fn, const char *text, const char *literal) {
    int ind = 0;
    return vmk_strcmp_s(fn, text, std::strlen(text), literal, &ind) == EOK && ind == 0;
}

// "permit" or "deny" becomes its IETF action; any other text, and a grant
// without one, adds nothing.  The leaf's operation is not consulted.
uint32_t grant(const char *fn, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    const char *v = leaf->value;
    if (!v) return EOK;
    if (same(fn, v, "permit")) return add(ctx, out, ESCFG_ACE "/actions/permit", nullptr);
    if (same(fn, v, "deny")) return add(ctx, out, ESCFG_ACE "/actions/deny", nullptr);
    return EOK;
}

// The list's name and its type.  Both adds run; the first failure is the
// result, so a lost acl-name is not hidden by a successful acl-type.
uint32_t list_name(vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    uint32_t rc = add(ctx, out, "/access-lists/acl/acl-name", leaf->value);
    uint32_t rc_type = add(ctx, out, "/access-lists/acl/acl-type", "eth-acl");
    return rc != EOK ? rc : rc_type;
}

// A MAC address or its wild-card bits (taken over as the mask, not
// inverted).  A delete names the IETF leaf alone; otherwise the value is
// converted into a buffer that starts empty, so a value that cannot be
// converted is added as the empty text, never as unwritten bytes.
uint32_t mac(vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out, const char *path) {
    if (vmk_map_is_request_delete(leaf)) return add(ctx, out, path, nullptr, leaf);
    char buf[100] = "";
    vmk_map_qm_to_ietf_mac_address(leaf, buf, sizeof buf);
    return add(ctx, out, path, buf);
}

}  // namespace

// The frame every hand-written handler runs its body in.
#define ESCFG_MAN_LEAF(tail, body)                                                  \
    YMAP_EXPORT uint32_t ESCFG(man_leaf_lvla_esacl_##tail)(                         \
        vmk_map_ctx * ctx, vmk_datatree_node * node, vmk_datatree * out) {          \
        YMAP_TRC(ctx, "Start");                                                     \
        YMAP_CHECK_ARGS(ctx, node, out);                                            \
        uint32_t rc = body;                                                         \
        YMAP_TRC(ctx, "End");                                                       \
        return rc;                                                                  \
    }

ESCFG_MAN_LEAF(access_name, list_name(ctx, node, out))
ESCFG_MAN_LEAF(accesslistentry_grant, grant(__func__, ctx, node, out))
ESCFG_MAN_LEAF(sourcenetwork_sourceaddress,
               mac(ctx, node, out, ESCFG_ACE "/matches/source-mac-address"))
ESCFG_MAN_LEAF(sourcenetwork_sourcewildcardbits,
               mac(ctx, node, out, ESCFG_ACE "/matches/source-mac-address-mask"))
ESCFG_MAN_LEAF(destinationnetwork_destinationaddress,
               mac(ctx, node, out, ESCFG_ACE "/matches/destination-mac-address"))
ESCFG_MAN_LEAF(destinationnetwork_destinationwildcardbits,
               mac(ctx, node, out, ESCFG_ACE "/matches/destination-mac-address-mask"))
