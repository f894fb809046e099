#!/usr/bin/env bash
# The names lint: the fixture's one forbidden call is reported alone, by file and line, and fails;
# the same tree without it passes; so does the repository's own tree.
#
#   bash tests/lint/lint_names_test.sh REPOSITORY
set -euo pipefail

repo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$repo/tests/lint/fixture" "$work/tree"

status=0
bash "$repo/scripts/lint-names.sh" "$work/tree" >"$work/out" 2>/dev/null || status=$?
printf '%s\n' 'engine/one_forbidden_call.cpp:6: return std::filesystem::exists(name);' >"$work/expected"
if [[ $status != 1 ]] || ! diff -u "$work/expected" "$work/out"; then
    echo "lint_names_test: the forbidden call gave status $status and the output above" >&2
    exit 1
fi

rm "$work/tree/engine/one_forbidden_call.cpp"
if ! bash "$repo/scripts/lint-names.sh" "$work/tree" >"$work/out" 2>&1; then
    echo "lint_names_test: a tree without forbidden calls fails:" >&2
    cat "$work/out" >&2
    exit 1
fi

if ! bash "$repo/scripts/lint-names.sh" "$repo"; then
    echo "lint_names_test: the repository's own tree fails" >&2
    exit 1
fi
echo "lint_names_test: passed"
