// The parameter listing: its exact text with the defaults, as the printer
// receives it, the statistics line and the values that do not fit it.
#include <string>

#include "console/param_listing.h"
#include "engine/engine.h"
#include "play/reset_all_state.h"
#include "play/virtual_pc.h"

namespace {

// Prints the parameter listing to the virtual printer and compares its text with what the engine
// globals should produce. Each test writes to engine::params, the search timing and the counters
// as needed, then calls listing(), which switches output to the printer, shows the parameters and
// switches back to the screen. Expected strings are written with plain "\n" and converted by
// lf_cr.
class ParamListing : public test_pc::PcTest {
   protected:
    void SetUp() override { PcTest::SetUp(); }
    void TearDown() override {
        // The tests change engine globals that outlive the fixture, so they are reset here to keep
        // the values from reaching the next test.
        play::reset_all_state();
        PcTest::TearDown();
    }
    // The listing as printed, every line end LF CR.
    std::string listing() {
        // The printer text accumulates over calls, so the old length marks where this listing
        // starts. The test that lists several cases in a loop depends on it.
        const size_t before = printer_text().size();
        run([] {
            console::set_output_mode(console::printer);
            console::show_parameters();
            console::set_output_mode(console::screen);
            return 0;
        });
        return printer_text().substr(before);
    }
    static std::string lf_cr(std::string s) {
        // The search resumes at i + 2, just past the "\n\r" pair it has made: "\nA" becomes
        // "\n\rA" and goes on at the 'A'.
        for (size_t i = s.find('\n'); i != std::string::npos; i = s.find('\n', i + 2))
            s.insert(i + 1, "\r");
        return s;
    }
};

TEST_F(ParamListing, TheDefaultsInTheirOrder) {
    // The whole text is compared, so order, spacing and shared lines all count. Each line begins
    // with its line end, and the last has none after it.
    EXPECT_EQ(listing(), lf_cr("\n/S: Short look-ahead stops @ IQ 30"
                               "\n/K: Killer mode = 1"
                               "\n/P: Deep-scan pref-moves = 1"
                               "\n/V: Varied play mode = 1"
                               "\n/B: Opening book mode = 1"
                               "\n/D: End-game Database = 1, /O: Eval rnd offset = 7"
                               "\n/A: Bestline display = 15, /G: Doublegen = 0"
                               "\n/C: Hash table depth = 22"
                               "\n/M: Man Value = 1220, /N: King Value = 1600"
                               "\n/F: fwd-prune = 1, /W: Window size = 550"
                               "\n/Z: Test search = 0"
                               "\n/I:IQ level = 20,  /T: Time per move = 10"
                               "\nLast = 0/10 sec, 0 nodes, 0 Hits, 0 Misses. "));
}

TEST_F(ParamListing, EachValueUnderItsOwnLabel) {
    // Distinct values, so a label paired with the wrong parameter shows.
    engine::EngineParams& p = engine::params;
    p.short_lookahead = 31, p.killer_on = 32, p.deep_scan = 33, p.varied_play = 34;
    p.book_on = 35, p.endgame_rules = 36, p.noise_level = 37, p.best_line_length = 38;
    p.double_gen = 39, p.hash_depth = -40, p.man_value = 41, p.king_value = 42;
    p.forward_prune = 43, p.window_size = 44, p.test_depth = 45, p.iq_level = 46;
    p.time_per_move = 47;
    const std::string text = listing();
    // The comma or line end after each number is part of the match, so "IQ 31\n" would not accept
    // 310. The -40 checks that a sign is kept.
    const char* expected[] = {"IQ 31\n",          "Killer mode = 32\n",  "pref-moves = 33\n",
                              "play mode = 34\n", "book mode = 35\n",    "Database = 36,",
                              "offset = 37\n",    "display = 38,",       "Doublegen = 39\n",
                              "depth = -40\n",    "Man Value = 41,",     "King Value = 42\n",
                              "fwd-prune = 43,",  "Window size = 44\n",  "Test search = 45\n",
                              "IQ level = 46,",   "Time per move = 47\n"};
    for (const char* e : expected) EXPECT_NE(text.find(lf_cr(e)), std::string::npos) << e;
}

TEST_F(ParamListing, TheLastSearchInTenthsOfASecond) {
    // 170 ticks are 9.3 seconds.
    engine::move_timing.search_ticks = 170;
    engine::eval_state.node_count = 412;
    engine::trans_state.trans_hits = 31;
    engine::trans_state.trans_misses = 12;
    const std::string text = listing();
    EXPECT_NE(text.find(lf_cr("\nLast = 93/10 sec, 412 nodes, 31 Hits, 12 Misses. ")),
              std::string::npos)
        << text;
}

// The fields differ in how they treat large values. The time per move keeps its low 16 bits, so
// 100000 - 131072 shows as -31072. The ticks are scaled without overflow, 99999999900 / 182 giving
// 549450548, and the node count stops at 2147483647.
TEST_F(ParamListing, ValuesPastTheirFieldsAreNotWrappedAround) {
    struct Case {
        int32_t ticks, time_per_move;
        uint32_t nodes;
        const char* time_text;
        const char* last_text;
    };
    const Case cases[] = {
        // The + key reaches times past 16 bits: their low 16 bits, signed.
        {0, 100000, 0, "Time per move = -31072", "Last = 0/10 sec, 0 nodes"},
        {0, 65536 + 10, 0, "Time per move = 10", "Last = 0/10 sec"},
        // An endless search's ticks times 100 do not fit 32 bits; a count
        // above the signed range shows as its largest value.
        {999999999, 10, 4294967295u, "Time per move = 10",
         "Last = 549450548/10 sec, 2147483647 nodes"},
    };
    for (const Case& c : cases) {
        // All three inputs are set in each round, so no value carries over from the case before.
        engine::params.time_per_move = c.time_per_move;
        engine::move_timing.search_ticks = c.ticks;
        engine::eval_state.node_count = c.nodes;
        const std::string text = listing();
        EXPECT_NE(text.find(c.time_text), std::string::npos) << text;
        EXPECT_NE(text.find(c.last_text), std::string::npos) << text;
    }
}

}  // namespace
