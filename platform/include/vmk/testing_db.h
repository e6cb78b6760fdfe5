// Inspection and control API of the platform services besides the
// framework: the system database, the record service, queues and the trees
// handed to the edit callback.  For the host, the tests and the benchmarks;
// the plug-in never includes this header.  reset() (testing.h) clears all
// of it.
#ifndef VMK_TESTING_DB_H
#define VMK_TESTING_DB_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vmk/bag.h"
#include "vmk/testing.h"
#include "vmk/vmk.h"

namespace vmk::testing {

// ---- system database ----------------------------------------------------
// Stores data under an item path ("gl/ipv4-acl/list/acl1/sequencetable/10/r1").
// Items are yielded in the order they were first stored; storing an item
// path again replaces its data in place.  Says where the item stands (0 for
// the first stored) and whether it replaced the data of an earlier put.
struct DbPut {
    size_t position;
    bool replaced;
};
DbPut db_put(const std::string &item_path, std::vector<uint8_t> data);
// Stores an item that the database yields for list_path although its own
// path lies elsewhere (a database may index items apart from their paths);
// the only way a read meets an item of another AFI.
void db_put_listed(const std::string &list_path, const std::string &item_path,
                   std::vector<uint8_t> data);
// Makes a path exist without items (an access list that stores no entry).
void db_create_path(const std::string &path);
void db_clear();
size_t db_item_count();
// The path of the item at a position that db_put gave (empty past the end),
// valid until db_clear or reset.
std::string_view db_item_path(size_t position);
// Paths that find-data was asked for, in order.
const std::vector<std::string> &db_reads();
// Data lists handed out and not yet freed.
size_t db_open_datalists();
// The timed wrapper fails by itself with this status (nullopt: it works).
void db_fail_wrapper(std::optional<uint32_t> status);
// find-data fails with this status for every path.
void db_fail_find(std::optional<uint32_t> status);
// The n-th dorvan_datalist_next call from now (1 = the next) fails.
void db_fail_next(unsigned nth, uint32_t status);
struct DbStats {
    uint64_t reads = 0;
    uint64_t failures = 0;
    uint64_t nanoseconds = 0;
};
// What the timed wrapper has measured.
DbStats db_stats();

// ---- record service -----------------------------------------------------
// One field of a descriptor, as its field string names it, with its slot
// offsets from the layout.
struct BagField {
    std::string name;
    std::string code;      // "H", "3A(I)", "16x%s", "a($11)", ...
    uint64_t offset = 0;   // for a counted array: the element count
    uint64_t offset2 = 0;  // for a counted array: the element pointer
    uint64_t width = 0;    // bytes in the record (a counted array: 16)
    uint64_t element_size = 0;
    std::vector<BagField> element;  // fields of a counted array's elements
};
// The fields of a descriptor's top record type; false with a reason when
// the field string, the compact string and the layout disagree.
bool bag_fields(const bag_descriptor *desc, std::vector<BagField> &fields, std::string &err);

// A record built field by field by name and encoded for the database.
class BagRecord {
public:
    explicit BagRecord(const bag_descriptor *desc);
    BagRecord(const BagRecord &) = delete;
    BagRecord &operator=(const BagRecord &) = delete;
    ~BagRecord();
    // Sets a field from text: numbers (decimal, 0x hexadecimal, leading-0
    // octal) for H C I D d b, a dotted address for N, three hexadecimal
    // groups "0011.2233.4455" for 3A(I), an IPv6 address for 4A(D) and
    // 16x%s, text for s and 17x.  False with a reason otherwise.
    bool set(const std::string &field, const std::string &text, std::string &err);
    // Appends an element to a counted array field, its fields by name.
    bool add_element(const std::string &array_field,
                     const std::vector<std::pair<std::string, std::string>> &fields,
                     std::string &err);
    bool has(const std::string &field) const;
    std::vector<uint8_t> encode() const;
    const bag_descriptor *descriptor() const { return desc_; }

    struct Impl;

private:
    const bag_descriptor *desc_;
    Impl *impl_;
};

// Encodes a decoded record (as bag_decode leaves it) with its descriptor.
std::vector<uint8_t> bag_encode(const bag_descriptor *desc, const void *record);
// Texts and arrays that decoding attached and nothing has released yet.
size_t bag_live_indirections();
// Type name of the descriptor of every bag_free_indirections call, in order
// (kept while recording is on, see set_recording).
const std::vector<std::string> &bag_freed_types();
// Descriptors whose registration ended, in order.
const std::vector<const bag_descriptor *> &bag_registered();
// The named registration step fails with status: "start", "register" or
// "end" (an empty step clears the injection).
void bag_fail_registration(const std::string &step, uint32_t status);
// Whether an opened registration is still waiting for its end or abort.
bool bag_registration_open();

// ---- queues -------------------------------------------------------------
// Elements on any queue now (enqueued and not yet dequeued).
size_t queued_elements();

// ---- trees of the edit callback -------------------------------------------
// An access-list-entries node handed to the edit callback.  The callback
// names it in add-path calls in place of an output tree; the stand-in then
// keeps those paths with the node: an "access-list-entry" list path opens
// a new entry, a sequence-string leaf ("sequence-str" or "sequence_str")
// that the open entry has already, or that comes without an open entry,
// selects the edited entry (or the earlier added one) of that sequence
// string, and every other path below "access-list-entry" lands in the
// selected entry.  Paths not below "access-list-entry" fail with
// VMK_MAP_ERR_INVALID_ARG.  Registering a node again forgets what was
// added to it.
void register_edit_target(vmk_datatree_node *entries);

// The native trees as the edit callback left them, each root converted
// (tag, namespace, value with HAS_VALUE, operation with HAS_OP, children
// with HAS_CHILDREN), with the paths added to their entries nodes merged:
// leaves added to an edited entry set or join its children, added entries
// follow the edited ones.
void edit_result(const std::vector<vmk_datatree_node *> &model_roots, OutNode &root);
// The same as indented XML, as output_xml prints an output tree.
std::string edit_result_xml(const std::vector<vmk_datatree_node *> &model_roots);
int write_edit_result_xml(const std::vector<vmk_datatree_node *> &model_roots, std::FILE *to);

}  // namespace vmk::testing

#endif
