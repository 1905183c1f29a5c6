// The one balance rule of every book: an account's balance is kept signed on
// the account's own side (positive: the side of its direction), read from an
// opening stored on that side, moved by debit and credit amounts, and shown
// as a direction word (借, 贷, 平) with magnitudes. Money and foreign amounts
// are CURRENCY (1/10000 units), quantities double.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "OleCurrency.h"
#include "MxMoney.h"

namespace mx::books {

// Below this a quantity or a cell counts as empty.
constexpr double kBookQuantityZero = 0.00001;

// One side of a book row: quantity, foreign amount and money.
struct MX_API CBookAmounts
{
    double dAmt = 0;
    CURRENCY mFgn{};
    CURRENCY mMoney{};

    void Add(const CBookAmounts& o);
    void Sub(const CBookAmounts& o);
    void Negate();
    // Every kind is zero (money and foreign to the 1/10000, quantity below
    // kBookQuantityZero).
    bool IsZero() const;
};

// The direction words.
inline const char* DirectionWord(bool bDebit) { return bDebit ? "借" : "贷"; }

// A CURRENCY from a double, rounded half away from zero to 1/10000; zero
// when the value does not fit.
MX_API CURRENCY BookMoney(double v);
// A money cell of a query as exact CURRENCY (mx::MoneyFromText); zero when
// the cell is NULL, empty or holds no amount.
MX_API CURRENCY BookMoneyText(const char* pszText);
// A CURRENCY as a double.
inline double BookMoneyValue(const CURRENCY& c) { return mx::CMoney::Of(c).ToDouble(); }

// A balance as a book shows it.
struct CShownBalance
{
    CString strDirection;    // 借 / 贷 / 平
    CBookAmounts magnitude;  // money and its kinds on the shown side; on 平
                             // money is zero and quantity and foreign keep
                             // their own-side sign
};

class MX_API CBookBalance
{
public:
    explicit CBookBalance(bool bDebitSide = true) : m_bDebitSide(bDebitSide) {}

    // An opening stored on the account's own side (AccSum's begin amounts).
    static CBookBalance FromOwn(bool bDebitSide, const CBookAmounts& own);
    // A value signed debit-positive.
    static CBookBalance FromSigned(bool bDebitSide, const CBookAmounts& debitPositive);
    // What a book showed: a direction word and magnitudes (平 or an empty
    // word: money zero, quantity and foreign taken as own-side values).
    static CBookBalance FromShown(bool bDebitSide, const char* pszDirection, const CBookAmounts& magnitude);

    bool DebitSide() const { return m_bDebitSide; }
    // Own-side signed.
    const CBookAmounts& Own() const { return m_own; }
    // Debit-positive.
    CBookAmounts Signed() const;

    // A line of the given side moves the balance: the own side adds, the
    // other side subtracts.
    void Post(bool bDebitLine, const CBookAmounts& a);
    void Move(const CBookAmounts& debit, const CBookAmounts& credit);

    // Money is zero to the 1/10000: the balance shows 平.
    bool IsBalanced() const;
    // Any kind is non-zero.
    bool AnyNonZero() const { return !m_own.IsZero(); }
    CShownBalance Shown() const;

private:
    bool m_bDebitSide;
    CBookAmounts m_own;
};

}  // namespace mx::books
