#!/usr/bin/env bash
# Installs what is needed, builds the Release tree (programs in build/bin/) and runs the main job.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KAVRIN_SRC"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRIN_TESTS=OFF -DKAVRIN_BENCH=ON
cmake --build build -j "$JOBS"
exec bash scripts/main-job.sh "$@"
