#!/usr/bin/env python3
"""The table of log-likelihood ratios in match_stats_test.cpp, computed apart
from the program: the same generalised SPRT found by another method.

The program finds each hypothesis' maximum-likelihood distribution through
the Lagrange condition, a root search in one multiplier. Here the likelihood
is maximised directly: the two constraints (the probabilities add up to 1,
their expected score is the hypothesis' score) fix the first and the last
outcome, the middle ones are the free variables, and Newton's method with a
step that keeps every probability positive climbs the (concave) likelihood.

Outcome k of K scores k / (K - 1) of a sample's points: loss, draw, win for
single games (K = 3), 0 to 2 points of a pair of games (K = 5). Empty
outcomes count 0.001, as in the program. Python 3, standard library only.
Run: python3 tests/tools/match_sprt_table.py
"""
import math

EMPTY = 1e-3


def score_of_elo(elo):
    return 1 / (1 + 10 ** (-elo / 400))


def solve(matrix, vector):
    """Gaussian elimination with partial pivoting, for the small Newton system."""
    n = len(vector)
    a = [row[:] + [vector[i]] for i, row in enumerate(matrix)]
    for c in range(n):
        pivot = max(range(c, n), key=lambda r: abs(a[r][c]))
        a[c], a[pivot] = a[pivot], a[c]
        for r in range(c + 1, n):
            f = a[r][c] / a[c][c]
            for k in range(c, n + 1):
                a[r][k] -= f * a[c][k]
    x = [0.0] * n
    for r in reversed(range(n)):
        x[r] = (a[r][n] - sum(a[r][k] * x[k] for k in range(r + 1, n))) / a[r][r]
    return x


def probabilities(middle, values, s):
    """All K probabilities from the middle ones, the constraints giving the ends."""
    last = s - sum(a * p for a, p in zip(values[1:-1], middle))
    first = 1 - sum(middle) - last
    return [first] + list(middle) + [last]


def log_likelihood(counts, p):
    if min(p) <= 0:
        return -math.inf
    return sum(n * math.log(q) for n, q in zip(counts, p))


def most_likely(counts, s):
    """The distribution of mean score s that makes the counts most likely."""
    k = len(counts)
    values = [i / (k - 1) for i in range(k)]
    inner = values[1:-1]
    # A start inside: equal middle probabilities small enough for both ends.
    c = min(s, 1 - s) / (1 + sum(inner) + len(inner))
    middle = [c] * len(inner)
    for _ in range(200):
        p = probabilities(middle, values, s)
        n0, nl = counts[0], counts[-1]
        # d first / d middle_j = a_j - 1, d last / d middle_j = -a_j.
        grad = [counts[j + 1] / p[j + 1] + n0 / p[0] * (a - 1) - nl / p[-1] * a
                for j, a in enumerate(inner)]
        hess = [[-(counts[j + 1] / p[j + 1] ** 2 if i == j else 0)
                 - n0 / p[0] ** 2 * (inner[i] - 1) * (inner[j] - 1)
                 - nl / p[-1] ** 2 * inner[i] * inner[j]
                 for j in range(len(inner))] for i in range(len(inner))]
        step = solve(hess, [-g for g in grad])
        decrement = sum(g * d for g, d in zip(grad, step))  # g' (-H)^-1 g
        if decrement < 1e-26:
            break
        t, here = 1.0, log_likelihood(counts, p)
        while True:
            trial = [m + t * d for m, d in zip(middle, step)]
            if log_likelihood(counts, probabilities(trial, values, s)) >= here or t < 1e-12:
                break
            t /= 2
        middle = trial
    return probabilities(middle, values, s)


def llr(counts, elo0, elo1):
    counts = [max(EMPTY, float(n)) for n in counts]
    p0 = most_likely(counts, score_of_elo(elo0))
    p1 = most_likely(counts, score_of_elo(elo1))
    return sum(n * math.log(a / b) for n, a, b in zip(counts, p1, p0))


# (counts from the loss (0 points) up, elo0, elo1)
CASES = [
    ((20, 20, 60), 0, 5),
    ((20, 20, 60), 0, 10),
    ((10, 80, 10), 0, 5),
    ((80, 300, 120), 0, 5),
    ((80, 300, 120), -5, 5),
    ((11, 0, 5), 0, 10),
    ((0, 400, 0), 0, 5),
    ((0, 400, 0), -5, 0),
    ((0, 0, 29), 0, 10),
    ((5, 10, 20, 10, 5), 0, 5),
    ((2, 30, 100, 40, 8), 0, 5),
    ((2, 30, 100, 40, 8), 0, 10),
    ((1, 0, 3, 0, 2), -10, 10),
    ((0, 0, 200, 0, 0), 0, 5),
    ((47, 0, 0, 0, 0), 0, 10),
    ((48, 0, 0, 0, 0), 0, 10),
]

if __name__ == "__main__":
    for counts, elo0, elo1 in CASES:
        print(f"{counts} elo0 {elo0} elo1 {elo1}: LLR {llr(counts, elo0, elo1):.9f}")
    # A one-sided run (B wins every game) against --sprt 0 10 0.2 0.2: the
    # pairs it takes until the LLR reaches log(0.2 / 0.8).
    bound = math.log(0.2 / 0.8)
    pairs = next(n for n in range(1, 1000) if llr((n, 0, 0, 0, 0), 0, 10) <= bound)
    print(f"one-sided run, --sprt 0 10 0.2 0.2: H0 after {pairs} pairs ({2 * pairs} games)")
    # Every pair drawn, against --sprt 0 5 (alpha = beta = 0.05).
    bound = math.log(0.05 / 0.95)
    pairs = next(n for n in range(1, 1000) if llr((0, 0, n, 0, 0), 0, 5) <= bound)
    print(f"all games drawn, --sprt 0 5: H0 after {pairs} pairs ({2 * pairs} games)")
