"""An https board end to end: the real program against nginx over TLS and a scripted TLS server
on loopback, trusting a throwaway certificate authority of the test's own through SSL_CERT_FILE,
as any OpenSSL program does. One row per case: what the user sees on standard output and
standard error, and the exit status."""

import gzip
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

from headless_test import BOARD, YOMIKAZE, expected_page, thread_file

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from tls_board import Certificates, NginxTls, ScriptedTlsServer  # noqa: E402

TIMEOUT = 60
NUMBER = "1154557058"
PAGE = expected_page(thread_file(NUMBER)) + b"\n"
UNTRUSTED = "The server's certificate is not trusted (self-signed certificate).\n"
OTHER_NAME = "The server's certificate is issued for another name, not {name}.\n"
EXPIRED = ("The server's certificate has expired or is not yet valid (or this computer's date "
           "is wrong).\n")
NO_VERSION = "The server speaks no acceptable TLS version (TLS 1.2 or later is needed).\n"
NOT_TLS = ("The server does not speak TLS on this port (it may serve plain HTTP there: an "
           "http:// address).\n")
CLIENT_CERTIFICATE = "The server wants a client certificate, which this program does not send."
TRUNCATED = ("The server ended the connection without closing TLS: what arrived may be cut "
             "short.\n")

# name, server ("nginx:CERTIFICATE" or a scripted server's mode), host ({port} filled in),
# thread number, then standard output (a failed command's page is empty, its line end stays),
# standard error and exit status.
CASES = [
    ("trusted_name", "nginx:good", "https://localhost:{port}", NUMBER, PAGE, "", 0),
    ("trusted_ipv4_address", "nginx:good", "https://127.0.0.1:{port}", NUMBER, PAGE, "", 0),
    ("trusted_ipv6_literal", "nginx:good", "https://[::1]:{port}", NUMBER, PAGE, "", 0),
    ("scheme_in_capitals", "nginx:good", "HTTPS://localhost:{port}", NUMBER, PAGE, "", 0),
    ("untrusted", "nginx:untrusted", "https://localhost:{port}", NUMBER, b"\n", UNTRUSTED, 1),
    ("wrong_name", "nginx:other-name", "https://localhost:{port}", NUMBER, b"\n",
     OTHER_NAME.format(name="localhost"), 1),
    ("wrong_address", "nginx:other-name", "https://127.0.0.1:{port}", NUMBER, b"\n",
     OTHER_NAME.format(name="127.0.0.1"), 1),
    ("expired", "nginx:expired", "https://localhost:{port}", NUMBER, b"\n", EXPIRED, 1),
    ("not_yet_valid", "nginx:not-yet-valid", "https://localhost:{port}", NUMBER, b"\n", EXPIRED,
     1),
    # Names count only in the certificate's DNS names, as browsers read them.
    ("name_only_in_the_common_name", "nginx:common-name-only", "https://localhost:{port}", NUMBER,
     b"\n", OTHER_NAME.format(name="localhost"), 1),
    # The default server shows a certificate of the addresses alone: only a client that names
    # localhost in its hello (SNI) gets the one for localhost.
    ("name_sent_in_the_hello_picks_its_certificate", "nginx-sni:good", "https://localhost:{port}",
     NUMBER, PAGE, "", 0),
    ("address_gets_the_default_certificate", "nginx-sni:good", "https://127.0.0.1:{port}", NUMBER,
     PAGE, "", 0),
    ("tls_1_2_only", "tls1.2", "https://localhost:{port}", NUMBER,
     expected_page(ScriptedTlsServer.BODY) + b"\n", "", 0),
    ("client_certificate_wanted_in_the_handshake", "wants-client-certificate",
     "https://localhost:{port}", NUMBER, b"\n", CLIENT_CERTIFICATE + "\n", 1),
    ("client_certificate_wanted_by_nginx", "nginx-client-certificate:good",
     "https://localhost:{port}", NUMBER, b"\n",
     "HTTP/1.1 400 Bad Request\r\n" + CLIENT_CERTIFICATE + "\n", 1),
    ("close_during_the_handshake", "close-in-handshake", "https://localhost:{port}", NUMBER,
     b"\n", "Connection Closed Gracefully.\n", 1),
    # Nothing of an answer came, so nothing was cut short: the close reads as over plain HTTP.
    ("close_before_any_byte_of_an_answer", "close-after-request", "https://localhost:{port}",
     NUMBER, b"\n", "Connection Closed Gracefully.\n", 1),
    ("tls_1_0_only", "tls1.0", "https://localhost:{port}", NUMBER, b"\n", NO_VERSION, 1),
    ("plain_http_on_the_tls_port", "plain", "https://localhost:{port}", NUMBER, b"\n", NOT_TLS, 1),
    ("not_found_fails_with_its_status_line", "nginx:good", "https://localhost:{port}",
     "404404404", b"\n", "HTTP/1.1 404 Not Found.\n", 1),
    # A body that ends with the connection is complete only with the TLS close alert.
    ("close_without_tls_alert_fails", "close-without-alert", "https://localhost:{port}", NUMBER,
     b"\n", TRUNCATED, 1),
    ("close_with_tls_alert_ends_the_body", "close-with-alert", "https://localhost:{port}",
     NUMBER, expected_page(ScriptedTlsServer.BODY) + b"\n", "", 0),
    # A Content-Length body cut short keeps what came, as over TCP, only when the server itself
    # ended it.
    ("short_body_without_tls_alert_fails", "short-without-alert", "https://localhost:{port}",
     NUMBER, b"\n", TRUNCATED, 1),
    ("short_body_with_tls_alert_fails_saying_how_much_came", "short-with-alert",
     "https://localhost:{port}", NUMBER, b"\n",
     "The server closed the connection after 19 of 100 bytes.\n", 1),
    # A stored .gz file sent as it is: the page is the thread, not the compressed bytes.
    ("stored_gzip_file_gives_the_thread", "nginx-gzip:good", "https://localhost:{port}", NUMBER,
     PAGE, "", 0),
]


def run(*arguments, environment):
    return subprocess.run([YOMIKAZE, *arguments], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=TIMEOUT, env=environment)


class HttpsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.certificates = Certificates(cls.folder.name)
        cls.environment = dict(os.environ, SSL_CERT_FILE=str(cls.certificates.authority),
                               SSL_CERT_DIR=cls.folder.name)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def start(self, server):
        if server.startswith("nginx"):
            kind, name = server.split(":", 1)
            root = self.gzip_board() if kind == "nginx-gzip" else BOARD
            default = self.certificates.certificate("addresses") if kind == "nginx-sni" else None
            clients = (self.certificates.authority if kind == "nginx-client-certificate"
                       else None)
            started = NginxTls(root, self.certificates.certificate(name), self.certificates.key,
                               default, clients)
        else:
            started = ScriptedTlsServer(server, self.certificates.certificate("good"),
                                        self.certificates.key)
        self.addCleanup(started.stop)
        return started

    def gzip_board(self):
        """A board holding the thread only as a stored .gz file."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        dat = pathlib.Path(folder.name) / "news4vip" / "dat"
        dat.mkdir(parents=True)
        (dat / f"{NUMBER}.dat.gz").write_bytes(gzip.compress(thread_file(NUMBER)))
        return folder.name

    def check_row(self, server, host, number, stdout, stderr, status):
        started = self.start(server)
        result = run("--host", host.format(port=started.port), "--print", number,
                     environment=self.environment)
        self.assertEqual((result.stdout, result.stderr.decode(), result.returncode),
                         (stdout, stderr, status))

    def test_two_threads_share_one_tls_connection(self):
        nginx = self.start("nginx:good")
        result = run("--host", f"https://localhost:{nginx.port}", "--print", NUMBER, NUMBER,
                     environment=self.environment)
        self.assertEqual((result.stdout, result.returncode), (PAGE * 2, 0), result.stderr)
        log = nginx.log(2)
        # One connection, so one handshake, for both requests.
        self.assertEqual(len(log), 2, log)
        connection = log[0].split(" ")[0]
        self.assertEqual(log, [f'{connection} 200 "GET /news4vip/dat/{NUMBER}.dat HTTP/1.1"'] * 2)

    def test_a_kept_connection_cut_without_the_alert_is_retried(self):
        server = self.start("kept-then-cut")
        result = run("--host", f"https://localhost:{server.port}", "--print", NUMBER, NUMBER,
                     environment=self.environment)
        page = expected_page(ScriptedTlsServer.BODY) + b"\n"
        self.assertEqual((result.stdout, result.stderr, result.returncode), (page * 2, b"", 0))
        self.assertEqual(server.connections, 2)

    def test_a_stricter_floor_of_the_openssl_configuration_counts(self):
        server = self.start("tls1.2")
        configuration = pathlib.Path(self.folder.name) / "tls1.3-only.cnf"
        configuration.write_text("openssl_conf = conf\n[conf]\nssl_conf = ssl\n"
                                 "[ssl]\nsystem_default = floor\n[floor]\nMinProtocol = TLSv1.3\n")
        result = run("--host", f"https://localhost:{server.port}", "--print", NUMBER,
                     environment=dict(self.environment, OPENSSL_CONF=str(configuration)))
        self.assertEqual((result.stdout, result.stderr.decode(), result.returncode),
                         (b"\n", "The server speaks no acceptable TLS version (TLS 1.3 or later is "
                          "needed).\n", 1))

    def test_an_unreadable_trust_file_is_named(self):
        nginx = self.start("nginx:good")
        missing = pathlib.Path(self.folder.name) / "missing\x1b[31m.pem"
        result = run("--host", f"https://localhost:{nginx.port}", "--print", NUMBER,
                     environment=dict(self.environment, SSL_CERT_FILE=str(missing)))
        self.assertEqual(
            (result.stdout, result.stderr.decode(), result.returncode),
            (b"\n", "The server's certificate is not trusted (unable to get local issuer "
             "certificate). The file that SSL_CERT_FILE names could not be read "
             f"({self.folder.name}/missing\\x1B[31m.pem: No such file or directory).\n", 1))

    def test_plain_http_to_the_tls_port_says_what_to_do(self):
        nginx = self.start("nginx:good")
        result = run("--host", f"http://localhost:{nginx.port}", "--print", NUMBER,
                     environment=self.environment)
        self.assertEqual((result.stdout, result.stderr.decode(), result.returncode), (
            b"\n", "HTTP/1.1 400 Bad Request\r\nThe server speaks TLS on this port: use --host "
            f"https://localhost:{nginx.port}.\n", 1))

    def test_a_saved_https_host(self):
        nginx = self.start("nginx:good")
        settings = tempfile.TemporaryDirectory()
        self.addCleanup(settings.cleanup)
        environment = dict(self.environment, XDG_CONFIG_HOME=settings.name)
        host = f"https://localhost:{nginx.port}"
        saved = run("--host", host, "--save-host", environment=environment)
        self.assertEqual(saved.returncode, 0, saved.stderr)
        file = pathlib.Path(settings.name) / "yomikaze" / "yomikaze.conf"
        self.assertEqual(file.read_text(), f"[General]\nHost={host}\n")
        result = run("--print", NUMBER, environment=environment)
        self.assertEqual((result.stdout, result.stderr, result.returncode), (PAGE, b"", 0))

    def test_an_unknown_scheme_is_a_usage_error(self):
        result = run("--host", "ftp://localhost", "--print", NUMBER, environment=self.environment)
        self.assertEqual(result.returncode, 2)
        self.assertTrue(result.stderr.startswith(
            b"yomikaze: --host 'ftp://localhost' has the scheme 'ftp': only https:// and "
            b"http:// are read\nUsage: "), result.stderr)


for row in CASES:
    def test(self, row=row):
        self.check_row(*row[1:])
    setattr(HttpsTest, f"test_{row[0]}", test)

if __name__ == "__main__":
    unittest.main()
