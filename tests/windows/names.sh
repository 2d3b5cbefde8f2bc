#!/usr/bin/env bash
# Names with any letters under wine, in the code pages of a Chinese (936) and a Western (1252)
# Windows: tarvikctl.exe against the Linux tarvikctl on a table of command lines whose data
# folders, files, wire logs and profiles have Chinese or accented names, and in user folders
# named 张三 and José. Each row must give the same exit code, the same printed text (Windows line
# ends, "\" and the data folder's own spelling aside) and byte-equal files on both sides.
# usage: names.sh LINUX_TARVIKCTL WINDOWS_TARVIKCTL_EXE LOCALE_FOLDER
set -uo pipefail
linux=$1
windows=$2
locales=$3
wine=${TARVIK_WINE:-wine}
prefix=${WINEPREFIX:-$HOME/.wine}
work=$(mktemp -d)

# Wine takes its code pages from the Unix locale it starts in; a fresh machine has only C.UTF-8,
# so the two locales are generated here (once per build folder).
declare -A localeOf=([936]=zh_CN.UTF-8 [1252]=en_US.UTF-8)
mkdir -p "$locales"
for locale in "${localeOf[@]}"; do
  [ -d "$locales/$locale" ] && continue
  localedef -i "${locale%.UTF-8}" -f UTF-8 "$locales/$locale" 2>/dev/null || [ -d "$locales/$locale" ] ||
    { echo "names: cannot generate the locale $locale (is Debian's locales package installed?)"; exit 1; }
done

# The user's application data folder as Windows keeps it: the shell's known folder and %APPDATA%.
shellFolders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
setAppData() {  # setAppData CODEPAGE FOLDER
  LANG=${localeOf[$1]} LOCPATH=$locales "$wine" reg add "$shellFolders" /v AppData /t REG_EXPAND_SZ /d "$2" /f
  LANG=${localeOf[$1]} LOCPATH=$locales "$wine" reg add 'HKCU\Volatile Environment' /v APPDATA /d "$2" /f
} >/dev/null 2>&1
restoreAppData() {
  "$wine" reg add "$shellFolders" /v AppData /t REG_EXPAND_SZ /d '%USERPROFILE%\AppData\Roaming' /f
  "$wine" reg add 'HKCU\Volatile Environment' /v APPDATA /d "C:\\users\\${USER:-$(id -un)}\\AppData\\Roaming" /f
} >/dev/null 2>&1
trap 'restoreAppData; rm -rf "$work" "$prefix/drive_c/users/张三" "$prefix/drive_c/users/José"' EXIT

# One command line a row, run in order in a folder of each side; "@" rows run without
# --data-dir in the user folder named after "@".
rows=(
  "--data-dir 数据 set report-rate 500"
  "--data-dir 数据 set button 3 Fire Key A 10 3"
  "--data-dir 数据 export 导出.json"
  "--data-dir 数据 export 导出.json"
  "--data-dir 数据 set report-rate 1000"
  "--data-dir 数据 import 导出.json"
  "--data-dir 数据 --wire-log 日志.txt apply"
  "--data-dir 数据 profile save 游戏"
  "--data-dir 数据 profile import 导出.json"
  "--data-dir 数据 profile list"
  "--data-dir 数据 profile load 游戏 --no-apply"
  "--data-dir 数据 profile export 游戏 游戏.json"
  "--data-dir 数据 import utf16le.json"
  "--data-dir 数据 profile import utf16be.json"
  "--data-dir José profile save Café"
  "--data-dir José --wire-log Señal.txt status"
  "--data-dir 中文 default buttons"
  "--data-dir 中文 set button 4 Macro Key 宏一"
  "--data-dir 中文 captions"
  "--data-dir 中文 macros"
  "@张三 set dpi 2 1500"
  "@张三 profile save 游戏"
  "@张三 export 导出-张三.json"
  "@José set report-rate 250"
  "@José show"
  "@José profile save Café"
)

# What each side starts from: a user folder, a data folder whose str.ini asks for Chinese, and a
# document as Windows PowerShell 5.1 writes it (UTF-16 LE) and as some editors do (UTF-16 BE).
seed() {  # seed FOLDER
  mkdir -p "$1/中文"
  printf '[Skins]\r\nLan=CHS\r\n' >"$1/中文/str.ini"
  printf '[宏一]\r\n' >"$1/中文/record.ini"
  "$linux" --simulate --data-dir "$work/seed" export >"$work/seed.json"
  { printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE "$work/seed.json"; } >"$1/utf16le.json"
  { printf '\xFE\xFF'; iconv -f UTF-8 -t UTF-16BE "$work/seed.json"; } >"$1/utf16be.json"
}

# The data folder of a row on a side, and how that side prints it.
dataFolder() {  # dataFolder SIDE CODEPAGE USER
  if [ "$1" = linux ]; then echo "$work/linux/$2/$3/.config/tarvik"; else echo "$prefix/drive_c/users/$3/AppData/Roaming/Tarvik"; fi
}
printedFolder() {
  if [ "$1" = linux ]; then dataFolder "$@"; else echo "C:\\users\\$3\\AppData\\Roaming\\Tarvik"; fi
}

run() {  # run SIDE CODEPAGE ROW WORDS...: output and exit code of one row on one side
  local side=$1 cp=$2 row=$3 user=""
  shift 3
  if [[ $1 == @* ]]; then user=${1#@}; shift; fi
  local here=$work/$side/$cp
  local out=$here/out$row.txt err=$here/err$row.txt
  if [ "$side" = linux ]; then
    (cd "$here" && HOME=$here/$user XDG_CONFIG_HOME= "$linux" --simulate "$@" >"$out" 2>"$err" </dev/null)
  else
    # Registry writes cost a wine start each: only when the user changes.
    if [ -n "$user" ] && [ "$user" != "$appDataUser" ]; then
      setAppData "$cp" "C:\\users\\$user\\AppData\\Roaming"
      appDataUser=$user
    fi
    (cd "$here" && LANG=${localeOf[$cp]} LOCPATH=$locales "$wine" "$windows" --simulate "$@" >"$out" 2>"$err" </dev/null)
  fi
  echo $? >"$here/rc$row.txt"
  # The data folder of a user folder row, printed as "DATA" on both sides.
  if [ -n "$user" ]; then
    local printed
    printed=$(printedFolder "$side" "$cp" "$user")
    sed -i "s#$(printf '%s' "$printed" | sed 's/[\\.]/\\&/g')#DATA#g" "$out" "$err"
  fi
}

normalise() { sed -e 's/\r$//' -e 's#\\#/#g' "$1"; }

failures=0
fail() {
  echo "FAIL code page $1, row $2 ($3): $4"
  failures=$((failures + 1))
}

# The files each side made, compared byte for byte: every file under the side's folder (the
# row outputs aside) and under each user's data folder.
compareFiles() {  # compareFiles CODEPAGE ROW
  local cp=$1 row=$2 name
  while IFS= read -r name; do
    cmp -s "$work/linux/$cp/$name" "$work/windows/$cp/$name" || fail "$cp" "$row" "${rows[$row]}" "$name differs or is missing"
  done < <(cd "$work" && find linux/"$cp" windows/"$cp" -type f ! -path '*/.config/*' ! -name 'out*.txt' \
    ! -name 'err*.txt' ! -name 'rc*.txt' -printf '%P\n' | sort -u)
  for user in 张三 José; do
    local lin win
    lin=$(dataFolder linux "$cp" "$user")
    win=$(dataFolder windows "$cp" "$user")
    [ -d "$lin" ] || [ -d "$win" ] || continue
    diff -r "$lin" "$win" >/dev/null || fail "$cp" "$row" "${rows[$row]}" "the data folder of user $user differs"
  done
}

appDataUser=""
for cp in 936 1252; do
  appDataUser=""
  rm -rf "$prefix/drive_c/users/张三" "$prefix/drive_c/users/José"
  for side in linux windows; do
    mkdir -p "$work/$side/$cp"
    seed "$work/$side/$cp"
  done
  for i in "${!rows[@]}"; do
    read -r -a words <<<"${rows[$i]}"
    run linux "$cp" "$i" "${words[@]}"
    run windows "$cp" "$i" "${words[@]}"
    for what in rc out err; do
      if ! diff -u <(normalise "$work/linux/$cp/$what$i.txt") <(normalise "$work/windows/$cp/$what$i.txt") \
        >"$work/diff"; then
        fail "$cp" "$i" "${rows[$i]}" "$what differs"
        head -n 12 "$work/diff"
      fi
    done
    compareFiles "$cp" "$i"
  done
  # The rows must have done what they say: every one exits 0, the files carry their own names.
  for i in "${!rows[@]}"; do
    [ "$(cat "$work/windows/$cp/rc$i.txt")" = 0 ] || fail "$cp" "$i" "${rows[$i]}" "exit $(cat "$work/windows/$cp/rc$i.txt")"
  done
  for made in 数据/config.bin 数据/profiles/游戏/config.bin 数据/profiles/导出/str.ini 数据/profiles/utf16be/config.bin \
    导出.json 日志.txt 游戏.json José/profiles/Café/config.bin Señal.txt; do
    [ -f "$work/windows/$cp/$made" ] || fail "$cp" - "files" "tarvikctl.exe made no $made"
  done
  [ -f "$(dataFolder windows "$cp" 张三)/profiles/游戏/config.bin" ] || fail "$cp" - "user 张三" "no profile in %APPDATA%"
  for i in "${!rows[@]}"; do
    [ "${rows[$i]}" = "--data-dir 中文 captions" ] || continue
    grep -q '^Item4=宏-宏一' "$work/windows/$cp/out$i.txt" || fail "$cp" "$i" captions "no Chinese caption printed"
  done
done

echo "names: ${#rows[@]} command lines in code pages 936 and 1252, $failures differences"
[ "$failures" -eq 0 ]
