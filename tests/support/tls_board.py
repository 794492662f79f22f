"""TLS on loopback for the tests: a throwaway certificate authority and certificates made with
the openssl command, Debian's nginx serving a board over TLS, and a scripted TLS server for the
cases a real server does not show.

As a program, for tests in other languages: tls_board.py ROOT serves the board folder ROOT
over TLS with nginx and the good certificate, prints "PORT AUTHORITY_FILE" on one line, and
stops (removing what it made) when its standard input ends."""

import os
import pathlib
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import warnings

NGINX = "/usr/sbin/nginx"
NAMES = "DNS:localhost,IP:127.0.0.1,IP:::1"


def openssl(*arguments, cwd):
    subprocess.run(["openssl", *arguments], cwd=cwd, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


class Certificates:
    """A certificate authority of its own (ca.pem, the file SSL_CERT_FILE names for the program)
    and server certificates with their keys: good.pem (localhost, 127.0.0.1 and ::1, issued by
    the authority), other-name.pem (issued for another name), expired.pem (valid for a day in
    2020), not-yet-valid.pem (for a day in 2099), addresses.pem (127.0.0.1 and ::1 alone),
    common-name-only.pem (localhost in its subject's common name, no subjectAltName) and
    untrusted.pem (signed by itself)."""

    def __init__(self, folder):
        self.folder = pathlib.Path(folder)
        run = lambda *a: openssl(*a, cwd=self.folder)
        key = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"]
        run("req", "-x509", *key, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Yomikaze test authority")
        run("req", *key, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost")
        (self.folder / "issued").mkdir()
        (self.folder / "index.txt").write_text("")
        (self.folder / "serial").write_text("01\n")
        (self.folder / "ca.cnf").write_text(
            "[ca]\ndefault_ca = test\n[test]\ndatabase = index.txt\nnew_certs_dir = issued\n"
            "serial = serial\ndefault_md = sha256\npolicy = any\nunique_subject = no\n"
            "[any]\ncommonName = supplied\n"
            f"[good]\nsubjectAltName = {NAMES}\n"
            "[other]\nsubjectAltName = DNS:other.invalid,IP:192.0.2.1\n"
            "[addresses]\nsubjectAltName = IP:127.0.0.1,IP:::1\n"
            "[bare]\nbasicConstraints = CA:FALSE\n")
        issue = ["ca", "-batch", "-notext", "-config", "ca.cnf", "-cert", "ca.pem",
                 "-keyfile", "ca.key", "-in", "server.csr"]
        run(*issue, "-days", "2", "-extensions", "good", "-out", "good.pem")
        run(*issue, "-days", "2", "-extensions", "other", "-out", "other-name.pem")
        run(*issue, "-startdate", "20200101000000Z", "-enddate", "20200102000000Z",
            "-extensions", "good", "-out", "expired.pem")
        run(*issue, "-startdate", "20990101000000Z", "-enddate", "20990102000000Z",
            "-extensions", "good", "-out", "not-yet-valid.pem")
        run(*issue, "-days", "2", "-extensions", "addresses", "-out", "addresses.pem")
        run(*issue, "-days", "2", "-extensions", "bare", "-out", "common-name-only.pem")
        run("req", "-x509", "-key", "server.key", "-out", "untrusted.pem", "-days", "2",
            "-subj", "/CN=localhost", "-addext", f"subjectAltName={NAMES}")
        self.authority = self.folder / "ca.pem"
        self.key = self.folder / "server.key"

    def certificate(self, name):
        return self.folder / f"{name}.pem"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, host="127.0.0.1", family=socket.AF_INET):
    for _ in range(500):
        try:
            with socket.socket(family) as s:
                s.connect((host, port))
                return
        except OSError:
            time.sleep(0.01)
    raise RuntimeError(f"nothing listens on {host} port {port}")


class NginxTls:
    """nginx serving `root` over TLS on 127.0.0.1 and ::1 (one port), with `certificate`; its
    access log names each request's connection. A file's stored .gz form, where there is one,
    is sent instead of it, with "Content-Encoding: gzip". With `default_certificate`, that
    certificate is shown to a client that does not name localhost in its hello (SNI). With
    `client_authority`, a client must show a certificate that authority issued."""

    def __init__(self, root, certificate, key, default_certificate=None, client_authority=None):
        self.folder = tempfile.TemporaryDirectory()
        d = self.folder.name
        self.port = free_port()
        (pathlib.Path(d) / "nginx.conf").write_text(
            "daemon off;\nmaster_process off;\nworker_processes 1;\n"
            f"pid {d}/nginx.pid;\nerror_log {d}/error.log;\n"
            "events { worker_connections 16; }\nhttp {\n"
            "  log_format connections '$connection $status \"$request\"';\n"
            f"  access_log {d}/access.log connections;\n"
            f"  client_body_temp_path {d}/body;\n  proxy_temp_path {d}/proxy;\n"
            f"  fastcgi_temp_path {d}/fastcgi;\n  uwsgi_temp_path {d}/uwsgi;\n"
            f"  scgi_temp_path {d}/scgi;\n"
            + ("" if default_certificate is None else
               "  server {\n"
               f"    listen 127.0.0.1:{self.port} ssl default_server;\n"
               f"    listen [::1]:{self.port} ssl default_server;\n"
               f"    ssl_certificate {default_certificate};\n    ssl_certificate_key {key};\n"
               f"    root {root};\n  }}\n") +
            "  server {\n    server_name localhost;\n"
            f"    listen 127.0.0.1:{self.port} ssl;\n    listen [::1]:{self.port} ssl;\n"
            f"    ssl_certificate {certificate};\n    ssl_certificate_key {key};\n"
            f"    root {root};\n"
            + ("" if client_authority is None else
               f"    ssl_verify_client on;\n    ssl_client_certificate {client_authority};\n") +
            # A stored .gz file beside a thread is sent as it is, whatever the request asked.
            "    gzip_static always;\n  }\n}\n")
        self.process = subprocess.Popen([NGINX, "-p", d, "-c", f"{d}/nginx.conf", "-e",
                                         f"{d}/error.log"])
        try:
            wait_for_port(self.port)
        except RuntimeError:
            self.stop()
            raise

    def log(self, lines):
        """The access log's lines, once it has `lines` of them (nginx writes a line after its
        response has gone out, which may be after the client has it)."""
        path = pathlib.Path(self.folder.name) / "access.log"
        for _ in range(500):
            text = path.read_text() if path.exists() else ""
            if len(text.splitlines()) >= lines:
                break
            time.sleep(0.01)
        return text.splitlines()

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.folder.cleanup()


class ScriptedTlsServer:
    """One loopback listener answering every connection as `mode` says:
    "plain": a plain HTTP server (it answers the TLS hello with a 400);
    "tls1.0": TLS 1.0 and nothing later, with `certificate`;
    "close-without-alert" / "close-with-alert": TLS with `certificate`, a 200 whose body ends at
    the connection's end, which comes without or with the TLS close alert;
    "short-without-alert" / "short-with-alert": the same with a Content-Length of 100 that the
    body falls short of;
    "tls1.2": TLS 1.2 and nothing later, answering like "kept-then-cut" below;
    "close-in-handshake": reads the client's hello and closes the connection;
    "close-after-request": TLS with `certificate`; reads the request and ends the connection
    without a byte of an answer and without the TLS close alert;
    "wants-client-certificate": TLS 1.3 with `certificate`, refusing a client without a
    certificate of its own;
    "kept-then-cut": answers the first request on each connection with BODY and its
    Content-Length, keeps the connection, and ends it without the TLS close alert when the next
    request comes."""

    BODY = b"1<>2<>3<>cut here?\n"

    def __init__(self, mode, certificate=None, key=None):
        self.mode = mode
        self.context = None
        self.connections = 0
        if mode not in ("plain", "close-in-handshake"):
            self.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            self.context.load_cert_chain(certificate, key)
            if mode == "tls1.0":
                self.context.set_ciphers("DEFAULT:@SECLEVEL=0")
                with warnings.catch_warnings():  # deprecated: the point of this server
                    warnings.simplefilter("ignore", DeprecationWarning)
                    self.context.minimum_version = ssl.TLSVersion.TLSv1
                    self.context.maximum_version = ssl.TLSVersion.TLSv1
            if mode == "wants-client-certificate":
                self.context.verify_mode = ssl.CERT_REQUIRED
                self.context.load_verify_locations(certificate)
            if mode == "tls1.2":
                self.context.maximum_version = ssl.TLSVersion.TLSv1_2
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.listener.settimeout(0.05)
        self.port = self.listener.getsockname()[1]
        self.stopping = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopping:
            try:
                connection, _ = self.listener.accept()
            except (socket.timeout, OSError):
                continue
            try:
                connection.settimeout(5)
                self.answer(connection)
            except (OSError, ssl.SSLError):
                pass
            finally:
                connection.close()

    def answer(self, connection):
        self.connections += 1
        if self.mode == "close-in-handshake":
            connection.recv(4096)
            return
        if self.mode == "plain":
            connection.recv(4096)
            connection.sendall(b"HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n"
                               b"Connection: close\r\n\r\n")
            return
        if self.mode == "wants-client-certificate":
            self.refuse_client_without_certificate(connection)
            return
        tls = self.context.wrap_socket(connection, server_side=True)
        if not self.read_request(tls):
            return
        if self.mode == "close-after-request":
            tls.close()  # without the TLS close alert
            return
        if self.mode in ("tls1.2", "kept-then-cut"):
            tls.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(self.BODY) +
                        self.BODY)
            # The next request finds the connection ended under the TLS session.
            self.read_request(tls)
            tls.close()
            return
        length = b"Content-Length: 100\r\n" if self.mode.startswith("short-") else b""
        tls.sendall(b"HTTP/1.1 200 OK\r\n" + length + b"\r\n" + self.BODY)
        if self.mode.endswith("-with-alert"):
            tls = tls.unwrap()
        # Otherwise the TCP connection ends under the TLS session, as an attacker cutting it
        # would end it.
        tls.close()

    def refuse_client_without_certificate(self, connection):
        """The handshake fails with the alert "certificate required"; then what the client
        sends is read until it closes, so that the connection ends without a reset, which would
        race the alert to the client."""
        tls = self.context.wrap_socket(connection, server_side=True,
                                       do_handshake_on_connect=False)
        try:
            tls.do_handshake()
        except ssl.SSLError:
            pass
        with socket.socket(fileno=os.dup(tls.fileno())) as raw:
            raw.settimeout(5)
            while raw.recv(4096):
                pass

    @staticmethod
    def read_request(tls):
        request = b""
        while b"\r\n\r\n" not in request:
            data = tls.recv(4096)
            if not data:
                return False
            request += data
        return True

    def stop(self):
        self.stopping = True
        self.thread.join()
        self.listener.close()


def main(root):
    with tempfile.TemporaryDirectory() as folder:
        certificates = Certificates(folder)
        nginx = NginxTls(root, certificates.certificate("good"), certificates.key)
        try:
            print(nginx.port, certificates.authority, flush=True)
            sys.stdin.read()
        finally:
            nginx.stop()


if __name__ == "__main__":
    main(sys.argv[1])
