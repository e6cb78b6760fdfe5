// The host's run of one request, shared by main and the tests of the host.
#ifndef VMK_HOST_H
#define VMK_HOST_H

#include <cstdint>
#include <string>

namespace vmkhost {

struct Options {
    uint32_t kind = 1;
    bool kind_given = false;
    std::string db;
    bool calls = false;
    bool log = false;
    bool trace = false;
    std::string plugin;
};

// Exit code: 0 status 0, 1 the plug-in returned a nonzero status, 2 usage,
// file or XML error, or output that could not be written.
int run(const Options &opt, const std::string &file);

}  // namespace vmkhost

#endif
