#!/usr/bin/env bash
# Formats every C++ source of the project in place (--check: only report).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
[ "${1:-}" = --check ] && mode=(--dry-run -Werror)
git ls-files -co --exclude-standard -- '*.h' '*.c' '*.cpp' | xargs clang-format "${mode[@]}"
