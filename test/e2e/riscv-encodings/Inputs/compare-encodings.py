#!/usr/bin/env python3
"""Compares the encodings zel prints with what the GNU assembler produces.

Input: lines "<assembly>\t<hex>" (hex "-" for instructions with a label
operand, which are assembled but not compared). The assembly is assembled
for RV64IM + Zicsr without compressed instructions, the .text bytes are read
back and every instruction word is compared with zel's encoding. A mismatch
names the instruction and its operands.
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile

TARGET_LABEL = "zel_target"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cases")
    parser.add_argument("--as", dest="assembler", default="riscv64-linux-gnu-as")
    parser.add_argument("--objcopy", default="riscv64-linux-gnu-objcopy")
    args = parser.parse_args()

    encoded, labelled = [], []
    with open(args.cases) as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            parts = line.split("\t")
            if len(parts) != 2:
                print(f"error: malformed case line {number}: {line!r}")
                return 1
            asm, hexword = parts
            if hexword == "-":
                labelled.append(asm)
            else:
                encoded.append((asm, hexword))

    # Label forms come last and the label right after them, so that every
    # branch stays in range and keeps its 4-byte form.
    lines = [asm for asm, _ in encoded] + labelled + [TARGET_LABEL + ":"]
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "cases.s")
        obj = os.path.join(tmp, "cases.o")
        binary = os.path.join(tmp, "cases.bin")
        with open(source, "w") as f:
            f.write(".text\n")
            f.write("\n".join(lines) + "\n")
        result = subprocess.run(
            [args.assembler, "-march=rv64im_zicsr", "-mno-relax", "-o", obj, source],
            capture_output=True, text=True)
        if result.returncode != 0 or result.stderr:
            # Line n of the source holds case n-1 (line 1 is ".text").
            for message in result.stderr.splitlines():
                print("assembler:", message)
            return 1
        subprocess.run([args.objcopy, "-O", "binary", "-j", ".text", obj, binary],
                       check=True)
        with open(binary, "rb") as f:
            data = f.read()

    expected_words = len(encoded) + len(labelled)
    if len(data) != 4 * expected_words:
        print(f"error: assembler produced {len(data)} bytes for "
              f"{expected_words} instructions")
        return 1

    mismatches = 0
    for index, (asm, hexword) in enumerate(encoded):
        (word,) = struct.unpack_from("<I", data, 4 * index)
        if f"{word:08x}" != hexword:
            mismatches += 1
            print(f"MISMATCH {asm}: zel {hexword}, assembler {word:08x}")

    print(f"compared {len(encoded)} cases, assembled {len(labelled)} label "
          f"forms, {mismatches} mismatches")
    return 1 if mismatches else 0


if __name__ == "__main__":
    sys.exit(main())
