#!/usr/bin/env bash
# tarvikctl as a script runs it, on output that cannot be written: every printing command on a
# full device and on a closed stdout, export to a full device, an unwritable wire log, and
# documents and targets export and import refuse (the data files and profiles under any path
# that leads to them, a file of /proc that never ends). Each case checks the exit code, the
# message and that the data files and the profiles are unchanged.
# usage: StreamFailureTest.sh TARVIKCTL
set -uo pipefail
tarvikctl=$1
data=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$data" "$elsewhere"' EXIT
printf '[Fast fire]\nItemCount=2\nItem0=A   Dn\nItem1=A   Up\n' >"$data/record.ini"
ctl=("$tarvikctl" --data-dir "$data" --simulate)
{ "${ctl[@]}" set report-rate 500 && "${ctl[@]}" profile save B; } >/dev/null ||
    { echo "FAIL: cannot prepare the data folder"; exit 1; }
failures=0
sums() { (cd "$data" && sha256sum config.bin str.ini record.ini active-profile profiles/B/* && ls -A profiles); }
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
# Every way to name a kept file: itself, a link to it, a link to a profile file not made yet, a
# hard link, a path through a linked folder, a new file inside profiles.
ln -s "$data/config.bin" "$elsewhere/link.json"
ln -s "$data/profiles/C/config.bin" "$elsewhere/dangling.json"
ln "$data/str.ini" "$elsewhere/hard.json"
ln -s "$data" "$elsewhere/folder"
for target in "$data"/{config.bin,str.ini,record.ini,active-profile,profiles/B/config.bin,profiles/new.json} \
    "$elsewhere"/{link.json,dangling.json,hard.json,folder/record.ini,folder/profiles/B/record.ini}; do
    for export in export "profile export B"; do
        check "$export over $target" 2 "where Tarvik keeps settings; nothing was written" \
            "$q $export $(printf %q "$target")"
    done
done
for import in import "profile import"; do
    check "$import of /proc/self/pagemap" 2 "holds more than 1048576 bytes" "$q $import /proc/self/pagemap"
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
