#!/usr/bin/env python3
"""Compares the encodings zel prints with what the GNU assembler produces.

Input: lines "<assembly>\t<hex>" (hex "-" for instructions with a label
operand, which are assembled but not compared). The assembly is assembled
for RV64IMAFD + Zicsr, Zifencei, Zba, Zbb and Zbs without compressed
instructions, the .text bytes are read
back and every instruction word is compared with zel's encoding. A mismatch
names the instruction and its operands.

The text is checked too: the GNU disassembler's canonical form (no aliases)
of each word must be zel's text, once both are brought to one spelling
(no blank after a comma, numbers in decimal, comments dropped, branch and
jump targets relative to the instruction). Only a CSR that the disassembler
names (frm rather than 2) is not compared.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile

TARGET_LABEL = "zel_target"
PC_RELATIVE = {"beq", "bne", "blt", "bge", "bltu", "bgeu", "jal"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cases")
    parser.add_argument("--as", dest="assembler", default="riscv64-linux-gnu-as")
    parser.add_argument("--objcopy", default="riscv64-linux-gnu-objcopy")
    parser.add_argument("--objdump", default="riscv64-linux-gnu-objdump")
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
            [args.assembler, "-march=rv64imafd_zicsr_zifencei_zba_zbb_zbs", "-mno-relax", "-o", obj, source],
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
        listing = subprocess.run(
            [args.objdump, "-d", "-M", "no-aliases", "-j", ".text", obj],
            capture_output=True, text=True, check=True).stdout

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

    disassembly = parse_listing(listing)
    text_mismatches = 0
    for index, (asm, _) in enumerate(encoded):
        ours = re.sub(r",\s+", ",", asm)
        theirs = disassembly.get(4 * index)
        if theirs is None or ours == theirs:
            continue
        if ours.startswith("csr") and not theirs.split(",")[1][0].isdigit():
            continue
        text_mismatches += 1
        print(f"TEXT MISMATCH {asm}: disassembler {theirs}")

    print(f"compared {len(encoded)} cases, assembled {len(labelled)} label "
          f"forms, {mismatches} mismatches, {text_mismatches} text mismatches")
    return 1 if mismatches or text_mismatches else 0


def parse_listing(listing):
    """Maps each instruction's offset to its disassembly in zel's spelling."""
    texts = {}
    for line in listing.splitlines():
        match = re.match(r"^\s*([0-9a-f]+):\t[0-9a-f]+\s*\t(\S+)\t?(.*)$", line)
        if not match:
            continue
        address = int(match.group(1), 16)
        mnemonic, operands = match.group(2), match.group(3)
        operands = re.sub(r"\s*#.*$", "", operands)
        if mnemonic in PC_RELATIVE:
            # "beq a0,a1,330e <.text+0x330e>": the target as an absolute
            # address; zel writes it relative to the location counter.
            parts = re.sub(r"\s*<.*>$", "", operands).split(",")
            # Addresses wrap at 2^64 (a jump back past address 0).
            offset = (int(parts[-1], 16) - address) % (1 << 64)
            if offset >= 1 << 63:
                offset -= 1 << 64
            parts[-1] = f".+{offset}" if offset >= 0 else f".-{-offset}"
            operands = ",".join(parts)
        else:
            operands = re.sub(r"0x[0-9a-f]+",
                              lambda m: str(int(m.group(0), 16)), operands)
        texts[address] = f"{mnemonic} {operands}" if operands else mnemonic
    return texts


if __name__ == "__main__":
    sys.exit(main())
