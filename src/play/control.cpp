// The one record of play control's shared state.
#include "play/control.h"

namespace play {

PlayControl control;

}  // namespace play
