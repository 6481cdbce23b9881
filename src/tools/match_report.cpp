// The progress and result lines of a match.
#include "tools/match_report.h"

#include <cmath>
#include <cstdio>

namespace tools {

namespace {

// Words the state of a match as text and prints it. The builders take a tally or score, get the
// statistics from estimate_elo, tally_llr and their like, and return strings; show_progress and
// show_line alone write to stdout. On a terminal the progress line is left without a newline and
// overwritten in place, so a lasting line must go through show_line, which erases it first.
std::string format(const char* pattern, double a, double b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

std::string signed_elo(double elo) {
    if (std::isinf(elo)) return elo > 0 ? "+inf" : "-inf";
    if (std::fabs(elo) < 0.05) return "+0.0";  // an even score reads +0.0, never -0.0
    return format("%+.1f", elo);
}

std::string margin_text(double margin) {
    // NaN is not finite either, so it also reads "inf".
    if (!std::isfinite(margin)) return "inf";
    return format("%.1f", margin);
}

std::string clock_text(double seconds) {
    // Rounded before the unit is chosen, so 59.6 gives "1m 0s" and not "60s". 3725 gives "1h 2m",
    // the seconds dropped.
    const long s = std::lround(seconds);
    if (s >= 3600) return std::to_string(s / 3600) + "h " + std::to_string(s % 3600 / 60) + "m";
    if (s >= 60) return std::to_string(s / 60) + "m " + std::to_string(s % 60) + "s";
    return std::to_string(s) + "s";
}

}  // namespace

std::string progress_text(const MatchTally& t, int games, double seconds) {
    const MatchScore& s = t.score;
    std::string text = "games " + std::to_string(t.done()) + "/" + std::to_string(games) +
                       ", A wins " + std::to_string(s.wins) + ", draws " + std::to_string(s.draws) +
                       ", B wins " + std::to_string(s.losses);
    if (t.faults > 0) text += ", faults " + std::to_string(t.faults);
    text += ", Elo " + signed_elo(estimate_elo(s).elo);
    // Guards both divisions below: by the time and by the games done.
    if (seconds > 0 && t.done() > 0) {
        const double rate = t.done() * 60.0 / seconds;
        text += format(", %.1f games/min", rate);
        // Assumes the average pace so far holds: 25 of 100 games in 50 seconds leave 75 * 50 / 25
        // = 150 seconds, "2m 30s left".
        text += ", " + clock_text((games - t.done()) * seconds / t.done()) + " left";
    }
    return text;
}

std::string result_line(const MatchScore& s) {
    const EloEstimate e = estimate_elo(s);
    // The bytes C2 B1 are the plus-minus sign in UTF-8.
    return "A vs B: games " + std::to_string(s.games()) + ", A wins " + std::to_string(s.wins) +
           ", draws " + std::to_string(s.draws) + ", B wins " + std::to_string(s.losses) +
           format(", score %.1f %%", 100 * e.score) + ", Elo " + signed_elo(e.elo) + " \xC2\xB1 " +
           margin_text(e.margin) + " (95 %)" +
           format(", LOS %.1f %%", 100 * likelihood_of_superiority(s));
}

std::string sprt_line(const MatchTally& t, double elo0, double elo1, double alpha, double beta) {
    const SprtBounds b = sprt_bounds(alpha, beta);
    const double llr = tally_llr(t, elo0, elo1);
    // Decided on the unrounded ratio, so an LLR printed equal to a bound can still be undecided.
    const SprtVerdict v = sprt_verdict(llr, b);
    char text[160];
    std::snprintf(text, sizeof text,
                  "SPRT (elo0 %g, elo1 %g, alpha %g, beta %g): LLR %.2f (%.2f, %.2f), %s", elo0,
                  elo1, alpha, beta, llr, b.lower, b.upper,
                  v == SprtVerdict::h1   ? "H1 accepted (A is stronger by elo1)"
                  : v == SprtVerdict::h0 ? "H0 accepted (A is not stronger by elo1)"
                                         : "undecided");
    return text;
}

std::string score_lines(const MatchTally& t) {
    const MatchScore& s = t.score;
    if (s.games() == 0) return "";
    char text[160];
    // The order here is wins, losses, draws, unlike result_line, and the score is a fraction, not
    // a percentage.
    std::snprintf(text, sizeof text, "Score of A vs B: %d - %d - %d [%.3f] %d\n", s.wins, s.losses,
                  s.draws, estimate_elo(s).score, s.games());
    std::string lines = text;
    if (t.paired) {
        const std::array<int, 5>& c = t.pairs.counts;
        std::snprintf(text, sizeof text, "Ptnml(0-2): %d, %d, %d, %d, %d\n", c[0], c[1], c[2], c[3],
                      c[4]);
        lines += text;
    }
    return lines;
}

void show_progress(const std::string& text, bool terminal) {
    if (terminal) {
        // The erase code clears what a longer earlier text left behind. With no newline, the flush
        // is what makes the line appear.
        std::printf("\r%s\033[K", text.c_str());
    } else {
        std::printf("%s\n", text.c_str());
    }
    std::fflush(stdout);
}

void show_line(const std::string& text, bool terminal) {
    if (terminal) std::printf("\r\033[K");
    // Passed as an argument, never as the pattern, since result_line's text contains percent
    // signs.
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

}  // namespace tools
