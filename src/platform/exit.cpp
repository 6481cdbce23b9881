// Program end: every exit unwinds to the backend as ProgramExit.
#include "platform/platform.h"

namespace platform {

void exit_program(int status) {
    throw ProgramExit{status};
}

}  // namespace platform
