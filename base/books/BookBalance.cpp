// The balance rule of the books: own-side signed figures, moves and the
// shown direction.
#include "BookBalance.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "MxMoney.h"

namespace mx::books {

// Money and foreign amounts are added as whole ten-thousandths, so no rounding creeps in: 1.5 +
// 0.25 is 15000 + 2500 = 17500.
void CBookAmounts::Add(const CBookAmounts& o)
{
    dAmt += o.dAmt;
    mFgn.int64 += o.mFgn.int64;
    mMoney.int64 += o.mMoney.int64;
}

void CBookAmounts::Sub(const CBookAmounts& o)
{
    dAmt -= o.dAmt;
    mFgn.int64 -= o.mFgn.int64;
    mMoney.int64 -= o.mMoney.int64;
}

void CBookAmounts::Negate()
{
    // Plain negation would turn a zero quantity into -0.0, which can print with a minus sign.
    dAmt = dAmt == 0 ? 0 : -dAmt;
    mFgn.int64 = -mFgn.int64;
    mMoney.int64 = -mMoney.int64;
}

// A quantity of 0.000005 counts as zero, while a single ten-thousandth of money does not.
bool CBookAmounts::IsZero() const
{
    return std::fabs(dAmt) < kBookQuantityZero && mFgn.int64 == 0 && mMoney.int64 == 0;
}

CURRENCY BookMoney(double v)
{
    CURRENCY c{};
    std::int64_t scaled = 0;
    if (mx::MoneyToScaled(v, &scaled))
        c.int64 = scaled;
    return c;
}

CURRENCY BookMoneyText(const char* pszText)
{
    return mx::CMoney::Of(pszText).ToCy();  // 0 when it holds no amount
}

CBookBalance CBookBalance::FromOwn(bool bDebitSide, const CBookAmounts& own)
{
    CBookBalance b(bDebitSide);
    b.m_own = own;
    return b;
}

// A credit account given -100 holds +100 on its own side; Signed reverses this.
CBookBalance CBookBalance::FromSigned(bool bDebitSide, const CBookAmounts& debitPositive)
{
    CBookBalance b(bDebitSide);
    b.m_own = debitPositive;
    if (!bDebitSide)
        b.m_own.Negate();
    return b;
}

// A credit account shown as 借 50 becomes -50 on its own side.
CBookBalance CBookBalance::FromShown(bool bDebitSide, const char* pszDirection, const CBookAmounts& magnitude)
{
    CBookBalance b(bDebitSide);
    b.m_own = magnitude;
    const char* word = pszDirection ? pszDirection : "";
    if (std::strcmp(word, DirectionWord(bDebitSide)) == 0)
        return b;
    if (std::strcmp(word, DirectionWord(!bDebitSide)) == 0) {
        b.m_own.Negate();
        return b;
    }
    // Reached for 平, an empty or null word, and any other text.
    b.m_own.mMoney = CURRENCY{};
    return b;
}

CBookAmounts CBookBalance::Signed() const
{
    CBookAmounts v = m_own;
    if (!m_bDebitSide)
        v.Negate();
    return v;
}

void CBookBalance::Post(bool bDebitLine, const CBookAmounts& a)
{
    if (bDebitLine == m_bDebitSide)
        m_own.Add(a);
    else
        m_own.Sub(a);
}

// On a debit account holding 100, debit 30 and credit 50 leave 80; on a credit account they leave
// 120.
void CBookBalance::Move(const CBookAmounts& debit, const CBookAmounts& credit)
{
    Post(true, debit);
    Post(false, credit);
}

bool CBookBalance::IsBalanced() const { return m_own.mMoney.int64 == 0; }

// Money alone decides the direction. All three kinds are then negated together, so own money -50
// with quantity 3 shows the opposite side with 50 and -3.
CShownBalance CBookBalance::Shown() const
{
    CShownBalance s;
    s.magnitude = m_own;
    if (IsBalanced()) {
        s.strDirection = "平";
        s.magnitude.mMoney = CURRENCY{};
    } else if (m_own.mMoney.int64 > 0) {
        s.strDirection = DirectionWord(m_bDebitSide);
    } else {
        s.strDirection = DirectionWord(!m_bDebitSide);
        s.magnitude.Negate();
    }
    return s;
}

}  // namespace mx::books
