// The one set of engine parameters, at their defaults from program start.
#include "engine/params.h"

namespace engine {

EngineParams params;

}  // namespace engine
