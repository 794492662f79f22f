"""The saved host end to end: the real program saves it, and later runs without --host reach
the server it names."""

import os
import pathlib
import socket
import subprocess
import tempfile
import unittest

from board_server import BoardServer
from headless_test import expected_page, thread_file

YOMIKAZE = os.environ["YOMIKAZE"]
TIMEOUT = 60
SETTING_REFUSED = b"yomikaze: correct or remove it, or save a host with --host HOST[:PORT] --save-host\n"


def closed_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]  # nobody listens there once the probe is closed


class SavedHostTest(unittest.TestCase):
    def setUp(self):
        self.server = BoardServer()
        self.addCleanup(self.server.stop)
        self.host = f"127.0.0.1:{self.server.port}"
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.home = pathlib.Path(folder.name)
        # Only HOME: the setting goes to the default place below it.
        self.environment = {k: v for k, v in os.environ.items() if k != "XDG_CONFIG_HOME"}
        self.environment["HOME"] = str(self.home)
        self.file = self.home / ".config" / "yomikaze" / "yomikaze.conf"

    def run_program(self, *arguments):
        return subprocess.run([YOMIKAZE, *arguments], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=self.environment, timeout=TIMEOUT)

    def save(self, host):
        result = self.run_program("--host", host, "--save-host")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, f"Host {host} saved in {self.file}\n".encode())

    def test_print_without_host_reaches_the_saved_server(self):
        self.save(self.host)
        self.assertEqual(self.file.read_bytes(), f"[General]\nHost={self.host}\n".encode())
        result = self.run_program("--print", "1154557058")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, expected_page(thread_file(1154557058)) + b"\n")
        self.assertEqual(self.server.log()[1:], ["GET /news4vip/dat/1154557058.dat 200"])

    def test_xdg_config_home_wins_over_home(self):
        xdg = self.home / "elsewhere"
        self.environment["XDG_CONFIG_HOME"] = str(xdg)
        self.file = xdg / "yomikaze" / "yomikaze.conf"
        self.save(self.host)
        self.assertFalse((self.home / ".config").exists())
        self.assertEqual(self.run_program("--print", "1156000000").stdout,
                         b"<html><body></body></html>\n")

    def test_host_on_the_command_line_wins_over_the_saved_one(self):
        self.save(f"127.0.0.1:{closed_port()}")
        result = self.run_program("--host", self.host, "--print", "1156000000")
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, b"<html><body></body></html>\n", b""))

    def test_saving_again_replaces_the_host(self):
        self.save(f"127.0.0.1:{closed_port()}")
        self.save(self.host)
        self.assertEqual(self.run_program("--print", "1156000000").returncode, 0)

    def test_a_malformed_setting_is_refused_before_anything_is_sent(self):
        self.save(self.host)
        self.file.write_bytes(f"[General]\nHost={self.host}\nthis is not ini\n".encode())
        for arguments in (["--print", "1154557058"], []):  # the window is refused before it opens
            with self.subTest(arguments=arguments):
                result = self.run_program(*arguments)
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                self.assertEqual(result.stderr, (
                    f"yomikaze: the settings file {self.file} is malformed: line 3: neither a "
                    "section, KEY=VALUE nor a comment\n").encode() + SETTING_REFUSED)
        self.assertEqual(self.server.log(), [])

    def test_a_host_the_command_line_refuses_is_refused_in_the_setting_too(self):
        self.file.parent.mkdir(parents=True)
        self.file.write_bytes(b"[General]\nHost=127.0.0.1/x\n")
        result = self.run_program("--print", "1")
        self.assertEqual((result.returncode, result.stdout), (2, b""))
        self.assertIn(f"{self.file} is malformed: line 2: Host '127.0.0.1/x' is not".encode(),
                      result.stderr)

    def test_an_unreadable_setting_does_not_matter_with_host(self):
        self.file.mkdir(parents=True)  # a folder where the file should be
        result = self.run_program("--print", "1")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr, f"yomikaze: the settings file {self.file} cannot be "
                         "read: not a regular file\n".encode() + SETTING_REFUSED)
        result = self.run_program("--host", self.host, "--print", "1156000000")
        self.assertEqual((result.returncode, result.stderr), (0, b""))

    def test_a_host_that_cannot_be_saved_is_a_failure(self):
        self.file.parent.parent.mkdir(parents=True)
        self.file.parent.write_bytes(b"")  # a file where the folder should be
        result = self.run_program("--host", self.host, "--save-host")
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertEqual(result.stderr, f"yomikaze: the host cannot be saved in {self.file}: "
                         "Not a directory\n".encode())

    def test_save_host_usage_errors_save_nothing(self):
        for arguments in (["--save-host"], ["--host", "a b", "--save-host"],
                          ["--host", self.host, "--save-host", "--print", "1"],
                          ["--host", self.host, "--save-host", "1"]):
            with self.subTest(arguments=arguments):
                result = self.run_program(*arguments)
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                self.assertRegex(result.stderr, rb"\Ayomikaze: [^\n]+\nUsage: yomikaze ")
        self.assertFalse((self.home / ".config").exists())


if __name__ == "__main__":
    unittest.main()
