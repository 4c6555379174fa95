#!/usr/bin/env bash
# Checks the two sample texts the pager shows: CR LF line ends on every line, a line count that
# fits the pager's line list, printable ASCII only, and lines that fit the pager's black field.
# Usage: tools/check_sample_texts.sh [DATA_DIR]   (default: data/ beside this script's parent)
# Exits 0 when both files pass; otherwise prints each fault and exits 1.
set -euo pipefail
export LC_ALL=C

data_dir=${1:-"$(dirname "$0")/../data"}

# The pager prints from text column 20. Anything past 61 characters wraps to column 1 of the next
# row, and the black field ends earlier still: at x 514 (column 64) for the pork pager and at
# x 474 (column 59) for the savings-and-loan pager, so longer lines would print over the frame.
# file name | fewest lines | most lines (the pager's capacity) | widest line
checks=(
  "pork.txt|120|200|45"
  "S&L.txt|250|400|40"
)

faults=0
fault() {
  echo "$1: $2" >&2
  faults=$((faults + 1))
}

check_file() {
  local name=$1 min_lines=$2 max_lines=$3 max_width=$4
  local path="$data_dir/$name"
  if [ ! -f "$path" ]; then
    fault "$name" "missing ($path)"
    return
  fi
  if [ ! -s "$path" ]; then
    fault "$name" "empty"
    return
  fi

  # Bytes other than printable ASCII, CR and LF (tabs, NUL, Ctrl-Z, code page bytes).
  local stray
  stray=$(tr -d '\r\n\040-\176' <"$path" | wc -c)
  [ "$stray" -eq 0 ] || fault "$name" "$stray byte(s) outside printable ASCII"

  # The pager ends a line at CR; a last line without CR LF, or a lone LF, would not read as meant.
  [ "$(tail -c 2 "$path" | od -An -tx1 | tr -d ' \n')" = 0d0a ] ||
    fault "$name" "last line does not end with CR LF"

  local report
  # Line faults are listed up to a limit, so a file saved with LF ends stays readable.
  report=$(awk -v width="$max_width" -v name="$name" -v shown_max=10 '
    function report(text) {
      if (++found <= shown_max) printf "%s: line %d %s\n", name, NR, text
    }
    {
      if (substr($0, length($0), 1) != "\r") report("does not end with CR LF")
      else $0 = substr($0, 1, length($0) - 1)
      if (index($0, "\r") > 0) report("holds a bare CR")
      if (length($0) > width) report("is " length($0) " characters (at most " width ")")
    }
    END {
      if (found > shown_max) printf "%s: and %d more line fault(s)\n", name, found - shown_max
      printf "lines %d\n", NR
    }' "$path")

  local lines
  lines=$(sed -n 's/^lines //p' <<<"$report")
  while IFS= read -r line; do
    [ -n "$line" ] && fault "${line%%:*}" "${line#*: }"
  done < <(grep -v '^lines ' <<<"$report" || true)

  if [ "$lines" -lt "$min_lines" ] || [ "$lines" -gt "$max_lines" ]; then
    fault "$name" "$lines lines (want $min_lines to $max_lines)"
  fi
  echo "$name: $lines lines"
}

for entry in "${checks[@]}"; do
  IFS='|' read -r name min_lines max_lines max_width <<<"$entry"
  check_file "$name" "$min_lines" "$max_lines" "$max_width"
done

if [ "$faults" -gt 0 ]; then
  echo "check_sample_texts: $faults fault(s)" >&2
  exit 1
fi
echo "check_sample_texts: both texts pass"
