// The edit-operations callback: after an edit has been mapped, it checks the
// edited access-list entries of the native output tree against the entries
// that the system database stores, numbers the new ones, writes every
// edited entry's number into its sequence-number leaf and, when a list had
// to be renumbered, adds its stored entries back with their new numbers.
//
// Also here: the stored access-list entry records, their record
// descriptors and the descriptors' registration functions.
#define YMAP_SRC_PATH                               \
    "manageability/yang/framework/mapping/acl/src/" \
    "ymap_ietf_access_control_list_ietf_access_control_list_edit"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "vmk/bag.h"
#include "vmk/dorvan.h"
#include "vmk/inet.h"
#include "vmk/queue.h"
#include "vmk/vorn.h"
#include "ymap_frame.h"

// ---- stored access-list entry records --------------------------------------

extern "C" {

// Element of the UDF arrays (record type 11).
struct acl_udf {
    // Holds the name inline in 17 bytes rather than behind a pointer. Three padding bytes follow,
    // which is why UDFValue sits at offset 20 and not 17.
    char UDFName[17];
    uint32_t UDFValue;
    uint32_t UDFMask;
};

// One Ethernet-service entry as bag_decode lays it out. The fields are never read by name after
// decoding: the re-add reaches them through the offsets in kEsRows, so moving or resizing one
// means changing the static asserts and the descriptor strings with it.
struct es_acl_config_ace {
    // Must stay the first field. ymap_add_ace_elem_to_vmk_tree copies the first eight bytes of a
    // record as its mask without knowing which of the three layouts it has. Bit n set means that
    // the field of the row with bit n was configured.
    uint64_t config_mask;
    // Three 16-bit groups, printed by F_MAC in array order: {0x0011, 0x2233, 0x4455} becomes
    // "0011.2233.4455".
    uint16_t SAddr[3];
    uint16_t SrcWildBits[3];
    uint16_t DstAddr[3];
    uint16_t DstWildBits[3];
    uint16_t Vlan1;
    uint16_t Vlan2;
    uint16_t IVlan1;
    uint16_t IVlan2;
    uint16_t EthType;
    uint8_t Grant;
    uint8_t Cos;
    uint8_t Dei;
    uint8_t Icos;
    uint8_t Idei;
    uint32_t Capture;
    uint8_t LogOption;
    // The text lives outside the record, so freeing the record alone would leak it.
    // ymap_free_ace_queues calls bag_free_indirections first for this reason. SequenceStr is the
    // same kind of field.
    char *Remark;
    char *SequenceStr;
};

// One IPv4 entry. The order and width of the fields are part of the stored format, so a new field
// has to appear at the same position here, in kIpv4Offsets and in both format strings of the
// descriptor.
struct ipv4_acl_config_ace {
    // The bit numbers in kIpv4Rows refer to this word. It has to stay at offset 0, where the
    // re-add reads the mask of every model.
    uint64_t ConfigurationMask;
    // Decoded with the record, but the re-add does not consult it: a field announced here alone is
    // not turned into a leaf.
    uint64_t ConfigurationMask2;
    uint8_t grant;
    uint8_t proto_oper;
    uint16_t protocol;
    uint16_t protocol2;
    // Passed to inet_ntoa_r exactly as stored, with no byte swap in this code. The same holds for
    // the wildcard masks and the three next-hop addresses.
    uint32_t saddr;
    uint32_t smask;
    uint32_t spfx_len;
    uint32_t daddr;
    uint32_t dmask;
    uint32_t dpfx_len;
    uint8_t sopr;
    uint16_t sport1;
    uint16_t sport2;
    uint8_t dopr;
    uint16_t dport1;
    uint16_t dport2;
    uint32_t log;
    uint32_t capture;
    uint8_t dscp_op;
    uint8_t dscp;
    uint8_t dscp2;
    uint8_t prec;
    // The "precedence" row, bit 17, takes its value from this byte and not from prec.
    uint8_t tos_byte;
    uint32_t icmp_type_code;
    uint8_t tcpflagsopr;
    uint8_t tcpflags;
    uint8_t tcpflags_mask;
    uint8_t frags;
    uint8_t igmp_type;
    uint8_t plenopr;
    uint16_t plen1;
    uint16_t plen2;
    uint8_t ttloper;
    uint8_t ttl1;
    uint8_t ttl2;
    uint8_t icmp_off;
    uint16_t qos_group;
    uint8_t nexthop;
    uint32_t nexthop1;
    uint32_t nexthop2;
    uint32_t nexthop3;
    char *vrf1;
    char *vrf2;
    char *vrf3;
    char *track1;
    char *track2;
    char *track3;
    char *net_src_obj;
    char *net_dst_obj;
    char *port_src_obj;
    char *port_dst_obj;
    char *counter_name;
    char *remark;
    char *SequenceStr;
    uint8_t frag_offset_oper;
    uint16_t frag_offset1;
    uint16_t frag_offset2;
    // Has an entry in kIpv4Offsets but no item of its own in the format strings: the array item
    // {UDF} accounts for two offsets, the count and the pointer. That is why 62 format items go
    // with 63 offsets.
    uint64_t UDF_count;
    acl_udf *UDF;
    uint16_t SetTTL;
    uint8_t FragmentFlags;
};

// One IPv6 entry. Addresses and masks are stored twice, as text and as bytes, and the re-add
// prefers the text. The pointers in it belong to the record and are released through
// bag_free_indirections.
struct ipv6_acl_config_ace {
    // Read through offset 0 like the masks of the other two records. The bit numbers of kIpv6Rows
    // count in this word, and they differ from the IPv4 ones: bit 8 is the source wildcard here
    // and the destination wildcard there.
    uint64_t ConfigurationMask;
    uint64_t ConfigurationMask2;
    uint32_t Grant;
    uint32_t ProtocolOperator;
    uint64_t Protocol;
    uint64_t Protocol2;
    // May be null. format_value then builds the text from SourceAddress, so a ROW6 row needs the
    // offsets of both fields.
    char *SourceAddressString;
    uint32_t SourceAddress[4];
    uint8_t SourceMask[16];
    char *SourceMaskString;
    uint32_t SourceWildCardBits;
    char *DestinationAddressString;
    uint32_t DestinationAddress[4];
    uint8_t DestinationMask[16];
    char *DestinationMaskString;
    uint32_t DestinationWildCardBits;
    uint32_t SourceOperator;
    uint32_t SourcePort1;
    uint32_t SourcePort2;
    uint32_t DestinationOperator;
    uint32_t DestinationPort1;
    uint32_t DestinationPort2;
    uint32_t PacketLengthOperator;
    uint16_t PacketLengthMin;
    uint16_t PacketLengthMax;
    uint32_t LogOption;
    uint32_t TCPBitsMatchOperator;
    uint32_t TCPBits;
    uint32_t TCPBitsMask;
    // The "precedence" row, bit 27, reads this byte rather than the Precedence field.
    uint8_t TrafficClassByte;
    uint8_t Capture;
    uint8_t UndeterminedTransport;
    uint8_t DscpOperator;
    uint8_t DSCP;
    uint8_t DSCP2;
    uint32_t Precedence;
    uint32_t ICMPTypeCode;
    uint32_t HeaderFlags;
    uint32_t TTLOperator;
    uint32_t TTLMinimum;
    uint32_t TTLMaximum;
    int32_t IsICMPOff;
    char *Remark;
    uint16_t QosGroup;
    uint32_t NextHop;
    char *NextHop1String;
    uint32_t NextHop1Address[4];
    char *NextHop2String;
    uint32_t NextHop2Address[4];
    char *NextHop3String;
    uint32_t NextHop3Address[4];
    char *VRF1String;
    char *VRF2String;
    char *VRF3String;
    uint32_t FlowID;
    char *net_src_obj;
    char *net_dst_obj;
    char *port_src_obj;
    char *port_dst_obj;
    char *counter_name;
    char *Track1String;
    char *Track2String;
    char *Track3String;
    char *SequenceStr;
    uint64_t UDF_count;
    acl_udf *UDF;
    uint16_t SetTTL;
};

}  // extern "C"

// The stored layouts are fixed by the database; the compiler must agree.
static_assert(sizeof(acl_udf) == 28 && offsetof(acl_udf, UDFValue) == 20 &&
              offsetof(acl_udf, UDFMask) == 24);
// The sum holds only with 8-byte pointers: the scalar part ends at 53, padding brings Remark to
// 56, and two pointers end at 72. A 32-bit build therefore stops here instead of decoding into a
// wrong layout.
static_assert(sizeof(es_acl_config_ace) == 72);
// The offsets picked are mostly those next to a change of field width, where padding could shift
// the rest. SrcWildBits, for example, is at 8 bytes of mask plus 6 bytes of address, 14.
static_assert(offsetof(es_acl_config_ace, SrcWildBits) == 14 &&
              offsetof(es_acl_config_ace, DstWildBits) == 26 &&
              offsetof(es_acl_config_ace, EthType) == 40 &&
              offsetof(es_acl_config_ace, Idei) == 46 &&
              offsetof(es_acl_config_ace, Capture) == 48 &&
              offsetof(es_acl_config_ace, LogOption) == 52 &&
              offsetof(es_acl_config_ace, Remark) == 56 &&
              offsetof(es_acl_config_ace, SequenceStr) == 64);
// FragmentFlags is the last byte, at 242, and the record is rounded up to the 8-byte alignment of
// its pointers, which gives 248.
static_assert(sizeof(ipv4_acl_config_ace) == 248);
static_assert(
    offsetof(ipv4_acl_config_ace, sport1) == 50 && offsetof(ipv4_acl_config_ace, dopr) == 54 &&
    offsetof(ipv4_acl_config_ace, log) == 60 &&
    offsetof(ipv4_acl_config_ace, icmp_type_code) == 76 &&
    offsetof(ipv4_acl_config_ace, plen1) == 86 && offsetof(ipv4_acl_config_ace, qos_group) == 94 &&
    offsetof(ipv4_acl_config_ace, nexthop1) == 100 && offsetof(ipv4_acl_config_ace, vrf1) == 112 &&
    offsetof(ipv4_acl_config_ace, SequenceStr) == 208 &&
    offsetof(ipv4_acl_config_ace, frag_offset1) == 218 &&
    offsetof(ipv4_acl_config_ace, UDF_count) == 224 && offsetof(ipv4_acl_config_ace, UDF) == 232 &&
    offsetof(ipv4_acl_config_ace, SetTTL) == 240 &&
    offsetof(ipv4_acl_config_ace, FragmentFlags) == 242);
// SetTTL ends at 442, and rounding up to 8-byte alignment gives 448. This size is also what the
// queue builder allocates for each IPv6 record, through layout->size.
static_assert(sizeof(ipv6_acl_config_ace) == 448);
static_assert(offsetof(ipv6_acl_config_ace, Protocol) == 24 &&
              offsetof(ipv6_acl_config_ace, SourceAddress) == 48 &&
              offsetof(ipv6_acl_config_ace, SourceMask) == 64 &&
              offsetof(ipv6_acl_config_ace, SourceWildCardBits) == 88 &&
              offsetof(ipv6_acl_config_ace, DestinationAddressString) == 96 &&
              offsetof(ipv6_acl_config_ace, DestinationWildCardBits) == 144 &&
              offsetof(ipv6_acl_config_ace, PacketLengthMin) == 176 &&
              offsetof(ipv6_acl_config_ace, TrafficClassByte) == 196 &&
              offsetof(ipv6_acl_config_ace, Precedence) == 204 &&
              offsetof(ipv6_acl_config_ace, IsICMPOff) == 228 &&
              offsetof(ipv6_acl_config_ace, Remark) == 232 &&
              offsetof(ipv6_acl_config_ace, QosGroup) == 240 &&
              offsetof(ipv6_acl_config_ace, NextHop) == 244 &&
              offsetof(ipv6_acl_config_ace, NextHop1Address) == 256 &&
              offsetof(ipv6_acl_config_ace, NextHop3Address) == 304 &&
              offsetof(ipv6_acl_config_ace, FlowID) == 344 &&
              offsetof(ipv6_acl_config_ace, net_src_obj) == 352 &&
              offsetof(ipv6_acl_config_ace, SequenceStr) == 416 &&
              offsetof(ipv6_acl_config_ace, UDF_count) == 424 &&
              offsetof(ipv6_acl_config_ace, SetTTL) == 440);

// ---- record descriptors ------------------------------------------------------

namespace {

// Offsets are taken from the struct itself, so a table cannot disagree with the compiler about
// where a field is; it can still disagree about the order, which nothing checks.
#define OFF(rec, f) offsetof(rec, f)

// The order is that of the items in the "$11" part of the format strings. Both the IPv4 and the
// IPv6 layout point here.
const uint64_t kUdfOffsets[] = {OFF(acl_udf, UDFName), OFF(acl_udf, UDFValue),
                                OFF(acl_udf, UDFMask)};

#define E(f) OFF(es_acl_config_ace, f)
// One offset per format item, in the order of the descriptor's strings: 19 entries for 19 items. A
// repeated group such as 3A(I) counts as one item and takes one offset, that of the first element.
const uint64_t kEsOffsets[] = {
    E(config_mask), E(SAddr),   E(SrcWildBits), E(DstAddr), E(DstWildBits), E(Vlan1), E(Vlan2),
    E(IVlan1),      E(IVlan2),  E(EthType),     E(Grant),   E(Cos),         E(Dei),   E(Icos),
    E(Idei),        E(Capture), E(LogOption),   E(Remark),  E(SequenceStr)};
#undef E

#define F(f) OFF(ipv4_acl_config_ace, f)
// Matched with the "$12" format by position alone. Inserting a field in the middle without its
// format item would shift every later field by one, and the compiler would not notice.
const uint64_t kIpv4Offsets[] = {F(ConfigurationMask),
                                 F(ConfigurationMask2),
                                 F(grant),
                                 F(proto_oper),
                                 F(protocol),
                                 F(protocol2),
                                 F(saddr),
                                 F(smask),
                                 F(spfx_len),
                                 F(daddr),
                                 F(dmask),
                                 F(dpfx_len),
                                 F(sopr),
                                 F(sport1),
                                 F(sport2),
                                 F(dopr),
                                 F(dport1),
                                 F(dport2),
                                 F(log),
                                 F(capture),
                                 F(dscp_op),
                                 F(dscp),
                                 F(dscp2),
                                 F(prec),
                                 F(tos_byte),
                                 F(icmp_type_code),
                                 F(tcpflagsopr),
                                 F(tcpflags),
                                 F(tcpflags_mask),
                                 F(frags),
                                 F(igmp_type),
                                 F(plenopr),
                                 F(plen1),
                                 F(plen2),
                                 F(ttloper),
                                 F(ttl1),
                                 F(ttl2),
                                 F(icmp_off),
                                 F(qos_group),
                                 F(nexthop),
                                 F(nexthop1),
                                 F(nexthop2),
                                 F(nexthop3),
                                 F(vrf1),
                                 F(vrf2),
                                 F(vrf3),
                                 F(track1),
                                 F(track2),
                                 F(track3),
                                 F(net_src_obj),
                                 F(net_dst_obj),
                                 F(port_src_obj),
                                 F(port_dst_obj),
                                 F(counter_name),
                                 F(remark),
                                 F(SequenceStr),
                                 F(frag_offset_oper),
                                 F(frag_offset1),
                                 F(frag_offset2),
                                 F(UDF_count),
                                 F(UDF),
                                 F(SetTTL),
                                 F(FragmentFlags)};
#undef F

#define G(f) OFF(ipv6_acl_config_ace, f)
// Matched by position with the "$14" format, 67 entries in all. As in IPv4, UDF_count and UDF are
// two offsets behind the single array item.
const uint64_t kIpv6Offsets[] = {G(ConfigurationMask),
                                 G(ConfigurationMask2),
                                 G(Grant),
                                 G(ProtocolOperator),
                                 G(Protocol),
                                 G(Protocol2),
                                 G(SourceAddressString),
                                 G(SourceAddress),
                                 G(SourceMask),
                                 G(SourceMaskString),
                                 G(SourceWildCardBits),
                                 G(DestinationAddressString),
                                 G(DestinationAddress),
                                 G(DestinationMask),
                                 G(DestinationMaskString),
                                 G(DestinationWildCardBits),
                                 G(SourceOperator),
                                 G(SourcePort1),
                                 G(SourcePort2),
                                 G(DestinationOperator),
                                 G(DestinationPort1),
                                 G(DestinationPort2),
                                 G(PacketLengthOperator),
                                 G(PacketLengthMin),
                                 G(PacketLengthMax),
                                 G(LogOption),
                                 G(TCPBitsMatchOperator),
                                 G(TCPBits),
                                 G(TCPBitsMask),
                                 G(TrafficClassByte),
                                 G(Capture),
                                 G(UndeterminedTransport),
                                 G(DscpOperator),
                                 G(DSCP),
                                 G(DSCP2),
                                 G(Precedence),
                                 G(ICMPTypeCode),
                                 G(HeaderFlags),
                                 G(TTLOperator),
                                 G(TTLMinimum),
                                 G(TTLMaximum),
                                 G(IsICMPOff),
                                 G(Remark),
                                 G(QosGroup),
                                 G(NextHop),
                                 G(NextHop1String),
                                 G(NextHop1Address),
                                 G(NextHop2String),
                                 G(NextHop2Address),
                                 G(NextHop3String),
                                 G(NextHop3Address),
                                 G(VRF1String),
                                 G(VRF2String),
                                 G(VRF3String),
                                 G(FlowID),
                                 G(net_src_obj),
                                 G(net_dst_obj),
                                 G(port_src_obj),
                                 G(port_dst_obj),
                                 G(counter_name),
                                 G(Track1String),
                                 G(Track2String),
                                 G(Track3String),
                                 G(SequenceStr),
                                 G(UDF_count),
                                 G(UDF),
                                 G(SetTTL)};
#undef G

// A layout record followed by the layout of its one nested type.
struct LayoutWithNested {
    // The descriptor stores only the address of this member, so the nested entry can be found only
    // by its place directly after it.
    bag_layout head;
    bag_nested_layout nested[1];
};
// Padding between the two members would put the nested entry somewhere other than right behind the
// head, so the build fails if any appears.
static_assert(offsetof(LayoutWithNested, nested) == sizeof(bag_layout));

// Has no array of another record type, so a plain bag_layout is enough; its first value is 0 where
// the two layouts with a nested entry have 1.
const bag_layout kEsLayout = {0, sizeof(es_acl_config_ace), kEsOffsets};
// The 11 must be the number that the format strings use in a($11) and in the "$11=" definition, or
// the array elements lose their layout.
const LayoutWithNested kIpv4Layout = {{1, sizeof(ipv4_acl_config_ace), kIpv4Offsets},
                                      {{11, sizeof(acl_udf), kUdfOffsets}}};
const LayoutWithNested kIpv6Layout = {{1, sizeof(ipv6_acl_config_ace), kIpv6Offsets},
                                      {{11, sizeof(acl_udf), kUdfOffsets}}};

}  // namespace

extern "C" {
// A const object at namespace scope has internal linkage in C++. Declaring it extern first, inside
// extern "C", gives the definition below external linkage and an unmangled name; the attribute
// keeps it visible when the default visibility is hidden.
__attribute__((visibility("default"))) extern const bag_descriptor es_acl_config_ace_bag;
__attribute__((visibility("default"))) extern const bag_descriptor ipv4_acl_config_ace_bag;
__attribute__((visibility("default"))) extern const bag_descriptor ipv6_acl_config_ace_bag;
}

// The same record is described twice, once with field names and once as bare types. Both strings
// and kEsOffsets must list the fields in one order. The address of this object also identifies the
// model, as model_of_descriptor compares pointers.
const bag_descriptor es_acl_config_ace_bag = {
    1,
    "es_acl_config_ace",
    0,
    1,
    "es_acl_parse_descr_bag.dll",
    &kEsLayout,
    "$1={config_mask}H{SAddr}3A(I){SrcWildBits}3A(I){DstAddr}3A(I){DstWildBits}3A(I){Vlan1}I"
    "{Vlan2}I{IVlan1}I{IVlan2}I{EthType}I{Grant}C{Cos}C{Dei}C{Icos}C{Idei}C{Capture}b"
    "{LogOption}C{Remark}s{SequenceStr}s;",
    "$1=H3A(I)3A(I)3A(I)3A(I)IIIIICCCCCbCss;"};

// Points at the head member, not at the whole LayoutWithNested, because the descriptor's field
// takes a bag_layout. An edit to the record has to reach both strings: the "$12" line with names
// and the bare one.
const bag_descriptor ipv4_acl_config_ace_bag = {
    1,
    "ipv4_acl_config_ace",
    4,
    2,
    "ipv4_acl_bag_desc.dll",
    &kIpv4Layout.head,
    "$12={ConfigurationMask}H{ConfigurationMask2}H{grant}C{proto_oper}C{protocol}I{protocol2}I"
    "{saddr}N{smask}N{spfx_len}D{daddr}N{dmask}N{dpfx_len}D{sopr}C{sport1}I{sport2}I{dopr}C"
    "{dport1}I{dport2}I{log}D{capture}b{dscp_op}C{dscp}C{dscp2}C{prec}C{tos_byte}C"
    "{icmp_type_code}D{tcpflagsopr}C{tcpflags}C{tcpflags_mask}C{frags}C{igmp_type}C{plenopr}C"
    "{plen1}I{plen2}I{ttloper}C{ttl1}C{ttl2}C{icmp_off}C{qos_group}I{nexthop}C{nexthop1}N"
    "{nexthop2}N{nexthop3}N{vrf1}s{vrf2}s{vrf3}s{track1}s{track2}s{track3}s{net_src_obj}s"
    "{net_dst_obj}s{port_src_obj}s{port_dst_obj}s{counter_name}s{remark}s{SequenceStr}s"
    "{frag_offset_oper}C{frag_offset1}I{frag_offset2}I{UDF}a($11){SetTTL}I{FragmentFlags}C;"
    "$11={UDFName}17x{UDFValue}D{UDFMask}D;",
    "$12=HHCCIINNDNNDCIICIIDbCCCCCDCCCCCCIICCCCICNNNsssssssssssssCIIa($11)IC;$11=17xDD;"};

// In the strings the binary addresses appear as four 32-bit words and the masks as 16 raw bytes,
// each beside its text form, in step with the paired fields of ipv6_acl_config_ace.
const bag_descriptor ipv6_acl_config_ace_bag = {
    1,
    "ipv6_acl_config_ace",
    2,
    0,
    "ipv6_acl_bag_desc.dll",
    &kIpv6Layout.head,
    "$14={ConfigurationMask}H{ConfigurationMask2}H{Grant}D{ProtocolOperator}D{Protocol}H"
    "{Protocol2}H{SourceAddressString}s{SourceAddress}4A(D){SourceMask}16x%s"
    "{SourceMaskString}s{SourceWildCardBits}D{DestinationAddressString}s"
    "{DestinationAddress}4A(D){DestinationMask}16x%s{DestinationMaskString}s"
    "{DestinationWildCardBits}D{SourceOperator}D{SourcePort1}D{SourcePort2}D"
    "{DestinationOperator}D{DestinationPort1}D{DestinationPort2}D{PacketLengthOperator}D"
    "{PacketLengthMin}I{PacketLengthMax}I{LogOption}D{TCPBitsMatchOperator}D{TCPBits}D"
    "{TCPBitsMask}D{TrafficClassByte}C{Capture}C{UndeterminedTransport}C{DscpOperator}C"
    "{DSCP}C{DSCP2}C{Precedence}D{ICMPTypeCode}D{HeaderFlags}D{TTLOperator}D{TTLMinimum}D"
    "{TTLMaximum}D{IsICMPOff}d{Remark}s{QosGroup}I{NextHop}D{NextHop1String}s"
    "{NextHop1Address}4A(D){NextHop2String}s{NextHop2Address}4A(D){NextHop3String}s"
    "{NextHop3Address}4A(D){VRF1String}s{VRF2String}s{VRF3String}s{FlowID}D{net_src_obj}s"
    "{net_dst_obj}s{port_src_obj}s{port_dst_obj}s{counter_name}s{Track1String}s"
    "{Track2String}s{Track3String}s{SequenceStr}s{UDF}a($11){SetTTL}I;"
    "$11={UDFName}17x{UDFValue}D{UDFMask}D;",
    "$14=HHDDHHs4A(D)16x%ssDs4A(D)16x%ssDDDDDDDDIIDDDDCCCCCCDDDDDDdsIDs4A(D)s4A(D)s4A(D)sssDsssss"
    "ssssa($11)I;$11=17xDD;"};

namespace {

// Wraps one descriptor in a start, register, end sequence and returns the first status that is not
// 0. An opened registration is closed on both paths after the start: by the abort when registering
// fails, by the end otherwise.
uint32_t register_descriptor(const bag_descriptor *desc) {
    uint32_t st = bag_register_start();
    // Nothing was opened when the start fails, so there is nothing to abort.
    if (st != 0) return st;
    st = bag_register(desc);
    if (st != 0) {
        // The abort closes the registration that was started. The caller gets the status of the
        // failed bag_register, not that of the abort.
        bag_register_abort();
        return st;
    }
    return bag_register_end();
}

}  // namespace

// The three exported functions each run a complete registration for one descriptor, so they can be
// called in any order, and a failure of one leaves the others unaffected.
YMAP_EXPORT uint32_t bag_register_all_es_acl_parse_bags(void) {
    return register_descriptor(&es_acl_config_ace_bag);
}
YMAP_EXPORT uint32_t bag_register_all_ipv4_acl_bags(void) {
    return register_descriptor(&ipv4_acl_config_ace_bag);
}
YMAP_EXPORT uint32_t bag_register_all_ipv6_acl_bags(void) {
    return register_descriptor(&ipv6_acl_config_ace_bag);
}

// ---- native models ---------------------------------------------------------------

namespace {

// Counts characters without the terminator, so buffers are declared one larger. Longer strings are
// refused both from the database and from the edit; otherwise two strings that share their first
// 64 characters would become one queue entry.
constexpr uint32_t kSeqStrMax = 64;  // characters of a sequence string
// Counts bytes including the terminator: a text of 255 characters fits and one of 256 does not.
constexpr uint32_t kPathMax = 256;   // database path and re-add texts
// Upper bound that ymap_resequence_acl keeps its numbers under. It equals 2^31 - 2, so renumbered
// values also fit a signed 32-bit integer.
constexpr uint32_t kResequenceMax = 2147483646u;
// Used for a list that the database does not have yet, giving 10, 20, 30 and so on, and as the
// fallback when a renumbering finds no usable step.
constexpr uint32_t kNewListStart = 10, kNewListStep = 10;

// How a leaf's value is formatted from its record field.
enum Fmt : uint8_t { F_D, F_U, F_LU, F_DOTTED, F_IPV6, F_TEXT, F_MAC };
// A mask has bits 0 to 63, so 255 cannot be mistaken for a real bit. Shifting by it would be
// undefined, hence the test before bit2 is used.
constexpr uint8_t kNoBit = 0xFF;

// One row of a leaf table: a stored field that the re-add turns into a
// native leaf when its mask bit is set and the edit does not carry it.
struct Row {
    uint8_t bit, bit2;    // bit2 kNoBit when one bit decides
    // A null pointer ends the list. The first path has a second role: edit_carries searches it to
    // learn where a tag belongs.
    const char *leaf[3];  // leaf paths below the entry (IPv4 DSCP: three)
    // One tag present in the edit is enough to hold the whole row back. Null entries are skipped.
    const char *tags[2];  // tags that must be absent from the edited entry
    uint16_t off[3];      // field offsets, one per leaf
    uint16_t bytes_off;   // IPv6 text: the address bytes beside the text
    // Used by the integer formats alone. The text, address and MAC formats read a fixed number of
    // bytes from the offset whatever is set here.
    uint8_t width;        // field width in bytes
    bool is_signed;
    Fmt fmt;
};

// Builds a row with one leaf, one deciding bit and one tag. The width comes from sizeof, so
// changing a field's type changes how it is read without touching the table. The cast of the
// offset loses nothing, since the largest record has 448 bytes.
#define ROW(R, bit, leafp, tag, field, fmt)                       \
    Row {                                                         \
        bit, kNoBit, {leafp, nullptr, nullptr}, {tag, nullptr},   \
            {static_cast<uint16_t>(offsetof(R, field)), 0, 0}, 0, \
            static_cast<uint8_t>(sizeof(R::field)), false, fmt    \
    }
// For a field that two mask bits can announce. Either one makes the row count as set, as with the
// ICMP type and code.
#define ROW2(R, bit, bit2, leafp, tag, field, fmt)                \
    Row {                                                         \
        bit, bit2, {leafp, nullptr, nullptr}, {tag, nullptr},     \
            {static_cast<uint16_t>(offsetof(R, field)), 0, 0}, 0, \
            static_cast<uint8_t>(sizeof(R::field)), false, fmt    \
    }
// For the parts of a next hop. With the tags "vrf-name" and "next-hop-1", the stored name is held
// back when the edit has that leaf and also when it has the next-hop-1 node at all, so a new next
// hop is not mixed with parts of the old one.
#define ROWT(R, bit, leafp, tag1, tag2, field)                                                  \
    Row {                                                                                       \
        bit, kNoBit, {leafp, nullptr, nullptr}, {tag1, tag2},                                   \
            {static_cast<uint16_t>(offsetof(R, field)), 0, 0}, 0, sizeof(char *), false, F_TEXT \
    }
// Records two offsets, the text pointer and the raw bytes, because format_value falls back to the
// bytes when the pointer is null. The width of 16 describes the bytes and is not used to read an
// integer.
#define ROW6(bit, leafp, tag, strf, bytesf)                                                 \
    Row {                                                                                   \
        bit, kNoBit, {leafp, nullptr, nullptr}, {tag, nullptr},                             \
            {static_cast<uint16_t>(offsetof(ipv6_acl_config_ace, strf)), 0, 0},             \
            static_cast<uint16_t>(offsetof(ipv6_acl_config_ace, bytesf)), 16, false, F_IPV6 \
    }

#define V4(bit, leafp, tag, field, fmt) ROW(ipv4_acl_config_ace, bit, leafp, tag, field, fmt)
// Rows are processed from top to bottom, and that is the order in which leaves are added to the
// tree. Bit numbers must match the ones stored in ConfigurationMask. Bit 15 is the one row with
// three leaves: operator, minimum and maximum are added together, with a separate check in the
// re-add for the second and third.
const Row kIpv4Rows[] = {
    V4(0, "grant", "grant", grant, F_D),
    V4(1, "protocol", "protocol", protocol, F_D),
    V4(2, "source-network/source-address", "source-address", saddr, F_DOTTED),
    V4(3, "source-network/source-wild-card-bits", "source-wild-card-bits", smask, F_DOTTED),
    V4(4, "source-port/source-operator", "source-operator", sopr, F_D),
    V4(5, "source-port/first-source-port", "first-source-port", sport1, F_D),
    V4(6, "source-port/second-source-port", "second-source-port", sport2, F_D),
    V4(7, "destination-network/destination-address", "destination-address", daddr, F_DOTTED),
    V4(8, "destination-network/destination-wild-card-bits", "destination-wild-card-bits", dmask,
       F_DOTTED),
    V4(9, "destination-port/destination-operator", "destination-operator", dopr, F_D),
    V4(10, "destination-port/first-destination-port", "first-destination-port", dport1, F_D),
    V4(11, "destination-port/second-destination-port", "second-destination-port", dport2, F_D),
    V4(12, "igmp-message-type", "igmp-message-type", igmp_type, F_D),
    V4(13, "log-option", "log-option", log, F_D),
    Row{15,
        kNoBit,
        {"dscp/dscp-operator", "dscp/dscp-min", "dscp/dscp-max"},
        {"dscp-operator", nullptr},
        {offsetof(ipv4_acl_config_ace, dscp_op), offsetof(ipv4_acl_config_ace, dscp),
         offsetof(ipv4_acl_config_ace, dscp2)},
        0,
        1,
        false,
        F_D},
    V4(17, "precedence", "precedence", tos_byte, F_D),
    ROW2(ipv4_acl_config_ace, 18, 19, "icmp/icmp-type-code", "icmp-type-code", icmp_type_code, F_D),
    V4(20, "tcp/tcp-bits-match-operator", "tcp-bits-match-operator", tcpflagsopr, F_D),
    V4(21, "tcp/tcp-bits", "tcp-bits", tcpflags, F_D),
    V4(22, "tcp/tcp-bits-mask", "tcp-bits-mask", tcpflags_mask, F_D),
    V4(23, "fragments", "fragments", frags, F_D),
    V4(24, "packet-length/packet-length-operator", "packet-length-operator", plenopr, F_D),
    V4(25, "packet-length/packet-length-min", "packet-length-min", plen1, F_D),
    V4(26, "packet-length/packet-length-max", "packet-length-max", plen2, F_D),
    V4(27, "time-to-live/time-to-live-operator", "time-to-live-operator", ttloper, F_D),
    V4(28, "time-to-live/time-to-live-min", "time-to-live-min", ttl1, F_D),
    V4(29, "time-to-live/time-to-live-max", "time-to-live-max", ttl2, F_D),
    V4(30, "icmp-off", "icmp-off", icmp_off, F_D),
    V4(31, "remark", "remark", remark, F_TEXT),
    V4(32, "next-hop/next-hop-type", "next-hop-type", nexthop, F_D),
    V4(33, "next-hop/next-hop-1/next-hop", "next-hop-1", nexthop1, F_DOTTED),
    V4(34, "next-hop/next-hop-2/next-hop", "next-hop-2", nexthop2, F_DOTTED),
    V4(35, "next-hop/next-hop-3/next-hop", "next-hop-3", nexthop3, F_DOTTED),
    V4(38, "capture", "capture", capture, F_D),
    ROWT(ipv4_acl_config_ace, 39, "next-hop/next-hop-1/vrf-name", "vrf-name", "next-hop-1", vrf1),
    ROWT(ipv4_acl_config_ace, 40, "next-hop/next-hop-2/vrf-name", "vrf-name", "next-hop-2", vrf2),
    ROWT(ipv4_acl_config_ace, 41, "next-hop/next-hop-3/vrf-name", "vrf-name", "next-hop-3", vrf3),
    ROWT(ipv4_acl_config_ace, 44, "next-hop/next-hop-1/track-name", "track-name", "next-hop-1",
         track1),
    ROWT(ipv4_acl_config_ace, 45, "next-hop/next-hop-2/track-name", "track-name", "next-hop-2",
         track2),
    ROWT(ipv4_acl_config_ace, 46, "next-hop/next-hop-3/track-name", "track-name", "next-hop-3",
         track3),
    V4(47, "source-prefix-group", "source-prefix-group", net_src_obj, F_TEXT),
    V4(48, "destination-prefix-group", "destination-prefix-group", net_dst_obj, F_TEXT),
    V4(49, "source-port-group", "source-port-group", port_src_obj, F_TEXT),
    V4(50, "destination-port-group", "destination-port-group", port_dst_obj, F_TEXT),
    V4(51, "counter-name", "counter-name", counter_name, F_TEXT),
};
#undef V4

#define V6(bit, leafp, tag, field, fmt) ROW(ipv6_acl_config_ace, bit, leafp, tag, field, fmt)
// ROW sets is_signed to false, so a signed field gets its row by passing the finished one through
// here. The row is taken by value and the changed copy returned; constexpr lets the table still be
// built at compile time.
constexpr Row ipv6_signed(Row r) {
    r.is_signed = true;
    return r;
}
// The order here is the order of output, not of bits: the masks have bits 58 and 59 but stand
// beside their addresses. The destination ports use bits 20 and 22, while 21 and 23 both announce
// the ICMP value. DSCP has a single leaf, unlike IPv4.
const Row kIpv6Rows[] = {
    V6(0, "grant", "grant", Grant, F_U),
    V6(1, "protocol", "protocol", Protocol, F_LU),
    ROW6(2, "source-network/source-address", "source-address", SourceAddressString, SourceAddress),
    V6(8, "source-network/source-wild-card-bits", "source-wild-card-bits", SourceWildCardBits, F_U),
    ROW6(58, "source-network/source-mask", "source-mask", SourceMaskString, SourceMask),
    V6(9, "source-port/source-operator", "source-operator", SourceOperator, F_U),
    V6(10, "source-port/first-source-port", "first-source-port", SourcePort1, F_U),
    V6(11, "source-port/second-source-port", "second-source-port", SourcePort2, F_U),
    ROW6(12, "destination-network/destination-address", "destination-address",
         DestinationAddressString, DestinationAddress),
    V6(18, "destination-network/destination-wild-card-bits", "destination-wild-card-bits",
       DestinationWildCardBits, F_U),
    ROW6(59, "destination-network/destination-mask", "destination-mask", DestinationMaskString,
         DestinationMask),
    V6(19, "destination-port/destination-operator", "destination-operator", DestinationOperator,
       F_U),
    V6(20, "destination-port/first-destination-port", "first-destination-port", DestinationPort1,
       F_U),
    V6(22, "destination-port/second-destination-port", "second-destination-port", DestinationPort2,
       F_U),
    ROW2(ipv6_acl_config_ace, 21, 23, "icmp/icmp-type-code", "icmp-type-code", ICMPTypeCode, F_U),
    V6(24, "log-option", "log-option", LogOption, F_U),
    V6(25, "dscp", "dscp", DSCP, F_U),
    V6(26, "header-flags", "header-flags", HeaderFlags, F_U),
    V6(27, "precedence", "precedence", TrafficClassByte, F_U),
    V6(28, "tcp/tcp-bits-match-operator", "tcp-bits-match-operator", TCPBitsMatchOperator, F_U),
    V6(29, "tcp/tcp-bits", "tcp-bits", TCPBits, F_U),
    V6(30, "tcp/tcp-bits-mask", "tcp-bits-mask", TCPBitsMask, F_U),
    V6(31, "packet-length/packet-length-operator", "packet-length-operator", PacketLengthOperator,
       F_U),
    V6(32, "packet-length/packet-length-min", "packet-length-min", PacketLengthMin, F_U),
    V6(33, "packet-length/packet-length-max", "packet-length-max", PacketLengthMax, F_U),
    V6(34, "time-to-live/time-to-live-operator", "time-to-live-operator", TTLOperator, F_U),
    V6(35, "time-to-live/time-to-live-min", "time-to-live-min", TTLMinimum, F_U),
    V6(36, "time-to-live/time-to-live-max", "time-to-live-max", TTLMaximum, F_U),
    ipv6_signed(V6(37, "icmp-off", "icmp-off", IsICMPOff, F_U)),
    V6(38, "remark", "remark", Remark, F_TEXT),
    V6(39, "next-hop/next-hop-type", "next-hop-type", NextHop, F_U),
    ROW6(40, "next-hop/next-hop-1/next-hop", "next-hop-1", NextHop1String, NextHop1Address),
    ROW6(41, "next-hop/next-hop-2/next-hop", "next-hop-2", NextHop2String, NextHop2Address),
    ROW6(42, "next-hop/next-hop-3/next-hop", "next-hop-3", NextHop3String, NextHop3Address),
    ROWT(ipv6_acl_config_ace, 43, "next-hop/next-hop-1/vrf-name", "vrf-name", "next-hop-1",
         VRF1String),
    ROWT(ipv6_acl_config_ace, 44, "next-hop/next-hop-2/vrf-name", "vrf-name", "next-hop-2",
         VRF2String),
    ROWT(ipv6_acl_config_ace, 45, "next-hop/next-hop-3/vrf-name", "vrf-name", "next-hop-3",
         VRF3String),
    V6(49, "capture", "capture", Capture, F_U),
    V6(50, "source-prefix-group", "source-prefix-group", net_src_obj, F_TEXT),
    V6(51, "destination-prefix-group", "destination-prefix-group", net_dst_obj, F_TEXT),
    V6(52, "source-port-group", "source-port-group", port_src_obj, F_TEXT),
    V6(53, "destination-port-group", "destination-port-group", port_dst_obj, F_TEXT),
    ROWT(ipv6_acl_config_ace, 54, "next-hop/next-hop-1/track-name", "track-name", "next-hop-1",
         Track1String),
    ROWT(ipv6_acl_config_ace, 55, "next-hop/next-hop-2/track-name", "track-name", "next-hop-2",
         Track2String),
    ROWT(ipv6_acl_config_ace, 56, "next-hop/next-hop-3/track-name", "track-name", "next-hop-3",
         Track3String),
    V6(57, "counter-name", "counter-name", counter_name, F_TEXT),
};
#undef V6

#define ES(bit, leafp, tag, field, fmt) ROW(es_acl_config_ace, bit, leafp, tag, field, fmt)
// Bits 0 to 16 without a gap. The address and wildcard rows use F_MAC, which reads six bytes from
// the offset and so fits only fields made of three 16-bit groups.
const Row kEsRows[] = {
    ES(0, "grant", "grant", Grant, F_U),
    ES(1, "ether-type-number", "ether-type-number", EthType, F_U),
    ES(2, "source-network/source-address", "source-address", SAddr, F_MAC),
    ES(3, "source-network/source-wild-card-bits", "source-wild-card-bits", SrcWildBits, F_MAC),
    ES(4, "destination-network/destination-address", "destination-address", DstAddr, F_MAC),
    ES(5, "destination-network/destination-wild-card-bits", "destination-wild-card-bits",
       DstWildBits, F_MAC),
    ES(6, "vlan1", "vlan1", Vlan1, F_U),
    ES(7, "vlan2", "vlan2", Vlan2, F_U),
    ES(8, "cos", "cos", Cos, F_U),
    ES(9, "dei", "dei", Dei, F_U),
    ES(10, "inner-vlan1", "inner-vlan1", IVlan1, F_U),
    ES(11, "inner-vlan2", "inner-vlan2", IVlan2, F_U),
    ES(12, "inner-cos", "inner-cos", Icos, F_U),
    ES(13, "inner-dei", "inner-dei", Idei, F_U),
    ES(14, "log-option", "log-option", LogOption, F_U),
    ES(15, "remark", "remark", Remark, F_TEXT),
    ES(16, "capture", "capture", Capture, F_U),
};
#undef ES

// Used to choose the error text while decoding and, for M_IPV6, to accept the underscore spelling
// of the sequence string leaf.
enum ModelId { M_IPV4, M_IPV6, M_ES };

// Everything that differs between the three access-list kinds. The steps below are shared and take
// their names, paths and layouts from here, so another kind needs a row in kModels, a descriptor
// and a leaf table rather than new control flow.
struct Model {
    ModelId id;
    // Compared with the tag of the tree's model root to choose the model for the whole callback.
    const char *root_tag;
    // Ends with "/", because the list name is appended directly: "gl/ipv4-acl/list/" and "web"
    // give "gl/ipv4-acl/list/web".
    const char *prefix;    // database path prefix
    const char *key_leaf;  // key leaf of "access"
    // Matched against the second part of a stored item's path. This chooses the record layout per
    // item, separately from the model chosen for the tree.
    const char *afi;       // AFI token of the stored items
    // Gives the size to allocate, the layout to decode with and the indirections to free. It is
    // also the key by which the re-add finds the model of a stored record again.
    const bag_descriptor *desc;
    // The leaf paths of the rows are relative to this and are joined to it with a "/".
    const char *entry_path;
    const char *ns;
    // The native leaf of the entry's sequence string: the IPv6
    // configuration model names it with an underscore.
    const char *seq_str_leaf;
    const Row *rows;
    size_t nrows;
};

const Model kModels[] = {
    {M_IPV4, "ipv4-acl-and-prefix-list", "gl/ipv4-acl/list/", "access-list-name", "ipv4-acl",
     &ipv4_acl_config_ace_bag,
     "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry",
     ZARVIK_IPV4_ACL_CFG_NS, "sequence-str", kIpv4Rows, std::size(kIpv4Rows)},
    {M_IPV6, "ipv6-acl-and-prefix-list", "gl/ipv6-acl/list/", "name", "ipv6-acl",
     &ipv6_acl_config_ace_bag,
     "/ipv6-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry",
     ZARVIK_IPV6_ACL_CFG_NS, "sequence_str", kIpv6Rows, std::size(kIpv6Rows)},
    {M_ES, "es-acl", "gl/es-acl/list/", "name", "es-acl", &es_acl_config_ace_bag,
     "/es-acl/accesses/access/access-list-entries/access-list-entry", ZARVIK_ES_ACL_CFG_NS,
     "sequence-str", kEsRows, std::size(kEsRows)},
};

// Compares addresses, so it works only for the descriptor objects named in kModels; a copy with
// equal contents would give nullptr, which the re-add reports as a failure.
const Model *model_of_descriptor(const bag_descriptor *d) {
    for (const Model &m : kModels)
        if (m.desc == d) return &m;
    return nullptr;
}

// The model whose tree the callback is processing; nullptr between calls.
const Model *g_model = nullptr;

// ---- entry elements and the entry queue ---------------------------------------

struct ace_record {
    // Heap memory of desc->layout->size bytes, owned by the queue element. Null for an entry that
    // exists only in the edit, which has nothing stored to add back.
    void *data;
    const bag_descriptor *desc;
};

// One access-list entry, stored or new. It is allocated with calloc, so a new entry starts with
// in_db 0, number 0 and an empty record, and the numbering step recognises it by that zero in
// in_db.
struct ace_elem {
    // Must remain the first member: the queue's head is cast straight to ace_elem, and dequeued
    // pointers are used as elements.
    queue_link link;
    // The identity of the entry. g_q_index keeps a pointer to this array as its key, so it must
    // not change or be freed while the element is indexed.
    char seq_str[kSeqStrMax + 1];
    // For a stored entry the number from its path, for a new one the result of the numbering. A
    // renumbering overwrites both kinds.
    uint32_t seq_num;
    uint32_t in_db;
    ace_record record;
};

// Shared by all steps and filled for one access list at a time: first the stored entries, then
// those that the edit introduces. That order decides the numbers. Every way out after filling it
// must go through ymap_free_ace_queues, or the next list would start with the entries of this one.
queue_t ace_q;

// Mixes in one byte at a time with an exclusive or followed by a multiplication. The cast to
// unsigned char keeps bytes above 127 from being sign-extended where char is signed. The value is
// used inside the process and is not stored, so the function may be changed freely.
uint64_t hash_text(const char *s) {
    uint64_t h = 1469598103934665603ull;
    for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 1099511628211ull;
    return h;
}

// An open-addressing index from text to value that keeps the first value
// inserted for a text.  It only speeds lookups up: when it cannot grow it
// says so and the caller scans instead.
// Trivially destructible, so that the process-wide one needs no code at
// load or exit; its owner calls clear().
template <class V>
class TextIndex {
public:
    // Frees the slots but not the texts or values, which belong to others. It also lifts the
    // broken state, so the index can be used again for the next list.
    void clear() {
        std::free(slots_);
        slots_ = nullptr;
        cap_ = used_ = 0;
        broken_ = false;
    }
    // Once true, texts may be missing from the table, so a find that returns the fallback proves
    // nothing. Callers have to test this before they trust a miss.
    bool broken() const { return broken_; }
    // Room for n texts without growing; a failure only means growing later.
    void reserve(size_t n) {
        // Two slots per text keep the table at most half full. For 10 texts 20 slots are wanted,
        // and grow rounds that up to 64.
        if (!broken_ && n * 2 > cap_) grow(n * 2);
    }
    // Inserts unless the text is there already.
    void insert(const char *key, V v) {
        // Null and empty texts are left out silently; find answers them with the fallback. The key
        // is kept as a pointer and not copied, so the text has to outlive its place in the index.
        if (broken_ || !key || !*key) return;
        // Checked before probing, because a probe in a table without a free slot would not end.
        // The first insert has cap_ 0 and grows to 64 slots. The 33rd needs 66 and doubles the
        // table to 128.
        if ((used_ + 1) * 2 > cap_ && !grow(cap_ * 2)) {
            broken_ = true;
            return;
        }
        uint64_t h = hash_text(key);
        Slot *s = probe(key, h);
        // A slot with a key means that the text is known: its first value stays, which gives the
        // same answer as a scan from the front.
        if (s->key) return;
        *s = {key, h, v};
        ++used_;
    }
    // The value for the text, or fallback.
    V find(const char *key, V fallback) const {
        // Before the first insert there is no slot array, and the mask computed from a capacity of
        // 0 would be all ones, so this has to come before the probe.
        if (!cap_ || !key || !*key) return fallback;
        const Slot *s = probe(key, hash_text(key));
        return s->key ? s->val : fallback;
    }

private:
    // The hash is kept so that probing and growing need not read the texts.
    struct Slot {
        const char *key;
        uint64_t hash;
        V val;
    };
    // Returns the slot that holds the text or, if there is none, the empty slot where it belongs;
    // callers tell the two apart by key. The mask works as a remainder because the capacity is a
    // power of two. Texts are compared only when the full hashes agree.
    Slot *probe(const char *key, uint64_t h) const {
        size_t mask = cap_ - 1, i = static_cast<size_t>(h) & mask;
        while (slots_[i].key && (slots_[i].hash != h || std::strcmp(slots_[i].key, key) != 0))
            i = (i + 1) & mask;
        return &slots_[i];
    }
    // Moves all entries into a larger array, or leaves the table as it was and returns false. The
    // capacity starts at 64 and doubles until it covers the request, which keeps it a power of
    // two.
    bool grow(size_t want) {
        size_t ncap = 64;
        while (ncap < want) ncap *= 2;
        Slot *old = slots_;
        size_t ocap = cap_;
        // The zeroed memory matters: a null key is what marks a slot as empty.
        slots_ = static_cast<Slot *>(std::calloc(ncap, sizeof(Slot)));
        if (!slots_) {
            // Puts the old array back, so lookups of the texts already inserted keep working.
            slots_ = old;
            return false;
        }
        cap_ = ncap;
        for (size_t i = 0; i < ocap; ++i) {
            if (!old[i].key) continue;
            // Every position has to be worked out again, as the mask has changed. The texts are
            // known to differ, so the first empty slot will do and no strings are compared. used_
            // stays the same.
            size_t k = static_cast<size_t>(old[i].hash) & (cap_ - 1);
            while (slots_[k].key) k = (k + 1) & (cap_ - 1);
            slots_[k] = old[i];
        }
        std::free(old);
        return true;
    }
    Slot *slots_ = nullptr;
    size_t cap_ = 0, used_ = 0;
    bool broken_ = false;
};

// Index of ace_q by sequence string, beside the queue.
TextIndex<ace_elem *> g_q_index;

// Adds to both the queue and its index; an element put into the queue alone would be invisible to
// ymap_find_ace_elem_in_q. If two elements share a string, both are queued and the index keeps the
// first. The queue owns the element from here on.
void ymap_enqueue_ace_elem(ace_elem *e) {
    queue_enqueue(&ace_q, e);
    g_q_index.insert(e->seq_str, e);
}

// Returns the first queued element with exactly this sequence string, or nullptr. The result is
// still owned by the queue and is gone after ymap_free_ace_queues.
ace_elem *ymap_find_ace_elem_in_q(const char *text) {
    if (!text) return nullptr;
    // A complete index answers alone. After a failed growth some elements are missing from it, and
    // the scan below takes over with the same result at linear cost.
    if (!g_q_index.broken()) return g_q_index.find(text, nullptr);
    for (auto *e = reinterpret_cast<ace_elem *>(ace_q.head); e;
         e = static_cast<ace_elem *>(queue_get_next(e))) {
        // Starts at a value that means "different", so a comparison that fails without setting it
        // is not taken for a match.
        int ind = 1;
        if (vmk_strcmp_s("ymap_find_ace_elem_in_q", e->seq_str, std::strlen(e->seq_str), text,
                         &ind) == 0 &&
            ind == 0)
            return e;
    }
    return nullptr;
}

// Empties the queue and the index together, on success and on failure. Elements without a record,
// those new in the edit, are simply freed.
void ymap_free_ace_queues() {
    while (void *p = queue_dequeue(&ace_q)) {
        auto *e = static_cast<ace_elem *>(p);
        if (e->record.data) {
            // Has to come before the record is freed, since the pointers to the strings and arrays
            // are read from the record itself.
            bag_free_indirections(e->record.data, e->record.desc);
            std::free(e->record.data);
        }
        std::free(e);
    }
    // The index still points at the elements just freed, so it must not survive them.
    g_q_index.clear();
}

// Gives nullptr for an empty queue. The cast relies on the link being the first member of
// ace_elem.
ace_elem *q_head() { return reinterpret_cast<ace_elem *>(ace_q.head); }
ace_elem *q_next(ace_elem *e) { return static_cast<ace_elem *>(queue_get_next(e)); }

// ---- reading the tree --------------------------------------------------------

bool is_tag(const vmk_datatree_node *n, const char *tag) {
    return vmk_map_do_these_match(n->tag, tag);
}

// True when the entry's children must be read as those of the IPv6
// configuration model.
bool ipv6_entry(const vmk_datatree_node *n) {
    // The namespace is checked as well because g_model is set only while the callback works on a
    // tree, and the exported lookup that depends on this can be called at other times.
    return (g_model && g_model->id == M_IPV6) ||
           (n->ns && std::strcmp(n->ns, ZARVIK_IPV6_ACL_CFG_NS) == 0);
}

// Returns the value of the entry's sequence string leaf, or nullptr when there is no such leaf, no
// children, or an untagged child is met first. The pointer is the tree's own text and must not be
// freed. Both the lookups and the numbering identify entries by this value.
char *ymap_get_vmk_ace_seq_str_tag(vmk_map_ctx *ctx, vmk_datatree_node *node) {
    YMAP_TRC(ctx, "Start");
    char *result = nullptr;
    if (node && (node->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && node->child_count != 0) {
        if (!node->children) {
            YMAP_ERR(ctx, "Failed to get subtrees!");
        } else {
            bool found = false;
            const vmk_datatree_node *alt = nullptr;
            bool underscore = ipv6_entry(node);
            for (uint32_t i = 0; i < node->child_count; ++i) {
                vmk_datatree_node &c = node->children[i];
                if (!c.tag) {
                    YMAP_ERR(ctx, "Tag name is not available");
                    // An untagged child makes the entry unreadable: the spelling remembered so far
                    // is dropped too, so the result is nullptr even if a sequence string had been
                    // seen with an underscore.
                    alt = nullptr;
                    found = true;
                    break;
                }
                if (is_tag(&c, "sequence-str")) {
                    result = c.value;
                    found = true;
                    break;
                }
                // Only remembered, and the loop goes on: a "sequence-str" further along takes
                // precedence. The first underscore leaf is kept when there are several.
                if (underscore && !alt && is_tag(&c, "sequence_str")) alt = &c;
            }
            if (!found && alt) result = alt->value;
        }
    }
    YMAP_TRC(ctx, "End");
    return result;
}

}  // namespace

// Finds an edited entry by a linear scan over the children of the entries container. It also
// serves ymap_add_aces_to_vmk_tree when the index built there cannot be used. The node returned
// belongs to the tree; nullptr means not found or not a readable list.
YMAP_EXPORT vmk_datatree_node *ymap_get_vmk_ace_entry_with_seq_str_tag(vmk_map_ctx *ctx,
                                                                       vmk_datatree_node *entries,
                                                                       const char *key) {
    if (!entries || !(entries->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) || entries->child_count == 0)
        return nullptr;
    if (!entries->children) {
        YMAP_ERR(ctx, "Failed to get subtrees!");
        return nullptr;
    }
    for (uint32_t i = 0; i < entries->child_count; ++i) {
        vmk_datatree_node *c = &entries->children[i];
        if (!is_tag(c, "access-list-entry")) {
            YMAP_ERR(ctx, "Invalid output datatree passed!");
            // A child of another kind ends the search, so matching entries after it are not found.
            // ymap_add_aces_to_vmk_tree falls back to this scan in that case to keep the same
            // result.
            return nullptr;
        }
        const char *s = ymap_get_vmk_ace_seq_str_tag(ctx, c);
        // Reset for every child, so a result left over from the previous comparison cannot count
        // as a match.
        int ind = 1;
        if (key && s &&
            vmk_strcmp_s("ymap_get_vmk_ace_entry_with_seq_str_tag", key, std::strlen(key), s,
                         &ind) == 0 &&
            ind == 0)
            return c;
    }
    return nullptr;
}

namespace {

// ---- stored entries -----------------------------------------------------------

// The tokens of a stored item's path; they point into the copy that is
// split, which lives on the stack when the path fits and is
// released with it otherwise.
struct ItemPath {
    // Takes paths of up to 255 characters. Longer ones go to heap, and only that pointer is ever
    // freed.
    char local[kPathMax];
    char *heap = nullptr;
    // The three tokens point into local or heap. They are valid only while this object lives, so
    // callers copy or use them before it goes out of scope.
    const char *afi = nullptr;
    const char *seq_num = nullptr;
    const char *seq_str = nullptr;
    ItemPath() = default;
    // A copy would have tokens pointing into the other object's buffer, and both destructors would
    // free the same heap pointer.
    ItemPath(const ItemPath &) = delete;
    ItemPath &operator=(const ItemPath &) = delete;
    ~ItemPath() { std::free(heap); }
};

// Splits the copy of an item path against the list's own database path
// "gl/<afi>/list/<name>/sequencetable/": the item must repeat it, with an
// AFI of its own (which picks the record layout), and go on with the
// number, "/" and the sequence string.  Names and sequence strings may
// hold "/", so the tokens cannot be counted from the front.
bool split_item_path(char *copy, const char *db_path, ItemPath &out) {
    // With the list path "gl/ipv4-acl/list/web/sequencetable/" the head is "gl/" and the tail is
    // "/list/web/sequencetable/". The item "gl/ipv4-acl/list/web/sequencetable/10/rule-1" then
    // yields AFI "ipv4-acl", number "10" and string "rule-1". Comparing the tail as a whole is
    // what lets the list name contain slashes.
    const char *afi_at = std::strchr(db_path, '/');
    const char *tail = afi_at ? std::strchr(afi_at + 1, '/') : nullptr;
    if (!tail) return false;
    size_t head_len = size_t(afi_at + 1 - db_path);
    if (std::strncmp(copy, db_path, head_len) != 0) return false;
    char *afi = copy + head_len;
    char *afi_end = std::strchr(afi, '/');
    size_t tail_len = std::strlen(tail);
    // An empty AFI is refused. The tail includes both its first and its last slash, so list "web"
    // does not match items of "web2".
    if (!afi_end || afi_end == afi || std::strncmp(afi_end, tail, tail_len) != 0) return false;
    char *num = afi_end + tail_len;
    char *num_end = std::strchr(num, '/');
    // Needs a number, a slash after it and at least one character of sequence string. Only this
    // first slash is cut, so "10/a/b" gives the string "a/b".
    if (!num_end || num_end == num || num_end[1] == '\0') return false;
    *afi_end = '\0';
    *num_end = '\0';
    // Reached only after every check has passed. On failure the tokens stay null and the copy is
    // not cut.
    out.afi = afi;
    out.seq_num = num;
    out.seq_str = num_end + 1;
    return true;
}

// Texts between separators, as a tokenizer would find them.
unsigned count_tokens(const char *p) {
    // Counts runs of characters other than "/", so doubled, leading and trailing slashes add
    // nothing: "gl//list/" has 2.
    unsigned n = 0;
    for (bool in = false; *p; ++p) {
        if (*p == '/') {
            in = false;
        } else if (!in) {
            in = true;
            ++n;
        }
    }
    return n;
}

// Copies the path into out and splits it there, leaving the database's text untouched. False means
// a null path, no memory or a path of the wrong shape; only the last of these may log here, and
// the caller logs its own message for all of them.
bool ymap_process_dorvan_path(vmk_map_ctx *ctx, const char *item_path, const char *db_path,
                              ItemPath &out) {
    if (!item_path) return false;
    size_t len = std::strlen(item_path);
    char *copy = out.local;
    // A path of exactly 256 characters already goes to the heap, as its terminator would not fit.
    // out owns the duplicate, so it is released even when the split fails.
    if (len >= sizeof out.local) {
        copy = out.heap = strdup(item_path);
        if (!copy) return false;
    } else {
        std::memcpy(copy, item_path, len + 1);
    }
    if (split_item_path(copy, db_path, out)) return true;
    // One line per token missing after the AFI; one when none is missing
    // and only the shape is wrong.  A path without an AFI gets none.
    unsigned tokens = count_tokens(item_path);
    // A complete path has seven tokens when the list name contains no slash.
    // "gl/ipv4-acl/list/web/sequencetable/" has five, so two lines are logged; seven or more give
    // one line, and a single token gives none.
    unsigned missing = tokens < 2 ? 0 : tokens >= 7 ? 1 : 7 - tokens;
    for (unsigned i = 0; i < missing; ++i)
        YMAP_ERR(ctx, "Invalid (NULL) token received when parsing path:%s",
                 ymap::quote(item_path, false).c_str());
    return false;
}

// Finds the layout for a stored item from the AFI in its own path. nullptr means that no layout is
// known, and the caller must not decode the item.
const Model *model_of_afi(const char *afi) {
    for (const Model &m : kModels)
        if (vmk_map_do_these_match(afi, m.afi)) return &m;
    return nullptr;
}

// Turns each database item into a queue element: split the path, pick the model, decode the
// record, enqueue. It stops at the first failure; elements queued before that stay in the queue,
// and the caller at the top frees them.
uint32_t ymap_process_dorvan_list_and_build_queue(vmk_map_ctx *ctx, const char *db_path,
                                                  dorvan_datalist *list, uint32_t count) {
    // Sized for what is queued plus what is coming, to avoid repeated growth while inserting. The
    // result is not checked, because inserting can still grow the table later.
    g_q_index.reserve(ace_q.count + size_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        char *item_path = nullptr;
        void *data = nullptr, *unused2 = nullptr;
        uint32_t len = 0, unused = 0;
        uint32_t r = dorvan_datalist_next(list, &item_path, &unused, &data, &len, &unused2);
        // Returned as it came, without translation to one of the mapping errors.
        if (r != 0) {
            YMAP_ERR(ctx, "dorvan_datalist_next failed: %s\n", vorn_strerror(r));
            return r;
        }
        ItemPath parts;
        if (!ymap_process_dorvan_path(ctx, item_path, db_path, parts)) {
            YMAP_ERR(ctx,
                     "Could not extract afi/seq_str/seq_num from dorvan path:%s, Error:'%s'\n",
                     ymap::quote(item_path).c_str(), vorn_strerror(VMK_MAP_ERR_FAILED));
            return VMK_MAP_ERR_FAILED;
        }
        char afi[kPathMax] = {};
        vmk_strcpy_s("ymap_process_dorvan_list_and_build_queue", afi, kPathMax, parts.afi);
        // A text that does not begin with a number gives 0, and the numbering later treats a list
        // that starts at 0 as one to renumber.
        uint32_t seq_num = static_cast<uint32_t>(std::strtol(parts.seq_num, nullptr, 0));

        // The chain below runs until the first step that fails and leaves its status here. The
        // cleanup after it is shared, so each branch only has to log and set the status.
        uint32_t st = 0;
        void *rec = nullptr;
        const Model *m = nullptr;
        auto *e = static_cast<ace_elem *>(std::calloc(1, sizeof(ace_elem)));
        if (!e) {
            YMAP_ERR(ctx, "Failed to allocate memory for ACE elem");
            st = VMK_MAP_ERR_NO_MEMORY;
        } else if (!(m = model_of_afi(afi))) {
            YMAP_ERR(ctx, "Cannot build ace bag. Invalid AFI string.");
            st = VMK_MAP_ERR_FAILED;
        } else if (!(rec = std::calloc(1, m->desc->layout->size))) {
            if (m->id == M_IPV4)
                YMAP_ERR(ctx, "Failed to allocate memory for V4 ACE bag");
            else if (m->id == M_IPV6)
                YMAP_ERR(ctx, "Failed to allocate memory for V6 ACE bag");
            else
                YMAP_ERR(ctx, "Failed to allocate memory for ES ACE bag");
            st = VMK_MAP_ERR_NO_MEMORY;
        } else if ((st = bag_decode(data, len, rec, m->desc)) != 0) {
            if (m->id == M_IPV4)
                YMAP_ERR(ctx, "Failed to decode IPV4 ACL bag: %s\n", vorn_strerror(st));
            else if (m->id == M_IPV6)
                YMAP_ERR(ctx, "Failed to decode IPV6 ACL bag: %s\n", vorn_strerror(st));
            else
                YMAP_ERR(ctx, "Failed to decode ES ACL bag: %s\n", vorn_strerror(st));
            // The record is not yet attached to the element, so the shared cleanup would not see
            // it and it has to be freed here.
            std::free(rec);
            rec = nullptr;
        } else {
            // From this point the element owns the record, and the shared cleanup frees it if the
            // string that follows does not fit.
            e->record = {rec, m->desc};
            // A sequence string that does not fit is refused, not cut.
            if (vmk_strcpy_s("ymap_process_dorvan_list_and_build_queue", e->seq_str, kSeqStrMax + 1,
                             parts.seq_str) != 0) {
                YMAP_ERR(ctx, "Sequence string is longer than 64 characters: %s",
                         ymap::quote(parts.seq_str).c_str());
                st = VMK_MAP_ERR_FAILED;
            }
        }
        if (st != 0) {
            // True only when decoding succeeded and the copy of the sequence string failed: the
            // decoded strings must then go before the record. With no element at all, the free
            // below receives null, which does nothing.
            if (e && e->record.data) {
                bag_free_indirections(e->record.data, e->record.desc);
                std::free(e->record.data);
            }
            std::free(e);
            YMAP_ERR(ctx, "Could add ACES to the list: %s\n", vorn_strerror(st));
            return st;
        }
        // The element is completed and queued only on success, so the queue does not hold
        // half-built entries.
        e->seq_num = seq_num;
        e->in_db = 1;
        ymap_enqueue_ace_elem(e);
    }
    return 0;
}

// Loads the stored entries of one list into the queue. A status of DORVAN_ERR_NOT_FOUND is passed
// on and means a new list, not a failure; the caller has to tell it apart from other errors. A
// list that is found but has no items gives 0 and an empty queue.
uint32_t ymap_add_aces_in_acl_to_q(vmk_map_ctx *ctx, const char *db_path) {
    YMAP_TRC(ctx, "Start");
    uint32_t st = 0;
    dorvan_datalist *list = nullptr;
    void *session = nullptr;
    void *conn = nullptr;
    // The session is fetched only to check that there is one; the listing itself goes through the
    // connection handle.
    vmk_map_get_backend_session(ctx->backend_hdl, &session);
    if (!session) {
        YMAP_ERR(ctx, "Backend session not found (NULL)!");
        st = VMK_MAP_ERR_FAILED;
    } else if (!(conn = vmk_map_get_dorvan_conn_hdl(ctx, 2, 0, 0))) {
        YMAP_ERR(ctx, "Dorvan connection handle not found (NULL)!");
        st = VMK_MAP_ERR_FAILED;
    } else {
        uint32_t count = 0;
        st = dorvan_wrapper_datalist(conn, db_path, "", &count, &list, 4, 0);
        if (st == DORVAN_ERR_NOT_FOUND) {
            YMAP_TRC(ctx, "Could not obtain dorvan_datalist: New acl dorvan path: '%s'", db_path);
        } else if (st != 0) {
            YMAP_ERR(ctx, "dorvan_wrapper_datalist failed: path:%s, error:%s\n",
                     ymap::quote(db_path, false).c_str(), vorn_strerror(st));
        } else if (count != 0) {
            st = ymap_process_dorvan_list_and_build_queue(ctx, db_path, list, count);
        }
    }
    // Reached on all paths, including those that obtained no list. The decoded records are
    // separate allocations, so the queue does not depend on the list after this.
    dorvan_datalist_free(list);
    YMAP_TRC(ctx, "End");
    return st;
}

// ---- entry checks ----------------------------------------------------------------

uint32_t ymap_add_aces_in_vmk_tree_to_q(vmk_map_ctx *ctx, vmk_datatree_node *children,
                                        uint32_t count) {
    // Checks each edited entry against the queue and adds the ones that are new. Stored entries
    // must be queued first, or every edited entry would look new and be given the wrong place. The
    // first entry refused ends the loop, and the caller then drops the whole queue.
    YMAP_TRC(ctx, "Start");
    uint32_t st = 0;
    for (uint32_t i = 0; i < count; ++i) {
        vmk_datatree_node *c = &children[i];
        // Other children are passed over here; ymap_add_seq_num_to_aces_in_vmk_tree, which runs
        // later over the same children, rejects them.
        if (!is_tag(c, "access-list-entry")) continue;
        uint32_t op = c->op;
        const char *s = ymap_get_vmk_ace_seq_str_tag(ctx, c);
        YMAP_TRC(ctx, "Sequence string is: %s\n", ymap::s(s));
        if (!s) {
            YMAP_ERR(ctx, "Invalid (NULL) sequence string in subtree!");
            st = VMK_MAP_ERR_FAILED;
            break;
        }
        // Keeps the copy into the 65-byte seq_str below from failing, which is why that copy is
        // not checked.
        if (std::strlen(s) > kSeqStrMax) {
            YMAP_ERR(ctx, "Sequence string is longer than 64 characters: %s", ymap::quote(s).c_str());
            st = VMK_MAP_ERR_FAILED;
            break;
        }
        // Called for its check alone: the second argument is null and only the status is used.
        uint32_t r = vmk_datatree_get_insert_attribute_info(c, nullptr);
        if (r != 0) {
            YMAP_ERR(ctx, "Invalid insert attribute passed. Error:%s", vorn_strerror(r));
            st = r;
            break;
        }
        // The queue holds stored entries and also the new ones from earlier in this edit, so
        // creating the same string twice in one edit is refused at the second.
        ace_elem *e = ymap_find_ace_elem_in_q(s);
        if (op == VMK_DATATREE_OP_CREATE && e) {
            YMAP_ERR(ctx, "User performed 'create' on existent node %s", ymap::quote(s).c_str());
            vmk_oc_error_path(ctx);
            st = VMK_MAP_ERR_BAD_REQUEST;
            break;
        }
        // Only a delete needs an existing entry. A remove of an unknown one passes, adds nothing
        // to the queue and later gets the number 0.
        if (op == VMK_DATATREE_OP_DELETE && !e) {
            vmk_oc_error_path(ctx);
            YMAP_ERR(ctx, "User performed 'delete' on inexistent node %s", ymap::quote(s).c_str());
            st = VMK_MAP_ERR_BAD_REQUEST;
            break;
        }
        // An entry already queued is left alone: a changed entry keeps its place and number, and a
        // deleted one also stays in the queue so that its number can be looked up.
        if (!e && (op == VMK_DATATREE_OP_MERGE || op == VMK_DATATREE_OP_REPLACE ||
                   op == VMK_DATATREE_OP_CREATE)) {
            auto *n = static_cast<ace_elem *>(std::calloc(1, sizeof(ace_elem)));
            if (!n) {
                YMAP_ERR(ctx, "Could not allocate ACE elem for key %s", ymap::quote(s).c_str());
                st = VMK_MAP_ERR_NO_MEMORY;
                break;
            }
            // The remaining fields keep their zeros from calloc; in_db 0 marks the entry as one to
            // be numbered.
            vmk_strcpy_s("ymap_add_aces_in_vmk_tree_to_q", n->seq_str, kSeqStrMax + 1, s);
            ymap_enqueue_ace_elem(n);
        }
    }
    YMAP_TRC(ctx, "End");
    return st;
}

// ---- sequence numbering -------------------------------------------------------------

// Set of u32 numbers (open addressing; slot 0 means empty, so n + 1 is kept).
class NumberSet {
public:
    // The capacity is a power of two and at least twice n, so with up to n numbers a probe finds
    // an empty slot and ends. For 10 numbers 20 slots are needed and 32 are taken. The set does
    // not grow, so n must not be an underestimate.
    explicit NumberSet(size_t n) {
        cap_ = 16;
        while (cap_ < n * 2) cap_ *= 2;
        slots_ = static_cast<uint64_t *>(std::calloc(cap_, sizeof(uint64_t)));
    }
    ~NumberSet() { std::free(slots_); }
    // Must be true before insert or has is called, since both read the slots without a check.
    bool ok() const { return slots_ != nullptr; }
    // Adding 1 in 64 bits lets the number 0 be stored as 1 and 0xFFFFFFFF as 0x100000000, neither
    // of which looks like an empty slot.
    void insert(uint32_t v) { *probe(v) = uint64_t(v) + 1; }
    bool has(uint32_t v) const { return *probe(v) != 0; }

private:
    uint64_t *probe(uint32_t v) const {
        // The product is shifted first and masked after, so the index comes from its upper half,
        // where consecutive sequence numbers are spread out.
        size_t mask = cap_ - 1, i = (uint64_t(v) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        while (slots_[i] && slots_[i] != uint64_t(v) + 1) i = (i + 1) & mask;
        return &slots_[i];
    }
    uint64_t *slots_;
    size_t cap_;
};

// True when a number given to a new entry is also one of the stored
// entries' numbers.
bool new_number_collides(size_t stored) {
    // One pass puts the stored numbers into a set and a second looks up the new ones, which costs
    // the sum of the two counts instead of their product.
    NumberSet set(stored);
    if (set.ok()) {
        for (ace_elem *e = q_head(); e; e = q_next(e))
            if (e->in_db) set.insert(e->seq_num);
        for (ace_elem *e = q_head(); e; e = q_next(e))
            if (!e->in_db && set.has(e->seq_num)) return true;
        return false;
    }
    // Without memory for the set, every new entry is compared with every stored one. Slower, but
    // the answer is the same, so a lack of memory does not change the numbering.
    for (ace_elem *e = q_head(); e; e = q_next(e))
        if (!e->in_db)
            for (ace_elem *d = q_head(); d; d = q_next(d))
                if (d->in_db && d->seq_num == e->seq_num) return true;
    return false;
}

// Gives new entries the numbers after the stored one before them and reports 1 when that cannot
// work. Stored 10 and 20 with two new entries give 21 and 22 and no overflow. Stored 12 and 10
// give 11 and 12, and since 12 is taken the result is 1: the list must be renumbered.
uint32_t ymap_detect_ovf_and_step_size(vmk_map_ctx *ctx, uint32_t *step, uint32_t *first) {
    // previous is the last stored number met, run the count of new entries since then, and longest
    // the longest run that was followed by a stored entry. New entries at the end of the queue
    // therefore do not raise longest.
    uint32_t previous = 0, run = 0, longest = 0, overflow = 0;
    uint32_t max_stored = 0, min_new = 0xFFFFFFFFu;
    size_t stored = 0;
    bool first_seen = false;
    for (ace_elem *e = q_head(); e; e = q_next(e)) {
        if (!e->in_db) {
            ++run;
            // The sum is formed in 64 bits so that passing the 32-bit limit shows. The number
            // stored may then be wrapped, but the overflow leads to a renumbering that replaces
            // it.
            uint64_t n = uint64_t(previous) + run;
            // A number past 0xFFFFFFFF would wrap onto the start of the list.
            if (n > 0xFFFFFFFFull) overflow = 1;
            e->seq_num = static_cast<uint32_t>(n);
            min_new = std::min(min_new, e->seq_num);
        } else {
            ++stored;
            max_stored = std::max(max_stored, e->seq_num);
            // The first stored number becomes the start of a renumbering. It is not written when
            // the list has no stored entries, so the caller has to initialise it.
            if (!first_seen) {
                *first = e->seq_num;
                first_seen = true;
            }
            // Asks whether the gap to the previous stored number is too small for the new entries
            // between them. With no entries between, only a gap of 0 counts: a repeated number, or
            // a first number of 0. A number lower than the previous one wraps to a large
            // difference and passes; the collision check covers that case.
            if (static_cast<uint32_t>(e->seq_num - previous) <= run) overflow = 1;
            longest = std::max(longest, run);
            previous = e->seq_num;
            run = 0;
        }
    }
    *step = longest;
    // Stored numbers need not ascend: a new number may meet a stored one,
    // unless every new number lies above them all.
    if (!overflow && stored && min_new <= max_stored && new_number_collides(stored)) overflow = 1;
    YMAP_TRC(ctx, "Resequencing paramentrs: step: %u, overflow:%u", *step, overflow);
    return overflow;
}

// Hands out start, start + step and so on in queue order, to stored and new entries alike. The
// step must not be 0, or all entries would get one number. When the range is too large it fails
// before changing any element.
uint32_t ymap_resequence_acl(vmk_map_ctx *ctx, uint32_t step, uint32_t start) {
    YMAP_TRC(ctx, "Start");
    uint32_t count = ace_q.count;
    // Computed in 64 bits so that the test itself cannot wrap. It counts one step more than is
    // used: three entries with step 10 from 10 are tested as 40, though the last one gets 30.
    if (uint64_t(step) * count + start > kResequenceMax) {
        YMAP_ERR(ctx, "The ACL cannot be resequenced as it exceeds the maximum allowed value");
        YMAP_TRC(ctx, "End");
        return VMK_MAP_ERR_FAILED;
    }
    uint32_t n = start;
    for (ace_elem *e = q_head(); e; e = q_next(e), n += step) e->seq_num = n;
    YMAP_TRC(ctx, "End");
    return 0;
}

// Sets the entry's sequence-number leaf; the text is the framework's copy,
// so it lives as long as the tree.  Only a failed copy fails the caller.
uint32_t ymap_set_vmk_ace_seq_num_tag(vmk_map_ctx *ctx, vmk_datatree_node *entry, uint32_t number) {
    YMAP_TRC(ctx, "Start");
    uint32_t st = 0;
    if ((entry->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && entry->child_count != 0) {
        if (!entry->children) {
            YMAP_ERR(ctx, "Failed to get subtrees!");
        } else {
            for (uint32_t i = 0; i < entry->child_count; ++i) {
                vmk_datatree_node &c = entry->children[i];
                if (!c.tag) {
                    YMAP_ERR(ctx, "Tag name is not available");
                    break;
                }
                // The first such leaf is set and the loop ends. An entry without one is left
                // unchanged, and the status is still 0.
                if (!is_tag(&c, "sequence-number")) continue;
                // Far larger than needed: a 32-bit number has at most 10 digits.
                char text[kSeqStrMax + 1];
                std::snprintf(text, sizeof text, "%u", number);
                char *copy = vmk_strdup(text, "VMK MAP");
                if (!copy) {
                    YMAP_ERR(ctx, "Could not allocate sequence number text");
                    st = VMK_MAP_ERR_NO_MEMORY;
                } else {
                    c.value = copy;
                    // Marks the leaf as holding a value, which may not have been so before;
                    // setting the pointer alone would leave the flags saying otherwise.
                    c.flags |= VMK_DATATREE_FLAG_HAS_VALUE;
                }
                break;
            }
        }
    }
    YMAP_TRC(ctx, "End");
    return st;
}

// Writes the final numbers from the queue into the edited entries, so it has to run after all
// numbering and before the queue is freed. Entries are matched by sequence string, not by
// position.
uint32_t ymap_add_seq_num_to_aces_in_vmk_tree(vmk_map_ctx *ctx, vmk_datatree_node *children,
                                              uint32_t count) {
    YMAP_TRC(ctx, "Start");
    uint32_t st = 0;
    for (uint32_t i = 0; i < count; ++i) {
        vmk_datatree_node *c = &children[i];
        if (!is_tag(c, "access-list-entry")) {
            YMAP_ERR(ctx, "Invalid output datatree passed!");
            st = VMK_MAP_ERR_FAILED;
            break;
        }
        uint32_t op = c->op;
        const char *s = ymap_get_vmk_ace_seq_str_tag(ctx, c);
        YMAP_TRC(ctx, "Sequence string is: %s\n", ymap::s(s));
        if (!s) {
            YMAP_ERR(ctx, "Invalid output datatree passed!");
            st = VMK_MAP_ERR_FAILED;
            break;
        }
        // Stays 0 for the remove of an entry that is not stored. For any other operation an entry
        // missing from the queue is an error, as the earlier step should have queued it or refused
        // it.
        uint32_t number = 0;
        if (ace_elem *e = ymap_find_ace_elem_in_q(s)) {
            number = e->seq_num;
        } else if (op != VMK_DATATREE_OP_REMOVE) {
            YMAP_ERR(ctx, "Invalid output datatree passed!");
            st = VMK_MAP_ERR_FAILED;
            break;
        }
        if ((st = ymap_set_vmk_ace_seq_num_tag(ctx, c, number)) != 0) break;
    }
    YMAP_TRC(ctx, "End");
    return st;
}

// ---- re-adding stored entries ---------------------------------------------------------

struct ReAdd {
    // One path to add to the tree, prepared in full before any is added. With three texts of 256
    // bytes a record takes 776 bytes, so the 100 records of one entry come to about 77 KB and are
    // kept on the heap.
    char path[kPathMax];
    char ns[kPathMax];
    char value[kPathMax];
    uint32_t used;
    // Tells a leaf with an empty value from a node without one: the first is added with "", the
    // second with a null value.
    bool has_value;
};
// Leaves room to spare: the largest need is IPv4 with the entry, its two sequence leaves and 47
// row leaves, 50 in all. A longer leaf table has to be checked against this, as surplus rows are
// not added and no error is raised.
constexpr unsigned kReAddMax = 100;

// Takes a length because the tag is a piece of a longer path and not terminated. Requiring equal
// lengths keeps "next-hop" from matching "next-hop-1".
const vmk_datatree_node *child_with_tag(const vmk_datatree_node *node, const char *tag,
                                        size_t len) {
    if (!node || !(node->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) || !node->children) return nullptr;
    for (uint32_t i = 0; i < node->child_count; ++i) {
        const char *t = node->children[i].tag;
        if (t && std::strlen(t) == len && std::strncmp(t, tag, len) == 0) return &node->children[i];
    }
    return nullptr;
}

// Looks at direct children only and gives 0 for null arguments or a node without children. The
// nested case is the work of entry_holds.
int ymap_ace_has_child(const char *tag, const vmk_datatree_node *node) {
    if (!tag || !node || !(node->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) || !node->children)
        return 0;
    for (uint32_t i = 0; i < node->child_count; ++i)
        if (vmk_map_do_these_match(node->children[i].tag, tag)) return 1;
    return 0;
}

// Whether the edited entry holds the node at the first len characters of
// the relative path ("source-network/source-address").
bool entry_holds(const vmk_datatree_node *entry, const char *path, size_t len) {
    // Walks down one path segment at a time and stops as soon as a level is missing. The length
    // allows a check of part of a path: the first 19 characters of "next-hop/next-hop-1/vrf-name"
    // ask for the node next-hop/next-hop-1.
    const char *end = path + len;
    const vmk_datatree_node *n = entry;
    for (const char *p = path; n && p < end;) {
        const char *seg_end = std::strchr(p, '/');
        size_t seg = seg_end && seg_end < end ? size_t(seg_end - p) : size_t(end - p);
        n = child_with_tag(n, p, seg);
        // Steps past the slash. After the last segment this leaves p beyond end, which ends the
        // loop.
        p += seg + 1;
    }
    return n != nullptr;
}

// Whether the edited entry carries the tag where the row's leaf path puts
// it: "source-address" inside "source-network", "next-hop-1" inside
// "next-hop".  A tag that the path does not name is looked for among the
// entry's own children.
bool edit_carries(const vmk_datatree_node *entry, const char *leaf_path, const char *tag) {
    // Looks for the segment of the path that equals the tag and asks whether the edit holds the
    // path up to there. This matters for tags like "vrf-name", which occur under all three next
    // hops: finding it under next-hop-2 must not hold back the one under next-hop-1.
    size_t tlen = std::strlen(tag);
    for (const char *p = leaf_path; *p;) {
        const char *seg_end = std::strchr(p, '/');
        size_t len = seg_end ? size_t(seg_end - p) : std::strlen(p);
        if (len == tlen && std::strncmp(p, tag, len) == 0)
            return entry_holds(entry, leaf_path, size_t(p + len - leaf_path));
        if (!seg_end) break;
        p = seg_end + 1;
    }
    return ymap_ace_has_child(tag, entry) != 0;
}

// Reads an unsigned value of 1, 2, 4 or 8 bytes; the sign is honoured for 4-byte fields alone. The
// bytes are copied rather than read through a cast pointer, so neither alignment nor aliasing
// rules come into play.
uint64_t read_field(const uint8_t *rec, uint16_t off, uint8_t width, bool is_signed) {
    switch (width) {
        case 1:
            return rec[off];
        case 2: {
            uint16_t v;
            std::memcpy(&v, rec + off, 2);
            return v;
        }
        case 4: {
            uint32_t v;
            std::memcpy(&v, rec + off, 4);
            return is_signed ? uint64_t(int64_t(int32_t(v))) : v;
        }
        // Any width other than 1, 2 or 4 reads eight bytes, so a row with an integer format must
        // have one of those widths or exactly 8.
        default: {
            uint64_t v;
            std::memcpy(&v, rec + off, 8);
            return v;
        }
    }
}

// Copies the pointer out of the record. The text stays owned by the record and may be null.
const char *read_text(const uint8_t *rec, uint16_t off) {
    const char *t;
    std::memcpy(&t, rec + off, sizeof t);
    return t;
}

// The value text of a row's k-th leaf, written into out; a stored text
// that does not fit is never cut or left empty (under the list's replace
// either would change it on the device): it is returned instead, and out
// stays empty.
const char *format_value(char *out, const Row &row, unsigned k, const uint8_t *rec) {
    // Set before anything else, so a null stored text or one that does not fit leaves a valid
    // empty string behind.
    out[0] = '\0';
    uint16_t off = row.off[k];
    auto copy = [out](const char *t) -> const char * {
        // 255 characters still fit with the terminator. From 256 on, the stored text itself is
        // returned, which serves the caller both as the failure sign and for its message.
        if (std::strlen(t) >= kPathMax) return t;
        vmk_strcpy_s("ymap_add_ace_elem_to_vmk_tree", out, kPathMax, t);
        return nullptr;
    };
    switch (row.fmt) {
        case F_D:
            std::snprintf(out, kPathMax, "%d",
                          static_cast<int>(read_field(rec, off, row.width, row.is_signed)));
            break;
        case F_U:
            std::snprintf(out, kPathMax, "%u",
                          static_cast<unsigned>(read_field(rec, off, row.width, row.is_signed)));
            break;
        case F_LU:
            std::snprintf(out, kPathMax, "%lu",
                          static_cast<unsigned long>(read_field(rec, off, row.width, false)));
            break;
        case F_DOTTED: {
            uint32_t a;
            std::memcpy(&a, rec + off, 4);
            vmk_strcpy_s("ymap_add_ace_elem_to_vmk_tree", out, kPathMax, inet_ntoa_r(a));
            break;
        }
        case F_IPV6: {
            const char *t = read_text(rec, off);
            // The stored text is preferred, since it is what was configured. The bytes are
            // formatted only when there is none.
            if (!t) t = inet6_ntoa_r(rec + row.bytes_off);
            if (t) return copy(t);
            break;
        }
        case F_TEXT: {
            const char *t = read_text(rec, off);
            if (t) return copy(t);
            break;
        }
        case F_MAC: {
            uint16_t g[3];
            std::memcpy(g, rec + off, sizeof g);
            std::snprintf(out, kPathMax, "%04x.%04x.%04x", g[0], g[1], g[2]);
            break;
        }
    }
    return nullptr;
}

// Rebuilds a stored entry in the tree under its new number. With no edited entry it adds the entry
// with all its configured fields; with one it fills in only what the edit leaves out. All values
// are formatted into rec first, so a value that cannot be built stops the work before the tree is
// touched.
uint32_t ymap_add_ace_elem_to_vmk_tree(vmk_map_ctx *ctx, vmk_datatree_node *entries,
                                       vmk_datatree_node *edited, ace_elem *elem, uint32_t number) {
    YMAP_TRC(ctx, "Start");
    uint32_t st = 0;
    vmk_datatree_node *opnode = nullptr;
    auto *rec = static_cast<ReAdd *>(std::malloc(kReAddMax * sizeof(ReAdd)));
    const Model *m = model_of_descriptor(elem->record.desc);
    if (!rec) {
        st = VMK_MAP_ERR_NO_MEMORY;
    } else if (!m || !elem->record.data) {
        // Only stored entries come here, each with the record that its
        // model's descriptor decoded.
        YMAP_ERR(ctx, "Invalid output datatree passed!");
        st = VMK_MAP_ERR_FAILED;
    } else {
        const auto *data = static_cast<const uint8_t *>(elem->record.data);
        uint64_t mask;
        // All three record types start with this mask, so it can be read before the layout
        // matters.
        std::memcpy(&mask, data, sizeof mask);
        unsigned pos = 0;
        // Takes the next record and fills in all but the value. It does not check the limit
        // itself: the calls before the loop use the first three records at most, and the loop
        // tests pos.
        auto next = [&](const char *leaf, bool has_value) -> ReAdd & {
            ReAdd &r = rec[pos++];
            if (leaf)
                std::snprintf(r.path, kPathMax, "%s/%s", m->entry_path, leaf);
            else
                vmk_strcpy_s("ymap_add_ace_elem_to_vmk_tree", r.path, kPathMax, m->entry_path);
            vmk_strcpy_s("ymap_add_ace_elem_to_vmk_tree", r.ns, kPathMax, m->ns);
            r.value[0] = '\0';
            r.used = 1;
            r.has_value = has_value;
            return r;
        };
        // An entry that the edit deletes goes whatever its stored texts
        // hold: a text too long to add back does not stop its delete.
        const bool deleted = edited && vmk_map_is_request_delete(edited);
        // An edited entry is in the tree already. Otherwise the entry node comes first, as a
        // record without a value, and its leaves follow.
        if (!edited) next(nullptr, false);
        vmk_strcpy_s("ymap_add_ace_elem_to_vmk_tree", next(m->seq_str_leaf, true).value, kPathMax,
                     elem->seq_str);
        std::snprintf(next("sequence-number", true).value, kPathMax, "%u", number);
        for (size_t i = 0; st == 0 && i < m->nrows; ++i) {
            const Row &row = m->rows[i];
            bool set = (mask >> row.bit) & 1u;
            // The second bit is tested only when the row has one, because shifting a 64-bit value
            // by kNoBit would be undefined.
            if (row.bit2 != kNoBit) set = set || ((mask >> row.bit2) & 1u);
            if (!set) continue;
            bool carried = false;
            // The edit takes precedence over the database: a row is held back as soon as one of
            // its tags is found in the edited entry. For an entry that is not in the edit nothing
            // is held back.
            for (const char *tag : row.tags)
                if (tag && edited && edit_carries(edited, row.leaf[0], tag)) carried = true;
            if (carried) continue;
            for (unsigned k = 0; k < 3 && row.leaf[k] && pos < kReAddMax; ++k) {
                // The row's tags speak for its first leaf only: the edit
                // writes its DSCP value into "dscp-min" without an operator,
                // and the stored value must not overwrite it.
                if (k > 0 && edited && entry_holds(edited, row.leaf[k], std::strlen(row.leaf[k])))
                    continue;
                const char *t = format_value(next(row.leaf[k], true).value, row, k, data);
                // For an entry being deleted the leaf goes in with an empty value, since the entry
                // disappears anyway. Otherwise the entry fails, and with it the whole edit.
                if (t && !deleted) {
                    YMAP_ERR(ctx,
                             "Cannot add back leaf '%s' of the ACE with seq num: %u: its stored "
                             "text %s is longer than %u bytes.",
                             row.leaf[k], number, ymap::quote(t).c_str(), kPathMax - 1);
                    st = VMK_MAP_ERR_FAILED;
                    break;
                }
            }
        }
        // A value that could not be built leaves the entry as stored:
        // nothing of it is added.
        if (st == 0 && !(opnode = static_cast<vmk_datatree_node *>(
                             std::calloc(1, sizeof(vmk_datatree_node))))) {
            YMAP_ERR(ctx, "Cannot allocate subtrees");
            st = VMK_MAP_ERR_NO_MEMORY;
        }
        if (st == 0) {
            // The added leaves take the operation of the edited entry, so a delete stays a delete.
            // An entry that the edit does not mention is merged.
            opnode->op = edited ? edited->op : VMK_DATATREE_OP_MERGE;
            opnode->flags |= VMK_DATATREE_FLAG_HAS_OP;
            auto *out = reinterpret_cast<vmk_datatree *>(entries);
            unsigned i = 0;
            if (!edited) {
                st = vmk_map_datatree_add_path_flagged(ctx, out, rec[0].path, rec[0].ns, nullptr,
                                                       opnode, nullptr, 1, 0);
                // rec[0] is the entry node only when there is no edited entry. In the other case
                // it is already the sequence string leaf, and the loop must start at 0.
                i = 1;
            }
            for (; st == 0 && i < pos && rec[i].used == 1; ++i)
                st = vmk_map_datatree_add_path_flagged(ctx, out, rec[i].path, rec[i].ns,
                                                       rec[i].has_value ? rec[i].value : nullptr,
                                                       opnode, nullptr, 0, 0);
            if (st != 0)
                YMAP_ERR(ctx, "Error returned from adding data to VMK tree: Error:'%s'",
                         vorn_strerror(st));
        }
    }
    // Both are released on every path; whichever was not allocated is null.
    std::free(rec);
    std::free(opnode);
    YMAP_TRC(ctx, "End");
    return st;
}

uint32_t ymap_add_aces_to_vmk_tree(vmk_map_ctx *ctx, vmk_datatree_node *entries,
                                   uint32_t renumbered) {
    YMAP_TRC(ctx, "Start");
    uint32_t st = 0;
    // Without a renumbering the stored entries keep their numbers and are not touched, so there is
    // nothing to add. After one, each stored entry has a new number that the tree must carry.
    if (renumbered == 1) {
        // The edited entries by sequence string, read once: looking each
        // stored entry up among them would cost stored x edited.  Only the
        // entries before a child of another kind are found, as a scan
        // would stop there.
        TextIndex<vmk_datatree_node *> edited_index;
        bool other_child = false;
        uint32_t n = ymap::child_count(entries);
        vmk_datatree_node *kids = ymap::children(entries);
        for (uint32_t i = 0; kids && i < n; ++i) {
            if (!is_tag(&kids[i], "access-list-entry")) {
                other_child = true;
                break;
            }
            // The keys are the tree's own texts. A null sequence string is ignored by the index,
            // and of two equal ones the first wins, as it would in a scan.
            edited_index.insert(ymap_get_vmk_ace_seq_str_tag(ctx, &kids[i]), &kids[i]);
        }
        // The index is used only when it covers all children. If it could not grow, met another
        // kind of child or had no array to read, each lookup goes through the scan, which also
        // logs the bad child.
        bool scan = edited_index.broken() || other_child || (n && !kids);
        for (ace_elem *e = q_head(); e; e = q_next(e)) {
            // Entries new in the edit are in the tree already and have no stored record to add.
            if (!e->in_db) continue;
            vmk_datatree_node *edited =
                scan ? ymap_get_vmk_ace_entry_with_seq_str_tag(ctx, entries, e->seq_str)
                     : edited_index.find(e->seq_str, nullptr);
            st = ymap_add_ace_elem_to_vmk_tree(ctx, entries, edited, e, e->seq_num);
            if (st != 0) {
                YMAP_ERR(ctx, "Could not add the ACE with seq num: %u to VMK tree", e->seq_num);
                break;
            }
        }
        // TextIndex has no destructor, so leaving this out would leak the slots. The break above
        // also arrives here.
        edited_index.clear();
    }
    YMAP_TRC(ctx, "End");
    return st;
}

// ---- the callback's steps ----------------------------------------------------------

#define YMAP_BAD_ARGS(ctx)                          \
    do {                                            \
        YMAP_ERR(ctx, "Invalid arguments passed!"); \
        vmk_oc_error_path(ctx);                     \
        return VMK_MAP_ERR_INVALID_ARG;             \
    } while (0)

// Returns from the function that uses it, so it must not be used where something still has to be
// released. In the entry-list step the uses come before the queue is filled.
#define YMAP_FAIL_END(ctx, text)   \
    do {                           \
        YMAP_ERR(ctx, text);       \
        YMAP_TRC(ctx, "End");      \
        return VMK_MAP_ERR_FAILED; \
    } while (0)

// list_deleted: the access list's own operation deletes or removes it.
uint32_t ymap_process_edit_config_operations_in_access_list_entry_subtree(
    vmk_map_ctx *ctx, void *arg2, vmk_datatree_node *entries, const char *db_path,
    uint32_t *renumbered, bool list_deleted) {
    // Both stay 0 when the list has no stored entries, since ymap_detect_ovf_and_step_size writes
    // the start only on meeting one.
    uint32_t step = 0, first = 0;
    YMAP_TRC(ctx, "Start");
    // arg2 is required but not read: the functions from the callback down to here test it for null
    // or pass it along.
    if (!entries || !arg2) YMAP_BAD_ARGS(ctx);
    if (!(entries->flags & VMK_DATATREE_FLAG_HAS_CHILDREN))
        YMAP_FAIL_END(ctx, "Invalid output datatree passed!");
    if (!entries->children && entries->child_count != 0)
        YMAP_FAIL_END(ctx, "Failed to get subtrees!");
    vmk_datatree_node *children = entries->children;
    uint32_t count = entries->child_count;

    uint32_t st = ymap_add_aces_in_acl_to_q(ctx, db_path);
    // The one error status that is not a failure: the queue is then empty, and everything in the
    // edit is numbered from the start.
    bool new_list = st == DORVAN_ERR_NOT_FOUND;
    if (st != 0 && !new_list) {
        YMAP_ERR(ctx, "Dorvan datalist()/datalist_next() returned error: 0x%x, %s", st,
                 vorn_strerror(st));
        ymap_free_ace_queues();
        YMAP_TRC(ctx, "End");
        return st;
    }
    // Needs the stored entries in the queue, and has to be complete before the numbering, which
    // walks stored and new entries together.
    st = ymap_add_aces_in_vmk_tree_to_q(ctx, children, count);
    if (st != 0) {
        YMAP_ERR(ctx, "Could not add VMK operations to list");
        ymap_free_ace_queues();
        YMAP_TRC(ctx, "End");
        return st;
    }
    uint32_t overflow = 0;
    if (new_list) {
        // A first edit with three entries gives them 10, 20 and 30 in the order of the tree.
        st = ymap_resequence_acl(ctx, kNewListStep, kNewListStart);
    } else {
        overflow = ymap_detect_ovf_and_step_size(ctx, &step, &first);
        // A list that goes away keeps its stored numbers: renumbering it
        // would turn its delete into a replace and add its entries back.
        if (list_deleted) overflow = 0;
        if (overflow == 1) {
            // Numbers that start at 0 or repeat give no step: renumbering
            // with it would hand every entry one number.
            if (step == 0) {
                // Two stored entries that both have number 10 lead here: the gap is 0, so a
                // renumbering is due, but no run was measured. With the defaults they become 10
                // and 20, and a new entry becomes 30.
                step = kNewListStep;
                first = kNewListStart;
            }
            st = ymap_resequence_acl(ctx, step, first);
        }
    }
    if (st != 0) {
        YMAP_ERR(ctx, "Could not resequence ACL");
        ymap_free_ace_queues();
        YMAP_TRC(ctx, "End");
        return st;
    }
    st = ymap_add_seq_num_to_aces_in_vmk_tree(ctx, children, count);
    if (st != 0) {
        YMAP_ERR(ctx, "Could not add aces to VMK tree");
        ymap_free_ace_queues();
        YMAP_TRC(ctx, "End");
        return st;
    }
    // Set before the entries are added back, so the caller turns the list into a replace even if
    // adding them fails; the error status is still returned.
    if (overflow == 1) *renumbered = 1;
    st = ymap_add_aces_to_vmk_tree(ctx, entries, overflow);
    if (st != 0) YMAP_ERR(ctx, "Could not add aces to VMK tree");
    ymap_free_ace_queues();
    YMAP_TRC(ctx, "End");
    return st;
}

uint32_t ymap_process_edit_config_operations_in_access_subtree(vmk_map_ctx *ctx, void *arg2,
                                                               vmk_datatree_node *access,
                                                               char *db_path,
                                                               uint32_t *renumbered) {
    YMAP_TRC(ctx, "Start");
    // Expects db_path to hold the model's prefix and appends to it, so the caller must supply a
    // fresh prefix for each list. For "web" the result is "gl/ipv4-acl/list/web/sequencetable/",
    // the form that split_item_path compares items with.
    if (!arg2 || !access) YMAP_BAD_ARGS(ctx);
    if (!(access->flags & VMK_DATATREE_FLAG_VALID) || !is_tag(access, "access"))
        YMAP_FAIL_END(ctx, "Invalid output datatree passed!");
    if (!(access->flags & VMK_DATATREE_FLAG_HAS_CHILDREN)) {
        YMAP_TRC(ctx, "End");
        return 0;
    }
    if (!access->children && access->child_count != 0)
        YMAP_FAIL_END(ctx, "Failed to get subtrees!");
    // The list's name must make a whole database path; a path without it,
    // or cut short, would read another list's entries.
    bool named = false;
    const char *too_long = nullptr;  // a name that does not fit the path
    vmk_datatree_node *entries = nullptr;
    for (uint32_t i = 0; i < access->child_count; ++i) {
        vmk_datatree_node *c = &access->children[i];
        if (!c->tag) YMAP_FAIL_END(ctx, "Tag name is not available!");
        // Relies on g_model, which ymap_process_edit_acl_and_prefix_list_subtree sets before it
        // descends. The key is "access-list-name" for IPv4 and "name" for the other two models.
        if (is_tag(c, g_model->key_leaf)) {
            const char *name = ymap::has_value(c) ? c->value : nullptr;
            int a = vmk_strcat_s("ymap_process_edit_config_operations_in_access_subtree", db_path,
                                 kPathMax, name);
            int b = vmk_strcat_s("ymap_process_edit_config_operations_in_access_subtree", db_path,
                                 kPathMax, "/sequencetable/");
            named = name && *name && a == 0 && b == 0;
            too_long = name && *name && !named ? name : nullptr;
        } else if (!entries && is_tag(c, "access-list-entries")) {
            // Only noted here and processed after the loop, because the name may come after the
            // entries and the database path is not complete without it. Further containers of this
            // kind are ignored.
            entries = c;
        }
    }
    // An edit that touches no entries has nothing to number, so this succeeds even if the name is
    // missing or too long.
    if (!entries) {
        YMAP_TRC(ctx, "End");
        return 0;
    }
    if (!named) {
        if (too_long)
            YMAP_ERR(ctx, "Access list name %s does not fit the %u-byte database path.",
                     ymap::quote(too_long).c_str(), kPathMax);
        YMAP_FAIL_END(ctx, "Invalid output datatree passed!");
    }
    uint32_t st = ymap_process_edit_config_operations_in_access_list_entry_subtree(
        ctx, arg2, entries, db_path, renumbered, vmk_map_is_request_delete(access) != 0);
    YMAP_TRC(ctx, "End");
    return st;
}

uint32_t ymap_process_edit_config_operations_in_accesses_subtree(vmk_map_ctx *ctx, void *arg2,
                                                                 vmk_datatree_node *accesses,
                                                                 const char *prefix) {
    YMAP_TRC(ctx, "Start");
    if (!(accesses->flags & VMK_DATATREE_FLAG_VALID) || !is_tag(accesses, "accesses"))
        YMAP_FAIL_END(ctx, "Invalid output datatree passed!");
    if (!(accesses->flags & VMK_DATATREE_FLAG_HAS_CHILDREN)) {
        YMAP_TRC(ctx, "End");
        return 0;
    }
    if (!accesses->children && accesses->child_count != 0)
        YMAP_FAIL_END(ctx, "Failed to get subtrees!");
    uint32_t st = 0;
    // One buffer for all lists. The prefix is copied in afresh on each round, as the previous
    // round appended its list's name.
    char db_path[kPathMax];
    for (uint32_t i = 0; i < accesses->child_count; ++i) {
        vmk_datatree_node *access = &accesses->children[i];
        if (!access->tag) {
            YMAP_ERR(ctx, "Tag name is not available!");
            st = VMK_MAP_ERR_FAILED;
            break;
        }
        vmk_strcpy_s("ymap_process_edit_config_operations_in_accesses_subtree", db_path, kPathMax,
                     prefix);
        uint32_t renumbered = 0;
        st = ymap_process_edit_config_operations_in_access_subtree(ctx, arg2, access, db_path,
                                                                   &renumbered);
        // A renumbered list now holds all its entries in the tree, so it replaces the stored one;
        // merged, the old numbers would remain beside the new. It is done before the status check,
        // so it also applies to a list that failed afterwards.
        if (renumbered == 1) ymap::set_op(access, VMK_DATATREE_OP_REPLACE);
        // The first failing list ends the work. Changes already made to earlier lists in the tree
        // are not undone.
        if (st != 0) break;
    }
    YMAP_TRC(ctx, "End");
    return st;
}

uint32_t ymap_process_edit_acl_and_prefix_list_subtree(vmk_map_ctx *ctx, void *arg2,
                                                       vmk_datatree_node *model_root) {
    YMAP_TRC(ctx, "Start");
    if (!model_root || !arg2) YMAP_BAD_ARGS(ctx);
    if (!(model_root->flags & VMK_DATATREE_FLAG_VALID))
        YMAP_FAIL_END(ctx, "Invalid output datatree passed!");
    char prefix[kPathMax];
    std::memset(prefix, 0, sizeof prefix);
    const Model *model = nullptr;
    // The tag must equal a model's root tag in full. The inner result starts at 1 for each model,
    // so a failed comparison counts as no match, and an untagged root matches nothing.
    for (const Model &m : kModels) {
        int ind = 1;
        if (model_root->tag &&
            vmk_strcmp_s("ymap_process_edit_acl_and_prefix_list_subtree", model_root->tag,
                         std::strlen(model_root->tag), m.root_tag, &ind) == 0 &&
            ind == 0) {
            model = &m;
            break;
        }
    }
    if (!model) YMAP_FAIL_END(ctx, "Invalid output datatree passed!");
    vmk_strcpy_s("ymap_process_edit_acl_and_prefix_list_subtree", prefix, kPathMax, model->prefix);
    // Exactly one child is accepted, the "accesses" container, whose tag is checked a level below.
    if (!(model_root->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) || !model_root->children ||
        model_root->child_count != 1)
        YMAP_FAIL_END(ctx, "Failed to get subtrees!");
    // Set only once all checks have passed and cleared right after the call, whatever its status,
    // so later lookups outside the callback are not read with this model's spelling.
    g_model = model;
    uint32_t st = ymap_process_edit_config_operations_in_accesses_subtree(
        ctx, arg2, &model_root->children[0], prefix);
    g_model = nullptr;
    YMAP_TRC(ctx, "End");
    return st;
}

}  // namespace

// Entry point: walks from the root through the model root, the lists and their entries, and hands
// back the first error from below. All state it builds, the queue, its index and g_model, is empty
// again when it returns. That state is process-wide and has no lock here, so two calls must not
// overlap.
YMAP_EXPORT uint32_t ymap_process_edit_config_operations_cb(vmk_map_ctx *ctx, void *arg2,
                                                            vmk_datatree_node *root) {
    YMAP_TRC(ctx, "Start");
    if (!arg2 || !root) YMAP_BAD_ARGS(ctx);
    bool has = (root->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) != 0;
    if (has && !root->children && root->child_count != 0)
        YMAP_FAIL_END(ctx, "Failed to get subtrees!");
    // Only the first child is processed. A root without children gives nullptr, which the next
    // step refuses as an invalid argument rather than treating it as an empty edit.
    vmk_datatree_node *model_root = has && root->child_count != 0 ? &root->children[0] : nullptr;
    uint32_t st = ymap_process_edit_acl_and_prefix_list_subtree(ctx, arg2, model_root);
    YMAP_TRC(ctx, "End");
    return st;
}
