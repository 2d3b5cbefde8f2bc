#!/usr/bin/env bash
# Orca reads the real `tarvik --simulate` headless: Tab across the Basic page, button 3's list,
# Fire Key picked, its dialog walked and confirmed, a second dialog left with Escape. The spoken
# lines must name each control, the dialog's first control after its title, the entry picked and
# the control the focus comes back to after OK and after Escape. Exit 77 (skipped) where Orca is
# not installed.
# Usage: orca_speaks.sh TARVIK_BINARY
set -uo pipefail
tarvik=$1
for tool in orca Xvfb dbus-daemon xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $launcher ]] || { echo "skipped: no at-spi-bus-launcher"; exit 77; }

tmp=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap finish EXIT

# A private HOME whose speech-dispatcher speaks through the dummy module: no sound needed.
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/home/.config
mkdir -p "$HOME/.config/speech-dispatcher" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf 'DefaultModule dummy\nAddModule "dummy" "sd_dummy" ""\n' >"$HOME/.config/speech-dispatcher/speechd.conf"

display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
sleep 1
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
pids+=("${bus##*$'\n'}")
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
# On the X server, whatever platform the test run chose for the other Qt tests (offscreen).
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tarvik" --simulate --data-dir "$tmp/data" >"$tmp/tarvik.log" 2>&1 &
pids+=($!)
sleep 3
orca --replace --debug-file="$tmp/orca.log" >/dev/null 2>&1 &
pids+=($!)
# Orca takes its time to start: it says so when it is ready.
for _ in $(seq 60); do
  grep -q "Screen reader on" "$tmp/orca.log" 2>/dev/null && break
  sleep 1
done
sleep 3

# Keys about a second apart, so each utterance lands before the next key.
keys() {
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 1.2
  done
}
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab  # Skins .. the page tabs, Profile, Button 1 .. 3
typed() {  # keys typed at once: a list finds the entry by the letters typed together
  xdotool key --clearmodifiers "$@"
  sleep 1.2
}
keys space; typed f i; keys space         # button 3's list, Fire Key, its dialog
keys Tab Tab Tab space                    # the speed and times fields, OK
keys space; typed w; keys space Escape   # the list again, Windows, its dialog left with Escape
sleep 3
# Orca writes its debug file in blocks: Shift presses (it only echoes their name) push the last
# utterances out to it before the transcript is read.
for _ in $(seq 24); do xdotool key --clearmodifiers shift; sleep 0.1; done
sleep 2

spoken=$(grep -o "SPEECH OUTPUT: '[^']*'" "$tmp/orca.log" | sed "s/^SPEECH OUTPUT: '//; s/'$//" | grep -v '^$')
echo "$spoken"
fail=0
expect() {  # expect WHAT PATTERN: a spoken line matches PATTERN (extended regex)
  if ! grep -Eq "$2" <<<"$spoken"; then
    echo "FAILED: $1 (no spoken line matches /$2/)"
    fail=1
  fi
}
expect "a control of the title bar" '^Skins'
expect "button 3 named as what it sets" '^Button 3'
expect "the list's entry picked" '^Fire Key'
expect "the fire-key dialog's first control" '^Key to fire'
# The dialog's title, then its first control; after OK and after Escape, the window and then
# the box the focus came back to.
grep -A3 -E 'Fire Key dialog' <<<"$spoken" | grep -q 'Key to fire' ||
  { echo "FAILED: the dialog's first control is not spoken after its title"; fail=1; }
grep -A4 -E '^OK push button' <<<"$spoken" | grep -q '^Button 3' ||
  { echo "FAILED: the control the focus came back to is not spoken after OK"; fail=1; }
grep -A3 -E '^escape' <<<"$spoken" | grep -q '^Button 3' ||
  { echo "FAILED: the control the focus came back to is not spoken after Escape"; fail=1; }
exit $fail
