#!/usr/bin/env bash
# The browser test's comparison with the simulator catches one wrong pixel where the screen does
# not depend on the tick: browser_test.mjs, every look of its case of every command key given one
# white pixel in the black corner above the title, must fail, each failed check naming that pixel
# and nothing else failing. TALVEX_BROWSER picks the engine, as for the test itself.
#
# Usage: wrong_pixel_fails.sh WEB_FOLDER TALVEX_SIM
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../end_to_end/lib/wrong_pixel.sh
. "$here/../end_to_end/lib/wrong_pixel.sh"
take_two_arguments "WEB_FOLDER TALVEX_SIM" "$@"

run_with_wrong_pixel env TALVEX_WEB_CASES=everyCommandKey node "$here/browser_test.mjs" "$@"
want='differs in 1 pixels, 1 of them outside the tick-dependent part, first at {"x":3,"y":5,"page":15,"sim":0}'
looks=$(grep -c '^FAIL commands: ' "$kept/out")
named=$(grep '^FAIL ' "$kept/out" | grep -cF "$want")
others=$(grep '^FAIL ' "$kept/out" | grep -vcF "$want")
if [ "$status" -ne 1 ] || [ "$looks" -eq 0 ] || [ "$named" -ne "$looks" ] || [ "$others" -ne 0 ]; then
  echo "FAILED: with one wrong pixel the browser test ended with status $status (1 expected);" \
    "$named of $looks failed looks said: $want; $others other checks failed"
  cat "$kept/out"
  exit 1
fi
echo "one wrong pixel outside the tick-dependent part fails each of the $looks looks" \
  "($(grep -o '^browser ([a-z]*)' "$kept/out" | head -n 1))"
