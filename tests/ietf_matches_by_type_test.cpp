// A match that the native model of its access list's type cannot carry: an
// edit that adds it is refused at that node (status 54, one error line, the
// error path), the adds before it stay and the rest of the entry is not
// mapped; reads, deletes and lists of other types map nothing for it, as
// every handler that selects its native model by the type does.
#include <string>
#include <vector>

#include "host_run.h"
#include "map_test.h"

namespace {

using namespace ymaptest;

struct Foreign {
    const char *type;
    const char *tag;
    std::string xml;
};

std::string prefix(const char *tag, const char *value) {
    return std::string("<") + tag + ">" + value + "</" + tag + ">";
}

// Every match that some type's model has no counterpart for.
std::vector<Foreign> foreign_matches() {
    const char *v6[] = {"source-ipv6-network", "destination-ipv6-network"};
    const char *v4[] = {"source-ipv4-network", "destination-ipv4-network"};
    const char *mac[] = {"source-mac-address", "destination-mac-address",
                         "source-mac-address-mask", "destination-mac-address-mask"};
    std::vector<Foreign> f;
    for (const char *t : v6) {
        f.push_back({"ipv4-acl", t, prefix(t, "2001:db8::/32")});
        f.push_back({"eth-acl", t, prefix(t, "2001:db8::/32")});
    }
    for (const char *t : v4) {
        f.push_back({"ipv6-acl", t, prefix(t, "10.0.0.0/8")});
        f.push_back({"eth-acl", t, prefix(t, "10.0.0.0/8")});
    }
    for (const char *t : mac) {
        f.push_back({"ipv4-acl", t, prefix(t, "00:11:22:33:44:55")});
        f.push_back({"ipv6-acl", t, prefix(t, "00:11:22:33:44:55")});
    }
    f.push_back({"eth-acl", "dscp", "<dscp>10</dscp>"});
    f.push_back({"eth-acl", "protocol", "<protocol>6</protocol>"});
    f.push_back({"eth-acl", "source-port-range",
                 "<source-port-range><lower-port>80</lower-port></source-port-range>"});
    f.push_back({"eth-acl", "destination-port-range",
                 "<destination-port-range><lower-port>1</lower-port><upper-port>9</upper-port>"
                 "</destination-port-range>"});
    return f;
}

// A match of the type's own model before and after the foreign one.
struct Own {
    std::string before, after, before_path, after_path;
};
Own own_matches(const std::string &type) {
    if (type == "eth-acl")
        return {"<source-mac-address>00:11:22:33:44:55</source-mac-address>",
                "<destination-mac-address>00:11:22:33:44:66</destination-mac-address>",
                AEC + ENT + "/source-network/source-address",
                AEC + ENT + "/destination-network/destination-address"};
    const std::string &a = type == "ipv4-acl" ? A4C : A6C;
    return {"<protocol>17</protocol>", "<dscp>46</dscp>", a + ENT + "/protocol",
            a + ENT + (type == "ipv4-acl" ? "/dscp/dscp-min" : "/dscp")};
}

std::string entry(const std::string &type, const std::string &matches,
                  const std::string &ace_attrs = "") {
    return ietf(acl(type, "a",
                    "<access-list-entries><ace" + ace_attrs + "><rule-name>r1</rule-name><matches>" +
                        matches + "</matches><actions><deny/></actions></ace></access-list-entries>"));
}

bool called(const std::string &path) {
    for (const auto &c : vmk::testing::add_path_calls())
        if (c.path == path) return true;
    return false;
}

// Whether any add names a path of another model than the type's own.
bool only_own_model(const std::string &type) {
    const std::string root = type == "ipv4-acl"   ? "/ipv4-acl-and-prefix-list/"
                             : type == "ipv6-acl" ? "/ipv6-acl-and-prefix-list/"
                                                  : "/es-acl/";
    for (const auto &c : vmk::testing::add_path_calls())
        if (c.path.rfind(root, 0) != 0) return false;
    return true;
}

std::string grant_path(const std::string &type) {
    return (type == "ipv4-acl" ? A4C : type == "ipv6-acl" ? A6C : AEC) + ENT + "/grant";
}

class MatchesByType : public MapTest {};

TEST_F(MatchesByType, EditAddingAMatchTheModelCannotCarryIsRefusedAtThatNode) {
    // The operation that adds: inherited merge, the match's own, the entry's.
    struct Op {
        const char *on_match, *on_ace;
    } ops[] = {{"", ""}, {" nc:operation=\"create\"", ""}, {"", " nc:operation=\"replace\""}};
    for (const Foreign &f : foreign_matches()) {
        for (const Op &op : ops) {
            std::string m = f.xml;
            m.insert(1 + std::string(f.tag).size(), op.on_match);
            const Own own = own_matches(f.type);
            std::string what = std::string(f.type) + " " + m + op.on_ace;
            vmk::testing::reset();
            EXPECT_EQ(walk(entry(f.type, own.before + m + own.after, op.on_ace), 1),
                      YMAP_ERR_NOT_SUPPORTED)
                << what;
            EXPECT_EQ(error_texts(), (std::vector<std::string>{
                                         std::string("Match '") + f.tag +
                                         "' is not supported in an access list of type '" +
                                         f.type + "'."}))
                << what;
            EXPECT_EQ(vmk::testing::error_path_marks(), 1u) << what;
            // The error path ends at the refused match.
            ASSERT_EQ(vmk::testing::error_paths().size(), 1u) << what;
            const std::string &path = vmk::testing::error_paths()[0];
            const std::string tail = std::string("]/matches/") + f.tag;
            EXPECT_EQ(path.substr(path.size() - std::min(path.size(), tail.size())), tail)
                << what << ": " << path;
            // What came before stays; the walk of the entry ends there.
            EXPECT_TRUE(called(own.before_path)) << what;
            EXPECT_FALSE(called(own.after_path)) << what;
            EXPECT_FALSE(called(grant_path(f.type))) << what;
            EXPECT_TRUE(only_own_model(f.type)) << what;
            expect_balanced();
        }
    }
}

TEST_F(MatchesByType, ReadsDeletesAndOtherTypesStillMapNothingForIt) {
    struct Mode {
        const char *what;
        uint32_t kind;
        const char *attrs;  // on the match
        const char *type;   // nullptr: the foreign match's own row
    } modes[] = {
        {"configuration read", VMK_MAP_REQ_CONFIG_READ, "", nullptr},
        {"operational read", VMK_MAP_REQ_OPER_READ, "", nullptr},
        {"delete", 1, " nc:operation=\"delete\"", nullptr},
        {"remove", 1, " nc:operation=\"remove\"", nullptr},
        {"a type no model has", 1, "", "mixed-acl"},
    };
    for (const Foreign &f : foreign_matches()) {
        for (const Mode &md : modes) {
            std::string m = f.xml;
            m.insert(1 + std::string(f.tag).size(), md.attrs);
            const char *type = md.type ? md.type : f.type;
            std::string what = std::string(md.what) + ": " + type + " " + m;
            vmk::testing::reset();
            EXPECT_EQ(walk(entry(type, m), md.kind), EOK) << what;
            EXPECT_TRUE(error_texts().empty()) << what;
            EXPECT_EQ(vmk::testing::error_path_marks(), 0u) << what;
            if (md.type) {
                EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << what;
            } else {
                EXPECT_TRUE(only_own_model(f.type)) << what;
            }
        }
    }
}

// The port leaves select by type too: called on their own under an
// Ethernet-services list, an add is refused and a delete is not.
TEST_F(MatchesByType, PortLeavesOfAnEthernetListRefuseAnAdd) {
    const char *ports[] = {"sourceportrange_lowerport", "sourceportrange_upperport",
                           "destinationportrange_lowerport", "destinationportrange_upperport"};
    for (const char *p : ports) {
        for (bool del : {false, true}) {
            std::string tag = std::string(p).find("upper") != std::string::npos ? "upper-port"
                                                                                 : "lower-port";
            std::string leaf = "<" + tag + (del ? " nc:operation=\"delete\"" : "") + ">80</" + tag + ">";
            vmk::testing::reset();
            session = std::make_unique<vmk::testing::Session>(1);
            session->set_trace(true);
            req = tree(ietf("<acl><acl-type>eth-acl</acl-type><acl-name>a</acl-name>" + leaf + "</acl>"),
                       true);
            vmk_map_add_to_node_hierarchy(session->ctx(), req->root(), VMK_MAP_HIER_CONTAINER);
            vmk_datatree_node *e = find(req->root(), "acl");
            vmk_map_add_to_node_hierarchy(session->ctx(), e, VMK_MAP_HIER_LIST_ENTRY);
            auto h = fn<walk_fn>((std::string("ymap_iq_ietf_access_control_list_ietfaccesscontrollist_"
                                              "leaf_lvla_accesslists_") + p)
                                     .c_str());
            std::string what = std::string(p) + (del ? " delete" : " merge");
            EXPECT_EQ(h(session->ctx(), &e->children[2], session->out()),
                      del ? EOK : YMAP_ERR_NOT_SUPPORTED)
                << what;
            EXPECT_EQ(error_texts().size(), del ? 0u : 1u) << what;
            EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << what;
        }
    }
}

// The leaves no model carries keep their status without an error line.
TEST_F(MatchesByType, LeavesNoModelCarriesAreRefusedWithoutALine) {
    for (const char *m : {"<flow-label>7</flow-label>", "<input-interface>eth0</input-interface>"}) {
        vmk::testing::reset();
        EXPECT_EQ(walk(entry("ipv6-acl", m), 1), YMAP_ERR_NOT_SUPPORTED) << m;
        EXPECT_TRUE(error_texts().empty()) << m;
    }
}

// Through the host: the request fails with 54 and the edit callback does
// not run.
class MatchesByTypeHost : public HostRun {};

TEST_F(MatchesByTypeHost, RefusedMatchFailsTheEditBeforeTheCallback) {
    std::string p = file("mixed.xml", entry("ipv4-acl",
                                            "<source-ipv6-network>2001:db8::/32</source-ipv6-network>"
                                            "<protocol>6</protocol>"));
    Result r = run("--trace " + p);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(last_line(r.err), "status: 0x00000036 YMAP_ERR_NOT_SUPPORTED");
    EXPECT_NE(r.err.find("Match 'source-ipv6-network' is not supported in an access list of type "
                         "'ipv4-acl'."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("ymap_process_edit_config_operations_cb"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("<protocol>"), std::string::npos) << r.out;
}

}  // namespace
