#!/usr/bin/env bash
# `tavro match` stopped the way a user stops it, its processes looked up in
# /proc: Ctrl-C (SIGINT to its process group), SIGTERM and SIGHUP end every
# worker and game, print the games played and exit 128 + the signal; the
# runner killed with SIGKILL leaves no worker running; a worker or a game
# killed with SIGKILL mid-run is replaced and the match comes out the same.
# Usage: bash match_signals.sh TAVRO_BINARY [BUILD_DIR]
set -u
tavro=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -d /proc/self ] || { echo "skipped: no /proc"; exit 0; }
command -v ps >/dev/null || { echo "skipped: no ps"; exit 0; }
set -m  # every run a process group of its own, and SIGINT not ignored as in a plain background job

# The process PID and every process under it.
tree() {
    local p
    echo "$1"
    for p in $(ps -o pid= --ppid "$1"); do tree "$p"; done
}

# The game processes of the run PID (children of its spawners).
games_of() {
    local s
    for s in $(ps -o pid= --ppid "$1"); do ps -o pid= --ppid "$s"; done | tr -d ' '
}

state() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1; }

# Waits until the run PID has COUNT games at play and its output says
# PROGRESS; fails after 30 s.
wait_for() {
    local pid=$1 count=$2 progress=$3
    for _ in $(seq 300); do
        if [ "$(games_of "$pid" | wc -l)" -ge "$count" ] && grep -q "$progress" "$work/out"; then
            return 0
        fi
        sleep 0.1
    done
    fail "the match never had $count games at play after '$progress': $(cat "$work/out" "$work/err")"
}

# After a run: none of PIDS is left, not even a zombie (ZOMBIES=ok: a
# zombie, dead and left to init, is allowed).
expect_gone() {
    local what=$1 zombies=$2 left p s
    shift 2
    for _ in $(seq 50); do
        left=""
        for p in "$@"; do
            s=$(state "$p")
            [ -z "$s" ] || { [ "$zombies" = ok ] && [ "$s" = Z ]; } || left="$left $p($s)"
        done
        [ -z "$left" ] && return 0
        sleep 0.1
    done
    fail "$what: processes left:$left"
}

# A match that takes a while: 40 games of up to MOVETIME * 40 seconds, 3 at once.
start_long_match() {
    "$tavro" match --games 40 --jobs 3 --movetime "$1" --max-plies 40 --random-start \
        --pdn "$work/games.pdn" >"$work/out" 2>"$work/err" &
    run=$!
}

# Ctrl-C reaches the terminal's foreground group: the runner's.
for case in INT:130:group TERM:143:runner HUP:129:runner; do
    IFS=: read -r sig status target <<<"$case"
    start_long_match 0.02
    wait_for "$run" 3 "games 3/40"
    pids=$(tree "$run")
    if [ "$target" = group ]; then kill -"$sig" -- -"$run"; else kill -"$sig" "$run"; fi
    wait "$run"
    rc=$?
    [ "$rc" = "$status" ] || fail "SIG$sig: status $rc, not $status: $(cat "$work/err")"
    last=$(tail -n 1 "$work/out")
    echo "$last" | grep -Eq '^A vs B: games [0-9]+, .* \(stopped after [0-9]+ of 40 games\)$' ||
        fail "SIG$sig: the last line is '$last'"
    n=$(echo "$last" | sed 's/.*stopped after \([0-9]*\) of.*/\1/')
    [ "$n" -ge 3 ] && [ "$n" -lt 40 ] || fail "SIG$sig: stopped after $n"
    expect_gone "SIG$sig" none $pids
    echo "ok: SIG$sig stops after $n of 40 games, status $rc, no process left"
done

# SIGKILL cannot be caught: the workers die with the runner all the same,
# though their games would go on for 20 s.
start_long_match 0.5
wait_for "$run" 3 "3 workers"
pids=$(tree "$run")
kill -KILL "$run"
wait "$run"
expect_gone "SIGKILL of the runner" ok $pids
echo "ok: SIGKILL of the runner leaves no worker running"

# Kills, with SIGKILL, the first game at play of the run PID (VICTIM=game)
# or its spawner; false when no game was at play.
kill_at_play() {
    local pid=$1 victim=$2 game target
    for _ in $(seq 300); do
        game=$(games_of "$pid" | head -n 1)
        target=$game
        [ -n "$game" ] && [ "$victim" = spawner ] && target=$(ps -o ppid= -p "$game" | tr -d ' ')
        if [ -n "$target" ] && [ "$(state "$game")" != Z ] && kill -KILL $target 2>/dev/null; then
            return 0
        fi
        sleep 0.01
    done
    return 1
}

# A spawner, then a game process, killed mid-game: replaced, the game played
# again, the match the same as one left alone. A kill that comes as its game
# ends plays nothing again: then once more.
match="match --games 6 --jobs 2 --iq 100 --seed 5"
"$tavro" $match --pdn "$work/alone.pdn" >"$work/alone" 2>&1 || fail "the match alone: $(cat "$work/alone")"
for victim in spawner game; do
    replayed=no
    for attempt in 1 2 3; do
        "$tavro" $match --pdn "$work/$victim.pdn" >"$work/out" 2>"$work/err" &
        run=$!
        kill_at_play "$run" "$victim" || fail "$victim: no game at play to kill"
        wait "$run"
        rc=$?
        [ "$rc" = 0 ] || fail "$victim killed: status $rc: $(cat "$work/out" "$work/err")"
        [ "$(tail -n 1 "$work/out")" = "$(tail -n 1 "$work/alone")" ] || fail "$victim killed: another result: $(tail -n 1 "$work/out")"
        cmp -s "$work/$victim.pdn" "$work/alone.pdn" || fail "$victim killed: other games"
        if grep -q "played again: worker lost (killed by signal 9)" "$work/out"; then
            replayed=yes
            break
        fi
    done
    [ "$replayed" = yes ] || fail "$victim killed: no game played again in 3 runs: $(cat "$work/out")"
    echo "ok: a $victim killed with SIGKILL is replaced, its game played again (run $attempt), the match the same"
done
