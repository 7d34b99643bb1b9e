#!/usr/bin/env python3
"""scripts/run.sh --install-desktop and --uninstall-desktop in a scratch home folder: the desktop entry
(desktop/zil-picture-viewer.desktop.in) that opens the ten picture types with the launcher, scripts/open.sh, and
nothing else written. The launcher's messages when the build, the prefix or the display is missing."""

import configparser
import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN = os.path.join(ROOT, "scripts", "run.sh")
OPEN = os.path.join(ROOT, "scripts", "open.sh")
ENTRY = os.path.join(ROOT, "desktop", "zil-picture-viewer.desktop.in")
EXTENSIONS = ["bmp", "gif", "jpg", "png", "tga", "ico", "pcx", "tif", "dds", "psd"]
MIME_GLOBS = "/usr/share/mime/globs2"


def exec_arguments(value):
    r"""The arguments of an Exec value: the string escapes of the file first (\s \n \t \r \\), then blanks between
    arguments and double quotes around one, inside which a backslash escapes " ` $ and itself."""
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    text, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            text += escapes[value[i + 1]]
            i += 2
        else:
            text += value[i]
            i += 1
    arguments, current, quoted, started, i = [], "", False, False, 0
    while i < len(text):
        c = text[i]
        if quoted and c == "\\":
            assert text[i + 1] in '"`$\\', "a backslash before " + text[i + 1]
            current += text[i + 1]
            i += 1
        elif c == '"':
            quoted, started = not quoted, True
        elif c == " " and not quoted:
            if started:
                arguments.append(current)
            current, started = "", False
        else:
            current += c
            started = True
        i += 1
    assert not quoted, "an unclosed quote"
    if started:
        arguments.append(current)
    return arguments


def copy_scripts(project, names):
    """The scripts named, copied into PROJECT/scripts (made), with the modes they have here."""
    os.makedirs(os.path.join(project, "scripts"))
    for name in names:
        shutil.copy(os.path.join(ROOT, "scripts", name), os.path.join(project, "scripts", name))


def files_under(folder):
    found = []
    for path, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(path, name), folder) for name in names]
    return sorted(found)


def mime_type_of(extension):
    """The desktop's type of a file name ending in .extension, from the shared MIME database."""
    with open(MIME_GLOBS, encoding="utf-8") as globs:
        for line in globs:
            fields = line.strip().split(":")
            if len(fields) >= 3 and fields[2] == "*." + extension:
                return fields[1]
    return None


class DesktopEntry(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.environment = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
        self.environment["HOME"] = self.home.name
        self.entry = os.path.join(self.home.name, ".local", "share", "applications", "zil-picture-viewer.desktop")

    def tearDown(self):
        self.home.cleanup()

    def run_script(self, option):
        # From another folder: the script finds the project itself.
        return subprocess.run([RUN, option], env=self.environment, cwd=self.home.name, capture_output=True,
                              text=True, timeout=60)

    def read_entry(self):
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(self.entry, encoding="utf-8")
        return parser["Desktop Entry"]

    def test_install_writes_an_entry_that_opens_the_ten_types_with_the_launcher(self):
        result = self.run_script("--install-desktop")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.strip(), self.entry)
        entry = self.read_entry()
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Name"], "Zil Picture Viewer")
        self.assertEqual(entry["Terminal"], "false")
        self.assertEqual(exec_arguments(entry["Exec"]), [OPEN, "%f"])
        self.assertTrue(os.access(OPEN, os.X_OK))
        self.assertTrue(os.path.isfile(entry["Icon"]))
        types = [t for t in entry["MimeType"].split(";") if t]
        for extension in EXTENSIONS:
            with self.subTest(extension=extension):
                self.assertIn(mime_type_of(extension), types)
        self.assertEqual(len(types), len(EXTENSIONS))
        # Only the applications folder is touched (the desktop's cache of it may be refreshed too).
        written = [f for f in files_under(self.home.name) if f != os.path.join(".local", "share", "applications",
                                                                               "mimeinfo.cache")]
        self.assertEqual(written, [os.path.relpath(self.entry, self.home.name)])

    def test_install_again_keeps_one_entry(self):
        self.assertEqual(self.run_script("--install-desktop").returncode, 0)
        self.assertEqual(self.run_script("--install-desktop").returncode, 0)
        entries = [f for f in os.listdir(os.path.dirname(self.entry)) if f.endswith(".desktop")]
        self.assertEqual(entries, ["zil-picture-viewer.desktop"])

    def test_a_project_folder_with_blanks_and_quotes_is_one_argument(self):
        project = os.path.join(self.home.name, 'my "pictures" $project & \\ `x`')
        copy_scripts(project, ["run.sh", "lib.sh"])
        os.makedirs(os.path.join(project, "desktop"))
        shutil.copy(ENTRY, os.path.join(project, "desktop"))
        script = os.path.join(project, "scripts", "run.sh")
        result = subprocess.run([script, "--install-desktop"], env=self.environment, capture_output=True,
                                text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        launcher = os.path.join(project, "scripts", "open.sh")
        self.assertEqual(exec_arguments(self.read_entry()["Exec"]), [launcher, "%f"])

    def test_uninstall_removes_the_entry(self):
        self.assertEqual(self.run_script("--install-desktop").returncode, 0)
        result = self.run_script("--uninstall-desktop")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse(os.path.exists(self.entry))
        # Nothing to remove is no error.
        self.assertEqual(self.run_script("--uninstall-desktop").returncode, 0)

    def test_entry_follows_the_data_home_the_desktop_names(self):
        data_home = os.path.join(self.home.name, "data")
        self.environment["XDG_DATA_HOME"] = data_home
        self.assertEqual(self.run_script("--install-desktop").returncode, 0)
        self.assertTrue(os.path.isfile(os.path.join(data_home, "applications", "zil-picture-viewer.desktop")))
        self.assertFalse(os.path.exists(self.entry))


class LauncherMessages(unittest.TestCase):
    """The launcher in a scratch copy of the project: whatever is missing, it says which command makes it, as a
    desktop notification (a stand-in notify-send records it) and on the standard error, and ends with status 1."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.project = os.path.join(self.scratch.name, "project")
        copy_scripts(self.project, ["open.sh", "wine-env.sh"])
        self.launcher = os.path.join(self.project, "scripts", "open.sh")
        tools = os.path.join(self.scratch.name, "tools")
        os.makedirs(tools)
        self.notifications = os.path.join(self.scratch.name, "notifications")
        with open(os.path.join(tools, "notify-send"), "w", encoding="utf-8") as tool:
            tool.write('#!/bin/sh\nprintf "%s\\n" "$@" >>"$ZIL_TEST_NOTIFICATIONS"\n')
        os.chmod(os.path.join(tools, "notify-send"), 0o755)
        self.environment = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
        self.environment.update({"HOME": self.scratch.name, "DISPLAY": ":99",
                                 "ZIL_TEST_NOTIFICATIONS": self.notifications,
                                 "PATH": tools + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")})
        self.prefix = os.path.join(self.scratch.name, ".cache", "zil-picture-viewer", "wine-run")

    def tearDown(self):
        self.scratch.cleanup()

    def make_build(self):
        os.makedirs(os.path.join(self.project, "build", "x86_64"))
        open(os.path.join(self.project, "build", "x86_64", "ZilPictureViewer.exe"), "wb").close()

    def make_prefix(self):
        os.makedirs(self.prefix)
        for name in ["system.reg", ".zil-prefix-ready"]:
            open(os.path.join(self.prefix, name), "w", encoding="utf-8").close()

    @unittest.skipUnless(os.access("/usr/lib/wine/wine64", os.X_OK), "Wine is not installed")
    def test_what_is_missing_is_named_with_the_command_that_makes_it(self):
        # Each case: what is made, the environment changed, the texts the message must hold.
        cases = [
            ("no build", [], {}, ["The viewer is not built", "{run}"]),
            ("no prefix", ["build"], {}, ["Wine prefix ({prefix}) is not made", "{run}"]),
            ("a prefix never finished", ["build", "prefix folder"], {},
             ["Wine prefix ({prefix}) is not made", "{run}"]),
            ("no display", ["build", "prefix"], {"DISPLAY": ""}, ["No display"]),
        ]
        steps = {"build": self.make_build, "prefix": self.make_prefix,
                 "prefix folder": lambda: os.makedirs(self.prefix)}
        for name, made, environment, texts in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                for step in made:
                    steps[step]()
                texts = [text.format(run=os.path.join(self.project, "scripts", "run.sh"), prefix=self.prefix)
                         for text in texts]
                result = subprocess.run([self.launcher, os.path.join(ROOT, "samples")],
                                        env={**self.environment, **environment}, cwd=self.scratch.name,
                                        capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, "")
                with open(self.notifications, encoding="utf-8") as notifications:
                    notification = notifications.read()
                for text in texts:
                    self.assertIn(text, result.stderr)
                    self.assertIn(text, notification)
                self.assertIn("Zil Picture Viewer", notification)

    def test_without_notify_send_the_message_goes_to_standard_error(self):
        environment = dict(self.environment, PATH="/usr/bin:/bin")
        if any(os.access(os.path.join(folder, "notify-send"), os.X_OK) for folder in ["/usr/bin", "/bin"]):
            self.skipTest("notify-send is installed")
        result = subprocess.run([self.launcher], env=environment, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertIn("open: ", result.stderr)
        self.assertIn("scripts/run.sh", result.stderr)
        self.assertFalse(os.path.exists(self.notifications))


if __name__ == "__main__":
    unittest.main(verbosity=2)
