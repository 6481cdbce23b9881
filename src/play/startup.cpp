// Start-up in its fixed order, and shutdown.
#include "play/startup.h"

#include "book/book.h"
#include "book/engine_book.h"
#include "console/book_notices.h"
#include "console/memory_budget.h"
#include "console/text.h"
#include "console/trace_listing.h"
#include "engine/eval_noise.h"
#include "engine/hash_keys.h"
#include "engine/random.h"
#include "platform/platform.h"
#include "play/outer_cycle.h"
#include "screen/mouse.h"
#include "screen/move_display.h"
#include "screen/notice.h"
#include "screen/search_panel.h"
#include "screen/sound.h"
#include "screen/video.h"

namespace play {

void prepare_tables() {
    // Step 1.
    screen::calibrate_retrace();
    // Step 2 to 4. The same keys and noise on every run.
    engine::seed_random(1);
    engine::build_hash_keys();
    engine::fill_eval_noise();
    // Step 5. Play varies from run to run.
    engine::seed_random(static_cast<uint16_t>(screen::read_ticks() & 0xFFFF));
}

void install_hooks() {
    screen::install_move_display();
    screen::install_search_panel();
    console::install_search_keys();
    console::install_fault_reports();
    book::install_engine_book();
    console::install_book_notices();
}

int run_program() {
    install_hooks();
    prepare_tables();
    // Step 6 and 7.
    screen::mouse_reset();
    screen::set_bios_mode(3);
    // Step 8 and 9.
    const console::MemoryPlan plan = console::plan_memory(platform::free_memory());
    console::reserve_book(plan);
    if (plan.book_reserved) {
        // "sbook.txt" at first; a missing or bad file leaves the built-in book.
        book::load_start_book();
    }
    // Step 10 to 12.
    console::reserve_table(plan);
    console::report_memory(plan);
    // Step 13 to 15.
    screen::wait_ticks(25);
    screen::notice_screen();
    screen::enter_graphics();
    // Step 16.
    run_outer_cycle();
    // Step 17. Shutdown.
    screen::set_bios_mode(3);
    return 0;
}

}  // namespace play
