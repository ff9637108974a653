#!/usr/bin/env bash
# Makes the seed cabinets and LZ files of the cabinet fuzz target in the folder $1: plain and MSZIP
# cabinets with a subfolder, an empty file and a larger compressible file, and LZ files by mscompress.
set -euo pipefail
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/src/sub"
cd "$work/src"
printf 'hello cabinet\r\n' > a.txt
printf '' > empty.dat
head -c 3000 /dev/zero | tr '\0' 'k' > sub/long.txt
printf '\x00\x01\x02\xfe\xff' > sub/b.bin
gcab -c "$out/plain.cab" a.txt empty.dat sub/b.bin
gcab -c -z "$out/mszip.cab" a.txt sub/long.txt sub/b.bin
gcab -c -z "$out/one.cab" a.txt
for f in a.txt sub/long.txt sub/b.bin; do
  cp "$f" "$work/lz.in"
  mscompress "$work/lz.in"
  cp "$work/lz.in_" "$out/$(basename "$f").lz_"
  rm -f "$work/lz.in_"
done
touch "$out/.made"
