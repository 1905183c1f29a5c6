#!/usr/bin/env python3
"""Writes the finance layer's record structs, table list and column
descriptors from findb/MqCwTables.def (one description per table), and the
payroll layer's from payroll/MqGzDB/MqGzTables.def (payroll mode).

The settings database's own tables (findb/MqCwSetTables.def) have no
records: their descriptors go to MqCwSetTables.cpp. The rights catalogue
(findb/MqCwRights.def) becomes the enum ERight (MqCwRights.h) and the
rights' names (MqCwRights.cpp).

Run from anywhere: scripts/gen-findb-tables.py. The outputs are checked in;
rerun after changing a description file. --def FILE, --set-def FILE and
--rights-def FILE read other descriptions, --out DIR writes the files there
(the check that the committed files are in step writes into a temporary
folder and compares).

A description is refused, with the line and a non-zero exit, when a record
table's first field is not lId (the record family finds the id there), or a
table's key or a unique constraint names a column the table does not have;
the rights catalogue when its numbers do not run 1, 2, ... without gaps, or
a right's name is no CamelCase identifier, is None (no right) or is taken
twice. A finance table marked "descriptor" has no record (its columns are
written by name; it goes to the list of described tables), and a long field
marked "identity" takes its value from the engine on insert (one per table;
not in payroll mode).

Payroll mode (--gz-def FILE, outputs MqGzRecords.h, MqGzTableList.h and
MqGzTables.cpp into --gz-out DIR, default payroll/MqGzDB, or --out when that
is given) reads the same description language with the payroll's own words:
"scoped" (the table leads with an lAccountId column the record does not
carry), "runtime" (a table the payroll makes at run time: no record, its
columns all listed), "record NAME" and "prefix NAME" (the record struct and
the method prefix where they are not _TInfo and T), and the field type
"flag" (a 32-bit BOOL kept in a SMALLINT column). It refuses, besides the
finance refusals, a scoped table that also lists lAccountId, a runtime table
that is scoped or names a record, and a table named twice."""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FINDB = os.path.join(ROOT, "findb")
GZDB = os.path.join(ROOT, "payroll", "MqGzDB")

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


def refuse(path, lineno, text):
    sys.exit("%s:%d: %s" % (path, lineno, text))


# Payroll mode: the finance types and the 32-bit BOOL flag.
GZ_TYPES = dict({k: v for k, v in TYPES.items() if k != "bool"}, flag=("BOOL", "GK_FLAG", 4))
GZ_KINDS = {"long": "GK_LONG", "short": "GK_SHORT", "byte": "GK_BYTE", "double": "GK_DOUBLE", "date": "GK_DATE",
            "money": "GK_MONEY", "float": "GK_FLOAT", "flag": "GK_FLAG"}


def check_payroll(path, t, names):
    """Refuses what the payroll's words make impossible; then the finance checks."""
    if t["name"] in names:
        refuse(path, t["line"], "table %s: the table is described twice" % t["name"])
    names.add(t["name"])
    if t["runtime"] and (t["scoped"] or t["record_given"]):
        refuse(path, t["line"], "table %s: a runtime table has no record and lists every column" % t["name"])
    if t["scoped"] and any(f[3] == "lAccountId" for f in t["fields"]):
        refuse(path, t["line"], "table %s: a scoped table leads with lAccountId without listing it" % t["name"])
    if t["key"] is None:
        t["key"] = [] if t["runtime"] else ["lAccountId", "lId"] if t["scoped"] else ["lId"]
    check(path, t, not t["runtime"], ["lAccountId"] if t["scoped"] else [])


def check(path, t, records, implicit=()):
    """Refuses a table the record family (or, without records, the DDL) cannot use."""
    records = records and not t.get("descriptor")
    if records and (not t["fields"] or t["fields"][0][0] != "lId" or t["fields"][0][1] != "long"):
        refuse(path, t["line"], "table %s: the first field must be lId long" % t["name"])
    if not t["fields"]:
        refuse(path, t["line"], "table %s: a table needs fields" % t["name"])
    columns = {f[3] for f in t["fields"]} | set(implicit)
    if sum(1 for f in t["fields"] if f[4]) > 1:
        refuse(path, t["line"], "table %s: at most one identity column" % t["name"])
    for what in ("key", "unique"):
        for col in t[what]:
            if col not in columns:
                refuse(path, t[what + "_line"], "table %s: %s names a missing column %s" % (t["name"], what, col))
    for cols, lineno in t.get("indexes", []):
        for col in cols:
            if index_column(col) not in columns:
                refuse(path, lineno, "table %s: index names a missing column %s" % (t["name"], col))


def index_column(term):
    """The column of an index term: COL, or COL:bytes (the column's value as bytes)."""
    return term[:-len(":bytes")] if term.endswith(":bytes") else term


def index_term(term):
    """An index term as SQL: a text column compared by its bytes is the expression (COL || '')."""
    return "(%s || '')" % index_column(term) if term.endswith(":bytes") else term


def indexes(t):
    """The table's secondary indexes as the descriptor holds them: column lists, "; "-separated."""
    return "; ".join(", ".join(index_term(c) for c in cols) for cols, _ in t.get("indexes", []))


def parse(path, records=True, payroll=False):
    tables = []
    names = set()
    types = GZ_TYPES if payroll else TYPES

    def done(t):
        if payroll:
            check_payroll(path, t, names)
        else:
            check(path, t, records)

    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "table":
                if len(words) < 2:
                    refuse(path, lineno, "a table needs a name")
                if words[2:] not in ([], [] if payroll else ["descriptor"]):
                    refuse(path, lineno, "a table line is: table NAME" + ("" if payroll else " [descriptor]"))
                if tables:
                    done(tables[-1])
                tables.append({"name": words[1], "key": None if payroll else ["lId"], "unique": [], "indexes": [],
                               "fields": [],
                               "line": lineno, "key_line": lineno, "unique_line": lineno, "scoped": False,
                               "runtime": False, "record": "_" + words[1] + "Info", "prefix": words[1],
                               "record_given": False, "descriptor": words[2:] == ["descriptor"]})
            elif not tables:
                refuse(path, lineno, "a field before the first table")
            elif payroll and words[0] in ("scoped", "runtime") and len(words) == 1:
                tables[-1][words[0]] = True
            elif payroll and words[0] in ("record", "prefix") and len(words) == 2:
                tables[-1][words[0]] = words[1]
                tables[-1]["record_given"] = True
            elif words[0] in ("key", "unique"):
                tables[-1][words[0]] = words[1:]
                tables[-1][words[0] + "_line"] = lineno
            elif words[0] == "index" and not payroll:
                if len(words) < 2:
                    refuse(path, lineno, "an index names its columns")
                tables[-1]["indexes"].append((words[1:], lineno))
            else:
                if len(words) < 2:
                    refuse(path, lineno, "a field needs a type")
                field, kind = words[0], words[1]
                rest = words[2:]
                size = None
                if kind == "char":
                    size = int(rest[0])
                    rest = rest[1:]
                elif kind not in types:
                    refuse(path, lineno, "unknown type %s" % kind)
                column = field
                if rest[:1] == ["as"]:
                    column = rest[1]
                    rest = rest[2:]
                identity = rest[:1] == ["identity"]
                if identity:
                    if payroll:
                        refuse(path, lineno, "a payroll table has no identity column")
                    if kind != "long":
                        refuse(path, lineno, "an identity column is a long")
                    rest = rest[1:]
                if rest:
                    refuse(path, lineno, "unknown words after the field: %s" % " ".join(rest))
                tables[-1]["fields"].append((field, kind, size, column, identity))
    if tables:
        done(tables[-1])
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
        for field, kind, size, column, _ in t["fields"]:
            if kind == "char":
                out.append("    char %s[%d];" % (field, size))
            else:
                out.append("    %s %s;" % (TYPES[kind][0], field))
        out.append("};")
        out.append("")
    return "\n".join(out)


def list_header(tables, desc_tables):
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
    out += ["// The tables described without records (mqcw::DescTable).", "enum MqCwDescTableNo : int {"]
    out += ["    MQCW_DESC_%s = %d," % (t["name"], i) for i, t in enumerate(desc_tables)]
    out += ["    MQCW_DESC_TABLE_COUNT = %d" % len(desc_tables), "};", ""]
    return "\n".join(out)


def field_line(kind, size, field, column, identity, offset):
    if kind == "char":
        fk, sz = "FK_TEXT", size
    else:
        fk, sz = TYPES[kind][1], TYPES[kind][2]
    return '    {"%s", "%s", %s, %d, %s, %s},' % (field, column, fk, sz, offset, "true" if identity else "false")


def descriptors(tables, desc_tables):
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
        for field, kind, size, column, identity in t["fields"]:
            out.append(field_line(kind, size, field, column, identity, "offsetof(%s, %s)" % (rec, field)))
        out.append("};")
        out.append("")
    for t in desc_tables:
        out.append("const FieldDesc k%s[] = {" % t["name"])
        for field, kind, size, column, identity in t["fields"]:
            out.append(field_line(kind, size, field, column, identity, "0"))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("extern const TableDesc g_tables[MQCW_TABLE_COUNT];")
    out.append("const TableDesc g_tables[MQCW_TABLE_COUNT] = {")
    for t in tables:
        rec = record_name(t["name"])
        out.append('    {"%s", k%s, %d, sizeof(%s), "%s", "%s", "%s"},' %
                   (t["name"], t["name"], len(t["fields"]), rec, ", ".join(t["key"]), ", ".join(t["unique"]),
                    indexes(t)))
    out.append("};")
    out.append("")
    out.append("// The tables without records (offsets and record sizes 0).")
    out.append("extern const TableDesc g_descTables[MQCW_DESC_TABLE_COUNT];")
    out.append("const TableDesc g_descTables[MQCW_DESC_TABLE_COUNT] = {")
    for t in desc_tables:
        out.append('    {"%s", k%s, %d, 0, "%s", "%s", "%s"},' %
                   (t["name"], t["name"], len(t["fields"]), ", ".join(t["key"]), ", ".join(t["unique"]),
                    indexes(t)))
    out.append("};")
    out.append("")
    out.append("}  // namespace mqcw")
    out.append("")
    return "\n".join(out)


def set_descriptors(tables):
    out = [
        "// Column descriptors of the settings database's own tables, written by",
        "// scripts/gen-findb-tables.py from MqCwSetTables.def. They have no",
        "// records: offsets and record sizes are 0.",
        '#include "MqCwSchema.h"',
        "",
        "namespace mqcw {",
        "namespace {",
        "",
    ]
    for t in tables:
        out.append("const FieldDesc kSet%s[] = {" % t["name"])
        for field, kind, size, column, identity in t["fields"]:
            out.append(field_line(kind, size, field, column, identity, "0"))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("extern const int g_setTableCount;")
    out.append("const int g_setTableCount = %d;" % len(tables))
    out.append("extern const TableDesc g_setTables[];")
    out.append("const TableDesc g_setTables[] = {")
    for t in tables:
        out.append('    {"%s", kSet%s, %d, 0, "%s", "%s", "%s"},' %
                   (t["name"], t["name"], len(t["fields"]), ", ".join(t["key"]), ", ".join(t["unique"]),
                    indexes(t)))
    out.append("};")
    out.append("")
    out.append("}  // namespace mqcw")
    out.append("")
    return "\n".join(out)


def parse_rights(path):
    """The rights as (number, name, text), in number order."""
    rights = []
    names = set()
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if len(words) != 3:
                refuse(path, lineno, "a right needs a number, a name and a text")
            number, name, text = words
            if not number.isdigit() or int(number) != len(rights) + 1:
                refuse(path, lineno, "right %s: numbers run 1, 2, ... without gaps" % number)
            if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", name):
                refuse(path, lineno, "right %s: %s is no CamelCase name" % (number, name))
            if name == "None":
                refuse(path, lineno, "right %s: None stands for no right" % number)
            if name in names:
                refuse(path, lineno, "right %s: the name %s is taken" % (number, name))
            if '"' in text or "\\" in text:
                refuse(path, lineno, "right %s: a text without quotes or backslashes" % number)
            names.add(name)
            rights.append((int(number), name, text))
    if not rights:
        refuse(path, 1, "the catalogue has no rights")
    return rights


def rights_header(rights):
    out = [
        "// The rights of the catalogue (zAuth) by name, with their fixed numbers:",
        "// right n is row n of zAuth and character n of an operator's rights text.",
        "// Written by scripts/gen-findb-tables.py from MqCwRights.def; edit the",
        "// description file, not this one.",
        "#pragma once",
        "",
        "enum class ERight : int {",
    ]
    items = [("None = 0,", "no right checked")] + [("%s = %d," % (name, n), text) for n, name, text in rights]
    width = max(len(code) for code, _ in items)
    out += ["    %s  // %s" % (code.ljust(width), text) for code, text in items]
    out += [
        "};",
        "",
        "namespace mqcw {",
        "",
        "// Number of rights of the catalogue.",
        "inline constexpr int kRightCount = %d;" % len(rights),
        "",
        "// The right's number (0 for ERight::None).",
        "constexpr int RightNumber(ERight right) { return static_cast<int>(right); }",
        "",
        "// The name of right n (1..kRightCount) as zAuth holds it; \"\" outside.",
        "const char* RightName(int n);",
        "",
        "}  // namespace mqcw",
        "",
    ]
    return "\n".join(out)


def rights_names(rights):
    out = [
        "// The names of the rights catalogue, written by scripts/gen-findb-tables.py",
        "// from MqCwRights.def.",
        '#include "MqCwRights.h"',
        "",
        "namespace mqcw {",
        "namespace {",
        "",
        "const char* const kRightNames[kRightCount] = {",
    ]
    out += ['    "%s",' % text for _, _, text in rights]
    out += [
        "};",
        "",
        "}  // namespace",
        "",
        'const char* RightName(int n) { return n >= 1 && n <= kRightCount ? kRightNames[n - 1] : ""; }',
        "",
        "}  // namespace mqcw",
        "",
    ]
    return "\n".join(out)


def gz_order(tables):
    """Tables with records first, then the run-time ones, each in file order."""
    return [t for t in tables if not t["runtime"]] + [t for t in tables if t["runtime"]]


def gz_records_header(tables):
    out = [
        "// Record structs of the payroll tables: one field per column after the",
        "// leading lAccountId of a scoped table, in column order, in the natural",
        "// layout of their members. Written by scripts/gen-findb-tables.py from",
        "// MqGzTables.def; edit the description file, not this one.",
        "#pragma once",
        "",
        '#include "MxWinTypes.h"',
        '#include "OleCurrency.h"',
        '#include "OleDateTime.h"',
        "",
    ]
    for t in tables:
        if t["runtime"]:
            continue
        out.append("struct %s {" % t["record"])
        for field, kind, size, column, _ in t["fields"]:
            if kind == "char":
                out.append("    char %s[%d];" % (field, size))
            else:
                out.append("    %s %s;" % (GZ_TYPES[kind][0], field))
        out.append("};")
        out.append("")
    return "\n".join(out)


def gz_list_header(tables):
    records = [t for t in tables if not t["runtime"]]
    out = [
        "// The payroll tables: those with records (typed access), then those the",
        "// payroll makes at run time. Written by scripts/gen-findb-tables.py from",
        "// MqGzTables.def.",
        "#pragma once",
        "",
        "// X(T, R, P) for every table T with a record: its record struct R and the",
        "// prefix P of its typed operations (P_GetInfo, P_AddNew, P_Edit, P_Delete).",
        "#define MQGZ_RECORD_TABLES(X) \\",
    ]
    for i, t in enumerate(records):
        out.append("    X(%s, %s, %s)%s" % (t["name"], t["record"], t["prefix"], " \\" if i + 1 < len(records) else ""))
    out += ["", "enum MqGzTableNo : int {"]
    out += ["    MQGZ_TBL_%s = %d," % (t["name"], i) for i, t in enumerate(tables)]
    out += ["    MQGZ_RECORD_TABLE_COUNT = %d," % len(records), "    MQGZ_TABLE_COUNT = %d" % len(tables), "};", ""]
    return "\n".join(out)


def gz_descriptors(tables):
    out = [
        "// Column descriptors of the payroll tables, written by",
        "// scripts/gen-findb-tables.py from MqGzTables.def. Tables made at run",
        "// time have no records: their offsets and record sizes are 0.",
        "#include <cstddef>",
        "",
        '#include "MqGzRecords.h"',
        '#include "MqGzSchema.h"',
        "",
        "namespace mqgz {",
        "namespace {",
        "",
    ]
    for t in tables:
        out.append("const GzFieldDesc k%s[] = {" % t["name"])
        for field, kind, size, column, _ in t["fields"]:
            if kind == "char":
                gk, sz = "GK_TEXT", size
            else:
                gk, sz = GZ_KINDS[kind], GZ_TYPES[kind][2]
            offset = "0" if t["runtime"] else "offsetof(%s, %s)" % (t["record"], field)
            out.append('    {"%s", "%s", %s, %d, %s},' % (field, column, gk, sz, offset))
        out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("extern const GzTableDesc g_gzTables[MQGZ_TABLE_COUNT];")
    out.append("const GzTableDesc g_gzTables[MQGZ_TABLE_COUNT] = {")
    for t in tables:
        size = "0" if t["runtime"] else "sizeof(%s)" % t["record"]
        out.append('    {"%s", k%s, %d, %s, %s, %s, "%s"},' %
                   (t["name"], t["name"], len(t["fields"]), size, "true" if t["scoped"] else "false",
                    "true" if t["runtime"] else "false", ", ".join(t["key"])))
    out.append("};")
    out.append("")
    out.append("}  // namespace mqgz")
    out.append("")
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description="Writes the finance and payroll records from their descriptions.")
    ap.add_argument("--def", dest="deffile", default=os.path.join(FINDB, "MqCwTables.def"))
    ap.add_argument("--set-def", dest="setdef", default=os.path.join(FINDB, "MqCwSetTables.def"))
    ap.add_argument("--rights-def", dest="rightsdef", default=os.path.join(FINDB, "MqCwRights.def"))
    ap.add_argument("--gz-def", dest="gzdef", default=os.path.join(GZDB, "MqGzTables.def"))
    ap.add_argument("--out", default=None)
    ap.add_argument("--gz-out", dest="gzout", default=None)
    args = ap.parse_args()
    gz_out = args.gzout or args.out or GZDB
    args.out = args.out or FINDB
    all_tables = parse(args.deffile)
    tables = [t for t in all_tables if not t["descriptor"]]
    desc_tables = [t for t in all_tables if t["descriptor"]]
    set_tables = parse(args.setdef, records=False)
    rights = parse_rights(args.rightsdef)
    gz_tables = gz_order(parse(args.gzdef, payroll=True))
    os.makedirs(args.out, exist_ok=True)
    os.makedirs(gz_out, exist_ok=True)
    write(os.path.join(gz_out, "MqGzRecords.h"), gz_records_header(gz_tables))
    write(os.path.join(gz_out, "MqGzTableList.h"), gz_list_header(gz_tables))
    write(os.path.join(gz_out, "MqGzTables.cpp"), gz_descriptors(gz_tables))
    write(os.path.join(args.out, "MqCwRights.h"), rights_header(rights))
    write(os.path.join(args.out, "MqCwRights.cpp"), rights_names(rights))
    write(os.path.join(args.out, "MqCwSetTables.cpp"), set_descriptors(set_tables))
    write(os.path.join(args.out, "MqCwRecords.h"), records_header(tables))
    write(os.path.join(args.out, "MqCwTableList.h"), list_header(tables, desc_tables))
    write(os.path.join(args.out, "MqCwTables.cpp"), descriptors(tables, desc_tables))


if __name__ == "__main__":
    main()
