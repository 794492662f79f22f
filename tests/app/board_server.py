"""Starts the sample board server for a test and stops it afterwards."""

import os
import pathlib
import subprocess
import sys
import tempfile

SERVE = os.environ["SAMPLE_BOARD_SERVE"]


class BoardServer:
    """serve.py on a free loopback port, logging its connections and requests to a file."""

    def __init__(self, root=None):
        self.folder = tempfile.TemporaryDirectory()
        self.log_path = pathlib.Path(self.folder.name) / "server.log"
        command = [sys.executable, SERVE, "--log", str(self.log_path), "0"]
        if root is not None:
            command[2:2] = ["--root", str(root)]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE)
        line = self.process.stdout.readline()
        if not line.strip().isdigit():
            self.stop()
            raise RuntimeError(f"serve.py printed {line!r} instead of its port")
        self.port = int(line)

    def log(self):
        """The log lines so far, without the connecting client's port."""
        if not self.log_path.exists():
            return []
        lines = self.log_path.read_text(encoding="utf-8").splitlines()
        return [line.rsplit(":", 1)[0] if line.startswith("connect ") else line for line in lines]

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.folder.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
