// Internal: the platform services besides the framework keep their own
// state; reset() of the inspection API clears each of them.
#ifndef VMK_STANDIN_SERVICES_H
#define VMK_STANDIN_SERVICES_H

#include <cstdint>
#include <optional>

#include "vmk/vmk.h"

namespace vmk::testing {

// An add-path call whose output tree is an access-list-entries node handed
// to the edit callback (register_edit_target): handled here, with status
// set, when true; false when out is an ordinary output tree.
bool edit_target_add(vmk_datatree *out, const char *path, const char *ns, const char *value,
                     std::optional<uint32_t> op, uint32_t is_list, uint32_t &status);
// Whether any node is registered: add-path asks before every call.
extern bool g_edit_targets;

void reset_bags();
void reset_edit_targets();

}  // namespace vmk::testing

#endif
