#include "xml_tree.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <optional>

#include "vmk/zarvik_ns.h"

namespace vmkxml {

namespace {

bool is_wrapper(const char *name) {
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

bool only_space(std::string_view t) {
    for (char c : t)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

// The lists whose keys keep their own operation, and the keys.
enum KeyTag { kAcl, kAce, kAclType, kAclName, kRuleName, kKeyTags };
const char *const kKeyTag[kKeyTags] = {"acl", "ace", "acl-type", "acl-name", "rule-name"};

}  // namespace

struct Document::Impl {
    std::string name;
    Tree tree;                              // the nodes as read
    vmk_datatree_node *doc_root = nullptr;  // the document element
    vmk_datatree_node *root = nullptr;      // after the wrappers
    int line = 0;                           // of root
    std::vector<int> first_lines;  // line of the first element at each depth of the first-child chain
    struct BadOp {
        int line;
        std::string text;
    };
    std::optional<BadOp> bad_op;  // the first unknown operation in the root's tree
    bool built = false;
};

namespace {

// Builds the tree from the elements as they open and close.  The children
// of every open element wait on one stack and move into their array when
// their parent closes.
class Builder {
public:
    // The list and key tags are kept first: tags of one tree are one copy
    // per text, so the copies compare.
    explicit Builder(Document::Impl &impl) : impl_(impl), names_(impl.tree.arena()) {
        for (size_t i = 0; i < kKeyTags; ++i) keys_[i] = names_.get(kKeyTag[i]);
    }

    // An element opens.  Its operation is worked out as an edit gives it
    // (a read takes them away again, see clear_ops): inherited from its
    // parent, merge when none is named, and the root after the NETCONF
    // wrappers inherits nothing.
    void start(const char *tag, const char *ns, const char *op_text, int line) {
        Open *p = open_.empty() ? nullptr : &open_.back();
        bool first = !p || (p->first_chain && !p->has_element);
        // The root after the wrappers: the document element, or the first
        // element child of a wrapper that is the root so far.
        bool unwraps = p && p->root && is_wrapper(p->tag);
        bool root = !p || (unwraps && first);
        bool in_root = root || (p && p->in_root && !unwraps);
        int64_t inherited = root ? -1 : static_cast<int64_t>(p->op);
        const char *parent_tag = root ? nullptr : p->tag;
        if (p) p->has_element = true;
        // A wrapper that gives way to its first child is not in the
        // tree, nor is its operation.
        if (root && p && p->bad) impl_.bad_op.reset();
        Open &o = open_.emplace_back();
        o.tag = names_.get_kept(tag);
        o.ns = names_.get_kept(ns);
        o.root = root;
        o.in_root = in_root;
        std::optional<uint32_t> named;
        if (op_text) {
            named = parse_op(op_text);
            if (!named && in_root && !impl_.bad_op) {
                impl_.bad_op = Document::Impl::BadOp{line, op_text};
                o.bad = true;
            }
        }
        if (named)
            o.op = *named;
        else if (is_list_key(parent_tag, o.tag) &&
                 (inherited == VMK_DATATREE_OP_DELETE || inherited == VMK_DATATREE_OP_REMOVE))
            o.op = VMK_DATATREE_OP_MERGE;  // a list key names its entry; it is not deleted with it
        else
            o.op = inherited >= 0 ? static_cast<uint32_t>(inherited) : VMK_DATATREE_OP_MERGE;
        o.kids_from = kids_.size();
        o.first_chain = first;
        if (first) {
            impl_.first_lines.resize(open_.size());
            impl_.first_lines[open_.size() - 1] = line;
        }
        text_.clear();
    }
    void text(const char *p, size_t n) {
        if (!open_.empty() && !open_.back().has_element) text_.append(p, n);
    }
    void end() {
        if (open_.empty()) return;
        const Open &o = open_.back();
        vmk_datatree_node n{};
        n.tag = const_cast<char *>(o.tag);
        n.ns = const_cast<char *>(o.ns);
        n.op = o.op;
        n.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_OP;
        size_t count = kids_.size() - o.kids_from;
        if (count > 0) {
            n.children = impl_.tree.new_nodes(count);
            std::memcpy(n.children, kids_.data() + o.kids_from, count * sizeof(vmk_datatree_node));
            n.child_count = static_cast<uint32_t>(count);
            n.flags |= VMK_DATATREE_FLAG_HAS_CHILDREN;
            kids_.resize(o.kids_from);
        } else if (!text_.empty() && !only_space(text_)) {
            n.value = impl_.tree.text(text_);
            n.flags |= VMK_DATATREE_FLAG_HAS_VALUE;
        }
        text_.clear();
        open_.pop_back();
        if (open_.empty()) {
            impl_.doc_root = impl_.tree.new_nodes(1);
            *impl_.doc_root = n;
        } else {
            kids_.push_back(n);
        }
    }

private:
    // An element being read.
    struct Open {
        const char *tag = nullptr;
        const char *ns = nullptr;
        uint32_t op = 0;
        size_t kids_from = 0;  // its children so far lie from here on kids_
        bool has_element = false;
        bool first_chain = false;  // the first element child of the first element child of ...
        bool root = false;         // the root after the wrappers, so far
        bool in_root = false;      // the root or below it
        bool bad = false;          // its operation is the first unknown one
    };
    // The keys the host knows: acl-type and acl-name of "acl", rule-name of
    // "ace".
    bool is_list_key(const char *parent, const char *tag) const {
        if (!parent) return false;
        if (parent == keys_[kAcl]) return tag == keys_[kAclType] || tag == keys_[kAclName];
        if (parent == keys_[kAce]) return tag == keys_[kRuleName];
        return false;
    }
    Document::Impl &impl_;
    vmk::TextSet names_;
    const char *keys_[kKeyTags] = {};
    std::vector<Open> open_;
    std::vector<vmk_datatree_node> kids_;
    std::string text_;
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

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// ---- the parser's events --------------------------------------------------

// Where the text comes from: a buffer, or a file that is read as the
// parser asks for more, so that a large file is never held whole.  What is
// read from a file is kept until the first element opens: a DTD can only
// come before it, and a document with one is read again whole.
struct Source {
    const char *buf = nullptr;
    size_t len = 0;
    int fd = -1;
    std::string seen;   // read from the file while keep holds
    size_t served = 0;  // bytes of seen handed to the parser
    bool keep = true;
    size_t total = 0;
    bool too_large = false;
};

int read_source(void *ctx, char *buf, int len) {
    auto &s = *static_cast<Source *>(ctx);
    if (s.served < s.seen.size()) {
        size_t n = std::min(static_cast<size_t>(len), s.seen.size() - s.served);
        std::memcpy(buf, s.seen.data() + s.served, n);
        s.served += n;
        return static_cast<int>(n);
    }
    // A read that fails (a directory, say) ends the text there.
    ssize_t n = read(s.fd, buf, static_cast<size_t>(len));
    if (n <= 0) return 0;
    s.total += static_cast<size_t>(n);
    if (s.total > static_cast<size_t>(INT32_MAX)) {
        s.too_large = true;
        return -1;
    }
    if (s.keep) {
        s.seen.append(buf, static_cast<size_t>(n));
        s.served = s.seen.size();
    }
    return static_cast<int>(n);
}

struct SaxRun {
    Builder *builder = nullptr;
    Source *source = nullptr;
    bool dtd = false;
    std::string op;
};

SaxRun &run_of(void *ctx) {
    return *static_cast<SaxRun *>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

const char *chars(const xmlChar *s) { return reinterpret_cast<const char *>(s); }

void on_start(void *ctx, const xmlChar *name, const xmlChar *, const xmlChar *uri, int,
              const xmlChar **, int nb_attributes, int, const xmlChar **attrs) {
    SaxRun &r = run_of(ctx);
    const char *op = nullptr;
    for (int i = 0; i < nb_attributes && !op; ++i) {
        const xmlChar **a = attrs + 5 * i;
        if (!a[2] || std::strcmp(chars(a[0]), "operation") != 0 ||
            std::strcmp(chars(a[2]), NETCONF_BASE_NS) != 0)
            continue;
        // The parser keeps a literal '&' of an attribute value as "&#38;"
        // for the tree builder to read again; the value is what that gives.
        r.op.assign(chars(a[3]), static_cast<size_t>(a[4] - a[3]));
        for (size_t at = r.op.find("&#38;"); at != std::string::npos; at = r.op.find("&#38;", at + 1))
            r.op.replace(at, 5, "&");
        op = r.op.c_str();
    }
    r.source->keep = false;
    r.builder->start(chars(name), chars(uri), op, xmlSAX2GetLineNumber(ctx));
}

void on_end(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *) {
    run_of(ctx).builder->end();
}

void on_text(void *ctx, const xmlChar *ch, int len) {
    run_of(ctx).builder->text(chars(ch), static_cast<size_t>(len));
}

// A DTD may define entities and default attributes: such a document is read
// again through libxml2's tree.
void on_dtd(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *) {
    run_of(ctx).dtd = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

// True when the document is well formed; dtd tells that it has a DTD.
bool parse_events(Builder &b, Source &src, bool &dtd) {
    xmlParserCtxtPtr ctxt =
        src.fd < 0 ? xmlCreateMemoryParserCtxt(src.buf, static_cast<int>(src.len))
                   : xmlCreateIOParserCtxt(nullptr, nullptr, read_source, nullptr, &src,
                                           XML_CHAR_ENCODING_NONE);
    if (!ctxt) return false;
    xmlSAXHandler h;
    xmlSAXVersion(&h, 2);
    // The parser takes other ways (and words its errors otherwise) when a
    // handler is missing: comments and processing instructions are read
    // as for the tree, and dropped.
    h.startElementNs = on_start;
    h.endElementNs = on_end;
    h.characters = on_text;
    h.cdataBlock = on_text;
    h.ignorableWhitespace = on_text;
    h.internalSubset = on_dtd;
    h.externalSubset = nullptr;
    h.reference = nullptr;
    h.comment = [](void *, const xmlChar *) {};
    h.processingInstruction = [](void *, const xmlChar *, const xmlChar *) {};
    *ctxt->sax = h;
    SaxRun r;
    r.builder = &b;
    r.source = &src;
    ctxt->_private = &r;
    xmlCtxtUseOptions(ctxt, kParseOptions);
    xmlParseDocument(ctxt);
    bool ok = ctxt->wellFormed != 0;
    dtd = r.dtd;
    if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
    xmlFreeParserCtxt(ctxt);
    return ok;
}

// ---- a document with a DTD, through libxml2's tree -------------------------

bool is_element(xmlNodePtr n) { return n && n->type == XML_ELEMENT_NODE; }

void feed(Builder &b, xmlNodePtr el) {
    xmlChar *op = xmlGetNsProp(el, BAD_CAST "operation", BAD_CAST NETCONF_BASE_NS);
    b.start(chars(el->name), el->ns && el->ns->href ? chars(el->ns->href) : nullptr,
            op ? chars(op) : nullptr, static_cast<int>(xmlGetLineNo(el)));
    if (op) xmlFree(op);
    bool has_element = false;
    for (xmlNodePtr c = el->children; c && !has_element; c = c->next) has_element = is_element(c);
    if (has_element) {
        for (xmlNodePtr c = el->children; c; c = c->next)
            if (is_element(c)) feed(b, c);
    } else if (xmlChar *content = xmlNodeGetContent(el)) {
        b.text(chars(content), std::strlen(chars(content)));
        xmlFree(content);
    }
    b.end();
}

bool parse_tree(Builder &b, const char *buf, size_t len, const std::string &name) {
    xmlDocPtr doc = xmlReadMemory(buf, static_cast<int>(len), name.c_str(), nullptr, kParseOptions);
    if (!doc) return false;
    if (xmlNodePtr r = xmlDocGetRootElement(doc)) feed(b, r);
    xmlFreeDoc(doc);
    return true;
}

bool parse_source(Document::Impl &impl, Source &src, const std::string &name, std::string &err) {
    impl.name = name;
    if (src.len > static_cast<size_t>(INT32_MAX)) {
        err = name + ":0: file too large";
        return false;
    }
    FirstError first;
    xmlSetStructuredErrorFunc(&first, keep_first);
    bool dtd = false, ok;
    {
        Builder b(impl);
        ok = parse_events(b, src, dtd);
    }
    if (dtd) {
        impl.tree = Tree();
        impl.doc_root = nullptr;
        impl.first_lines.clear();
        impl.bad_op.reset();
        first = FirstError();
        if (src.fd >= 0) {
            // The whole text: what was read, and the rest of the file.
            char buf[65536];
            for (ssize_t n; (n = read(src.fd, buf, sizeof buf)) > 0;)
                src.seen.append(buf, static_cast<size_t>(n));
            src.buf = src.seen.data();
            src.len = src.seen.size();
        }
        Builder b(impl);
        ok = src.len <= static_cast<size_t>(INT32_MAX) && parse_tree(b, src.buf, src.len, name);
    }
    if (src.too_large) {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        err = name + ":0: file too large";
        return false;
    }
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!ok || first.seen) {
        err = name + ":" + std::to_string(first.line) + ": " +
              (first.seen ? first.message : std::string("malformed XML"));
        return false;
    }
    vmk_datatree_node *r = impl.doc_root;
    size_t depth = 0;
    while (r && is_wrapper(r->tag) && (r->flags & VMK_DATATREE_FLAG_HAS_CHILDREN)) {
        r = &r->children[0];
        ++depth;
    }
    if (!r) {
        err = name + ":1: no root element";
        return false;
    }
    impl.root = r;
    impl.line = depth < impl.first_lines.size() ? impl.first_lines[depth] : 0;
    return true;
}

// A read carries no operations.
void clear_ops(vmk_datatree_node &n) {
    n.op = 0;
    n.flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_OP);
    for (uint32_t i = 0; (n.flags & VMK_DATATREE_FLAG_HAS_CHILDREN) && i < n.child_count; ++i)
        clear_ops(n.children[i]);
}

}  // namespace

Document::Document() : impl_(std::make_unique<Impl>()) {}
Document::~Document() = default;

bool Document::parse_file(const std::string &path, std::string &err) {
    Source src;
    src.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (src.fd < 0) {
        err = path + ":0: cannot read file";
        return false;
    }
    struct stat st {};
    bool ok;
    if (fstat(src.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > INT32_MAX) {
        err = path + ":0: file too large";
        ok = false;
    } else {
        // The first block: a file without text is no document, as an empty
        // buffer is none.
        char buf[65536];
        ssize_t n = read(src.fd, buf, sizeof buf);
        if (n > 0) {
            src.seen.assign(buf, static_cast<size_t>(n));
            src.total = static_cast<size_t>(n);
            ok = parse_source(*impl_, src, path, err);
        } else {
            Source none;
            ok = parse_source(*impl_, none, path, err);
        }
    }
    close(src.fd);
    return ok;
}

bool Document::parse_string(std::string_view xml, const std::string &name, std::string &err) {
    Source src;
    src.buf = xml.data();
    src.len = xml.size();
    return parse_source(*impl_, src, name, err);
}

std::string Document::root_tag() const { return impl_->root ? impl_->root->tag : ""; }

std::string Document::root_ns() const {
    return impl_->root && impl_->root->ns ? impl_->root->ns : "";
}

int Document::root_line() const { return impl_->root ? impl_->line : 0; }

bool Document::build(bool edit, Tree &out, std::string &err) {
    if (!impl_->root || impl_->built) {
        err = impl_->name + ":0: nothing parsed";
        return false;
    }
    if (edit && impl_->bad_op) {
        err = impl_->name + ":" + std::to_string(impl_->bad_op->line) + ": unknown operation '" +
              impl_->bad_op->text + "'";
        return false;
    }
    if (!edit) clear_ops(*impl_->root);
    impl_->built = true;
    // The root is a node of its own, not one of a wrapper's children.
    vmk_datatree_node *root = impl_->tree.new_nodes(1);
    *root = *impl_->root;
    out.arena().adopt(std::move(impl_->tree.arena()));
    out.set_root(root);
    return true;
}

bool load_string(std::string_view xml, bool edit, Tree &out, std::string &err) {
    Document d;
    return d.parse_string(xml, "<string>", err) && d.build(edit, out, err);
}

}  // namespace vmkxml
