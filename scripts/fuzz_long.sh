#!/usr/bin/env bash
# Long fuzzing of the picture decoder: one format after another, or a campaign of all the formats at once on many
# cores, and its summary and triage. tests/fuzz/fuzz_long.py does it; scripts/fuzz_long.sh --help says how.
#     scripts/fuzz_long.sh [SECONDS [ROUNDS [FORMAT...]]]
#     scripts/fuzz_long.sh campaign [--cores LIST] [--executions N] [--minutes M] [--cap-mb [FORMAT=]MB]... [FORMAT...]
#     scripts/fuzz_long.sh summary|triage [--cap-mb [FORMAT=]MB]...
exec python3 "$(dirname "${BASH_SOURCE[0]}")/../tests/fuzz/fuzz_long.py" "$@"
