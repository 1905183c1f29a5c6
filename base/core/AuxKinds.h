// The auxiliary-accounting kinds (辅助核算) as one table: for person, unit,
// department, project, journal and bank the letter an account's sAssBook
// carries, the key columns in AssAcc and the voucher lines, the names and the
// picker; beside it the seven auxiliary books an account can keep, as sets of
// kinds. Module tables key their rows by these instead of spelling letters.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>

#include "CString.h"
#include "MqCwRecords.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "MxWinTypes.h"

class CWnd;

// The kinds in the order of their letters in sAssBook (A B C D R E), the
// order in which every written letter text lists them.
enum class EAuxKind : int { Person,
                            Unit,
                            Dept,
                            Project,
                            Journal,
                            Bank };
constexpr int kAuxKindCount = 6;

// A set of kinds: an account's auxiliary book, or the kinds a module row is
// about.
class CAuxKindSet
{
public:
    constexpr CAuxKindSet() = default;
    constexpr CAuxKindSet(std::initializer_list<EAuxKind> kinds)
    {
        for (EAuxKind k : kinds)
            m_nBits |= Bit(k);
    }
    constexpr bool Has(EAuxKind k) const { return (m_nBits & Bit(k)) != 0; }
    constexpr bool Empty() const { return m_nBits == 0; }
    constexpr CAuxKindSet operator|(CAuxKindSet o) const { return FromBits(m_nBits | o.m_nBits); }
    constexpr CAuxKindSet operator&(CAuxKindSet o) const { return FromBits(m_nBits & o.m_nBits); }
    constexpr bool operator==(const CAuxKindSet&) const = default;

private:
    static constexpr unsigned Bit(EAuxKind k) { return 1u << static_cast<int>(k); }
    static constexpr CAuxKindSet FromBits(unsigned bits)
    {
        CAuxKindSet s;
        s.m_nBits = bits;
        return s;
    }
    unsigned m_nBits = 0;
};

// What a kind's picker is given, and what it hands back after IDOK.
struct CAuxPickRequest
{
    CWnd* pParent = nullptr;
    CString strClass;  // project: the class whose items are offered
    RECT rcAnchor{};   // bank: the screen rectangle the list drops from
};
struct CAuxPicked
{
    CString strText;      // the name picked (bank: the settlement kind's code)
    CString strDeptName;  // person: the person's department
};
// Runs the kind's pick dialog of the base module modally; TRUE when the
// user picked something.
using AuxPicker = BOOL (*)(const CAuxPickRequest& request, CAuxPicked& picked);

struct CAuxKind
{
    EAuxKind kind;
    char cLetter;          // its letter in Code.sAssBook
    const char* lpszName;  // "个人" …, as the account picker's marks name it
    // The object's id column, of one name in AssAcc, UnregSub and RegSub,
    // and its member in each record; nullptr for the journal and the bank,
    // whose lines name no object.
    const char* lpszKeyColumn;
    LONG _AssAccInfo::*pAssAccKey;
    LONG _UnregSubInfo::*pUnregKey;
    LONG _RegSubInfo::*pRegKey;
    // The column that belongs to the key in the same tables: the project
    // class (sItemId) beside lItemId; nullptr: none.
    const char* lpszClassColumn;
    // Lines and AssAcc rows of the kind carry the object's department
    // (lDeptId) as well: a person's.
    bool bWithDept;
    // The voucher line's columns of the kind, separated by spaces: the key
    // with what belongs to it; for the bank the settlement kind, its number
    // and the business date.
    const char* lpszLineColumns;
    // The refusal of a voucher line whose object is no longer in its
    // directory; nullptr without an object.
    const char* lpszGone;
    AuxPicker pfnPick;  // nullptr: nothing to pick (journal)
    // Its lines are open items, cleared against each other (往来核销) and
    // aged by their own dates (帐龄分析): persons and units. The next year
    // carries such an item as it stands, not netted into one line.
    bool bCleared;
};

// An auxiliary book an account keeps: the kinds whose letters it carries and
// its name as the chart, the entry windows and their messages show it.
struct CAuxBook
{
    CAuxKindSet kinds;
    const char* lpszName;  // "个人往来" …
};

// Every kind, in letter order; the row of a kind; the row of a letter
// (nullptr for any other character).
MX_API std::span<const CAuxKind> AuxKinds();
MX_API const CAuxKind& AuxKind(EAuxKind kind);
MX_API const CAuxKind* AuxKindOfLetter(char cLetter);

// The seven books in the order the entry windows try them: 项目往来 (BD),
// 部门往来 (BC), 部门项目 (CD), 个人往来 (A), 部门核算 (C), 项目核算 (D),
// 单位往来 (B).
MX_API std::span<const CAuxBook> AuxBooks();
// The first book all of whose letters the text carries; nullptr when none.
MX_API const CAuxBook* AuxBookOf(const char* sAssBook);
// The book of exactly these kinds; nullptr when none.
MX_API const CAuxBook* AuxBookOfKinds(CAuxKindSet kinds);

// Whether the text holds the letter as a character of its own: a trail byte
// of a Chinese character never counts, letters compare exactly, and a null
// text holds none.
MX_API bool AuxHasLetter(const char* sAssBook, char cLetter);
MX_API bool AuxHasKind(const char* sAssBook, EAuxKind kind);
// Whether it holds the letter of every kind of the set (the empty set: yes).
MX_API bool AuxHasKinds(const char* sAssBook, CAuxKindSet kinds);
// The kinds whose letters the text holds.
MX_API CAuxKindSet AuxKindsOf(const char* sAssBook);
// The kinds whose lines name an object (those with a key column).
MX_API CAuxKindSet AuxObjectKinds();
// The kinds whose lines are open items that are cleared (bCleared).
MX_API CAuxKindSet AuxClearedKinds();
// The kinds whose ids the lines of an account of these kinds carry: those
// with a key column, and the department beside a person.
MX_API CAuxKindSet AuxKeyedKinds(CAuxKindSet kinds);
// The letters of the kinds, each once, in letter order ("BC", "RE").
MX_API CString AuxLetters(CAuxKindSet kinds);
// Whether the text begins with the letters of the kinds in letter order
// ("BC" for unit and department; the empty set: never), the rule by which
// the reports' ledger functions class an account.
MX_API bool AuxLeadsWithKinds(const char* sAssBook, CAuxKindSet kinds);
// The condition on Code under which an account keeps every kind of the set,
// the kinds in letter order: "sAssBook LIKE '%B%' AND sAssBook LIKE '%D%'";
// pszColumn names the column ("c.sAssBook"). The empty set: "".
MX_API CString AuxAccountsOfKinds(CAuxKindSet kinds, const char* pszColumn = "sAssBook");
// The letter of a kind in Code.sAssBook ("ABCDRE" in kind order); the kinds'
// table takes its letters from here, and the constant texts below.
constexpr char AuxLetterOf(EAuxKind kind) { return "ABCDRE"[static_cast<int>(kind)]; }

// A text as a template argument.
template <std::size_t N>
struct CAuxText
{
    char s[N]{};
    constexpr CAuxText(const char (&t)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            s[i] = t[i];
    }
};

// The "accounts of these kinds" condition as a constant text with a tail,
// for the constant rows of the windows (read while other files' tables are
// set up): AuxAccountsText<" AND lId>0 ORDER BY sCode", EAuxKind::Unit> is
// "sAssBook LIKE '%B%' AND lId>0 ORDER BY sCode", the text AuxAccountsOfKinds
// gives followed by the tail. The kinds in letter order. AuxExactText<Tail,
// Kinds...> is "sAssBook = '<the letters>'" with the tail: accounts of
// exactly these kinds, their letters in letter order.
template <bool bExact, CAuxText Tail, EAuxKind... Kinds>
struct CAuxConstantText
{
    static_assert(sizeof...(Kinds) > 0, "at least one kind");
    static constexpr EAuxKind kKinds[] = {Kinds...};
    static constexpr bool InLetterOrder()
    {
        for (std::size_t i = 1; i < sizeof...(Kinds); ++i)
            if (static_cast<int>(kKinds[i - 1]) >= static_cast<int>(kKinds[i]))
                return false;
        return true;
    }
    static_assert(InLetterOrder(), "the kinds in letter order, each once");
    static constexpr std::size_t kLength =
        (bExact ? sizeof("sAssBook = ''") - 1 + sizeof...(Kinds)
                : sizeof...(Kinds) * (sizeof("sAssBook LIKE '%X%'") - 1) + (sizeof...(Kinds) - 1) * (sizeof(" AND ") - 1)) +
        sizeof(Tail.s);
    struct CChars
    {
        char s[kLength]{};
    };
    static constexpr CChars Make()
    {
        CChars out{};
        std::size_t n = 0;
        const auto put = [&](const char* p) {
            while (*p)
                out.s[n++] = *p++;
        };
        if (bExact) {
            put("sAssBook = '");
            for (EAuxKind k : kKinds)
                out.s[n++] = AuxLetterOf(k);
            put("'");
        } else {
            for (std::size_t i = 0; i < sizeof...(Kinds); ++i) {
                put(i ? " AND sAssBook LIKE '%" : "sAssBook LIKE '%");
                out.s[n++] = AuxLetterOf(kKinds[i]);
                put("%'");
            }
        }
        put(Tail.s);
        return out;
    }
    static constexpr CChars kText = Make();
};
template <CAuxText Tail, EAuxKind... Kinds>
constexpr const char* AuxAccountsText = CAuxConstantText<false, Tail, Kinds...>::kText.s;
template <CAuxText Tail, EAuxKind... Kinds>
constexpr const char* AuxExactText = CAuxConstantText<true, Tail, Kinds...>::kText.s;

// The LIKE pattern under which sAssBook holds the kind's letter, as a quoted
// SQL literal: "sAssBook LIKE " + AuxLikePattern(EAuxKind::Project) reads
// "sAssBook LIKE '%D%'".
MX_API CString AuxLikePattern(EAuxKind kind);
