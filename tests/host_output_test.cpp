// What vmk-map prints: list entries with their keys first, so that a
// read-back goes back in as an edit.
#include <regex>
#include <string>

#include "host_run.h"
#include "vmk/zarvik_ns.h"

namespace {

using namespace ymaptest;

class HostOutput : public HostRun {};

// How many entries of the list print the key leaves right after their
// start tag, in that order, and how many entries there are.
std::pair<size_t, size_t> keys_lead(const std::string &xml, const std::string &list,
                                    const std::string &keys) {
    auto count = [&](const std::string &re) {
        std::regex r(re);
        return static_cast<size_t>(
            std::distance(std::sregex_iterator(xml.begin(), xml.end(), r), std::sregex_iterator()));
    };
    const std::string open = "<" + list + "( [^>]*)?>\n";
    return {count(open + keys), count(open)};
}

// A configuration read-back, fed back as an edit, is taken as it is: the
// printed entries name their keys first in key order, in the IETF tree and
// in the native tree the edit prints.
TEST_F(HostOutput, ConfigReadBackGoesBackInAsAnEdit) {
    struct Case {
        const char *example;
        const char *native_list_key;
    };
    const Case cases[] = {
        {"ipv4-config.xml", "access-list-name"},
        {"ipv6-config.xml", "name"},
        {"eth-config.xml", "name"},
    };
    auto leaf = [&](const std::string &tag) { return "\\s*<" + tag + "[ >][^\n]*\n"; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.example);
        Result read = run("--kind get-config " YMAP_SOURCE_DIR "/examples/" + std::string(c.example));
        ASSERT_EQ(read.exit_code, 0) << read.err;
        auto acl = keys_lead(read.out, "acl", leaf("acl-type") + leaf("acl-name"));
        EXPECT_GT(acl.second, 0u);
        EXPECT_EQ(acl.first, acl.second) << read.out;
        auto ace = keys_lead(read.out, "ace", leaf("rule-name"));
        EXPECT_GT(ace.second, 0u);
        EXPECT_EQ(ace.first, ace.second) << read.out;

        Result edit = run("--kind edit-config " + file("back.xml", read.out));
        EXPECT_EQ(edit.exit_code, 0) << edit.err;
        EXPECT_EQ(last_line(edit.err), "status: 0x00000000 EOK");
        auto access = keys_lead(edit.out, "access", leaf(c.native_list_key));
        EXPECT_EQ(access.first, acl.second) << edit.out;
        EXPECT_EQ(access.second, acl.second);
        auto entry = keys_lead(edit.out, "access-list-entry", leaf("sequence-number"));
        EXPECT_EQ(entry.first, ace.second) << edit.out;
        EXPECT_EQ(entry.second, ace.second);
    }
}

}  // namespace
