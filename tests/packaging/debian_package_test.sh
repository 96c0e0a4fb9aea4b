#!/usr/bin/env bash
# Builds the Debian package the way scripts/package.sh does (its own optimised tree, laid out for
# /usr), then checks it: its files against what the install rules install, its configuration
# files, stripped programs, lintian and appstreamcli where installed, and the programs run from
# the unpacked package.
#
#   debian_package_test.sh SOURCE_DIR PACKAGE_TREE
#
# Exit 77 (skipped) when dpkg-deb or cpack is missing.
set -euo pipefail

source_dir=$1
tree=$2

for tool in dpkg-deb cpack dpkg-buildflags; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed; the Debian package cannot be built or read"
    exit 77
  fi
done

scratch=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Waits up to 30 s for a command to succeed; for processes of our own that take their time.
wait_for() {
  local _
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

echo "== building the package in $tree"
"$source_dir/packaging/deb/build-package.sh" "$source_dir" "$tree" >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log"; exit 1; }
mapfile -t packages < <(ls "$tree"/deb/stormcrest_*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "expected one package, found: ${packages[*]}"; exit 1; }
package=${packages[0]}
echo "package: $package"

echo "== files: the package against the install rules"
# The install rules' own account of what they install, staged in a scratch folder.
stage=$scratch/stage
DESTDIR=$stage cmake --install "$tree" >/dev/null
sed "s|^$stage||" "$tree/install_manifest.txt" | sort -u >"$scratch/installed"
dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\.||' | sort -u >"$scratch/packaged"
if ! diff -u "$scratch/installed" "$scratch/packaged"; then
  fail "the package's files differ from the installed ones (- installed only, + packaged only)"
fi
for expected in /usr/bin/stormcrest /usr/bin/traywatch /usr/bin/osdpop /usr/bin/stormctl \
  /usr/bin/stormemu /usr/lib/udev/rules.d/70-stormcrest-keyboard.rules \
  /etc/stormcrest/registry.ini /etc/xdg/autostart/traywatch.desktop \
  /etc/xdg/autostart/osdpop.desktop /usr/share/icons/hicolor/scalable/apps/stormcrest.svg \
  /usr/share/man/man1/stormctl.1.gz /usr/share/man/man1/stormemu.1.gz \
  /usr/share/man/man1/stormcrest.1.gz /usr/share/man/man1/traywatch.1.gz \
  /usr/share/man/man1/osdpop.1.gz \
  /usr/share/bash-completion/completions/stormctl /usr/share/doc/stormcrest/copyright \
  /usr/share/doc/stormcrest/changelog.Debian.gz; do
  grep -qxF "$expected" "$scratch/packaged" || fail "not in the package: $expected"
done
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' "$scratch/packaged" ||
  fail "no AppStream metadata in the package"

echo "== control: configuration files, dependencies, libraries"
dpkg-deb -e "$package" "$scratch/control"
grep '^/etc/' "$scratch/packaged" >"$scratch/etc-files" || true
if ! diff -u <(sort "$scratch/etc-files") <(sort "$scratch/control/conffiles"); then
  fail "the configuration files listed differ from the package's files under /etc"
fi
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libc6 libqt6core6 libudev1; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library (dpkg-shlibdeps not run?)"
done
for field in Maintainer Section Priority Description; do
  [ -n "$(dpkg-deb -f "$package" "$field")" ] || fail "control field $field is empty"
done
x=$scratch/root
dpkg-deb -x "$package" "$x"
libdir=$(dirname "$(find "$x/usr/lib" -name 'libhidlink.so.*.*' | head -n 1)")
for library in hidlink rawtap; do
  soname=$(readelf -d "$libdir/lib$library.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ -n "$soname" ] || fail "lib$library.so has no soname"
  [ -e "$libdir/$soname" ] || fail "no link $soname beside lib$library.so"
  grep -q "^lib$library " "$scratch/control/shlibs" || fail "shlibs does not declare lib$library"
done
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  if readelf -S "$file" | grep -q '\.debug_info'; then fail "not stripped: ${file#"$x"}"; fi
done < <(find "$x/usr" -type f -print0)

if command -v lintian >/dev/null; then
  echo "== lintian"
  lintian --display-info "$package" || fail "lintian reports errors"
else
  echo "== lintian not installed: not run"
fi
if command -v appstreamcli >/dev/null; then
  echo "== appstreamcli validate"
  appstreamcli validate --no-net "$x"/usr/share/metainfo/*.metainfo.xml ||
    fail "appstreamcli finds the metadata invalid"
else
  echo "== appstreamcli not installed: not run"
fi

echo "== the programs, run from the unpacked package"
home=$scratch/home
mkdir -p "$home/config" "$home/data" "$home/runtime" "$scratch/emulators"
chmod 700 "$home/runtime" "$scratch/emulators"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
export XDG_RUNTIME_DIR=$home/runtime STORMEMU_RUNTIME_DIR=$scratch/emulators
export STORMCREST_HID_BUSES=emulator STORMCREST_DEBUG=1
# The package's libraries lie in the system folder of an installed package, not here.
export LD_LIBRARY_PATH=$libdir
# The package's machine hive, its folders moved into the unpacked package.
hive=$x/etc/stormcrest/registry.ini
app_path=$(sed -n 's/^AppPath=sz://p' "$hive")
[ "$app_path" = /usr/share/stormcrest/ ] || fail "the hive's AppPath is \"$app_path\""
[ -f "$x$app_path/UILANG.lng" ] || fail "no language file where AppPath points: $app_path"
[ -f "$x$app_path/help/UserInterfaceSetupGuide.html" ] || fail "no help page under AppPath"
grep -qi '^Common Documents=' "$hive" && fail "the package's hive names someone's documents folder"
mkdir -p "$scratch/hive"
sed "s|^AppPath=sz:/|AppPath=sz:$x/|" "$hive" >"$scratch/hive/registry.ini"
export STORMCREST_MACHINE_HIVE=$scratch/hive

"$x/usr/bin/stormctl" --help >"$scratch/stormctl.out" 2>&1 || fail "stormctl --help failed"
grep -q readback "$scratch/stormctl.out" || fail "stormctl --help lists no commands"

"$x/usr/bin/stormemu" run --log "$scratch/emulator.log" >"$scratch/emulator.out" 2>&1 &
pids+=($!)
wait_for compgen -G "$scratch/emulators/*.sock" >/dev/null ||
  fail "the emulator made no socket: $(cat "$scratch/emulator.out")"
"$x/usr/bin/stormemu" status >"$scratch/status.out" 2>&1 || fail "stormemu status failed"

# The package's hive names no documents folder: the launch paths (and the store file) go to the
# user's data folder, made at the first write and the user's alone.
STORMCTL_PACE=fast "$x/usr/bin/stormctl" readback -o "$scratch/read.zn3" >"$scratch/readback.out" 2>&1 ||
  fail "stormctl readback failed: $(cat "$scratch/readback.out")"
STORMCTL_PACE=fast "$x/usr/bin/stormctl" upload -p 1 "$scratch/read.zn3" >"$scratch/upload.out" 2>&1 ||
  fail "stormctl upload failed: $(cat "$scratch/upload.out")"
documents=$home/data/stormcrest
[ -f "$documents/ZentorVyrel/LaunchPath.ini" ] || fail "the upload kept no launch paths in $documents"
for folder in "$documents" "$documents/ZentorVyrel"; do
  [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder is open to others"
done

if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
  pids+=($!)
  wait_for test -s "$scratch/display" || fail "Xvfb did not start"
  export DISPLAY=:$(cat "$scratch/display") QT_QPA_PLATFORM=xcb
else
  echo "Xvfb not installed: the configuration program runs offscreen"
  export QT_QPA_PLATFORM=offscreen
fi
"$x/usr/bin/stormcrest" >"$scratch/stormcrest.out" 2>&1 &
program=$!
pids+=("$program")
# With no store file it reads the keyboard back, through the package's own Hidlink.
talked() { grep -q '"dir":"in","attachment":"socket"' "$scratch/emulator.log" 2>/dev/null; }
wait_for talked || fail "the configuration program never talked to the emulator"
kill -0 "$program" 2>/dev/null || fail "the configuration program ended: $(cat "$scratch/stormcrest.out")"
if grep -i 'cannot read' "$scratch/stormcrest.out"; then
  fail "the configuration program misses its data (above)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the package holds every installed file and runs from where it is unpacked"
