#!/usr/bin/env bash
# Checks that every tracked C++ source and header matches .clang-format, and names each file that
# does not. The rules shift between clang-format releases, so the check asks for release 14.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-}
if [ -z "$formatter" ]; then
  for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q "version 14\."; then
      formatter=$candidate
      break
    fi
  done
fi
if [ -z "$formatter" ]; then
  echo "check-format: clang-format 14 not found (apt-get install clang-format-14)" >&2
  exit 2
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
fi

report=$(mktemp)
trap 'rm -f "$report"' EXIT
# --Werror turns each difference into "file:line:col: error: ..."; a file that cannot be read or
# parsed is reported the same way, so no file slips through.
printf '%s\0' "${files[@]}" | xargs -0 -n 64 "$formatter" --dry-run --Werror 2>"$report" || true

mapfile -t offending < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' "$report" | sed 's|^\./||' | sort -u)
if [ ${#offending[@]} -eq 0 ] && [ -s "$report" ]; then
  cat "$report" >&2
  echo "check-format: $formatter failed" >&2
  exit 2
fi
if [ ${#offending[@]} -gt 0 ]; then
  echo "check-format: ${#offending[@]} of ${#files[@]} files do not match .clang-format:" >&2
  printf '  %s\n' "${offending[@]}" >&2
  echo "Fix with: $formatter -i FILE..." >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files match .clang-format"
