// The window's thinking report: installed as the search's hooks, it writes
// the panel rows while the computer chooses its move.
#include "screen/search_panel.h"

#include "console/text.h"
#include "engine/engine_fixture.h"
#include "platform/platform.h"
#include "play/reset_all_state.h"
#include "play/virtual_pc.h"

namespace {

class SearchPanelTest : public test_pc::PcTest {
   protected:
    void SetUp() override {
        PcTest::SetUp();
        engine_test::reset_engine();
        platform::set_video_mode(3);
    }
    void TearDown() override {
        play::reset_all_state();
        engine::fill_eval_noise();
        PcTest::TearDown();
    }
};

TEST_F(SearchPanelTest, ATimedChoiceWritesThePanelRows) {
    ASSERT_EQ(engine::load_position("B:W21-32:B1-12"), notation::FenError::none);
    engine::params.time_per_move = 1;
    screen::install_search_panel();
    console::install_search_keys();  // the polls let virtual time pass
    run([] {
        engine::choose_move(engine::MoveLimit{});
        return 0;
    });
    EXPECT_EQ(row_text(12).substr(51, 5), "Max :") << row_text(12);
    EXPECT_EQ(row_text(8).substr(51, 5), "Pos :") << row_text(8);
}

}  // namespace
