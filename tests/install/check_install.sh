#!/usr/bin/env bash
# The installed desktop app, built as scripts/run builds it: in a fresh build folder configured as
# the given one is, only the app target is built; that folder is installed into a temporary prefix,
# the installed executable started offscreen as its desktop entry says, and the entry and the icons
# it names checked. Then configures the project once more with another name, desktop id and icon,
# builds only the icons and installs only the desktop files, and checks that all three follow the
# settings.
#   check_install.sh <source folder> <build folder>
set -euo pipefail
source_dir=$1
build_dir=$2
icon_sizes=(16 24 32 48 64 128 256 512)

work=$(mktemp -d "${TMPDIR:-/tmp}/install-check.XXXXXX")
# Next to the given build folder, at the same depth below the sources: a compiler cache set to
# compare paths relative to the build folder finds that build's compilations.
app_build=$(mktemp -d "$(dirname "$build_dir")/install-check.XXXXXX")
trap 'rm -rf "$work" "$app_build"' EXIT
unset DESTDIR

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# Runs a command quietly: on failure shows what it said and fails with what it was doing (not the
# command line, which may carry a build's keys).
quietly() {
  local doing=$1
  shift
  "$@" >"$work/output" 2>&1 || { cat "$work/output" >&2; fail "$doing failed"; }
}

# "<width> <height>" of a PNG file, from its header; nothing when it is no PNG.
png_size() {
  [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
  od -An -tu1 -j16 -N8 "$1" | awk '{ print ($1 * 2^24 + $2 * 2^16 + $3 * 256 + $4), ($5 * 2^24 + $6 * 2^16 + $7 * 256 + $8) }'
}

# The desktop entry of an installed tree passes the validator, shows the name and names the icon,
# which is there as the given SVG and in every PNG size.
check_desktop_files() {
  local prefix=$1 name=$2 id=$3 icon=$4
  local entry=$prefix/share/applications/$id.desktop
  [ -f "$entry" ] || fail "no desktop entry $entry"
  desktop-file-validate "$entry" || fail "$entry does not pass desktop-file-validate"
  grep -qxF "Name=$name" "$entry" || fail "$entry does not show the name $name"
  grep -qxF "Icon=$id" "$entry" || fail "$entry does not name the icon $id"
  local theme=$prefix/share/icons/hicolor
  cmp -s "$icon" "$theme/scalable/apps/$id.svg" || fail "the scalable icon is not $icon"
  for size in "${icon_sizes[@]}"; do
    local png=$theme/${size}x${size}/apps/$id.png
    [ -f "$png" ] || fail "no icon $png"
    [ "$(png_size "$png")" = "$size $size" ] || fail "$png is no ${size}x${size} PNG"
  done
}

# Every setting of the given build, so that the fresh one compiles the same sources the same way.
settings=()
while IFS= read -r setting; do
  settings+=("-D$setting")
done < <(grep -E '^(APP_[A-Z0-9_]+|CMAKE_CXX_FLAGS_[A-Z]+):[A-Z]+=' "$build_dir/CMakeCache.txt")
quietly "configuring a fresh build" cmake -S "$source_dir" -B "$app_build" -G "$(cache_value "$build_dir" CMAKE_GENERATOR)" \
  -DCMAKE_CXX_COMPILER="$(cache_value "$build_dir" CMAKE_CXX_COMPILER)" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$(cache_value "$build_dir" CMAKE_CXX_COMPILER_LAUNCHER)" \
  -DCMAKE_BUILD_TYPE="$(cache_value "$build_dir" CMAKE_BUILD_TYPE)" \
  -DCMAKE_CXX_FLAGS="$(cache_value "$build_dir" CMAKE_CXX_FLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(cache_value "$build_dir" CMAKE_EXE_LINKER_FLAGS)" \
  -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF "${settings[@]}"
quietly "building the app alone" cmake --build "$app_build" --target contentapp
prefix=$work/prefix
quietly "installing it" cmake --install "$app_build" --prefix "$prefix"
name=$(cache_value "$app_build" APP_DISPLAY_NAME)
id=$(cache_value "$app_build" APP_DESKTOP_ID)
check_desktop_files "$prefix" "$name" "$id" "$(cache_value "$app_build" APP_ICON)"

entry=$prefix/share/applications/$id.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
program=${exec_line%% *}
[ "$(PATH=$prefix/bin:$PATH command -v "$program")" = "$prefix/bin/$program" ] \
  || fail "the entry's command $program is not the installed executable"
# The app starts in a home of its own, away from the user's settings and caches.
mkdir "$work/home"
output=$(cd "$work" && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$work/home" \
  PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen timeout 120 $exec_line --check-start 2>&1) \
  || fail "the installed app did not start: $output"
shown=$(grep -F "Start check: $name ($id) shows " <<<"$output") || fail "the installed app did not show itself: $output"
[ -n "${shown#*) shows }" ] && [ "${shown#*) shows , }" = "$shown" ] \
  || fail "the installed app shows no tabs from its configuration: $shown"

# Another brand: only the configure and the icons, no build of the app.
brand=$work/brand
other_name="Harbour News"
other_id=org.example.HarbourNews
other_icon=$source_dir/tests/fixtures/install/icon.svg
cmake -S "$source_dir" -B "$brand" -G "$(cache_value "$build_dir" CMAKE_GENERATOR)" \
  -DCMAKE_CXX_COMPILER="$(cache_value "$build_dir" CMAKE_CXX_COMPILER)" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF \
  -DAPP_DISPLAY_NAME="$other_name" -DAPP_DESKTOP_ID=$other_id -DAPP_ICON="$other_icon" >/dev/null
cmake --build "$brand" --target appicons >/dev/null
cmake --install "$brand" --component desktop --prefix "$work/brand-prefix" >/dev/null
check_desktop_files "$work/brand-prefix" "$other_name" $other_id "$other_icon"
! cmp -s "$prefix/share/icons/hicolor/48x48/apps/$id.png" "$work/brand-prefix/share/icons/hicolor/48x48/apps/$other_id.png" \
  || fail "the PNG icons were not made from $other_icon"
# The executable would take the same name and id (the settings it is built with) and that icon.
grep -qF "X(displayName, \"$other_name\")" "$brand/generated/ConfigDefaults.h" || fail "the app would not take the name"
grep -qF "X(desktopId, \"$other_id\")" "$brand/generated/ConfigDefaults.h" || fail "the app would not take the desktop id"
grep -qF "$other_icon" "$(find "$brand" -name brand.qrc)" || fail "the app would not package the icon"
echo "Installed app checked: $shown"
