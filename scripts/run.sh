#!/usr/bin/env bash
# Sets up and builds when needed, then starts the workbench from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/program/quorvel "$@"
