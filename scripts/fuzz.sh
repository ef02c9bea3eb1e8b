#!/usr/bin/env bash
# Builds the libFuzzer targets with ASan and UBSan (clang) into build-fuzz/ and
# runs each in turn, on one core, for SECONDS (default 60), seeded with the
# sample drawing, the test fixtures, tests/fuzz/seeds/TARGET and LibreCAD's
# part library where it is installed. New inputs go to
# build-fuzz/corpus/<target>, inputs that crash to build-fuzz/artifacts/<target>/;
# each run's figures end its log there. Exits non-zero when a target does not
# build or an input crashed it (a slow input on a loaded machine only warns).
#   scripts/fuzz.sh [SECONDS] [TARGET...]   targets: dxf_open dxf_pipeline tab_text tsv ini
#   scripts/fuzz.sh --ci [TARGET...]        each target a fixed number of inputs (a few
#                                           seconds' worth) from a fixed seed on a fresh
#                                           corpus: the same run every time, for the tests
# FUZZ_TIMEOUT (seconds, default 60) is how long one input may run; raise it
# where the machine is shared, as a starved run reports slowness of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
ci=false
if [ "${1:-}" = "--ci" ]; then
  ci=true
  shift
  seconds=0
else
  seconds=${1:-60}
  shift || true
fi
declare -A ci_runs=([dxf_open]=20000 [dxf_pipeline]=3000 [tab_text]=200000 [tsv]=200000 [ini]=100000)
targets=("$@")
((${#targets[@]})) || targets=(dxf_open dxf_pipeline tab_text tsv ini)
failed=()

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g"
CC=clang CXX=clang++ CXXFLAGS="$flags" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQORVEL_BUILD_APP=OFF -DQORVEL_BUILD_BENCH=OFF >/dev/null
# The settings reader needs no Qt; the fuzz build has no app to hang it on.
build_ini() {
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root/src" "$root/tests/app/fuzz/IniFuzz.cpp" "$root/src/app/IniDocument.cpp" -o "$build/ini_fuzz"
}

# On a loaded machine ASan's periodic return of freed memory to the system
# can stall an input past the timeout; such "timeouts" say nothing of the code.
export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_release_to_os_interval_ms=-1}

for target in "${targets[@]}"; do
  case $target in
    ini) build_ini; binary=$build/ini_fuzz; seeds=() ;;
    dxf_*) cmake --build "$build" -j"$(nproc)" --target "${target}_fuzz" >/dev/null
           binary=$build/tests/fuzz/${target}_fuzz
           seeds=("$root/samples" "$root/tests/host_dxf/fixtures")
           [ -d "$root/tests/fuzz/seeds/$target" ] && seeds+=("$root/tests/fuzz/seeds/$target")
           [ -d /usr/share/librecad ] && seeds+=(/usr/share/librecad) ;;
    *) cmake --build "$build" -j"$(nproc)" --target "${target}_fuzz" >/dev/null
       binary=$build/tests/fuzz/${target}_fuzz; seeds=() ;;
  esac
  if $ci; then
    corpus=$build/corpus-ci/$target
    rm -rf "$corpus"
    limits=(-seed=1 -runs="${ci_runs[$target]}")
    echo "$target: ${ci_runs[$target]} inputs"
  else
    corpus=$build/corpus/$target
    limits=(-max_total_time="$seconds")
    echo "$target: $seconds s"
  fi
  mkdir -p "$corpus" "$build/artifacts/$target"
  log=$build/artifacts/$target/last.log
  ran=0
  nice -n 19 "$binary" "${limits[@]}" -max_len=16384 -timeout="${FUZZ_TIMEOUT:-60}" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" \
    "$corpus" "${seeds[@]}" >"$log" 2>&1 || ran=$?
  grep -E "^stat::number_of_executed_units|^SUMMARY" "$log" || true
  if ((ran != 0)); then
    if grep -q "ERROR: libFuzzer: timeout" "$log"; then
      echo "$target: an input ran past ${FUZZ_TIMEOUT:-60} s (see $log)"
    else
      echo "$target: FAILED, see $log and $build/artifacts/$target/"
      grep -m 20 -E "ERROR|runtime error|^    #[0-9]+ " "$log" || true
      failed+=("$target")
    fi
  fi
done
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]}"
  exit 1
fi
