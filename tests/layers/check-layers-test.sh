#!/usr/bin/env bash
# Runs scripts/check-layers on small trees, one case per row: a downward include passes; an
# upward one, one between sibling programs, a file outside every layer and a system's own
# header (linux/, win32/) included outside its folder each fail, naming the file and line.
# Then the real tree must pass.
set -uo pipefail
check=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree of four layers: core at the bottom, a GUI layer and two programs on top.
make_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src"/{core,core/linux,core/win32,gui,app,cli,stray}
  cat >"$work/src/layers" <<'LAYERS'
# layer folders | stands on
core   core     |
gui    gui      | core
app    app      | gui core
cli    cli      | core
LAYERS
  printf '// core\n#pragma once\n' >"$work/src/core/Core.h"
  printf '// gui\n#pragma once\n#include "core/Core.h"\n' >"$work/src/gui/Gui.h"
  printf '// app\n#include "gui/Gui.h"\n#include <vector>\n' >"$work/src/app/App.cpp"
  printf '// cli\n#include "core/Core.h"\n' >"$work/src/cli/Cli.cpp"
  printf '// linux\n#pragma once\n' >"$work/src/core/linux/Epoll.h"
  printf '// linux\n#include "core/linux/Epoll.h"\n' >"$work/src/core/linux/Epoll.cpp"
  printf '// win32\n#pragma once\n' >"$work/src/core/win32/Handle.h"
}

# expect NAME FILE LINE-TO-ADD WANTED-EXIT WANTED-MESSAGE
expect() {
  local name=$1 file=$2 add=$3 want=$4 message=$5 output status
  make_tree
  [ -n "$file" ] && printf '%s\n' "$add" >>"$work/src/$file"
  output=$("$check" "$work/src" 2>&1)
  status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$message" <<<"$output"; then
    echo "FAIL $name: exit $status (wanted $want), output:"; echo "$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect "downward includes pass" "" "" 0 "every include points down"
expect "core includes gui" core/Core.h '#include "gui/Gui.h"' 1 \
  "src/core/Core.h:3: includes gui/Gui.h (layer gui), which is not below layer core"
expect "cli includes app" cli/Cli.cpp '#include "app/App.h"' 1 \
  "src/cli/Cli.cpp:3: includes app/App.h (layer app), which is not below layer cli"
expect "cli includes gui" cli/Cli.cpp '  #  include "gui/Gui.h"' 1 "src/cli/Cli.cpp:3: includes gui/Gui.h"
expect "file outside every layer" stray/Stray.cpp '#include "core/Core.h"' 1 \
  "src/stray/Stray.cpp: its folder is in no layer of src/layers"
expect "a Linux header in its own folder" core/linux/Epoll.cpp '#include "core/Core.h"' 0 "every include points down"
expect "a Linux header one layer up" cli/Cli.cpp '#include "core/linux/Epoll.h"' 1 \
  "src/cli/Cli.cpp:3: includes core/linux/Epoll.h, a header of core/linux/"
expect "a Linux header beside its folder" core/Core.h '#include "core/linux/Epoll.h"' 1 \
  "src/core/Core.h:3: includes core/linux/Epoll.h, a header of core/linux/"
expect "a Win32 header from the Linux folder" core/linux/Epoll.cpp '#include "core/win32/Handle.h"' 1 \
  "src/core/linux/Epoll.cpp:3: includes core/win32/Handle.h, a header of core/win32/"
expect "system and local includes are not layers" core/Core.h '#include <gui/Gui.h>' 0 "every include points down"

if ! output=$("$check" "$src" 2>&1); then
  echo "FAIL the source tree has an upward include:"; echo "$output"
  failures=$((failures + 1))
else
  echo "ok   the source tree"
fi
exit $((failures > 0))
