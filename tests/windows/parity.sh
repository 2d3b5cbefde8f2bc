#!/usr/bin/env bash
# The Windows tarvikctl.exe under wine against the Linux tarvikctl on the simulated mouse: the
# same command lines, run in order on a data folder of each, must give the same exit codes,
# the same printed text and byte-equal wire logs and data files.
# usage: parity.sh LINUX_TARVIKCTL WINDOWS_TARVIKCTL_EXE
# Printed text is compared with Windows line ends turned into "\n" and the data folder's name
# ("d\", as Windows writes a path) spelt as on Linux ("d/"); nothing else is normalised.
set -uo pipefail
linux=$1
windows=$2
wine=${TARVIK_WINE:-wine}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/linux" "$work/windows"

# One command line a row; a row's wire log is "w<row>.log" beside the data folder "d".
rows=(
  "status"
  "set report-rate 500"
  "show"
  "set dpi 2 1500 #00ff00 --apply"
  "set button 3 Fire Key A 10 3"
  "set button --mode B 7 Key Off"
  "set key-mode B"
  "set lighting Standard"
  "export e.json"
  "export"
  "apply"
  "import e.json"
  "default buttons --apply"
  "compile"
  "captions"
  "macros"
  "profile save game"
  "set dpi 1 off"
  "profile save work"
  "profile list"
  "profile load game --force"
  "profile export work"
  "show"
  "set dpi 9 100"
  "import missing.json"
  "set report-rate 300"
)

run() {  # run SIDE ROW ARGS...: output and exit code of one row on one side
  local side=$1 row=$2
  shift 2
  local program=("$linux")
  [ "$side" = windows ] && program=("$wine" "$windows")
  (cd "$work/$side" && "${program[@]}" --simulate --data-dir d --wire-log "w$row.log" "$@" \
    >"out$row.txt" 2>"err$row.txt" </dev/null; echo $? >"rc$row.txt")
}

normalise() { sed -e 's/\r$//' -e 's#d\\#d/#g' "$1"; }

failures=0
fail() {
  echo "FAIL row $1 ($2): $3"
  failures=$((failures + 1))
}

for i in "${!rows[@]}"; do
  read -r -a args <<<"${rows[$i]}"
  run linux "$i" "${args[@]}"
  run windows "$i" "${args[@]}"
  for what in rc out err; do
    if ! diff -u <(normalise "$work/linux/$what$i.txt") <(normalise "$work/windows/$what$i.txt") >"$work/diff"; then
      fail "$i" "${rows[$i]}" "$what differs"
      head -n 20 "$work/diff"
    fi
  done
  lin_log=$work/linux/w$i.log
  win_log=$work/windows/w$i.log
  if [ -e "$lin_log" ] || [ -e "$win_log" ]; then
    cmp -s "$lin_log" "$win_log" || fail "$i" "${rows[$i]}" "wire logs differ ($(wc -l <"$lin_log" 2>/dev/null) and $(wc -l <"$win_log" 2>/dev/null) lines)"
  fi
  for file in config.bin str.ini record.ini; do
    if [ -e "$work/linux/d/$file" ] || [ -e "$work/windows/d/$file" ]; then
      cmp -s "$work/linux/d/$file" "$work/windows/d/$file" || fail "$i" "${rows[$i]}" "d/$file differs"
    fi
  done
done
# The rows must have done something: a wire log of a whole apply, and a refused command.
applied=$(wc -l <"$work/linux/w10.log" 2>/dev/null || echo 0)
[ "$applied" -gt 200 ] || fail 10 apply "the Linux apply wrote only $applied wire-log lines"
[ "$(cat "$work/linux/rc23.txt")" = 2 ] || fail 23 "set dpi 9 100" "a stage that does not exist was accepted"

echo "parity: ${#rows[@]} command lines, $failures differences"
[ "$failures" -eq 0 ]
