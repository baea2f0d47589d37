#!/usr/bin/env bash
# Starts one persistent wine server for the Windows programs run after it, in the prefix that
# WINEPREFIX names (or ~/.wine), which it makes and fills (wineboot) when it is new. Each program
# then starts in tens of milliseconds instead of about a second, and wine's background services
# are running before any test (one started there would hold the test's output open). Exits 0 when
# it started the server, 1 when one was running already. wineserver -k stops it.
set -u
mkdir -p "${WINEPREFIX:-$HOME/.wine}"
# The server's output goes nowhere, so that it holds no pipe of the caller's open.
wineserver -p </dev/null >/dev/null 2>&1 || exit 1
WINEDEBUG=-all wineboot --init </dev/null >/dev/null 2>&1
exit 0
