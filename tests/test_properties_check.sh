#!/bin/bash
# Checks the properties CTest gives the suite's tests, as it lists them
# (ctest --show-only=json-v1):
#   - test_scratch_cleared and records_untouched_before are the set-up of the
#     fixture test_run, records_untouched_after its clean-up, and every other
#     test requires it: none starts before the scratch folders of ended runs
#     are cleared and the records noted, or is still running when the records
#     are checked;
#   - every test of the SDL test program (there is at least one) has both of
#     SDL's dummy drivers, for video and for sound.
# Usage: test_properties_check.sh <ctest> <build folder> <SDL test program>
# ("" for the SDL test program where the build has none)
set -u

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ $# -eq 3 ] || fail "usage: $0 <ctest> <build folder> <SDL test program>"
CTEST=$1
BUILD=$2
SDL_PROGRAM=$3
command -v jq >/dev/null || fail "jq is missing (install jq)"

# CTest rewrites its log (Testing/Temporary/LastTest.log) even when it only
# lists the tests: it lists them from a copy of the build's test file in a
# scratch folder, and the log of the run this check is part of stays whole.
. "$(dirname "$0")/on_exit.sh"
WORK=$("$(dirname "$0")/scratch_folders.sh" make "${TMPDIR:-/tmp}" $$) || fail "no scratch folder"
on_exit 'rm -rf "$WORK"'
cp "$BUILD/CTestTestfile.cmake" "$WORK/" || fail "no CTestTestfile.cmake in $BUILD"
(cd "$WORK" && "$CTEST" --show-only=json-v1) >"$WORK/tests.json" ||
    fail "ctest could not list the tests"

PROBLEMS=$(jq -r --arg sdl "$SDL_PROGRAM" '
    def values($name): [(.properties // [])[] | select(.name == $name) | .value
                        | if type == "array" then .[] else . end];
    def has($name; $value): values($name) | any(. == $value);
    ([.tests[] | select(.command[0]? == $sdl)] | length) as $sdlTests
    | (if $sdl != "" and $sdlTests == 0 then "no test runs \($sdl)" else empty end),
      (.tests[]
       | .name as $test
       | if $test == "test_scratch_cleared" or $test == "records_untouched_before" then
             if has("FIXTURES_SETUP"; "test_run") then empty
             else "\($test): not a set-up of test_run" end
         elif $test == "records_untouched_after" then
             if has("FIXTURES_CLEANUP"; "test_run") then empty
             else "\($test): not the clean-up of test_run" end
         else
             (if has("FIXTURES_REQUIRED"; "test_run") then empty
              else "\($test): runs outside the set-up (it does not require test_run)" end),
             (if .command[0]? == $sdl then
                  ("SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy") as $driver
                  | if has("ENVIRONMENT"; $driver) then empty else "\($test): no \($driver)" end
              else empty end)
         end)
' "$WORK/tests.json") || fail "the list of tests is not as expected: $(head -c 300 "$WORK/tests.json")"
if [ -n "$PROBLEMS" ]; then
    echo "$PROBLEMS" | head -n 20 >&2
    fail "$(echo "$PROBLEMS" | wc -l) problems with the tests' properties"
fi
echo "$(jq '.tests | length' "$WORK/tests.json") tests: each inside the set-up, the SDL tests with dummy drivers"
