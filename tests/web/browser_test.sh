#!/usr/bin/env bash
# The browser test (ctest label "web"): the desktop harness plays the scenario
# for its lines and screenshots, then browser_play.cjs plays it in headless
# Chromium and compares. Needs the browser version built (scripts/web-build,
# as `scripts/test --web` does, which sets CASOLARA_WEB_SITE and
# CASOLARA_WEB_NODE_MODULES); skips itself (77) otherwise.
#   browser_test.sh CASOLARA_BINARY ASSET_DIR
#   browser_test.sh --page        the page's own behaviours alone (page_safety.cjs)
set -euo pipefail
binary=$1 assets=${2:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ -z ${CASOLARA_WEB_SITE:-} || ! -f ${CASOLARA_WEB_SITE}/index.html || -z ${CASOLARA_WEB_NODE_MODULES:-} ]]; then
  echo "skipped: the browser version is tested by scripts/test --web"
  exit 77
fi
# The page's own behaviours (packages by need, one tab, saves, notices): browser_test.sh --page
if [[ $binary == --page ]]; then
  NODE_PATH=$CASOLARA_WEB_NODE_MODULES exec node "$here/page_safety.cjs" "$CASOLARA_WEB_SITE"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/desktop" "$work/data"
mapfile -t args <"$here/scenario.args"
(cd "$work/desktop" && "$binary" --headless --script "$here/scenario.txt" --assets "$assets" --data-dir "$work/data" \
  "${args[@]}" >"$work/desktop-output.txt")
out=${CASOLARA_WEB_TEST_OUT:-$work/browser}
NODE_PATH=$CASOLARA_WEB_NODE_MODULES node "$here/browser_play.cjs" "$CASOLARA_WEB_SITE" "$work/desktop-output.txt" \
  "$work/desktop" "$out"
