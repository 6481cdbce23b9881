// The interactive parameter editor and the direct form of alter_parameter.
#include "play/param_editor.h"

#include "console/keys.h"
#include "console/param_listing.h"
#include "console/param_value.h"
#include "console/text.h"
#include "engine/param_apply.h"
#include "engine/params.h"
#include "play/main_loop.h"
#include "screen/video.h"

namespace play {

static_assert(console::VALUE_LINE_LENGTH <= LINE_BUFFER_LENGTH);

namespace {

// Step 2.2: read keys until one is chosen; KEY_LEAVE for ESC or Enter.
int16_t read_choice() {
    for (;;) {
        const int16_t choice = editor_choice(console::read_whole_key());
        if (choice != 0) return choice;
    }
}

// Step 3.
void apply(int16_t letter, int16_t value) {
    engine::apply_parameter(letter, engine::bounded_parameter(letter, value));
}

}  // namespace

int16_t editor_choice(int16_t key) {
    if (key == console::keys::ESC || key == console::keys::ENTER) return KEY_LEAVE;
    // Above 'Z' lowered by 32: small letters become capitals.
    if (key > 90) key = static_cast<int16_t>(key - 32);
    const bool letter = key >= 'A' && key <= 'Z';
    const bool digit = key >= '0' && key <= '9';
    return letter || digit ? key : int16_t{0};
}

void alter_parameter(int16_t letter, int16_t value) {
    // Step 1.
    if (letter > 0) {
        apply(letter, value);
        return;
    }
    // Step 2, until a prompt is left.
    for (;;) {
        screen::enter_graphics();
        console::show_parameters();
        console::put_string("\n\nAlter Parameter - Which One (a-z,ESC) ? ");
        const int16_t choice = read_choice();
        if (choice == KEY_LEAVE) return;
        console::put_char(choice);
        int16_t typed = 0;
        if (console::read_value("\nEnter New Value :", loop_state.line_buffer, typed) == 0) return;
        apply(choice, typed);
    }
}

}  // namespace play
