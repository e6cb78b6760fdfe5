// The host's part after an IETF edit: the native trees that the framework
// hands to the plug-in's edit-operations callback, and the stored entries
// that the system database holds for it.
#ifndef VMK_EDIT_STAGE_H
#define VMK_EDIT_STAGE_H

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vmk/testing.h"
#include "xml_tree.h"

namespace vmkhost {

// Stored-entries file (vmk-map --db FILE):
//
//   <stored-entries>
//     <list path="gl/ipv4-acl/list/acl2/sequencetable/"/>
//     <entry path="gl/ipv4-acl/list/acl1/sequencetable/10/r1">
//       <ConfigurationMask>0x1</ConfigurationMask>
//       <grant>1</grant>
//     </entry>
//   </stored-entries>
//
// <entry> stores one access-list entry under its item path
// "gl/<afi>/list/<acl name>/sequencetable/<sequence number>/<sequence string>";
// the AFI ("ipv4-acl", "ipv6-acl", "es-acl") chooses the record (the
// plug-in's ipv4_acl_config_ace_bag, ipv6_acl_config_ace_bag or
// es_acl_config_ace_bag).  Each child element sets the record field of that
// name; fields left out are 0 or no text.  Numbers may be decimal, 0x
// hexadecimal or 0 octal; N fields take dotted IPv4 addresses, MAC fields
// three hexadecimal groups (0011.2233.4455), IPv6 fields IPv6 addresses.  The
// first field (ConfigurationMask, config_mask for es-acl) says which
// fields hold a value, bit n being 1 << n.  A UDF element holds UDFName,
// UDFValue and UDFMask children.  SequenceStr, when left out, is the item
// path's sequence string.  <list> makes an access list exist without
// entries.  Items are read back in file order.  The sequence number is
// written as the database writes it: decimal, 0x hexadecimal or 0 octal,
// within 32 bits; it is stored as written.  An entry path written twice
// holds the later entry, in the place of the first, with a warning.  Two
// entries of one access list under two paths that hold one sequence number
// (by value: 10, 0xa and 012 are one) or one sequence string are both
// stored, with a warning.  Warnings come in line order.
bool load_stored_entries(void *plugin, const std::string &file, std::string &err,
                         std::vector<vmkxml::Warning> &warnings);
bool load_stored_entries_xml(void *plugin, std::string_view xml, const std::string &name,
                             std::string &err, std::vector<vmkxml::Warning> &warnings);

class EditStage {
public:
    // Builds one native tree per model root of the assembled output tree:
    // every node VALID, every "access-list-entry" with a sequence-string
    // leaf ("sequence_str" in the IPv6 configuration model, "sequence-str"
    // in the others) holding its sequence-number text; every
    // access-list-entries node is registered as an edit target.
    void build(const vmk::testing::OutTreeNode &output_root);
    // build(), then the plug-in's callback once per model root, with the
    // root as the first child of the node passed.  The first nonzero status
    // of the callback, else 0; false when the plug-in lacks the callback.
    bool run(void *plugin, vmk::testing::Session &session, uint32_t &status);
    const std::vector<vmk_datatree_node *> &roots() const { return roots_; }
    // The native trees after the callback, added entries included.
    std::string xml() const;
    // 0, or the error number of the first write that failed.
    int write_xml(std::FILE *to) const;

private:
    void fill(vmk_datatree_node &d, const vmk::testing::OutTreeNode &n, const char *seq_leaf);
    vmkxml::Tree store_;
    // Tags and namespaces, one copy each, for the tree being built; the
    // tags fill() looks for.
    std::optional<vmk::TextSet> names_;
    const char *entry_ = nullptr, *entries_ = nullptr, *number_ = nullptr;
    std::vector<vmk_datatree_node *> roots_;
};

}  // namespace vmkhost

#endif
