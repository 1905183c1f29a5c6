#!/usr/bin/env python3
"""Checks that each rule of the data code has one home: a line that writes
the rule again outside its home is refused with its file and line.

  check-rules.py SOURCE_DIR           checks the tracked sources
  check-rules.py --files ROOT F...    checks the named files below ROOT
  check-rules.py --planted            plants a violation of each pattern of
                                      each rule in a scratch tree and exits 0
                                      only when every one is refused with its
                                      file and line, and the near misses, the
                                      homes, the allow-list and tests are not

A rule is a row of RULES: what it refuses, the pattern that finds it, its
home (where the pattern belongs) and the allow-list of places that must stay
for a stated reason (a file, or a folder ending in "/"). Tests and benchmarks
keep their own independent oracles and are not checked. Prints one line per violation and exits 1 when there is
any."""
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".cpp", ".cc", ".c", ".h", ".hpp", ".inl")

# Rows: name, what the refused line does, the patterns, the home (paths that
# may write it), the allow-list {path: reason}.
RULES = [
    ("money-rounding",
     "rounds money to the cent outside the money type (use mx::CMoney::ToCent, mx::RoundCents)",
     [re.compile(r"\bRound\s*\([^;]*,\s*2\s*\)", re.I),                 # Round(v, 2), SQL's ROUND(x, 2)
      re.compile(r"\+\s*50\s*\)\s*/\s*100\b"),                         # (units + 50) / 100
      re.compile(r"\+\s*5000\s*\)\s*/\s*10000\b"),                     # (micro + 5000) / 10000
      re.compile(r"\b(?:l?l?round|l?l?rint|nearbyint)[fl]?\s*\([^;]*\*\s*100(\.0*)?\s*\)"),  # llround(v * 100)
      re.compile(r"\*\s*100(\.0*)?\s*[+-]\s*0\.5\b")],                  # v * 100 + 0.5
     ["platform/core/MxMoney.h", "platform/core/MxMoney.cpp"],
     {"ledger/MxCertific/posting/CertificPostRun.cpp":
          "the posting run's message amount; the posting run is being changed by another branch",
      "payroll/MxPayroll/tax/GzTaxOps.cpp": "a tax rate to two places, not money",
      "platform/sheet/view/SheetDialogs.cpp": "a sheet dialog's measure to two places, not money"}),
    ("book-tables",
     "reads the posted lines or the balance tables in SQL of its own (read them through mx::books::CBookData, "
     "base/books/BookData.h)",
     [re.compile(r'"[^"]*\b(?:FROM|JOIN|INTO|UPDATE)\s+(?:RegSub|AccSum|AssAcc)\b', re.I),
      # a table after others in a FROM list: FROM RegMain m, RegSub s
      re.compile(r'"[^"]*\bFROM\s+(?:\w+(?:\s+(?:AS\s+)?\w+)?\s*,\s*)+(?:RegSub|AccSum|AssAcc)\b', re.I)],
     ["base/books/BookData.cpp"],
     {# The write paths: they write these tables, inside their checked transactions.
      "ledger/MxCertific/posting/": "posting writes the lines and both balance tables",
      "ledger/opening/": "the openings write AccSum, AssAcc and the opening voucher",
      "acctset/MxAccManage/RollBackRun.cpp": "undoing a posting moves the lines back and rebuilds the balances",
      "base/newyear/CreateNextAccount.cpp": "the carry-forward writes the new year's balances and opening voucher",
      "auxledger/shared/clearing/ClearLines.cpp": "the clearing marks are written on RegSub",
      "payroll/MxPayroll/alloc/GzAlloc.cpp": "the wage allocation writes its vouchers",
      "sales/opening/": "the sales opening writes its posted voucher",
      "base/testsupport/BaseTestSupport.cpp": "the tests' account sets and their independent oracles",
      # Reads that stay.
      "assets/monthend/AssetsMonthClose.cpp": "the asset month end's check in its own transaction, reworked apart",
      "auxledger/shared/AuxLists.cpp": "which objects and handlers occur in the rows (lists, no figures)",
      "auxledger/shared/AuxQueryDlg.cpp": "whether a department has rows or lines (a count, no figures)",
      "auxledger/shared/clearing/AutoMatch.cpp": "the parties with lines in the order of their first line (no figures)",
      "base/core/InitComboFun.cpp": "the units without balance rows, for a picker (no figures)",
      "base/dialogs/TrialBalanceCheck.cpp": "the openings' trial balance as one SQL sum by class",
      "ledger/books/rangeprint/RangePrintDlg.cpp": "the range print's openings, a text handed through its seam",
      "report/SheetFuncs/VoucherFuncs.cpp": "the report functions' figures are the engines' sums, as the sheets show them"}),
    ("aux-letters",
     "spells an auxiliary kind by its sAssBook letter (use base/core/AuxKinds.h: AuxHasKind, AuxAccountsOfKinds, "
     "AuxAccountsText, AuxLeadsWithKinds)",
     # The letters are capitals as stored; a lower-case letter is a format's %s, not a kind.
     [re.compile(r"(?i:sAssBook\s+(?:NOT\s+)?LIKE)\s+'%?[A-Z]+%?'"),          # sAssBook LIKE '%D%', 'A%'
      re.compile(r"(?i:sAssBook)\s*(?:=|<>|!=)\s*'[A-Z]+'"),                   # sAssBook = 'A'
      re.compile(r"(?i:sAssBook\s+(?:NOT\s+)?IN)\s*\(\s*'[A-Z]+'"),            # sAssBook IN ('A', 'B')
      re.compile(r"\b(?:strchr|strstr|strpbrk|INSTR|instr)\s*\([^;]*[Aa]ssBook[^;]*,\s*"
                 r"(?:'[A-Z]+'|\\?\"[A-Z]+\\?\")\s*\)"),                        # strchr(p->sAssBook, 'D')
      re.compile(r"[Aa]ssBook[^;]*\.(?:[Ff]ind|FindOneOf)\s*\(\s*(?:'[A-Z]'|\"[A-Z]+\")\s*\)"),  # assBook.Find('C')
      re.compile(r"[Aa]ssBook\s*\[[^\]]*\]\s*(?:==|!=)\s*'[A-Z]'")],              # sAssBook[0] == 'D'
     ["base/core/AuxKinds.h", "base/core/AuxKinds.cpp"],
     {"auxledger/plans/PlanConditions.cpp": "exact stored letter texts in either order ('CD', 'DC')"}),
    ("bare-lock",
     "takes or releases a table lock outside the lock list (use CMqCwLocks, MqCwUnderRunLocks, CGzDBLock)",
     [re.compile(r"\bSQL(Un)?Lock\s*\("),                               # g_pDB->SQLLock(...)
      re.compile(r"\bGz(Un)?Lock\s*\("),                                 # g_pGzDB->GzLock(...)
      re.compile(r"(?:->|\.)\s*(?:Un)?Lock\s*\([^;]*,")],                  # the connection's pConn->Lock(t, 2, 1)
     ["findb/MqCwLocks.cpp", "findb/MqCwLocks.h"],
     {"findb/MqCwDBCore.h": "the finance object's lock call itself, which the lock list calls",
      "findb/MqCwDBCore.inl": "the finance object's lock call itself, which the lock list calls",
      "payroll/MqGzDB/MqGzDB.h": "the payroll object's lock members, kept for its callers' interface",
      "payroll/MqGzDB/MqGzDB.cpp": "the payroll object's lock members, kept for its callers' interface"}),
]


def is_checked(path):
    parts = path.split("/")
    return path.endswith(SOURCE_SUFFIXES) and "tests" not in parts and parts[0] != "bench"


def tracked_sources(root):
    run = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("check-rules: %s is not a git checkout, the tracked files are unknown" % root)
    return [f for f in run.stdout.split("\n") if is_checked(f)]


def strip_comment(line):
    """The code of a line without a // comment (strings are kept whole)."""
    out, quote, i = [], None, 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append(line[i:i + 2])
                i += 2
                continue
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        elif line.startswith("//", i):
            break
        out.append(c)
        i += 1
    return "".join(out)


def continued(before, code):
    """A string literal ended on the line before and continued on this one
    (as a long text is broken over lines), read as one literal; "" where the
    line does not continue one."""
    before, code = before.rstrip(), code.lstrip()
    if not (before.endswith('"') and code.startswith('"')):
        return ""
    return before[:-1] + code[1:]


def violations(root, files):
    for path in files:
        try:
            with open("%s/%s" % (root, path), encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
        except OSError:
            continue
        for name, what, patterns, home, allowed in RULES:
            if path in home or any(path == a or (a.endswith("/") and path.startswith(a)) for a in allowed):
                continue
            codes = [strip_comment(line) for line in lines]
            hits = [any(p.search(code) for p in patterns) for code in codes]
            for i, line in enumerate(lines):
                # A text broken over two lines is refused on the line that completes it.
                across = i > 0 and not hits[i - 1] and any(p.search(continued(codes[i - 1], codes[i])) for p in patterns)
                if hits[i] or across:
                    yield "%s:%d: [%s] %s: %s" % (path, i + 1, name, what, line.strip())


# Planted violations by rule, each must be refused: a line, or a text broken
# over lines (a tuple), refused on its last line. Every pattern has one.
PLANTED = {
    "money-rounding": ["    Round(v, 2);", "    a = (a + 50) / 100;", "    c = (micro + 5000) / 10000;",
                       "    return std::llround(v * 100);", "    n = static_cast<long long>(v * 100.0 + 0.5);",
                       '    sql = "SELECT ROUND(SUM(mMoney), 2) FROM Sums";', "    return std::lrint(v * 100);",
                       "    c = std::nearbyint(amount * 100.0);"],
    "book-tables": ['    sql = "SELECT SUM(s.mMoney) FROM RegSub s WHERE s.lCodeId = 7";',
                    '    sql = "SELECT mBegin FROM AccSum WHERE lCodeId = 7";',
                    '    q.Format("SELECT * FROM RegMain m JOIN RegSub s ON m.lTieId = s.lTieId");',
                    '    t.Exec("update AssAcc SET mBegin = 0");',
                    '    sql = "SELECT s.mMoney FROM RegMain m, RegSub s WHERE m.lTieId = s.lTieId";',
                    '    sql = "SELECT c.sCode FROM Code AS c, Dept d, AssAcc a WHERE a.lCodeId = c.lId";',
                    ('    sql = "SELECT SUM(mDebit) - SUM(mCredit) FROM "', '          "AccSum WHERE lCodeId = 7";')],
    "aux-letters": ['    const char* k = "sAssBook LIKE \'%D%\' AND lId > 0";',
                    '    sql += " AND sAssBook = \'A\'";',
                    "    if (std::strchr(acc->sAssBook, 'D'))",
                    "    if (m_strAssBook.Find('C') < 0)",
                    "    EnableDept(assBook.Find('C') >= 0);",
                    "    sql += \" AND c.sAssBook LIKE 'A%'\";",
                    "    sql += \" WHERE sAssBook NOT IN ('A', 'B')\";",
                    "    sql += \" AND INSTR(c.sAssBook, 'D') > 0\";",
                    "    if (std::strstr(acc->sAssBook, \"C\"))",
                    "    return assBook.FindOneOf(\"ABCD\") >= 0;",
                    "    if (acc.sAssBook[0] == 'R')",
                    ('    sql += " AND c.sAssBook "', "           \"LIKE '%D%'\";")],
    "bare-lock": ["    const bool held = g_pDB->SQLLock(\"Code\", 1, 1) != 0;", "    pDB->SQLUnLock(kTables, 2);",
                  "    if (!g_pGzDB->GzLock(\"GzDept\", 2, 1))", "    g_pGzDB->GzUnLock (\"GzDept\", 2);",
                  "    pConn->Lock(\"RegSub\", 2, 1);", "    db.UnLock(kTables, 2);"],
}

# Lines close to each rule that are no violation (another precision, a table
# of a longer name, a format's %s, one lock object's lock): none is refused.
NEAR_MISSES = {
    "money-rounding": ["    r = Round(rate, 4);", "    int c = a / 100;", '    sql = "SELECT ROUND(dAmount, 3) FROM T";'],
    "book-tables": ['    sql = "SELECT * FROM RegSubView";', '    sql = "SELECT lId FROM Code, Dept WHERE 1 = 0";',
                    '    sql = "SELECT RegSub.mMoney AS m";', '    sql = "SELECT a FROM "', '          "Code WHERE 1 = 0";'],
    "aux-letters": ["    sql.Format(\"sAssBook LIKE '%s'\", letters);", "    if (AuxHasKind(acc->sAssBook, EAuxKind::Dept))",
                    "    pos = name.Find('C');"],
    "bare-lock": ["    const CMqCwLocks locks(g_pDB, {{\"Code\", 1}});", "    std::unique_lock lock(m);", "    m_settings.Lock(engine);"],
}


def planted():
    import os
    import tempfile
    failures = []
    with tempfile.TemporaryDirectory() as root:
        files = []
        for name, entries in PLANTED.items():
            rule = [r for r in RULES if r[0] == name][0]
            path = "module/%s.cpp" % name
            os.makedirs(os.path.dirname("%s/%s" % (root, path)), exist_ok=True)
            first = entries[0] if isinstance(entries[0], str) else entries[0][0]
            body = ["// " + first.strip() + " in a comment is no violation", "int Clean(int a) { return a / 100; }"]
            body += NEAR_MISSES[name]
            wanted = []  # the line each entry is refused on
            for e in entries:
                body += [e] if isinstance(e, str) else list(e)
                wanted.append((len(body), e))
            with open("%s/%s" % (root, path), "w") as f:
                f.write("\n".join(body) + "\n")
            files.append(path)
            lines = [line for e in entries for line in ([e] if isinstance(e, str) else e)]
            # The same lines in the rule's home, an allowed file and a test are let be.
            # An allowed folder (ending in /) is planted in a file inside it.
            allowed = [a + "Planted.cpp" if a.endswith("/") else a for a in list(rule[4])[:1]]
            for other in rule[3][:1] + allowed + ["module/tests/%sTest.cpp" % name]:
                os.makedirs(os.path.dirname("%s/%s" % (root, other)), exist_ok=True)
                with open("%s/%s" % (root, other), "w") as f:
                    f.write("\n".join(lines) + "\n")
                if is_checked(other):
                    files.append(other)
            found = [v for v in violations(root, files) if v.startswith(path + ":")]
            for lineno, e in wanted:
                want = "%s:%d: [%s]" % (path, lineno, name)
                if not any(v.startswith(want) for v in found):
                    failures.append("not refused: %s %s" % (want, e if isinstance(e, str) else " ".join(e)))
            if len(found) != len(wanted):
                failures.append("%s: %d refusals for %d planted violations" % (name, len(found), len(wanted)))
            others = [v for v in violations(root, files) if not v.startswith("module/")]
            failures += ["refused in its home or allow-list: " + v for v in others]
            for v in found:
                print("refused as planted: " + v)
    for f in failures:
        print(f)
    print("check-rules --planted: %s" % ("FAILED" if failures else "every planted violation refused"))
    return 1 if failures else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--planted":
        return planted()
    if len(argv) >= 3 and argv[1] == "--files":
        root, files = argv[2], argv[3:]
    elif len(argv) == 2:
        root = argv[1]
        files = tracked_sources(root)
    else:
        sys.exit(__doc__)
    found = list(violations(root, files))
    for v in found:
        print(v)
    if found:
        print("check-rules: %d line(s) write a rule outside its home" % len(found))
        return 1
    print("check-rules: every rule in its home (%d files)" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
