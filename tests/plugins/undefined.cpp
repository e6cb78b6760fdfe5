// A plug-in for the host's tests that the loader refuses: it calls a
// function no library defines, and the loader's reason, which names that
// function, is longer than any quoted text of a message.
#include "vmk/vmk.h"

extern "C" {

void ymap_test_a_function_that_no_library_defines_so_that_loading_this_plug_in_fails();

VMK_API uint32_t ymap_iq_ietf_access_control_list_ietfaccesscontrollist_lvla_accesslists(
    vmk_map_ctx *, vmk_datatree_node *, vmk_datatree *) {
    ymap_test_a_function_that_no_library_defines_so_that_loading_this_plug_in_fails();
    return 0;
}

}  // extern "C"
