// Hand-written parts of the native IPv6 ACL configuration model: the
// conversions of grants, protocols, DSCP values, addresses with wild-card
// bits, ports with their operators and the access-list name, and the
// when-handlers.  The name tables are the IPv4 configuration model's.
#define YMAP_SRC_PATH YMAP_NATIVE_SRC("man")
#include "ymap_native_ipv6_cfg.h"
#include "ymap_native_man.h"

namespace {

// Handed whole to add_keyword by the grant handler below, together with the leaf's value. A row
// pairs a native grant text with the IETF action path it stands for, and no text occurs twice, so
// the order of the rows does not decide the result.
constexpr ymap_man::Keyword kGrants[] = {
    {"deny", V6CFG_ACE "/actions/deny"},
    {"permit", V6CFG_ACE "/actions/permit"},
};

// "/" and the sibling wild-card bits exactly as the native leaf holds them:
// nothing is computed from them.  Without wild-card bits the address is a
// host, /128.
ymap_man::Suffix wildcard_text(const char *fn, const char *w, char (&buf)[100], const char *&) {
    // buf arrives holding the address, and is a reference to the array so that sizeof gives 100,
    // not a pointer's size. The && keeps the bits from being appended when the slash did not fit.
    // With "2001:db8::1" in buf, the bits "ffff::" give "2001:db8::1/ffff::", and a null w gives
    // "2001:db8::1/128". Only null counts as missing: an empty text takes the first branch.
    bool whole = w ? vmk_strcat_s(fn, buf, sizeof buf, "/") == EOK &&
                         vmk_strcat_s(fn, buf, sizeof buf, w) == EOK
                   : vmk_strcat_s(fn, buf, sizeof buf, "/128") == EOK;
    // Unlike the IPv4 prefix_length, this never answers kNoPrefix, so the reason parameter stays
    // unnamed and unset; it is there because both functions fill the same slot of
    // YMAP_MAN_NETWORK. After kNoFit buf may already end in the slash, so its text is not a usable
    // result.
    return whole ? ymap_man::Suffix::kAppended : ymap_man::Suffix::kNoFit;
}

}  // namespace

// The handlers from here on differ from the IPv4 ones mainly in paths and leaf names. The two name
// converters return a known name's number and any other text unchanged: "tcp" becomes "6", "200"
// stays "200". In the port rows, true goes with the lower port, whose message admits equal and
// range, and false with the upper port, which admits range alone.
YMAP_MAN_LEAF(ipv6aclandprefixlist_access_name)
YMAP_MAN_FRAME(rc = ymap_man::add_name_and_type(ctx, out, node->value, "ipv6-acl"))

YMAP_MAN_LEAF(ipv6aclandprefixlist_accesslistentry_grant)
YMAP_MAN_FRAME(rc = ymap_man::add_keyword(ctx, __func__, out, node->value, kGrants))

YMAP_MAN_VALUE(ipv6aclandprefixlist_accesslistentry_protocol, V6CFG_ACE "/matches/protocol",
               protocol_name_to_number)
YMAP_MAN_VALUE(ipv6aclandprefixlist_accesslistentry_dscp, V6CFG_ACE "/matches/dscp",
               dscp_name_to_number)

YMAP_MAN_NETWORK(ipv6aclandprefixlist_sourcenetwork_sourceaddress,
                 V6CFG_ACE "/matches/source-ipv6-network", V6CFG_ENTRY_PATH "/source-network",
                 "source-wild-card-bits", wildcard_text)
YMAP_MAN_NETWORK(ipv6aclandprefixlist_destinationnetwork_destinationaddress,
                 V6CFG_ACE "/matches/destination-ipv6-network",
                 V6CFG_ENTRY_PATH "/destination-network", "destination-wild-card-bits",
                 wildcard_text)

YMAP_MAN_PORT(ipv6aclandprefixlist_sourceport_firstsourceport,
              V6CFG_ACE "/matches/source-port-range/lower-port", V6CFG_ENTRY_PATH "/source-port",
              "source-operator", true,
              YMAP_ERR(ctx, "Invalid source operator type. Only equal and range is allowed."))
YMAP_MAN_PORT(ipv6aclandprefixlist_sourceport_secondsourceport,
              V6CFG_ACE "/matches/source-port-range/upper-port", V6CFG_ENTRY_PATH "/source-port",
              "source-operator", false,
              YMAP_ERR(ctx, "Invalid source operator type. Only range is allowed."))
YMAP_MAN_PORT(ipv6aclandprefixlist_destinationport_firstdestinationport,
              V6CFG_ACE "/matches/destination-port-range/lower-port",
              V6CFG_ENTRY_PATH "/destination-port", "destination-operator", true,
              YMAP_ERR(ctx,
                       "Invalid destination operator type. Only equal and range is allowed."))
YMAP_MAN_PORT(ipv6aclandprefixlist_destinationport_seconddestinationport,
              V6CFG_ACE "/matches/destination-port-range/upper-port",
              V6CFG_ENTRY_PATH "/destination-port", "destination-operator", false,
              YMAP_ERR(ctx, "Invalid destination operator type. Only range is allowed."))

YMAP_MAN_READ_BY_SIBLING(ipv6aclandprefixlist_sourcenetwork_sourcewildcardbits)
YMAP_MAN_READ_BY_SIBLING(ipv6aclandprefixlist_destinationnetwork_destinationwildcardbits)
YMAP_MAN_READ_BY_SIBLING(ipv6aclandprefixlist_sourceport_sourceoperator)
YMAP_MAN_READ_BY_SIBLING(ipv6aclandprefixlist_destinationport_destinationoperator)

YMAP_MAN_WHEN(ipv6aclandprefixlist_accesslistentry_sourceport)
YMAP_MAN_WHEN(ipv6aclandprefixlist_accesslistentry_destinationport)
YMAP_MAN_WHEN(ipv6aclandprefixlist_accesslistentry_icmp)
YMAP_MAN_WHEN(ipv6aclandprefixlist_accesslistentry_tcp)
