#include "xml_tree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "vmk/zarvik_ns.h"

namespace vmkxml {

vmk_datatree_node *Tree::new_nodes(size_t n) {
    arrays_.push_back(std::make_unique<vmk_datatree_node[]>(n));
    return arrays_.back().get();
}

char *Tree::text(std::string_view t) {
    auto buf = std::make_unique<char[]>(t.size() + 1);
    std::memcpy(buf.get(), t.data(), t.size());
    buf[t.size()] = '\0';
    texts_.push_back(std::move(buf));
    return texts_.back().get();
}

struct Document::Impl {
    xmlDocPtr doc = nullptr;
    std::string name;
    xmlNodePtr root = nullptr;
};

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() {
    if (impl_->doc) xmlFreeDoc(impl_->doc);
}

namespace {

bool is_element(xmlNodePtr n) { return n && n->type == XML_ELEMENT_NODE; }

xmlNodePtr first_element(xmlNodePtr n) {
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (is_element(c)) return c;
    return nullptr;
}

bool is_wrapper(xmlNodePtr n) {
    const char *name = reinterpret_cast<const char *>(n->name);
    return std::strcmp(name, "config") == 0 || std::strcmp(name, "filter") == 0 ||
           std::strcmp(name, "data") == 0;
}

std::optional<uint32_t> parse_op(const char *t) {
    static const struct {
        const char *name;
        uint32_t op;
    } kOps[] = {{"merge", VMK_DATATREE_OP_MERGE},   {"replace", VMK_DATATREE_OP_REPLACE},
                {"create", VMK_DATATREE_OP_CREATE}, {"delete", VMK_DATATREE_OP_DELETE},
                {"remove", VMK_DATATREE_OP_REMOVE}};
    for (auto &o : kOps)
        if (std::strcmp(t, o.name) == 0) return o.op;
    return std::nullopt;
}

bool is_list_key(const char *parent, const char *tag) {
    if (!parent) return false;
    if (std::strcmp(parent, "acl") == 0)
        return std::strcmp(tag, "acl-type") == 0 || std::strcmp(tag, "acl-name") == 0;
    if (std::strcmp(parent, "ace") == 0) return std::strcmp(tag, "rule-name") == 0;
    return false;
}

bool only_space(const char *t) {
    for (; *t; ++t)
        if (*t != ' ' && *t != '\t' && *t != '\n' && *t != '\r') return false;
    return true;
}

struct Builder {
    bool edit;
    Tree &tree;
    std::string &err;
    const std::string &name;

    // inherited: the parent's operation, or -1 for none.
    bool fill(xmlNodePtr el, vmk_datatree_node &n, int64_t inherited, const char *parent_tag) {
        n.tag = tree.text(reinterpret_cast<const char *>(el->name));
        n.ns = el->ns && el->ns->href ? tree.text(reinterpret_cast<const char *>(el->ns->href))
                                      : nullptr;
        n.flags = VMK_DATATREE_FLAG_VALID;
        std::optional<uint32_t> op;
        if (edit) {
            xmlChar *a = xmlGetNsProp(el, BAD_CAST "operation", BAD_CAST NETCONF_BASE_NS);
            if (a) {
                op = parse_op(reinterpret_cast<const char *>(a));
                if (!op) {
                    err = name + ":" + std::to_string(xmlGetLineNo(el)) + ": unknown operation '" +
                          reinterpret_cast<const char *>(a) + "'";
                    xmlFree(a);
                    return false;
                }
                xmlFree(a);
            } else if (is_list_key(parent_tag, n.tag) && (inherited == VMK_DATATREE_OP_DELETE ||
                                                          inherited == VMK_DATATREE_OP_REMOVE)) {
                // A list key names its entry; it is not deleted with it.
                op = VMK_DATATREE_OP_MERGE;
            } else {
                op = inherited >= 0 ? static_cast<uint32_t>(inherited) : VMK_DATATREE_OP_MERGE;
            }
            n.op = *op;
            n.flags |= VMK_DATATREE_FLAG_HAS_OP;
        }
        uint32_t count = 0;
        for (xmlNodePtr c = el->children; c; c = c->next)
            if (is_element(c)) ++count;
        if (count > 0) {
            n.children = tree.new_nodes(count);
            n.child_count = count;
            n.flags |= VMK_DATATREE_FLAG_HAS_CHILDREN;
            // Children inherit this node's own operation (a key's merge, not
            // its entry's delete).
            int64_t down = edit ? static_cast<int64_t>(n.op) : -1;
            uint32_t i = 0;
            for (xmlNodePtr c = el->children; c; c = c->next)
                if (is_element(c) && !fill(c, n.children[i++], down, n.tag)) return false;
        } else {
            xmlChar *content = xmlNodeGetContent(el);
            if (content && !only_space(reinterpret_cast<const char *>(content))) {
                n.value = tree.text(reinterpret_cast<const char *>(content));
                n.flags |= VMK_DATATREE_FLAG_HAS_VALUE;
            }
            if (content) xmlFree(content);
        }
        return true;
    }
};

// The first error is the one that names the fault; later ones follow from it.
struct FirstError {
    bool seen = false;
    int line = 0;
    std::string message;
};

void keep_first(void *ctx, xmlErrorPtr e) {
    auto *f = static_cast<FirstError *>(ctx);
    if (f->seen || !e || e->level < XML_ERR_ERROR) return;
    f->seen = true;
    f->line = e->line;
    f->message = e->message ? e->message : "malformed XML";
    while (!f->message.empty() && (f->message.back() == '\n' || f->message.back() == ' '))
        f->message.pop_back();
}

bool parse_memory(Document::Impl &impl, const char *buf, size_t len, const std::string &name,
                  std::string &err) {
    impl.name = name;
    if (len > static_cast<size_t>(INT32_MAX)) {
        err = name + ":0: file too large";
        return false;
    }
    FirstError first;
    xmlSetStructuredErrorFunc(&first, keep_first);
    impl.doc = xmlReadMemory(buf, static_cast<int>(len), name.c_str(), nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!impl.doc || first.seen) {
        err = name + ":" + std::to_string(first.line) + ": " +
              (first.seen ? first.message : std::string("malformed XML"));
        return false;
    }
    xmlNodePtr r = xmlDocGetRootElement(impl.doc);
    while (r && is_wrapper(r)) {
        xmlNodePtr inner = first_element(r);
        if (!inner) break;
        r = inner;
    }
    if (!r) {
        err = name + ":1: no root element";
        return false;
    }
    impl.root = r;
    return true;
}

}  // namespace

bool Document::parse_file(const std::string &path, std::string &err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = path + ":0: cannot read file";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        err = path + ":0: cannot read file";
        return false;
    }
    std::string data = ss.str();
    return parse_memory(*impl_, data.data(), data.size(), path, err);
}

bool Document::parse_string(std::string_view xml, const std::string &name, std::string &err) {
    return parse_memory(*impl_, xml.data(), xml.size(), name, err);
}

std::string Document::root_tag() const {
    return impl_->root ? reinterpret_cast<const char *>(impl_->root->name) : "";
}

std::string Document::root_ns() const {
    return impl_->root && impl_->root->ns && impl_->root->ns->href
               ? reinterpret_cast<const char *>(impl_->root->ns->href)
               : "";
}

int Document::root_line() const { return impl_->root ? xmlGetLineNo(impl_->root) : 0; }

bool Document::build(bool edit, Tree &out, std::string &err) const {
    if (!impl_->root) {
        err = impl_->name + ":0: nothing parsed";
        return false;
    }
    vmk_datatree_node *root = out.new_nodes(1);
    Builder b{edit, out, err, impl_->name};
    if (!b.fill(impl_->root, *root, -1, nullptr)) return false;
    out.set_root(root);
    return true;
}

bool load_string(std::string_view xml, bool edit, Tree &out, std::string &err) {
    Document d;
    return d.parse_string(xml, "<string>", err) && d.build(edit, out, err);
}

}  // namespace vmkxml
