#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# make fuzz: new random sessions and the five fuzz targets side by side for the seconds given.
#   scripts/fuzz.sh SECONDS   (after make fuzz has built build-test and build-fuzz)
# A failing session is written to build-fuzz/sessions/seed-SEED.mouse, which
# `build/rediruv --headless --replay FILE` plays again; an input that broke a reader is kept in
# build-fuzz/crashes/ and belongs in the reader's table test afterwards.
set -uo pipefail

seconds=${1:?seconds}
out=build-fuzz
mkdir -p "$out"/corpus/script "$out"/corpus/options "$out"/corpus/graph "$out"/corpus/graph_read "$out"/corpus/dot_scan "$out"/crashes "$out"/sessions "$out"/seeds/script "$out"/logs

# Long realistic scripts for the reader: a few of the suite's own random sessions.
for seed in 1 2 3; do
  build-test/tests/random/random_sessions --seed "$seed" --write "$out/seeds/script/seed-$seed.mouse" >/dev/null
done

# A 64 KiB script needs a few MiB; one allocation past 64 MiB is out of proportion to any input.
build-test/tests/random/random_sessions --seconds "$seconds" --out "$out/sessions" >"$out/logs/sessions.log" 2>&1 &
sessions=$!
# Beside them, new sessions with the exact colouring.
build-test/tests/random/random_sessions --seconds "$seconds" --exact --out "$out/sessions" \
  >"$out/logs/exact.log" 2>&1 &
exact=$!
"$out"/tests/fuzz/fuzz_script "$out"/corpus/script examples tests/fuzz/seeds/script "$out"/seeds/script \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=64 -print_final_stats=1 \
  -artifact_prefix="$out/crashes/script-" >"$out/logs/script.log" 2>&1 &
script=$!
"$out"/tests/fuzz/fuzz_options "$out"/corpus/options tests/fuzz/seeds/options \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=64 -print_final_stats=1 \
  -artifact_prefix="$out/crashes/options-" >"$out/logs/options.log" 2>&1 &
options=$!
# The graph readers take files up to their own 4 MiB cap (and the byte that chooses the format):
# deep nesting and long chains need a few hundred KB to show. The reader-only target leaves the
# placement out, so it runs fast enough over such files to explore them.
graph_len=$(((4 << 20) + 1))
"$out"/tests/fuzz/fuzz_graph "$out"/corpus/graph tests/fuzz/seeds/graph \
  -max_total_time="$seconds" -max_len="$graph_len" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix="$out/crashes/graph-" >"$out/logs/graph.log" 2>&1 &
graph=$!
"$out"/tests/fuzz/fuzz_graph_read "$out"/corpus/graph_read tests/fuzz/seeds/graph \
  -max_total_time="$seconds" -max_len="$graph_len" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix="$out/crashes/graph_read-" >"$out/logs/graph_read.log" 2>&1 &
graph_read=$!
# The DOT scan's tokens against cgraph's lexer: words, not whole graphs, so shorter inputs.
"$out"/tests/fuzz/fuzz_dot_scan "$out"/corpus/dot_scan tests/fuzz/seeds/dot_scan tests/fuzz/seeds/graph \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix="$out/crashes/dot_scan-" >"$out/logs/dot_scan.log" 2>&1 &
dot_scan=$!

status=0
wait "$sessions" || status=1
wait "$exact" || status=1
grep -E '^(FAILED|random sessions)' "$out/logs/sessions.log"
grep -E '^(FAILED|random sessions)' "$out/logs/exact.log" | sed 's/^/--exact: /'
for target in script options graph graph_read dot_scan; do
  pid=$script
  [ "$target" = options ] && pid=$options
  [ "$target" = graph ] && pid=$graph
  [ "$target" = graph_read ] && pid=$graph_read
  [ "$target" = dot_scan ] && pid=$dot_scan
  wait "$pid" || status=1
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$target.log")
  echo "fuzz_$target: ${runs:-?} inputs in $seconds s, corpus $(ls "$out/corpus/$target" | wc -l) files"
  grep -E 'ERROR|SUMMARY|^fuzz_|Test unit written' "$out/logs/$target.log" || true
done
if [ "$status" -ne 0 ]; then
  echo "make fuzz: failures above; logs in $out/logs/" >&2
fi
exit "$status"
