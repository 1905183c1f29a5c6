// The one tagged value type of MxScript: every variable, array element,
// argument and intermediate result. Operators and conversions never throw; a
// failure is a value of type Error carrying a code of the engine's error table.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"
#include "ScriptErrors.h"

// Type codes of a script value (codes 0 and 1 are not used).
enum ScriptValueType : SHORT {
    svtBoolean = 2,
    svtByte = 3,
    svtDate = 4,
    svtDouble = 5,
    svtEmpty = 6,
    svtInteger = 7,
    svtLong = 8,
    svtNull = 9,
    svtObject = 10,
    svtSingle = 11,
    svtString = 12,
    svtError = 13
};

class MX_API CScriptValue
{
public:
    // A Null value with a zero payload.
    CScriptValue() { m_dblVal = 0.0; }

    static CScriptValue MakeBoolean(BYTE b);  // 0 False, 255 (pass -1) True
    static CScriptValue MakeByte(BYTE b);
    static CScriptValue MakeDate(const COleDateTime& dt);
    static CScriptValue MakeDouble(double d);
    static CScriptValue MakeInteger(SHORT i);
    static CScriptValue MakeLong(LONG l);
    static CScriptValue MakeSingle(float f);
    static CScriptValue MakeString(const CString& s);
    static CScriptValue MakeError(LONG code);
    static CScriptValue MakeEmpty();
    static CScriptValue MakeTrue() { return MakeBoolean(255); }
    static CScriptValue MakeFalse() { return MakeBoolean(0); }

    BYTE GetBool() const { return m_bVal; }
    double GetDouble() const { return m_dblVal; }
    LONG GetError() const { return m_nError; }
    bool IsError() const { return m_nType == svtError; }
    bool IsNull() const { return m_nType == svtNull; }

    // Arithmetic and concatenation (this is the left operand).
    CScriptValue Add(const CScriptValue& r) const;
    CScriptValue Subtract(const CScriptValue& r) const;
    CScriptValue Negate() const;
    CScriptValue Multiply(const CScriptValue& r) const;
    CScriptValue Divide(const CScriptValue& r) const;
    CScriptValue Modulo(const CScriptValue& r) const;
    CScriptValue IntDivide(const CScriptValue& r) const;
    CScriptValue Power(const CScriptValue& r) const;
    CScriptValue Concat(const CScriptValue& r) const;

    // Relations give a Boolean or Null; the bitwise operators a Boolean,
    // Integer or Long.
    CScriptValue Equal(const CScriptValue& r) const;
    CScriptValue NotEqual(const CScriptValue& r) const;
    CScriptValue Less(const CScriptValue& r) const;
    CScriptValue Greater(const CScriptValue& r) const;
    CScriptValue LessOrEqual(const CScriptValue& r) const;
    CScriptValue GreaterOrEqual(const CScriptValue& r) const;
    CScriptValue And(const CScriptValue& r) const;
    CScriptValue Or(const CScriptValue& r) const;
    CScriptValue Xor(const CScriptValue& r) const;
    CScriptValue Not() const;

    // Text form used by + with a String and by &.
    CString ToString() const;
    // A Single or Double to the nearest whole number, halves toward zero.
    LONG RoundToLong() const;
    // A Single or Double outside the 32-bit range or not a number.
    bool IsOutOfLongRange() const;
    // True for a numeric zero and for every non-numeric type.
    bool IsZeroForDivision() const;

    SHORT m_nType = svtNull;
    union
    {
        BYTE m_bVal;
        BYTE m_byVal;
        double m_dblVal;
        SHORT m_iVal;
        LONG m_lVal;
        float m_fltVal;
    };
    CString m_strVal;
    COleDateTime m_dtVal;
    LONG m_nError = 0;

private:
    CScriptValue Relate(const CScriptValue& r, int op) const;
    CScriptValue BitOp(const CScriptValue& r, int op) const;
    CScriptValue DivideWhole(const CScriptValue& r, bool modulo) const;
};
