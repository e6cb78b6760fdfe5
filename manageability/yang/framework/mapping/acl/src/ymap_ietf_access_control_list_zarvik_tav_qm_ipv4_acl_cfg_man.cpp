// Hand-written parts of the native IPv4 ACL configuration model: the name
// tables (shared with the IPv6 configuration model), the conversions of
// grants, protocols, DSCP values, addresses with wild-card bits, ports with
// their operators and the access-list name, and the when-handlers.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("man")
#include "ymap_native_ipv4_cfg.h"

#include <cstdio>

#include "vmk/inet.h"

namespace {

// ---- name tables -------------------------------------------------------------

struct NameRow {
    const char *name;
    const char *number;
};

constexpr NameRow kProtocols[] = {
    {"ip", "0"},     {"icmp", "1"},  {"igmp", "2"},  {"ip-in-ip", "4"}, {"tcp", "6"},
    {"igrp", "9"},   {"udp", "17"},  {"gre", "47"},  {"esp", "50"},     {"ahp", "51"},
    {"eigrp", "88"}, {"ospf", "89"}, {"pim", "103"}, {"pcp", "108"},    {"sctp", "132"},
};

constexpr NameRow kDscp[] = {
    {"default", "0"}, {"af11", "10"}, {"af12", "12"}, {"af13", "14"}, {"af21", "18"},
    {"af22", "20"},   {"af23", "22"}, {"af31", "26"}, {"af32", "28"}, {"af33", "30"},
    {"af41", "34"},   {"af42", "36"}, {"af43", "38"}, {"cs1", "8"},   {"cs2", "16"},
    {"cs3", "24"},    {"cs4", "32"},  {"cs5", "40"},  {"cs6", "48"},  {"cs7", "56"},
    {"ef", "46"},
};

constexpr NameRow kPorts[] = {
    {"echo", "7"},           {"discard", "9"},         {"daytime", "13"},
    {"char-gen", "19"},      {"ftp-data", "20"},       {"ftp", "21"},
    {"telnet", "23"},        {"smtp", "25"},           {"time", "37"},
    {"name-server", "42"},   {"who-is", "43"},         {"tacasc", "49"},
    {"dns", "53"},           {"boot-ps", "67"},        {"boot-pc", "68"},
    {"tftp", "69"},          {"gopher", "70"},         {"finger", "79"},
    {"www", "80"},           {"host-name", "101"},     {"pop2", "109"},
    {"pop3", "110"},         {"sun-rpc", "111"},       {"ident", "113"},
    {"nntp", "119"},         {"ntp", "123"},           {"net-bios-ns", "137"},
    {"net-bios-dgs", "138"}, {"net-bios-ss", "139"},   {"snmp", "161"},
    {"snmp-trap", "162"},    {"xdmcp", "177"},         {"bgp", "179"},
    {"irc", "194"},          {"dnsix", "195"},         {"mobile-ip", "434"},
    {"pim-auto-rp", "496"},  {"isakmp", "500"},        {"exec-or-biff", "512"},
    {"login-or-who", "513"}, {"cmd-or-syslog", "514"}, {"lpd", "515"},
    {"talk", "517"},         {"rip", "520"},           {"uucp", "540"},
    {"klogin", "543"},       {"kshell", "544"},        {"ldp", "646"},
};

// Whole-text, case-sensitive equality through the framework's comparison.
bool same(const char *caller, const char *text, const char *literal) {
    int ind = 1;
    return vmk_strcmp_s(caller, text, std::strlen(text), literal, &ind) == EOK && ind == 0;
}

template <size_t N>
const char *lookup(const char *table, const NameRow (&rows)[N], const char *v) {
    if (!v) return nullptr;
    for (const NameRow &r : rows)
        if (same(table, v, r.name)) return r.number;
    return v;
}

// ---- conversions -------------------------------------------------------------

uint32_t add(vmk_map_ctx *ctx, vmk_datatree *out, const char *path, const char *value,
             vmk_datatree_node *del = nullptr) {
    return vmk_map_datatree_add_path_flagged(ctx, out, path, IETF_ACL_NS, value, del, nullptr, 0,
                                             0);
}

#define ENTRY "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry"

// "address/length" from the address and the sibling wild-card bits (none:
// /32).  The address is taken as written, host bits included, and the
// length is whatever the platform makes of the netmask: wild-card bits
// that no prefix length describes are valid native configuration, so they
// are printed rather than refused, and the rest of the read goes on.  A
// copy that fails leaves no text to add (false).
bool build_prefix(vmk_map_ctx *ctx, const char *fn, const char *address, const char *container,
                  const char *wildcard_tag, char (&buf)[100]) {
    buf[0] = '\0';
    char *w = nullptr;
    vmk_map_get_node_info(ctx, container, wildcard_tag, &w);
    if (vmk_strcpy_s(fn, buf, sizeof buf, address) != EOK) return false;
    if (!w) return vmk_strcat_s(fn, buf, sizeof buf, "/32") == EOK;
    uint32_t mask = ~qm_inet_addr(w);
    int len = inet_get_mask_len(&mask, 4);
    char num[12];
    std::snprintf(num, sizeof num, "/%d", len);
    return vmk_strcat_s(fn, buf, sizeof buf, num) == EOK;
}

// The operator of a port's container decides whether the port may be mapped.
bool operator_allows(vmk_map_ctx *ctx, const char *fn, const char *container, const char *tag,
                     bool equal_too) {
    char *op = nullptr;
    vmk_map_get_node_info(ctx, container, tag, &op);
    if (!op) return false;
    return (equal_too && same(fn, op, "equal")) || same(fn, op, "range");
}

}  // namespace

extern "C" {

YMAP_EXPORT const char *protocol_name_to_number(vmk_map_ctx *, vmk_datatree_node *node,
                                                vmk_datatree *) {
    return lookup(__func__, kProtocols, node->value);
}

YMAP_EXPORT const char *dscp_name_to_number(vmk_map_ctx *, vmk_datatree_node *node,
                                            vmk_datatree *) {
    return lookup(__func__, kDscp, node->value);
}

YMAP_EXPORT const char *port_name_to_number(vmk_map_ctx *, vmk_datatree_node *node,
                                            vmk_datatree *) {
    return lookup(__func__, kPorts, node->value);
}

}  // extern "C"

#define V4CFG_MAN_LEAF(tail)                                               \
    YMAP_EXPORT uint32_t V4CFG(man_leaf_lvla_ipv4aclandprefixlist_##tail)( \
        vmk_map_ctx * ctx, vmk_datatree_node * node, vmk_datatree * out)

// Two adds; the first failure is the result, so a lost acl-name is not
// hidden by a successful acl-type.
V4CFG_MAN_LEAF(access_accesslistname) {
    YMAP_TRC(ctx, "Start");
    YMAP_CHECK_ARGS(ctx, node, out);
    uint32_t rc = add(ctx, out, "/access-lists/acl/acl-name", node->value);
    uint32_t rc_type = add(ctx, out, "/access-lists/acl/acl-type", "ipv4-acl");
    if (rc == EOK) rc = rc_type;
    YMAP_TRC(ctx, "End");
    return rc;
}

V4CFG_MAN_LEAF(accesslistentry_grant) {
    YMAP_TRC(ctx, "Start");
    YMAP_CHECK_ARGS(ctx, node, out);
    uint32_t rc = EOK;
    const char *v = node->value;
    if (v && same(__func__, v, "permit"))
        rc = add(ctx, out, V4CFG_ACE "/actions/permit", nullptr);
    else if (v && same(__func__, v, "deny"))
        rc = add(ctx, out, V4CFG_ACE "/actions/deny", nullptr);
    YMAP_TRC(ctx, "End");
    return rc;
}

V4CFG_MAN_LEAF(accesslistentry_protocol) {
    YMAP_TRC(ctx, "Start");
    YMAP_CHECK_ARGS(ctx, node, out);
    uint32_t rc =
        add(ctx, out, V4CFG_ACE "/matches/protocol", protocol_name_to_number(ctx, node, out));
    YMAP_TRC(ctx, "End");
    return rc;
}

V4CFG_MAN_LEAF(dscp_dscpmin) {
    YMAP_TRC(ctx, "Start");
    YMAP_CHECK_ARGS(ctx, node, out);
    uint32_t rc = add(ctx, out, V4CFG_ACE "/matches/dscp", dscp_name_to_number(ctx, node, out));
    YMAP_TRC(ctx, "End");
    return rc;
}

// Source and destination addresses: a delete names the IETF network alone;
// otherwise the address and its wild-card bits become a prefix.
#define V4CFG_ADDRESS(tail, ietf_leaf, container, wildcard_tag)                                    \
    V4CFG_MAN_LEAF(tail) {                                                                         \
        YMAP_TRC(ctx, "Start");                                                                    \
        YMAP_CHECK_ARGS(ctx, node, out);                                                           \
        const char *path = V4CFG_ACE "/matches/" ietf_leaf;                                        \
        uint32_t rc;                                                                               \
        char prefix[100];                                                                          \
        if (vmk_map_is_request_delete(node)) {                                                     \
            rc = add(ctx, out, path, nullptr, node);                                               \
        } else {                                                                                   \
            bool built =                                                                           \
                build_prefix(ctx, __func__, node->value, ENTRY container, wildcard_tag, prefix);   \
            rc = add(ctx, out, path, built ? prefix : nullptr);                                    \
        }                                                                                          \
        YMAP_TRC(ctx, "End");                                                                      \
        return rc;                                                                                 \
    }

V4CFG_ADDRESS(sourcenetwork_sourceaddress, "source-ipv4-network", "/source-network",
              "source-wild-card-bits")
V4CFG_ADDRESS(destinationnetwork_destinationaddress, "destination-ipv4-network",
              "/destination-network", "destination-wild-card-bits")

// A port maps only under an operator that allows it (the first port under
// "equal" or "range", the second under "range"); the IETF range has no
// operator of its own.  REFUSED is the error logged, if any.
#define V4CFG_PORT(tail, ietf_leaf, container, operator_tag, equal_too, REFUSED)        \
    V4CFG_MAN_LEAF(tail) {                                                              \
        YMAP_TRC(ctx, "Start");                                                         \
        YMAP_CHECK_ARGS(ctx, node, out);                                                \
        uint32_t rc;                                                                    \
        if (operator_allows(ctx, __func__, ENTRY container, operator_tag, equal_too)) { \
            rc = add(ctx, out, V4CFG_ACE "/matches/" ietf_leaf,                         \
                     port_name_to_number(ctx, node, out));                              \
        } else {                                                                        \
            REFUSED;                                                                    \
            vmk_oc_error_path(ctx);                                                     \
            rc = VMK_MAP_ERR_INVALID_ARG;                                               \
        }                                                                               \
        YMAP_TRC(ctx, "End");                                                           \
        return rc;                                                                      \
    }

V4CFG_PORT(sourceport_firstsourceport, "source-port-range/lower-port", "/source-port",
           "source-operator", true,
           YMAP_ERR(ctx, "Invalid source operator type. Only equal and range is allowed."))
V4CFG_PORT(sourceport_secondsourceport, "source-port-range/upper-port", "/source-port",
           "source-operator", false,
           YMAP_ERR(ctx, "Invalid source operator type. Only range is allowed."))
V4CFG_PORT(destinationport_firstdestinationport, "destination-port-range/lower-port",
           "/destination-port", "destination-operator", true, (void)0)
V4CFG_PORT(destinationport_seconddestinationport, "destination-port-range/upper-port",
           "/destination-port", "destination-operator", false, (void)0)

// Leaves whose values their siblings' conversions read.
#define V4CFG_READ_BY_SIBLING(tail)      \
    V4CFG_MAN_LEAF(tail) {               \
        YMAP_TRC(ctx, "Start");          \
        YMAP_CHECK_ARGS(ctx, node, out); \
        YMAP_TRC(ctx, "End");            \
        return EOK;                      \
    }

V4CFG_READ_BY_SIBLING(sourcenetwork_sourcewildcardbits)
V4CFG_READ_BY_SIBLING(destinationnetwork_destinationwildcardbits)
V4CFG_READ_BY_SIBLING(sourceport_sourceoperator)
V4CFG_READ_BY_SIBLING(destinationport_destinationoperator)

// When-handlers: the containers' when-statements are not evaluated here; a
// present node passes.
#define V4CFG_WHEN(tail)                                                             \
    YMAP_EXPORT uint32_t V4CFG(cont_lvla_ipv4aclandprefixlist_##tail##_handle_when)( \
        vmk_map_ctx * ctx, vmk_datatree_node * node) {                               \
        YMAP_TRC(ctx, "Start");                                                      \
        if (!node) {                                                                 \
            YMAP_TRC(ctx, "No valid input to validate when statement ");             \
            YMAP_TRC(ctx, "End");                                                    \
            return 1;                                                                \
        }                                                                            \
        YMAP_TRC(ctx, "End");                                                        \
        return EOK;                                                                  \
    }

V4CFG_WHEN(accesslistentry_sourceport)
V4CFG_WHEN(accesslistentry_destinationport)
V4CFG_WHEN(accesslistentry_icmp)
V4CFG_WHEN(accesslistentry_tcp)
