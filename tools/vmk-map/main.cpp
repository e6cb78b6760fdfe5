// vmk-map: plays the framework's part.  Loads the plug-in, reads an IETF
// request or a native data tree from XML, calls the entry point by its
// exported name and prints what the plug-in produced.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host.h"
#include "vmk/testing.h"
#include "vmk/zarvik_ns.h"
#include "xml_tree.h"

namespace {

// Kept apart from the option list because usage() sends it to stderr after a mistake, while help()
// prints it to stdout as the answer asked for.
constexpr const char *kSynopsis =
    "usage: vmk-map [--kind get-config|get|edit-config|N] [--db STORED.xml]\n"
    "               [--format tree|calls] [--log] [--trace] [--plugin PATH] FILE.xml\n";

void usage() { std::fputs(kSynopsis, stderr); }

// --help: the synopsis and a line for each option, on stdout.
int help() {
    std::fputs(kSynopsis, stdout);
    std::fputs(
        "Maps FILE.xml, an IETF access-lists request or native ACL data, through the plug-in.\n"
        "  --kind KIND      get-config (0), get (10), edit-config (1) or a number; by default\n"
        "                   edit-config, get-config for a <filter> or native configuration, get for\n"
        "                   native operational data\n"
        "  --db STORED.xml  stored access-list entries for the system database\n"
        "  --format FORMAT  tree: the output tree as XML (default); calls: a line per add-path call\n"
        "  --log            the plug-in's debug-log lines on stderr\n"
        "  --trace          tracing on, and the trace-buffer lines on stderr\n"
        "  --plugin PATH    the plug-in to load (default: lib/libymap_acl.so beside bin/vmk-map)\n"
        "  -h, --help       this text\n",
        stdout);
    // Output to stdout may still sit in the buffer, so the flush is where a failed write shows; it
    // then ends in exit code 2 instead of passing for success.
    return std::fflush(stdout) == 0 ? 0 : 2;
}

// Finds the plug-in relative to the running binary, not the working directory: /opt/x/bin/vmk-map
// gives /opt/x/bin/../lib/libymap_acl.so. When the link can't be read, the bare library name is
// returned, with no directory.
std::string default_plugin() {
    char buf[PATH_MAX];
    // readlink writes no terminator, so one byte of buf is held back for the one added below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "libymap_acl.so";
    buf[n] = '\0';
    std::string p(buf);
    p = p.substr(0, p.rfind('/'));
    return p + "/../lib/libymap_acl.so";
}

// Sets kind only when it returns true; a refused text leaves the caller's value as it was.
bool parse_kind(const std::string &s, uint32_t &kind) {
    if (s == "get-config") kind = VMK_MAP_REQ_CONFIG_READ;
    else if (s == "get") kind = VMK_MAP_REQ_OPER_READ;
    else if (s == "edit-config") kind = 1;
    else {
        char *end = nullptr;
        // Base 0 reads the prefix: "16", "0x10" and "020" all give 16. In "10x" the scan stops at
        // the x, so *end is not zero and the text is refused.
        unsigned long v = std::strtoul(s.c_str(), &end, 0);
        if (s.empty() || *end || v > 0xFFFFFFFFul) return false;
        kind = static_cast<uint32_t>(v);
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    vmkhost::Options opt;
    std::string file;
    bool kind_given = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Hands back the value of the option at i and moves i onto it, so the loop's own ++i steps
        // past both. It ends the process with 2 instead of returning when there is none. A value
        // may start with a dash: "--db --log" takes "--log" as the file name.
        auto need = [&](const char *what) -> const char * {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vmk-map: %s needs a value\n", what);
                usage();
                std::exit(2);
            }
            // An empty value names nothing: it would quietly stand for the
            // option's default.
            if (!*argv[i + 1]) {
                std::fprintf(stderr, "vmk-map: %s needs a value, not an empty text\n", what);
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--kind") {
            if (!parse_kind(need("--kind"), opt.kind)) {
                // need() has already advanced i, so argv[i] is the refused value here, not
                // "--kind".
                std::fprintf(stderr, "vmk-map: unknown request kind %s\n",
                             vmkxml::quoted(argv[i]).c_str());
                return 2;
            }
            kind_given = true;
        } else if (a == "--db") {
            const std::string db = need("--db");
            // need() never returns an empty text, so a non-empty opt.db means that --db came
            // before. The other options that take a value may be repeated, and the last one wins.
            if (!opt.db.empty()) {
                std::fprintf(stderr, "vmk-map: a second --db %s after %s: one file at a time\n",
                             vmkxml::quoted_name(db).c_str(),
                             vmkxml::quoted_name(opt.db).c_str());
                usage();
                return 2;
            }
            opt.db = db;
        } else if (a == "--format") {
            std::string f = need("--format");
            if (f != "tree" && f != "calls") {
                std::fprintf(stderr, "vmk-map: unknown format %s\n",
                             vmkxml::quoted(f).c_str());
                return 2;
            }
            opt.calls = f == "calls";
        } else if (a == "--log") {
            opt.log = true;
        } else if (a == "--trace") {
            opt.trace = true;
        } else if (a == "--plugin") {
            opt.plugin = need("--plugin");
        } else if (a == "-h" || a == "--help") {
            // Returns at once: arguments after this one are not looked at, though a mistake before
            // it has already ended the run.
            return help();
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "vmk-map: unknown option %s\n", vmkxml::quoted(a).c_str());
            usage();
            // An empty file means none seen yet. An empty argument also lands here and leaves it
            // empty, so on its own it ends in the "no FILE.xml" message below.
            return 2;
        } else if (file.empty()) {
            file = a;
        } else {
            std::fprintf(stderr, "vmk-map: a second FILE.xml %s after %s: one file at a time\n",
                         vmkxml::quoted_name(a).c_str(), vmkxml::quoted_name(file).c_str());
            usage();
            return 2;
        }
    }
    if (file.empty()) {
        std::fputs("vmk-map: no FILE.xml to map\n", stderr);
        usage();
        return 2;
    }
    if (opt.plugin.empty()) opt.plugin = default_plugin();
    // The default kind is 1, the same number edit-config gives, so this flag alone tells "--kind
    // edit-config" from no --kind at all.
    opt.kind_given = kind_given;
    return vmkhost::run(opt, file);
}
