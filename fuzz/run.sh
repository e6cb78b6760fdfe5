#!/usr/bin/env bash
# Runs every fuzz target whose entry point the plug-in exports, each for
# SECONDS seconds, all targets at once, each in FORKS processes:
#   fuzz/run.sh SECONDS [FORKS]
# (FORKS by default: the cores shared among the targets).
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

pids=()
for name in "${names[@]}"; do
  mkdir -p "$work/corpus/$name" "$work/findings/$name" "fuzz/corpus/$name"
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096
        -artifact_prefix="$work/findings/$name/")
  [ "$forks" -gt 1 ] && args+=(-fork="$forks" -ignore_crashes=0)
  echo "fuzz: $name: ${seconds}s in $forks process(es)"
  "$bin/fuzz_$name" "${args[@]}" "$work/corpus/$name" "fuzz/corpus/$name" \
    >"$work/logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  wait "${pids[$i]}"; rc=$?
  # Plain runs end with "Done N runs", fork runs with the last "#N" status line.
  runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$work/logs/$name.log" | tail -n 1)
  [ -z "$runs" ] && runs=$(sed -n 's/^#\([0-9]*\)[: \t].*/\1/p' "$work/logs/$name.log" | tail -n 1)
  runs=${runs:-0}
  found=$(find "$work/findings/$name" -type f | wc -l)
  echo "$(date -u +%FT%TZ) $name $runs $rc" >>"$log"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    echo "fuzz: $name: FINDING (exit $rc, $found file(s) in $work/findings/$name):"
    grep -E "ERROR|SUMMARY|invariant|runtime error|cannot load|does not export" \
      "$work/logs/$name.log" | head -n 20
    failed=1
  else
    echo "fuzz: $name: $runs executions, no finding"
  fi
done

echo "fuzz: executions over every run logged in $log:"
awk '{t[$2]+=$3} END {for (n in t) printf "  %-14s %d\n", n, t[n]}' "$log" | sort
exit $failed
