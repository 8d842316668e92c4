#!/usr/bin/env bash
# The client's main job on the bundled sample game (`make demo`), on a machine that may have
# nothing but bash and apt: what is missing is installed first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap
exec make demo "$@"
