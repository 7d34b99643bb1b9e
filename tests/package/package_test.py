#!/usr/bin/env python3
"""The portable zip as a user gets it: unpacked into a scratch folder, its contents checked.

    package_test.py ZIP

The executable must be the release build's, byte for byte; the guide and the licence notices must be there with
Windows line ends, each notice the copyright file of its Debian package unchanged but for the line ends."""

import hashlib
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RELEASE_EXE = os.path.join(ROOT, "build", "i686", "ZilPictureViewer.exe")
ZIP_PATH = None


def project_version():
    with open(os.path.join(ROOT, "build", "i686", "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_PROJECT_VERSION:STATIC="):
                return line.split("=", 1)[1].strip()
    raise AssertionError("no project version in the i686 build")


def dependency_sources():
    prefix = subprocess.run([os.path.join(ROOT, "scripts", "deps.sh"), "i686"], check=True, capture_output=True,
                            text=True).stdout.strip()
    return os.path.join(os.path.dirname(prefix), "src")


def sha256(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


class PortableZip(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.version = project_version()
        cls.folder = "ZilPictureViewer-%s-win32" % cls.version
        cls.scratch = tempfile.TemporaryDirectory()
        with zipfile.ZipFile(ZIP_PATH) as archive:
            cls.bad_entry = archive.testzip()
            cls.names = sorted(archive.namelist())
            archive.extractall(cls.scratch.name)
        cls.unpacked = os.path.join(cls.scratch.name, cls.folder)
        sources = dependency_sources()
        cls.notices = {
            "FreeImage.txt": os.path.join(sources, "freeimage", "debian", "copyright"),
            "libjpeg-turbo.txt": os.path.join(sources, "libjpeg-turbo", "debian", "copyright"),
            "libpng.txt": os.path.join(sources, "libpng1.6", "debian", "copyright"),
            "libtiff.txt": os.path.join(sources, "tiff", "debian", "copyright"),
            "lcms2.txt": os.path.join(sources, "lcms2", "debian", "copyright"),
            "CMYK-profile.txt": "/usr/share/doc/icc-profiles-free/copyright",
            "zlib.txt": "/usr/share/doc/libz-mingw-w64-dev/copyright",
            "mingw-w64.txt": "/usr/share/doc/mingw-w64-i686-dev/copyright",
            "gcc-runtime.txt": "/usr/share/doc/g++-mingw-w64-i686-posix/copyright",
        }

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def read(self, relative):
        with open(os.path.join(self.unpacked, relative), "rb") as data:
            return data.read()

    def assertWindowsText(self, relative, text):
        self.assertNotRegex(text, rb"(?<!\r)\n", relative + " has a line end without CR")
        self.assertNotIn(b"\r\r", text, relative + " has a doubled CR")

    def test_is_named_after_the_version_and_intact(self):
        self.assertEqual(os.path.basename(ZIP_PATH), self.folder + ".zip")
        self.assertIsNone(self.bad_entry)

    def test_holds_the_program_its_guide_and_the_notices_and_nothing_else(self):
        expected = [self.folder + "/ZilPictureViewer.exe", self.folder + "/ReadMe.txt",
                    self.folder + "/Remove associations.cmd"]
        expected += [self.folder + "/Licences/" + name for name in self.notices]
        self.assertEqual(self.names, sorted(expected))

    def test_executable_is_the_release_build(self):
        unpacked = os.path.join(self.unpacked, "ZilPictureViewer.exe")
        self.assertEqual(sha256(unpacked), sha256(RELEASE_EXE))
        exe = self.read("ZilPictureViewer.exe")
        self.assertEqual(exe[:2], b"MZ")
        header = struct.unpack_from("<I", exe, 0x3C)[0]
        self.assertEqual(exe[header:header + 4], b"PE\0\0")
        self.assertEqual(struct.unpack_from("<H", exe, header + 4)[0], 0x14C, "not a 32-bit x86 executable")
        # The version resource (UTF-16 texts) names the version of the zip's name.
        file_version = "FileVersion".encode("utf-16-le")
        self.assertRegex(exe, re.escape(file_version) + rb"(\0\0)+" + re.escape(self.version.encode("utf-16-le")))

    def test_guide_is_plain_windows_text_about_this_program(self):
        guide = self.read("ReadMe.txt")
        self.assertWindowsText("ReadMe.txt", guide)
        guide.decode("ascii")
        flat = b" ".join(guide.split())
        for fact in [b"ZilPictureViewer.exe", b"BookMark.ini", b"AlreadyUse.info", b"Option",
                     b"HKEY_CURRENT_USER\\Software\\Classes\\ZilPictureViewer.Picture",
                     b"HKEY_CURRENT_USER\\Software\\ZilPictureViewer", b"Remove associations.cmd",
                     b"FreeImage Public License", b"based in part on the work of the Independent JPEG Group"]:
            self.assertIn(fact, flat)
        for notice in self.notices:
            self.assertIn(notice.encode(), flat, "the guide does not name " + notice)

    def test_undo_file_is_the_sources_in_windows_text_and_touches_the_user_alone(self):
        undo = self.read("Remove associations.cmd")
        self.assertWindowsText("Remove associations.cmd", undo)
        with open(os.path.join(ROOT, "dialogs", "Remove associations.cmd"), "rb") as source:
            self.assertEqual(undo.replace(b"\r\n", b"\n"), source.read())
        undo.decode("ascii")
        for root in [b"HKEY_LOCAL_MACHINE", b"HKLM", b"HKEY_CLASSES_ROOT", b"HKCR"]:
            self.assertNotIn(root, undo)
        # Every reg command names a key of the current user.
        for line in undo.split(b"\r\n"):
            for command in re.findall(rb"\breg (?:delete|query|add) \"([^\"]*)", line):
                self.assertTrue(command.startswith(b"HKEY_CURRENT_USER\\") or command.startswith(b"%"), line)

    def test_each_notice_is_its_packages_copyright_file(self):
        for name, source in self.notices.items():
            with self.subTest(notice=name):
                notice = self.read("Licences/" + name)
                self.assertWindowsText(name, notice)
                with open(source, "rb") as original:
                    self.assertEqual(notice.replace(b"\r\n", b"\n"), original.read())
        self.assertIn(b"FreeImage Public License", self.read("Licences/FreeImage.txt"))
        self.assertIn(b"Independent JPEG Group", self.read("Licences/libjpeg-turbo.txt"))
        self.assertIn(b"Little CMS", self.read("Licences/lcms2.txt"))
        self.assertIn(b"FOGRA", self.read("Licences/CMYK-profile.txt"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    ZIP_PATH = os.path.abspath(sys.argv.pop())
    unittest.main(verbosity=2)
