// The soft and hard limits of a move's time.
#include "master/time_manager.h"

#include <algorithm>

namespace master {

namespace {

// A process needs a little to answer after the search stops.
constexpr int64_t ANSWER_US = 1000;

}  // namespace

void TimeManager::start(Clock::time_point start, int64_t move_us) {
    start_ = start;
    stretch_ = 1.0;
    if (move_us <= 0) {
        hard_us_ = soft_us_ = 0;
        return;
    }
    hard_us_ = std::max<int64_t>(move_us - ANSWER_US, move_us / 2);
    soft_us_ = move_us * 60 / 100;
}

int64_t TimeManager::elapsed_us() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
}

bool TimeManager::next_iteration(bool best_changed, int score_drop) {
    if (!limited()) return true;
    // A new best move or a falling score asks for a longer look; calm
    // iterations give the extra time back little by little.
    if (best_changed) stretch_ = std::min(stretch_ * 1.5, 2.0);
    if (score_drop >= 30) stretch_ = std::min(stretch_ * 1.3, 2.0);
    if (!best_changed && score_drop < 30) stretch_ = std::max(stretch_ * 0.9, 1.0);
    const auto soft = static_cast<int64_t>(static_cast<double>(soft_us_) * stretch_);
    return elapsed_us() < std::min(soft, hard_us_);
}

}  // namespace master
