#!/usr/bin/env bash
# check-format.sh ROOT CLANG_FORMAT
# Lists every tracked .cpp and .h of ROOT whose text differs from what clang-format makes of it
# with the project's .clang-format, and exits 1 when there is one.
set -euo pipefail
root=$1
clang_format=$2
cd "$root"
if ! command -v "$clang_format" >/dev/null; then
    echo "clang-format not found ($clang_format): run scripts/install-deps" >&2
    exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    files=$(git ls-files -- '*.cpp' '*.h' | while read -r f; do [ ! -f "$f" ] || echo "$f"; done)
else
    # An exported tree without its history: every source in it.
    files=$(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
# clang-format reports each place that differs as "file:line:col: error: ..."; one line per file here.
report=$(printf '%s\n' $files | xargs "$clang_format" --style=file --dry-run --Werror 2>&1) && exit 0
echo "$report" | grep -oE '^[^:]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | uniq |
    sed 's/.*/&: not formatted (clang-format -i &)/' || echo "$report"
exit 1
