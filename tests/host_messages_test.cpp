// What vmk-map says on stderr stays one short line per message, whatever
// the input holds: every text of the input a line quotes is cut at 64 bytes
// with its length and has its control characters escaped, in the host's
// own messages and in the plug-in's error lines alike.  Only the error path
// is carried whole, as a NETCONF error carries it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host_run.h"
#include "vmk/zarvik_ns.h"

namespace {

using namespace ymaptest;

// Far over the 64-byte cut, and one letter throughout, so the expected start of a quote is a plain
// substr. The letter needs no escaping in XML or on a command line.
const std::string kBig(100000, 'x');

// The arguments go into the document as they are, so they must already be valid XML text; inner
// holds whole elements that follow the rule name.
std::string ietf_edit(const std::string &type, const std::string &rule,
                      const std::string &inner = "") {
    return "<access-lists xmlns=\"" IETF_ACL_NS "\"><acl><acl-type>" + type +
           "</acl-type><acl-name>a</acl-name><access-list-entries><ace><rule-name>" + rule +
           "</rule-name>" + inner + "</ace></access-list-entries></acl></access-lists>";
}

std::string db_of(const std::string &body) {
    return "<stored-entries>\n" + body + "</stored-entries>";
}

// The path lands in an attribute, where an XML parser turns a plain line break into a space. A
// caller that wants one in the path writes it as a character reference, as the row for the created
// rule name does.
std::string entry(const std::string &path, const std::string &fields = "") {
    return "<entry path=\"" + path + "\">" + fields + "</entry>\n";
}

// All but the wild-card bits is well formed, so a refusal can only come from them.
std::string ipv4_config(const std::string &wildcard) {
    return "<ipv4-acl-and-prefix-list xmlns=\"" ZARVIK_IPV4_ACL_CFG_NS "\"><accesses><access>"
           "<access-list-name>a</access-list-name><access-list-entries><access-list-entry>"
           "<sequence-number>10</sequence-number><source-network>"
           "<source-address>10.0.0.0</source-address><source-wild-card-bits>" +
           wildcard +
           "</source-wild-card-bits></source-network></access-list-entry>"
           "</access-list-entries></access></accesses></ipv4-acl-and-prefix-list>";
}

// The text with every "ctx=0x…," of the plug-in's lines as "ctx=CTX,".
std::string without_contexts(const std::string &text) {
    // Copies the text piece by piece: in "ERR: VMK: ctx=0x7ffe12,Bad" the context is found at 10
    // and its comma at 22, so the first ten characters and the fixed mark are appended and the
    // scan goes on at 23, giving "ERR: VMK: ctx=CTX,Bad".
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find("ctx=0x", from)) != std::string::npos;) {
        const size_t end = text.find(',', at);
        // Without the break, npos + 1 would wrap to 0 and the loop would start over for ever. The
        // unfinished context is then kept as it is by the last append.
        if (end == std::string::npos) break;
        out.append(text, from, at - from).append("ctx=CTX,");
        from = end + 1;
    }
    // Adds what follows the last context, or the whole text when there was none.
    return out.append(text, from, std::string::npos);
}

class HostMessages : public HostRun {};

TEST_F(HostMessages, EveryLineButTheErrorPathStaysShort) {
    const std::string request = ietf_edit("ipv4-acl", "r1");
    const std::string mask31 = "<ConfigurationMask>0x80000000</ConfigurationMask>";
    struct Case {
        const char *what;
        // A row that has stored entries must have DB in here, and only its first occurrence is
        // replaced.
        std::string args;     // before FILE; DB stands for the stored-entries file
        std::string db;       // its content, when args name it
        std::string request;  // FILE's content
        // In these rows 2 means that vmk-map itself could not take its arguments, its files or the
        // plug-in, 1 that the request was refused while being mapped, and 0 that it went through,
        // here with a warning.
        int exit_code;
        // A line break at the end of the text also proves that nothing follows on that line, and
        // one at the start that the line begins there. 'FILE' in quotes stands for the path of the
        // request file.
        std::string says;     // a line of stderr holds this
    };
    const Case cases[] = {
        {"an entry path of another shape", "--db DB",
         db_of(entry("gl/ipv4-acl/list/a/" + kBig)), request, 2,
         "entry path 'gl/ipv4-acl/list/a/" + kBig.substr(0, 45) + "...' (100019 bytes) is not "},
        {"an AFI", "--db DB", db_of(entry("gl/" + kBig + "/list/a/sequencetable/5/x")), request, 2,
         "unknown AFI '" + kBig.substr(0, 64) + "...' (100000 bytes) in entry path"},
        {"a sequence number", "--db DB",
         db_of(entry("gl/ipv4-acl/list/a/sequencetable/" + kBig + "/x")), request, 2,
         "sequence number '" + kBig.substr(0, 64) + "...' (100000 bytes) in entry path"},
        {"a list path", "--db DB", db_of("<list path=\"" + kBig + "\"/>\n"), request, 2,
         "list path '" + kBig.substr(0, 64) + "...' (100000 bytes) is not "},
        {"a field value", "--db DB",
         db_of(entry("gl/ipv4-acl/list/a/sequencetable/5/x", "<saddr>" + kBig + "</saddr>")),
         request, 2,
         "saddr: '" + kBig.substr(0, 64) + "...' (100000 bytes) is not a dotted IPv4 address\n"},
        {"a field name", "--db DB",
         db_of(entry("gl/ipv4-acl/list/a/sequencetable/5/x",
                     "<" + kBig.substr(0, 49000) + ">1</" + kBig.substr(0, 49000) + ">")),
         request, 2,
         "no field '" + kBig.substr(0, 64) + "...' (49000 bytes) in ipv4_acl_config_ace"},
        {"a field value with a line break", "--db DB",
         db_of(entry("gl/ipv4-acl/list/a/sequencetable/5/x", "<grant>1\n2</grant>")), request, 2,
         "grant: '1\\n2' is not a number of 8 bits\n"},
        {"a stored value too long to add back", "--db DB",
         db_of(entry("gl/ipv4-acl/list/a/sequencetable/0/s0", mask31 + "<remark>" + kBig +
                                                                 "</remark>")),
         request, 1,
         "Cannot add back leaf 'remark' of the ACE with seq num: 10: its stored text '" +
             kBig.substr(0, 64) + "...' (100000 bytes) is longer than 255 bytes."},
        {"a rule name", "", "", ietf_edit("ipv4-acl", kBig), 1,
         "Sequence string is longer than 64 characters: '" + kBig.substr(0, 64) +
             "...' (100000 bytes)\n"},
        {"wild-card bits read back", "--kind get-config", "", ipv4_config(kBig), 1,
         "Wild-card bits '" + kBig.substr(0, 64) +
             "...' (100000 bytes) have no IETF prefix: not a dotted IPv4 address."},
        {"wild-card bits over two lines", "--kind get-config", "", ipv4_config("0.0.\n0.255"), 1,
         "Wild-card bits '0.0.\\n0.255' have no IETF prefix: not a dotted IPv4 address."},
        {"an acl-type", "", "", ietf_edit(kBig, "r1"), 0,
         "warning: acl-type '" + kBig.substr(0, 64) + "...' (100000 bytes) is none of "},
        {"an acl-type over three lines", "", "", ietf_edit("ipv4\n-\nacl", "r1"), 0,
         ":1: warning: acl-type 'ipv4\\n-\\nacl' is none of ipv4-acl, ipv6-acl and eth-acl: its "
         "access list maps nothing\n"},
        {"an unknown option", "--" + kBig, "", request, 2,
         "vmk-map: unknown option '--" + kBig.substr(0, 62) + "...' (100002 bytes)\n"},
        {"a request kind", "--kind " + kBig, "", request, 2,
         "vmk-map: unknown request kind '" + kBig.substr(0, 64) + "...' (100000 bytes)\n"},
        {"a format", "--format " + kBig, "", request, 2,
         "vmk-map: unknown format '" + kBig.substr(0, 64) + "...' (100000 bytes)\n"},
        // File names are said whole, as compilers say them.
        {"a second file", kBig.substr(0, 200), "", request, 2,
         "vmk-map: a second FILE.xml 'FILE' after '" + kBig.substr(0, 200) +
             "': one file at a time\n"},
        {"a plug-in path", "--plugin /nonexistent/" + kBig.substr(0, 200), "", request, 2,
         "vmk-map: cannot load plug-in '/nonexistent/" + kBig.substr(0, 200) +
             "': cannot open shared object file: No such file or directory\n"},
        // The loader's reason is said whole: its end tells why.
        {"a loader reason longer than a quoted text", "--plugin " YMAP_UNDEFINED_PLUGIN_PATH, "",
         request, 2,
         "vmk-map: cannot load plug-in '" YMAP_UNDEFINED_PLUGIN_PATH "': undefined symbol: "
         "ymap_test_a_function_that_no_library_defines_so_that_loading_this_plug_in_fails\n"},
        {"a file name holding a line break", "--db '" + dir + "/x\ny.xml'", "", request, 2,
         "vmk-map: " + dir + "/x\\ny.xml: cannot read file: No such file or directory\n"},
        {"an empty --db", "--db ''", "", request, 2,
         "vmk-map: --db needs a value, not an empty text\n"},
        {"a second --db", "--db DB --db other.xml", db_of(""), request, 2,
         "vmk-map: a second --db 'other.xml' after '"},
        {"a prefix length of 5,000 bytes", "", "",
         ietf_edit("ipv4-acl", "r1",
                   "<matches><source-ipv4-network>10.0.0.0/" + std::string(5000, '9') +
                       "</source-ipv4-network></matches>"),
         1,
         "ERR: VMK: ctx=CTX,Invalid IPv4 prefix length: '10.0.0.0/" + std::string(55, '9') +
             "...' (5009 bytes)\n"},
        {"a deleted rule name holding a line break", "", "",
         "<access-lists xmlns=\"" IETF_ACL_NS "\" xmlns:nc=\"" NETCONF_BASE_NS "\"><acl>"
         "<acl-type>ipv4-acl</acl-type><acl-name>a</acl-name><access-list-entries>"
         "<ace nc:operation=\"delete\"><rule-name>r\n1</rule-name></ace>"
         "</access-list-entries></acl></access-lists>",
         1, "User performed 'delete' on inexistent node 'r\\n1'\n"},
        {"a created rule name holding a line break", "--db DB",
         db_of(entry("gl/ipv4-acl/list/a/sequencetable/10/r&#10;1")),
         "<access-lists xmlns=\"" IETF_ACL_NS "\" xmlns:nc=\"" NETCONF_BASE_NS "\"><acl>"
         "<acl-type>ipv4-acl</acl-type><acl-name>a</acl-name><access-list-entries>"
         "<ace nc:operation=\"create\"><rule-name>r\n1</rule-name></ace>"
         "</access-list-entries></acl></access-lists>",
         1, "User performed 'create' on existent node 'r\\n1'\n"},
        {"an acl-type holding line breaks in the error path", "", "",
         ietf_edit("ipv4\n-\nacl", "r1", "<colour/>"), 1,
         "\nerror-path: /access-lists/acl[acl-type='ipv4\\n-\\nacl'][acl-name='a']/"
         "access-list-entries/ace[rule-name='r1']/colour\n"},
        {"an access-list name too long for the database path", "", "",
         "<access-lists xmlns=\"" IETF_ACL_NS "\"><acl><acl-type>ipv4-acl</acl-type><acl-name>" +
             std::string(300, 'n') +
             "</acl-name><access-list-entries><ace><rule-name>r1</rule-name></ace>"
             "</access-list-entries></acl></access-lists>",
         1,
         "ERR: VMK: ctx=CTX,Access list name '" + std::string(64, 'n') +
             "...' (300 bytes) does not fit the 256-byte database path.\n"
             "ERR: VMK: ctx=CTX,Invalid output datatree passed!\n"},
        // libxml2 lays some messages out over lines; they are printed as one.
        {"a Latin-1 byte in a UTF-8 document", "", "",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<access-lists xmlns=\"" IETF_ACL_NS
         "\"><acl><acl-name>caf\xe9</acl-name></acl></access-lists>",
         2,
         ":2: Input is not proper UTF-8, indicate encoding ! Bytes: 0xE9 0x3C 0x2F 0x61\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string f = file("request.xml", c.request);
        std::string args = c.args;
        // An args text without DB would make find return npos and replace throw, so db and DB must
        // be given together.
        if (!c.db.empty()) args.replace(args.find("DB"), 2, file("stored.xml", c.db));
        std::string says = c.says;
        // Adding 1 steps over the opening quote, and 4 is the length of FILE. The path is known
        // only now, once the file has been written.
        if (size_t at = says.find("'FILE'"); at != std::string::npos) says.replace(at + 1, 4, f);
        // The request file comes last, so a plain name in args is the first file and the request
        // the second, which is the order the message about a second file expects.
        Result r = run(args + " " + f);
        // Only the first 400 bytes are shown on failure, because a message that was not cut could
        // hold 100,000.
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err.substr(0, 400);
        // The context is an address that can change from run to run, so it is replaced before any
        // text is compared.
        const std::string err = without_contexts(r.err);
        EXPECT_NE(err.find(says), std::string::npos) << err.substr(0, 400);
        // One message a line: a line that no message begins is the rest
        // of one that a text of the input broke.
        std::istringstream lines(err);
        // If the acl-type over three lines were printed raw, the pieces "-" and "acl' is none of"
        // would each become a line that starts like no message. A blank line fails in the same
        // way.
        for (std::string l; std::getline(lines, l);) {
            // The last two forms are the usage text and its continuation line. A new kind of
            // message needs its opening added here, or each row that prints it fails.
            const bool begins = l.rfind("vmk-map: ", 0) == 0 || l.rfind("ERR: VMK: ", 0) == 0 ||
                                l.rfind("error-path: ", 0) == 0 || l.rfind("status: ", 0) == 0 ||
                                l.rfind("usage: vmk-map ", 0) == 0 ||
                                l.rfind("               [--format", 0) == 0;
            EXPECT_TRUE(begins) << l.substr(0, 200);
            if (l.rfind("error-path: ", 0) != 0) {
                // The limit leaves room for a quote whose 64 bytes are all escaped, 256 characters
                // in the \x02 form, and for the file names of about 200 bytes that are said whole.
                EXPECT_LT(l.size(), 1000u) << l.substr(0, 200);
            }
        }
    }
}

// The error path is the one line carried whole: a 100,000-byte rule name in
// it is the node the error is at.
TEST_F(HostMessages, TheErrorPathIsCarriedWhole) {
    // One byte longer than the long text, so the name differs from it at its very start.
    const std::string name = "r" + kBig;
    // The unsupported element sits inside the entry, so the path has to pass through the long rule
    // name to reach it.
    Result r = run(file("request.xml", ietf_edit("ipv4-acl", name, "<colour/>")));
    EXPECT_EQ(r.exit_code, 1);
    // The text is matched from line break to line break with the full name inside, so a cut name
    // or an added length would not fit.
    EXPECT_NE(r.err.find("\nerror-path: /access-lists/acl[acl-type='ipv4-acl'][acl-name='a']/"
                         "access-list-entries/ace[rule-name='" + name + "']/colour\n"),
              std::string::npos)
        << r.err.substr(0, 400);
}

}  // namespace
