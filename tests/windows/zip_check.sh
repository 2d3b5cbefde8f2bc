#!/usr/bin/env bash
# The Windows zip as a user unpacks it: every DLL that an executable or DLL in it imports is in
# the zip beside the programs (bin, where Windows looks first) or is one of Windows' own, and no
# executable or DLL in it holds a path of the build machine.
# usage: zip_check.sh ZIP OBJDUMP FOLDER...   (FOLDER: the source, build and Qt folders)
set -uo pipefail
zip=$1
objdump=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work" || { echo "FAIL: cannot unpack $zip"; exit 1; }
bin=$(find "$work" -mindepth 2 -maxdepth 2 -type d -name bin -print -quit)
[ -n "$bin" ] || { echo "FAIL: the zip has no bin folder"; exit 1; }

# DLLs of Windows itself, in System32 of every Windows 10 and 11 (lower case).
system_dlls=(
  advapi32.dll authz.dll bcrypt.dll cfgmgr32.dll comctl32.dll comdlg32.dll crypt32.dll d3d11.dll
  d3d9.dll dwmapi.dll dwrite.dll dxgi.dll gdi32.dll hid.dll imm32.dll kernel32.dll mpr.dll msvcrt.dll
  netapi32.dll normaliz.dll ole32.dll oleaut32.dll opengl32.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll
  user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll wtsapi32.dll
)
is_system() {
  local name=${1,,} known
  # API sets, which Windows 8 and later resolve to their own DLLs.
  [[ $name == api-ms-win-* ]] && return 0
  for known in "${system_dlls[@]}"; do [ "$name" = "$known" ] && return 0; done
  return 1
}
in_bin() { [ -n "$(find "$bin" -maxdepth 1 -iname "$1" -print -quit)" ]; }

failures=0
files=0
while IFS= read -r -d '' file; do
  files=$((files + 1))
  shown=${file#"$work"/}
  for name in $("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    in_bin "$name" || is_system "$name" || {
      echo "FAIL: $shown imports $name, which is neither in the zip's bin nor part of Windows"
      failures=$((failures + 1))
    }
  done
  for folder in "$@"; do
    if grep -qaF "$folder" "$file"; then
      echo "FAIL: $shown holds the build machine's path $folder"
      failures=$((failures + 1))
    fi
  done
done < <(find "$work" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)

echo "zip check: $files executables and DLLs, $failures problems"
[ "$files" -gt 0 ] && [ "$failures" -eq 0 ]
