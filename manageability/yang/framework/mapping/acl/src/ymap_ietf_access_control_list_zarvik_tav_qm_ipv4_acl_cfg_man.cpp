// Hand-written parts of the native IPv4 ACL configuration model: the name
// tables (shared with the IPv6 configuration model), the conversions of
// grants, protocols, DSCP values, addresses with wild-card bits, ports with
// their operators and the access-list name, and the when-handlers.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("man")
#include "ymap_native_ipv4_cfg.h"
#include "ymap_native_man.h"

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

template <size_t N>
const char *lookup(const char *table, const NameRow (&rows)[N], const char *v) {
    if (!v) return nullptr;
    // One keyword table is tried row by row: the text is measured once.
    size_t len = std::strlen(v);
    for (const NameRow &r : rows)
        if (ymap_man::same_n(table, v, len, r.name)) return r.number;
    return v;
}

// ---- conversions -------------------------------------------------------------

constexpr ymap_man::Keyword kGrants[] = {
    {"permit", V4CFG_ACE "/actions/permit"},
    {"deny", V4CFG_ACE "/actions/deny"},
};

// "/length" from the sibling wild-card bits (none: /32).  The address is
// taken as written, host bits included.  Bits whose complement is no
// contiguous netmask are valid native configuration, but no IETF prefix
// carries them, and neither does a text that is no dotted address (the
// platform reads one as all ones, which would make a /0 that matches
// every address): both are refused, never printed as a length.
ymap_man::Suffix prefix_length(const char *fn, const char *w, char (&buf)[100], const char *&why) {
    using ymap_man::Suffix;
    if (!w) return vmk_strcat_s(fn, buf, sizeof buf, "/32") == EOK ? Suffix::kAppended : Suffix::kNoFit;
    uint32_t bits = qm_inet_addr(w);
    // All ones is also the answer for a text that is no address.
    if (bits == 0xFFFFFFFFu && !ymap_man::same(fn, w, "255.255.255.255")) {
        why = "not a dotted IPv4 address";
        return Suffix::kNoPrefix;
    }
    uint32_t mask = ~bits;
    int len = inet_get_mask_len(&mask, 4);
    if (len < 0 || len > 32) {
        why = "not a contiguous mask";
        return Suffix::kNoPrefix;
    }
    char num[12];
    std::snprintf(num, sizeof num, "/%d", len);
    return vmk_strcat_s(fn, buf, sizeof buf, num) == EOK ? Suffix::kAppended : Suffix::kNoFit;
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

#define ENTRY "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry"

YMAP_MAN_LEAF(ipv4aclandprefixlist_access_accesslistname)
YMAP_MAN_FRAME(rc = ymap_man::add_name_and_type(ctx, out, node->value, "ipv4-acl"))

YMAP_MAN_LEAF(ipv4aclandprefixlist_accesslistentry_grant)
YMAP_MAN_FRAME(rc = ymap_man::add_keyword(ctx, __func__, out, node->value, kGrants))

YMAP_MAN_VALUE(ipv4aclandprefixlist_accesslistentry_protocol, V4CFG_ACE "/matches/protocol",
               protocol_name_to_number)
YMAP_MAN_VALUE(ipv4aclandprefixlist_dscp_dscpmin, V4CFG_ACE "/matches/dscp", dscp_name_to_number)

// Source and destination addresses: the address and its wild-card bits
// become a prefix.
YMAP_MAN_NETWORK(ipv4aclandprefixlist_sourcenetwork_sourceaddress, V4CFG_ACE "/matches/source-ipv4-network",
                 ENTRY "/source-network", "source-wild-card-bits", prefix_length)
YMAP_MAN_NETWORK(ipv4aclandprefixlist_destinationnetwork_destinationaddress,
                 V4CFG_ACE "/matches/destination-ipv4-network", ENTRY "/destination-network",
                 "destination-wild-card-bits", prefix_length)

// The destination side refuses without a message of its own.
YMAP_MAN_PORT(ipv4aclandprefixlist_sourceport_firstsourceport, V4CFG_ACE "/matches/source-port-range/lower-port",
              ENTRY "/source-port", "source-operator", true,
              YMAP_ERR(ctx, "Invalid source operator type. Only equal and range is allowed."))
YMAP_MAN_PORT(ipv4aclandprefixlist_sourceport_secondsourceport,
              V4CFG_ACE "/matches/source-port-range/upper-port", ENTRY "/source-port",
              "source-operator", false,
              YMAP_ERR(ctx, "Invalid source operator type. Only range is allowed."))
YMAP_MAN_PORT(ipv4aclandprefixlist_destinationport_firstdestinationport,
              V4CFG_ACE "/matches/destination-port-range/lower-port", ENTRY "/destination-port",
              "destination-operator", true, (void)0)
YMAP_MAN_PORT(ipv4aclandprefixlist_destinationport_seconddestinationport,
              V4CFG_ACE "/matches/destination-port-range/upper-port", ENTRY "/destination-port",
              "destination-operator", false, (void)0)

YMAP_MAN_READ_BY_SIBLING(ipv4aclandprefixlist_sourcenetwork_sourcewildcardbits)
YMAP_MAN_READ_BY_SIBLING(ipv4aclandprefixlist_destinationnetwork_destinationwildcardbits)
YMAP_MAN_READ_BY_SIBLING(ipv4aclandprefixlist_sourceport_sourceoperator)
YMAP_MAN_READ_BY_SIBLING(ipv4aclandprefixlist_destinationport_destinationoperator)

YMAP_MAN_WHEN(ipv4aclandprefixlist_accesslistentry_sourceport)
YMAP_MAN_WHEN(ipv4aclandprefixlist_accesslistentry_destinationport)
YMAP_MAN_WHEN(ipv4aclandprefixlist_accesslistentry_icmp)
YMAP_MAN_WHEN(ipv4aclandprefixlist_accesslistentry_tcp)
