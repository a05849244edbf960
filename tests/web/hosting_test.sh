#!/usr/bin/env bash
# The hosting test (ctest label "web"): hosting.cjs on the finished site that
# scripts/web-build made (CASOLARA_WEB_SITE, its game/www) and the folder it
# was finished from (game/site beside it). Skips itself (77) outside
# `scripts/test --web`.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ -z ${CASOLARA_WEB_SITE:-} || ! -f ${CASOLARA_WEB_SITE}/index.html || -z ${CASOLARA_WEB_NODE_MODULES:-} ]]; then
  echo "skipped: the browser version is tested by scripts/test --web"
  exit 77
fi
unfinished=$(dirname "$CASOLARA_WEB_SITE")/site
[[ -f $unfinished/index.html ]] || { echo "no unfinished site beside $CASOLARA_WEB_SITE"; exit 1; }
NODE_PATH=$CASOLARA_WEB_NODE_MODULES node "$here/hosting.cjs" "$CASOLARA_WEB_SITE" "$unfinished"
