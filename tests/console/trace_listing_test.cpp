// The internal-error exits: "Scan:" and a missing piece show the trace
// listing, wait for the space bar and end the program with status 0.
#include "console/trace_listing.h"

#include "engine/engine_fixture.h"
#include "engine/reset_state.h"
#include "engine/search_hooks.h"
#include "play/reset_all_state.h"
#include "play/virtual_pc.h"
#include "rules/faults.h"

namespace {

// Each test starts from a small sound position with its moves generated, spoils one thing, and
// calls the rules code inside run, which hands back the program's exit status. The fault reports
// installed in SetUp turn the failure into a listing on the screen, which is then searched for its
// parts.
class TraceTest : public test_pc::PcTest {
   protected:
    void SetUp() override {
        PcTest::SetUp();
        engine::prepare_standalone(1200 * 1000);
        console::trace_options.wait_for_space = 1;
        console::trace_options.echo_stderr = 0;
        console::install_fault_reports();
        engine::install_fault_reports();  // as a search start does
        ASSERT_EQ(engine::load_position("B:W21,22:B9,10"), notation::FenError::none);
        // The order matters: the piece lists are built from the loaded board, and the generator
        // then fills moves.move_piece, whose entry 1 the scan test uses.
        rules::reset_move_lists();
        rules::build_piece_lists();
        rules::moves.capture_found = 0;
        rules::generate_moves();
    }
    void TearDown() override {
        play::reset_all_state();
        PcTest::TearDown();
    }
    std::string screen_text() {
        std::string all;
        for (int row = 1; row <= 25; ++row) all += row_text(row) + "\n";
        return all;
    }
};

TEST_F(TraceTest, ScanFailureListsBothSidesAndEnds) {
    rules::pieces.black_squares[rules::moves.move_piece[1]] = 1;  // disagrees with the board
    keys("x  ");  // other keys are read over until a space
    // The 42 comes back only if make_step returns, so status 0 shows that the program ended inside
    // the call.
    const int status = run([] {
        rules::PlySnapshot snapshot;
        rules::save_snapshot(snapshot);
        rules::StepUndo undo;
        rules::make_step(1, undo);
        return 42;
    });
    EXPECT_EQ(status, 0);
    const std::string text = screen_text();
    EXPECT_NE(text.find("Scan:LISTPOS!"), std::string::npos) << text;
    EXPECT_NE(text.find("  W:0,"), std::string::npos) << text;
    EXPECT_NE(text.find("  B:1,"), std::string::npos) << text;
    EXPECT_NE(text.find("Cmove 1,color 2, Cply 1"), std::string::npos) << text;
}

TEST_F(TraceTest, MissingPieceNamesTheListAndTheLookup) {
    keys("  ");
    rules::faults.lookup_origin = 1;
    const int status = run([] {
        // White stands only on 21 and 22, so the lookup of a white man on square 30 has nothing to
        // find.
        rules::find_piece_index(rules::board.number_square[30], rules::WHITE_MAN);
        return 42;
    });
    EXPECT_EQ(status, 0);
    const std::string text = screen_text();
    const std::string head = "W!" + std::to_string(rules::board.number_square[30]) + ",4,1LISTPOS!";
    EXPECT_NE(text.find(head), std::string::npos) << text;
}

}  // namespace
