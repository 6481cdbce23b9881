// The screen's records back to their start values.
#include "screen/reset_state.h"

#include "screen/board_draw.h"
#include "screen/mouse.h"
#include "screen/move_display.h"
#include "screen/panel.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace screen {

void reset_state() {
    video = VideoState{};
    view = BoardView{};
    sound = SoundState{};
    mouse = MouseState{};
    panel_links = PanelLinks{};
    result_display = ResultDisplay{};
}

}  // namespace screen
