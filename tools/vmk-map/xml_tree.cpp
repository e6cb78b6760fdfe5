#include "xml_tree.h"

#include <fcntl.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "vmk/zarvik_ns.h"

namespace vmkxml {

namespace {

// The NMDA datastores namespace, in which get-data replies carry <data>.
constexpr const char *kNmdaNs = "urn:ietf:params:xml:ns:yang:ietf-netconf-nmda";

// NETCONF's <config>, <filter> and <data>: the same names in any other
// namespace are other modules' elements.
bool is_wrapper(const char *name, const char *ns) {
    if (!ns) return false;
    if (std::strcmp(ns, NETCONF_BASE_NS) == 0) return is_wrapper_name(name);
    return std::strcmp(ns, kNmdaNs) == 0 && std::strcmp(name, "data") == 0;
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

// The namespaces of the requests and data trees this host maps; a wrapper's
// child in any other belongs to another module.
bool is_ours(const char *ns) {
    static const char *const kOurs[] = {IETF_ACL_NS,          ZARVIK_IPV4_ACL_CFG_NS,
                                        ZARVIK_IPV4_ACL_OPER_NS, ZARVIK_IPV6_ACL_CFG_NS,
                                        ZARVIK_IPV6_ACL_OPER_NS, ZARVIK_ES_ACL_CFG_NS,
                                        ZARVIK_ES_ACL_OPER_NS};
    if (!ns) return false;
    for (const char *o : kOurs)
        if (std::strcmp(ns, o) == 0) return true;
    return false;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool only_space(std::string_view t) {
    for (char c : t)
        if (!is_space(c)) return false;
    return true;
}

// The lists whose keys keep their own operation, and the keys.
enum KeyTag { kAcl, kAce, kAclType, kAclName, kRuleName, kKeyTags };
const char *const kKeyTag[kKeyTags] = {"acl", "ace", "acl-type", "acl-name", "rule-name"};

}  // namespace

struct Document::Impl {
    std::string name;
    Tree tree;                          // the nodes of the request
    vmk_datatree_node *root = nullptr;  // after the wrappers
    int line = 0;                       // of root
    std::string doc_tag;                // the document element, and its line
    int doc_line = 0;
    struct BadOp {
        int line;
        std::string text;
    };
    std::optional<BadOp> bad_op;  // the first unknown operation in the root's tree
    std::vector<Skipped> skipped;
    std::optional<Skipped> second;  // a second request in the wrappers
    int filter_line = 0;            // of the <filter> the root stands in
    std::vector<Warning> warnings;
    // The first acl whose keys an earlier acl of the request holds: an edit
    // names each list entry once.
    struct Again {
        int line, first_line;
        std::string type, name;
    };
    std::optional<Again> acl_again;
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
    // parent, merge when none is named; the root inherits nothing.  The
    // root is the document element or, inside NETCONF wrappers, the one
    // child in a namespace of ours; the wrappers' other children belong
    // to other modules and are passed over, not built.
    void start(const char *tag, const char *ns, const char *op_text, int line) {
        Open &o = open_.emplace_back();
        Open *p = open_.size() > 1 ? &open_[open_.size() - 2] : nullptr;
        text_.clear();
        if (p) p->has_element = true;
        if (!p) {
            impl_.doc_tag = tag;
            impl_.doc_line = line;
            o.wrapper = is_wrapper(tag, ns);
            o.root = !o.wrapper;
            if (o.wrapper && std::strcmp(tag, "filter") == 0) o.filter_line = line;
        } else if (p->wrapper) {
            if (is_ours(ns)) {
                if (!found_) {
                    found_ = true;
                    o.root = true;
                    impl_.filter_line = p->filter_line;
                } else if (!impl_.second) {
                    impl_.second = Skipped{line, tag, ns};
                }
            } else if (is_wrapper(tag, ns)) {
                o.wrapper = true;
                o.filter_line = std::strcmp(tag, "filter") == 0 ? line : p->filter_line;
            } else {
                impl_.skipped.push_back(Skipped{line, tag, ns ? ns : ""});
            }
        }
        o.in_root = o.root || (p && p->in_root);
        if (!o.in_root) return;
        if (o.root) impl_.line = line;
        o.line = line;
        o.tag = names_.get_kept(tag);
        o.ns = names_.get_kept(ns);
        std::optional<uint32_t> named;
        if (op_text) {
            named = parse_op(op_text);
            if (!named && !impl_.bad_op) impl_.bad_op = Document::Impl::BadOp{line, op_text};
        }
        const char *parent_tag = o.root ? nullptr : p->tag;
        if (named)
            o.op = *named;
        else if (o.root)
            o.op = VMK_DATATREE_OP_MERGE;
        else if (is_list_key(parent_tag, o.tag) &&
                 (p->op == VMK_DATATREE_OP_DELETE || p->op == VMK_DATATREE_OP_REMOVE))
            o.op = VMK_DATATREE_OP_MERGE;  // a list key names its entry; it is not deleted with it
        else
            o.op = p->op;
        o.kids_from = kids_.size();
    }
    void text(const char *p, size_t n) {
        if (!open_.empty() && open_.back().in_root && !open_.back().has_element)
            text_.append(p, n);
    }
    // The element just started has an operation attribute without a
    // namespace: some other operation, which nothing reads, and a slip worth
    // a word since the edit then merges.
    void bare_operation(int line) {
        if (!open_.empty() && open_.back().in_root)
            impl_.warnings.push_back(
                {line, "warning: an operation attribute without a namespace is not the NETCONF "
                       "operation (nc:operation) and is ignored"});
    }
    // An element closes.  bound(prefix) tells the namespace a prefix is
    // bound to where the element stands (nullptr for none).
    template <class Bound>
    void end(const Bound &bound) {
        if (open_.empty()) return;
        const Open &o = open_.back();
        if (!o.in_root) {
            open_.pop_back();
            return;
        }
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
            if (o.tag == keys_[kAcl]) note_acl_keys(n);
        } else if (!text_.empty() && !only_space(text_)) {
            if (o.tag == keys_[kAclType] && is_acl_key()) {
                resolve_identity(bound);
                warn_unknown_type(o.line);
            }
            n.value = impl_.tree.text(text_);
            n.flags |= VMK_DATATREE_FLAG_HAS_VALUE;
        }
        text_.clear();
        bool root = o.root;
        open_.pop_back();
        if (root) {
            impl_.root = impl_.tree.new_nodes(1);
            *impl_.root = n;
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
        int line = 0;
        bool has_element = false;
        bool wrapper = false;  // a NETCONF wrapper around the request
        int filter_line = 0;   // of this <filter>, or of the one a wrapper stands in
        bool root = false;     // the root after the wrappers
        bool in_root = false;  // the root or below it: the request tree
    };
    // The element closing is an IETF acl's acl-type key.
    bool is_acl_key() const {
        if (open_.size() < 2) return false;
        const Open &o = open_.back(), &parent = open_[open_.size() - 2];
        return parent.tag == keys_[kAcl] && is_ietf(o.ns) && is_ietf(parent.ns);
    }
    // A type the plug-in knows no model of maps nothing and says nothing; a
    // misspelt one ("IPv4-acl", a trailing space) is a common slip.
    void warn_unknown_type(int line) {
        for (const char *t : {"ipv4-acl", "ipv6-acl", "eth-acl"})
            if (text_ == t) return;
        impl_.warnings.push_back({line, "warning: acl-type " + quoted(text_) +
                                            " is none of ipv4-acl, ipv6-acl and eth-acl: its "
                                            "access list maps nothing"});
    }
    // acl-type is an identity: "P:NAME" with P bound, where the element
    // stands, to the IETF ACL namespace and NAME holding no ':' is NAME, as
    // a NETCONF server reads it.  Any other text stays as written, and so
    // does white space around the name, as in every value: a prefix never
    // changes what is handed over.
    template <class Bound>
    void resolve_identity(const Bound &bound) {
        size_t from = 0;
        while (from < text_.size() && is_space(text_[from])) ++from;
        size_t colon = text_.find(':', from);
        if (colon == std::string::npos || colon == from || colon + 1 == text_.size() ||
            is_space(text_[colon + 1]) || text_.find(':', colon + 1) != std::string::npos)
            return;
        for (size_t i = from; i < colon; ++i)
            if (is_space(text_[i])) return;
        prefix_.assign(text_, from, colon - from);
        if (is_ietf(bound(prefix_.c_str()))) text_.erase(from, colon + 1 - from);
    }
    static bool is_ietf(const char *ns) { return ns && std::strcmp(ns, IETF_ACL_NS) == 0; }
    // An acl of the request (the element closing, a child of the root)
    // that has both keys: the first one that repeats the keys of an earlier
    // one is kept, for an edit to refuse.  Out of line: the close of every
    // other element stays as short as it was.
    [[gnu::noinline]] void note_acl_keys(const vmk_datatree_node &acl) {
        const Open &o = open_.back();
        if (o.root || !open_[open_.size() - 2].root || !is_ietf(o.ns)) return;
        const int line = o.line;
        const char *type = nullptr, *name = nullptr;
        for (uint32_t i = 0; i < acl.child_count; ++i) {
            const vmk_datatree_node &c = acl.children[i];
            if (!(c.flags & VMK_DATATREE_FLAG_HAS_VALUE) || !is_ietf(c.ns)) continue;
            if (c.tag == keys_[kAclType] && !type) type = c.value;
            if (c.tag == keys_[kAclName] && !name) name = c.value;
        }
        if (!type || !name || impl_.acl_again) return;
        std::string key = std::string(type) + '\0' + name;
        auto [at, first] = acl_lines_.emplace(std::move(key), line);
        if (!first) impl_.acl_again = Document::Impl::Again{line, at->second, type, name};
    }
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
    bool found_ = false;  // the root has opened
    std::vector<vmk_datatree_node> kids_;
    std::string text_;
    std::string prefix_;
    std::unordered_map<std::string, int> acl_lines_;  // by acl-type and acl-name
};

// The first error is the one that names the fault; later ones follow from it.
struct FirstError {
    bool seen = false;
    int line = 0;
    std::string message;

    void note(int at, std::string_view text) {
        if (seen) return;
        seen = true;
        line = at;
        message = text;
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
    }
};

void keep_first(void *ctx, xmlErrorPtr e) {
    if (!e || e->level < XML_ERR_ERROR) return;
    static_cast<FirstError *>(ctx)->note(e->line, libxml_message(*e));
}

// A fault the loader finds itself, named at the line the parser has come
// to, as libxml2 names its own; nothing after it changes the verdict.
void refuse(void *ctx, FirstError &first, std::string_view message) {
    first.note(xmlSAX2GetLineNumber(ctx), message);
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// libxml2's limit on one text node, with its message: adjacent pieces of
// text of one kind (character data, or CDATA sections) make one node.
constexpr size_t kMaxText = XML_MAX_TEXT_LENGTH;
constexpr const char *kHugeText = "xmlSAX2Characters: huge text node";

const char *chars(const xmlChar *s) { return reinterpret_cast<const char *>(s); }

// ---- the parser's events --------------------------------------------------

// Where the text comes from: a buffer, or a file that is read as the
// parser asks for more, so that a large file is never held whole.  The
// first block, read to see whether the file holds any text, is served
// first.  A file of any kind (a pipe too) is read the same way and held to
// the same limits: past the size at which a regular file is refused before
// it is read, "file too large"; a read that fails, "cannot read file",
// never the end of the text.
struct Source {
    enum Fault { kNone, kTooLarge, kUnreadable };
    const char *buf = nullptr;
    size_t len = 0;
    int fd = -1;
    std::string first;  // the first block of the file
    size_t served = 0;  // bytes of first handed to the parser
    size_t total = 0;   // bytes read from the file
    Fault fault = kNone;
    int error = 0;      // of a read that failed
};

// The next bytes of the file; -1 on a fault.
ssize_t read_some(Source &s, char *buf, size_t len) {
    ssize_t n;
    do n = read(s.fd, buf, len);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        s.fault = Source::kUnreadable;
        s.error = errno;
        return -1;
    }
    s.total += static_cast<size_t>(n);
    if (s.total > static_cast<size_t>(INT32_MAX)) {
        s.fault = Source::kTooLarge;
        return -1;
    }
    return n;
}

int read_source(void *ctx, char *buf, int len) {
    auto &s = *static_cast<Source *>(ctx);
    if (s.served < s.first.size()) {
        size_t n = std::min(static_cast<size_t>(len), s.first.size() - s.served);
        std::memcpy(buf, s.first.data() + s.served, n);
        s.served += n;
        return static_cast<int>(n);
    }
    return static_cast<int>(read_some(s, buf, static_cast<size_t>(len)));
}

// "NAME: ..." for a fault of the file; false when there is none.
bool file_fault(const Source &s, const std::string &name, std::string &err) {
    if (s.fault == Source::kNone) return false;
    err = s.fault == Source::kTooLarge ? at(name, 0) + ": file too large" : cannot_read(name, s.error);
    return true;
}

struct SaxRun {
    Builder *builder = nullptr;
    FirstError *first = nullptr;
    std::string op;
    size_t text = 0;     // bytes of the text node being read
    bool cdata = false;  // and its kind
    std::unordered_set<std::string> ids;
};

SaxRun &run_of(void *ctx) {
    return *static_cast<SaxRun *>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

// The parser keeps a literal '&' of an attribute value as "&#38;" for the
// tree builder to read again; the value is what that gives, read in one
// pass.
void attribute_value(const xmlChar *from, const xmlChar *to, std::string &out) {
    out.clear();
    const char *p = chars(from), *end = chars(to);
    while (p < end) {
        auto *amp = static_cast<const char *>(std::memchr(p, '&', static_cast<size_t>(end - p)));
        if (!amp) {
            out.append(p, end);
            break;
        }
        out.append(p, amp);
        out += '&';
        p = amp + (end - amp >= 5 && std::memcmp(amp, "&#38;", 5) == 0 ? 5 : 1);
    }
}

// xml:id as libxml2's tree checks it, so that a document has the verdict
// xmllint gives it: the value as the parser hands it over is an
// NCName (white space around it allowed) and names one element only.
bool id_holds(void *ctx, SaxRun &r, const xmlChar *from, const xmlChar *to) {
    std::string v(chars(from), static_cast<size_t>(to - from));
    if (xmlValidateNCName(reinterpret_cast<const xmlChar *>(v.c_str()), 1) != 0) {
        refuse(ctx, *r.first, "xml:id : attribute value " + quoted(v, "", "") + " is not an NCName");
        return false;
    }
    if (!r.ids.insert(v).second) {
        refuse(ctx, *r.first, "ID " + quoted(v, "", "") + " already defined");
        return false;
    }
    return true;
}

void on_start(void *ctx, const xmlChar *name, const xmlChar *, const xmlChar *uri, int,
              const xmlChar **, int nb_attributes, int, const xmlChar **attrs) {
    SaxRun &r = run_of(ctx);
    const xmlChar *xml_prefix = static_cast<xmlParserCtxtPtr>(ctx)->str_xml;
    const char *op = nullptr;
    bool bare_op = false;
    for (int i = 0; i < nb_attributes; ++i) {
        const xmlChar **a = attrs + 5 * i;
        if (a[1] == xml_prefix && std::strcmp(chars(a[0]), "id") == 0) {
            if (!id_holds(ctx, r, a[3], a[4])) return;
            continue;
        }
        if (std::strcmp(chars(a[0]), "operation") != 0) continue;
        if (!a[2]) {
            bare_op = true;
            continue;
        }
        if (op || std::strcmp(chars(a[2]), NETCONF_BASE_NS) != 0) continue;
        attribute_value(a[3], a[4], r.op);
        op = r.op.c_str();
    }
    r.text = 0;
    const int line = xmlSAX2GetLineNumber(ctx);
    r.builder->start(chars(name), chars(uri), op, line);
    if (bare_op) r.builder->bare_operation(line);
}

// The namespace a prefix is bound to where the parser stands: the
// declarations in scope, the innermost last.
const char *bound_in_parser(void *ctx, const char *prefix) {
    auto *c = static_cast<xmlParserCtxtPtr>(ctx);
    for (int i = c->nsNr - 2; i >= 0; i -= 2)
        if (c->nsTab[i] && std::strcmp(chars(c->nsTab[i]), prefix) == 0)
            return chars(c->nsTab[i + 1]);
    return nullptr;
}

void on_end(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *) {
    SaxRun &r = run_of(ctx);
    r.text = 0;
    r.builder->end([ctx](const char *prefix) { return bound_in_parser(ctx, prefix); });
}

template <bool kCdata>
void on_text(void *ctx, const xmlChar *ch, int len) {
    SaxRun &r = run_of(ctx);
    if (r.cdata != kCdata) {
        r.text = 0;
        r.cdata = kCdata;
    }
    r.text += static_cast<size_t>(len);
    if (r.text > kMaxText) return refuse(ctx, *r.first, kHugeText);
    r.builder->text(chars(ch), static_cast<size_t>(len));
}

// A DTD can define entities that stand for any amount of text, elements
// and default attributes: as NETCONF servers' parsers do, the host refuses
// a document that declares one.
void on_dtd(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *) {
    run_of(ctx).first->note(doctype_line(ctx), kNoDtd);
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

// True when the document is well formed.
bool parse_events(Builder &b, Source &src, FirstError &first) {
    xmlParserCtxtPtr ctxt =
        src.fd < 0 ? xmlCreateMemoryParserCtxt(src.buf, static_cast<int>(src.len))
                   : xmlCreateIOParserCtxt(nullptr, nullptr, read_source, nullptr, &src,
                                           XML_CHAR_ENCODING_NONE);
    if (!ctxt) return false;
    xmlSAXHandler h;
    xmlSAXVersion(&h, 2);
    // The parser takes other ways (and words its errors otherwise) when a
    // handler is missing: comments and processing instructions are read
    // as for the tree, and dropped (they end a text node there).
    h.startElementNs = on_start;
    h.endElementNs = on_end;
    h.characters = on_text<false>;
    h.cdataBlock = on_text<true>;
    h.ignorableWhitespace = on_text<false>;
    h.internalSubset = on_dtd;
    h.externalSubset = nullptr;
    h.reference = nullptr;
    h.comment = [](void *ctx, const xmlChar *) { run_of(ctx).text = 0; };
    h.processingInstruction = [](void *ctx, const xmlChar *, const xmlChar *) {
        run_of(ctx).text = 0;
    };
    *ctxt->sax = h;
    SaxRun r;
    r.builder = &b;
    r.first = &first;
    ctxt->_private = &r;
    xmlCtxtUseOptions(ctxt, kParseOptions);
    xmlParseDocument(ctxt);
    bool ok = ctxt->wellFormed != 0;
    if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
    xmlFreeParserCtxt(ctxt);
    return ok;
}

bool parse_source(Document::Impl &impl, Source &src, const std::string &name, std::string &err) {
    impl.name = name;
    if (src.len > static_cast<size_t>(INT32_MAX)) {
        err = at(name, 0) + ": file too large";
        return false;
    }
    FirstError first;
    xmlSetStructuredErrorFunc(&first, keep_first);
    bool ok;
    {
        Builder b(impl);
        ok = parse_events(b, src, first);
    }
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    bool faulty = file_fault(src, name, err);
    if (faulty || !ok || first.seen) {
        // A document that is not read whole passes nothing over.
        impl.skipped.clear();
        if (!faulty)
            err = at(name, first.line) + ": " +
                  (first.seen ? first.message : std::string("malformed XML"));
        return false;
    }
    // A server hands each module's part of a wrapper to its owner; this
    // host owns one request.
    if (impl.second) {
        err = at(name, impl.second->line) + ": a second root " +
              quoted(impl.second->tag, "<", ">") + " in <" + impl.doc_tag + ">, after " +
              quoted(impl.root ? impl.root->tag : "", "<", ">") + " at line " +
              std::to_string(impl.line) + ": one request at a time";
        return false;
    }
    if (!impl.root) {
        // Only a wrapper leaves a document without a root.
        err = at(name, impl.doc_line) + ": no access-lists in <" +
              impl.doc_tag + ">";
        return false;
    }
    return true;
}

}  // namespace

bool is_wrapper_name(const std::string &name) {
    return name == "config" || name == "filter" || name == "data";
}

std::string at(const std::string &name, int line) {
    const std::string shown = vmk::testing::escaped(name);
    return line > 0 ? shown + ":" + std::to_string(line) : shown;
}

std::string quoted_name(const std::string &name) {
    return "'" + vmk::testing::escaped(name) + "'";
}

std::string cannot_read(const std::string &name, int error) {
    return at(name, 0) + ": cannot read file: " + std::strerror(error);
}

namespace {

// Opens path for reading; false with "NAME: ..." when it cannot be opened,
// is a directory or is too large for the parser.
bool open_source(const std::string &path, Source &src, std::string &err) {
    src.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (src.fd < 0) {
        err = cannot_read(path, errno);
        return false;
    }
    struct stat st {};
    const bool stated = fstat(src.fd, &st) == 0;
    if (stated && S_ISDIR(st.st_mode))
        err = cannot_read(path, EISDIR);
    else if (stated && S_ISREG(st.st_mode) && st.st_size > INT32_MAX)
        err = at(path, 0) + ": file too large";
    else
        return true;
    close(src.fd);
    return false;
}

}  // namespace

bool read_file(const std::string &path, std::string &text, std::string &err) {
    err.clear();
    Source src;
    if (!open_source(path, src, err)) return false;
    text.clear();
    // A regular file is read into one buffer of its size: grown block by
    // block, a large file was copied as often as the buffer doubled.
    struct stat st {};
    if (fstat(src.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        text.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (ssize_t n; (n = read_some(src, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<size_t>(n));
    if (!file_fault(src, path, err) && text.empty()) err = at(path, 0) + ": the file is empty";
    close(src.fd);
    return err.empty();
}

std::string libxml_message(const _xmlError &e) {
    std::string m = e.message ? e.message : "malformed XML";
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    // The depth limit names an option of libxml2's, which no user can pass.
    if (m.rfind("Excessive depth in document", 0) == 0)
        return "nesting deeper than " + std::to_string(e.int1) + " levels";
    // The texts of the input a message names are its string arguments.
    for (const char *arg : {e.str1, e.str2, e.str3}) {
        if (!arg) continue;
        const std::string_view whole(arg);
        const std::string cut = quoted(whole, "", "");
        if (cut == whole) continue;  // short enough to stand as it is
        for (size_t at = m.find(whole); at != std::string::npos; at = m.find(whole, at + cut.size()))
            m.replace(at, whole.size(), cut);
    }
    // One line, however libxml2 laid it out: its own line breaks become
    // spaces, any other control character an escape.
    for (char &c : m)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    const std::string line = vmk::testing::escaped(m);
    constexpr size_t kLongest = 300;
    return line.size() > kLongest ? quoted(line, "", "") : line;
}

int doctype_line(void *parser) {
    auto *c = static_cast<xmlParserCtxtPtr>(parser);
    const int line = xmlSAX2GetLineNumber(parser);
    // The parser tells the declaration when it has read its name and
    // external identifiers, which may span lines: it began at the last
    // "<!DOCTYPE" before that.
    const xmlParserInputPtr in = c->input;
    if (!in || !in->base || !in->cur || in->cur < in->base) return line;
    const std::string_view read(chars(in->base), static_cast<size_t>(in->cur - in->base));
    const size_t at = read.rfind("<!DOCTYPE");
    if (at == std::string_view::npos) return line;
    return line - static_cast<int>(std::count(read.begin() + static_cast<long>(at), read.end(), '\n'));
}

namespace {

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
    if (!open_source(path, src, err)) return false;
    // The first block: a file without text is no document.
    char buf[65536];
    bool ok = false;
    ssize_t n = read_some(src, buf, sizeof buf);
    if (n < 0) {
        file_fault(src, path, err);
    } else if (n > 0) {
        src.first.assign(buf, static_cast<size_t>(n));
        ok = parse_source(*impl_, src, path, err);
    } else {
        err = at(path, 0) + ": the file is empty";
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

const std::vector<Skipped> &Document::skipped() const { return impl_->skipped; }

const std::vector<Warning> &Document::warnings() const { return impl_->warnings; }

int Document::filter_line() const { return impl_->filter_line; }

bool Document::build(bool edit, Tree &out, std::string &err) {
    if (!impl_->root || impl_->built) {
        err = at(impl_->name, 0) + ": nothing parsed";
        return false;
    }
    if (edit && impl_->bad_op) {
        err = at(impl_->name, impl_->bad_op->line) + ": unknown operation " +
              quoted(impl_->bad_op->text);
        return false;
    }
    // A NETCONF server refuses a list entry that an edit names twice; a
    // read may ask for one twice.
    if (edit && impl_->acl_again) {
        const Impl::Again &a = *impl_->acl_again;
        err = at(impl_->name, a.line) + ": acl with acl-type " + quoted(a.type) +
              " and acl-name " + quoted(a.name) + " again, after line " +
              std::to_string(a.first_line) + ": an edit names each list entry once";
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
