// Fixture for tests that walk native IPv6 configuration trees through the
// plug-in's exported root walker.
#ifndef YMAP_NATIVE_IPV6_CFG_TEST_H
#define YMAP_NATIVE_IPV6_CFG_TEST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "native_test.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

inline const std::string kV6Prefix = "ymap_qi_ietf_access_control_list_zarviktavqmipv6aclcfg_";
inline const std::string kV6Root = kV6Prefix + "lvla_ipv6aclandprefixlist";
inline const std::string kV6AccessPath = "/ipv6-acl-and-prefix-list/accesses/access";
inline const std::string kV6EntryPath = kV6AccessPath + "/access-list-entries/access-list-entry";

inline std::string v6cfg(const std::string &body) {
    return "<ipv6-acl-and-prefix-list xmlns=\"" ZARVIK_IPV6_ACL_CFG_NS
           "\" xmlns:nc=\"" NETCONF_BASE_NS "\">" +
           body + "</ipv6-acl-and-prefix-list>";
}

// One access list holding the given entries (its key "name" first).
inline std::string access6(const std::string &name, const std::string &entries,
                           const std::string &attrs = "") {
    return "<accesses><access" + attrs + "><name>" + name + "</name><access-list-entries>" +
           entries + "</access-list-entries></access></accesses>";
}

// ---- the model's names, after the prefix and "lvla_ipv6aclandprefixlist" -----

// Containers (each has a walker, a node handler and a hook); "" is the root.
inline const std::vector<std::string> kV6Containers = {
    "",
    "_accesses",
    "_logupdate",
    "_prefixes",
    "_access_accesslistentries",
    "_prefix_prefixlistentries",
    "_accesslistentry_sourcenetwork",
    "_accesslistentry_destinationnetwork",
    "_accesslistentry_sourceport",
    "_accesslistentry_destinationport",
    "_accesslistentry_icmp",
    "_accesslistentry_tcp",
    "_accesslistentry_packetlength",
    "_accesslistentry_timetolive",
    "_accesslistentry_nexthop",
    "_accesslistentry_headerflags",
    "_nexthop_nexthop1",
    "_nexthop_nexthop2",
    "_nexthop_nexthop3",
};
inline const std::vector<std::string> kV6Lists = {
    "_accesses_access",
    "_accesslistentries_accesslistentry",
    "_prefixes_prefix",
    "_prefixlistentries_prefixlistentry",
};

// Leaves that hand their node to a hand-written handler of the same tail.
inline const std::vector<std::string> kV6Forwarding = {
    "_access_name",
    "_accesslistentry_grant",
    "_accesslistentry_protocol",
    "_accesslistentry_dscp",
    "_sourcenetwork_sourceaddress",
    "_sourcenetwork_sourcewildcardbits",
    "_destinationnetwork_destinationaddress",
    "_destinationnetwork_destinationwildcardbits",
    "_sourceport_sourceoperator",
    "_sourceport_firstsourceport",
    "_sourceport_secondsourceport",
    "_destinationport_destinationoperator",
    "_destinationport_firstdestinationport",
    "_destinationport_seconddestinationport",
};

// Leaves whose handlers map nothing.
inline std::vector<std::string> v6_noop_leaves() {
    std::vector<std::string> v = {
        "_prefix_name",
        "_logupdate_threshold",
        "_logupdate_rate",
        "_sourcenetwork_sourcemask",
        "_destinationnetwork_destinationmask",
        "_icmp_icmptypecode",
        "_tcp_tcpbitsmatchoperator",
        "_tcp_tcpbits",
        "_tcp_tcpbitsmask",
        "_packetlength_packetlengthoperator",
        "_packetlength_packetlengthmin",
        "_packetlength_packetlengthmax",
        "_timetolive_timetoliveoperator",
        "_timetolive_timetolivemin",
        "_timetolive_timetolivemax",
        "_nexthop_nexthoptype",
    };
    for (const char *l : {"precedence", "countername", "logoption", "capture", "icmpoff", "remark",
                          "sourceprefixgroup", "destinationprefixgroup", "sourceportgroup",
                          "destinationportgroup", "sequence_str"})
        v.push_back(std::string("_accesslistentry_") + l);
    for (const char *n : {"1", "2", "3"})
        for (const char *l : {"nexthop", "vrfname", "trackname"})
            v.push_back(std::string("_nexthop") + n + "_" + l);
    for (const char *l : {"routing", "destopts", "hopbyhop", "fragments", "authen"})
        v.push_back(std::string("_headerflags_") + l);
    for (const char *l : {"sequencenumber", "grant", "ipv6addressasstring", "zone", "prefix",
                          "prefixmask", "matchexactlength", "exactprefixlength", "matchmaxlength",
                          "maxprefixlength", "matchminlength", "minprefixlength", "remark"})
        v.push_back(std::string("_prefixlistentry_") + l);
    return v;
}

// Every leaf: the rule name's direct handler, the forwarding and the no-op ones.
inline std::vector<std::string> v6_leaves() {
    std::vector<std::string> v = {"_accesslistentry_sequencenumber"};
    v.insert(v.end(), kV6Forwarding.begin(), kV6Forwarding.end());
    auto noop = v6_noop_leaves();
    v.insert(v.end(), noop.begin(), noop.end());
    return v;
}

// Containers with a when-handler (cont_lvla_..._handle_when).
inline const std::vector<std::string> kV6When = {
    "_accesslistentry_sourceport",
    "_accesslistentry_destinationport",
    "_accesslistentry_icmp",
    "_accesslistentry_tcp",
};

// Containers whose handlers map nothing and consult no when-handler: all
// but the four mapping containers and the when-guarded option containers.
inline std::vector<std::string> v6_noop_containers() {
    std::vector<std::string> v;
    for (const auto &t : kV6Containers) {
        bool when = std::find(kV6When.begin(), kV6When.end(), t) != kV6When.end();
        if (!when && t != "_accesses" && t != "_access_accesslistentries") v.push_back(t);
    }
    return v;
}

// "lvla_ipv6aclandprefixlist" + tail.
inline std::string v6(const std::string &tail) { return "lvla_ipv6aclandprefixlist" + tail; }

class NativeV6Test : public NativeTest {
protected:
    NativeV6Test() : NativeTest(kV6Prefix, "lvla_ipv6aclandprefixlist") {}

    // A node handler, hook or hand-written function by its name after the prefix.
    template <class F>
    F named(const std::string &tail) {
        return fn<F>((kV6Prefix + tail).c_str());
    }
};

}  // namespace ymaptest

#endif
