#!/usr/bin/env bash
# Every test (`make test`: normal, ASan+UBSan, TSan), on a machine that may have nothing but
# bash and apt: what is missing is installed first.
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap
exec make test "$@"
