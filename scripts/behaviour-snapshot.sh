#!/bin/bash
# Records what one build does, so that two builds can be compared byte for
# byte after a change that must not change behaviour: every end-to-end test's
# streams and files, a few longer headless games, the four tools on fixed
# inputs and the search signature. Times and speeds are left out.
#
#   scripts/behaviour-snapshot.sh BUILD OUT     e.g. build /tmp/before
#   diff -r /tmp/before /tmp/after               nothing printed: the same
set -euo pipefail

build=$(realpath "${1:?usage: behaviour-snapshot.sh BUILD OUT}")
out=${2:?usage: behaviour-snapshot.sh BUILD OUT}
root=$(cd "$(dirname "$0")/.." && pwd)
tavro=$build/tavro
rm -rf "$out"
mkdir -p "$out/e2e" "$out/tools" "$out/games"
out=$(realpath "$out")

# Seconds and rates vary from run to run; counts, moves and scores do not.
untimed() { sed -E 's/ time [0-9.]+/ time -/; s/[0-9.]+ s +[0-9]+ moves\/s/- s - moves\/s/;
                    s/[0-9.]+ games\/min, [0-9]+s left/- games\/min/'; }

echo "end-to-end tests"
TAVRO_E2E_KEEP=$out/e2e "$build/tests/test_e2e" --gtest_brief=1 >/dev/null || true
# The folders name the process; the files inside do not.
find "$out/e2e" -name 'stderr.txt' -size 0 -delete
for f in "$out"/e2e/*/std*.txt; do
    untimed <"$f" | sed -E 's/tavro-e2e-[0-9]+-/tavro-e2e-PID-/g' >"$f.untimed" && mv "$f.untimed" "$f"
done
# How far a match gets before its standard output fails is a race by design.
rm -f "$out"/e2e/MatchCommand.StandardOutputThatCannotBeWrittenStopsTheMatch/out.pdn

echo "tools"
(
    cd "$out/tools"
    for board in "" "--width 6 --height 6" "--width 10 --height 10" "--width 4 --height 7 --parity 1" \
        "--width 8 --height 8 --men 4"; do
        "$tavro" perft 7 $board | untimed
    done >perft.txt
    "$tavro" perft 5 --divide | untimed >perft-divide.txt
    for fen in B:W21-32:B1-12 W:W21-32:B1-12 "B:WK22,K30:BK3,9" "W:W9,K12,25:B14,K20,29" B:W:B5; do
        for iq in 20 60 90; do
            echo "$fen iq $iq: $("$tavro" think "$fen" --iq $iq 2>&1 | untimed)"
        done
    done >think.txt
    "$tavro" think B:W21-32:B1-12 --iq 70 --set A=3 --set B=1 | untimed >>think.txt
    "$tavro" match --games 12 --iq 30 --jobs 1 --seed 7 --pdn match.pdn 2>&1 | untimed >match.txt
    "$tavro" match --games 6 --iq 20 --jobs 1 --rules kamikazi --width 6 --height 6 --pdn kamikazi.pdn 2>&1 |
        untimed >match-kamikazi.txt
    "$tavro" match --games 6 --iq 20 --jobs 1 --random-start --a P=2 --pdn random.pdn 2>&1 |
        untimed >match-random.txt
    "$tavro" pdn check "$root/tests/notation/data/engine_games.pdn" match.pdn >pdn-check.txt 2>&1 || true
    "$tavro" pdn import match.pdn --game 3 -o imported.gam >pdn-import.txt 2>&1 || true
    "$tavro" pdn export imported.gam -o exported.pdn >pdn-export.txt 2>&1 || true
    for t in perft think pdn match; do "$tavro" $t --help; done >help.txt 2>&1
    "$tavro" --help >>help.txt 2>&1
)

echo "headless games"
game() {
    mkdir -p "$out/games/$1"
    printf '%b' "$2" >"$out/games/$1/script.txt"
    (cd "$out/games/$1" && "$tavro" --headless --script script.txt --text-dump exit.txt \
        --screenshot exit.png >stdout.txt 2>stderr.txt || echo "status $?" >status.txt)
}
# VGA, then: auto-play on the 8x8 board with the list, a save and a
# listing; a 10x10 Kamikazi game by keys; a 6x6 King-Race game the computer
# plays a few moves of, with the parameters shown and one changed.
game autoplay-8 'key space\nwait 20\nkey space\nwait 20\nkey f3\nwait 3000\nkey esc\nwait 20\nkey o\nwait 100\nkey s\nwait 20\ntext game1\nkey enter\nwait 50\nkey /\nwait 20\nkey esc\nwait 20\n'
game kamikazi-10 'key space\nwait 20\nkey f2\nkey f4 f4 f6 f6\nwait 10\nkey space\nwait 20\nkey f2\nwait 800\nkey kp3 enter 9\nwait 40\nkey g\nwait 800\nkey u\nwait 40\nkey f1\nwait 40\n'
game kingrace-6 'key c\nwait 20\nkey f2 f2 f3 f3 f5 f5\nwait 10\nkey space\nwait 20\nkey i\nwait 10\ntext 40\nkey enter\nwait 10\nkey f2\nwait 800\nkey f2\nwait 800\nkey f6\nwait 20\nkey /\nwait 10\nkey t\ntext 3\nkey enter\nwait 10\nkey esc\nwait 20\n'

echo "search signature"
"$build/bench/bench_search" | grep -E 'signature|nodes' | sed -E 's/[0-9.]+ s /- s /; s/[0-9]+ nodes\/s/- nodes\/s/' >"$out/bench.txt" || true
# Messages may name the source tree's folder, which differs between checkouts.
grep -rlF --include='*.txt' --include='*.pdn' "$root" "$out" | xargs -r sed -i "s#$root#ROOT#g"
echo "written to $out"
