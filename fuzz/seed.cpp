// Writes seed inputs for the walker fuzz targets from XML requests and data
// trees:
//   ymap_fuzz_seed CORPUS_DIR FILE.xml...
//   ymap_fuzz_seed --edit CORPUS_DIR FILE.xml...
// Each file lands in CORPUS_DIR/<target>, the target whose entry point its
// root's namespace selects, as one input per request kind (its own kind,
// from a first line "<?vmk-map --kind K?>", the reads and an edit), in the
// byte layout that fuzz_tree.h decodes.  With --edit each file is a native
// edit tree (root: the model root) for the edit-callback target, written
// once per database state: no list stored, the list's path without items,
// and two stored entries of the list.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "fuzz_edit.h"
#include "fuzz_tree.h"
#include "xml_tree.h"

namespace {

uint32_t kind_of(const std::string &text, bool &given) {
    std::smatch m;
    static const std::regex pi(R"(<\?vmk-map[^?]*--kind\s+([a-z0-9-]+))");
    given = std::regex_search(text, m, pi);
    if (!given) return 1;
    std::string k = m[1];
    if (k == "get-config") return VMK_MAP_REQ_CONFIG_READ;
    if (k == "get") return VMK_MAP_REQ_OPER_READ;
    if (k == "edit-config") return 1;
    return static_cast<uint32_t>(std::stoul(k, nullptr, 0));
}

struct Home {
    const char *ns;
    const char *target;
};
const Home kHomes[] = {
    {IETF_ACL_NS, "ietf_request"},          {ZARVIK_IPV4_ACL_CFG_NS, "ipv4_cfg"},
    {ZARVIK_IPV4_ACL_OPER_NS, "ipv4_oper"}, {ZARVIK_IPV6_ACL_CFG_NS, "ipv6_cfg"},
    {ZARVIK_IPV6_ACL_OPER_NS, "ipv6_oper"}, {ZARVIK_ES_ACL_CFG_NS, "es_cfg"},
    {ZARVIK_ES_ACL_OPER_NS, "es_oper"},
};

}  // namespace

int edit_seeds(const std::string &dir, int argc, char **argv) {
    for (int i = 0; i < argc; ++i) {
        std::string path = argv[i];
        vmkxml::Document doc;
        std::string err;
        vmkxml::Tree tree;
        if (!doc.parse_file(path, err) || !doc.build(true, tree, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        unsigned model = doc.root_tag() == "ipv6-acl-and-prefix-list" ? 1u
                         : doc.root_tag() == "es-acl"                 ? 2u
                                                                       : 0u;
        const char *mask = model == 2 ? "config_mask" : "ConfigurationMask";
        const char *grant = model == 0 ? "grant" : "Grant";
        const char *remark = model == 0 ? "remark" : "Remark";
        using ymapfuzz::StoredList;
        std::vector<std::vector<StoredList>> states = {
            {},
            {{"acl1", model, true, {}}},
            {{"acl1", model, false, {{"10", "r1", {{mask, "1"}, {grant, "1"}}},
                                     {"20", "r2", {{mask, "0xffffffff"}, {remark, "text"}}}}}}};
        std::string stem = path.substr(path.rfind('/') + 1);
        stem = stem.substr(0, stem.rfind('.'));
        vmk_datatree_node top{};
        top.flags = VMK_DATATREE_FLAG_VALID | VMK_DATATREE_FLAG_HAS_CHILDREN;
        top.children = tree.root();
        top.child_count = 1;
        for (size_t st = 0; st < states.size(); ++st) {
            ymapfuzz::Writer w{{}, ymapfuzz::all_tags(), ZARVIK_IPV4_ACL_CFG_NS};
            w.request(1, st == 0 ? ymapfuzz::kSetAllLines : 0);
            ymapfuzz::write_lists(w, states[st]);
            w.node(top);
            std::ofstream(dir + "/edit_cb/" + stem + "-db" + std::to_string(st),
                          std::ios::binary)
                << w.out;
        }
    }
    return 0;
}

int main(int argc, char **argv) {
    if (argc >= 3 && std::string(argv[1]) == "--edit")
        return edit_seeds(argv[2], argc - 3, argv + 3);
    if (argc < 3) {
        std::fprintf(stderr, "usage: ymap_fuzz_seed [--edit] CORPUS_DIR FILE.xml...\n");
        return 2;
    }
    std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string path = argv[i];
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        vmkxml::Document doc;
        std::string err;
        if (!doc.parse_string(text, path, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        bool given = false;
        uint32_t own = kind_of(text, given);
        std::string ns = doc.root_ns();
        const char *target = nullptr;
        for (const Home &h : kHomes)
            if (ns == h.ns) target = h.target;
        if (!target) {
            std::fprintf(stderr, "%s: no fuzz target for namespace '%s'\n", path.c_str(), ns.c_str());
            return 1;
        }
        std::string stem = path.substr(path.rfind('/') + 1);
        stem = stem.substr(0, stem.rfind('.'));
        std::set<uint32_t> done;
        bool first = true;
        for (uint32_t kind : {own, 0u, 10u, 1u, 5u}) {
            if (!done.insert(kind).second) continue;
            vmkxml::Tree tree;
            bool edit = kind != VMK_MAP_REQ_CONFIG_READ && kind != VMK_MAP_REQ_OPER_READ;
            // A document builds one tree: each kind reads the text again.
            vmkxml::Document again;
            if (!again.parse_string(text, path, err) || !again.build(edit, tree, err)) {
                std::fprintf(stderr, "%s\n", err.c_str());
                return 1;
            }
            ymapfuzz::Writer w{{}, ymapfuzz::all_tags(), ns.c_str()};
            w.request(kind, first ? ymapfuzz::kSetAllLines : 0);
            w.node(*tree.root());
            std::string out = dir + "/" + target + "/" + stem + "-k" + std::to_string(kind);
            std::ofstream(out, std::ios::binary) << w.out;
            first = false;
        }
    }
    return 0;
}
