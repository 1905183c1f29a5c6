#!/usr/bin/env python3
"""Checks that each rule of the data code has one home: a line that writes
the rule again outside its home is refused with its file and line.

  check-rules.py SOURCE_DIR           checks the tracked sources
  check-rules.py --files ROOT F...    checks the named files below ROOT
  check-rules.py --planted            plants each case of check-rules-cases.txt
                                      (real second homes and new ones) in a
                                      scratch tree and exits 0 only when every
                                      one is refused in its own lines, and the
                                      near misses, the homes, the allow-lists
                                      and tests are not

A rule is a row of RULES, keyed on the call or text every second home must
write: what it refuses, the patterns that find it, where they look (the code,
or the text of the string literals: SQL), its home (the files that may write
it) and the allow-list of files that must stay, each with its one-line reason.
Entries are files, never folders, so a new file in an allowed folder is
checked; an entry whose file is gone or no longer writes the rule is refused
too, so the list only shrinks. Tests and benchmarks keep their own independent
oracles and are not checked. Prints one line per violation and exits 1 when
there is any."""
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".cpp", ".cc", ".c", ".h", ".hpp", ".inl")

# Rows: name, what the refused line does, the patterns, where they look
# ("code": the line without its comment; "text": the text of its string
# literals, the SQL), the home (files that may write it), the allow-list
# {file: reason}.
CODE, TEXT = "code", "text"

RULES = [
    ("money-rounding",
     "rounds money to the cent outside the money type (use mx::CMoney::ToCent, mx::RoundCents)",
     [re.compile(r"\bRound\s*\([^;]*,\s*2\s*\)", re.I),                 # Round(v, 2), SQL's ROUND(x, 2)
      re.compile(r"\+\s*50\s*\)\s*/\s*100\b"),                         # (units + 50) / 100
      re.compile(r"\+\s*5000\s*\)\s*/\s*10000\b"),                     # (micro + 5000) / 10000
      re.compile(r"\b(?:l?l?round|l?l?rint|nearbyint)[fl]?\s*\([^;]*\*\s*100(\.0*)?\s*\)"),  # llround(v * 100)
      re.compile(r"\*\s*100(\.0*)?\s*[+-]\s*0\.5\b")],                  # v * 100 + 0.5
     CODE,
     ["platform/core/MxMoney.h", "platform/core/MxMoney.cpp"],
     {"ledger/MxCertific/posting/CertificPostRun.cpp": "the posting run's message amount, rounded in its SQL",
      "payroll/MxPayroll/tax/GzTaxOps.cpp": "a tax rate to two places, not money",
      "platform/sheet/view/SheetDialogs.cpp": "a sheet dialog's measure to two places, not money"}),
    ("book-tables",
     "reads the posted lines or the balance tables in SQL of its own (read them through mx::books::CBookData, "
     "base/books/BookData.h)",
     [re.compile(r'"[^"]*\b(?:FROM|JOIN|INTO|UPDATE)\s+(?:RegSub|AccSum|AssAcc)\b', re.I),
      # a table after others in a FROM list: FROM RegMain m, RegSub s
      re.compile(r'"[^"]*\bFROM\s+(?:\w+(?:\s+(?:AS\s+)?\w+)?\s*,\s*)+(?:RegSub|AccSum|AssAcc)\b', re.I)],
     CODE,
     ["base/books/BookData.cpp"],
     {# The write paths: they write these tables, inside their checked transactions.
      "ledger/MxCertific/posting/BankTakeOver.cpp": "the posting run's bank take-over, inside its checked transaction",
      "ledger/MxCertific/posting/CertificPostRun.cpp": "posting writes the lines and both balance tables",
      "ledger/opening/AssBeginListDlg.cpp": "the opening voucher's lines, which the openings write",
      "ledger/opening/AssBeginTotals.cpp": "the openings write AccSum and AssAcc",
      "ledger/opening/AssBeginWrite.cpp": "the openings write the opening voucher's lines",
      "ledger/opening/BegleftBalance.cpp": "the carried opening rewrites AccSum",
      "ledger/opening/BegleftInputDlg.cpp": "whether any balance row exists before the openings are typed",
      "ledger/opening/BegleftSheet.cpp": "the openings' own input sheet over AccSum, which they write",
      "ledger/opening/BegleftStore.cpp": "the openings write AccSum and AssAcc in their checked transaction",
      "acctset/MxAccManage/RollBackRun.cpp": "undoing a posting moves the lines back and rebuilds the balances",
      "base/newyear/CreateNextAccount.cpp": "the carry-forward writes the new year's balances and opening voucher",
      "auxledger/shared/clearing/ClearLines.cpp": "the clearing marks are written on RegSub",
      "payroll/MxPayroll/alloc/GzAlloc.cpp": "the wage allocation writes its vouchers",
      "sales/opening/SellBegleftDlg.cpp": "the sales opening's list of the opening lines it wrote",
      "sales/opening/SellOpening.cpp": "the sales opening writes its posted voucher",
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
    ("book-records",
     "reads the posted lines or the balance tables through their record calls (read them through "
     "mx::books::CBookData: Sums, AuxSums, Lines, LineSums)",
     [re.compile(r"\b(?:AccSum|AssAcc|RegSub)_GetInfo\b")],              # g_pDB->AccSum_GetInfo(...), &CMqCwDB::RegSub_GetInfo
     CODE,
     ["base/books/BookData.cpp"],
     {"base/core/InitComboFun.cpp": "the units without balance rows, for a picker (no figures)",
      "ledger/MxCertific/entry/MakeoddGenerate.cpp": "a posted voucher's lines copied whole into a new voucher",
      "ledger/MxCertific/model/MakeCertificNav.cpp": "a posted voucher's lines shown whole in the voucher window",
      "ledger/opening/AssBeginListDlg.cpp": "the opening voucher's lines, which the openings write",
      "ledger/opening/AssBeginRecDlg.cpp": "the opening voucher's line, which the openings write",
      "ledger/opening/AssBeginTotals.cpp": "the openings' own balance rows, read in the write that changes them",
      "ledger/opening/AssBeginWrite.cpp": "the opening voucher's line, read in the write that changes it",
      "ledger/opening/BegleftBalance.cpp": "the last period's balance rows the carried opening is written from"}),
    ("voided-vouchers",
     "writes the voided-voucher rule in SQL of its own (use mx::books::CBookData::NotVoided or MovementHeader, "
     "or read the lines through CBookData)",
     [re.compile(r"\bbyFlag\s*=\s*0(?![\d.])", re.I),                      # m.byFlag = 0
      re.compile(r"\bbyFlag\s+IN\s*\(\s*0\s*\)", re.I),                    # byFlag IN (0)
      re.compile(r"\bCOALESCE\s*\(\s*(?:\w+\.)?byFlag\s*,\s*0\s*\)\s*=\s*0(?![\d.])", re.I)],
     TEXT,
     ["base/books/BookData.cpp"],
     {# Another meaning of byFlag: a line's or a statement's own mark.
      "auxledger/shared/clearing/Aging.cpp": "a line's clearing mark (RegSub.byFlag), not the voucher's void",
      "auxledger/shared/clearing/AutoMatch.cpp": "a line's clearing mark (RegSub.byFlag), not the voucher's void",
      "auxledger/shared/clearing/ClearLines.cpp": "the clearing marks written on RegSub, not the voucher's void",
      "ledger/cashier/recon/ReconRecords.cpp": "a statement row's reconciliation mark, not a voucher's void",
      "ledger/cashier/recon/ReconStore.cpp": "a statement row's reconciliation mark, not a voucher's void",
      # The rule itself, where the book layer's texts do not fit.
      "base/newyear/CreateNextAccount.cpp": "the carry-forward keeps lines whose header is gone (a LEFT JOIN)",
      "base/testsupport/BaseTestSupport.cpp": "the tests' independent oracles",
      "ledger/MxCertific/posting/BankTakeOver.cpp": "the posting run's bank take-over, inside its checked transaction",
      "ledger/MxCertific/posting/PostingReport.cpp": "the posting report over the lines about to be posted"}),
    ("raw-query",
     "calls the raw query buffer outside the query reader (use findb/MqCwQuery.h: MqCwQueryRows, MqCwQueryRow, "
     "MqCwQueryColumn, MqCwQueryNumber, MqCwQueryText)",
     [re.compile(r"\bQRY(?:GetData|GetDataWithTitle|GetLineData|ReleaseBuffer)\b")],  # g_pDB->QRYGetData(sql, cells, ...)
     CODE,
     ["findb/MqCwQuery.h", "findb/MqCwQuery.cpp"],
     {"findb/MqCwDBCore.h": "the finance object's query calls themselves, which the reader calls",
      "findb/MqCwDBCore.inl": "the finance object's query calls themselves, which the reader calls",
      "base/books/BookData.cpp": "the book layer's cell reader (CCells), behind its rows-read seam",
      "acctset/AccountSetManager/AccountBackup.cpp": "reads typed VARIANT cells, which the query reader does not give",
      "base/util/ReportGlue.cpp": "reads typed VARIANT cells and titles, which the query reader does not give",
      "shell/desktop/ErpStartup.cpp": "reads in the settings database it selects first, before the set is open",
      "base/newyear/NextYearData.cpp": "copies rows whole with their NULL cells apart from empty texts, which the "
                                       "query reader does not tell apart",
      "base/print/ListPrint.cpp": "releases the catalogue's table names (QRYGetTableInfo), which the query reader "
                                  "does not read",
      "ledger/books/rangeprint/RangePrintDlg.cpp": "hands the openings' cell buffer whole to the print run's request "
                                                   "(ppOpening), which reads it in place"}),
    ("book-formats",
     "names a book format by its own text or numbers the formats again (use findb/MqCwBookFormats.h: BookFormat, "
     "BookFormatName, FindBookFormat, kBookFormats; the analyses' order kAnalyseFormats in base/dialogs/BookKinds.h)",
     [re.compile(r"[\"'](?:数量金额式|外币金额式|数量外币式|金额式)[\"']")],  # {"金额式", "外币金额式"}, sBookType = '金额式'
     CODE,
     ["findb/MqCwBookFormats.h"],
     {}),
    ("money-to-double",
     "turns ten-thousandths into a double by hand (use mx::CMoney::FromUnits(n).ToDouble() or "
     "mx::CMoney::Of(cy).ToDouble())",
     [re.compile(r"/\s*10000\.\d*"),                                       # units / 10000.0
      re.compile(r"/\s*1e4\b", re.I),                                      # units / 1e4
      re.compile(r"\*\s*0?\.0001\b")],                                     # units * 0.0001
     CODE,
     ["platform/core/MxMoney.cpp", "platform/core/MxMoney.h", "platform/core/OleCurrency.cpp",
      "platform/core/OleCurrency.h"],
     {"ledger/MxCertific/posting/CertificPostRun.cpp": "SQL that rounds a stored amount to 4 places in the engine"}),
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
     CODE,
     ["base/core/AuxKinds.h", "base/core/AuxKinds.cpp"],
     {"auxledger/plans/PlanConditions.cpp": "exact stored letter texts in either order ('CD', 'DC')"}),
    ("bare-lock",
     "takes or releases a table lock outside the lock list (use CMqCwLocks, MqCwUnderRunLocks, CGzDBLock)",
     [re.compile(r"\bSQL(Un)?Lock\s*\("),                               # g_pDB->SQLLock(...)
      re.compile(r"\bGz(Un)?Lock\s*\("),                                 # g_pGzDB->GzLock(...)
      re.compile(r"(?:->|\.)\s*(?:Un)?Lock\s*\([^;]*,")],                  # the connection's pConn->Lock(t, 2, 1)
     CODE,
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


def literal_text(code):
    """The text of a line's string literals, joined by a blank: what a line
    of SQL built from pieces says ("" where it has none)."""
    out, i = [], 0
    while i < len(code):
        c = code[i]
        if c == "'":  # a character literal: skip it
            end = code.find("'", i + 2 if code.startswith("\\", i + 1) else i + 1)
            i = len(code) if end < 0 else end + 1
            continue
        if c == '"':
            j, piece = i + 1, []
            while j < len(code) and code[j] != '"':
                piece.append(code[j:j + 2] if code[j] == "\\" else code[j])
                j += 2 if code[j] == "\\" else 1
            out.append("".join(piece))
            i = j + 1
            continue
        i += 1
    return " ".join(out)


def continued(before, code):
    """A string literal ended on the line before and continued on this one
    (as a long text is broken over lines), read as one literal; "" where the
    line does not continue one."""
    before, code = before.rstrip(), code.lstrip()
    if not (before.endswith('"') and code.startswith('"')):
        return ""
    return before[:-1] + code[1:]


def exempt(path, home, allowed):
    return path in home or path in allowed


def violations(root, files):
    for path in files:
        try:
            with open("%s/%s" % (root, path), encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
        except OSError:
            continue
        codes = [strip_comment(line) for line in lines]
        texts = None
        for name, what, patterns, scope, home, allowed in RULES:
            if exempt(path, home, allowed):
                continue
            if scope == TEXT:
                texts = texts if texts is not None else [literal_text(c) for c in codes]
                seen = texts
                join = lambda i: seen[i - 1] + seen[i] if codes[i - 1].rstrip().endswith('"') else ""
            else:
                seen = codes
                join = lambda i: continued(codes[i - 1], codes[i])
            hits = [any(p.search(t) for p in patterns) for t in seen]
            for i, line in enumerate(lines):
                # A text broken over two lines is refused on the line that completes it.
                across = i > 0 and not hits[i - 1] and any(p.search(join(i)) for p in patterns)
                if hits[i] or across:
                    yield "%s:%d: [%s] %s: %s" % (path, i + 1, name, what, line.strip())


def allow_list_faults(root, files):
    """Entries of the homes and allow-lists that are folders, name no tracked
    file, or name a file that no longer writes the rule (the list only
    shrinks)."""
    tracked = set(files)
    for name, what, patterns, scope, home, allowed in RULES:
        for entry in list(home) + list(allowed):
            if entry.endswith("/"):
                yield "[%s] allow-list entry %s is a folder; name its files" % (name, entry)
            elif entry not in tracked:
                yield "[%s] allow-list entry %s names no tracked source" % (name, entry)
        saved = RULES[:]
        for entry in allowed:
            if entry not in tracked:
                continue
            row = (name, what, patterns, scope, home, {})
            RULES[:] = [row]
            try:
                if not any(True for _ in violations(root, [entry])):
                    yield "[%s] allow-list entry %s no longer writes the rule; remove it" % (name, entry)
            finally:
                RULES[:] = saved


CASES = "check-rules-cases.txt"  # beside this script


def read_cases(path):
    """The cases of the file: (kind "refuse" or "near", rule, origin, lines)."""
    cases = []
    with open(path, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.startswith("== "):
                kind, rule, origin = (line[3:].split(" ", 2) + [""])[:3]
                cases.append((kind, rule, origin, []))
            elif cases and not line.startswith("## "):
                cases[-1][3].append(line)
    for _, _, _, lines in cases:
        while lines and not lines[-1].strip():
            lines.pop()
    return cases


def planted():
    import os
    import tempfile
    cases = read_cases(os.path.join(os.path.dirname(os.path.abspath(__file__)), CASES))
    names = [r[0] for r in RULES]
    failures = ["unknown rule or kind: == %s %s %s" % (k, r, o) for k, r, o, _ in cases
                if r not in names or k not in ("refuse", "near")]
    refused = {}

    def plant(root, path, lines):
        os.makedirs(os.path.dirname("%s/%s" % (root, path)), exist_ok=True)
        with open("%s/%s" % (root, path), "w") as f:
            f.write("\n".join(lines) + "\n")

    # Each case in a file of its own: a refused case is refused under its
    # rule in its own lines (after the one comment line before it).
    with tempfile.TemporaryDirectory() as root:
        for n, (kind, rule, origin, lines) in enumerate(cases):
            path = "module/%s/Case%d.cpp" % (rule, n)
            plant(root, path, ["// %s case: %s" % (kind, origin)] + lines)
            found = list(violations(root, [path]))
            mine = [v for v in found if "] " in v and v.split(": [", 1)[1].startswith(rule + "]")]
            if kind == "refuse":
                if not mine:
                    failures.append("not refused: [%s] %s" % (rule, origin))
                refused[rule] = refused.get(rule, 0) + 1
                for v in mine:
                    print("refused as planted (%s): %s" % (origin, v))
            elif kind == "near" and found:
                failures += ["a near miss refused: " + v for v in found]
    # The same lines in a comment, in the rule's home, in an allowed file and
    # in a test are let be by that rule.
    for name, what, patterns, scope, home, allowed in RULES:
        lines = [l for k, r, _, ls in cases if k == "refuse" and r == name for l in ls]
        if not refused.get(name):
            failures.append("[%s] has no planted case" % name)
            continue
        with tempfile.TemporaryDirectory() as root:
            files = []
            for other in home[:1] + list(allowed)[:1] + ["module/tests/%sTest.cpp" % name]:
                plant(root, other, lines)
                files.append(other)
            plant(root, "module/%s/Commented.cpp" % name, ["// " + l for l in lines])
            files.append("module/%s/Commented.cpp" % name)
            files = [f for f in files if is_checked(f)]
            failures += ["refused in a comment, its home or allow-list: " + v for v in violations(root, files)
                         if v.split(": [", 1)[1].startswith(name + "]")]
    for f in failures:
        print(f)
    print("check-rules --planted: %s" % ("FAILED" if failures else "every planted case refused (%s), no near miss"
                                          % ", ".join("%s %d" % (r, refused.get(r, 0)) for r in names)))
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
    if len(argv) == 2:
        found += list(allow_list_faults(root, files))
    for v in found:
        print(v)
    if found:
        print("check-rules: %d line(s) write a rule outside its home" % len(found))
        return 1
    print("check-rules: every rule in its home (%d files)" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
