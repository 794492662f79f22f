"""What a screen reader gets of the real program: its accessible tree over AT-SPI, read with
pyatspi on a D-Bus session and an X server of the test's own, with the accessibility bus on as a
screen reader turns it on. The sample thread is shown by pressing 見る through AT-SPI itself."""

import os
import pathlib
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.environ["BOARD_SERVER_FOLDER"])
from board_server import BoardServer  # noqa: E402

YOMIKAZE = os.environ["YOMIKAZE"]
# Each wait has its bound: the program's start and the sample thread's load take a few seconds.
START_BOUND_S = 60
LOAD_BOUND_S = 60


def wait_for(what, condition, bound_s):
    """Polls `condition` until it gives something true, at most `bound_s` seconds."""
    deadline = time.monotonic() + bound_s
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {bound_s} s")
        time.sleep(0.2)


class Desktop:
    """Xvfb and a D-Bus session of the test's own, with the accessibility bus on."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()
        self.processes = []
        read_end, write_end = os.pipe()
        # Without -noreset the server starts over each time its last client leaves, refusing
        # whoever connects meanwhile: pyatspi reads the accessibility bus's address from the
        # display and leaves just before the program connects.
        self.processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stderr=subprocess.DEVNULL))
        os.close(write_end)
        with os.fdopen(read_end) as display:
            self.display = ":" + display.readline().strip()
        runtime = pathlib.Path(self.folder.name) / "runtime"
        runtime.mkdir(mode=0o700)
        self.environment = dict(
            os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=str(runtime),
            XDG_CACHE_HOME=str(pathlib.Path(self.folder.name)), QT_QPA_PLATFORM="xcb")
        for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY",
                     "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            self.environment.pop(name, None)
        # The bus starts the accessibility bus in this environment: its socket goes in the
        # runtime folder above.
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, text=True, env=self.environment)
        self.processes.append(bus)
        self.bus = bus.stdout.readline().strip()
        self.environment["DBUS_SESSION_BUS_ADDRESS"] = self.bus
        # As a screen reader does when it starts: the bus is started and told one listens.
        subprocess.run(
            [sys.executable, "-c",
             "import dbus; bus = dbus.SessionBus();"
             "status = bus.get_object('org.a11y.Bus', '/org/a11y/bus');"
             "status.Set('org.a11y.Status', 'IsEnabled', True,"
             " dbus_interface='org.freedesktop.DBus.Properties')"],
            env=self.environment, check=True, timeout=30)

    def stop(self):
        for process in reversed(self.processes):
            process.kill()
            process.wait()
        self.processes[1].stdout.close()
        self.folder.cleanup()


def tree(node, depth=0):
    """Every accessible below `node`, with its depth, in order."""
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from tree(child, depth + 1)


class AccessibilityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        cls.addClassCleanup(cls.desktop.stop)
        cls.board = BoardServer()
        cls.addClassCleanup(cls.board.stop)
        # pyatspi finds the accessibility bus through the session bus as it is imported.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = cls.desktop.bus
        os.environ["DISPLAY"] = cls.desktop.display
        global pyatspi
        import pyatspi
        cls.program = subprocess.Popen(
            [YOMIKAZE, "--host", f"127.0.0.1:{cls.board.port}"], env=cls.desktop.environment,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.addClassCleanup(cls.end_program)
        cls.application = wait_for("the program on the accessibility bus", cls.find_application,
                                   START_BOUND_S)
        cls.window = wait_for("the window",
                              lambda: cls.named(cls.application, pyatspi.ROLE_FRAME, "Yomikaze"),
                              START_BOUND_S)
        button = wait_for("見る", lambda: cls.named(cls.window, pyatspi.ROLE_PUSH_BUTTON, "見る"),
                          START_BOUND_S)
        button.queryAction().doAction(0)
        cls.document = wait_for("the thread's last post", cls.thread_described, LOAD_BOUND_S)

    @classmethod
    def end_program(cls):
        cls.program.kill()
        cls.program.wait()

    @classmethod
    def find_application(cls):
        if cls.program.poll() is not None:
            raise AssertionError(f"the program ended with {cls.program.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            application = desktop.getChildAtIndex(i)
            if application is not None and application.name == "yomikaze":
                return application
        return None

    @staticmethod
    def all_of(node, role):
        return [found for found, _ in tree(node) if found.getRole() == role]

    @classmethod
    def first(cls, node, role):
        found = cls.all_of(node, role)
        return found[0] if found else None

    @classmethod
    def named(cls, node, role, name):
        return next((found for found in cls.all_of(node, role) if found.name == name), None)

    @classmethod
    def thread_described(cls):
        document = cls.first(cls.window, pyatspi.ROLE_DOCUMENT_WEB)
        if document is None:
            return None
        # The posts' headings come in slices after the page has loaded: the last one is 31.
        headings = cls.all_of(document, pyatspi.ROLE_HEADING)
        return document if any(h.name.startswith("31 番のレス") for h in headings) else None

    def headings(self):
        return [heading.name for heading in self.all_of(self.document, pyatspi.ROLE_HEADING)]

    def dump(self):
        return "\n".join(f"{'  ' * depth}{node.getRoleName()}: {node.name!r} {node.description!r}"
                         for node, depth in tree(self.window))

    def test_every_post_is_a_group_named_by_its_number(self):
        # The toolkit's bridge knows no articles: it gives them as sections.
        groups = [node.name for node in self.all_of(self.document, pyatspi.ROLE_SECTION)
                  if node.name]
        self.assertEqual(groups, [f"{n} 番のレス" for n in range(1, 32)], self.dump())

    def test_each_heading_says_the_number_replies_and_id_place_even_off_screen(self):
        headings = self.headings()
        # The thread's title heads the view above them.
        self.assertEqual(headings[0], "扇風機が首を振るたびにプリントが飛ぶんだが、全 31 レス",
                         self.dump())
        self.assertEqual(len([h for h in headings if "番のレス" in h]), 31, self.dump())
        for expected in ["1 番のレス、返信 1 件、この ID の 9 件中 1 件目",
                         "2 番のレス、返信 1 件、この ID の 3 件中 1 件目",
                         "8 番のレス、返信 1 件、この ID の 9 件中 3 件目",
                         "30 番のレス、返信 1 件、この ID の 9 件中 9 件目"]:
            with self.subTest(expected):
                self.assertIn(expected, headings, self.dump())

    def test_a_reference_names_its_target_and_how_it_begins(self):
        links = [link for link in self.all_of(self.document, pyatspi.ROLE_LINK)
                 if link.description.startswith("1 番のレスへ")]
        self.assertTrue(links, self.dump())
        self.assertEqual(links[0].description,
                         "1 番のレスへ: 扇風機が首を振るたびに机の上のプリントが全部飛んでいく 重しになる物を探"
                         "してるん…", self.dump())

    def test_the_decorations_on_screen_say_what_they_are(self):
        buttons = [button.name for button in self.all_of(self.document, pyatspi.ROLE_PUSH_BUTTON)]
        self.assertIn("返信 1 件", buttons, self.dump())
        self.assertIn("この ID の 9 件中 1 件目", buttons, self.dump())

    def test_the_rules_between_posts_are_not_read(self):
        # A post's line breaks are separators reading a line break; a rule would have no name.
        rules = [node for node in self.all_of(self.document, pyatspi.ROLE_SEPARATOR)
                 if node.name != "\n"]
        self.assertEqual(rules, [], self.dump())

    def test_the_document_is_named_after_its_thread(self):
        self.assertIn("スレ 1154557058", self.document.name, self.dump())

    def test_the_load_is_announced(self):
        wait_for("the announcement", lambda: any(
            node.name == "31 件のレスを読み込みました" for node, _ in tree(self.document)),
            LOAD_BOUND_S)

    def test_the_box_and_the_bar_are_named(self):
        bar = self.named(self.window, pyatspi.ROLE_TOOL_BAR, "スレを開く")
        self.assertIsNotNone(bar, self.dump())
        self.assertIsNotNone(self.named(bar, pyatspi.ROLE_PUSH_BUTTON, "見る"), self.dump())
        self.assertEqual([box.name for box in self.all_of(bar, pyatspi.ROLE_TEXT)], ["スレの番号"],
                         self.dump())


if __name__ == "__main__":
    unittest.main()
