// A search run in a context of its own: it must give what the game's
// context gives and leave the game's records alone, which fails as soon as
// any part of the search reaches a global record instead of its context.
#include "engine/search_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/choose_move.h"
#include "engine/search.h"
#include "engine_fixture.h"
#include "rules/movegen.h"

namespace {

using engine::SearchContext;

// What one search gives: its figures and its result.
struct Outcome {
    uint32_t nodes;
    uint16_t max_ply;
    uint32_t hits, misses;
    int16_t from, step, score;
    int16_t iq_level;    // as the search leaves it
    uint32_t random;     // the generator after the root's draws
    uint16_t line_head;  // the first move of the best line
    bool operator==(const Outcome&) const = default;
};

Outcome outcome_of(const SearchContext& c) {
    const engine::PlyFrame& r = c.search.frames[1];
    return {c.eval.node_count,  c.eval.max_ply_reached,
            c.trans.trans_hits, c.trans.trans_misses,
            r.best_from,        r.best_step,
            r.best_score,       c.params.iq_level,
            c.random.state,     c.search.best_line[1][1]};
}

class SearchContextTest : public engine_test::EngineTest {};

// Each case: a position, a depth, and the switches that take the search
// down its other paths (the noise, the root's random touch, the pre-search
// and the table).
TEST_F(SearchContextTest, AContextOfItsOwnSearchesAsTheGamesDoes) {
    struct Case {
        const char* fen;
        int16_t iq, noise, varied, lookahead;
    };
    const Case cases[] = {
        {"B:W21-32:B1-12", 140, 7, 1, 30},
        {"W:W18,21,22,23,25,26,27,28,30,31,32:B1,2,3,5,6,7,9,10,11,14,15", 120, 0, 0, 30},
        {"B:W20-28:B1-8", 120, 7, 1, 0},
        {"B:W22,23,32:B7,10,14,15", 160, 0, 1, 40},
        {"B:W21:BK18,1,2", 160, 7, 0, 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fen);
        engine_test::reset_engine();
        load(k.fen);
        engine::params.noise_level = k.noise;
        engine::params.varied_play = k.varied;
        engine::params.short_lookahead = k.lookahead;
        engine::fill_eval_noise();
        engine::params.time_per_move = 0;
        engine::params.iq_level = k.iq;
        engine::set_time_budget();
        engine::build_root_list();
        engine::reset_search_control();
        // A copy of the game's context as the search would start from, with
        // a table of its own of the same size, all empty.
        auto other = std::make_unique<SearchContext>(engine::game_context);
        std::vector<uint8_t> block(engine::trans_table.block_bytes, 0);
        other->table.base = block.data();
        other->trans.clean_base = nullptr;

        engine::start_search();
        const Outcome game = outcome_of(engine::game_context);
        ASSERT_GT(game.nodes, 1000u);

        engine::start_search(*other);
        EXPECT_EQ(outcome_of(*other), game);
        EXPECT_EQ(outcome_of(engine::game_context), game) << "the game's records were written";
    }
}

}  // namespace
