#include "edit_stage.h"

#include <dlfcn.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include "vmk/testing_db.h"
#include "vmk/zarvik_ns.h"
#include "xml_tree.h"

namespace vmkhost {

namespace {

using edit_cb = uint32_t (*)(vmk_map_ctx *, void *, vmk_datatree_node *);
constexpr const char *kCallback = "ymap_process_edit_config_operations_cb";

std::string text_of(xmlNodePtr n) {
    xmlChar *c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char *>(c) : "";
    if (c) xmlFree(c);
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::string attr(xmlNodePtr n, const char *name) {
    xmlChar *a = xmlGetProp(n, BAD_CAST name);
    std::string s = a ? reinterpret_cast<const char *>(a) : "";
    if (a) xmlFree(a);
    return s;
}

bool is_el(xmlNodePtr n) { return n && n->type == XML_ELEMENT_NODE; }
const char *name_of(xmlNodePtr n) { return reinterpret_cast<const char *>(n->name); }

std::vector<std::string> tokens(const std::string &p) {
    std::vector<std::string> v;
    std::stringstream ss(p);
    std::string t;
    while (std::getline(ss, t, '/'))
        if (!t.empty()) v.push_back(t);
    return v;
}

bool load_entry(void *plugin, xmlNodePtr el, const std::string &where, std::string &err) {
    std::string path = attr(el, "path");
    auto tok = tokens(path);
    if (tok.size() < 7) {
        err = where + ": entry path '" + path +
              "' is not gl/<afi>/list/<name>/sequencetable/<number>/<string>";
        return false;
    }
    const char *desc_name = tok[1] == "ipv4-acl"   ? "ipv4_acl_config_ace_bag"
                            : tok[1] == "ipv6-acl" ? "ipv6_acl_config_ace_bag"
                            : tok[1] == "es-acl"   ? "es_acl_config_ace_bag"
                                                   : nullptr;
    if (!desc_name) {
        err = where + ": unknown AFI '" + tok[1] + "' in entry path";
        return false;
    }
    auto *desc = static_cast<const bag_descriptor *>(dlsym(plugin, desc_name));
    if (!desc) {
        err = where + ": the plug-in does not export " + desc_name;
        return false;
    }
    vmk::testing::BagRecord rec(desc);
    for (xmlNodePtr c = el->children; c; c = c->next) {
        if (!is_el(c)) continue;
        std::string at = where.substr(0, where.rfind(':') + 1) + std::to_string(xmlGetLineNo(c));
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
            err = at + ": " + e;
            return false;
        }
    }
    std::string e;
    if (!rec.has("SequenceStr") && !rec.set("SequenceStr", tok[6], e)) {
        err = where + ": " + e;
        return false;
    }
    vmk::testing::db_put(path, rec.encode());
    return true;
}

bool load_doc(void *plugin, xmlDocPtr doc, const std::string &name, std::string &err) {
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root || std::strcmp(name_of(root), "stored-entries") != 0) {
        err = name + ":" + std::to_string(root ? xmlGetLineNo(root) : 1) +
              ": root element must be <stored-entries>";
        return false;
    }
    for (xmlNodePtr c = root->children; c; c = c->next) {
        if (!is_el(c)) continue;
        std::string where = name + ":" + std::to_string(xmlGetLineNo(c));
        if (std::strcmp(name_of(c), "list") == 0) {
            std::string p = attr(c, "path");
            if (p.empty()) {
                err = where + ": <list> needs a path";
                return false;
            }
            vmk::testing::db_create_path(p);
        } else if (std::strcmp(name_of(c), "entry") == 0) {
            if (!load_entry(plugin, c, where, err)) return false;
        } else {
            err = where + ": unknown element <" + name_of(c) + ">";
            return false;
        }
    }
    return true;
}

}  // namespace

bool load_stored_entries_xml(void *plugin, std::string_view xml, const std::string &name,
                             std::string &err) {
    if (xml.size() > static_cast<size_t>(INT32_MAX)) {
        err = name + ":0: file too large";
        return false;
    }
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(xml.data(), static_cast<int>(xml.size()));
    if (!ctxt) {
        err = name + ":0: malformed XML";
        return false;
    }
    // Stored entries are read as requests are: a document type declaration
    // is refused, so that no entity stands for more text than the file holds.
    int dtd_line = 0;
    ctxt->_private = &dtd_line;
    ctxt->sax->internalSubset = [](void *ctx, const xmlChar *, const xmlChar *, const xmlChar *) {
        auto *c = static_cast<xmlParserCtxtPtr>(ctx);
        *static_cast<int *>(c->_private) = xmlSAX2GetLineNumber(ctx);
        xmlStopParser(c);
    };
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlParseDocument(ctxt);
    xmlDocPtr doc = ctxt->myDoc;
    bool parsed = doc && ctxt->wellFormed && !dtd_line;
    if (!parsed) {
        const xmlError &e = ctxt->lastError;
        std::string msg = dtd_line ? vmkxml::kNoDtd : e.message ? e.message : "malformed XML";
        while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
        err = name + ":" + std::to_string(dtd_line ? dtd_line : e.line) + ": " + msg;
    }
    bool ok = parsed && load_doc(plugin, doc, name, err);
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    return ok;
}

bool load_stored_entries(void *plugin, const std::string &file, std::string &err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err = file + ":0: cannot read file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return load_stored_entries_xml(plugin, ss.str(), file, err);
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
