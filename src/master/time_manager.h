// The time of one move: a soft limit after which no new iteration starts,
// stretched while the best move changes or the score drops, and a hard
// limit the search stops at.
#pragma once

#include <chrono>
#include <cstdint>

namespace master {

using Clock = std::chrono::steady_clock;

class TimeManager {
   public:
    // No limit when move_us is 0.
    void start(Clock::time_point start, int64_t move_us);

    int64_t elapsed_us() const;
    bool limited() const { return hard_us_ > 0; }
    // Past the hard limit: the search stops where it is.
    bool hard_passed() const { return limited() && elapsed_us() >= hard_us_; }
    // After an iteration: whether to begin the next one.
    bool next_iteration(bool best_changed, int score_drop);

   private:
    Clock::time_point start_;
    int64_t hard_us_ = 0;
    int64_t soft_us_ = 0;
    double stretch_ = 1.0;
};

}  // namespace master
