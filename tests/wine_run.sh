#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, in a Wine prefix of the build's own that
# is made once, under a lock, before the first program runs (so that Wine's
# set-up messages never mix with a program's output). Wine's own diagnostics
# are off; the program's exit status is this script's.
# Usage: wine_run.sh PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all
export HOME=${HOME:-$WINEPREFIX}
shift
if [ ! -e "$WINEPREFIX/.ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -e "$WINEPREFIX/.ready" ]; then
      wine wineboot --init >/dev/null 2>&1 </dev/null
      wineserver --wait
      touch "$WINEPREFIX/.ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
