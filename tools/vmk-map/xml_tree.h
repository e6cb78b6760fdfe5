// XML to framework datatree, as the framework builds request and native
// data trees: element name is the tag, its namespace the ns, text the value,
// nc:operation the edit operation.
#ifndef VMK_XML_TREE_H
#define VMK_XML_TREE_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vmk/arena.h"
#include "vmk/testing.h"
#include "vmk/vmk.h"

struct _xmlError;

namespace vmkxml {

// A datatree and the storage behind it.  Every value text is writable;
// tags and namespaces are kept once per tree and shared by its nodes.
class Tree {
public:
    vmk_datatree_node *root() { return root_; }
    // Storage for nodes (zeroed) and texts; also used to build trees by hand.
    vmk_datatree_node *new_nodes(size_t n) { return arena_.array<vmk_datatree_node>(n); }
    char *text(std::string_view t) { return arena_.text(t); }
    void set_root(vmk_datatree_node *r) { root_ = r; }
    vmk::Arena &arena() { return arena_; }

private:
    vmk_datatree_node *root_ = nullptr;
    vmk::Arena arena_;
};

// The refusal of a document type declaration, in requests and stored
// entries alike.
inline constexpr const char *kNoDtd = "Document Type Declaration not supported.";

// A wrapper's child that belongs to another module, passed over.
struct Skipped {
    int line;
    std::string tag;
    std::string ns;
};

// A slip in the request that changes nothing of what is mapped.
struct Warning {
    int line;
    std::string text;
};

// Parsed XML document; the tree is built once the request kind is known.
// The parser's events build the tree as they come (no document tree is
// kept).  A document type declaration is refused, as NETCONF servers
// refuse one.
class Document {
public:
    Document();
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // False with "NAME:LINE: message" in err on a read or parse error.
    bool parse_file(const std::string &path, std::string &err);
    bool parse_string(std::string_view xml, const std::string &name, std::string &err);

    // Root element after NETCONF <config>, <filter> or <data> wrappers (in
    // the NETCONF base namespace; <data> also in the NMDA one): the one
    // child in a namespace of this host's.  A second one is an error;
    // children in other namespaces are passed over and listed here.
    std::string root_tag() const;
    std::string root_ns() const;
    int root_line() const;
    const std::vector<Skipped> &skipped() const;
    // The line of the <filter> the root stands in (the request is then a
    // read), or 0.
    int filter_line() const;
    // In document order: an acl-type of no model, an operation attribute
    // without a namespace.
    const std::vector<Warning> &warnings() const;

    // Edits give every node an operation (merge unless inherited or named);
    // reads give none.  False with err on an unknown operation.  The nodes
    // move into out: a document builds one tree.
    bool build(bool edit, Tree &out, std::string &err);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A text of the input for a message, in single quotes (or between the
// given marks); past 64 bytes it is cut and its length said, and control
// characters are escaped, so that a message stays one readable line.
using vmk::testing::quoted;

// The names of NETCONF's wrappers: "config", "filter" and "data".
bool is_wrapper_name(const std::string &name);

// "NAME:LINE" for a message about a place in a file, "NAME" when no line is
// known (a message about the whole file).  The name is said whole, as
// compilers say it, with its control characters escaped.
std::string at(const std::string &name, int line);
// A file name in single quotes, said whole as compilers say it, with its
// control characters escaped.
std::string quoted_name(const std::string &name);
// "NAME: cannot read file: " and the reason the system gives.
std::string cannot_read(const std::string &name, int error);
// A file read whole for a parser: false with "NAME: ..." when it cannot be
// read, is a directory, is too large or is empty.
bool read_file(const std::string &path, std::string &text, std::string &err);
// libxml2's message of an error in one short line: the input texts it names
// cut as quoted() cuts them, the depth limit said without libxml2's option.
std::string libxml_message(const _xmlError &e);
// The line on which the document type declaration that a parser has just
// reported begins.
int doctype_line(void *parser);

// Convenience for tests and benchmarks: parse and build in one step.
bool load_string(std::string_view xml, bool edit, Tree &out, std::string &err);

}  // namespace vmkxml

#endif
