#!/bin/bash
# Whole-process time and peak memory of vmk-map against `xmllint --noout` on
# the same file, side by side in one run: an IETF edit of one IPv4 access
# list of ENTRIES entries (--kind edit-config --format tree), the native
# IPv4 read-back of the same entries (--kind get-config --format tree), and
# a one-entry IETF edit of that list with its ENTRIES entries stored
# (--db, the stored-entries file being the one xmllint reads).
#   bench/whole_process.sh [ENTRIES] [RUNS]     (100000 and 5 by default)
# Each road runs one warm-up of each command, then RUNS pairs in turn (A B A
# B ...), and prints the medians of each command and of the ratios pair by
# pair, with the targets.  Wall seconds and peak memory come from
# /usr/bin/time; the inputs from bench/gen_acl.sh, kept in build/bench.
set -euo pipefail
cd "$(dirname "$0")/.."
entries=${1:-100000}
runs=${2:-5}
vmk=${VMK_MAP:-build/default/bin/vmk-map}
dir=build/bench
mkdir -p "$dir"
for t in /usr/bin/time xmllint "$vmk"; do
  command -v "$t" >/dev/null || { echo "whole_process: $t is missing" >&2; exit 2; }
done

ietf=$dir/ietf-$entries.xml
ipv4=$dir/ipv4-$entries.xml
db=$dir/db-$entries.xml
[ -s "$ietf" ] || bench/gen_acl.sh ietf "$entries" >"$ietf"
[ -s "$ipv4" ] || bench/gen_acl.sh ipv4 "$entries" >"$ipv4"
[ -s "$db" ] || bench/gen_acl.sh db "$entries" >"$db"
# One new entry for the stored list: the edit reads every stored entry.
edit=$dir/db-edit.xml
cat >"$edit" <<'EOF'
<access-lists xmlns="urn:ietf:params:xml:ns:yang:ietf-access-control-list">
  <acl>
    <acl-type>ipv4-acl</acl-type>
    <acl-name>bench</acl-name>
    <access-list-entries>
      <ace><rule-name>new</rule-name><actions><permit/></actions></ace>
    </access-list-entries>
  </acl>
</access-lists>
EOF

# "seconds KiB" of one run; the output is thrown away.
measure() {
  /usr/bin/time -o "$dir/time.out" -f '%e %M' "$@" >/dev/null 2>&1 || true
  tail -n 1 "$dir/time.out"
}

median() { sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# road NAME TIME_TARGET MEMORY_TARGET FILE ARGS...: vmk-map ARGS against
# xmllint on FILE.
road() {
  local name=$1 time_target=$2 mem_target=$3 file=$4
  shift 4
  local a b i ta=() tb=() ma=() mb=() rt=() rm=()
  measure "$vmk" "$@" >/dev/null
  measure xmllint --noout "$file" >/dev/null
  for ((i = 0; i < runs; i++)); do
    read -r as ak <<<"$(measure "$vmk" "$@")"
    read -r bs bk <<<"$(measure xmllint --noout "$file")"
    ta+=("$as"); tb+=("$bs"); ma+=("$ak"); mb+=("$bk")
    rt+=("$(awk -v a="$as" -v b="$bs" 'BEGIN {print (b > 0 ? a / b : 0)}')")
    rm+=("$(awk -v a="$ak" -v b="$bk" 'BEGIN {print (b > 0 ? a / b : 0)}')")
  done
  a=$(printf '%s\n' "${ta[@]}" | median); b=$(printf '%s\n' "${tb[@]}" | median)
  local am bm r m
  am=$(printf '%s\n' "${ma[@]}" | median); bm=$(printf '%s\n' "${mb[@]}" | median)
  r=$(printf '%s\n' "${rt[@]}" | median); m=$(printf '%s\n' "${rm[@]}" | median)
  awk -v n="$name" -v a="$a" -v b="$b" -v r="$r" -v tt="$time_target" \
      -v am="$am" -v bm="$bm" -v m="$m" -v mt="$mem_target" 'BEGIN {
    printf "%-16s %8.2f %8.2f %6.2fx %-7s %9.0f %9.0f %6.2fx %s\n", n, a, b, r,
           (r <= tt ? "<=" : "> ") tt "x", am / 1024, bm / 1024, m, (m <= mt ? "<=" : "> ") mt "x"
  }'
}

echo "vmk-map against xmllint --noout, $entries entries, medians of $runs pairs (wall seconds, peak MiB)"
printf '%-16s %8s %8s %7s %-7s %9s %9s %7s %s\n' road vmk-map xmllint ratio target vmk-map xmllint ratio target
road "IETF edit" 2 1.5 "$ietf" --kind edit-config --format tree "$ietf"
road "IPv4 read-back" 1.5 1.5 "$ipv4" --kind get-config --format tree "$ipv4"
road "stored entries" 2 1.5 "$db" --db "$db" "$edit"
