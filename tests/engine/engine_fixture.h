// Test helpers for the engine: a fixture that resets every record of the
// game, gives the engine its tables and a small transposition table, and
// loads positions written as FEN.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/eval_noise.h"
#include "engine/random.h"
#include "engine/standalone.h"
#include "play/reset_all_state.h"
#include "rules/game_counters.h"
#include "rules/game_record.h"
#include "rules/movegen.h"

namespace engine_test {

// The engine's tables and a small transposition table, its state reset,
// default parameters without the book and fresh game counters: where the
// engine fixtures start.
inline void reset_engine() {
    play::reset_all_state();
    engine::prepare_standalone(1200 * 1000);  // 100000 elements
    engine::params.book_on = 0;
}

class EngineTest : public ::testing::Test {
   protected:
    void SetUp() override { reset_engine(); }
    void TearDown() override {
        play::reset_all_state();
        engine::fill_eval_noise();
    }

    // Loads a position or fails the test.
    static void load(const char* fen, int16_t size = 8, int16_t rule_mode = rules::Normal) {
        ASSERT_EQ(engine::load_position(fen, size, size, rule_mode), notation::FenError::none)
            << fen;
    }
    // Scores exactly: no noise, no random touch at the root.
    static void quiet() {
        engine::params.noise_level = 0;
        engine::params.varied_play = 0;
        engine::fill_eval_noise();
    }
    static int number(int16_t cell) { return rules::board.square_number[cell]; }
    // The root's best move as "from-to" square numbers.
    static std::string best_move() {
        const engine::PlyFrame& r = engine::search_state.frames[1];
        return std::to_string(number(r.best_from)) + "-" +
               std::to_string(number(r.best_from + r.best_step));
    }
    static int16_t best_score() { return engine::search_state.frames[1].best_score; }
};

}  // namespace engine_test
