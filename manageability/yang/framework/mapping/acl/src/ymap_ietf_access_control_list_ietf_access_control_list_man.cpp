// Hand-written parts of the IETF access-control-list mapping: the ACL-type
// reader, the conditions that pick the native targets, and the handlers
// that convert IETF values.
#define YMAP_SRC_PATH \
    "manageability/yang/framework/mapping/acl/src/ymap_ietf_access_control_list_ietf_access_control_list_man"
#include "ymap_ietf.h"
#include "ymap_ietf_targets.h"

// The acl-type of the access list being mapped.  While a node is walked
// whole or a list is deleted by its keys the request tree no longer shows
// it, and the itree stack's bottom entry is asked instead.  *failed: that
// entry could not be had.
uint32_t ymap::find_acl_type(vmk_map_ctx *ctx, char **type, bool *failed) {
    *failed = false;
    vmk_map_req_state *rs = ctx->req_state;
    if (rs->walk_all == 1 || rs->list_delete_mode != VMK_MAP_LIST_DELETE_NONE) {
        vmk_map_itree_entry *entry = nullptr;
        uint32_t st = vmk_map_util_itree_stack_peak_level(ctx, 1, &entry);
        if (!(st & VMK_MAP_ITREE_ERR_MASK) && entry) {
            for (uint32_t i = 0; entry->nodes && i < entry->count; ++i) {
                vmk_datatree_node &n = entry->nodes[i];
                if (vmk_map_do_these_match(n.tag, "acl-type")) {
                    *type = ymap::has_value(&n) ? n.value : nullptr;
                    break;
                }
            }
        } else {
            *failed = st != 0;
        }
        return st;
    }
    vmk_map_get_node_info(ctx, "/access-lists/acl", "acl-type", type);
    return EOK;
}

namespace {

uint32_t vmk_map_read_acl_type(vmk_map_ctx *ctx, char **type) {
    bool failed;
    uint32_t st = ymap::find_acl_type(ctx, type, &failed);
    if (failed) YMAP_ERR(ctx, "vmk_map_util_itree_stack_peak_level failed!");
    YMAP_TRC(ctx, "End");
    return st;
}

bool same_text(const char *a, const char *b) {
    int ind = 1;
    return vmk_strcmp_s("vmk_map_common_condition", a, std::strlen(a), b, &ind) == EOK && ind == 0;
}

uint32_t vmk_map_common_condition(vmk_map_ctx *ctx, uint32_t count, vmk_map_target *table,
                                  const char *cfg_v4, const char *cfg_v6, const char *cfg_es,
                                  const char *oper_v4, const char *oper_v6, const char *oper_es) {
    YMAP_TRC(ctx, "Start");
    const char *paths[ymap::kSlots] = {cfg_v4, cfg_v6, cfg_es, oper_v4, oper_v6, oper_es};
    char *type = nullptr;
    uint32_t st = vmk_map_read_acl_type(ctx, &type);
    if (st != 0) {
        YMAP_ERR(ctx, "vmk_map_read_acl_type failed!");
        YMAP_TRC(ctx, "End");
        return st;
    }
    uint32_t kind = ymap::kind_of(ctx);
    unsigned tree = kind == VMK_MAP_REQ_OPER_READ ? 3u : 0u;
    if (!type) {
        // No type: a read maps every model of its tree, an edit none.
        if (ymap::is_read(kind)) {
            for (uint32_t i = 0; i < count; ++i)
                for (unsigned m = 0; m < 3; ++m)
                    if (paths[tree + m] && same_text(paths[tree + m], table[i].path)) {
                        table[i].enabled = 1;
                        break;
                    }
        }
    } else {
        for (unsigned m = 0; m < 3; ++m) {
            if (!same_text(type, ymap::kAclTypes[m])) continue;
            if (const char *p = paths[tree + m]) {
                for (uint32_t i = 0; i < count; ++i)
                    if (same_text(p, table[i].path)) {
                        table[i].enabled = 1;
                        break;
                    }
            }
            break;
        }
    }
    YMAP_TRC(ctx, "End");
    return EOK;
}

struct Condition {
    const char *name;
    const ymap::TargetSlots &slots;
    ymap::SiteWords<2> site;
};

uint32_t run_condition(Condition &d, vmk_map_ctx *ctx, uint32_t count, vmk_map_target *table) {
    YMAP_TRC_AT(ctx, d.name, d.site[0], "Start");
    const char *const *p = d.slots.path;
    uint32_t st = vmk_map_common_condition(ctx, count, table, p[0], p[1], p[2], p[3], p[4], p[5]);
    YMAP_TRC_AT(ctx, d.name, d.site[1], "End");
    return st;
}

}  // namespace

#define YMAP_CONDITION(n, slots)                                                      \
    YMAP_EXPORT uint32_t n(vmk_map_ctx *ctx, uint32_t count, vmk_map_target *table) { \
        static Condition d{#n, ymap::slots, {}};                                      \
        return run_condition(d, ctx, count, table);                                   \
    }
YMAP_IETF_CONDITIONS(YMAP_CONDITION)
#undef YMAP_CONDITION

// ---- hand-written handlers ----------------------------------------------------

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "vmk/inet.h"

namespace {

using ymap::SiteWords;

char *ymap_get_leaf_value(vmk_datatree_node *node) { return node->value; }

constexpr ymap::TargetTable kDscpTable = ymap::make_targets(ymap::kDscpTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kProtocolTable =
    ymap::make_targets(ymap::kProtocolTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kGrantTable = ymap::make_targets(ymap::kGrantTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kAclNameTable =
    ymap::make_targets(ymap::kAclNameTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kFirstSourcePortTable =
    ymap::make_targets(ymap::kFirstSourcePortTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kSourceOperatorTable =
    ymap::make_targets(ymap::kSourceOperatorTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kSecondSourcePortTable =
    ymap::make_targets(ymap::kSecondSourcePortTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kFirstDestinationPortTable =
    ymap::make_targets(ymap::kFirstDestinationPortTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kDestinationOperatorTable =
    ymap::make_targets(ymap::kDestinationOperatorTargets, ymap_get_leaf_value);
constexpr ymap::TargetTable kSecondDestinationPortTable =
    ymap::make_targets(ymap::kSecondDestinationPortTargets, ymap_get_leaf_value);

uint32_t add(vmk_map_ctx *ctx, vmk_datatree *out, const char *path, const char *ns,
             const char *value, vmk_datatree_node *node) {
    return vmk_map_datatree_add_path_flagged(ctx, out, path, ns, value, node, nullptr, 0, 0);
}

bool is_type(const char *fn, const char *type, const char *want) {
    int ind = 1;
    return vmk_strcmp_s(fn, type, std::strlen(type), want, &ind) == EOK && ind == 0;
}

}  // namespace

uint32_t ymap::refuse_uncarried_match(vmk_map_ctx *ctx, const char *fn, uint32_t *site,
                                      vmk_datatree_node *match, const char *type,
                                      unsigned carried, bool registered) {
    if (!type || is_read(kind_of(ctx)) || !vmk_map_is_request_add(match)) return EOK;
    for (unsigned m = 0; m < 3; ++m) {
        if (!is_type(fn, type, kAclTypes[m])) continue;
        if (carried & (1u << m)) return EOK;
        // The error path ends at the refused match, as at a refused tag.
        if (!registered) set_err_tag(ctx, match->tag);
        vmk_oc_error_path(ctx);
        YMAP_ERR_AT(ctx, fn, site, "Match '%s' is not supported in an access list of type '%s'.",
                    s(match->tag), type);
        return YMAP_ERR_NOT_SUPPORTED;
    }
    return EOK;
}

namespace {

// ---- addresses ---------------------------------------------------------------

enum AddrSite { A_START, A_ARGS, A_READ, A_END_READ, A_MISSING, A_BAD_LENGTH, A_UNCARRIED, A_END, A_N };

struct Address {
    const char *name;
    const char *own_type;
    const char *ns;
    const char *path;    // address (prefix handlers) or the one MAC path
    const char *second;  // wild-card path of the prefix handlers, nullptr for MAC
    bool ipv4;
    unsigned carried;    // the one model the handler writes
    SiteWords<A_N> site;
};

// What a handler of one model does with the ACL type it read.
enum class Decision { Map, Ignore, Missing };

Decision decide(const Address &d, const char *type, const vmk_map_ctx *ctx) {
    if (type) return is_type(d.name, type, d.own_type) ? Decision::Map : Decision::Ignore;
    return ctx->req_state->walk_all == 1 ? Decision::Map : Decision::Missing;
}

// The address value in network byte order, whatever the host's order.
uint32_t network_order(uint32_t host) {
    const unsigned char b[4] = {static_cast<unsigned char>(host >> 24),
                                static_cast<unsigned char>(host >> 16),
                                static_cast<unsigned char>(host >> 8),
                                static_cast<unsigned char>(host)};
    uint32_t v;
    std::memcpy(&v, b, sizeof v);
    return v;
}

// Wild-card text of an IPv4 prefix length: the complement of the mask.
// false for a length that is not decimal digits only ("abc", "8x", "2e1",
// "0x10", "+8") or lies outside 0..32: read as a number, such a text would
// give a wider rule than the request wrote.  Leading zeros are fine.
bool ipv4_wildcard(const char *len_text, const char **wildcard) {
    unsigned n = 0;
    const char *p = len_text;
    for (; *p >= '0' && *p <= '9'; ++p)
        if ((n = n * 10 + unsigned(*p - '0')) > 32) return false;
    if (p == len_text || *p) return false;
    uint32_t mask = n == 0 ? 0u : 0xFFFFFFFFu << (32 - n);
    *wildcard = inet_ntoa_r(network_order(~mask));
    return true;
}

uint32_t prefix_handler(Address &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[A_START], d.site[A_ARGS], leaf, out);
    char *type = nullptr;
    uint32_t st = vmk_map_read_acl_type(ctx, &type);
    if (st != 0) {
        YMAP_ERR_AT(ctx, d.name, d.site[A_READ], "vmk_map_read_acl_type failed!");
        YMAP_TRC_AT(ctx, d.name, d.site[A_END_READ], "End");
        return st;
    }
    // The request text is split in place: the leaf reads as the address
    // from here on.
    char *addr = nullptr, *len = nullptr;
    size_t value_len = leaf->value ? std::strlen(leaf->value) : 0;
    if (leaf->value) {
        char *rest = nullptr;
        addr = strtok_r(leaf->value, "/", &rest);
        if (addr) len = strtok_r(nullptr, "/", &rest);
    }
    uint32_t kind = ymap::kind_of(ctx);
    bool read = ymap::is_read(kind);
    vmk_datatree_node *node = read ? nullptr : leaf;
    ymap::AddStatus res(EOK);
    switch (decide(d, type, ctx)) {
    case Decision::Ignore:
        res.st = ymap::refuse_uncarried_match(ctx, d.name, d.site[A_UNCARRIED], leaf, type,
                                              d.carried);
        break;
    case Decision::Missing:
        vmk_oc_error_path(ctx);
        YMAP_ERR_AT(ctx, d.name, d.site[A_MISSING], "The ACL type is missing!");
        res.st = VMK_MAP_ERR_INVALID_ARG;
        break;
    case Decision::Map: {
        // Without a type only a read or a delete of the node walked whole maps.
        if (!type && !read && !vmk_map_is_request_delete(leaf)) break;
        // A length that no IPv4 mask has is refused with nothing added.
        const char *second = len;
        if (d.ipv4 && len && !ipv4_wildcard(len, &second)) {
            vmk_oc_error_path(ctx);
            // The split left NULs where separators stood: the log shows the
            // value as the request gave it.
            char *whole = static_cast<char *>(std::malloc(value_len + 1));
            if (whole) {
                std::memcpy(whole, leaf->value, value_len);
                whole[value_len] = '\0';
                std::replace(whole, whole + value_len, '\0', '/');
            }
            YMAP_ERR_AT(ctx, d.name, d.site[A_BAD_LENGTH], "Invalid IPv4 prefix length: %s",
                        ymap::quote(whole).c_str());
            std::free(whole);
            res.st = VMK_MAP_ERR_INVALID_ARG;
            break;
        }
        res.take(add(ctx, out, d.path, d.ns, addr, node));
        res.take(add(ctx, out, d.second, d.ns, second, node));
        break;
    }
    }
    YMAP_TRC_AT(ctx, d.name, d.site[A_END], "End");
    return res.st;
}

}  // namespace

// ---- MAC notations -------------------------------------------------------------
//
// Both directions split the value into groups and write the other notation
// from them, with the same rules: missing groups count as empty, groups
// past the last one used are ignored, separators before the first group and
// runs of separators count as one; a value without any group (empty, or
// separators only) and a result that does not fit leave the buffer an empty
// text, never a part; without a value the buffer is left as it was.  No
// digit is checked and no letter case changed.  The groups are read in
// place.  When the caller's buffer shares bytes with the value, writing
// would overwrite groups not yet read, so they are copied first: to the
// stack when they fit there, else to one heap block freed before return
// (a failed allocation leaves the empty text).  Either way the result is
// what a separate buffer of the same size gets.  The result holds every
// group byte, so groups of size bytes or more cannot fit and are not
// copied: the copy never exceeds the caller's buffer, whatever the value's
// length.  A call keeps nothing between calls.

namespace {

struct Span {
    const char *p;
    size_t n;
};

// The first n groups of text between separators sep; returns how many
// were there, and where the reading stopped.
size_t mac_groups(const char *text, char sep, Span *g, size_t n, const char **end) {
    size_t found = 0;
    for (size_t i = 0; i < n; ++i) {
        while (*text == sep) ++text;
        const char *b = text;
        while (*text && *text != sep) ++text;
        g[i] = {b, static_cast<size_t>(text - b)};
        if (g[i].n) ++found;
    }
    *end = text;
    return found;
}

bool shares_bytes(const char *text, const char *text_end, const char *buf, uint32_t size) {
    auto t = reinterpret_cast<uintptr_t>(text), e = reinterpret_cast<uintptr_t>(text_end);
    auto b = reinterpret_cast<uintptr_t>(buf);
    return t < b + size && b <= e;
}

// The groups move to work, one after the other; work holds their sum.
void copy_groups(Span *g, size_t n, char *work) {
    for (size_t i = 0; i < n; ++i) {
        std::memcpy(work, g[i].p, g[i].n);
        g[i].p = work;
        work += g[i].n;
    }
}

// buf becomes the pieces one after the other, through the framework's
// bounded operations; a piece that does not fit leaves the empty text.
void mac_write(const char *fn, char *buf, uint32_t size, const Span *pieces, size_t n) {
    bool ok = vmk_strcpy_s(fn, buf, size, "") == 0;
    for (size_t i = 0; ok && i < n; ++i)
        ok = pieces[i].n < size &&
             vmk_strncat_s(fn, buf, size, pieces[i].p, static_cast<uint32_t>(pieces[i].n)) == 0;
    if (!ok) buf[0] = '\0';
}

// The two notations.  In the IETF one each of six groups is one byte; in
// the native one each of three groups is two bytes, the first two
// characters and the rest.
void mac_write_groups(const char *fn, char *buf, uint32_t size, const Span *g, bool to_ietf) {
    const Span dot{".", 1}, colon{":", 1};
    if (!to_ietf) {
        const Span pieces[] = {g[0], g[1], dot, g[2], g[3], dot, g[4], g[5]};
        mac_write(fn, buf, size, pieces, std::size(pieces));
        return;
    }
    Span half[6];
    for (size_t i = 0; i < 3; ++i) {
        size_t head = g[i].n < 2 ? g[i].n : 2;
        half[2 * i] = {g[i].p, head};
        half[2 * i + 1] = {g[i].p + head, g[i].n - head};
    }
    const Span pieces[] = {half[0], colon, half[1], colon, half[2], colon,
                           half[3], colon, half[4], colon, half[5]};
    mac_write(fn, buf, size, pieces, std::size(pieces));
}

// node's value in the other notation, into buf.
void mac_convert(const char *fn, vmk_datatree_node *node, char *buf, uint32_t size, bool to_ietf) {
    if (!node || !node->value || !buf || size == 0) return;
    Span g[6];
    const size_t ng = to_ietf ? 3 : 6;
    const char *end = nullptr;
    if (mac_groups(node->value, to_ietf ? '.' : ':', g, ng, &end) == 0) {
        buf[0] = '\0';
        return;
    }
    if (!shares_bytes(node->value, end, buf, size)) {
        mac_write_groups(fn, buf, size, g, to_ietf);
        return;
    }
    size_t sum = 0;
    for (size_t i = 0; i < ng; ++i) sum += g[i].n;
    if (sum >= size) {  // what a separate buffer gets too
        buf[0] = '\0';
        return;
    }
    char stack[256];
    char *work = sum <= sizeof stack ? stack : new (std::nothrow) char[sum];
    if (!work) {
        buf[0] = '\0';
        return;
    }
    copy_groups(g, ng, work);
    mac_write_groups(fn, buf, size, g, to_ietf);
    if (work != stack) delete[] work;
}

}  // namespace

// "00:11:22:33:44:55" becomes "0011.2233.4455"; masks are only reformatted.
YMAP_EXPORT void vmk_map_ietf_to_qm_mac_address(vmk_datatree_node *node, char *buf,
                                                 uint32_t size) {
    mac_convert("vmk_map_ietf_to_qm_mac_address", node, buf, size, false);
}

// "0011.2233.4455" becomes "00:11:22:33:44:55"; native wild-card bits become
// the IETF mask as they are.
YMAP_EXPORT void vmk_map_qm_to_ietf_mac_address(vmk_datatree_node *node, char *out,
                                                 uint32_t out_size) {
    mac_convert("vmk_map_qm_to_ietf_mac_address", node, out, out_size, true);
}

namespace {

uint32_t mac_handler(Address &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[A_START], d.site[A_ARGS], leaf, out);
    char *type = nullptr;
    uint32_t st = vmk_map_read_acl_type(ctx, &type);
    if (st != 0) {
        YMAP_ERR_AT(ctx, d.name, d.site[A_READ], "vmk_map_read_acl_type failed!");
        YMAP_TRC_AT(ctx, d.name, d.site[A_END_READ], "End");
        return st;
    }
    bool read = ymap::is_read(ymap::kind_of(ctx));
    st = EOK;
    switch (decide(d, type, ctx)) {
    case Decision::Ignore:
        st = ymap::refuse_uncarried_match(ctx, d.name, d.site[A_UNCARRIED], leaf, type, d.carried);
        break;
    case Decision::Missing:
        vmk_oc_error_path(ctx);
        YMAP_ERR_AT(ctx, d.name, d.site[A_MISSING], "The ACL type is missing!");
        st = VMK_MAP_ERR_INVALID_ARG;
        break;
    case Decision::Map:
        if (read) {
            st = add(ctx, out, d.path, d.ns, nullptr, nullptr);
        } else if (vmk_map_is_request_delete(leaf)) {
            st = add(ctx, out, d.path, d.ns, nullptr, leaf);
        } else if (type) {
            char buf[100] = "";
            vmk_map_ietf_to_qm_mac_address(leaf, buf, sizeof buf);
            st = add(ctx, out, d.path, d.ns, buf, leaf);
        }
        break;
    }
    YMAP_TRC_AT(ctx, d.name, d.site[A_END], "End");
    return st;
}

#define YMAP_ES_ENTRY "/es-acl/accesses/access/access-list-entries/access-list-entry"
#define YMAP_V4_ENTRY "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry"
#define YMAP_V6_ENTRY "/ipv6-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry"

#define YMAP_PREFIX(t, type, ns, entry, side, v4)                                         \
    Address addr_##t{IQ_STR(man_leaf_lvla_##t), type, ns,                                 \
                     entry "/" side "-network/" side "-address",                          \
                     entry "/" side "-network/" side "-wild-card-bits", v4, v4 ? 1u : 2u, {}};
YMAP_PREFIX(accesslists_aceipv4_destinationipv4network, "ipv4-acl", ZARVIK_IPV4_ACL_CFG_NS,
            YMAP_V4_ENTRY, "destination", true)
YMAP_PREFIX(accesslists_aceipv4_sourceipv4network, "ipv4-acl", ZARVIK_IPV4_ACL_CFG_NS,
            YMAP_V4_ENTRY, "source", true)
YMAP_PREFIX(accesslists_aceipv6_destinationipv6network, "ipv6-acl", ZARVIK_IPV6_ACL_CFG_NS,
            YMAP_V6_ENTRY, "destination", false)
YMAP_PREFIX(accesslists_aceipv6_sourceipv6network, "ipv6-acl", ZARVIK_IPV6_ACL_CFG_NS,
            YMAP_V6_ENTRY, "source", false)
#undef YMAP_PREFIX

#define YMAP_MAC(t, path)                                                                  \
    Address addr_##t{IQ_STR(man_leaf_lvla_##t), "eth-acl", ZARVIK_ES_ACL_CFG_NS,          \
                     YMAP_ES_ENTRY path, nullptr, false, 4u, {}};
YMAP_MAC(accesslists_aceeth_destinationmacaddress, "/destination-network/destination-address")
YMAP_MAC(accesslists_aceeth_destinationmacaddressmask,
         "/destination-network/destination-wild-card-bits")
YMAP_MAC(accesslists_aceeth_sourcemacaddress, "/source-network/source-address")
YMAP_MAC(accesslists_aceeth_sourcemacaddressmask, "/source-network/source-wild-card-bits")
#undef YMAP_MAC

// ---- records, ports, container ---------------------------------------------------

enum RecSite { R_START, R_ARGS, R_UNCARRIED, R_END, R_N };

// A leaf mapped through one target table: the leaf's own value, or a fixed
// text (the grant of "deny" and "permit").
struct Record {
    const char *name;
    const ymap::TargetTable &table;
    ymap_cond_fn cond;
    const char *fixed;     // value in an edit that does not delete, else the leaf's
    bool value_in_reads;   // acl-name names the list in reads too
    SiteWords<R_N> site;
};

uint32_t record_handler(Record &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[R_START], d.site[R_ARGS], leaf, out);
    ymap::TargetCopy t(d.table);
    ymap::AddStatus st(d.cond(ctx, t.count, t.rec));
    if (ymap::is_read(ymap::kind_of(ctx))) {
        if (d.value_in_reads)
            ymap::add_marked(ctx, out, t, st, leaf, nullptr, nullptr);
        else
            ymap::add_marked(ctx, out, t, st, nullptr, nullptr, nullptr);
    } else if (vmk_map_is_request_delete(leaf)) {
        ymap::add_marked(ctx, out, t, st, nullptr, nullptr, leaf);
    } else if (d.fixed) {
        ymap::add_marked(ctx, out, t, st, nullptr, d.fixed, leaf);
    } else {
        ymap::add_marked(ctx, out, t, st, leaf, nullptr, leaf);
    }
    if (st.st == EOK) st.st = ymap::refuse_unmarked(ctx, d.name, d.site[R_UNCARRIED], leaf, d.table, t);
    YMAP_TRC_AT(ctx, d.name, d.site[R_END], "End");
    return st.st;
}

#define YMAP_RECORD(t, table, cond, fixed, in_reads) \
    Record rec_##t{IQ_STR(man_leaf_lvla_##t), table, cond, fixed, in_reads, {}};
YMAP_RECORD(accesslists_aceip_dscp, kDscpTable, vmk_map_dscp_condition, nullptr, false)
YMAP_RECORD(accesslists_aceip_protocol, kProtocolTable, vmk_map_protocol_condition, nullptr, false)
YMAP_RECORD(accesslists_deny_deny, kGrantTable, vmk_map_grant_condition, "deny", false)
YMAP_RECORD(accesslists_permit_permit, kGrantTable, vmk_map_grant_condition, "permit", false)
YMAP_RECORD(accesslists_acl_aclname, kAclNameTable, vmk_map_acl_name_condition, nullptr, true)
#undef YMAP_RECORD

// A port leaf of a range and the native operator of its side.  The lower
// port decides the operator from its sibling: "range" with an upper port,
// "equal" without; deleting the upper port leaves "equal" behind.
struct Port {
    const char *name;
    bool lower;
    const char *range_path;  // IETF container in which the sibling is looked up
    const ymap::TargetTable &port_table;
    ymap_cond_fn port_cond;
    const ymap::TargetTable &op_table;
    ymap_cond_fn op_cond;
    SiteWords<R_N> site;
};

uint32_t port_handler(Port &d, vmk_map_ctx *ctx, vmk_datatree_node *leaf, vmk_datatree *out) {
    YMAP_START_CHECK_AT(ctx, d.name, d.site[R_START], d.site[R_ARGS], leaf, out);
    ymap::TargetCopy port(d.port_table), op(d.op_table);
    d.port_cond(ctx, port.count, port.rec);
    ymap::AddStatus st(d.op_cond(ctx, op.count, op.rec));
    auto sibling = [&] {
        char *v = nullptr;
        vmk_map_get_node_info(ctx, d.range_path, d.lower ? "upper-port" : "lower-port", &v);
        return v != nullptr;
    };
    if (ymap::is_read(ymap::kind_of(ctx))) {
        ymap::add_marked(ctx, out, port, st, nullptr, nullptr, nullptr);
    } else if (vmk_map_is_request_delete(leaf)) {
        ymap::add_marked(ctx, out, port, st, nullptr, nullptr, leaf);
        bool other = sibling();
        if (!other)
            ymap::add_marked(ctx, out, op, st, nullptr, nullptr, leaf);
        else if (!d.lower)
            // The range shrinks to its lower port.  The operator is set, so
            // it must not take the deleted leaf's operation.
            ymap::add_marked(ctx, out, op, st, nullptr, "equal", nullptr);
    } else {
        ymap::add_marked(ctx, out, port, st, leaf, nullptr, leaf);
        if (d.lower) ymap::add_marked(ctx, out, op, st, nullptr, sibling() ? "range" : "equal", leaf);
    }
    if (st.st == EOK)
        st.st = ymap::refuse_unmarked(ctx, d.name, d.site[R_UNCARRIED], leaf, d.port_table, port);
    YMAP_TRC_AT(ctx, d.name, d.site[R_END], "End");
    return st.st;
}

#define YMAP_SPR "/access-lists/acl/access-list-entries/ace/matches/source-port-range"
#define YMAP_DPR "/access-lists/acl/access-list-entries/ace/matches/destination-port-range"
#define YMAP_PORT(t, lower, range, ptab, pcond, otab, ocond) \
    Port port_##t{IQ_STR(man_leaf_lvla_##t), lower, range, ptab, pcond, otab, ocond, {}};
YMAP_PORT(accesslists_sourceportrange_lowerport, true, YMAP_SPR, kFirstSourcePortTable,
          vmk_map_source_lower_port_condition, kSourceOperatorTable,
          vmk_map_source_port_operator_condition)
YMAP_PORT(accesslists_sourceportrange_upperport, false, YMAP_SPR, kSecondSourcePortTable,
          vmk_map_source_upper_port_condition, kSourceOperatorTable,
          vmk_map_source_port_operator_condition)
YMAP_PORT(accesslists_destinationportrange_lowerport, true, YMAP_DPR, kFirstDestinationPortTable,
          vmk_map_destination_lower_port_condition, kDestinationOperatorTable,
          vmk_map_destination_port_operator_condition)
YMAP_PORT(accesslists_destinationportrange_upperport, false, YMAP_DPR,
          kSecondDestinationPortTable, vmk_map_destination_upper_port_condition,
          kDestinationOperatorTable, vmk_map_destination_port_operator_condition)
#undef YMAP_PORT

}  // namespace

// The three native "accesses" containers, when the whole tree is read or
// deleted.
YMAP_EXPORT uint32_t IQ(man_cont_lvla_accesslists)(vmk_map_ctx *ctx, vmk_datatree_node *node,
                                                    uint32_t child_count, vmk_datatree *out) {
    YMAP_TRC(ctx, "Start");
    YMAP_CHECK_ARGS(ctx, node, out);
    uint32_t st = EOK;
    uint32_t kind = ymap::kind_of(ctx);
    if ((kind == VMK_MAP_REQ_CONFIG_READ ||
         (kind != VMK_MAP_REQ_OPER_READ && vmk_map_is_request_delete(node))) &&
        child_count == 0) {
        YMAP_TRC(ctx, "Mapping done for this node");
        static const char *const kAccesses[][2] = {
            {"/ipv4-acl-and-prefix-list/accesses", ZARVIK_IPV4_ACL_CFG_NS},
            {"/es-acl/accesses", ZARVIK_ES_ACL_CFG_NS},
            {"/ipv6-acl-and-prefix-list/accesses", ZARVIK_IPV6_ACL_CFG_NS},
        };
        for (const auto &a : kAccesses)
            if ((st = add(ctx, out, a[0], a[1], nullptr, nullptr)) != 0) break;
    }
    YMAP_TRC(ctx, "End");
    return st;
}

// The ACL type only chooses the native model; it maps to nothing itself.
YMAP_EXPORT uint32_t IQ(man_leaf_lvla_accesslists_acl_acltype)(vmk_map_ctx *ctx,
                                                                vmk_datatree_node *leaf,
                                                                vmk_datatree *out) {
    YMAP_TRC(ctx, "Start");
    YMAP_CHECK_ARGS(ctx, leaf, out);
    YMAP_TRC(ctx, "End");
    return EOK;
}

#define YMAP_MAN_LEAF(t, engine, desc)                                                       \
    YMAP_EXPORT uint32_t IQ(man_leaf_lvla_##t)(vmk_map_ctx * ctx, vmk_datatree_node * leaf,  \
                                               vmk_datatree * out) {                         \
        return engine(desc##_##t, ctx, leaf, out);                                           \
    }
YMAP_MAN_LEAF(accesslists_aceipv4_destinationipv4network, prefix_handler, addr)
YMAP_MAN_LEAF(accesslists_aceipv4_sourceipv4network, prefix_handler, addr)
YMAP_MAN_LEAF(accesslists_aceipv6_destinationipv6network, prefix_handler, addr)
YMAP_MAN_LEAF(accesslists_aceipv6_sourceipv6network, prefix_handler, addr)
YMAP_MAN_LEAF(accesslists_aceeth_destinationmacaddress, mac_handler, addr)
YMAP_MAN_LEAF(accesslists_aceeth_destinationmacaddressmask, mac_handler, addr)
YMAP_MAN_LEAF(accesslists_aceeth_sourcemacaddress, mac_handler, addr)
YMAP_MAN_LEAF(accesslists_aceeth_sourcemacaddressmask, mac_handler, addr)
YMAP_MAN_LEAF(accesslists_aceip_dscp, record_handler, rec)
YMAP_MAN_LEAF(accesslists_aceip_protocol, record_handler, rec)
YMAP_MAN_LEAF(accesslists_deny_deny, record_handler, rec)
YMAP_MAN_LEAF(accesslists_permit_permit, record_handler, rec)
YMAP_MAN_LEAF(accesslists_acl_aclname, record_handler, rec)
YMAP_MAN_LEAF(accesslists_sourceportrange_lowerport, port_handler, port)
YMAP_MAN_LEAF(accesslists_sourceportrange_upperport, port_handler, port)
YMAP_MAN_LEAF(accesslists_destinationportrange_lowerport, port_handler, port)
YMAP_MAN_LEAF(accesslists_destinationportrange_upperport, port_handler, port)
#undef YMAP_MAN_LEAF
