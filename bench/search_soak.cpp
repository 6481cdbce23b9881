// Long soak of the computer player: many complete computer-against-computer
// games on every board size and rule mode, at a tenth of a second per move
// on virtual time, plus fixed-depth games. Any internal fault ends a game
// with the program's exit and is counted; the run fails when there is one.
#include <chrono>
#include <cstdio>

#include "console/text.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/standalone.h"
#include "platform/backend.h"
#include "play/computer_move.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "screen/sound.h"
#include "tools/tool_engine.h"

namespace {

// Time passes only when the program polls or waits, so runs repeat exactly.
struct SoakClock : platform::Backend {
    int64_t time_us = 0;
    int64_t now_us() override { return time_us; }
    void idle_poll() override { time_us += 1000; }
    void relax() override { time_us += 50; }
    void speaker_changed(bool, uint16_t) override {}
};

constexpr int GAME_END = 42;

int play_game(int max_moves, int& moves) {
    rules::setup_board(1);
    for (moves = 0; moves < max_moves; ++moves) {
        if (rules::check_game_end() != 0) break;
        const int16_t before = rules::game.record_count;
        play::computer_move();
        if (rules::game.record_count == before) break;
        rules::board.side_to_move = rules::other_side(rules::board.side_to_move);
    }
    return GAME_END;
}

}  // namespace

int main() {
    SoakClock clock;
    platform::Config config;
    config.headless = true;
    platform::reset_machine(config);
    platform::attach_backend(&clock);
    // The tools' engine, with the game's keyboard watch in the search.
    tools::prepare_tool_engine(4 * 1000 * 1000);
    console::install_search_keys();
    engine::params.book_on = 0;
    screen::sound.sound_on = 0;
    int games = 0, faults = 0;
    long total_moves = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 2; ++round) {
        for (int16_t w = 4; w <= 10; w += 2) {
            for (int16_t h = 4; h <= 10; h += 3) {
                for (int16_t mode = 0; mode <= 2; ++mode) {
                    rules::variant.width = w;
                    rules::variant.height = h;
                    rules::variant.corner_parity = static_cast<int16_t>(round & 1);
                    rules::variant.men_per_side =
                        rules::default_men(w, h) > 0 ? rules::default_men(w, h) : 1;
                    rules::variant.rule_mode = mode;
                    // Even rounds are timed (a tenth a move), odd ones fixed depth.
                    engine::move_settings.tenths_mode = 1;
                    engine::params.time_per_move = (round & 1) ? 0 : 1;
                    engine::params.iq_level = 60;
                    engine::seed_random(static_cast<uint16_t>(games + 1));
                    int moves = 0;
                    clock.time_us = 0;
                    const int status =
                        platform::call_program([&] { return play_game(150, moves); });
                    ++games;
                    total_moves += moves;
                    if (status != GAME_END) {
                        ++faults;
                        std::printf("fault: %dx%d mode %d round %d after %d moves (status %d)\n", w,
                                    h, mode, round, moves, status);
                    }
                }
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak %d games  %ld moves  %d faults  %.1f s\n", games, total_moves, faults,
                seconds);
    platform::attach_backend(nullptr);
    return faults == 0 ? 0 : 1;
}
