#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer, small file
# buffers) in build-fuzz/ and runs each on its seed corpus for a bounded time, all at once.
# Exits non-zero on any finding: a crash, a sanitizer report, a leak or a result that differs from
# the model of the formats. The input behind a finding is left in build-fuzz/findings/.
#
#   bash scripts/fuzz.sh
#
# Environment: VEXARO_FUZZ_DIR (default build-fuzz), VEXARO_FUZZ_SECONDS (each target's time,
# default 60), VEXARO_FUZZ_TARGETS (default: all six).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

dir=$(mkdir -p "${VEXARO_FUZZ_DIR:-build-fuzz}" && cd "${VEXARO_FUZZ_DIR:-build-fuzz}" && pwd)
seconds=${VEXARO_FUZZ_SECONDS:-60}
read -r -a targets <<<"${VEXARO_FUZZ_TARGETS:-korval_to_legal legal_to_korval verify check fix import}"

# The one clang build of a test run: warnings fail it, as they fail the gcc builds.
cmake -S "$repo" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEXARO_BUILD_UI=OFF -DVEXARO_BUILD_TESTS=OFF -DVEXARO_BUILD_BENCH=OFF \
    -DVEXARO_BUILD_FUZZ=ON -DVEXARO_SMALL_BUFFERS=ON -DVEXARO_WERROR=ON >/dev/null
cmake --build "$dir" -j 8

# The committed corpus is only read; what the runs add goes to a working copy in the build folder.
rm -rf "$dir/findings"
mkdir -p "$dir/findings"
pids=()
for target in "${targets[@]}"; do
    work=$dir/corpus/$target
    mkdir -p "$work" "$dir/run/$target"
    # Each in a folder of its own: the targets set its modification time (see tests/fuzz/handler_run.h).
    (cd "$dir/run/$target" && exec "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="$dir/findings/$target-" \
        "$work" "$repo/tests/fuzz/corpus/$target") >"$dir/fuzz_$target.log" 2>&1 &
    pids+=($!)
done

failed=()
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log=$dir/fuzz_$target.log
    if wait "${pids[$i]}"; then status=0; else status=$?; fi
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
    echo "fuzz: $target: ${executions:-?} executions in ${seconds} s, ${coverage:-no coverage figure}"
    if ((status != 0)); then
        failed+=("$target")
        echo "fuzz: $target FAILED (status $status); its log, $log, ends with:" >&2
        tail -n 40 "$log" >&2
    fi
done
if ((${#failed[@]} > 0)); then
    echo "fuzz: FAILED: ${failed[*]}; inputs in $dir/findings/" >&2
    exit 1
fi
echo "fuzz: no finding"
