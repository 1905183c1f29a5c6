#!/usr/bin/env python3
"""Writes the finance layer's record structs, table list and column
descriptors from findb/MqCwTables.def (one description per table).

Run from anywhere: scripts/gen-findb-tables.py. The outputs are checked in;
rerun after changing the description file."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FINDB = os.path.join(ROOT, "findb")

# description type -> (C type, descriptor kind, size in bytes)
TYPES = {
    "long": ("LONG", "FK_LONG", 4),
    "short": ("SHORT", "FK_SHORT", 2),
    "bool": ("SHORT", "FK_BOOL", 2),
    "byte": ("BYTE", "FK_BYTE", 1),
    "double": ("double", "FK_DOUBLE", 8),
    "date": ("DATE", "FK_DATE", 8),
    "money": ("CURRENCY", "FK_MONEY", 8),
    "float": ("float", "FK_FLOAT", 4),
}


def parse(path):
    tables = []
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "table":
                tables.append({"name": words[1], "key": ["lId"], "unique": [], "fields": []})
            elif words[0] in ("key", "unique"):
                tables[-1][words[0]] = words[1:]
            else:
                field, kind = words[0], words[1]
                rest = words[2:]
                size = None
                if kind == "char":
                    size = int(rest[0])
                    rest = rest[1:]
                elif kind not in TYPES:
                    sys.exit("%s:%d: unknown type %s" % (path, lineno, kind))
                column = field
                if rest[:1] == ["as"]:
                    column = rest[1]
                tables[-1]["fields"].append((field, kind, size, column))
    return tables


def record_name(table):
    return "_" + table + "Info"


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def records_header(tables):
    out = [
        "// Record structs of the finance data model: one field per column, in the",
        "// column order of the table. Written by scripts/gen-findb-tables.py from",
        "// MqCwTables.def; edit the description file, not this one.",
        "#pragma once",
        "",
        '#include "MxWinTypes.h"',
        '#include "OleCurrency.h"',
        '#include "OleDateTime.h"',
        "",
    ]
    for t in tables:
        out.append("struct %s {" % record_name(t["name"]))
        for field, kind, size, column in t["fields"]:
            if kind == "char":
                out.append("    char %s[%d];" % (field, size))
            else:
                out.append("    %s %s;" % (TYPES[kind][0], field))
        out.append("};")
        out.append("")
    return "\n".join(out)


def list_header(tables):
    out = [
        "// The tables of the finance data model in the order in which the layer",
        "// releases their buffers. Written by scripts/gen-findb-tables.py from",
        "// MqCwTables.def.",
        "#pragma once",
        "",
        "// X(T) for every table T.",
        "#define MQCW_TABLES(X) \\",
    ]
    for i, t in enumerate(tables):
        out.append("    X(%s)%s" % (t["name"], " \\" if i + 1 < len(tables) else ""))
    out += ["", "enum MqCwTableNo : int {"]
    out += ["    MQCW_TBL_%s = %d," % (t["name"], i) for i, t in enumerate(tables)]
    out += ["    MQCW_TABLE_COUNT = %d" % len(tables), "};", ""]
    return "\n".join(out)


def descriptors(tables):
    out = [
        "// Column descriptors of the finance tables, written by",
        "// scripts/gen-findb-tables.py from MqCwTables.def.",
        "#include <cstddef>",
        "",
        '#include "MqCwRecords.h"',
        '#include "MqCwSchema.h"',
        "",
        "namespace mqcw {",
        "namespace {",
        "",
    ]
    for t in tables:
        rec = record_name(t["name"])
        out.append("const FieldDesc k%s[] = {" % t["name"])
        for field, kind, size, column in t["fields"]:
            if kind == "char":
                fk, sz = "FK_TEXT", size
            else:
                fk, sz = TYPES[kind][1], TYPES[kind][2]
            out.append('    {"%s", "%s", %s, %d, offsetof(%s, %s)},' % (field, column, fk, sz, rec, field))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("extern const TableDesc g_tables[MQCW_TABLE_COUNT];")
    out.append("const TableDesc g_tables[MQCW_TABLE_COUNT] = {")
    for t in tables:
        rec = record_name(t["name"])
        out.append('    {"%s", k%s, %d, sizeof(%s), "%s", "%s"},' %
                   (t["name"], t["name"], len(t["fields"]), rec, ", ".join(t["key"]), ", ".join(t["unique"])))
    out.append("};")
    out.append("")
    out.append("}  // namespace mqcw")
    out.append("")
    return "\n".join(out)


def main():
    tables = parse(os.path.join(FINDB, "MqCwTables.def"))
    write(os.path.join(FINDB, "MqCwRecords.h"), records_header(tables))
    write(os.path.join(FINDB, "MqCwTableList.h"), list_header(tables))
    write(os.path.join(FINDB, "MqCwTables.cpp"), descriptors(tables))


if __name__ == "__main__":
    main()
