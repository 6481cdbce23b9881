# The work the scheduler tests hand to a scheduler, as plans of levels
# (scripts/cluster/match-plan.sh tells the form), and how each is checked
# against the same work done in one process. A workload W has
# plan_W TAVRO FOLDER (prints its plan lines, its files in FOLDER/W) and
# check_W TAVRO FOLDER (0, or a line of what differs and 1); its name goes
# into cluster_workloads. Sourced by the tests.
cluster_scripts=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/cluster")
cluster_workloads=(match egdb)

# A 40-game match in 4 shards, with an SPRT so that its line is compared too.
match_options=(--games 40 --iq 20 --seed 11 --b I=30,O=3 --sprt 0 20 --jobs 2)

plan_match() {
    mkdir -p "$2/match"
    bash "$cluster_scripts/match-plan.sh" "$1" 4 "$2/match" "${match_options[@]}"
}

# The whole run's end lines: its output without the first line and the
# lines it prints while it plays.
whole_run_end() {
    sed '1d; /^games [0-9]*\/[0-9]*, /d; /^fault in game /d; /^game [0-9]* played again/d'
}

check_match() {
    local folder=$2/match
    "$1" match "${match_options[@]}" --pdn "$folder/whole.pdn" >"$folder/whole.txt" || {
        echo "the whole match failed"
        return 1
    }
    whole_run_end <"$folder/whole.txt" >"$folder/whole-end.txt"
    if ! cmp -s "$folder/whole-end.txt" "$folder/merge.txt"; then
        echo "the merge's output differs from the whole run's end:"
        diff "$folder/whole-end.txt" "$folder/merge.txt" | head -20
        return 1
    fi
    grep -q '^A vs B: games 40, ' "$folder/merge.txt" || {
        echo "no result line of 40 games in the merge"
        return 1
    }
    cmp -s "$folder/whole.pdn" "$folder/match.pdn" || {
        echo "the merged PDN differs from the whole run's"
        return 1
    }
}

# The 4-piece endgame database, slice by slice at the plan's levels, and
# the same database built by one process: the same files byte for byte.
plan_egdb() {
    mkdir -p "$2/egdb"
    bash "$cluster_scripts/egdb-plan.sh" "$1" 4 "$2/egdb/sliced"
}

check_egdb() {
    local folder=$2/egdb
    "$1" egdb build --pieces 4 --dir "$folder/whole" --jobs 2 >"$folder/whole.txt" 2>&1 || {
        echo "the one-process build failed: $(tail -2 "$folder/whole.txt")"
        return 1
    }
    local names
    names=$(cd "$folder/whole" && ls)
    [[ -n $names && $names == "$(cd "$folder/sliced" && ls)" ]] || {
        echo "the sliced build made other files than the one-process build"
        return 1
    }
    for name in $names; do
        cmp -s "$folder/whole/$name" "$folder/sliced/$name" || {
            echo "slice file $name differs from the one-process build's"
            return 1
        }
    done
}
