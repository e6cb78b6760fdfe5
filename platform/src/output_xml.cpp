// Text form of the assembled output tree.
#include <cstring>
#include <string>

#include "emit_xml.h"
#include "state.h"

namespace vmk::testing {

namespace xml {

const char *op_name(uint32_t op) {
    switch (op) {
    case VMK_DATATREE_OP_MERGE: return "merge";
    case VMK_DATATREE_OP_REPLACE: return "replace";
    case VMK_DATATREE_OP_CREATE: return "create";
    case VMK_DATATREE_OP_DELETE: return "delete";
    case VMK_DATATREE_OP_REMOVE: return "remove";
    default: return "unknown";
    }
}

}  // namespace xml

const char *operation_name(uint32_t op) { return xml::op_name(op); }

namespace {

// The namespace is part of the lookup because one tag can have different keys: access is keyed by
// access-list-name in the IPv4 configuration and by name in the IPv6 one. A null second key marks
// a list with a single key. A new row must have a tag beginning with 'a', or list_keys turns it
// away before it reaches the table.
const ListKeys kListKeys[] = {
    {"acl", IETF_ACL_NS, {"acl-type", "acl-name"}},
    {"ace", IETF_ACL_NS, {"rule-name", nullptr}},
    {"access", ZARVIK_IPV4_ACL_CFG_NS, {"access-list-name", nullptr}},
    {"access", ZARVIK_IPV6_ACL_CFG_NS, {"name", nullptr}},
    {"access", ZARVIK_ES_ACL_CFG_NS, {"name", nullptr}},
    {"access-list-entry", ZARVIK_IPV4_ACL_CFG_NS, {"sequence-number", nullptr}},
    {"access-list-entry", ZARVIK_IPV6_ACL_CFG_NS, {"sequence-number", nullptr}},
    {"access-list-entry", ZARVIK_ES_ACL_CFG_NS, {"sequence-number", nullptr}},
    // The operational lists an operational read maps to.
    {"access", ZARVIK_IPV4_ACL_OPER_NS, {"access-list-name", nullptr}},
    {"access-list-sequence", ZARVIK_IPV4_ACL_OPER_NS, {"sequence-number", nullptr}},
    {"access", ZARVIK_IPV6_ACL_OPER_NS, {"access-list-name", nullptr}},
    {"access-list-sequence", ZARVIK_IPV6_ACL_OPER_NS, {"sequence-number", nullptr}},
    {"acl", ZARVIK_ES_ACL_OPER_NS, {"name", nullptr}},
    {"acl-sequence-number", ZARVIK_ES_ACL_OPER_NS, {"sequence-number", nullptr}},
};

}  // namespace

// Returns a pointer into the static table, which the caller must not free, or null when tag and
// namespace together match no row.
const ListKeys *list_keys(const char *tag, const char *ns) {
    // Every keyed list's tag begins with 'a'.
    if (!tag || !ns || tag[0] != 'a') return nullptr;
    for (const ListKeys &k : kListKeys)
        if (std::strcmp(tag, k.list) == 0 && std::strcmp(ns, k.ns) == 0) return &k;
    return nullptr;
}

std::string output_xml(vmk_datatree *out) {
    std::string s;
    if (!out) return s;
    {
        // The inner block ends the sink's life before s is returned, so anything its destructor
        // still does to s happens first.
        xml::Sink o(s);
        xml::emit_roots(o, xml::TreeView{&out->tree.root()});
    }
    return s;
}

// Walks the same tree view as output_xml but sends the text to a stream. A null tree writes
// nothing and counts as success with 0; otherwise the result is what finish reports.
int write_output_xml(vmk_datatree *out, std::FILE *to) {
    if (!out) return 0;
    xml::Sink o(to);
    xml::emit_roots(o, xml::TreeView{&out->tree.root()});
    return o.finish();
}

}  // namespace vmk::testing
