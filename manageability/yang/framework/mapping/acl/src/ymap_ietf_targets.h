// Native paths that IETF nodes map to.  Each target lists one path per
// native model and tree, in slot order: configuration IPv4, IPv6,
// Ethernet services, then operational IPv4, IPv6, Ethernet services
// (nullptr where the node has no counterpart).  The target tables of the
// handlers and the paths the conditions compare are both made from these
// rows, so the two always agree.
#ifndef YMAP_IETF_TARGETS_H
#define YMAP_IETF_TARGETS_H

#include "ymap_ietf.h"

namespace ymap {

inline constexpr unsigned kSlots = 6;

struct TargetSlots {
    const char *path[kSlots];
};

inline constexpr const char *kSlotNs[kSlots] = {
    ZARVIK_IPV4_ACL_CFG_NS,  ZARVIK_IPV6_ACL_CFG_NS,  ZARVIK_ES_ACL_CFG_NS,
    ZARVIK_IPV4_ACL_OPER_NS, ZARVIK_IPV6_ACL_OPER_NS, ZARVIK_ES_ACL_OPER_NS,
};

#define YMAP_A4C "/ipv4-acl-and-prefix-list/accesses/access"
#define YMAP_A6C "/ipv6-acl-and-prefix-list/accesses/access"
#define YMAP_AEC "/es-acl/accesses/access"
#define YMAP_A4O "/ipv4-acl-and-prefix-list/access-list-manager/accesses/access"
#define YMAP_A6O "/ipv6-acl-and-prefix-list/access-list-manager/accesses/access"
#define YMAP_AEO "/es-acl/active/list/acls/acl"
#define YMAP_ENT "/access-list-entries/access-list-entry"
#define YMAP_SEQ "/access-list-sequences/access-list-sequence"
#define YMAP_NUM "/acl-sequence-numbers/acl-sequence-number"

// Rows whose configuration IPv4 and IPv6 paths share a suffix below the
// entry and that have no Ethernet-services or operational counterpart.
#define YMAP_V4V6_ENTRY(sfx) \
    {{YMAP_A4C YMAP_ENT sfx, YMAP_A6C YMAP_ENT sfx, nullptr, nullptr, nullptr, nullptr}}

inline constexpr TargetSlots kAclTargets = {
    {YMAP_A4C, YMAP_A6C, YMAP_AEC, YMAP_A4O, YMAP_A6O, YMAP_AEO}};
inline constexpr TargetSlots kAccessListEntriesTargets = {
    {YMAP_A4C "/access-list-entries", YMAP_A6C "/access-list-entries",
     YMAP_AEC "/access-list-entries", nullptr, nullptr, nullptr}};
inline constexpr TargetSlots kAceTargets = {{YMAP_A4C YMAP_ENT, YMAP_A6C YMAP_ENT,
                                             YMAP_AEC YMAP_ENT, YMAP_A4O YMAP_SEQ,
                                             YMAP_A6O YMAP_SEQ, YMAP_AEO YMAP_NUM}};
inline constexpr TargetSlots kDscpTargets = {
    {YMAP_A4C YMAP_ENT "/dscp/dscp-min", YMAP_A6C YMAP_ENT "/dscp", nullptr, nullptr, nullptr,
     nullptr}};
inline constexpr TargetSlots kProtocolTargets = YMAP_V4V6_ENTRY("/protocol");
inline constexpr TargetSlots kSourcePortRangeTargets = YMAP_V4V6_ENTRY("/source-port");
inline constexpr TargetSlots kDestinationPortRangeTargets = YMAP_V4V6_ENTRY("/destination-port");
inline constexpr TargetSlots kFirstSourcePortTargets =
    YMAP_V4V6_ENTRY("/source-port/first-source-port");
inline constexpr TargetSlots kSourceOperatorTargets =
    YMAP_V4V6_ENTRY("/source-port/source-operator");
inline constexpr TargetSlots kSecondSourcePortTargets =
    YMAP_V4V6_ENTRY("/source-port/second-source-port");
inline constexpr TargetSlots kFirstDestinationPortTargets =
    YMAP_V4V6_ENTRY("/destination-port/first-destination-port");
inline constexpr TargetSlots kDestinationOperatorTargets =
    YMAP_V4V6_ENTRY("/destination-port/destination-operator");
inline constexpr TargetSlots kSecondDestinationPortTargets =
    YMAP_V4V6_ENTRY("/destination-port/second-destination-port");
inline constexpr TargetSlots kGrantTargets = {{YMAP_A4C YMAP_ENT "/grant",
                                               YMAP_A6C YMAP_ENT "/grant",
                                               YMAP_AEC YMAP_ENT "/grant", nullptr, nullptr,
                                               nullptr}};
inline constexpr TargetSlots kRuleNameTargets = {
    {YMAP_A4C YMAP_ENT "/sequence-number", YMAP_A6C YMAP_ENT "/sequence-number",
     YMAP_AEC YMAP_ENT "/sequence-number", YMAP_A4O YMAP_SEQ "/sequence-number",
     YMAP_A6O YMAP_SEQ "/sequence-number", YMAP_AEO YMAP_NUM "/sequence-number"}};
inline constexpr TargetSlots kAclNameTargets = {
    {YMAP_A4C "/access-list-name", YMAP_A6C "/name", YMAP_AEC "/name",
     YMAP_A4O "/access-list-name", YMAP_A6O "/access-list-name", YMAP_AEO "/name"}};
inline constexpr TargetSlots kMatchCounterTargets = {
    {nullptr, nullptr, nullptr, YMAP_A4O YMAP_SEQ "/hits", YMAP_A6O YMAP_SEQ "/hits",
     YMAP_AEO YMAP_NUM "/hits"}};

// A target table as the handlers hold it: the records of the present slots
// in slot order, then the end record.
struct TargetTable {
    uint32_t count;
    unsigned carried;  // configuration slots present, as in refuse_uncarried_match
    vmk_map_target rec[kSlots + 1];
    // Bytes of each record's path, ns and tag, terminators included.
    uint8_t size[kSlots + 1][3];
};

constexpr uint8_t copy_text(char *dst, const char *src) {
    uint8_t n = 0;
    do ++n;
    while ((*dst++ = *src++) != '\0');
    return n;
}

constexpr TargetTable make_targets(const TargetSlots &slots, ymap_value_cb cb) {
    TargetTable t{};
    uint32_t n = 0;
    for (unsigned i = 0; i < kSlots; ++i) {
        if (!slots.path[i]) continue;
        if (i < 3) t.carried |= 1u << i;
        t.size[n][0] = copy_text(t.rec[n].path, slots.path[i]);
        t.size[n][1] = copy_text(t.rec[n].ns, kSlotNs[i]);
        t.rec[n].value_cb = cb;
        t.size[n][2] = copy_text(t.rec[n].tag, "NULL");
        ++n;
    }
    t.size[n][0] = copy_text(t.rec[n].path, "NULL");
    t.size[n][1] = copy_text(t.rec[n].ns, "NULL");
    t.rec[n].value_cb = cb;
    t.size[n][2] = copy_text(t.rec[n].tag, "None");
    t.count = n;
    return t;
}

// The handler's own copy of a table, on its stack: every call starts
// unmarked.  A record holds hundreds of bytes of text space of which a few
// dozen are used, so only the texts up to their ends are copied.
struct TargetCopy {
    uint32_t count;
    vmk_map_target rec[kSlots + 1];
    explicit TargetCopy(const TargetTable &t) : count(t.count) {
        for (uint32_t i = 0; i <= t.count; ++i) {
            const vmk_map_target &from = t.rec[i];
            vmk_map_target &to = rec[i];
            std::memcpy(to.path, from.path, t.size[i][0]);
            std::memcpy(to.ns, from.ns, t.size[i][1]);
            std::memcpy(to.tag, from.tag, t.size[i][2]);
            to.value_cb = from.value_cb;
            to.enabled = from.enabled;
            to.add_flags = from.add_flags;
        }
    }
    TargetCopy(const TargetCopy &) = delete;
    TargetCopy &operator=(const TargetCopy &) = delete;
};

// Status of a handler that adds several paths for one node: every add is
// made, and the first failing one decides, so that a lost path is never
// reported as success.  Without any add it stays the start value.
struct AddStatus {
    uint32_t st;
    bool added = false;
    explicit AddStatus(uint32_t start) : st(start) {}
    void take(uint32_t s) {
        if (!added || st == 0) st = s;
        added = true;
    }
};

// A match handler whose condition marked no record: in an edit that adds
// the match, the access list's type may be one whose model has no
// counterpart, which is refused.  Tables that every model carries, reads
// and deletes never ask for the type again.
inline uint32_t refuse_unmarked(vmk_map_ctx *ctx, const char *fn, uint32_t *site,
                                vmk_datatree_node *match, const TargetTable &table,
                                const TargetCopy &t, bool registered = false) {
    if (table.carried == kAllModels || is_read(kind_of(ctx))) return EOK;
    for (uint32_t i = 0; i < t.count; ++i)
        if (t.rec[i].enabled) return EOK;
    if (!vmk_map_is_request_add(match)) return EOK;
    char *type = nullptr;
    bool failed;
    if (find_acl_type(ctx, &type, &failed) != EOK) return EOK;
    return refuse_uncarried_match(ctx, fn, site, match, type, table.carried, registered);
}

// One add per record that the condition marked, with the value its
// callback gives for value_leaf, or the fixed value when there is no leaf.
inline void add_marked(vmk_map_ctx *ctx, vmk_datatree *out, TargetCopy &t, AddStatus &st,
                       vmk_datatree_node *value_leaf, const char *value,
                       vmk_datatree_node *op_node, uint32_t is_list = 0) {
    for (uint32_t i = 0; i < t.count; ++i) {
        vmk_map_target &r = t.rec[i];
        if (!r.enabled) continue;
        st.take(vmk_map_datatree_add_path_flagged(ctx, out, r.path, r.ns,
                                                  value_leaf ? r.value_cb(value_leaf) : value,
                                                  op_node, nullptr, is_list, r.add_flags));
    }
}

}  // namespace ymap

#endif
