// Loads the built plug-in as the framework does (dlopen, dlsym by exported
// name) and gives tests and benchmarks short ways to run it.
#ifndef YMAP_TEST_PLUGIN_H
#define YMAP_TEST_PLUGIN_H

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "vmk/testing.h"
#include "vmk/vmk.h"
#include "xml_tree.h"

namespace ymaptest {

using walk_fn = uint32_t (*)(vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *);
using cont_fn = uint32_t (*)(vmk_map_ctx *, vmk_datatree_node *, uint32_t, vmk_datatree *);

inline constexpr const char *kIetfRoot =
    "ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists";

inline void *plugin() {
    static void *h = [] {
        void *p = dlopen(YMAP_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!p) {
            std::fprintf(stderr, "cannot load %s: %s\n", YMAP_PLUGIN_PATH, dlerror());
            std::abort();
        }
        return p;
    }();
    return h;
}

// Address of an exported name, or nullptr.
inline void *symbol(const char *name) { return dlsym(plugin(), name); }

template <class F>
F fn(const char *name) {
    void *p = symbol(name);
    if (!p) {
        std::fprintf(stderr, "plug-in does not export %s\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(p);
}

// Every name the built plug-in exports (defined dynamic symbols) that
// begins with head, read from the library file's dynamic symbol table.
inline std::set<std::string> exported_names(const std::string &head) {
    std::set<std::string> names;
    int fd = open(YMAP_PLUGIN_PATH, O_RDONLY);
    if (fd < 0) return names;
    struct stat st {};
    fstat(fd, &st);
    void *map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return names;
    const auto *base = static_cast<const unsigned char *>(map);
    const auto *eh = reinterpret_cast<const Elf64_Ehdr *>(base);
    const auto *sh = reinterpret_cast<const Elf64_Shdr *>(base + eh->e_shoff);
    for (unsigned i = 0; i < eh->e_shnum; ++i) {
        if (sh[i].sh_type != SHT_DYNSYM) continue;
        const char *strtab = reinterpret_cast<const char *>(base + sh[sh[i].sh_link].sh_offset);
        const auto *sym = reinterpret_cast<const Elf64_Sym *>(base + sh[i].sh_offset);
        for (size_t k = 0; k < sh[i].sh_size / sizeof(Elf64_Sym); ++k) {
            if (sym[k].st_shndx == SHN_UNDEF) continue;
            std::string n = strtab + sym[k].st_name;
            if (n.rfind(head, 0) == 0 || n.rfind("__" + head, 0) == 0) names.insert(n);
        }
    }
    munmap(map, static_cast<size_t>(st.st_size));
    return names;
}


// A request tree parsed from XML; aborts on XML errors (tests write valid XML).
inline std::unique_ptr<vmkxml::Tree> tree(const std::string &xml, bool edit) {
    auto t = std::make_unique<vmkxml::Tree>();
    std::string err;
    if (!vmkxml::load_string(xml, edit, *t, err)) {
        std::fprintf(stderr, "bad test XML: %s\n", err.c_str());
        std::abort();
    }
    return t;
}

// Children of a node by tag path ("acl/access-list-entries/ace"); first match.
inline vmk_datatree_node *find(vmk_datatree_node *n, const std::string &path) {
    size_t i = 0;
    while (n && i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string seg = path.substr(i, j - i);
        vmk_datatree_node *next = nullptr;
        if (n->flags & VMK_DATATREE_FLAG_HAS_CHILDREN)
            for (uint32_t c = 0; c < n->child_count && !next; ++c)
                if (n->children[c].tag && seg == n->children[c].tag) next = &n->children[c];
        n = next;
        i = j + 1;
    }
    return n;
}

// The add-path calls as vmk-map --format calls prints them.
inline std::vector<std::string> call_lines() {
    std::vector<std::string> v;
    for (const auto &c : vmk::testing::add_path_calls()) {
        std::string l = c.path + "\t" + (c.value ? *c.value : "-") + "\t" +
                        (c.op ? vmk::testing::operation_name(*c.op) : "-") + "\t" +
                        std::to_string(c.is_list);
        v.push_back(l);
    }
    return v;
}

inline std::vector<std::string> call_paths() {
    std::vector<std::string> v;
    for (const auto &c : vmk::testing::add_path_calls()) v.push_back(c.path);
    return v;
}

// Trace-buffer texts after "ctx=0x...," (the part a test can predict),
// each prefixed with the level and function: "TRC name Start".
inline std::vector<std::string> trace_texts() {
    std::vector<std::string> v;
    for (const auto &t : vmk::testing::trace_lines()) {
        const std::string &s = t.text;
        size_t lvl = s.find(": ") + 2;
        size_t fn = s.find(": ", lvl) + 2;
        size_t colon = s.find(':', fn);
        size_t comma = s.find(',', colon);
        v.push_back(s.substr(lvl, 3) + " " + s.substr(fn, colon - fn) + " " + s.substr(comma + 1));
    }
    return v;
}

// Error-level debug-log and trace texts, without prefixes.
inline std::vector<std::string> error_texts() {
    std::vector<std::string> v;
    for (const auto &t : vmk::testing::trace_lines()) {
        if (t.text.find(": ERR: ") == std::string::npos) continue;
        v.push_back(t.text.substr(t.text.find(',') + 1));
    }
    return v;
}

}  // namespace ymaptest

#endif
