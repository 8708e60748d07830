#!/usr/bin/env bash
# Installs what is missing, builds the program, generates a demo old installation and a demo
# new program folder under demo/, and starts the wizard on them. Without a display the wizard is
# walked through a whole conversion offscreen: each page is printed, its screen saved under
# demo/screens/, and the result report printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVN_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

demo=$PWD/demo
if [ -x "$build/tools/vngen" ]; then
  rm -rf "$demo"
  "$build/tools/vngen" --old "$demo/old" --new "$demo/new"
  echo "demo installations generated: old $demo/old, new program folder $demo/new"
else
  echo "the installation generator is not built yet: no demo installation generated"
fi
if [ -x "$build/src/app/vnconvert" ]; then
  mkdir -p "$demo/new"
  cp "$build/src/app/vnconvert" "$demo/new/"
  # The folder dialog of the source page starts at the demo's old installation.
  if [ -d "$demo/old" ] && [ ! -e "$demo/new/conv.ini" ]; then
    printf '[ConveterSettings]\r\nFolderHistory=%s\r\n' "$demo/old" > "$demo/new/conv.ini"
  fi
  # Qt warns at every start where the user has no runtime folder of its own (root in a container).
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
  fi
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -d "$demo/old" ]; then
    rm -rf "$demo/screens"
    QT_QPA_PLATFORM=offscreen exec "$demo/new/vnconvert" --walkthrough "$demo/old" "$demo/screens" admin admin6 "$@"
  fi
  exec "$demo/new/vnconvert" "$@"
else
  echo "the program is not built yet: built the libraries only"
fi
