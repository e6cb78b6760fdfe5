// Platform services besides the framework: the system database, the record
// service, queues, address texts and error texts.
#include "state.h"

namespace vmk::testing {

void reset_services() {}

}  // namespace vmk::testing
