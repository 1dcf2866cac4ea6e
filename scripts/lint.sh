#!/usr/bin/env bash
# The code gates: every C++ file formatted by .clang-format, and clang-tidy (.clang-tidy) without a
# finding in src/. Usage: scripts/lint.sh BUILD_DIR [JOBS]   (BUILD_DIR holds compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-$(nproc)}

echo "== format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "== clang-tidy"
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json: configure the build first" >&2; exit 1; }
# The game's literals are compiled to Shift-JIS (GCC's -fexec-charset=CP932), which clang 14 cannot
# do; for reading the code the charset does not matter, so clang parses them as UTF-8. The GCC-only
# warning switches in the compile commands are not clang's concern either.
git ls-files -z 'src/*.cpp' | xargs -0 -n 4 -P "$jobs" clang-tidy -p "$build" --quiet \
    --extra-arg=-fexec-charset=UTF-8 --extra-arg=-Wno-unknown-warning-option
echo "lint: clean"
