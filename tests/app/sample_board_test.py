"""The sample board: its checked-in thread files and its server."""

import http.client
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

from board_server import BoardServer

BOARD = pathlib.Path(os.environ["SAMPLE_BOARD"])
MAKE = os.environ["SAMPLE_BOARD_MAKE"]
DAT = BOARD / "news4vip" / "dat"


class ThreadFilesTest(unittest.TestCase):
    def test_checked_in_files_are_what_the_script_writes(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, MAKE, "--out", out], check=True, timeout=60)
            made = sorted(p.name for p in pathlib.Path(out).iterdir())
            self.assertEqual(made, sorted(p.name for p in DAT.glob("*.dat")))
            for name in made:
                with self.subTest(name=name):
                    self.assertEqual((pathlib.Path(out) / name).read_bytes(),
                                     (DAT / name).read_bytes())

    def test_threads_hold_what_the_readme_promises(self):
        for number, posts in ((1154557058, 31), (1155000000, 1000), (1156000000, 0)):
            with self.subTest(number=number):
                data = (DAT / f"{number}.dat").read_bytes()
                self.assertNotIn(b"\r", data)
                self.assertEqual(data.count(b"\n"), posts)
                self.assertTrue(data == b"" or data.endswith(b"\n"))
                lines = data.decode("cp932").splitlines()
                if lines:
                    self.assertEqual(len(lines[0].split("<>")), 5, "line 1 carries the title")
        lines = (DAT / "1154557058.dat").read_bytes().decode("cp932").split("\n")
        self.assertIn("", lines[:-1], "an empty line in the middle")
        text = "\n".join(lines)
        for sample in ("名無しさん<>sage<>", "ID:Ab3dEf9x", " <br> ",
                       '<a href="#r1">&gt;&gt;1</a>', "ﾜﾛﾀ", "①", "㈱", "№", "≒"):
            self.assertIn(sample, text)


class ServerTest(unittest.TestCase):
    def setUp(self):
        # A root of our own, with a file outside it and a link from inside to that file.
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        top = pathlib.Path(self.folder.name)
        self.root = top / "board"
        (self.root / "news4vip" / "dat").mkdir(parents=True)
        (self.root / "news4vip" / "dat" / "1.dat").write_bytes(b"a<>b<>c<>d\n")
        (top / "secret.dat").write_bytes(b"secret")
        (self.root / "news4vip" / "dat" / "link.dat").symlink_to(top / "secret.dat")
        self.server = BoardServer(self.root)
        self.addCleanup(self.server.stop)
        self.connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=10)
        self.addCleanup(self.connection.close)

    def get(self, target, method="GET"):
        self.connection.request(method, target)
        response = self.connection.getresponse()
        return response.status, response.getheader("Content-Length"), response.read()

    def test_serves_files_with_their_length_on_one_connection(self):
        self.assertEqual(self.get("/news4vip/dat/1.dat"), (200, "11", b"a<>b<>c<>d\n"))
        self.assertEqual(self.get("/news4vip/dat/1.dat", "HEAD"), (200, "11", b""))
        self.assertEqual(self.get("/news4vip/dat/1.dat"), (200, "11", b"a<>b<>c<>d\n"))
        self.assertEqual(self.server.log(), ["connect 127.0.0.1"] +
                         ["GET /news4vip/dat/1.dat 200", "HEAD /news4vip/dat/1.dat 200",
                          "GET /news4vip/dat/1.dat 200"])

    def test_a_missing_file_is_404_and_keeps_the_connection(self):
        status, length, body = self.get("/news4vip/dat/2.dat")
        self.assertEqual((status, int(length)), (404, len(body)))
        self.assertEqual(self.get("/news4vip/dat/1.dat")[0], 200)
        self.assertEqual(self.server.log()[0:1], ["connect 127.0.0.1"])
        self.assertNotIn("connect 127.0.0.1", self.server.log()[1:])

    def test_nothing_outside_the_files_of_the_root_is_served(self):
        for target in ("/", "/news4vip/dat/", "/news4vip/dat", "/../secret.dat",
                       "/news4vip/../../secret.dat", "/%2e%2e/secret.dat",
                       "/news4vip/dat/%2E%2E/%2E%2E/%2E%2E/secret.dat",
                       "/news4vip/dat/link.dat", "/news4vip/dat/1.dat%00", "//etc/passwd",
                       "news4vip/dat/1.dat"):
            with self.subTest(target=target):
                status, _, body = self.get(target)
                self.assertEqual(status, 404)
                self.assertNotIn(b"secret", body)
                self.assertNotIn(b"1.dat", body, "no listing")

    def test_prints_only_its_port(self):
        self.assertTrue(1 <= self.server.port <= 65535)
        self.assertIsNone(self.server.process.poll())


if __name__ == "__main__":
    unittest.main()
