#!/usr/bin/env bash
# scripts/jobs bounds the build's jobs by the available memory as well as by
# the cores, and every build of the scripts takes its jobs from it.
#   jobs_test.sh SOURCE_DIR
set -euo pipefail
ROOT=$1
JOBS="$ROOT/scripts/jobs"
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
failures=0
expect() { # expect DESCRIPTION EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "FAIL: $1: expected $2, got $3"; failures=$((failures + 1)); fi
}
meminfo() { printf 'MemTotal: 99999999 kB\nMemAvailable: %s kB\n' "$1" > "$DIR/meminfo"; echo "$DIR/meminfo"; }
cores=$(nproc)
min() { [ "$1" -lt "$2" ] && echo "$1" || echo "$2"; }

expect "3 GB available" "$(min "$cores" 2)" "$("$JOBS" "$(meminfo 3145728)")"
expect "less than one job's memory" 1 "$("$JOBS" "$(meminfo 1000)")"
expect "memory for far more jobs than cores" "$cores" "$("$JOBS" "$(meminfo $((cores * 4 * 1572864)))")"
printf 'MemTotal: 99999999 kB\n' > "$DIR/no-available"
expect "no available memory reported" "$cores" "$("$JOBS" "$DIR/no-available")"

# Every parallel build of the scripts is bounded by the helper.
while IFS= read -r line; do
  case "$line" in
    *'-j"$("$ROOT/scripts/jobs")"'*) ;;
    *) echo "FAIL: a build not bounded by scripts/jobs: $line"; failures=$((failures + 1)) ;;
  esac
done < <(grep -h 'cmake --build' "$ROOT"/scripts/*)

[ "$failures" -eq 0 ] && echo "scripts/jobs: all checks passed"
exit "$failures"
