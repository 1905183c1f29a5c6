#!/usr/bin/env python3
"""Checks the layer rules that the link graph and the include lines must keep.

  check-layers.py includes SOURCE_DIR   Qt headers only inside the window layer;
                                        no private *Int.h from another folder
  check-layers.py links BIN_DIR         the server road needs no libQt6; the
                                        desktop's database layer no engine

Prints one line per violation and exits 1 when there is any."""
import os
import re
import subprocess
import sys

# Folders whose sources may include Qt headers (with their tests).
QT_FOLDERS = ["platform/ui/"]

# Link rules, a row each: the binaries, the library name prefixes none of
# them may need (directly or through another library), and what that means.
LINK_RULES = [
    # The server road runs without Qt.
    (["RelayServer", "SqlRelayFcgi", "libSqlRelay.so", "libSqlBridge.so", "libLocalSql.so",
      "libMxOperate.so", "libRemoteSql.so", "libMxNetServerRegOp.so"],
     ("libQt6",), "needs Qt"),
    # The desktop's database layer reaches the engines only through the gateway.
    (["libMqCwDB.so"], ("libLocalSql.", "libsqlite3.", "libpq."), "loads an engine"),
    # So does the payroll's.
    (["libMqGzDB.so"], ("libLocalSql.", "libsqlite3.", "libpq.", "libQt6"), "loads an engine or Qt"),
]


SOURCE_SUFFIXES = (".cpp", ".cc", ".c", ".h", ".hpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def tracked_sources(root):
    run = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("check-layers: %s is not a git checkout, the tracked files are unknown" % root)
    out = run.stdout.split("\n")
    return [f for f in out if f.endswith(SOURCE_SUFFIXES)]


def includes_of(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for lineno, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield lineno, m.group(1), m.group(2)


def owner_folder(path):
    """The folder a file belongs to: tests/ and its subfolders belong to the
    folder above them."""
    folder = os.path.dirname(path)
    parts = folder.split("/")
    if "tests" in parts:
        parts = parts[:parts.index("tests")]
    return "/".join(parts)


def check_includes(root):
    files = tracked_sources(root)
    private = {}
    for f in files:
        if f.endswith("Int.h"):
            private.setdefault(os.path.basename(f), set()).add(os.path.dirname(f))
    bad = []
    for f in files:
        qt_ok = any(f.startswith(d) for d in QT_FOLDERS)
        for lineno, opener, name in includes_of(root, f):
            if not qt_ok and opener == "<" and re.match(r"Q[A-Za-z]", name):
                bad.append("%s:%d: Qt header <%s> outside %s" % (f, lineno, name, ", ".join(QT_FOLDERS)))
            base = os.path.basename(name)
            if base in private:
                mine = owner_folder(f)
                if mine in private[base]:
                    continue
                bad.append("%s:%d: private header %s of %s included from %s" %
                           (f, lineno, base, " ".join(sorted(private[base])), mine))
    return bad


def needed(path):
    out = subprocess.run(["readelf", "-d", path], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def locate(lib, bin_dir):
    for d in (bin_dir, "/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib64", "/lib", "/usr/lib"):
        p = os.path.join(d, lib)
        if os.path.exists(p):
            return p
    return None


def forbidden_chain(path, bin_dir, prefixes):
    """The chain of NEEDED entries from path to the first library named with one
    of prefixes, or None."""
    seen = set()
    stack = [(path, [os.path.basename(path)])]
    while stack:
        p, chain = stack.pop()
        for lib in needed(p):
            if lib.startswith(prefixes):
                return chain + [lib]
            if lib in seen:
                continue
            seen.add(lib)
            found = locate(lib, bin_dir)
            if found:
                stack.append((found, chain + [lib]))
    return None


def check_links(bin_dir):
    bad = []
    for names, prefixes, meaning in LINK_RULES:
        for name in names:
            path = os.path.join(bin_dir, name)
            if not os.path.exists(path):
                bad.append("%s: not built" % path)
                continue
            chain = forbidden_chain(path, bin_dir, prefixes)
            if chain:
                bad.append("%s %s: %s" % (name, meaning, " -> ".join(chain)))
    return bad


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("includes", "links"):
        sys.exit(__doc__)
    bad = check_includes(sys.argv[2]) if sys.argv[1] == "includes" else check_links(sys.argv[2])
    for line in bad:
        print(line)
    if bad:
        print("%d layer violation(s)" % len(bad))
        return 1
    print("layers: %s ok" % sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
