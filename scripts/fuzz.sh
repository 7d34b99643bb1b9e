#!/usr/bin/env bash
# Builds a fuzz target with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer into
# build/fuzz and runs it for a bounded time on its committed seeds and the corpus it kept from earlier runs.
# Usage: scripts/fuzz.sh bookmarks [SECONDS]   (10 seconds when none is given)
# Exits non-zero when the target crashes, leaks or fails one of its checks; the input that did it is left
# in build/fuzz/<target>-artifacts/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

target=${1:-}
seconds=${2:-10}
case $target in
bookmarks)
    sources=(bookmarks/bookmark_file.cpp tests/fuzz/bookmark_reader_fuzz.cpp)
    seeds=tests/fuzz/bookmarks_seeds
    dictionary=tests/fuzz/bookmarks.dict
    ;;
*)
    echo "usage: scripts/fuzz.sh bookmarks [SECONDS]" >&2
    exit 2
    ;;
esac
[[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz: SECONDS must be a whole number" >&2; exit 2; }

scripts/setup.sh

out=build/fuzz
corpus=$out/$target-corpus
artifacts=$out/$target-artifacts
binary=$out/${target}_fuzz
mkdir -p "$corpus" "$artifacts"

clang++ -std=c++17 -g -O1 -Wall -Wextra -Wshadow -I. \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
    "${sources[@]}" -o "$binary"

# The target rewrites a scratch file for every input: kept on a memory file system when there is one, in a
# folder of its own that goes when the run ends (the fuzzer leaves without running exit handlers).
scratch_parent=/tmp
[[ -d /dev/shm && -w /dev/shm ]] && scratch_parent=/dev/shm
TMPDIR=$(mktemp -d "$scratch_parent/zil_fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Lines longer than the reader's 800-byte buffer need inputs of a few kilobytes.
"$binary" -max_total_time="$seconds" -max_len=8192 -timeout=10 -print_final_stats=1 \
    -dict="$dictionary" -artifact_prefix="$artifacts/" "$corpus" "$seeds"
echo "fuzz: $target ran $seconds s without a failure"
