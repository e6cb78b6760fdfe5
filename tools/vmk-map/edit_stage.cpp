#include "edit_stage.h"

#include <dlfcn.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "vmk/position_index.h"
#include "vmk/testing_db.h"
#include "vmk/zarvik_ns.h"
#include "xml_tree.h"

namespace vmkhost {

namespace {

using edit_cb = uint32_t (*)(vmk_map_ctx *, void *, vmk_datatree_node *);
constexpr const char *kCallback = "ymap_process_edit_config_operations_cb";

// The text of an element, white space around it trimmed.  An element of
// one text node (every field of a stored entry) is read in place.
std::string text_of(xmlNodePtr n) {
    constexpr const char *kSpace = " \t\r\n";
    xmlNodePtr t = n->children;
    if (t && !t->next && t->type == XML_TEXT_NODE && t->content) {
        std::string_view v(reinterpret_cast<const char *>(t->content));
        size_t b = v.find_first_not_of(kSpace), e = v.find_last_not_of(kSpace);
        return b == std::string_view::npos ? std::string() : std::string(v.substr(b, e - b + 1));
    }
    xmlChar *c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char *>(c) : "";
    if (c) xmlFree(c);
    size_t b = s.find_first_not_of(kSpace), e = s.find_last_not_of(kSpace);
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// The value of an attribute, or false when the element has none of that
// name.  A value of one text node (every path of a stored entry) is read in
// place.
bool attr(xmlNodePtr n, const char *name, std::string &value) {
    xmlAttrPtr a = xmlHasProp(n, BAD_CAST name);
    if (!a) return false;
    xmlNodePtr t = a->type == XML_ATTRIBUTE_NODE ? a->children : nullptr;
    if (t && !t->next && t->type == XML_TEXT_NODE && t->content) {
        value = reinterpret_cast<const char *>(t->content);
        return true;
    }
    xmlChar *v = xmlGetProp(n, BAD_CAST name);
    value = v ? reinterpret_cast<const char *>(v) : "";
    if (v) xmlFree(v);
    return true;
}

// A tree node keeps its line in 16 bits; the parser's start of an element
// (parse_stored) keeps a line past that in the node's psvi, which nothing
// else of a stored-entries tree uses.
constexpr unsigned kLastShortLine = 65535;

long line_of(xmlNodePtr n) {
    if (n->line == kLastShortLine && n->psvi)
        return static_cast<long>(reinterpret_cast<intptr_t>(n->psvi));
    return xmlGetLineNo(n);
}

bool is_el(xmlNodePtr n) { return n && n->type == XML_ELEMENT_NODE; }
const char *name_of(xmlNodePtr n) { return reinterpret_cast<const char *>(n->name); }

using vmkxml::quoted;

// The record layout of each AFI a database path may name.
const char *descriptor_of(std::string_view afi) {
    return afi == "ipv4-acl"   ? "ipv4_acl_config_ace_bag"
           : afi == "ipv6-acl" ? "ipv6_acl_config_ace_bag"
           : afi == "es-acl"   ? "es_acl_config_ace_bag"
                               : nullptr;
}

constexpr std::string_view kTable = "/sequencetable/";

// A database path as the system database holds it: the list's own path
// "gl/<afi>/list/<name>/sequencetable/" and, for an entry, its number and
// sequence string after it.  list is "gl/<afi>/list/<name>", which names
// the access list whatever AFI another list of that name has.
struct DbPath {
    std::string_view afi, name, list, number, seq_str;
    uint32_t value = 0;  // of number
    const char *descriptor = nullptr;
};

// "gl/<afi>/list/" and the AFI; rest is what follows.  False with err
// when the path has not that head or names an AFI of no record layout.
bool split_head(std::string_view path, const char *what, const char *shape, DbPath &p,
                std::string_view &rest, std::string &err) {
    std::string_view v = path;
    size_t afi_end = v.find('/', 3);
    if (v.substr(0, 3) != "gl/" || afi_end == std::string_view::npos ||
        v.substr(afi_end, 6) != "/list/") {
        err = std::string(what) + " path " + quoted(path) + " is not " + shape;
        return false;
    }
    p.afi = v.substr(3, afi_end - 3);
    p.descriptor = descriptor_of(p.afi);
    if (!p.descriptor) {
        err = "unknown AFI " + quoted(p.afi) + " in " + what + " path";
        return false;
    }
    rest = v.substr(afi_end + 6);
    return true;
}

// A sequence number as the database writes it and the plug-in reads it
// (strtol with base 0, the whole token): decimal digits, "0x" or "0X" and
// hexadecimal digits, or "0" and octal digits; no sign, no space.  The
// base, or 0 for a token of no such form.
unsigned number_base(std::string_view t) {
    constexpr auto npos = std::string_view::npos;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        return t.find_first_not_of("0123456789abcdefABCDEF", 2) == npos ? 16 : 0;
    if (!t.empty() && t[0] == '0') return t.find_first_not_of("01234567") == npos ? 8 : 0;
    return !t.empty() && t.find_first_not_of("0123456789") == npos ? 10 : 0;
}

// The value of a token of number_base's forms, false when it does not fit
// in 32 bits.  Checked digit by digit: a 64-bit sum would wrap for a long
// token.
bool value_32_bits(std::string_view t, unsigned base, uint32_t &value) {
    uint64_t n = 0;
    for (size_t i = base == 16 ? 2 : 0; i < t.size(); ++i) {
        const char c = t[i];
        const unsigned d = c <= '9' ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
        if ((n = n * base + d) > 0xFFFFFFFFull) return false;
    }
    value = static_cast<uint32_t>(n);
    return true;
}

// "gl/<afi>/list/<name>/sequencetable/<number>/<sequence string>".  Names
// and sequence strings may hold "/": the name ends at the first
// "/sequencetable/" that a number and "/" follow, and the sequence string is
// the rest.
bool parse_entry_path(std::string_view path, DbPath &p, std::string &err) {
    constexpr const char *kShape = "gl/<afi>/list/<name>/sequencetable/<number>/<sequence string>";
    std::string_view rest;
    if (!split_head(path, "entry", kShape, p, rest, err)) return false;
    size_t first = std::string_view::npos, at = rest.find(kTable);
    for (; at != std::string_view::npos; at = rest.find(kTable, at + 1)) {
        if (first == std::string_view::npos) first = at;
        std::string_view tail = rest.substr(at + kTable.size());
        size_t slash = tail.find('/');
        if (slash != std::string_view::npos && number_base(tail.substr(0, slash))) break;
    }
    if (at == std::string_view::npos) at = first;
    if (at == std::string_view::npos) {
        err = "entry path " + quoted(path) + " is not " + kShape;
        return false;
    }
    if (at == 0) {
        err = "entry path " + quoted(path) + " names no access list";
        return false;
    }
    p.name = rest.substr(0, at);
    p.list = path.substr(0, static_cast<size_t>(p.name.data() + p.name.size() - path.data()));
    std::string_view tail = rest.substr(at + kTable.size());
    size_t slash = tail.find('/');
    p.number = tail.substr(0, slash);
    const unsigned base = number_base(p.number);
    if (!base) {
        err = "sequence number " + quoted(p.number) + " in entry path " + quoted(path) +
              " is not a decimal, 0x hexadecimal or 0 octal number";
        return false;
    }
    if (!value_32_bits(p.number, base, p.value)) {
        err = "sequence number " + quoted(p.number) + " in entry path " + quoted(path) +
              " does not fit in 32 bits";
        return false;
    }
    if (slash == std::string_view::npos || slash + 1 == tail.size()) {
        err = "entry path " + quoted(path) + " has no sequence string";
        return false;
    }
    p.seq_str = tail.substr(slash + 1);
    return true;
}

// "gl/<afi>/list/<name>/sequencetable/", the name not empty.
bool parse_list_path(const std::string &path, std::string &err) {
    constexpr const char *kShape = "gl/<afi>/list/<name>/sequencetable/";
    DbPath p;
    std::string_view rest;
    if (!split_head(path, "list", kShape, p, rest, err)) return false;
    if (rest.size() < kTable.size() || rest.substr(rest.size() - kTable.size()) != kTable) {
        err = "list path " + quoted(path) + " is not " + kShape;
        return false;
    }
    if (rest.size() == kTable.size()) {
        err = "list path " + quoted(path) + " names no access list";
        return false;
    }
    return true;
}

// The hash of two keys' hashes, its top bits (where an index places it)
// drawing on every bit of both.
uint64_t mix(uint64_t a, uint64_t b) {
    uint64_t x = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x;
}

// Reads the entries of one stored-entries file into the store.
class StoredLoader {
public:
    StoredLoader(void *plugin, const std::string &name, std::vector<vmkxml::Warning> &warnings)
        : plugin_(plugin), name_(name), warnings_(warnings),
          base_(vmk::testing::db_item_count()) {}
    bool doc(xmlDocPtr doc, std::string &err);

private:
    // "NAME:LINE", built only for a message.
    std::string where(long line) const { return vmkxml::at(name_, static_cast<int>(line)); }
    const bag_descriptor *descriptor(const char *name);
    bool entry(xmlNodePtr el, long line, std::string &err);
    // Warnings for an entry whose sequence number (by value, however it is
    // written) or sequence string an earlier entry of its access list holds
    // under another path.  Both entries are kept: unlike a path, the
    // database holds no key of an entry but the path.
    void check_keys(const DbPath &p, vmk::testing::DbPut put, long line);
    // The parts of the path of an item of this file (stored, so it parses).
    DbPath stored(size_t position) const;

    void *plugin_;
    const std::string &name_;
    std::vector<vmkxml::Warning> &warnings_;
    // The record layouts looked up so far, by their names (one per AFI).
    std::pair<const char *, const bag_descriptor *> descriptors_[3] = {};
    // The line of each item this file stored, by its position in the store
    // less base_: a database write replaces the item at its path, and a
    // path written twice is most likely a slip.  The store's own index
    // finds the path; no second copy of it is kept.
    size_t base_;
    std::vector<uint32_t> lines_;
    // This file's items by (list, number value) and by (list, sequence
    // string), each at the last item that had it; an equal hash is checked
    // against the item's path in the store.
    vmk::PositionIndex numbers_, strings_;
};

DbPath StoredLoader::stored(size_t position) const {
    DbPath q;
    std::string unused;
    parse_entry_path(vmk::testing::db_item_path(position), q, unused);
    return q;
}

void StoredLoader::check_keys(const DbPath &p, vmk::testing::DbPut put, long line) {
    const uint64_t list = std::hash<std::string_view>()(p.list);
    const size_t number_at = numbers_.move(mix(list, p.value), put.position, [&](size_t k) {
        const DbPath q = stored(k);
        return q.value == p.value && q.list == p.list;
    });
    const size_t string_at = strings_.move(
        mix(list, std::hash<std::string_view>()(p.seq_str)), put.position, [&](size_t k) {
            const DbPath q = stored(k);
            return q.seq_str == p.seq_str && q.list == p.list;
        });
    // A path written again is that entry again, which the path's own
    // warning names; its keys stand at its new line from now on.
    if (put.replaced) return;
    if (number_at != vmk::PositionIndex::npos) {
        const std::string_view before = stored(number_at).number;
        warnings_.push_back(
            {static_cast<int>(line),
             "warning: sequence number " + quoted(p.number) + " of access list " + quoted(p.name) +
                 " again, after line " + std::to_string(lines_[number_at - base_]) +
                 (before == p.number ? "" : " (" + quoted(before) + ")") +
                 ": both entries are kept"});
    }
    if (string_at != vmk::PositionIndex::npos)
        warnings_.push_back({static_cast<int>(line),
                             "warning: sequence string " + quoted(p.seq_str) + " of access list " +
                                 quoted(p.name) + " again, after line " +
                                 std::to_string(lines_[string_at - base_]) +
                                 ": both entries are kept"});
}

const bag_descriptor *StoredLoader::descriptor(const char *name) {
    for (auto &[n, d] : descriptors_) {
        if (n == name) return d;
        if (!n) {
            n = name;
            return d = static_cast<const bag_descriptor *>(dlsym(plugin_, name));
        }
    }
    return static_cast<const bag_descriptor *>(dlsym(plugin_, name));
}

bool StoredLoader::entry(xmlNodePtr el, long line, std::string &err) {
    std::string path;
    if (!attr(el, "path", path)) {
        err = where(line) + ": <entry> needs a path";
        return false;
    }
    DbPath parts;
    if (!parse_entry_path(path, parts, err)) {
        err = where(line) + ": " + err;
        return false;
    }
    const char *desc_name = parts.descriptor;
    auto *desc = descriptor(desc_name);
    if (!desc) {
        err = where(line) + ": the plug-in does not export " + desc_name;
        return false;
    }
    vmk::testing::BagRecord rec(desc);
    for (xmlNodePtr c = el->children; c; c = c->next) {
        if (!is_el(c)) continue;
        std::string e;
        bool ok;
        bool has_children = false;
        for (xmlNodePtr g = c->children; g; g = g->next) has_children |= is_el(g);
        if (has_children) {
            std::vector<std::pair<std::string, std::string>> fields;
            for (xmlNodePtr g = c->children; g; g = g->next)
                if (is_el(g)) fields.emplace_back(name_of(g), text_of(g));
            ok = rec.add_element(name_of(c), fields, e);
        } else {
            ok = rec.set(name_of(c), text_of(c), e);
        }
        if (!ok) {
            err = where(line_of(c)) + ": " + e;
            return false;
        }
    }
    std::string e;
    if (!rec.has("SequenceStr") && !rec.set("SequenceStr", std::string(parts.seq_str), e)) {
        err = where(line) + ": " + e;
        return false;
    }
    const vmk::testing::DbPut put = vmk::testing::db_put(path, rec.encode());
    if (put.position < base_) return true;
    const size_t k = put.position - base_;
    if (put.replaced)
        warnings_.push_back({static_cast<int>(line), "warning: entry path " + quoted(path) +
                                                         " again, after line " +
                                                         std::to_string(lines_[k]) +
                                                         ": this entry replaces that one"});
    else
        lines_.push_back(0);
    check_keys(parts, put, line);
    // Named from now on by the warnings of later entries.
    lines_[k] = static_cast<uint32_t>(line);
    return true;
}

bool StoredLoader::doc(xmlDocPtr doc, std::string &err) {
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root || std::strcmp(name_of(root), "stored-entries") != 0) {
        err = where(root ? line_of(root) : 1) + ": root element must be <stored-entries>";
        return false;
    }
    for (xmlNodePtr c = root->children; c; c = c->next) {
        if (!is_el(c)) continue;
        const long line = line_of(c);
        if (std::strcmp(name_of(c), "list") == 0) {
            std::string p;
            if (!attr(c, "path", p) || p.empty()) {
                err = where(line) + ": <list> needs a path";
                return false;
            }
            if (!parse_list_path(p, err)) {
                err = where(line) + ": " + err;
                return false;
            }
            vmk::testing::db_create_path(p);
        } else if (std::strcmp(name_of(c), "entry") == 0) {
            if (!entry(c, line, err)) return false;
        } else {
            err = where(line) + ": unknown element " + quoted(name_of(c), "<", ">");
            return false;
        }
    }
    return true;
}

// The document of a stored-entries text, or nullptr with err.  The parser
// reads a copy of the text: a text handed over as owned is given back as
// soon as that copy is made, and the copy once the tree is built, so that
// neither stands beside the tree and the store while the entries are read.
xmlDocPtr parse_stored(std::string_view xml, std::string *owned, const std::string &name,
                       std::string &err) {
    if (xml.size() > static_cast<size_t>(INT32_MAX)) {
        err = vmkxml::at(name, 0) + ": file too large";
        return nullptr;
    }
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(xml.data(), static_cast<int>(xml.size()));
    if (owned) std::string().swap(*owned);
    if (!ctxt) {
        err = vmkxml::at(name, 0) + ": malformed XML";
        return nullptr;
    }
    // Stored entries are read as requests are: a document type declaration
    // is refused, so that no entity stands for more text than the file holds.
    int dtd_line = 0;
    ctxt->_private = &dtd_line;
    ctxt->sax->internalSubset = [](void *ctx, const xmlChar *, const xmlChar *, const xmlChar *) {
        auto *c = static_cast<xmlParserCtxtPtr>(ctx);
        *static_cast<int *>(c->_private) = vmkxml::doctype_line(ctx);
        xmlStopParser(c);
    };
    // The lines of a long file: a message names the element's own line.
    ctxt->sax->startElementNs = [](void *ctx, const xmlChar *local, const xmlChar *prefix,
                                   const xmlChar *uri, int nb_ns, const xmlChar **ns, int nb_attrs,
                                   int nb_defaulted, const xmlChar **attrs) {
        auto *c = static_cast<xmlParserCtxtPtr>(ctx);
        xmlNodePtr parent = c->node;
        xmlSAX2StartElementNs(ctx, local, prefix, uri, nb_ns, ns, nb_attrs, nb_defaulted, attrs);
        xmlNodePtr n = c->node;
        if (n && n != parent && n->line == kLastShortLine)
            n->psvi = reinterpret_cast<void *>(static_cast<intptr_t>(xmlSAX2GetLineNumber(ctx)));
    };
    // The tree is only read: short texts are kept in their nodes.
    xmlCtxtUseOptions(
        ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT);
    xmlParseDocument(ctxt);
    xmlDocPtr doc = ctxt->myDoc;
    if (!doc || !ctxt->wellFormed || dtd_line) {
        const xmlError &e = ctxt->lastError;
        err = vmkxml::at(name, dtd_line ? dtd_line : e.line) + ": " +
              (dtd_line ? std::string(vmkxml::kNoDtd) : vmkxml::libxml_message(e));
        if (doc) xmlFreeDoc(doc);
        doc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return doc;
}

bool load_parsed(void *plugin, xmlDocPtr doc, const std::string &name, std::string &err,
                 std::vector<vmkxml::Warning> &warnings) {
    if (!doc) return false;
    const bool ok = StoredLoader(plugin, name, warnings).doc(doc, err);
    xmlFreeDoc(doc);
    return ok;
}

}  // namespace

bool load_stored_entries_xml(void *plugin, std::string_view xml, const std::string &name,
                             std::string &err, std::vector<vmkxml::Warning> &warnings) {
    return load_parsed(plugin, parse_stored(xml, nullptr, name, err), name, err, warnings);
}

bool load_stored_entries(void *plugin, const std::string &file, std::string &err,
                         std::vector<vmkxml::Warning> &warnings) {
    std::string text;
    return vmkxml::read_file(file, text, err) &&
           load_parsed(plugin, parse_stored(text, &text, file, err), file, err, warnings);
}

void EditStage::fill(vmk_datatree_node &d, const vmk::testing::OutTreeNode &n,
                     const char *seq_leaf) {
    d.tag = const_cast<char *>(names_->get_kept(n.tag));
    d.ns = *n.ns ? const_cast<char *>(names_->get_kept(n.ns)) : nullptr;
    d.flags = VMK_DATATREE_FLAG_VALID;
    if (n.value) {
        d.value = store_.text(n.value);
        d.flags |= VMK_DATATREE_FLAG_HAS_VALUE;
    }
    if (n.has_op) {
        d.op = n.op;
        d.flags |= VMK_DATATREE_FLAG_HAS_OP;
    }
    // The framework names every entry by its sequence string: the text the
    // edit gave its sequence-number.
    const vmk::testing::OutTreeNode *number = nullptr;
    bool entry = d.tag == entry_;
    size_t count = 0;
    for (const auto *c = n.first; c; c = c->next, ++count)
        if (entry && c->value && names_->get_kept(c->tag) == number_) number = c;
    count += number ? 1 : 0;
    if (count) {
        d.children = store_.new_nodes(count);
        d.child_count = static_cast<uint32_t>(count);
        d.flags |= VMK_DATATREE_FLAG_HAS_CHILDREN;
        size_t i = 0;
        if (number) {
            vmk_datatree_node &s = d.children[i++];
            s.tag = const_cast<char *>(seq_leaf);
            s.ns = d.ns;
            s.value = store_.text(number->value);
            s.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_VALUE;
            if (number->has_op) {
                s.op = number->op;
                s.flags |= VMK_DATATREE_FLAG_HAS_OP;
            }
        }
        for (const auto *c = n.first; c; c = c->next) fill(d.children[i++], *c, seq_leaf);
    }
    if (d.tag == entries_) vmk::testing::register_edit_target(&d);
}

void EditStage::build(const vmk::testing::OutTreeNode &output_root) {
    roots_.clear();
    // A new set for every tree: the texts of the last one may be gone.
    names_.emplace(store_.arena());
    entry_ = names_->get("access-list-entry");
    entries_ = names_->get("access-list-entries");
    number_ = names_->get("sequence-number");
    const char *seq_str = names_->get("sequence-str"), *seq_str6 = names_->get("sequence_str");
    for (const auto *r = output_root.first; r; r = r->next) {
        bool ipv6_cfg = std::strcmp(r->tag, "ipv6-acl-and-prefix-list") == 0 &&
                        std::strcmp(r->ns, ZARVIK_IPV6_ACL_CFG_NS) == 0;
        vmk_datatree_node *d = store_.new_nodes(1);
        fill(*d, *r, ipv6_cfg ? seq_str6 : seq_str);
        roots_.push_back(d);
    }
}

bool EditStage::run(void *plugin, vmk::testing::Session &session, uint32_t &status) {
    status = 0;
    auto cb = reinterpret_cast<edit_cb>(dlsym(plugin, kCallback));
    if (!cb) return false;
    build(vmk::testing::output_tree(session.out()));
    for (vmk_datatree_node *r : roots_) {
        vmk_datatree_node top{};
        top.children = r;
        top.child_count = 1;
        top.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_CHILDREN;
        uint32_t st = cb(session.ctx(), session.out(), &top);
        if (status == 0) status = st;
    }
    return true;
}

std::string EditStage::xml() const { return vmk::testing::edit_result_xml(roots_); }
int EditStage::write_xml(std::FILE *to) const {
    return vmk::testing::write_edit_result_xml(roots_, to);
}

}  // namespace vmkhost
