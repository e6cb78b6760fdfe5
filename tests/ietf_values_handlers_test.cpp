// The "access-lists" container handler, the leaves mapped through target
// tables (dscp, protocol, deny, permit, acl-name), the port-range handlers
// with their operator rules, and whole entries of each ACL type.
#include <array>
#include <cstdio>
#include <cstring>

#include "map_test.h"

namespace {

using namespace ymaptest;

// Shared stem of the exported handler names. Tests add "cont_lvla_" or "leaf_lvla_" plus a tail
// and look the symbol up at run time, so a wrong tail shows as a failed lookup and not as a build
// error.
const std::string kMan = "ymap_iq_ietf_access_control_list_ietfaccesscontrollist_man_";

// Gives one expected call in the form call_lines() is compared with: four columns parted by tabs,
// where "-" stands for no value or no operation. For example line("/es-acl/accesses", "-", "-")
// yields the path, "-", "-" and "0".
std::string line(const std::string &path, const std::string &value, const std::string &op,
                 int is_list = 0) {
    return path + "\t" + value + "\t" + op + "\t" + std::to_string(is_list);
}

// Wraps match leaves into a full request with one list "a" holding one entry "r". The matches
// element is put in here, but actions is pasted as it comes, so a caller has to bring its own
// <actions> element; the empty default leaves that container out of the request.
std::string one_ace(const std::string &type, const std::string &matches,
                    const std::string &actions = "") {
    return ietf(acl(type, "a",
                    "<access-list-entries><ace><rule-name>r</rule-name><matches>" + matches +
                        "</matches>" + actions + "</ace></access-list-entries>"));
}

// Keeps the recorded calls whose line contains the given text, in recorded order. It lets a test
// walk a whole request and still compare just the calls of the handler it is about.
std::vector<std::string> calls_containing(const std::string &part) {
    std::vector<std::string> v;
    for (const auto &l : call_lines())
        if (l.find(part) != std::string::npos) v.push_back(l);
    return v;
}

// Fixture for calling a handler directly. No walker runs in that case, so the fixture has to set
// up by hand the session and the hierarchy that a walker would have provided.
class Values : public MapTest {
protected:
    // The acl entry registered as the walker holds it while its children
    // are mapped, so that the handlers find its type.
    void enter_acl(uint32_t kind, const char *type, const std::string &leaf_xml) {
        // Tracing is switched on before anything is called, because the tests also look for the
        // "Start" and "End" lines of the handlers.
        session = std::make_unique<vmk::testing::Session>(kind);
        session->set_trace(true);
        // A null type leaves <acl-type> out of the entry altogether, which is how a case gets an
        // access list of unknown type. The tested leaf is written after acl-name, and
        // RecordHandlers counts on it being last.
        std::string t = type ? std::string("<acl-type>") + type + "</acl-type>" : "";
        req = tree(ietf("<acl>" + t + "<acl-name>a</acl-name>" + leaf_xml + "</acl>"), !is_read(kind));
        // Root first, then the entry, in the order of a real walk. Nothing here takes the nodes
        // off again, so a test that calls this in a loop has to reset the framework before each
        // round.
        vmk_map_add_to_node_hierarchy(session->ctx(), req->root(), VMK_MAP_HIER_CONTAINER);
        vmk_map_add_to_node_hierarchy(session->ctx(), find(req->root(), "acl"), VMK_MAP_HIER_LIST_ENTRY);
    }
    // Calls one leaf handler by the end of its name, without the wrapper or the walker around it,
    // so the calls recorded afterwards are the handler's own.
    uint32_t call_leaf(const std::string &tail, vmk_datatree_node *leaf) {
        return fn<walk_fn>((kMan + "leaf_lvla_" + tail).c_str())(session->ctx(), leaf, session->out());
    }
};

// ---- access-lists ---------------------------------------------------------------

TEST_F(Values, AccessListsContainerAddsTheThreeAccessesContainers) {
    // The order counts, since the whole vector is compared: IPv4, Ethernet, then IPv6. None of the
    // three is a list, hence the default 0 in the last column.
    const std::vector<std::string> three = {
        line("/ipv4-acl-and-prefix-list/accesses", "-", "-"),
        line("/es-acl/accesses", "-", "-"),
        line("/ipv6-acl-and-prefix-list/accesses", "-", "-"),
    };
    struct {
        const char *what;
        uint32_t kind;
        int op;  // -1: none
        // Passed to the handler as an argument and not read from the tree: the request loaded
        // below stays the same empty one for each case.
        uint32_t child_count;
        // True for a childless configuration read and for a childless delete or remove. With
        // children present, the handler adds nothing and leaves the mapping to the walk below it.
        bool maps;
    } cases[] = {
        {"config read without children", VMK_MAP_REQ_CONFIG_READ, -1, 0, true},
        {"config read with children", VMK_MAP_REQ_CONFIG_READ, -1, 1, false},
        {"operational read", VMK_MAP_REQ_OPER_READ, -1, 0, false},
        {"delete without children", 1, VMK_DATATREE_OP_DELETE, 0, true},
        {"remove without children", 2, VMK_DATATREE_OP_REMOVE, 0, true},
        {"delete with children", 1, VMK_DATATREE_OP_DELETE, 1, false},
        {"merge without children", 1, VMK_DATATREE_OP_MERGE, 0, false},
    };
    auto handler = fn<cont_fn>((kMan + "cont_lvla_accesslists").c_str());
    for (const auto &c : cases) {
        vmk::testing::reset();
        load(ietf(""), c.kind);
        vmk_datatree_node *root = req->root();
        // Hides whatever operation loading has left on the root, so that a case with op -1 really
        // shows none. The operation and its flag are then set together.
        root->flags &= static_cast<uint8_t>(~VMK_DATATREE_FLAG_HAS_OP);
        if (c.op >= 0) {
            root->op = static_cast<uint32_t>(c.op);
            root->flags |= VMK_DATATREE_FLAG_HAS_OP;
        }
        // A case that maps nothing is still a success: the status is EOK throughout, and the
        // missing "Mapping done" line tells the two outcomes apart.
        EXPECT_EQ(handler(session->ctx(), root, c.child_count, session->out()), EOK) << c.what;
        EXPECT_EQ(call_lines(), c.maps ? three : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(traced("man_cont_lvla_accesslists", "Mapping done for this node"), c.maps) << c.what;
        EXPECT_TRUE(traced("man_cont_lvla_accesslists", "End")) << c.what;
    }

    // The first failing add ends the handler with its status.
    vmk::testing::reset();
    load(ietf(""), VMK_MAP_REQ_CONFIG_READ);
    // Calls are counted from 1, so the first add succeeds and the second fails. The failing call
    // is recorded too, which gives a count of 2; a count of 3 would mean that the handler went on
    // after the failure.
    vmk::testing::fail_add_path(2, VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(handler(session->ctx(), req->root(), 0, session->out()), VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(vmk::testing::add_path_calls().size(), 2u);
}

// ---- leaves mapped through one target table --------------------------------------

struct RecordCase {
    // End of the handler's name, used both to find the symbol and to find its trace lines.
    const char *tail;
    const char *leaf;  // the leaf as the request gives it
    const char *type;  // nullptr: the access list's type is not found
    // Kinds 1 and 2 are edits, in which a leaf without an operation of its own is expected as
    // "merge". The read kinds carry no operation and give "-".
    uint32_t kind;
    // Expected calls in order; an empty list means that the handler succeeds without adding a
    // path.
    std::vector<std::string> want;
};

// The list's type picks the one target path. With no type found, a configuration read adds the
// path of each model that has the leaf, while the dscp edit adds nothing. Reads pass no value
// except for acl-name, which keeps "a", and a deleted or removed leaf loses its value. For deny
// and permit, which are empty elements, the value is the leaf's own name.
TEST_F(Values, RecordHandlers) {
    // The two IP models differ in shape here: IPv4 has the value one level deeper, in dscp-min,
    // and IPv6 has it in dscp itself. Ethernet lists have no dscp path, so that case expects no
    // call.
    const std::string dscp4 = A4C + ENT + "/dscp/dscp-min", dscp6 = A6C + ENT + "/dscp";
    const std::string g4 = A4C + ENT + "/grant", g6 = A6C + ENT + "/grant", ge = AEC + ENT + "/grant";
    const RecordCase cases[] = {
        {"accesslists_aceip_dscp", "<dscp>10</dscp>", "ipv4-acl", 1, {line(dscp4, "10", "merge")}},
        {"accesslists_aceip_dscp", "<dscp>46</dscp>", "ipv6-acl", 1, {line(dscp6, "46", "merge")}},
        {"accesslists_aceip_dscp", "<dscp>46</dscp>", "eth-acl", VMK_MAP_REQ_CONFIG_READ, {}},
        {"accesslists_aceip_dscp", "<dscp nc:operation=\"delete\">46</dscp>", "ipv6-acl", 1,
         {line(dscp6, "-", "delete")}},
        {"accesslists_aceip_dscp", "<dscp>46</dscp>", nullptr, VMK_MAP_REQ_CONFIG_READ,
         {line(dscp4, "-", "-"), line(dscp6, "-", "-")}},
        {"accesslists_aceip_dscp", "<dscp>46</dscp>", nullptr, 1, {}},
        {"accesslists_aceip_protocol", "<protocol>6</protocol>", "ipv4-acl", 1,
         {line(A4C + ENT + "/protocol", "6", "merge")}},
        {"accesslists_aceip_protocol", "<protocol nc:operation=\"remove\">6</protocol>", "ipv6-acl", 1,
         {line(A6C + ENT + "/protocol", "-", "remove")}},
        {"accesslists_aceip_protocol", "<protocol>6</protocol>", "ipv4-acl", VMK_MAP_REQ_OPER_READ, {}},
        {"accesslists_deny_deny", "<deny/>", "ipv4-acl", 1, {line(g4, "deny", "merge")}},
        {"accesslists_deny_deny", "<deny nc:operation=\"delete\"/>", "ipv4-acl", 1, {line(g4, "-", "delete")}},
        {"accesslists_permit_permit", "<permit/>", "eth-acl", 2, {line(ge, "permit", "merge")}},
        {"accesslists_permit_permit", "<permit/>", "ipv6-acl", VMK_MAP_REQ_CONFIG_READ, {line(g6, "-", "-")}},
        {"accesslists_permit_permit", "<permit/>", nullptr, VMK_MAP_REQ_CONFIG_READ,
         {line(g4, "-", "-"), line(g6, "-", "-"), line(ge, "-", "-")}},
        {"accesslists_acl_aclname", "<acl-name>a</acl-name>", "ipv4-acl", VMK_MAP_REQ_CONFIG_READ,
         {line(A4C + "/access-list-name", "a", "-")}},
        {"accesslists_acl_aclname", "<acl-name>a</acl-name>", nullptr, VMK_MAP_REQ_CONFIG_READ,
         {line(A4C + "/access-list-name", "a", "-"), line(A6C + "/name", "a", "-"),
          line(AEC + "/name", "a", "-")}},
        {"accesslists_acl_aclname", "<acl-name>a</acl-name>", nullptr, VMK_MAP_REQ_OPER_READ,
         {line(A4O + "/access-list-name", "a", "-"), line(A6O + "/access-list-name", "a", "-"),
          line(AEO + "/name", "a", "-")}},
        {"accesslists_acl_aclname", "<acl-name>a</acl-name>", "ipv6-acl", 1, {line(A6C + "/name", "a", "merge")}},
        {"accesslists_acl_aclname", "<acl-name>a</acl-name>", "eth-acl", VMK_MAP_REQ_OPER_READ,
         {line(AEO + "/name", "a", "-")}},
        {"accesslists_acl_acltype", "<acl-type>ipv4-acl</acl-type>", "ipv4-acl", 1, {}},
        {"accesslists_acl_acltype", "<acl-type>ipv4-acl</acl-type>", nullptr, VMK_MAP_REQ_CONFIG_READ, {}},
    };
    for (const RecordCase &c : cases) {
        vmk::testing::reset();
        enter_acl(c.kind, c.type, c.leaf);
        // The leaf is the acl entry's last child.
        vmk_datatree_node *e = find(req->root(), "acl");
        // Taken by position and not by tag, because the acl-name cases have two children of that
        // name: the one enter_acl writes itself and the case's own leaf after it.
        vmk_datatree_node *leaf = &e->children[e->child_count - 1];
        std::string what = std::string(c.tail) + " " + c.leaf + " type " + (c.type ? c.type : "(none)") +
                           " kind " + std::to_string(c.kind);
        EXPECT_EQ(call_leaf(c.tail, leaf), EOK) << what;
        EXPECT_EQ(call_lines(), c.want) << what;
        // Both trace lines are expected even where nothing is mapped, so a handler must not leave
        // early without its "End" on a successful call.
        EXPECT_TRUE(traced(std::string("man_leaf_lvla_") + c.tail, "Start")) << what;
        EXPECT_TRUE(traced(std::string("man_leaf_lvla_") + c.tail, "End")) << what;
    }
}

// Without a type the read adds three grant paths. The first one fails, yet the other two are still
// tried, and their success must not replace the failure in the returned status. This differs from
// the access-lists container handler, which stops at its first failing add.
TEST_F(Values, RecordHandlerReportsAFailedAddEvenWhenALaterOneSucceeds) {
    enter_acl(VMK_MAP_REQ_CONFIG_READ, nullptr, "<permit/>");
    vmk::testing::fail_add_path(1, VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(call_leaf("accesslists_permit_permit", find(req->root(), "acl/permit")), VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(vmk::testing::add_path_calls().size(), 3u);
}

TEST_F(Values, RecordHandlerReturnsTheConditionsFailure) {
    enter_acl(VMK_MAP_REQ_CONFIG_READ, "ipv4-acl", "<dscp>1</dscp>");
    // Raised by hand because no walker is running that would do it. With the flag set and the
    // forced status in place, the handler has to hand that status back unchanged and add no path.
    rs()->walk_all = 1;
    vmk::testing::force_peak_level_status(0xE0000004u);
    EXPECT_EQ(call_leaf("accesslists_aceip_dscp", find(req->root(), "acl/dscp")), 0xE0000004u);
    EXPECT_TRUE(vmk::testing::add_path_calls().empty());
    // Cleared again by hand, as no walker is there to do it when the test ends.
    rs()->walk_all = 0;
}

// Runs through the eighteen leaf handlers and then the container handler. A handler added to the
// export list needs an entry here as well, since the two lists are kept apart.
TEST_F(Values, EveryHandWrittenHandlerRefusesMissingArguments) {
    const char *tails[] = {
        "accesslists_aceipv4_destinationipv4network", "accesslists_aceipv4_sourceipv4network",
        "accesslists_aceipv6_destinationipv6network", "accesslists_aceipv6_sourceipv6network",
        "accesslists_aceeth_destinationmacaddress",   "accesslists_aceeth_destinationmacaddressmask",
        "accesslists_aceeth_sourcemacaddress",        "accesslists_aceeth_sourcemacaddressmask",
        "accesslists_aceip_dscp",                     "accesslists_aceip_protocol",
        "accesslists_sourceportrange_lowerport",      "accesslists_sourceportrange_upperport",
        "accesslists_destinationportrange_lowerport", "accesslists_destinationportrange_upperport",
        "accesslists_deny_deny",                      "accesslists_permit_permit",
        "accesslists_acl_aclname",                    "accesslists_acl_acltype",
    };
    for (const char *t : tails) {
        // One argument is missing at a time: first the leaf with a valid output, then the output
        // with a valid leaf. A handler that checks just one of the two fails one of the rounds.
        for (bool null_leaf : {true, false}) {
            vmk::testing::reset();
            enter_acl(1, "ipv4-acl", "");
            // The acl-name leaf serves for each handler, whatever leaf it normally maps: here it
            // matters only that the pointer is not null, since the call is refused before any
            // mapping.
            vmk_datatree_node *leaf = null_leaf ? nullptr : find(req->root(), "acl/acl-name");
            // Not done through call_leaf, which always passes the session's output and so could
            // not leave it out.
            uint32_t st = fn<walk_fn>((kMan + "leaf_lvla_" + t).c_str())(session->ctx(), leaf,
                                                                       null_leaf ? session->out() : nullptr);
            EXPECT_EQ(st, VMK_MAP_ERR_INVALID_ARG) << t;
            EXPECT_TRUE(any_error("Invalid arguments passed!")) << t;
            // Exactly one mark per refusal; the reset at the top of the round keeps earlier marks
            // out of the count. A refused call also returns without its "End" line, unlike a call
            // that maps nothing.
            EXPECT_EQ(vmk::testing::error_path_marks(), 1u) << t;
            EXPECT_FALSE(traced(std::string("man_leaf_lvla_") + t, "End")) << t;
            EXPECT_TRUE(vmk::testing::add_path_calls().empty()) << t;
        }
    }
    vmk::testing::reset();
    load(ietf(""), VMK_MAP_REQ_CONFIG_READ);
    EXPECT_EQ(fn<cont_fn>((kMan + "cont_lvla_accesslists").c_str())(session->ctx(), nullptr, 0, session->out()),
              VMK_MAP_ERR_INVALID_ARG);
    EXPECT_FALSE(traced("man_cont_lvla_accesslists", "End"));
}

// ---- port ranges -------------------------------------------------------------------

struct PortCase {
    const char *what;
    const char *range;  // children of the range container; nullptr: the container is deleted whole
    uint32_t kind;
    // Expected calls below the native port container, with S for the side
    // ("source" or "destination").
    std::vector<std::array<const char *, 3>> want;  // leaf, value, op
};

// The lower port's handler writes the operator: "range" if an upper port stays, otherwise "equal".
// The upper port's handler touches the operator only when its own leaf goes away: back to "equal"
// if a lower port stays, or deleted with it if none does. With the lower port deleted and the
// upper one staying, neither handler touches the operator. Configuration reads add the two ports
// without values and without the operator, and operational reads add nothing.
TEST_F(Values, PortRangesAndTheirOperator) {
    const PortCase cases[] = {
        {"lower and upper", "<lower-port>1024</lower-port><upper-port>2048</upper-port>", 1,
         {{"first-S-port", "1024", "merge"}, {"S-operator", "range", "merge"}, {"second-S-port", "2048", "merge"}}},
        {"upper before lower", "<upper-port>2048</upper-port><lower-port>1024</lower-port>", 1,
         {{"second-S-port", "2048", "merge"}, {"first-S-port", "1024", "merge"}, {"S-operator", "range", "merge"}}},
        {"lower alone", "<lower-port>80</lower-port>", 1,
         {{"first-S-port", "80", "merge"}, {"S-operator", "equal", "merge"}}},
        {"upper deleted, lower stays",
         "<lower-port>1024</lower-port><upper-port nc:operation=\"delete\"/>", 1,
         {{"first-S-port", "1024", "merge"}, {"S-operator", "equal", "merge"},
          {"second-S-port", "-", "delete"}, {"S-operator", "equal", "-"}}},
        {"lower deleted, upper stays",
         "<lower-port nc:operation=\"delete\"/><upper-port>2048</upper-port>", 1,
         {{"first-S-port", "-", "delete"}, {"second-S-port", "2048", "merge"}}},
        {"lower deleted alone", "<lower-port nc:operation=\"delete\"/>", 1,
         {{"first-S-port", "-", "delete"}, {"S-operator", "-", "delete"}}},
        {"upper deleted alone", "<upper-port nc:operation=\"remove\"/>", 1,
         {{"second-S-port", "-", "remove"}, {"S-operator", "-", "remove"}}},
        {"range deleted whole", nullptr, 1,
         {{"first-S-port", "-", "remove"}, {"S-operator", "-", "remove"},
          {"second-S-port", "-", "remove"}, {"S-operator", "-", "remove"}}},
        {"config read", "<lower-port>1</lower-port><upper-port>2</upper-port>", VMK_MAP_REQ_CONFIG_READ,
         {{"first-S-port", "-", "-"}, {"second-S-port", "-", "-"}}},
        {"operational read", "<lower-port>1</lower-port>", VMK_MAP_REQ_OPER_READ, {}},
    };
    // Two sides, two list types and ten cases make forty walks. The rules are the same in each;
    // only the leaf names and the base path change.
    for (const std::string side : {"source", "destination"}) {
        for (const std::string type : {"ipv4-acl", "ipv6-acl"}) {
            const std::string &base = type == "ipv4-acl" ? A4C : A6C;
            for (const PortCase &c : cases) {
                vmk::testing::reset();
                std::string cont = side + "-port-range";
                // Without children the container itself carries the delete. The walk then goes
                // through both port leaves, which see "remove", so the operator is removed twice,
                // once by each handler.
                std::string range = c.range ? "<" + cont + ">" + c.range + "</" + cont + ">"
                                            : "<" + cont + " nc:operation=\"delete\"/>";
                std::string what = side + " " + type + ": " + c.what;
                // A full walk and not a direct call, because the operator depends on the other
                // port in the same container and on the order in which the two are visited.
                EXPECT_EQ(walk(one_ace(type, range), c.kind), EOK) << what;
                std::vector<std::string> want;
                for (const auto &w : c.want) {
                    std::string leaf = w[0];
                    // Replaces the first capital S, so "first-S-port" becomes "first-source-port".
                    // Each expected name needs that S: without it find() returns npos and
                    // replace() throws.
                    leaf.replace(leaf.find('S'), 1, side);
                    want.push_back(line(base + ENT + "/" + side + "-port/" + leaf, w[1], w[2]));
                }
                // The closing slash in the filter leaves out the call for the port container
                // itself and keeps those for the leaves below it.
                EXPECT_EQ(calls_containing("/" + side + "-port/"), want) << what;
            }
        }
    }
}

// Ethernet lists have no port target, so a read passes over the leaf with EOK. The filter has no
// slashes here, so a call for the port container would be caught too.
TEST_F(Values, PortsOfAnEthernetListReadAsNothing) {
    EXPECT_EQ(walk(one_ace("eth-acl", "<source-port-range><lower-port>1</lower-port></source-port-range>"),
                   VMK_MAP_REQ_CONFIG_READ),
              EOK);
    EXPECT_TRUE(calls_containing("-port").empty());
}

TEST_F(Values, PortFailureIsNotHiddenByTheOperator) {
    // acl, acl-name, access-list-entries, ace, rule-name, the port container,
    // then the first port and the operator.
    load(one_ace("ipv4-acl", "<destination-port-range><lower-port>80</lower-port></destination-port-range>"), 1);
    // The seventh add is first-destination-port, and the count holds because acl-type adds no
    // path. A change that adds a call earlier in the walk has to move this number.
    vmk::testing::fail_add_path(7, VMK_MAP_ERR_NO_MEMORY);
    EXPECT_EQ(run_root(), VMK_MAP_ERR_NO_MEMORY);
    // The operator is still added after the port has failed, which gives two calls, and its
    // success must not cover the port's error in the status of the whole walk.
    EXPECT_EQ(calls_containing("/destination-port/").size(), 2u);
}

// ---- whole entries -----------------------------------------------------------------

struct EntryCase {
    const char *type;
    // Namespace that each call of the case must carry, including those for the list and its
    // containers.
    const char *ns;
    std::string matches, actions;
    std::vector<std::string> want;  // below the entry: (leaf path, value)
};

// Compares the complete list of calls, so an extra or misplaced path fails as surely as a missing
// one. In particular, acl-type and the matches and actions containers are expected to add nothing
// of their own.
TEST_F(Values, OneCompleteEntryOfEachTypeMapsToItsOwnModel) {
    // Shared by both IP types. The source side has two ports and so expects "range"; the
    // destination side has the lower port alone and expects "equal".
    const std::string ip_matches =
        "<dscp>46</dscp><protocol>17</protocol>"
        "<source-port-range><lower-port>1024</lower-port><upper-port>2048</upper-port></source-port-range>"
        "<destination-port-range><lower-port>53</lower-port></destination-port-range>";
    // Expected below the entry for both IP types. The value "-" marks a container, which the loop
    // further down turns into a call without an operation. The dscp path is not included because
    // it differs between the two models.
    const std::vector<std::string> ports = {
        "/protocol\t17",
        "/source-port\t-",
        "/source-port/first-source-port\t1024",
        "/source-port/source-operator\trange",
        "/source-port/second-source-port\t2048",
        "/destination-port\t-",
        "/destination-port/first-destination-port\t53",
        "/destination-port/destination-operator\tequal",
    };
    // Takes its first list by value and appends to that copy, so the shared ports list can be used
    // in both IP cases without being changed.
    auto join = [](std::vector<std::string> a, const std::vector<std::string> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const EntryCase cases[] = {
        {"ipv4-acl", ZARVIK_IPV4_ACL_CFG_NS,
         ip_matches +
             "<destination-ipv4-network>192.0.2.0/24</destination-ipv4-network>"
             "<source-ipv4-network>10.0.0.0/8</source-ipv4-network>",
         "<deny/>",
         join(join({"/dscp/dscp-min\t46"}, ports),
              {"/destination-network/destination-address\t192.0.2.0",
               "/destination-network/destination-wild-card-bits\t0.0.0.255",
               "/source-network/source-address\t10.0.0.0",
               "/source-network/source-wild-card-bits\t0.255.255.255", "/grant\tdeny"})},
        {"ipv6-acl", ZARVIK_IPV6_ACL_CFG_NS,
         ip_matches +
             "<destination-ipv6-network>2001:db8:1::/48</destination-ipv6-network>"
             "<source-ipv6-network>2001:db8:2::/64</source-ipv6-network>",
         "<permit/>",
         join(join({"/dscp\t46"}, ports),
              {"/destination-network/destination-address\t2001:db8:1::",
               "/destination-network/destination-wild-card-bits\t48",
               "/source-network/source-address\t2001:db8:2::",
               "/source-network/source-wild-card-bits\t64", "/grant\tpermit"})},
        {"eth-acl", ZARVIK_ES_ACL_CFG_NS,
         "<destination-mac-address>00:11:22:33:44:55</destination-mac-address>"
         "<destination-mac-address-mask>ff:ff:ff:00:00:00</destination-mac-address-mask>"
         "<source-mac-address>aa:bb:cc:dd:ee:ff</source-mac-address>"
         "<source-mac-address-mask>ff:ff:ff:ff:ff:ff</source-mac-address-mask>",
         "<permit/>",
         {"/destination-network/destination-address\t0011.2233.4455",
          "/destination-network/destination-wild-card-bits\tffff.ff00.0000",
          "/source-network/source-address\taabb.ccdd.eeff",
          "/source-network/source-wild-card-bits\tffff.ffff.ffff", "/grant\tpermit"}},
    };
    for (const EntryCase &c : cases) {
        vmk::testing::reset();
        std::string type = c.type;
        const std::string &base = type == "ipv4-acl" ? A4C : type == "ipv6-acl" ? A6C : AEC;
        std::string name_leaf = type == "ipv4-acl" ? "/access-list-name" : "/name";
        EXPECT_EQ(walk(one_ace(type, c.matches, "<actions>" + c.actions + "</actions>"), 1), EOK) << type;
        // The five calls that come before any match: the list with its name, the entries
        // container, and the entry with its rule name "r" as the sequence number. Lists and
        // containers carry no operation even in an edit; the two keys carry "merge".
        std::vector<std::string> want = {
            line(base, "-", "-", 1),
            line(base + name_leaf, "a", "merge"),
            line(base + "/access-list-entries", "-", "-"),
            line(base + ENT, "-", "-", 1),
            line(base + ENT + "/sequence-number", "r", "merge"),
        };
        for (const auto &w : c.want) {
            // Splits at the first tab, so a path must not contain one.
            std::string leaf = w.substr(0, w.find('\t')), value = w.substr(w.find('\t') + 1);
            bool container = value == "-";
            want.push_back(line(base + ENT + leaf, value, container ? "-" : "merge"));
        }
        EXPECT_EQ(call_lines(), want) << type;
        for (const auto &call : vmk::testing::add_path_calls()) EXPECT_EQ(call.ns, c.ns) << call.path;
        expect_balanced();
    }
}

TEST_F(Values, ExampleRequestPrintsTheIpv4Entry) {
    // The macros are joined to the text by the compiler and so have to be string literals. Error
    // output is dropped, which leaves only the printed calls to be read.
    std::string cmd = std::string(VMK_MAP_PATH) + " --format calls " YMAP_SOURCE_DIR "/examples/ipv4-edit.xml 2>/dev/null";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::vector<std::string> lines;
    char buf[1024];
    while (std::fgets(buf, sizeof buf, p)) {
        std::string l(buf);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        // Cuts the last column, which leaves the same four columns that line() builds. The newline
        // is taken off first because the final line may come without one.
        lines.push_back(l.substr(0, l.rfind('\t')));  // without the namespace
    }
    pclose(p);
    const std::string e = A4C + ENT;
    // Expected as one unbroken run. The output before its first line and after its last one is not
    // compared, so the example may hold more than this.
    const std::vector<std::string> want = {
        line(e + "/source-network/source-address", "10.1.1.0", "merge"),
        line(e + "/source-network/source-wild-card-bits", "0.0.0.255", "merge"),
        line(e + "/protocol", "6", "merge"),
        line(e + "/destination-port", "-", "-"),
        line(e + "/destination-port/first-destination-port", "80", "merge"),
        line(e + "/destination-port/destination-operator", "equal", "merge"),
        line(e + "/grant", "permit", "merge"),
    };
    auto first = std::find(lines.begin(), lines.end(), want[0]);
    ASSERT_NE(first, lines.end());
    // Guards the range built below: without it, output that ends early would make the copy run
    // past the end of the vector.
    ASSERT_GE(static_cast<size_t>(lines.end() - first), want.size());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(want.size())), want);
}

}  // namespace
