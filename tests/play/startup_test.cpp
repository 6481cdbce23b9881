// Start-up's first steps: the seed-1 tables in their order, then the play
// seed; and a whole start-up run in-process.
#include "play/startup.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/eval_noise.h"
#include "engine/hash_keys.h"
#include "engine/params.h"
#include "engine/random.h"
#include "play/virtual_pc.h"
#include "screen/video.h"

namespace {

using namespace engine;

class Startup : public test_pc::PcTest {};

TEST_F(Startup, KeysThenNoiseComeFromOneSeedOneSequence) {
    seed_random(1);
    build_hash_keys();
    const HashKeys keys = hash_keys;
    fill_eval_noise();
    const EvalNoise noise = eval_noise;
    std::memset(&hash_keys, 0, sizeof hash_keys);
    std::memset(&eval_noise, 0, sizeof eval_noise);

    backend.time_us = 12'345'678;  // some clock reading for the play seed
    play::prepare_tables();
    EXPECT_EQ(std::memcmp(&keys, &hash_keys, sizeof keys), 0);
    EXPECT_EQ(std::memcmp(&noise, &eval_noise, sizeof noise), 0);
    EXPECT_EQ(screen::sound.retrace_ok, 1);
    // The play seed is the clock's, not the seed-1 sequence's continuation.
    const int16_t after = random_draw();
    seed_random(1);
    for (int i = 0; i < 897 + 3 * 1024; ++i) random_draw();
    EXPECT_NE(random_draw(), after);
}

TEST_F(Startup, AWholeRunEndsInTextModeAfterTheChosenScreen) {
    config.memory = 200000;
    platform::reset_machine(config);
    keys("E\x1b");  // the screen, then ESC on the intro ends the run
    EXPECT_EQ(run(play::run_program), 0);
    EXPECT_EQ(screen::video.video_mode, screen::ega);
    EXPECT_EQ(platform::video_mode(), 3);
    // 25 ticks after the report, then the notice: well within a few seconds.
    EXPECT_LT(test_pc::ticks_of(backend.time_us), 60);
    EXPECT_GE(test_pc::ticks_of(backend.time_us), 25);
}

}  // namespace
