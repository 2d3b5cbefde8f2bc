#!/usr/bin/env bash
# tarvikctl as a script runs it, on output that cannot be written: every printing command on a
# full device and on a closed stdout, export to a full device, an unwritable wire log, and
# documents and targets export and import refuse. Each case checks the exit code, the message
# and that the data files are unchanged.
# usage: StreamFailureTest.sh TARVIKCTL
set -uo pipefail
tarvikctl=$1
data=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$data" "$elsewhere"' EXIT
printf '[Fast fire]\nItemCount=2\nItem0=A   Dn\nItem1=A   Up\n' >"$data/record.ini"
ctl=("$tarvikctl" --data-dir "$data" --simulate)
"${ctl[@]}" set report-rate 500 >/dev/null || { echo "FAIL: cannot prepare the data folder"; exit 1; }
failures=0
sums() { (cd "$data" && sha256sum config.bin str.ini record.ini); }
before=$(sums)

# check NAME WANT_CODE MESSAGE -- COMMAND...: runs COMMAND (a shell snippet, for its redirections).
check() {
    local name=$1 want=$2 said=$3 err code
    err=$(bash -c "$4" 2>&1 >/dev/null)
    code=$?
    if [[ $want == nonzero && $code -eq 0 ]] || [[ $want != nonzero && $code -ne $want ]]; then
        echo "FAIL: $name: exit $code, want $want ($err)"; failures=$((failures + 1)); return
    fi
    if [[ $err != *"$said"* ]]; then
        echo "FAIL: $name: message lacks '$said': $err"; failures=$((failures + 1)); return
    fi
    if [[ $(sums) != "$before" ]]; then
        echo "FAIL: $name: the data files changed"; failures=$((failures + 1)); before=$(sums)
    fi
}

q=$(printf '%q ' "${ctl[@]}")
for command in show export macros captions status "complete macros" "--help" "export --help"; do
    check "$command > /dev/full" 1 "could not write the output" "$q $command >/dev/full"
    check "$command with stdout closed" 1 "could not write the output" "$q $command >&-"
done
check "export to /dev/full" 1 "could not write /dev/full: No space left on device" "$q export /dev/full"
check "wire log on /dev/full" nonzero "cannot write the wire log /dev/full" \
    "$q --wire-log /dev/full show"
for file in config.bin str.ini record.ini; do
    check "export over $file" 2 "is a data file of tarvik" "$q export $(printf %q "$data/$file")"
done
check "import of a missing file" 1 "cannot read it" "$q import $(printf %q "$elsewhere/none.json")"
"${ctl[@]}" export "$elsewhere/doc.json" >/dev/null
# The first caption of mode A in Latin-1, as an editor that is not UTF-8 aware saves it.
awk '/"captions"/ { c = 1 } c && !done && sub(/"Left Click"/, "\"Caf\351\"") { done = 1 } { print }' \
    "$elsewhere/doc.json" >"$elsewhere/latin1.json"
grep -q $'Caf\xe9' "$elsewhere/latin1.json" || { echo "FAIL: the Latin-1 caption was not planted"; exit 1; }
check "import of a raw Latin-1 caption" 2 "captions.A[0]: invalid string: ill-formed UTF-8 byte" \
    "$q import $(printf %q "$elsewhere/latin1.json")"

if ((failures)); then echo "$failures failed"; exit 1; fi
echo "all passed"
