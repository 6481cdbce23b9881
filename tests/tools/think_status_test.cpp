// `tavro think` run in-process: an internal error of the engine during the
// search gives status 1 and no move line.
#include <gtest/gtest.h>

#include <string>

#include "engine/reset_state.h"
#include "engine/search_hooks.h"
#include "tools/think_command.h"

namespace {

// Stands for any internal error the search can meet ("Ply overflow!" here).
void overflow_at_first_report(int32_t, int16_t, int16_t, int16_t) {
    engine::report_ply_overflow();
}

TEST(ThinkStatus, AnInternalErrorGivesStatusOneAndNoMove) {
    engine::search_hooks.root_move_reported = overflow_at_first_report;
    const char* argv[] = {"tavro", "think", "B:W21-32:B1-12", "--iq", "40"};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = tools::think_command(5, const_cast<char**>(argv));
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    engine::reset_state();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("Ply overflow!"), std::string::npos) << err;
}

}  // namespace
