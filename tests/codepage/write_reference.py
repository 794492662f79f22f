#!/usr/bin/env python3
"""Writes what Python's cp932 codec says, for the code page tests to compare against.

Lines: "D <bytes> <char>" for every single byte and every lead byte with every possible
second byte, and "E <char> <bytes>" for every character of the Basic Multilingual Plane except
the surrogates; "-" where the codec rejects the input. Hexadecimal throughout.
This reads the codec directly and shares nothing with the table generator.
"""

import sys


def decoded(seq):
    try:
        text = seq.decode("cp932")
    except UnicodeDecodeError:
        return "-"
    return f"{ord(text):04X}" if len(text) == 1 else "-"


def main():
    leads = [b for b in range(256) if 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC]
    trails = [b for b in range(0x40, 0xFD) if b != 0x7F]
    lines = [f"D {b:02X} {decoded(bytes([b]))}" for b in range(256)]
    lines += [f"D {l:02X}{t:02X} {decoded(bytes([l, t]))}" for l in leads for t in trails]
    for code in range(0x10000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        try:
            lines.append(f"E {code:04X} {chr(code).encode('cp932').hex().upper()}")
        except UnicodeEncodeError:
            lines.append(f"E {code:04X} -")
    with open(sys.argv[1], "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
