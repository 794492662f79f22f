"""The headless mode end to end: the real program against the real sample board server."""

import os
import pathlib
import re
import socket
import subprocess
import unittest

from board_server import BoardServer

YOMIKAZE = os.environ["YOMIKAZE"]
BOARD = pathlib.Path(os.environ["SAMPLE_BOARD"])
VERSION = os.environ["YOMIKAZE_VERSION"]
WINDOW_BUILT = os.environ["YOMIKAZE_WITH_GUI"] in ("ON", "1", "TRUE", "YES")
TIMEOUT = 60


def thread_file(number):
    return (BOARD / "news4vip" / "dat" / f"{number}.dat").read_bytes()


def expected_page(dat):
    """The page of a thread file, made here from the file with Python's own tools: lines, fields
    split at every "<>" (the sample files are valid code page 932), the mark-up, then UTF-8."""
    lines = re.split(rb"\r\n|\r|\n", dat.split(b"\0", 1)[0])
    if lines[-1] == b"":
        lines.pop()  # a break at the end starts no further line
    page = b"<html><body>"
    for number, line in enumerate(lines, 1):
        name, mail, date, body = (line.split(b"<>") + [b""] * 4)[:4]
        page += b'%d : <font color="forestgreen"><b>%s</b></font>[%s] %s<p>%s</p><hr>' % (
            number, name, mail, date, body)
    page += b"</body></html>"
    return page.decode("cp932").encode("utf-8")


def run(*arguments, stdout=subprocess.PIPE):
    return subprocess.run([YOMIKAZE, *arguments], stdout=stdout, stderr=subprocess.PIPE,
                          timeout=TIMEOUT)


class PrintTest(unittest.TestCase):
    def setUp(self):
        self.server = BoardServer()
        self.addCleanup(self.server.stop)
        self.host = f"127.0.0.1:{self.server.port}"

    def test_prints_the_sample_thread_byte_for_byte(self):
        result = run("--host", self.host, "--print", "1154557058")
        self.assertEqual(result.stderr, b"")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout, expected_page(thread_file(1154557058)) + b"\n")
        # What the expected page is made of, so a wrong reference cannot pass unnoticed.
        self.assertEqual(result.stdout.count(b"<hr>"), 31)
        self.assertIn("13 : <font color=\"forestgreen\"><b></b></font>[] <p></p><hr>".encode(),
                      result.stdout)
        self.assertIn("①マグカップ".encode(), result.stdout)
        self.assertIn("ﾜﾛﾀ".encode(), result.stdout)

    def test_prints_the_thousand_post_thread(self):
        result = run("--host", self.host, "--print", "1155000000")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, expected_page(thread_file(1155000000)) + b"\n")
        self.assertEqual(result.stdout.count(b"<hr>"), 1000)

    def test_an_empty_thread_prints_prologue_and_epilogue(self):
        result = run("--host", self.host, "--print", "1156000000")
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, b"<html><body></body></html>\n", b""))

    def test_several_threads_in_order_on_one_connection(self):
        numbers = ["1156000000", "1154557058", "1155000000", "1154557058"]
        result = run("--host", self.host, "--print", *numbers)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout,
                         b"".join(expected_page(thread_file(n)) + b"\n" for n in numbers))
        self.assertEqual(self.server.log(),
                         ["connect 127.0.0.1"] +
                         [f"GET /news4vip/dat/{n}.dat 200" for n in numbers])

    def test_an_http_scheme_means_what_no_scheme_means(self):
        plain = run("--host", self.host, "--print", "1154557058")
        with_scheme = run("--host", f"http://{self.host}", "--print", "1154557058")
        self.assertEqual((with_scheme.stdout, with_scheme.stderr, with_scheme.returncode),
                         (plain.stdout, plain.stderr, 0))
        self.assertEqual(self.server.log(), ["connect 127.0.0.1",
                                             "GET /news4vip/dat/1154557058.dat 200"] * 2)

    def test_a_missing_thread_fails_and_the_next_one_still_prints(self):
        result = run("--host", self.host, "--print", "404", "1156000000")
        self.assertEqual(result.returncode, 1)
        # Of several threads, the failure's line names the one that failed.
        self.assertEqual(result.stderr, f"http://{self.host}/news4vip/dat/404.dat: HTTP/1.1 404 "
                         "Not Found.\n".encode())
        self.assertEqual(result.stdout, b"\n<html><body></body></html>\n")
        self.assertEqual(self.server.log(), ["connect 127.0.0.1",
                                             "GET /news4vip/dat/404.dat 404",
                                             "GET /news4vip/dat/1156000000.dat 200"])

    def test_every_failure_gets_its_own_line(self):
        result = run("--host", self.host, "--print", "1", "1156000000", "2\x1b")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(), "".join(
            f"http://{self.host}/news4vip/dat/{number}.dat: HTTP/1.1 404 Not Found.\n"
            for number in ("1", "2\\x1B")))
        self.assertEqual(result.stdout, b"\n<html><body></body></html>\n\n")

    def test_a_japanese_thread_number_is_requested_in_code_page_932(self):
        result = run("--host", self.host, "--print", "スレ")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, b"HTTP/1.1 404 Not Found.\n")
        # ス is 0x83 0x58 ("X") and レ 0x83 0x8C in code page 932.
        self.assertEqual(self.server.log()[1:], ["GET /news4vip/dat/%83X%83%8C.dat 404"])

    def test_output_that_cannot_be_written_is_a_failure(self):
        with open("/dev/full", "wb") as full:
            result = run("--host", self.host, "--print", "1155000000", "1154557058",
                         stdout=full)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr,
                         b"yomikaze: cannot write to standard output: No space left on device\n")
        # It stops at the first thread: nothing after it could be written either.
        self.assertEqual(self.server.log()[1:], ["GET /news4vip/dat/1155000000.dat 200"])


class ConnectionFailureTest(unittest.TestCase):
    def test_a_refused_connection_shows_the_two_line_socket_error(self):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]  # nobody listens there once the probe is closed
        result = run("--host", f"127.0.0.1:{port}", "--print", "1154557058")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, b"Socket Error # 10061\r\nConnection refused.\n")
        self.assertEqual(result.stdout, b"\n")


class CommandLineTest(unittest.TestCase):
    def test_usage_errors_exit_with_2_and_the_usage(self):
        for arguments in (["--print"], ["1154557058"], ["--bogus"], ["--print", "1", "--host"],
                          ["--host", "127.0.0.1/x", "--print", "1"],
                          ["--host", "127.0.0.1:0", "--print", "1"],
                          ["--print", b"\x83\x58"]):
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertRegex(result.stderr, rb"\Ayomikaze: [^\n]+\nUsage: yomikaze ")

    def test_help(self):
        result = run("--help")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertTrue(result.stdout.startswith(
            b"Usage: yomikaze [--host HOST[:PORT]] [--print NUMBER...]\n"))

    def test_version(self):
        result = run("--version")
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, f"yomikaze {VERSION}\n".encode(), b""))

    @unittest.skipIf(WINDOW_BUILT, "the window opens in this configuration")
    def test_without_print_and_without_window_says_so(self):
        result = run()
        self.assertEqual((result.returncode, result.stdout, result.stderr), (
            2, b"", b"yomikaze: the window is not built in this configuration; use --print\n"))

    @unittest.skipUnless(WINDOW_BUILT and os.geteuid() == 0, "the refusal is root's alone")
    def test_the_window_as_root_says_why_it_cannot_start(self):
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("QTWEBENGINE_DISABLE_SANDBOX",
                                       "QTWEBENGINE_CHROMIUM_FLAGS")}
        result = subprocess.run([YOMIKAZE], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=dict(environment, QT_QPA_PLATFORM="offscreen"),
                                timeout=TIMEOUT)
        self.assertEqual((result.returncode, result.stdout, result.stderr.decode()), (
            1, b"", "yomikaze: the window cannot start as root: its web engine keeps pages in a "
            "sandbox, which does not run for the root user.\nyomikaze: run yomikaze as a normal "
            "user (--print needs no window).\n"))


if __name__ == "__main__":
    unittest.main()
