// Text form of the assembled output tree.
#include <string>

#include "state.h"
#include "vmk/zarvik_ns.h"

namespace vmk::testing {

namespace {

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

void escape(std::string &o, const std::string &t) {
    for (char c : t) {
        switch (c) {
        case '<': o += "&lt;"; break;
        case '>': o += "&gt;"; break;
        case '&': o += "&amp;"; break;
        case '"': o += "&quot;"; break;
        default: o += c;
        }
    }
}

bool has_op(const OutNode &n) {
    if (n.op) return true;
    for (auto &c : n.children)
        if (has_op(*c)) return true;
    return false;
}

void emit(std::string &o, const OutNode &n, int depth, const std::string &parent_ns) {
    o.append(static_cast<size_t>(depth) * 2, ' ');
    o += '<';
    o += n.tag;
    if (n.ns != parent_ns) {
        o += " xmlns=\"";
        escape(o, n.ns);
        o += '"';
    }
    if (depth == 0 && has_op(n)) o += " xmlns:nc=\"" NETCONF_BASE_NS "\"";
    if (n.op) {
        o += " nc:operation=\"";
        o += op_name(*n.op);
        o += '"';
    }
    if (n.children.empty()) {
        if (n.value) {
            o += '>';
            escape(o, *n.value);
            o += "</" + n.tag + ">\n";
        } else {
            o += "/>\n";
        }
        return;
    }
    o += ">\n";
    if (n.value) {
        o.append(static_cast<size_t>(depth + 1) * 2, ' ');
        escape(o, *n.value);
        o += '\n';
    }
    for (auto &c : n.children) emit(o, *c, depth + 1, n.ns);
    o.append(static_cast<size_t>(depth) * 2, ' ');
    o += "</" + n.tag + ">\n";
}

}  // namespace

const char *operation_name(uint32_t op) { return op_name(op); }

std::string output_xml(vmk_datatree *out) {
    std::string o;
    if (!out) return o;
    for (auto &c : out->root.children) emit(o, *c, 0, "");
    return o;
}

}  // namespace vmk::testing
