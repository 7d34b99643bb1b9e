#!/usr/bin/env python3
"""What a run of the Windows tests left behind in the Wine prefix and in the viewer's build folder.

    prefix_audit.py snapshot PREFIX OUT.json [FOLDER...]    records drive_c, the registry and what the
                                                            folders hold (not their subfolders' contents)
    prefix_audit.py compare BEFORE.json AFTER.json          prints every difference; exit 1 for any not allowed

Take the snapshots while no wineserver runs on the prefix: only then are its registry files up to date.
Allowed: the viewer's two files (BookMark.ini, AlreadyUse.info) beside a ZilPictureViewer.exe and the values the
system keeps up to date by itself (SYSTEM_OWN). The options dialog writes for the current user only, and the tests
that press its OK put every key back: none of its keys is allowed, and nothing machine-wide ever was. The test runner's
own records (the Testing folder beside the executable) are left out.
"""
import json
import os
import re
import sys

VIEWER_FILES = {"bookmark.ini", "alreadyuse.info"}
VIEWER_EXE = "zilpictureviewer.exe"
# Values that the system keeps up to date by itself, whoever runs: (key, value names or None for any, why).
SYSTEM_OWN = [
    (
        r"machine\system\currentcontrolset\control\class\{4d36e968-e325-11ce-bfc1-08002be10318}\0000",
        ("DriverDateData",),
        "Wine's display driver, stamped on every start of the wineserver",
    ),
    (
        r"user\software\microsoft\windows\currentversion\explorer\comdlg32\lastvisitedmru",
        None,
        "the common Open dialog's record of the last folder per program",
    ),
    # The viewer runs with UTF-8 as its code page; Wine's font set-up, at the start of a program whose code pages
    # differ from the ones recorded, records them anew with the bitmap fonts that go with them. Windows writes
    # nothing for it.
    (
        r"user\software\wine\fonts",
        ("Codepages",),
        "Wine's font set-up, recording the code pages of the program started last",
    ),
    (
        r"machine\system\currentcontrolset\hardware profiles\current\software\fonts",
        ("FIXEDFON.FON", "FONTS.FON", "OEMFONT.FON"),
        "Wine's font set-up, the bitmap fonts of the code pages recorded",
    ),
]
# What the test runner writes beside the executable.
RUNNER_FOLDERS = ("Testing",)


def reg_entries(path, hive):
    """{key: sorted value lines} of one Wine registry file, without its time stamps."""
    keys = {}
    current = None
    pending = ""
    with open(path, encoding="utf-8", errors="surrogateescape") as handle:
        for raw in handle:
            line = pending + raw.rstrip("\n")
            pending = ""
            if line.endswith("\\") and current is not None and not line.startswith("["):
                pending = line[:-1]
                continue
            if line.startswith("["):
                name = line[1 : line.rindex("]")].replace("\\\\", "\\")
                current = hive + "\\" + name.lower()
                keys.setdefault(current, [])
            elif current is not None and line and not line.startswith("#") and not line.startswith(";"):
                keys[current].append(line)
    return {key: sorted(values) for key, values in keys.items()}


def files_under(root, recursive=True):
    """{relative path: [kind, size, mtime]} of everything below root, symbolic links not followed."""
    entries = {}
    for folder, dirs, files in os.walk(root):
        if not recursive and folder != root:
            break
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            kind = "link" if os.path.islink(path) else ("dir" if name in dirs else "file")
            size = info.st_size if kind == "file" else 0
            mtime = info.st_mtime_ns if kind == "file" else 0
            entries[os.path.relpath(path, root)] = [kind, size, mtime]
    return entries


def snapshot(prefix, out, folders):
    registry = {}
    for name, hive in (("system.reg", "machine"), ("user.reg", "user"), ("userdef.reg", "userdef")):
        path = os.path.join(prefix, name)
        if os.path.exists(path):
            registry.update(reg_entries(path, hive))
    data = {
        "drive_c": files_under(os.path.join(prefix, "drive_c")),
        "folders": {os.path.abspath(f): files_under(f, recursive=False) for f in folders},
        "registry": registry,
    }
    with open(out, "w", encoding="utf-8") as handle:
        json.dump(data, handle)


def changed_paths(before, after):
    for path in sorted(set(before) | set(after)):
        if path not in before:
            yield "added", path
        elif path not in after:
            yield "removed", path
        elif before[path] != after[path] and before[path][0] == "file":
            yield "changed", path


def viewer_file(files, path):
    """A file the viewer may write: one of its two, beside its executable."""
    folder, name = os.path.split(path)
    beside = os.path.join(folder, "ZilPictureViewer.exe")
    return name.lower() in VIEWER_FILES and any(p.lower() == beside.lower() for p in files)


def value_name(line):
    """The name of a registry file's value line: "@" for the default value."""
    if line.startswith("@"):
        return "@"
    match = re.match(r'"((?:[^"\\]|\\.)*)"=', line)
    return match.group(1) if match else line


def system_own(key, old, new):
    """Why the system itself made this change, or None."""
    changed = {value_name(v) for v in set(old or []) ^ set(new or [])}
    for own_key, own_names, why in SYSTEM_OWN:
        if key == own_key and old is not None and new is not None:
            if own_names is None or changed <= set(own_names):
                return why
    return None


def compare(before_path, after_path):
    with open(before_path, encoding="utf-8") as handle:
        before = json.load(handle)
    with open(after_path, encoding="utf-8") as handle:
        after = json.load(handle)
    findings = []
    allowed = []
    places = [("drive_c", before["drive_c"], after["drive_c"])]
    for folder in sorted(set(before["folders"]) | set(after["folders"])):
        places.append((folder, before["folders"].get(folder, {}), after["folders"].get(folder, {})))
    for place, old, new in places:
        for change, path in changed_paths(old, new):
            if place != "drive_c" and path.split(os.sep)[0] in RUNNER_FOLDERS:
                continue
            line = f"{change} file {place}/{path}"
            (allowed if viewer_file({**old, **new}, path) else findings).append(line)
    old, new = before["registry"], after["registry"]
    for key in sorted(set(old) | set(new)):
        if old.get(key) == new.get(key):
            continue
        change = "added" if key not in old else "removed" if key not in new else "changed"
        line = f"{change} key {key}"
        why = system_own(key, old.get(key), new.get(key))
        if why:
            allowed.append(f"{line} ({why})")
        else:
            findings.append(line)
    for line in allowed:
        print("allowed:", line)
    for line in findings:
        print("NOT ALLOWED:", line)
    print(f"prefix audit: {len(findings)} differences not allowed, {len(allowed)} allowed")
    return 1 if findings else 0


def main(argv):
    if len(argv) >= 4 and argv[1] == "snapshot":
        snapshot(argv[2], argv[3], argv[4:])
        return 0
    if len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
