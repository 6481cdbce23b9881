// Play control's records back to their start values.
#include "play/reset_state.h"

#include "play/computer_move.h"
#include "play/human_move.h"
#include "play/main_loop.h"

namespace play {

void reset_state() {
    loop_state = LoopState{};
    move_entry = MoveEntryState{};
    match_state = MatchState{};
}

}  // namespace play
