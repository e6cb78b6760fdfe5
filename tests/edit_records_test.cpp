// Stored access-list entry records: the three exported record descriptors,
// their registration functions, and decoding by descriptor.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "plugin.h"
#include "vmk/bag.h"
#include "vmk/testing_db.h"

namespace {

// The descriptors are fetched by symbol name as untyped pointers and cast, so the compiler cannot
// compare this struct with what the library exports. Pinning the size at 56 bytes stops the build
// when a change to the struct alters its size.
static_assert(sizeof(bag_descriptor) == 56);

// One row holds what a single exported descriptor must contain. The strings are compared by
// content, not by address, and nested and size are checked against the layout that the descriptor
// points to.
struct Expect {
    const char *name;
    const char *type;
    uint32_t id1, id2;
    const char *library;
    uint64_t nested, size;
    // Each member is a {name} followed by its type code. The compact string below is the same text
    // with the names taken out, so "{config_mask}H{SAddr}3A(I)" becomes "H3A(I)", and a changed
    // field must be edited in both.
    const char *fields;
    const char *compact;
    // The test builds one string from the decoded field list and compares it whole, so order and
    // single spaces count. For an array the two slots are the element count and the pointer: "UDF
    // 224/232" means count at 224, pointer at 232.
    const char *offsets;  // "field offset ..." in field order; arrays give both slots
};

// The offsets include alignment padding. In the first row LogOption takes one byte at 52, Remark
// is a pointer and moves up to 56, SequenceStr follows at 64, and the record ends at 72. In the
// IPv4 row the last field is one byte at 242 and the size is rounded up to 248. Inserting a field
// therefore shifts the later offsets and may change the size as well.
const Expect kDescriptors[] = {
    {"es_acl_config_ace_bag", "es_acl_config_ace", 0, 1, "es_acl_parse_descr_bag.dll", 0, 72,
     "$1={config_mask}H{SAddr}3A(I){SrcWildBits}3A(I){DstAddr}3A(I){DstWildBits}3A(I){Vlan1}I{"
     "Vlan2}I"
     "{IVlan1}I{IVlan2}I{EthType}I{Grant}C{Cos}C{Dei}C{Icos}C{Idei}C{Capture}b{LogOption}C{Remark}s"
     "{SequenceStr}s;",
     "$1=H3A(I)3A(I)3A(I)3A(I)IIIIICCCCCbCss;",
     "config_mask 0 SAddr 8 SrcWildBits 14 DstAddr 20 DstWildBits 26 Vlan1 32 Vlan2 34 IVlan1 36 "
     "IVlan2 38 EthType 40 Grant 42 Cos 43 Dei 44 Icos 45 Idei 46 Capture 48 LogOption 52 Remark "
     "56 "
     "SequenceStr 64"},
    {"ipv4_acl_config_ace_bag", "ipv4_acl_config_ace", 4, 2, "ipv4_acl_bag_desc.dll", 1, 248,
     "$12={ConfigurationMask}H{ConfigurationMask2}H{grant}C{proto_oper}C{protocol}I{protocol2}I{"
     "saddr}N"
     "{smask}N{spfx_len}D{daddr}N{dmask}N{dpfx_len}D{sopr}C{sport1}I{sport2}I{dopr}C{dport1}I{"
     "dport2}I"
     "{log}D{capture}b{dscp_op}C{dscp}C{dscp2}C{prec}C{tos_byte}C{icmp_type_code}D{tcpflagsopr}C"
     "{tcpflags}C{tcpflags_mask}C{frags}C{igmp_type}C{plenopr}C{plen1}I{plen2}I{ttloper}C{ttl1}C{"
     "ttl2}C"
     "{icmp_off}C{qos_group}I{nexthop}C{nexthop1}N{nexthop2}N{nexthop3}N{vrf1}s{vrf2}s{vrf3}s{"
     "track1}s"
     "{track2}s{track3}s{net_src_obj}s{net_dst_obj}s{port_src_obj}s{port_dst_obj}s{counter_name}s"
     "{remark}s{SequenceStr}s{frag_offset_oper}C{frag_offset1}I{frag_offset2}I{UDF}a($11){SetTTL}I"
     "{FragmentFlags}C;$11={UDFName}17x{UDFValue}D{UDFMask}D;",
     "$12=HHCCIINNDNNDCIICIIDbCCCCCDCCCCCCIICCCCICNNNsssssssssssssCIIa($11)IC;$11=17xDD;",
     "ConfigurationMask 0 ConfigurationMask2 8 grant 16 proto_oper 17 protocol 18 protocol2 20 "
     "saddr 24 smask 28 spfx_len 32 daddr 36 dmask 40 dpfx_len 44 sopr 48 sport1 50 sport2 52 dopr "
     "54 "
     "dport1 56 dport2 58 log 60 capture 64 dscp_op 68 dscp 69 dscp2 70 prec 71 tos_byte 72 "
     "icmp_type_code 76 tcpflagsopr 80 tcpflags 81 tcpflags_mask 82 frags 83 igmp_type 84 plenopr "
     "85 "
     "plen1 86 plen2 88 ttloper 90 ttl1 91 ttl2 92 icmp_off 93 qos_group 94 nexthop 96 nexthop1 "
     "100 "
     "nexthop2 104 nexthop3 108 vrf1 112 vrf2 120 vrf3 128 track1 136 track2 144 track3 152 "
     "net_src_obj 160 net_dst_obj 168 port_src_obj 176 port_dst_obj 184 counter_name 192 remark "
     "200 "
     "SequenceStr 208 frag_offset_oper 216 frag_offset1 218 frag_offset2 220 UDF 224/232 SetTTL "
     "240 "
     "FragmentFlags 242"},
    {"ipv6_acl_config_ace_bag", "ipv6_acl_config_ace", 2, 0, "ipv6_acl_bag_desc.dll", 1, 448,
     "$14={ConfigurationMask}H{ConfigurationMask2}H{Grant}D{ProtocolOperator}D{Protocol}H{"
     "Protocol2}H"
     "{SourceAddressString}s{SourceAddress}4A(D){SourceMask}16x%s{SourceMaskString}s"
     "{SourceWildCardBits}D{DestinationAddressString}s{DestinationAddress}4A(D){DestinationMask}"
     "16x%s"
     "{DestinationMaskString}s{DestinationWildCardBits}D{SourceOperator}D{SourcePort1}D{"
     "SourcePort2}D"
     "{DestinationOperator}D{DestinationPort1}D{DestinationPort2}D{PacketLengthOperator}D"
     "{PacketLengthMin}I{PacketLengthMax}I{LogOption}D{TCPBitsMatchOperator}D{TCPBits}D{"
     "TCPBitsMask}D"
     "{TrafficClassByte}C{Capture}C{UndeterminedTransport}C{DscpOperator}C{DSCP}C{DSCP2}C{"
     "Precedence}D"
     "{ICMPTypeCode}D{HeaderFlags}D{TTLOperator}D{TTLMinimum}D{TTLMaximum}D{IsICMPOff}d{Remark}s"
     "{QosGroup}I{NextHop}D{NextHop1String}s{NextHop1Address}4A(D){NextHop2String}s"
     "{NextHop2Address}4A(D){NextHop3String}s{NextHop3Address}4A(D){VRF1String}s{VRF2String}s"
     "{VRF3String}s{FlowID}D{net_src_obj}s{net_dst_obj}s{port_src_obj}s{port_dst_obj}s"
     "{counter_name}s{Track1String}s{Track2String}s{Track3String}s{SequenceStr}s{UDF}a($11)"
     "{SetTTL}I;$11={UDFName}17x{UDFValue}D{UDFMask}D;",
     "$14=HHDDHHs4A(D)16x%ssDs4A(D)16x%ssDDDDDDDDIIDDDDCCCCCCDDDDDDdsIDs4A(D)s4A(D)s4A(D)sssDssssss"
     "sssa($11)I;$11=17xDD;",
     "ConfigurationMask 0 ConfigurationMask2 8 Grant 16 ProtocolOperator 20 Protocol 24 Protocol2 "
     "32 "
     "SourceAddressString 40 SourceAddress 48 SourceMask 64 SourceMaskString 80 "
     "SourceWildCardBits 88 DestinationAddressString 96 DestinationAddress 104 DestinationMask 120 "
     "DestinationMaskString 136 DestinationWildCardBits 144 SourceOperator 148 SourcePort1 152 "
     "SourcePort2 156 DestinationOperator 160 DestinationPort1 164 DestinationPort2 168 "
     "PacketLengthOperator 172 PacketLengthMin 176 PacketLengthMax 178 LogOption 180 "
     "TCPBitsMatchOperator 184 TCPBits 188 TCPBitsMask 192 TrafficClassByte 196 Capture 197 "
     "UndeterminedTransport 198 DscpOperator 199 DSCP 200 DSCP2 201 Precedence 204 ICMPTypeCode "
     "208 "
     "HeaderFlags 212 TTLOperator 216 TTLMinimum 220 TTLMaximum 224 IsICMPOff 228 Remark 232 "
     "QosGroup 240 NextHop 244 NextHop1String 248 NextHop1Address 256 NextHop2String 272 "
     "NextHop2Address 280 NextHop3String 296 NextHop3Address 304 VRF1String 320 VRF2String 328 "
     "VRF3String 336 FlowID 344 net_src_obj 352 net_dst_obj 360 port_src_obj 368 port_dst_obj 376 "
     "counter_name 384 Track1String 392 Track2String 400 Track3String 408 SequenceStr 416 "
     "UDF 424/432 SetTTL 440"},
};

// Hands back the exported object itself rather than a copy, which is what lets the registration
// test compare descriptors by address.
const bag_descriptor *desc(const char *name) {
    return static_cast<const bag_descriptor *>(ymaptest::symbol(name));
}

// Checks every row in two ways: the raw strings and numbers in the descriptor, then the offsets
// that the field parser works out from it. An ASSERT that fails leaves the whole test, so the rows
// after it are not checked in that run.
TEST(EditRecords, DescriptorsAsTheDatabaseDefinesThem) {
    for (const Expect &e : kDescriptors) {
        SCOPED_TRACE(e.name);
        const bag_descriptor *d = desc(e.name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->format, 1u);
        EXPECT_STREQ(d->type_name, e.type);
        EXPECT_EQ(d->id1, e.id1);
        EXPECT_EQ(d->id2, e.id2);
        EXPECT_STREQ(d->library, e.library);
        EXPECT_STREQ(d->fields, e.fields);
        EXPECT_STREQ(d->compact, e.compact);
        ASSERT_NE(d->layout, nullptr);
        EXPECT_EQ(d->layout->nested_count, e.nested);
        EXPECT_EQ(d->layout->size, e.size);
        // Only the two IP records carry a nested layout, so element 0 is read only when the row
        // expects one. Type number 11 is the "$11" of the field string. Its 17-byte name is padded
        // to 20, and two 4-byte numbers at 20 and 24 bring the element to 28 bytes.
        if (e.nested) {
            const bag_nested_layout &n = BAG_LAYOUT_NESTED(d->layout)[0];
            EXPECT_EQ(n.type_number, 11u);
            EXPECT_EQ(n.size, 28u);
            EXPECT_EQ(n.offsets[0], 0u);
            EXPECT_EQ(n.offsets[1], 20u);
            EXPECT_EQ(n.offsets[2], 24u);
        }
        std::vector<vmk::testing::BagField> fields;
        std::string err;
        ASSERT_TRUE(vmk::testing::bag_fields(d, fields, err)) << err;
        std::ostringstream got;
        for (const auto &f : fields) {
            // The write position is 0 until something has been written, so the first field gets no
            // leading space and the result can match the expected string exactly.
            got << (got.tellp() ? " " : "") << f.name << " " << f.offset;
            if (f.code == "a($11)") {
                got << "/" << f.offset2;
                // This has to be fatal, because the next line reads element 0.
                ASSERT_EQ(f.element.size(), 3u);
                EXPECT_EQ(f.element[0].name, "UDFName");
                EXPECT_EQ(f.element_size, 28u);
            }
        }
        EXPECT_EQ(got.str(), e.offsets);
    }
}

using reg_fn = uint32_t (*)();

// Runs each registration function once normally and then once for each step that can fail. In the
// failing runs the function must return the injected error, leave nothing registered and leave no
// registration open.
TEST(EditRecords, RegistrationFunctionsRegisterTheirOneDescriptor) {
    const std::pair<const char *, const char *> regs[] = {
        {"bag_register_all_es_acl_parse_bags", "es_acl_config_ace_bag"},
        {"bag_register_all_ipv4_acl_bags", "ipv4_acl_config_ace_bag"},
        {"bag_register_all_ipv6_acl_bags", "ipv6_acl_config_ace_bag"},
    };
    for (const auto &[fn, d] : regs) {
        SCOPED_TRACE(fn);
        auto reg = ymaptest::fn<reg_fn>(fn);
        // Starts each function from an empty state. The list compared below must hold exactly one
        // descriptor, so anything left from the previous function would fail it.
        vmk::testing::reset();
        EXPECT_EQ(reg(), 0u);
        // Compares pointers, so registering an identical copy of the descriptor would not pass.
        EXPECT_EQ(vmk::testing::bag_registered(), (std::vector<const bag_descriptor *>{desc(d)}));
        for (const char *step : {"start", "register", "end"}) {
            SCOPED_TRACE(step);
            vmk::testing::reset();
            // The failure is set up after the reset and before the call, so it applies to this run
            // alone.
            vmk::testing::bag_fail_registration(step, BAG_ERR_REGISTRATION);
            EXPECT_EQ(reg(), BAG_ERR_REGISTRATION);
            EXPECT_TRUE(vmk::testing::bag_registered().empty());
            EXPECT_FALSE(vmk::testing::bag_registration_open()) << "aborted, or never opened";
        }
    }
    // The last pass leaves a failure requested for "end". This reset keeps it from reaching tests
    // that run later in the same process.
    vmk::testing::reset();
}

// Takes a record through set, encode, decode and free, reading the decoded bytes at the offsets
// listed in the IPv4 row above. It then feeds the decoder every shorter length and one longer
// length, which must all be refused without leaving an allocation behind.
TEST(EditRecords, DecodingRestoresTheRecordAndReleasesWhatItAttached) {
    vmk::testing::reset();
    const bag_descriptor *d = desc("ipv4_acl_config_ace_bag");
    vmk::testing::BagRecord r(d);
    std::string err;
    ASSERT_TRUE(r.set("ConfigurationMask", "0x80000001", err)) << err;
    ASSERT_TRUE(r.set("grant", "1", err)) << err;
    ASSERT_TRUE(r.set("saddr", "10.1.2.3", err)) << err;
    ASSERT_TRUE(r.set("remark", "hello", err)) << err;
    ASSERT_TRUE(
        r.add_element("UDF", {{"UDFName", "u1"}, {"UDFValue", "7"}, {"UDFMask", "0xff"}}, err))
        << err;
    // The second element gives only its name. It is there to show that the array holds two
    // elements and where the second one starts.
    ASSERT_TRUE(r.add_element("UDF", {{"UDFName", "u2"}}, err)) << err;
    auto data = r.encode();
    // 248 is the record size from the IPv4 row; the decoder writes into this buffer, so the two
    // must agree.
    std::vector<uint8_t> rec(248, 0);
    // Fatal on failure, since the code below follows pointers that the decoder stored in the
    // record.
    ASSERT_EQ(bag_decode(data.data(), static_cast<uint32_t>(data.size()), rec.data(), d), 0u);
    uint64_t mask;
    // The record is a plain byte buffer, so values are copied out with memcpy instead of being
    // read through a cast pointer, which would break the aliasing rules.
    std::memcpy(&mask, rec.data(), 8);
    // Bit 31 is set in the input and all 64 bits are compared, so a value that was sign-extended
    // on the way, 0xffffffff80000001, would fail.
    EXPECT_EQ(mask, 0x80000001u);
    EXPECT_EQ(rec[16], 1);
    EXPECT_EQ(0, std::memcmp(rec.data() + 24, "\x0a\x01\x02\x03", 4)) << "network order";
    char *remark;
    std::memcpy(&remark, rec.data() + 200, sizeof remark);
    EXPECT_STREQ(remark, "hello");
    uint64_t n;
    uint8_t *udf;
    std::memcpy(&n, rec.data() + 224, 8);
    std::memcpy(&udf, rec.data() + 232, sizeof udf);
    // The count is asserted before the array is touched, because the checks below read both
    // elements.
    ASSERT_EQ(n, 2u);
    EXPECT_STREQ(reinterpret_cast<char *>(udf), "u1");
    uint32_t v;
    std::memcpy(&v, udf + 20, 4);
    EXPECT_EQ(v, 7u);
    // Elements lie back to back, 28 bytes each, so the second name starts at byte 28 and the first
    // element's value at byte 20.
    EXPECT_STREQ(reinterpret_cast<char *>(udf + 28), "u2");
    // The UDF names are stored inside the elements, as 17-byte fields, and so add nothing to this
    // count.
    EXPECT_EQ(vmk::testing::bag_live_indirections(), 2u) << "the text and the array";
    bag_free_indirections(rec.data(), d);
    EXPECT_EQ(vmk::testing::bag_live_indirections(), 0u);
    std::memcpy(&remark, rec.data() + 200, sizeof remark);
    // Freeing also clears the pointer in the record, so a stale address does not stay behind in
    // the buffer.
    EXPECT_EQ(remark, nullptr);

    // Cut anywhere, the data no longer decodes and nothing stays attached.
    for (size_t cut = 0; cut < data.size(); ++cut) {
        // A new zeroed record for each length keeps the result of one attempt from affecting the
        // next. Length 0 is included.
        std::vector<uint8_t> z(248, 0);
        EXPECT_EQ(bag_decode(data.data(), static_cast<uint32_t>(cut), z.data(), d), BAG_ERR_DECODE);
        EXPECT_EQ(vmk::testing::bag_live_indirections(), 0u);
    }
    // One extra byte after a complete record is refused too: the decoder must use up exactly the
    // length it is given.
    data.push_back(0);
    EXPECT_EQ(bag_decode(data.data(), static_cast<uint32_t>(data.size()), rec.data(), d),
              BAG_ERR_DECODE);
    EXPECT_EQ(vmk::testing::bag_live_indirections(), 0u);
}

// Shows that the accepted text depends on the field's type code. Each refusal returns false and
// puts its reason in err, so a caller can report it.
TEST(EditRecords, FieldsAreSetByTheirTypes) {
    vmk::testing::BagRecord r(desc("es_acl_config_ace_bag"));
    std::string err;
    // The type is 3A(I), three 16-bit groups, and the text follows that shape: 0011, 2233, 4455.
    // The same address written with colons is refused.
    EXPECT_TRUE(r.set("SAddr", "0011.2233.4455", err)) << err;
    EXPECT_FALSE(r.set("SAddr", "00:11:22:33:44:55", err));
    // A one-byte field ends at 255, so 256 is the first value that must be refused rather than cut
    // down to 0.
    EXPECT_FALSE(r.set("Grant", "256", err)) << "u8";
    EXPECT_FALSE(r.set("Vlan1", "x", err));
    EXPECT_FALSE(r.set("Nope", "1", err));
    EXPECT_NE(err.find("no field 'Nope'"), std::string::npos);
    vmk::testing::BagRecord v6(desc("ipv6_acl_config_ace_bag"));
    // The code of this field is a lower-case d, which takes negative numbers.
    EXPECT_TRUE(v6.set("IsICMPOff", "-1", err)) << err;
    // The mask is declared as 16x%s and the address below as 4A(D); the mask takes IPv6 text, and
    // the address refuses dotted IPv4 text.
    EXPECT_TRUE(v6.set("SourceMask", "ffff::", err)) << err;
    EXPECT_FALSE(v6.set("SourceAddress", "10.0.0.1", err));
    EXPECT_FALSE(v6.set("UDF", "1", err)) << "an array takes elements";
}

}  // namespace
