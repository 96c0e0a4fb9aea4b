#!/usr/bin/env bash
# Builds the suite, installs it into build/prefix and runs the configuration program, with the tray
# companion beside it (its icon in the notification area, launch keys while the configuration
# program does not run; it ends with the configuration program) and the pop-up program (profile
# changes and media keys of the keyboard). With no
# keyboard attached it runs against the emulator, whose memory is kept between runs. With no
# display it runs on a virtual X server, saves a screenshot to build/run/screenshot.png and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
# The virtual X server, what waits for the window and takes the picture, and the interface fonts.
./scripts/install-deps.sh xvfb xdotool x11-utils imagemagick fonts-liberation2 fonts-noto-cjk

build=build/run
prefix=$PWD/build/prefix
screenshot=$PWD/$build/screenshot.png
data_home=${XDG_DATA_HOME:-$HOME/.local/share}/stormcrest
emulator_memory=$data_home/emulated-keyboard.bin

program_pid=""
xvfb_pid=""
emulator_pid=""

# SIGTERM, a few seconds' grace, then SIGKILL.
stop_process() {
  local pid=$1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  stop_process "$program_pid"
  stop_background traywatch
  stop_background osdpop
  stop_process "$xvfb_pid"
  # The emulator saves its memory when it stops.
  stop_process "$emulator_pid"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# The background programs this script started (traywatch, osdpop), by name.
declare -A background_pid=()

# The tray companion and the pop-up program run once per user: a start while one runs ends at once,
# and that one stays.
start_background() {
  local name=$1
  "$prefix/bin/$name" >"$build/$name.log" 2>&1 &
  background_pid[$name]=$!
}

# "/q" asks the running program to end, as the session's end would; only ours, never one the user
# already ran (ours then ended at once). Ours is stopped after it all the same.
stop_background() {
  local name=$1
  local pid=${background_pid[$name]:-}
  [ -n "$pid" ] || return 0
  unset "background_pid[$name]"
  kill -0 "$pid" 2>/dev/null || return 0
  "$prefix/bin/$name" /q >/dev/null 2>&1 || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  stop_process "$pid"
}

install_suite() {
  local udev_dir=/etc/udev/rules.d
  if [ "$(id -u)" -ne 0 ]; then udev_dir=$prefix/lib/udev/rules.d; fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTORMCREST_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSTORMCREST_UDEV_RULES_DIR="$udev_dir" >/dev/null
  cmake --build "$build" -j "$(nproc)"
  cmake --install "$build" | grep -v -e '^-- Installing: ' -e '^-- Up-to-date: ' -e '^-- Set runtime path'
  if [ "$(id -u)" -ne 0 ]; then
    echo "The udev rule went to $udev_dir. Installing it needs root:"
    echo "  sudo cp $udev_dir/70-stormcrest-keyboard.rules /etc/udev/rules.d/"
    echo "Until then only root can open a real keyboard; the emulator needs no rule."
  fi
}

# The ids in sysfs look like HID_ID=0003:00001209:00000001 (bus, vendor, product).
keyboard_attached() {
  # shellcheck source=/dev/null
  source "$build/packaging/keyboard-ids.sh"
  local uevent id vendor product wanted
  for uevent in /sys/class/hidraw/*/device/uevent; do
    [ -r "$uevent" ] || continue
    id=$(sed -n 's/^HID_ID=//p' "$uevent")
    [ -n "$id" ] || continue
    vendor=$(printf '%04x' "$((16#$(cut -d: -f2 <<<"$id")))")
    product=$(printf '%04x' "$((16#$(cut -d: -f3 <<<"$id")))")
    [ "$vendor" = "$KEYBOARD_VENDOR_ID" ] || continue
    for wanted in $KEYBOARD_PRODUCT_IDS; do
      [ "$product" = "$wanted" ] && return 0
    done
  done
  return 1
}

start_emulator() {
  local emulator=$prefix/bin/stormemu
  if keyboard_attached; then
    echo "Keyboard attached: the program talks to it."
    return
  fi
  if "$emulator" status >/dev/null 2>&1; then
    echo "No keyboard attached; an emulator already runs, the program talks to it."
    return
  fi
  mkdir -p "$data_home"
  "$emulator" run --memory "$emulator_memory" >"$build/stormemu.log" 2>&1 &
  emulator_pid=$!
  for _ in $(seq 50); do
    "$emulator" status >/dev/null 2>&1 && break
    kill -0 "$emulator_pid" 2>/dev/null || { cat "$build/stormemu.log" >&2; exit 1; }
    sleep 0.1
  done
  echo "No keyboard attached: the emulator stands in (memory kept in $emulator_memory)."
  echo "Steer it from another terminal with $emulator, e.g. '$emulator unplug'."
}

run_with_display() {
  start_background traywatch
  start_background osdpop
  echo "Starting $prefix/bin/stormcrest beside $prefix/bin/traywatch and the pop-up program; all of"
  echo "them and the emulator stop when it exits."
  "$prefix/bin/stormcrest"
  stop_background traywatch
  stop_background osdpop
}

start_virtual_display() {
  local display_file=$build/xvfb.display
  rm -f "$display_file"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>"$build/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$build/xvfb.log" >&2; exit 1; }
    sleep 0.1
  done
  [ -s "$display_file" ] || { echo "The virtual X server did not start." >&2; exit 1; }
  DISPLAY=":$(head -n1 "$display_file")"
  export DISPLAY
}

wait_for_window() {
  for _ in $(seq 300); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
      echo "stormcrest exited before showing a window:" >&2
      cat "$build/stormcrest.log" >&2
      exit 1
    fi
    xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "stormcrest showed no window within 30 s." >&2
  exit 1
}

run_headless() {
  start_virtual_display
  echo "No display: running stormcrest, traywatch and the pop-up program on the virtual X server $DISPLAY."
  start_background traywatch
  start_background osdpop
  "$prefix/bin/stormcrest" >"$build/stormcrest.log" 2>&1 &
  program_pid=$!
  wait_for_window
  # Let the first paint and any start-up dialog settle.
  sleep 2
  import -display "$DISPLAY" -window root "$screenshot"
  echo "Screenshot of the screen: $screenshot"
  # "/q" asks the running program to end, as a second start from a terminal would.
  "$prefix/bin/stormcrest" /q
  for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop_process "$program_pid"
  program_pid=""
  local name
  for name in traywatch osdpop; do
    if kill -0 "${background_pid[$name]}" 2>/dev/null; then
      echo "$name ran beside it (its log: $build/$name.log)."
    else
      echo "$name ended at once (another one runs, or see $build/$name.log)." >&2
    fi
    stop_background "$name"
  done
}

install_suite
start_emulator
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  run_headless
else
  run_with_display
fi
