"""The manual page against the program: it documents exactly the options --help lists, has the
sections a reader looks for, and formats without warnings (its UTF-8 read through preconv, as
man does)."""

import os
import re
import subprocess
import unittest

YOMIKAZE = os.environ["YOMIKAZE"]
MANUAL = os.environ["YOMIKAZE_MANUAL"]
OPTION = re.compile(r"(?<![\w-])--[a-z][a-z-]*")


def help_text():
    return subprocess.run([YOMIKAZE, "--help"], check=True, stdout=subprocess.PIPE,
                          timeout=60).stdout.decode()


def manual_text():
    """The page's source with its escapes for hyphens and fonts taken out."""
    with open(MANUAL, encoding="utf-8") as page:
        return re.sub(r"\\f[BIRP]", "", page.read()).replace("\\-", "-")


class ManualPageTest(unittest.TestCase):
    def test_names_the_options_of_help_and_no_others(self):
        options = set(OPTION.findall(help_text()))
        self.assertGreaterEqual(options, {"--print", "--host", "--save-host", "--help",
                                          "--version"})
        self.assertEqual(set(OPTION.findall(manual_text())), options)

    def test_has_the_sections_a_reader_looks_for(self):
        headings = re.findall(r'^\.SH "?([^"\n]+)"?$', manual_text(), re.MULTILINE)
        for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "THE WINDOW",
                        "THE HEADLESS MODE", "THE BOARD SERVER", "EXIT STATUS", "LIMITS",
                        "FILES", "EXAMPLES"):
            self.assertIn(heading, headings)

    def test_names_the_settings_file_the_program_uses(self):
        self.assertIn("~/.config/yomikaze/yomikaze.conf", help_text())
        self.assertIn("~/.config/yomikaze/yomikaze.conf", manual_text())

    def test_formats_without_warnings(self):
        result = subprocess.run(["groff", "-k", "-man", "-Tutf8", "-ww", "-z", MANUAL],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60,
                                env=dict(os.environ, LC_ALL="C.UTF-8"))
        self.assertEqual((result.returncode, result.stderr), (0, b""))


if __name__ == "__main__":
    unittest.main()
