#!/usr/bin/env python3
"""Fails when ctest lists a test case named by a dump of its parameter's bytes ("104-byte object
<...>") or by a bare index ("Suite.Case/3") instead of its row's name.

usage: readable_test_names.py CTEST BUILD_FOLDER
"""

import re
import subprocess
import sys

UNREADABLE = re.compile(r"-byte object <|GetParam\(\) = |/[0-9]+$")


def main():
    ctest, build = sys.argv[1:]
    listing = subprocess.run([ctest, "-N", "--test-dir", build], check=True, text=True,
                             stdout=subprocess.PIPE, timeout=120).stdout
    names = [m.group(1) for m in re.finditer(r"^\s*Test\s+#\d+: (.*)$", listing, re.MULTILINE)]
    if not names:
        sys.exit("ctest -N listed no tests:\n" + listing)
    unreadable = [name for name in names if UNREADABLE.search(name)]
    for name in unreadable:
        print("not named by its row:", name)
    print(f"{len(names)} tests listed, {len(unreadable)} not named by their rows")
    sys.exit(1 if unreadable else 0)


if __name__ == "__main__":
    main()
