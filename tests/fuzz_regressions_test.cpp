// Replays the fuzz corpus (fuzz/corpus/<target>/: the seeds and every input
// that once made a target fail) through the same decoding and checks as the
// fuzz targets, so both test presets keep catching what the fuzzers found
// without clang.  A target whose entry point the plug-in does not export
// yet is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../fuzz/fuzz_edit.h"
#include "../fuzz/fuzz_tree.h"
#include "plugin.h"

namespace {

// One row of targets.txt, in column order. The ns field holds the name of a namespace macro, not
// the namespace itself; ns_of turns it into one.
struct Target {
    std::string name, source, entry, ns;
};

// A file that cannot be opened gives an empty list, which the test refuses.
std::vector<Target> targets() {
    std::vector<Target> v;
    std::ifstream in(std::string(YMAP_SOURCE_DIR) + "/fuzz/targets.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        Target t;
        // Columns are split at white space. A row that is too short leaves its last fields empty,
        // and an empty ns then fails in the test.
        f >> t.name >> t.source >> t.entry >> t.ns;
        v.push_back(t);
    }
    return v;
}

// Macro names do not exist at run time, so the table pairs each with its value. A target using
// another namespace needs a row here, else it gets null and the test stops.
const char *ns_of(const std::string &macro) {
    static const std::pair<const char *, const char *> kNs[] = {
        {"IETF_ACL_NS", IETF_ACL_NS},
        {"ZARVIK_IPV4_ACL_CFG_NS", ZARVIK_IPV4_ACL_CFG_NS},
        {"ZARVIK_IPV4_ACL_OPER_NS", ZARVIK_IPV4_ACL_OPER_NS},
        {"ZARVIK_IPV6_ACL_CFG_NS", ZARVIK_IPV6_ACL_CFG_NS},
        {"ZARVIK_IPV6_ACL_OPER_NS", ZARVIK_IPV6_ACL_OPER_NS},
        {"ZARVIK_ES_ACL_CFG_NS", ZARVIK_ES_ACL_CFG_NS},
        {"ZARVIK_ES_ACL_OPER_NS", ZARVIK_ES_ACL_OPER_NS},
    };
    for (auto &[m, ns] : kNs)
        if (macro == m) return ns;
    return nullptr;
}

std::string read(const std::filesystem::path &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FuzzCorpus : public ::testing::Test {
protected:
    void SetUp() override { vmk::testing::reset(); }
};

TEST_F(FuzzCorpus, EveryInputPassesTheTargetsChecks) {
    auto all = targets();
    ASSERT_FALSE(all.empty());
    size_t replayed = 0;
    for (const Target &t : all) {
        void *entry = ymaptest::symbol(t.entry.c_str());
        const char *ns = ns_of(t.ns);
        // Checked before the skip below, so a wrong namespace column fails even for an entry point
        // that is not exported.
        ASSERT_NE(ns, nullptr) << t.name;
        std::filesystem::path dir = std::filesystem::path(YMAP_SOURCE_DIR) / "fuzz/corpus" / t.name;
        if (!entry || !std::filesystem::is_directory(dir)) continue;
        const bag_descriptor *desc[3] = {};
        // The source column alone decides which signature the entry point is cast to; a wrong one
        // would call it with the wrong arguments.
        bool edit = t.source == "fuzz_edit.cpp";
        if (edit)
            for (unsigned m = 0; m < 3; ++m)
                desc[m] = static_cast<const bag_descriptor *>(
                    ymaptest::symbol(ymapfuzz::edit_models()[m].descriptor));
        for (const auto &f : std::filesystem::directory_iterator(dir)) {
            std::string data = read(f.path());
            // Points into data, which must outlive the run; the size goes along because an input
            // may hold zero bytes.
            auto *p = reinterpret_cast<const uint8_t *>(data.data());
            const char *broken =
                edit ? ymapfuzz::run_edit(reinterpret_cast<ymapfuzz::edit_fn>(entry), desc, ns, p,
                                          data.size())
                     : ymapfuzz::run_walk(reinterpret_cast<ymapfuzz::walk_fn>(entry), ns, p,
                                          data.size());
            // The result is null when all checks held, else the text of the broken one. It is
            // streamed only on failure, when it is not null.
            EXPECT_EQ(broken, nullptr) << f.path() << ": " << broken;
            ++replayed;
        }
    }
    // Fails when every target was skipped or had an empty corpus, which would otherwise pass
    // without testing anything.
    EXPECT_GT(replayed, 0u);
}

}  // namespace
