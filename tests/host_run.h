// Fixture that runs the vmk-map host in a scratch folder.
#ifndef YMAP_HOST_RUN_H
#define YMAP_HOST_RUN_H

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace ymaptest {

// The -1 is also what run() reports when the shell did not exit normally; real exit codes are 0 to
// 255, so the two cannot be confused.
struct Result {
    int exit_code = -1;
    std::string out, err;
};

inline std::string slurp(const std::string &path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class HostRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the template has to be a writable array, not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vmk-map-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    std::string file(const std::string &name, const std::string &content) {
        std::string p = dir + "/" + name;
        // The temporary stream closes at the end of this statement, so the content is on file
        // before the path is used. A name used again replaces the earlier file.
        std::ofstream(p) << content;
        return p;
    }
    // vmk-map with the built plug-in; cwd, when given, is where it runs.
    Result run(const std::string &args, const std::string &cwd = "") {
        Result r;
        // Both redirections name absolute paths, so a cwd does not move them.
        std::string cmd = (cwd.empty() ? "" : "cd '" + cwd + "' && ") + std::string(VMK_MAP_PATH) +
                          " --plugin " YMAP_PLUGIN_PATH " " + args + " >'" + dir + "/out' 2>'" +
                          dir + "/err'";
        int st = std::system(cmd.c_str());
        r.exit_code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        r.out = slurp(dir + "/out");
        r.err = slurp(dir + "/err");
        return r;
    }
    static std::string last_line(const std::string &s) {
        // Trailing newlines go first: "a\nb\n" gives "b", not an empty line.
        std::string t = s;
        while (!t.empty() && t.back() == '\n') t.pop_back();
        size_t nl = t.rfind('\n');
        return nl == std::string::npos ? t : t.substr(nl + 1);
    }
    std::string dir;
};

}  // namespace ymaptest

#endif
