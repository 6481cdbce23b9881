// The evaluation: the square tables of the standard start, the material
// tables, the phase switch, the drawish scaling, Kamikazi and the noise.
#include <random>
#include <vector>

#include "engine/evaluate_leaf.h"
#include "engine_fixture.h"
#include "rules/positional_score.h"

namespace {

using engine_test::EngineTest;

// A table's playable cells row by row, left to right.
std::vector<int> table_rows(const int16_t* table) {
    std::vector<int> out;
    for (int y = 1; y <= rules::variant.height; ++y) {
        for (int x = 1; x <= rules::variant.width; ++x) {
            if (rules::is_playable(x, y)) out.push_back(table[rules::cell_of(x, y)]);
        }
    }
    return out;
}

class EvaluationTest : public EngineTest {};

TEST_F(EvaluationTest, StartTablesOfTheStandardBoard) {
    load("B:W21-32:B1-12");
    engine::prepare_evaluation();
    const std::vector<int> white_man = {160, 160, 160, 110, 140, 140, 140, 120, 120, 120, 120,
                                        120, 90,  100, 110, 100, 70,  80,  70,  60,  50,  50,
                                        50,  50,  110, 130, 130, 130, 60,  110, 110, 110};
    const std::vector<int> king = {80,  80,  80,  30,  80,  120, 120, 100, 120, 160, 160,
                                   80,  80,  160, 170, 120, 120, 170, 160, 80,  80,  160,
                                   160, 120, 100, 120, 120, 80,  30,  80,  80,  80};
    EXPECT_EQ(table_rows(engine::square_tables.white_man), white_man);
    EXPECT_EQ(table_rows(engine::square_tables.white_king), king);
    EXPECT_EQ(table_rows(engine::square_tables.black_king), king);
    // Black's men table is White's turned through 180 degrees.
    std::vector<int> black_man = table_rows(engine::square_tables.black_man);
    EXPECT_EQ(std::vector<int>(black_man.rbegin(), black_man.rend()), white_man);
    // Cells off the board score nothing.
    EXPECT_EQ(engine::square_tables.white_man[0], 0);
    EXPECT_EQ(engine::square_tables.white_king[rules::cell_of(1, 1)], 0);
}

TEST_F(EvaluationTest, MaterialTablesAndTheLeadAdjustment) {
    load("B:W21-32:B1-12");
    engine::prepare_evaluation();
    const engine::MaterialTables& t = engine::material_tables;
    EXPECT_EQ(t.material[0], -10000);
    EXPECT_EQ(t.material[12], 12 * 1220);
    EXPECT_EQ(t.king_bonus[0], -40);
    EXPECT_EQ(t.king_bonus[1], 380);
    EXPECT_EQ(t.king_bonus[2], 690);
    EXPECT_EQ(t.king_bonus[3], 1000);
    // White ahead 12 to 11: its present count scores 70 less.
    load("B:W21-32:B1-11");
    engine::prepare_evaluation();
    EXPECT_EQ(t.material[12], 12 * 1220 - 70);
    EXPECT_EQ(t.material[11], 11 * 1220);
}

TEST_F(EvaluationTest, ManTablesSwapBelowTwoThirdsOfTheMaterial) {
    // 16 pieces of 24: phase 66, the man tables are exchanged.
    load("B:W21-28:B1-8");
    engine::prepare_evaluation();
    const rules::Square row1 = rules::cell_of(2, 1);
    EXPECT_EQ(engine::square_tables.white_man[row1], 20);
    // 17 pieces: phase 70, White's men are worth most at home.
    load("B:W20-28:B1-8");
    engine::prepare_evaluation();
    EXPECT_EQ(engine::square_tables.white_man[row1], 160);
}

TEST_F(EvaluationTest, LeafScoreRules) {
    quiet();
    struct Case {
        const char* fen;
        int16_t rule_mode;
        int expected;
    };
    // Material only: kings on the side squares 12 and 21 score through the
    // king tables, so positions are chosen to cancel them.
    const Case cases[] = {
        // Equal men, mirrored: 0.
        {"B:W21-32:B1-12", rules::Normal, 0},
        // One king each on mirrored squares: drawish scaling of 0 is 0.
        {"B:WK14:BK19", rules::Normal, 0},
        // Kamikazi with White down to one piece against one: +3000 - 3000.
        {"B:W32:B1", rules::Kamikazi, 0},
    };
    for (const Case& c : cases) {
        load(c.fen, 8, c.rule_mode);
        engine::prepare_evaluation();
        EXPECT_EQ(engine::evaluate(), c.expected) << c.fen;
    }
}

TEST_F(EvaluationTest, KingsOnBothSidesScaleTheScoreByThreeQuarters) {
    quiet();
    load("B:WK14,K15:BK19");
    engine::prepare_evaluation();
    // Raw: material 2 against 1 plus the kings' tables; read it without kings
    // scaling by comparing with the same material and one side's king as a man.
    rules::positional.score = 0;
    const int16_t* count = rules::material.piece_count;
    const engine::MaterialTables& t = engine::material_tables;
    const int raw = t.material[2] - t.material[1] + t.king_bonus[count[5]] - t.king_bonus[count[3]];
    EXPECT_EQ(engine::evaluate(), raw - (raw >> 2));
}

TEST_F(EvaluationTest, KamikaziNegatesAndPunishesTheLastPiece) {
    quiet();
    load("B:W21,22:B1,2,3", 8, rules::Kamikazi);
    engine::prepare_evaluation();
    const int16_t kamikazi = engine::evaluate();
    rules::variant.rule_mode = rules::Normal;
    EXPECT_EQ(kamikazi, -engine::evaluate());
    load("B:W21:B1,2,3", 8, rules::Normal);
    engine::prepare_evaluation();
    const int16_t normal = engine::evaluate();
    rules::variant.rule_mode = rules::Kamikazi;
    EXPECT_EQ(engine::evaluate(), -normal - 3000);
}

TEST_F(EvaluationTest, ALoneSideAgainstManyPiecesSaturates) {
    quiet();
    // 20 men against nothing at the default man value would pass 16 bits.
    load("B:W:B1-20");
    engine::prepare_evaluation();
    EXPECT_EQ(engine::evaluate(), -engine::SCORE_LIMIT);
    load("W:W13-32:B");
    engine::prepare_evaluation();
    EXPECT_EQ(engine::evaluate(), engine::SCORE_LIMIT);
}

TEST_F(EvaluationTest, NoiseBoundsByLevel) {
    struct Case {
        int16_t level;
        int low, high;
    };
    const Case cases[] = {{7, -36, 36}, {-5, -4, 4}, {0, 0, 0}};
    for (const Case& c : cases) {
        engine::params.noise_level = c.level;
        engine::fill_eval_noise();
        int low = 0, high = 0;
        for (int16_t v : engine::eval_noise.offsets) {
            low = v < low ? v : low;
            high = v > high ? v : high;
        }
        EXPECT_GE(low, c.low) << c.level;
        EXPECT_LE(high, c.high) << c.level;
        if (c.level != 0) {
            EXPECT_LT(low, 0) << c.level;
        }
    }
}

TEST_F(EvaluationTest, NoiseVariesTheScoreWithTheNodeCount) {
    load("B:W21-32:B1-12");
    engine::prepare_evaluation();
    bool differs = false;
    const int16_t first = engine::evaluate();
    for (int i = 0; i < 20; ++i) differs |= engine::evaluate() != first;
    EXPECT_TRUE(differs);
    EXPECT_EQ(engine::eval_state.node_count, 21u);
}

TEST_F(EvaluationTest, MakeAndUnmakeKeepThePositionalScore) {
    quiet();
    load("B:W18,22-32:B1-12");  // Black's 14 or 15 must take 18
    engine::prepare_evaluation();
    rules::reset_move_lists();
    rules::build_piece_lists();
    rules::moves.capture_found = 0;
    rules::generate_moves();
    rules::PlySnapshot snapshot;
    rules::save_snapshot(snapshot);
    rules::StepUndo undo;
    const int16_t from = rules::moves.move_from[1];
    const int16_t to = static_cast<int16_t>(from + rules::moves.move_step[1]);
    const int16_t code = rules::board.cells[from];
    rules::make_step(1, undo);
    int expected =
        rules::positional.signed_by_code[code][to] - rules::positional.signed_by_code[code][from];
    if (undo.captured_code) {
        expected -= rules::positional
                        .signed_by_code[undo.captured_code][from + rules::moves.move_step[1] / 2];
    }
    EXPECT_EQ(rules::positional.score, expected);
    rules::unmake_step(snapshot, undo);
}

// The positional score keeps only its low 16 bits: the search saves and
// restores it in 16-bit copies, so the leaf must score a sum that has
// passed the 16-bit range as the copy would hold it.
TEST_F(EvaluationTest, PositionalScoreCountsModulo16Bits) {
    quiet();
    load("B:W21-32:B1-12");
    engine::prepare_evaluation();
    const engine::SquareTables& t = engine::square_tables;
    const rules::Square from = rules::cell_of(2, 1);
    const rules::Square to = rules::cell_of(1, 2);
    const rules::Square taken = rules::cell_of(3, 8);
    const int delta = t.white_man[to] - t.white_man[from] + t.black_man[taken];
    ASSERT_NE(delta, 0);
    const int32_t start = delta > 0 ? 32767 : -32768;
    rules::positional.score = start;
    rules::positional_move(rules::WHITE_MAN, from, to);
    rules::positional_capture(rules::BLACK_MAN, taken);
    const int16_t wrapped = static_cast<int16_t>(start + delta);
    EXPECT_EQ(static_cast<int16_t>(rules::positional.score), wrapped);
    const int16_t scored = engine::evaluate();
    rules::positional.score = wrapped;
    EXPECT_EQ(scored, engine::evaluate());
}

// The search reads the corner patterns from the occupancy bits kept by make
// and unmake, any other caller from the cells: the two must score alike on
// every board, with men, kings, captures and crownings about.
TEST_F(EvaluationTest, CornerPatternsFromTheBitsAsFromTheCells) {
    quiet();
    std::mt19937 rng(77);
    long with_kings = 0;
    long compared = 0;
    for (int16_t size = 4; size <= 10; ++size) {
        for (int16_t parity = 0; parity <= 1; ++parity) {
            rules::variant.width = size;
            rules::variant.height = static_cast<int16_t>(size == 4 ? 6 : size);
            rules::variant.corner_parity = parity;
            rules::variant.men_per_side =
                rules::default_men(rules::variant.width, rules::variant.height);
            rules::setup_board(1);
            engine::prepare_evaluation();
            rules::reset_move_lists();
            rules::build_piece_lists();
            engine::leaf::prepare_corner_bits();
            struct Frame {
                rules::PlySnapshot snapshot;
                rules::StepUndo undo;
            } frames[60];
            int depth = 0;
            bool ready = false;
            for (int n = 0; n < 600; ++n) {
                if (!ready) {
                    rules::moves.capture_found = 0;
                    rules::generate_moves();
                    ready = true;
                }
                if (depth > 0 && (rules::moves.move_count == 0 || depth == 60 || rng() % 5 == 0)) {
                    Frame& f = frames[--depth];
                    rules::unmake_step(f.snapshot, f.undo);
                    ready = true;
                } else if (rules::moves.move_count > 0) {
                    Frame& f = frames[depth++];
                    rules::save_snapshot(f.snapshot);
                    const int16_t k = static_cast<int16_t>(1 + rng() % rules::moves.move_count);
                    rules::make_step(k, f.undo);
                    ready = rules::step_result.continue_jump == 1;
                } else {
                    break;
                }
                const int16_t* count = rules::material.piece_count;
                if (count[rules::BLACK_KING] + count[rules::WHITE_KING] != 0) ++with_kings;
                ++compared;
                ASSERT_EQ(engine::leaf_score<true>(engine::game_context),
                          engine::leaf_score<false>(engine::game_context))
                    << size << " parity " << parity << " step " << n;
                ASSERT_EQ(engine::evaluate_leaf(engine::game_context),
                          engine::leaf_score<false>(engine::game_context))
                    << size << " parity " << parity << " step " << n;
            }
            while (depth > 0) {
                Frame& f = frames[--depth];
                rules::unmake_step(f.snapshot, f.undo);
            }
        }
    }
    EXPECT_GT(compared, 5000);
    EXPECT_GT(with_kings, 500);
}

// The search's leaf takes the rule mode and the noise as fixed when the
// search starts: scored at the same node count, it must give what the
// ordinary evaluation gives, noise and Kamikazi included.
TEST_F(EvaluationTest, SearchLeafScoresAsTheEvaluation) {
    struct Case {
        const char* fen;
        int16_t rule_mode;
        int16_t noise_level;
    };
    const Case cases[] = {
        {"B:W21-32:B1-12", rules::Normal, 7},      {"B:WK14,K15,22:BK19,1,2", rules::Normal, 7},
        {"W:WK1,K5,30:B3,K28", rules::Normal, -5}, {"B:WK14,K15,22:BK19,1,2", rules::Normal, 0},
        {"B:W21,22:B1,2,3", rules::Kamikazi, 7},   {"B:WK14:BK19,K20", rules::KingRace, 7},
    };
    for (const Case& c : cases) {
        engine::params.noise_level = c.noise_level;
        engine::fill_eval_noise();
        load(c.fen, 8, c.rule_mode);
        engine::prepare_evaluation();
        rules::reset_move_lists();
        rules::build_piece_lists();
        engine::leaf::prepare_corner_bits();
        for (uint32_t n = 0; n < 40; ++n) {
            engine::eval_state.node_count = n;
            const int16_t leaf = engine::evaluate_leaf(engine::game_context);
            engine::eval_state.node_count = n;
            ASSERT_EQ(leaf, engine::evaluate()) << c.fen << " node " << n;
        }
    }
}

}  // namespace
