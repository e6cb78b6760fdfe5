// The host on the two Ethernet-services examples, as `make demo` runs them.
#include "host_run.h"
#include "native_es_test.h"

namespace {

using namespace ymaptest;

// Runs the host program on the two Ethernet-services example files and checks its exit code, its
// standard output and the status line that closes its standard error. The configuration example is
// checked by fragments of the printed tree, the operational one by the list of calls under two
// request kinds.
class EsHost : public HostRun {};

// The macro is a string literal joined to the path at compile time, so the tests do not depend on
// the working directory.
const std::string kConfig = YMAP_SOURCE_DIR "/examples/eth-config.xml";
const std::string kOper = YMAP_SOURCE_DIR "/examples/eth-oper.xml";

TEST_F(EsHost, ConfigurationExampleReadsBackAsIetfAccessLists) {
    Result r = run(kConfig);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The first fragment spans two lines, so line break and indentation count. The type is printed
    // before the name although the walk adds them the other way round.
    for (const char *frag :
         {"<acl-type>eth-acl</acl-type>\n    <acl-name>edge-mac</acl-name>",
          "<source-mac-address>00:11:22:33:44:55</source-mac-address>",
          "<source-mac-address-mask>00:00:00:00:ff:ff</source-mac-address-mask>",
          "<destination-mac-address>Aa:Bb:Cc:00:00:01</destination-mac-address>", "<deny/>",
          "<acl-name>lab-mac</acl-name>"})
        EXPECT_NE(r.out.find(frag), std::string::npos) << frag << "\n" << r.out;
    // The VLAN, class-of-service and remark leaves have no IETF counterpart.
    EXPECT_EQ(r.out.find("vlan"), std::string::npos);
    EXPECT_EQ(r.out.find("remark"), std::string::npos);
    EXPECT_EQ(last_line(r.err), "status: 0x00000000 EOK");
}

TEST_F(EsHost, OperationalExampleReadsBackUnderGetAndNothingUnderGetConfig) {
    Result r = run("--format calls " + kOper);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string ns = "\t" IETF_ACL_NS "\n";
    const std::string &ace = kEsAce;
    const std::string want = "/access-lists/acl\t-\t-\t1" + ns +
                             "/access-lists/acl/acl-name\tedge-mac\t-\t0" + ns + ace +
                             "\t-\t-\t1" + ns + ace + "/rule-name\t10\t-\t0" + ns + ace +
                             "/ace-oper-data/match-counter\t1532\t-\t0" + ns;
    // A result of 0 means that the output begins with the expected calls; more may follow.
    EXPECT_EQ(r.out.rfind(want, 0), 0u) << r.out;
    EXPECT_NE(r.out.find("/access-lists/acl/acl-name\tlab-mac"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("acl-type"), std::string::npos) << r.out;
    Result other = run("--kind get-config --format calls " + kOper);
    EXPECT_EQ(other.exit_code, 0);
    EXPECT_EQ(other.out, "");
    EXPECT_EQ(last_line(other.err), "status: 0x00000000 EOK");
}

}  // namespace
