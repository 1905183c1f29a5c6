// Private to the engine: token kinds, keyword, built-in and constant ids,
// procedure and loop kinds, the sizes of the engine's tables and the text
// helpers that the operators and the built-in functions share.
#pragma once

#include "CString.h"
#include "OleDateTime.h"

enum ScriptTokenKind {
    tkOperator = 1,
    tkArray = 2,
    tkRelation = 3,
    tkComma = 4,
    tkConstant = 5,
    tkPoint = 6,
    tkLineEnd = 7,
    tkInvalid = 8,
    tkBuiltin = 9,
    tkKeyword = 10,
    tkLogical = 11,
    tkNumber = 12,
    tkObject = 13,
    tkFunction = 14,
    tkSub = 15,
    tkString = 16,
    tkName = 17
};

enum ScriptKeyword {
    kwAlias = 1,
    kwAnd = 2,
    kwAs = 3,
    kwBoolean = 4,
    kwByte = 5,
    kwByRef = 6,
    kwByVal = 7,
    kwCall = 8,
    kwCase = 9,
    kwDeclare = 10,
    kwDim = 11,
    kwDo = 12,
    kwDouble = 13,
    kwElse = 14,
    kwElseIf = 15,
    kwEnd = 16,
    kwEqv = 17,
    kwErase = 18,
    kwExit = 19,
    kwExplicit = 20,
    kwFor = 21,
    kwFunction = 22,
    kwIf = 23,
    kwImp = 24,
    kwInteger = 25,
    kwIs = 26,
    kwLib = 27,
    kwLong = 28,
    kwLoop = 29,
    kwMod = 30,
    kwNext = 31,
    kwNot = 32,
    kwObject = 33,
    kwOption = 34,
    kwOr = 35,
    kwPreserve = 36,
    kwPrivate = 37,
    kwPublic = 38,
    kwRandomize = 39,
    kwReDim = 40,
    kwRem = 41,
    kwSelect = 42,
    kwSet = 43,
    kwSingle = 44,
    kwStep = 45,
    kwString = 46,
    kwSub = 47,
    kwThen = 48,
    kwTo = 50,
    kwUnsigned = 51,
    kwUntil = 52,
    kwVariant = 53,
    kwWend = 54,
    kwWhile = 55,
    kwXor = 56
};

enum ScriptBuiltinId {
    bfAbs = 1,
    bfAsc,
    bfAscb,
    bfAtn,
    bfCbool,
    bfCbyte,
    bfCdate,
    bfCdbl,
    bfChr,
    bfChrb,
    bfCint,
    bfClng,
    bfCos,
    bfCsng,
    bfCstr,
    bfDate,
    bfDateserial,
    bfDatevalue,
    bfDay,
    bfExp = 21,
    bfFix,
    bfHex,
    bfHour,
    bfInputbox,
    bfInt,
    bfInstr,
    bfInstrb,
    bfIsarray,
    bfIsdate,
    bfIsempty,
    bfIserror,
    bfIsnull,
    bfIsnumeric,
    bfIsobject,
    bfLbound,
    bfLcase,
    bfLeft,
    bfLen,
    bfLenb,
    bfLog,
    bfLtrim,
    bfMid,
    bfMinute,
    bfMonth,
    bfMsgbox,
    bfNow,
    bfOct,
    bfRight,
    bfRnd,
    bfRtrim,
    bfSecond,
    bfSgn,
    bfSin,
    bfSpace,
    bfSqr,
    bfStrcomp,
    bfStrfromch,
    bfTan,
    bfTime,
    bfTimeserial,
    bfTimevalue,
    bfTrim,
    bfUbound,
    bfUcase,
    bfVartype,
    bfWeekday,
    bfYear
};

enum ScriptConstantId { cnEmpty = 1,
                        cnFalse,
                        cnNothing,
                        cnNull,
                        cnTrue };

// Lookups in the sorted static tables; -1 when the name is not there.
int ScriptFindKeyword(const char* lowerName);
int ScriptFindBuiltin(const char* lowerName);
int ScriptFindConstant(const char* lowerName);

// Number text: trailing zeros dropped; keepOneDecimal keeps one digit after
// the point (the argument form of the built-ins: 5 gives 5.0).
CString ScriptNumberText(double x, bool keepOneDecimal);
// The six fields of a date (-1 each when it is not valid) through format.
CString ScriptDateText(const COleDateTime& dt, const char* format);

// Kinds of procedure record and of the loop whose body the checking pass is
// in (for the checks of Exit For and Exit Do).
enum ScriptProcKind { pkSub = 1,
                      pkFunction = 2 };
enum ScriptLoopKind { lkNone = 0,
                      lkFor = 1,
                      lkDo = 2 };

// Sizes of the engine's tables: call levels (the next nested call is an
// error), entries of each statement stack, the five statement stacks (If,
// Select, For, While, Do), dimensions of an array, parameters of a procedure.
constexpr int kCallLevels = 256;
constexpr int kStackRoom = 32;
constexpr int kStatementStacks = 5;
constexpr int kMaxArrayDimensions = 16;
constexpr int kMaxProcedureParams = 32;

// Bounds of the engine against hostile texts.
constexpr int kMaxExpressionDepth = 400;
constexpr int kMaxCheckNesting = 1000;
constexpr size_t kMaxArrayElements = size_t(1) << 21;
