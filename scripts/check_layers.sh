#!/usr/bin/env bash
# Keeps the subsystems depending one way. The folders named by the
# add_subdirectory lines of the root CMakeLists.txt, in that order, are the
# layers: a folder may include headers of, and link the libraries of, only the
# folders named before it (and itself). Every include or link that reaches a
# folder named later is printed as "file:line: ..." and the check fails.
#
# Usage: check_layers.sh [source root]   (default: this script's project)
set -euo pipefail

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
top="$root/CMakeLists.txt"
if [ ! -f "$top" ]; then
  echo "check_layers: no CMakeLists.txt in $root" >&2
  exit 2
fi

mapfile -t order < <(sed -n 's/^[[:space:]]*add_subdirectory([[:space:]]*\([A-Za-z0-9_]*\)[[:space:]]*).*/\1/p' "$top")
if [ "${#order[@]}" -eq 0 ]; then
  echo "check_layers: $top names no folders" >&2
  exit 2
fi

problems=0
report() {
  echo "$1"
  problems=$((problems + 1))
}

for ((i = 0; i < ${#order[@]}; i++)); do
  folder=${order[i]}
  [ -d "$root/$folder" ] || continue
  later=("${order[@]:i+1}")
  [ "${#later[@]}" -gt 0 ] || continue
  alternatives=$(IFS='|'; echo "${later[*]}")

  # Includes, quoted or bracketed, of a header under a later folder.
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    header=$(sed -E 's/.*#[[:space:]]*include[[:space:]]*["<]([^">]*)[">].*/\1/' <<<"${rest#*:}")
    report "${file#"$root"/}:$line: $folder includes $header, of ${header%%/*}, which comes after it"
  done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.c' --include='*.cc' --include='*.cpp' \
             "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($alternatives)/" "$root/$folder" || true)

  # Links (or any other mention in the folder's CMake code) of a later
  # folder's library, picwords_<folder>.
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(grep -oE "picwords_($alternatives)\\b" <<<"${rest#*:}" | head -n 1)
    report "${file#"$root"/}:$line: $folder links $target, of ${target#picwords_}, which comes after it"
  done < <(grep -rnE --include='CMakeLists.txt' --include='*.cmake' "picwords_($alternatives)\\b" "$root/$folder" || true)
done

# Links declared in the root file itself: target_link_libraries(picwords_<a>
# ... picwords_<b> ...) with b named after a.
position() {
  local k
  for ((k = 0; k < ${#order[@]}; k++)); do
    if [ "${order[k]}" = "$1" ]; then
      echo "$k"
      return
    fi
  done
  echo -1
}
while IFS=$'\t' read -r line call; do
  read -r -a words <<<"$(sed -E 's/^target_link_libraries\(//; s/\)$//' <<<"$call")"
  [ "${#words[@]}" -gt 1 ] || continue
  own=${words[0]#picwords_}
  [ "${words[0]}" != "$own" ] || continue
  mine=$(position "$own")
  [ "$mine" -ge 0 ] || continue
  for word in "${words[@]:1}"; do
    [[ $word == picwords_* ]] || continue
    theirs=$(position "${word#picwords_}")
    if [ "$theirs" -gt "$mine" ]; then
      report "CMakeLists.txt:$line: $own links $word, of ${word#picwords_}, which comes after it"
    fi
  done
done < <(awk '
  # Joins each target_link_libraries call onto one line, with the line it starts on.
  !open && /^[[:space:]]*target_link_libraries[[:space:]]*\(/ { open = 1; start = NR; call = "" }
  open { sub(/#.*/, ""); call = call " " $0; if ($0 ~ /\)/) { open = 0; gsub(/[[:space:]]+/, " ", call);
         sub(/^ /, "", call); sub(/ *\( */, "(", call); print start "\t" call } }
' "$top")

if [ "$problems" -gt 0 ]; then
  echo "check_layers: $problems upward dependencies; the order is: ${order[*]}"
  exit 1
fi
echo "check_layers: every folder depends only on those before it: ${order[*]}"
