// Fixtures for tests that walk native Ethernet-services trees
// (configuration and operational) through the plug-in's exported root
// walkers.
#ifndef YMAP_NATIVE_ES_TEST_H
#define YMAP_NATIVE_ES_TEST_H

#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "native_test.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

inline const std::string kEsCfgPrefix = "ymap_qi_ietf_access_control_list_zarviktavqmesaclcfg_";
inline const std::string kEsOperPrefix = "ymap_qi_ietf_access_control_list_zarviktavqmesacloper_";
inline const std::string kEsAce = "/access-lists/acl/access-list-entries/ace";
inline const std::string kEsCfgAccess = "/es-acl/accesses/access";
inline const std::string kEsCfgEntry = kEsCfgAccess + "/access-list-entries/access-list-entry";
inline const std::string kEsOperAcl = "/es-acl/active/list/acls/acl";
inline const std::string kEsOperEntry = kEsOperAcl + "/acl-sequence-numbers/acl-sequence-number";

inline std::string escfg(const std::string &body) {
    return "<es-acl xmlns=\"" ZARVIK_ES_ACL_CFG_NS "\" xmlns:nc=\"" NETCONF_BASE_NS "\">" + body +
           "</es-acl>";
}
inline std::string esoper(const std::string &body) {
    return "<es-acl xmlns=\"" ZARVIK_ES_ACL_OPER_NS "\" xmlns:nc=\"" NETCONF_BASE_NS "\">" + body +
           "</es-acl>";
}

// Configuration: one access list, its name first, holding the entries.
inline std::string es_access(const std::string &name, const std::string &entries,
                             const std::string &attrs = "") {
    return "<accesses><access" + attrs + "><name>" + name + "</name><access-list-entries>" +
           entries + "</access-list-entries></access></accesses>";
}
inline std::string es_entry(const std::string &inner, const std::string &attrs = "") {
    return "<access-list-entry" + attrs + ">" + inner + "</access-list-entry>";
}

// Operational: "active/list/acls" holding the given "acl" entries.
inline std::string es_acls(const std::string &acls) {
    return "<active><list><acls>" + acls + "</acls></list></active>";
}
inline std::string es_acl(const std::string &name, const std::string &entries) {
    return "<acl><name>" + name + "</name><acl-sequence-numbers>" + entries +
           "</acl-sequence-numbers></acl>";
}
inline std::string es_seq(const std::string &inner) {
    return "<acl-sequence-number>" + inner + "</acl-sequence-number>";
}

class NativeEsCfgTest : public NativeTest {
protected:
    NativeEsCfgTest() : NativeTest(kEsCfgPrefix, "lvla_esacl") {}
};

class NativeEsOperTest : public NativeTest {
protected:
    NativeEsOperTest() : NativeTest(kEsOperPrefix, "lvla_esacl") {}
    uint32_t walk_oper(const std::string &xml) { return walk(xml, VMK_MAP_REQ_OPER_READ); }
};

// "+tag@level" for a registration, "-tag" for its removal.
inline std::vector<std::string> hierarchy_tags() {
    std::vector<std::string> h;
    for (const auto &e : vmk::testing::hierarchy_events())
        h.push_back((e.add ? "+" : "-") + std::string(e.node->tag) +
                    (e.add ? (e.level == VMK_MAP_HIER_LIST_ENTRY ? "@2" : "@1") : ""));
    return h;
}

// Walkers and leaf wrappers below the root ("esacl") are file-local: no
// symbol under their names.
inline void expect_local(const std::string &prefix, const std::vector<std::string> &tails) {
    for (const auto &t : tails) {
        if (t == "esacl") continue;
        EXPECT_EQ(symbol((prefix + "lvla_" + t).c_str()), nullptr) << t;
    }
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

}  // namespace ymaptest

#endif
