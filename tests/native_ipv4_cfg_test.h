// Fixture for tests that walk native IPv4 configuration trees through the
// plug-in's exported root walker.
#ifndef YMAP_NATIVE_IPV4_CFG_TEST_H
#define YMAP_NATIVE_IPV4_CFG_TEST_H

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "native_test.h"
#include "vmk/zarvik_ns.h"

namespace ymaptest {

inline const std::string kV4Prefix = "ymap_qi_ietf_access_control_list_zarviktavqmipv4aclcfg_";
inline const std::string kV4Root = kV4Prefix + "lvla_ipv4aclandprefixlist";
inline const std::string kEntryPath =
    "/ipv4-acl-and-prefix-list/accesses/access/access-list-entries/access-list-entry";

inline std::string v4cfg(const std::string &body) {
    return "<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_CFG_NS
           "\" xmlns:nc=\"" NETCONF_BASE_NS "\">" +
           body + "</ipv4-acl-and-prefix-list>";
}

// One access list holding the given entries (name first).
inline std::string access(const std::string &name, const std::string &entries,
                          const std::string &attrs = "") {
    return "<accesses><access" + attrs + "><access-list-name>" + name +
           "</access-list-name><access-list-entries>" + entries +
           "</access-list-entries></access></accesses>";
}

class NativeV4Test : public NativeTest {
protected:
    NativeV4Test() : NativeTest(kV4Prefix, "lvla_ipv4aclandprefixlist") {}
};

}  // namespace ymaptest

#endif
