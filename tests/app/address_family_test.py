"""IPv6 end to end: the real program against a loopback server of either family."""

import http.server
import os
import pathlib
import shutil
import socket
import subprocess
import tempfile
import threading
import unittest

YOMIKAZE = os.environ["YOMIKAZE"]
TIMEOUT = 60
THREAD = "名無し<>sage<>2006/08/03<>本文".encode("cp932") + b"\n"
PAGE = ("<html><body>1 : <font color=\"forestgreen\"><b>名無し</b></font>[sage] 2006/08/03"
        "<p>本文</p><hr></body></html>\n").encode("utf-8")


class ThreadServer:
    """Serves THREAD for every GET on a free port of one loopback address, noting each Host."""

    def __init__(self, family, address):
        hosts = self.hosts = []

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                hosts.append(self.headers["Host"])
                self.send_response(200)
                self.send_header("Content-Length", str(len(THREAD)))
                self.end_headers()
                self.wfile.write(THREAD)

            def log_message(self, *args):
                pass

        class Server(http.server.ThreadingHTTPServer):
            address_family = family

        self.server = Server((address, 0), Handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()


def run(command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)


class AddressFamilyTest(unittest.TestCase):
    def serve(self, family, address):
        server = ThreadServer(family, address)
        self.addCleanup(server.stop)
        return server

    def test_an_ipv6_address_in_brackets(self):
        server = self.serve(socket.AF_INET6, "::1")
        host = f"[::1]:{server.port}"
        result = run([YOMIKAZE, "--host", host, "--print", "1"])
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout, PAGE)
        self.assertEqual(server.hosts, [host])

    def run_with_hosts(self, hosts, arguments):
        """The program in a mount namespace of its own where /etc/hosts is `hosts`, so a name
        resolves to chosen addresses without touching the machine's file."""
        if shutil.which("unshare") is None:
            self.skipTest("unshare is not installed")
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        hosts_file = pathlib.Path(folder.name) / "hosts"
        hosts_file.write_text(hosts)
        probe = run(["unshare", "-rm", "sh", "-c", f"mount --bind {hosts_file} /etc/hosts"])
        if probe.returncode != 0:
            self.skipTest(f"no private mount namespace here: {probe.stderr!r}")
        return run(["unshare", "-rm", "sh", "-c", f'mount --bind "$0" /etc/hosts && exec "$@"',
                    str(hosts_file), YOMIKAZE, *arguments])

    def test_a_name_is_resolved_for_both_families_and_each_address_tried(self):
        hosts = "127.0.0.1 board.test\n::1 board.test\n"
        for family, address in ((socket.AF_INET6, "::1"), (socket.AF_INET, "127.0.0.1")):
            with self.subTest(server=address):
                server = self.serve(family, address)
                host = f"board.test:{server.port}"
                result = self.run_with_hosts(hosts, ["--host", host, "--print", "1"])
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(result.stdout, PAGE)
                self.assertEqual(server.hosts, [host])


if __name__ == "__main__":
    unittest.main()
