// Stored entries for the edit-callback fuzz target: the database section
// of its input, decoded into items of the stand-in's database, and written
// back for the seed corpus.
//
// Layout: database byte (failure switches, with the argument bytes of
// those that take one), list
// count byte, then per list: name byte, model byte, flags byte, item count
// byte, and per item: sequence-number byte, sequence-string byte, path-shape
// byte, record byte (0xFF: raw data follows, length byte and bytes; else the
// number of fields, each a field byte and a value byte).
#ifndef YMAP_FUZZ_EDIT_H
#define YMAP_FUZZ_EDIT_H

#include <string>
#include <vector>

#include "fuzz_tree.h"
#include "vmk/testing_db.h"

namespace ymapfuzz {

// Turns fuzz input bytes into stored database records and a native edit tree, runs the edit
// callback over them and reports the first broken cleanup rule. run_edit takes the request header,
// the stored lists and the tree from one shared Reader, so each section has to consume exactly its
// own bytes before the next begins. The model and value tables serve both directions: store_lists
// picks entries by index, and write_lists stores those indexes when it writes seeds. Changing the
// order or size of a table therefore changes what existing inputs mean.
struct EditModel {
    const char *afi;
    const char *descriptor;  // exported name of its record descriptor
    std::vector<const char *> fields;
};

// Index 0 to 2 is the model number in the input and also the index into the descriptor array given
// to run_edit, so both must keep the same order.
inline const std::vector<EditModel> &edit_models() {
    static const std::vector<EditModel> v = {
        {"ipv4-acl",
         "ipv4_acl_config_ace_bag",
         {"ConfigurationMask", "ConfigurationMask2", "grant", "protocol", "saddr", "smask",
          "sopr", "sport1", "sport2", "daddr", "dmask", "dopr", "dport1", "dport2", "dscp_op",
          "dscp", "dscp2", "tos_byte", "icmp_type_code", "log", "igmp_type", "frags", "plenopr",
          "plen1", "ttloper", "ttl1", "nexthop", "nexthop1", "vrf1", "track1", "remark",
          "counter_name", "net_src_obj", "port_dst_obj", "SequenceStr", "SetTTL"}},
        {"ipv6-acl",
         "ipv6_acl_config_ace_bag",
         {"ConfigurationMask", "ConfigurationMask2", "Grant", "ProtocolOperator", "Protocol",
          "SourceAddressString", "SourceAddress", "SourceMask", "SourceMaskString",
          "SourceWildCardBits", "DestinationAddressString", "DestinationAddress",
          "DestinationMask", "SourceOperator", "SourcePort1", "SourcePort2",
          "DestinationOperator", "DestinationPort1", "DSCP", "DscpOperator", "Precedence",
          "ICMPTypeCode", "IsICMPOff", "Remark", "NextHop", "NextHop1String",
          "NextHop1Address", "FlowID", "SequenceStr", "SetTTL"}},
        {"es-acl",
         "es_acl_config_ace_bag",
         {"config_mask", "SAddr", "SrcWildBits", "DstAddr", "DstWildBits", "Vlan1", "Vlan2",
          "IVlan1", "EthType", "Grant", "Cos", "Dei", "Capture", "LogOption", "Remark",
          "SequenceStr"}},
    };
    return v;
}

// Mixes numbers at width limits, addresses in several notations, an empty text, printf conversions
// and one long text, so that a field often receives a value of the wrong kind.
inline const std::vector<const char *> &field_values() {
    static const std::vector<const char *> v = {
        "0", "1", "2", "3", "4", "5", "7", "255", "256", "65535", "4294967295", "0xffffffff",
        "0xffffffffffffffff", "-1", "10.0.0.1", "255.255.255.0", "0.0.0.0", "255.255.255.255",
        "0011.2233.4455", "ffff.ffff.ffff", "2001:db8::1", "::", "ffff:ffff::", "text", "",
        "r1", "%s%s%n", "a-remark-that-is-longer-than-most-buffers-a-remark-that-is-longer-"
        "than-most-buffers-a-remark-that-is-longer-than-most-buffers-a-remark-that-is-longer-"
        "than-most-buffers-a-remark-that-is-longer-than-most-buffers"};
    return v;
}

// The first three switches are followed by argument bytes: one for find, two for next (which call,
// then the status) and one for the wrapper. A database byte of 0x03 is thus followed by three
// argument bytes.
inline constexpr uint8_t kDbFailFind = 0x01, kDbFailNext = 0x02, kDbFailWrapper = 0x04,
                         kDbNoSession = 0x08, kDbNoConnection = 0x10;
inline constexpr uint8_t kListCreatePath = 0x01;
// Tested before the field count is taken modulo 10; otherwise 255 would mean five fields.
inline constexpr uint8_t kRecordRaw = 0xFF;

// One byte chooses the form: from kRawNoFlag upwards, a length byte and 0 to 79 raw bytes follow;
// below it, the byte modulo the table size picks a ready-made text.
inline std::string text_of(Reader &r, const std::vector<const char *> &vocab) {
    uint8_t b = r.byte(0);
    if (b >= kRawNoFlag) return r.bytes(r.byte() % 80u);
    return vocab[b % vocab.size()];
}

// Fills the stand-in's database from the input.
inline void store_lists(Reader &r, const bag_descriptor *const desc[3]) {
    uint8_t db = r.byte(0);
    if (db & kDbFailFind) vmk::testing::db_fail_find(statuses()[r.byte() % statuses().size()]);
    if (db & kDbFailNext) {
        // Read in its own statement because C++ leaves the evaluation order of call arguments
        // open, and both values come from the same input. The range is 1 to 16.
        unsigned nth = r.byte() % 16u + 1u;
        vmk::testing::db_fail_next(nth, statuses()[r.byte() % statuses().size()]);
    }
    if (db & kDbFailWrapper)
        vmk::testing::db_fail_wrapper(statuses()[r.byte() % statuses().size()]);
    vmk::testing::fail_backend_session(db & kDbNoSession);
    vmk::testing::fail_dorvan_conn(db & kDbNoConnection);
    unsigned lists = r.byte(0) % 5u;
    for (unsigned l = 0; l < lists; ++l) {
        std::string name = text_of(r, values());
        // Model 3 stores under an address family that is not in the table, while its records still
        // use the IPv4 fields and descriptor.
        unsigned m = r.byte(0) % 4u;
        const char *afi = m < 3 ? edit_models()[m].afi : "bogus-acl";
        const EditModel &model = edit_models()[m < 3 ? m : 0];
        uint8_t flags = r.byte(0);
        std::string list = std::string("gl/") + afi + "/list/" + name + "/sequencetable/";
        if (flags & kListCreatePath) vmk::testing::db_create_path(list);
        unsigned items = r.byte(0) % 12u;
        for (unsigned i = 0; i < items; ++i) {
            std::string num = text_of(r, values());
            std::string str = text_of(r, values());
            uint8_t shape = r.byte(0) % 4u;
            // Shape 0 is the regular path, such as gl/ipv4-acl/list/bench/sequencetable/10/r1.
            // Shape 1 lacks the sequence string, shape 2 has one component too many, and shape 3
            // lies outside the list.
            std::string path = shape == 1   ? list + num
                               : shape == 2 ? list + num + "/" + str + "/extra"
                               : shape == 3 ? "gl/" + name
                                            : list + num + "/" + str;
            uint8_t rec = r.byte(0);
            if (rec == kRecordRaw) {
                std::string raw = r.bytes(r.byte());
                vmk::testing::db_put(path, std::vector<uint8_t>(raw.begin(), raw.end()));
                continue;
            }
            vmk::testing::BagRecord record(desc[m < 3 ? m : 0]);
            // The error text is not examined: the record is stored even if a value did not suit
            // its field.
            std::string err;
            // A record byte of 23 gives three fields. The same field may be drawn more than once.
            for (unsigned f = rec % 10u; f > 0; --f) {
                const char *field = model.fields[r.byte(0) % model.fields.size()];
                record.set(field, text_of(r, field_values()), err);
            }
            vmk::testing::db_put(path, record.encode());
        }
    }
}

using edit_fn = uint32_t (*)(vmk_map_ctx *, void *, vmk_datatree_node *);

// The callback names the access-list-entries nodes in add-path calls in
// place of an output tree, as the framework lets it.
inline void register_entries(vmk_datatree_node *n, unsigned depth) {
    if (!n || depth > kMaxDepth) return;
    if (n->tag && std::strcmp(n->tag, "access-list-entries") == 0)
        vmk::testing::register_edit_target(n);
    // The child pointer is followed only if the flag is set and it is neither null nor the
    // poisoned marker, which decoded trees may carry and which must not be dereferenced.
    if ((n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && n->children &&
        n->children != poisoned_children())
        for (uint32_t i = 0; i < n->child_count; ++i) register_entries(&n->children[i], depth + 1);
}

// Reads every text the tree holds: a text the callback freed or cut short
// is reported here.
inline size_t touch(const vmk_datatree_node *n, unsigned depth) {
    // Goes two levels deeper than register_entries does.
    if (!n || depth > kMaxDepth + 2) return 0;
    size_t sum = 0;
    if (n->tag) sum += std::strlen(n->tag);
    if (n->value) sum += std::strlen(n->value);
    if ((n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && n->children &&
        n->children != poisoned_children())
        for (uint32_t i = 0; i < n->child_count; ++i) sum += touch(&n->children[i], depth + 1);
    return sum;
}

// One input of the edit-callback target: nullptr, or what is broken.
inline const char *run_edit(edit_fn cb, const bag_descriptor *const desc[3], const char *home_ns,
                            const uint8_t *data, size_t size) {
    vmk::testing::reset();
    Reader r{data, size};
    Request q = read_request(r);
    store_lists(r, desc);
    // Owns the tree nodes, so it is declared outside the session's block and outlives both the
    // session and the final reset.
    Arena arena;
    Decoder d{r, arena, all_tags(), home_ns, node_budget(q)};
    vmk_datatree_node *root = arena.nodes(1);
    d.fill(*root, 0);
    register_entries(root, 0);
    const char *broken = nullptr;
    {
        vmk::testing::Session s(q.kind);
        apply(q, s);
        static int arg2;
        uint8_t mode = q.settings & kSetMode;
        // The returned status is ignored, since an error is a legitimate answer to injected
        // failures. Mode holds one value, so at most one of the two pointers is null.
        cb(s.ctx(), mode == kSetNullOut ? nullptr : &arg2, mode == kSetNullRoot ? nullptr : root);
        if (vmk::testing::queued_elements() != 0) broken = "entry queue not emptied";
        else if (vmk::testing::db_open_datalists() != 0) broken = "data list not freed";
        else if (vmk::testing::bag_live_indirections() != 0) broken = "decoded texts not released";
        // Runs after the callback has released its decoded texts, so a tree text still pointing
        // into one is read here. The volatile target keeps the compiler from dropping the reads.
        volatile size_t sum = touch(root, 0);
        (void)sum;
    }
    // Keeps this input's failure switches and stored entries from reaching the next one. The
    // result points to a string literal and stays valid.
    vmk::testing::reset();
    return broken;
}

// ---- writing (seed corpus) -------------------------------------------------------

struct StoredItem {
    std::string seq_num, seq_str;
    // Holds plain pointers, so the names and values must outlive the item, as string literals do.
    std::vector<std::pair<const char *, const char *>> fields;
};
struct StoredList {
    std::string name;
    unsigned model = 0;
    bool create_path = false;
    std::vector<StoredItem> items;
};

// Inverse of text_of: a text among the first kVocabMax table entries becomes its index, and other
// texts are written raw.
inline void write_text(Writer &w, const std::vector<const char *> &vocab, const std::string &t) {
    for (size_t i = 0; i < vocab.size() && i < kVocabMax; ++i)
        if (t == vocab[i]) return w.b(static_cast<uint8_t>(i));
    w.raw(kRaw, t.c_str());
}

// Counts must stay within what store_lists reads back: at most 4 lists, 11 items and 9 fields.
// Twelve items, for example, would be read as none. The model must be 0 to 2, as it indexes the
// table directly.
inline void write_lists(Writer &w, const std::vector<StoredList> &lists) {
    // No failure switch is set, so no argument bytes follow.
    w.b(0);
    w.b(static_cast<uint8_t>(lists.size()));
    for (const StoredList &l : lists) {
        write_text(w, values(), l.name);
        w.b(static_cast<uint8_t>(l.model));
        w.b(l.create_path ? kListCreatePath : 0);
        w.b(static_cast<uint8_t>(l.items.size()));
        for (const StoredItem &it : l.items) {
            write_text(w, values(), it.seq_num);
            write_text(w, values(), it.seq_str);
            // Path shape 0, the regular path with number and string.
            w.b(0);
            w.b(static_cast<uint8_t>(it.fields.size()));
            const auto &fields = edit_models()[l.model].fields;
            for (const auto &[field, value] : it.fields) {
                // The byte written is the field's position in the model's table, so seeds must
                // spell names exactly as listed there.
                uint8_t fi = 0;
                for (size_t i = 0; i < fields.size(); ++i)
                    if (std::strcmp(fields[i], field) == 0) fi = static_cast<uint8_t>(i);
                w.b(fi);
                write_text(w, field_values(), value);
            }
        }
    }
}

}  // namespace ymapfuzz

#endif
