#!/usr/bin/env bash
# Runs every fuzz target whose entry point the plug-in exports, each for
# SECONDS seconds, all targets at once, each in FORKS processes:
#   fuzz/run.sh SECONDS [FORKS]
# (FORKS by default: the cores shared among the targets).  FUZZ_TARGETS,
# when set, names the targets to run (default: all).
# Inputs found go to build/fuzz/corpus/<target> (the seeds in
# fuzz/corpus/<target> are only read); findings go to build/fuzz/findings.
# Appends each target's executions to build/fuzz/executions.log and prints
# the totals over every run logged there.  Fails on any finding.
set -u
cd "$(dirname "$0")/.."
seconds=${1:-300}
forks=${2:-}
bin=build/fuzz/bin
lib=build/fuzz/lib/libymap_acl.so
work=build/fuzz
log=$work/executions.log
mkdir -p "$work/findings" "$work/logs"

exported=$(nm -D --defined-only "$lib" | awk '{print $3}')
names=()
while read -r name src entry ns; do
  case $name in ''|'#'*) continue;; esac
  if [ -n "${FUZZ_TARGETS:-}" ] && ! grep -qw "$name" <<<"$FUZZ_TARGETS"; then continue; fi
  if [ ! -x "$bin/fuzz_$name" ]; then
    echo "fuzz: $name: not built ($src missing)"; continue
  fi
  if ! grep -qx "$entry" <<<"$exported"; then
    echo "fuzz: $name: skipped, the plug-in does not export $entry yet"; continue
  fi
  names+=("$name")
done < fuzz/targets.txt

if [ -z "$forks" ]; then
  forks=$(( $(nproc) / (${#names[@]} > 0 ? ${#names[@]} : 1) ))
  [ "$forks" -lt 1 ] && forks=1
fi

# Each process fuzzes on its own and picks up what the others add to the
# shared corpus directory; short inputs keep the trees small and the
# executions many.
pids=()
procs=()
for name in "${names[@]}"; do
  mkdir -p "$work/corpus/$name" "$work/findings/$name" "fuzz/corpus/$name"
  rm -f "$work/logs/$name".*.log
  echo "fuzz: $name: ${seconds}s in $forks process(es)"
  for ((k = 0; k < forks; ++k)); do
    "$bin/fuzz_$name" -max_total_time="$seconds" -max_len=512 -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$work/findings/$name/" -seed=$((RANDOM * 32768 + RANDOM + k)) \
      "$work/corpus/$name" "fuzz/corpus/$name" >"$work/logs/$name.$k.log" 2>&1 &
    pids+=($!)
    procs+=("$name")
  done
done

declare -A rcs
for i in "${!pids[@]}"; do
  wait "${pids[$i]}"; rc=$?
  [ "$rc" -ne 0 ] && rcs[${procs[$i]}]=$rc
done

failed=0
for name in "${names[@]}"; do
  runs=0
  for f in "$work/logs/$name".*.log; do
    n=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\)/\1/p' "$f" | tail -n 1)
    [ -z "$n" ] && n=$(sed -n 's/^#\([0-9]*\)[: \t].*/\1/p' "$f" | tail -n 1)
    runs=$((runs + ${n:-0}))
  done
  rc=${rcs[$name]:-0}
  found=$(find "$work/findings/$name" -type f | wc -l)
  echo "$(date -u +%FT%TZ) $name $runs $rc" >>"$log"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    echo "fuzz: $name: FINDING (exit $rc, $found file(s) in $work/findings/$name):"
    cat "$work/logs/$name".*.log | grep -E "ERROR|SUMMARY|invariant|runtime error|cannot load|does not export" \
      | head -n 20
    failed=1
  else
    echo "fuzz: $name: $runs executions, no finding"
  fi
done

echo "fuzz: executions over every run logged in $log:"
awk '{t[$2]+=$3} END {for (n in t) printf "  %-14s %d\n", n, t[n]}' "$log" | sort
exit $failed
