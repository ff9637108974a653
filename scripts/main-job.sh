#!/usr/bin/env bash
# The main job: lists what was built. Replaced by a real program run as programs arrive.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ls -1 build/bin
