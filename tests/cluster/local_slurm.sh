# A one-node Slurm of its own in a folder: munged with its key and socket
# there, slurmctld and slurmd with their slurm.conf, state, spool and logs
# there, on free ports, so that nothing of the machine's own is used or
# touched. Needs root. Sourced by the tests; every wait has a time limit.
#   local_slurm_start FOLDER  0 once the node takes jobs, else 1 and
#                             slurm_why says why
#   local_slurm_stop          cancels the jobs and stops what it started
# SLURM_CONF is exported for the client commands.
slurm_pids=()
slurm_why=
slurm_controller_up=

# Waits up to $1 seconds for the command after it to succeed.
slurm_wait() {
    local limit=$1 t
    shift
    for ((t = 0; t < limit * 5; ++t)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    return 1
}

free_ports() {
    python3 -c 'import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])'
}

node_idle() {
    [[ $(timeout 10 sinfo -h -n tavro-node -o %T 2>/dev/null) == idle ]]
}

local_slurm_start() {
    local dir=$1 ports node
    mkdir -p "$dir/munge" "$dir/state" "$dir/spool"
    chmod 711 "$dir"
    chmod 700 "$dir/munge"
    mungekey --create --keyfile="$dir/munge/munge.key" >"$dir/munge/mungekey.out" 2>&1 ||
        { slurm_why="mungekey failed: $(tail -1 "$dir/munge/mungekey.out")"; return 1; }
    munged --foreground --force --num-threads=4 --socket="$dir/munge/socket" \
        --key-file="$dir/munge/munge.key" --log-file="$dir/munge/munged.log" \
        --pid-file="$dir/munge/munged.pid" --seed-file="$dir/munge/munged.seed" \
        >"$dir/munge/munged.out" 2>&1 &
    slurm_pids+=($!)
    slurm_wait 10 test -S "$dir/munge/socket" ||
        { slurm_why="munged did not start: $(tail -1 "$dir/munge/munged.out")"; return 1; }
    read -r -a ports < <(free_ports)
    # The node as slurmd finds it (its processors and memory), under a name of our own.
    node=$(slurmd -C 2>/dev/null | head -1 | sed 's/^NodeName=[^ ]*//')
    [[ -n $node ]] || { slurm_why="slurmd -C tells no node"; return 1; }
    cat >"$dir/slurm.conf" <<CONF
ClusterName=tavro-test
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=${ports[0]}
SlurmdPort=${ports[1]}
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$dir/munge/socket
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SwitchType=switch/none
MailProg=/bin/true
NodeName=tavro-node NodeHostname=$(hostname -s) NodeAddr=127.0.0.1 $node State=UNKNOWN
PartitionName=tavro Nodes=tavro-node Default=YES MaxTime=INFINITE State=UP
CONF
    export SLURM_CONF=$dir/slurm.conf
    slurmctld -D -i -f "$SLURM_CONF" >"$dir/slurmctld.out" 2>&1 &
    slurm_pids+=($!)
    slurmd -D -f "$SLURM_CONF" -N tavro-node >"$dir/slurmd.out" 2>&1 &
    slurm_pids+=($!)
    slurm_wait 30 timeout 10 scontrol ping ||
        { slurm_why="slurmctld did not start: $(tail -1 "$dir/slurmctld.out")"; return 1; }
    slurm_controller_up=1
    slurm_wait 30 node_idle ||
        { slurm_why="the node did not come up: $(tail -1 "$dir/slurmd.out")"; return 1; }
}

local_slurm_stop() {
    local pid
    [[ -n $slurm_controller_up ]] && timeout 10 scancel --full --partition=tavro >/dev/null 2>&1
    # The daemons in the reverse order of their start: slurmd, slurmctld, munged.
    for ((k = ${#slurm_pids[@]} - 1; k >= 0; --k)); do
        pid=${slurm_pids[k]}
        kill "$pid" 2>/dev/null || continue
        slurm_wait 10 bash -c "! kill -0 $pid" || kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    slurm_pids=()
}
