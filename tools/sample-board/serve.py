#!/usr/bin/env python3
"""Serves the sample board read-only over HTTP/1.1 with keep-alive, on 127.0.0.1 only.

usage: serve.py [--root FOLDER] [--log FILE] PORT

PORT 0 picks a free port. The port in use is printed on standard output as one line once the
server is listening, so scripts can read it. With --log, every new connection and every
request is appended to FILE, one line each ("connect HOST:PORT", "GET TARGET STATUS").
"""

import argparse
import http.server
import os
import pathlib
import shutil
import sys
import threading
import urllib.parse

DEFAULT_ROOT = pathlib.Path(__file__).resolve().parent.parent.parent / "sample-board"


class BoardHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def version_string(self):
        return "SampleBoard/1.0"

    def setup(self):
        super().setup()
        self.server.log_line("connect %s:%d" % self.client_address[:2])

    def do_GET(self):
        self.serve(send_body=True)

    def do_HEAD(self):
        self.serve(send_body=False)

    def serve(self, send_body):
        path = self.file_for(self.path)
        # Logged before the reply, so whoever has the reply finds the request in the log.
        status = 404 if path is None else 200
        self.server.log_line(f"{self.command} {self.logged_target()} {status}")
        if path is None:
            self.reply_not_found(send_body)
            return
        with open(path, "rb") as file:
            size = os.fstat(file.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            if send_body:
                shutil.copyfileobj(file, self.wfile)

    def reply_not_found(self, send_body):
        # Answered here rather than with send_error, which would close the connection.
        body = b"Not Found\n"
        self.send_response(404)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def file_for(self, target):
        """The regular file under the root that the target names, or None."""
        raw = target.encode("latin-1")  # the request line's bytes, as the client sent them
        raw = raw.split(b"?", 1)[0].split(b"#", 1)[0]
        segments = urllib.parse.unquote_to_bytes(raw).split(b"/")
        if not raw.startswith(b"/") or any(s in (b".", b"..") or b"\0" in s for s in segments):
            return None
        root = os.fsencode(self.server.root)
        path = os.path.realpath(os.path.join(root, *[s for s in segments if s]))
        # A symbolic link could still lead outside the root.
        if os.path.commonpath([root, path]) != root or not os.path.isfile(path):
            return None
        return path

    def logged_target(self):
        return urllib.parse.quote_from_bytes(self.path.encode("latin-1"), safe="/?#=&;:%")

    def log_message(self, format, *args):
        pass  # requests are logged by log_line, and only when asked for


class BoardServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, root, log_path):
        super().__init__(("127.0.0.1", port), BoardHandler)
        self.root = os.path.realpath(root)
        self.log_path = log_path
        self.log_lock = threading.Lock()

    def handle_error(self, request, client_address):
        # A client that goes away mid-reply is ordinary, not worth a traceback.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)

    def log_line(self, line):
        if self.log_path is None:
            return
        with self.log_lock, open(self.log_path, "a", encoding="utf-8") as log:
            log.write(line + "\n")


def main():
    parser = argparse.ArgumentParser(description="Serves the sample board on 127.0.0.1.")
    parser.add_argument("port", type=int, help="the port to listen on; 0 picks a free one")
    parser.add_argument("--root", default=DEFAULT_ROOT, help="the folder to serve")
    parser.add_argument("--log", help="append connections and requests to this file")
    options = parser.parse_args()
    if not 0 <= options.port <= 65535:
        parser.error("the port must be 0 to 65535")
    if not os.path.isdir(options.root):
        parser.error(f"{options.root} is not a folder")
    with BoardServer(options.port, options.root, options.log) as server:
        print(server.server_address[1], flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    sys.exit(main())
