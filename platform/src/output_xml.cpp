// Text form of the assembled output tree.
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

std::string output_xml(vmk_datatree *out) {
    std::string s;
    if (!out) return s;
    {
        xml::Sink o(s);
        xml::emit_roots(o, xml::TreeView{&out->tree.root()});
    }
    return s;
}

void write_output_xml(vmk_datatree *out, std::FILE *to) {
    if (!out) return;
    xml::Sink o(to);
    xml::emit_roots(o, xml::TreeView{&out->tree.root()});
}

}  // namespace vmk::testing
