#include "host.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "edit_stage.h"
#include "vmk/testing.h"
#include "vmk/zarvik_ns.h"
#include "xml_tree.h"

namespace vmkhost {

namespace {

using walk_fn = uint32_t (*)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);

struct Root {
    const char *tag;
    const char *ns;
    const char *entry;
    bool oper;
};

const Root kRoots[] = {
    {"access-lists", IETF_ACL_NS, "ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists", false},
    {"ipv4-acl-and-prefix-list", ZARVIK_IPV4_ACL_CFG_NS,
     "ymap_qi_ietf_access_control_list_zarviktavqmipv4aclcfg_lvla_ipv4aclandprefixlist", false},
    {"ipv4-acl-and-prefix-list", ZARVIK_IPV4_ACL_OPER_NS,
     "ymap_qi_ietf_access_control_list_zarviktavqmipv4acloper_lvla_ipv4aclandprefixlist", true},
    {"ipv6-acl-and-prefix-list", ZARVIK_IPV6_ACL_CFG_NS,
     "ymap_qi_ietf_access_control_list_zarviktavqmipv6aclcfg_lvla_ipv6aclandprefixlist", false},
    {"ipv6-acl-and-prefix-list", ZARVIK_IPV6_ACL_OPER_NS,
     "ymap_qi_ietf_access_control_list_zarviktavqmipv6acloper_lvla_ipv6aclandprefixlist", true},
    {"es-acl", ZARVIK_ES_ACL_CFG_NS, "ymap_qi_ietf_access_control_list_zarviktavqmesaclcfg_lvla_esacl", false},
    {"es-acl", ZARVIK_ES_ACL_OPER_NS, "ymap_qi_ietf_access_control_list_zarviktavqmesacloper_lvla_esacl", true},
};

const char *op_text(const std::optional<uint32_t> &op) {
    return op ? vmk::testing::operation_name(*op) : "-";
}

// 0, or the error number of the first line that could not be written.
int print_calls() {
    int err = 0;
    for (const auto &c : vmk::testing::add_path_calls())
        if (std::printf("%s\t%s\t%s\t%u\t%s\n", c.path.c_str(), c.value ? c.value->c_str() : "-",
                        op_text(c.op), c.is_list, c.ns.empty() ? "-" : c.ns.c_str()) < 0 &&
            !err)
            err = errno;
    return err;
}

// "1 entry on the node hierarchy and 2 entries on the itree stack".
std::string left_behind(size_t hierarchy, size_t itree) {
    std::string s;
    auto add = [&s](size_t n, const char *where) {
        if (n == 0) return;
        if (!s.empty()) s += " and ";
        s += std::to_string(n) + (n == 1 ? " entry on the " : " entries on the ") + where;
    };
    add(hierarchy, "node hierarchy");
    add(itree, "itree stack");
    return s;
}

bool is_edit(uint32_t kind) { return kind != VMK_MAP_REQ_CONFIG_READ && kind != VMK_MAP_REQ_OPER_READ; }

}  // namespace

int run(const Options &opt, const std::string &file) {
    vmkxml::Document doc;
    std::string err;
    bool parsed = doc.parse_file(file, err);
    // Another module's part of a wrapper goes to its owner, not here.
    for (const vmkxml::Skipped &k : doc.skipped())
        std::fprintf(stderr, "vmk-map: %s: skipped %s in namespace %s: not an access-list request\n",
                     vmkxml::at(file, k.line).c_str(), vmkxml::quoted(k.tag, "<", ">").c_str(),
                     vmkxml::quoted(k.ns).c_str());
    if (!parsed) {
        std::fprintf(stderr, "vmk-map: %s\n", err.c_str());
        return 2;
    }
    const Root *root = nullptr;
    for (const Root &r : kRoots)
        if (doc.root_tag() == r.tag && doc.root_ns() == r.ns) root = &r;
    if (!root) {
        const std::string ns = doc.root_ns().empty()
                                   ? "without a namespace"
                                   : "in namespace " + vmkxml::quoted(doc.root_ns());
        // NETCONF's wrappers written without their namespace (an easy slip
        // when only a prefix is declared) are not wrappers.
        const std::string tag = doc.root_tag();
        const std::string hint = vmkxml::is_wrapper_name(tag)
                                     ? "; NETCONF's <" + tag + "> is in namespace '" +
                                           NETCONF_BASE_NS + "'"
                                     : "";
        std::fprintf(stderr, "vmk-map: %s: unknown root element %s %s%s\n",
                     vmkxml::at(file, doc.root_line()).c_str(), vmkxml::quoted(tag).c_str(),
                     ns.c_str(), hint.c_str());
        return 2;
    }
    for (const vmkxml::Warning &w : doc.warnings())
        std::fprintf(stderr, "vmk-map: %s: %s\n", vmkxml::at(file, w.line).c_str(), w.text.c_str());
    bool ietf = root == &kRoots[0];
    // A filter says what to read; it is never an edit.
    const int filter = doc.filter_line();
    uint32_t kind = opt.kind;
    if (!opt.kind_given)
        kind = ietf ? (filter ? VMK_MAP_REQ_CONFIG_READ : 1u)
                    : (root->oper ? VMK_MAP_REQ_OPER_READ : VMK_MAP_REQ_CONFIG_READ);
    else if (filter && is_edit(kind)) {
        std::fprintf(stderr, "vmk-map: %s: a <filter> is a read, not an edit (--kind %s)\n",
                     vmkxml::at(file, filter).c_str(),
                     kind == 1 ? "edit-config" : std::to_string(kind).c_str());
        return 2;
    }
    vmkxml::Tree tree;
    if (!doc.build(is_edit(kind), tree, err)) {
        std::fprintf(stderr, "vmk-map: %s\n", err.c_str());
        return 2;
    }
    const std::string plugin_name = vmkxml::quoted_name(opt.plugin);
    void *lib = dlopen(opt.plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // The loader's reason begins with the path, which is said once; the
        // rest is said whole, since its end tells why.
        std::string why = dlerror();
        if (why.rfind(opt.plugin + ": ", 0) == 0) why.erase(0, opt.plugin.size() + 2);
        std::fprintf(stderr, "vmk-map: cannot load plug-in %s: %s\n", plugin_name.c_str(),
                     vmk::testing::escaped(why).c_str());
        return 2;
    }
    auto entry = reinterpret_cast<walk_fn>(dlsym(lib, root->entry));
    if (!entry) {
        std::fprintf(stderr, "vmk-map: plug-in %s has no entry point %s\n", plugin_name.c_str(),
                     root->entry);
        return 2;
    }
    vmk::testing::reset();
    std::vector<vmkxml::Warning> db_warnings;
    const bool stored = opt.db.empty() || load_stored_entries(lib, opt.db, err, db_warnings);
    for (const vmkxml::Warning &w : db_warnings)
        std::fprintf(stderr, "vmk-map: %s: %s\n", vmkxml::at(opt.db, w.line).c_str(),
                     w.text.c_str());
    if (!stored) {
        std::fprintf(stderr, "vmk-map: %s\n", err.c_str());
        return 2;
    }
    // Only what is printed is recorded.  The error level is always on: a
    // refusal says why; the trace level only with --log, so a large walk
    // formats no line it does not print.
    vmk::testing::record_only((opt.calls ? vmk::testing::kRecordCalls : 0u) |
                              vmk::testing::kRecordLogs |
                              (opt.trace ? vmk::testing::kRecordTraces : 0u));
    vmk::testing::Session session(kind);
    session.set_trace(opt.trace);
    session.set_log_levels(true, opt.log);
    uint32_t status = entry(session.ctx(), tree.root(), session.out());
    session.finish_walk();
    // A walk must leave the node hierarchy and the itree stack as it found
    // them.  Entries it left behind point into the request tree, whose
    // blocks the edit stage's trees reuse: the edit stage does not run.
    const size_t left_hierarchy = vmk::testing::hierarchy_depth(),
                 left_itree = vmk::testing::itree_depth();
    const size_t left = left_hierarchy + left_itree;
    const bool misordered = vmk::testing::hierarchy_unbalanced();
    // Nothing else reads the request tree after the walk.
    tree = vmkxml::Tree();
    // After an edit has been mapped the framework hands its native trees
    // to the edit callback.
    EditStage stage;
    bool edit_stage = ietf && is_edit(kind) && status == 0;
    bool skipped = edit_stage && left != 0;
    if (skipped) status = VMK_MAP_ERR_FAILED;
    bool edited = edit_stage && !skipped;
    if (edited && !stage.run(lib, session, status)) {
        std::fprintf(stderr, "vmk-map: plug-in %s has no ymap_process_edit_config_operations_cb\n",
                     plugin_name.c_str());
        return 2;
    }

    int write_error = opt.calls ? print_calls()
                      : edited  ? stage.write_xml(stdout)
                                : vmk::testing::write_output_xml(session.out(), stdout);
    if (std::fflush(stdout) != 0 && !write_error) write_error = errno ? errno : EIO;
    // Output that did not reach its file is lost: say so and fail; the lines
    // that tell what the plug-in did still follow.
    if (write_error)
        std::fprintf(stderr, "vmk-map: cannot write the output: %s\n", std::strerror(write_error));
    for (const auto &l : vmk::testing::log_lines()) std::fprintf(stderr, "%s\n", l.text.c_str());
    if (opt.trace)
        for (const auto &t : vmk::testing::trace_lines()) std::fprintf(stderr, "%s\n", t.text.c_str());
    if (skipped)
        std::fprintf(stderr, "vmk-map: the walk left behind %s; the edit stage is skipped\n",
                     left_behind(left_hierarchy, left_itree).c_str());
    else if (left != 0)
        std::fprintf(stderr, "vmk-map: warning: the walk left behind %s\n",
                     left_behind(left_hierarchy, left_itree).c_str());
    else if (misordered)
        std::fprintf(stderr, "vmk-map: warning: the walk left the node hierarchy unbalanced: a "
                             "remove named another node than the one on top\n");
    // The first mark is where the plug-in met the error; later ones are made
    // as it returns.  It is said whole, as a NETCONF error carries it, and on
    // one line: its control characters are escaped.
    for (const std::string &p : vmk::testing::error_paths())
        if (!p.empty()) {
            std::fprintf(stderr, "error-path: %s\n", vmk::testing::escaped(p).c_str());
            break;
        }
    const char *name = vmk::testing::status_name(status);
    std::fprintf(stderr, "status: 0x%08x%s%s\n", status, *name ? " " : "", name);
    return write_error ? 2 : status == 0 ? 0 : 1;
}

}  // namespace vmkhost
