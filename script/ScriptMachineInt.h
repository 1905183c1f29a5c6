// CScriptMachine, the interpreter behind CScriptEngine's public face: the
// line store, the scanner state, the variable, array, procedure and host-object
// tables, the statement stacks and the passes of a run. Private to the engine.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ScriptEngine.h"
#include "ScriptInt.h"

class CScriptObject;

struct ScriptVariable
{
    virtual ~ScriptVariable() = default;
    int kept = 0;
    std::string name;
    CScriptValue value;
};

struct ScriptArray
{
    virtual ~ScriptArray() = default;
    int dimCount = 1;
    std::array<LONG, kMaxArrayDimensions> upperBounds{};
    int dynamic = 0;
    int kept = 0;
    std::string name;
    std::vector<CScriptValue> elements;
};

struct ScriptParam
{
    std::string name;
    int byVal = 0;
    int type = svtLong;
};

struct ScriptProcedure
{
    virtual ~ScriptProcedure() = default;
    int kind = pkSub;
    int paramCount = 0;
    int firstLine = 0;
    int lastLine = 0;
    int resultType = svtEmpty;
    int kept = 0;
    int isLibrary = 0;
    std::string name;
    std::string libraryName;
    std::string entryName;
    std::array<ScriptParam, kMaxProcedureParams> params;
};

// (parameter index, name of the caller's variable) of a ByRef argument.
struct ScriptBinding
{
    int param;
    std::string name;
};
using ScriptBindings = std::vector<ScriptBinding>;

class CScriptMachine
{
public:
    explicit CScriptMachine(ScriptBuild build);
    ~CScriptMachine();
    CScriptMachine(const CScriptMachine&) = delete;
    CScriptMachine& operator=(const CScriptMachine&) = delete;

    // ---- what CScriptEngine forwards (ScriptEngine.cpp) ----
    void SetScript(const char* text);
    void AppendScript(const char* text, SHORT removePrevious);
    int Run(int checkOnlyRun);
    void RemoveAppended();
    int AddObject(const char* name, IDispatch* dispatch);
    CScriptObject* FindObject(const char* name);
    void RemoveAllObjects();
    void ClearVariables(BOOL all);
    void ClearProcedures(BOOL all);
    void ClearCallLevels(BOOL all);
    IScriptUi* GetUi() const;
    const ScriptProfile& Profile() const { return *m_pProfile; }
    const CScriptValue* GlobalValue(const char* name) const;
    const ScriptArray* GlobalArray(const char* name) const;
    bool HasProcedure(const char* name) const;
    int ShowMessage(const char* text);

    struct ForFrame
    {
        std::string varName;
        CScriptValue limit;
        CScriptValue step;
        int bodyLine;
        int exitLine;
        int depths[kStatementStacks];
    };
    struct LoopFrame
    {
        int loopLine;
        int exitLine;
        int depths[kStatementStacks];
    };
    template <typename T>
    struct Stack
    {
        int count = 0;
        std::array<T, kStackRoom> items{};
    };

    int atGlobalLevel = 1;
    int checkOnly = 0;
    int freshStart = 1;
    int stopRequested = 0;
    int optionExplicit = 0;
    std::vector<CString> lines;
    std::string tokenText;
    CString lineText;
    int endLine = -1;
    int nextLine = 0;
    int scanPos = 0;
    int programLastLine = -1;
    int callDepth = -1;
    int checkLoopKind = 0;
    int checkProcKind = 0;
    int tokenKind = 0;
    int constantId = 0;
    int keywordId = 0;
    int builtinId = 0;
    std::vector<std::unique_ptr<ScriptVariable>> globalVars;
    std::vector<std::unique_ptr<ScriptArray>> globalArrays;
    std::vector<std::unique_ptr<ScriptProcedure>> procedures;
    std::vector<std::unique_ptr<CScriptObject>> hostObjects;
    std::array<std::vector<std::unique_ptr<ScriptVariable>>, kCallLevels> levelVars;
    std::array<std::vector<std::unique_ptr<ScriptArray>>, kCallLevels> levelArrays;
    Stack<ForFrame> forStack;
    Stack<LoopFrame> doStack;
    Stack<LoopFrame> whileStack;
    Stack<int> ifStack;
    Stack<int> selectStack;
    int tokenStart = 0;          // where the current token began (for UnscanToken)
    int exprDepth = 0;           // parentheses open in the current expression
    int checkNesting = 0;        // nested bodies in the checking pass
    std::vector<int> blockEnds;  // closing line by opening line, -1 unknown

    // What scanning produced from one start position of a line: everything
    // but the lookups of a plain name, which depend on the tables and are
    // redone each time (dynamicName).
    struct ScannedToken
    {
        std::string text;
        int kind = 0;
        int start = 0;
        int end = 0;
        int id = 0;
        bool dynamicName = false;
        CScriptValue number;  // the value of a number token
    };
    // The tokens scanned so far from one line text, by start position; it
    // belongs to the text it was made from, so a changed line starts afresh.
    struct LineTokens
    {
        std::string text;
        std::vector<int> slotAt;  // 1 + index in tokens by scan position, 0 not yet scanned
        std::vector<ScannedToken> tokens;
    };
    std::vector<std::unique_ptr<LineTokens>> tokenCache;  // by line index
    LineTokens* currentTokens = nullptr;                  // the entry of lineText, or nullptr
    int tokenSlot = 0;                                    // 1 + index in currentTokens->tokens of the last token, 0 none
    void DropTokenCache();

    // Line store (ScriptEngine.cpp)
    void SetLine(int index);
    void SplitInto(const char* text, int& insertAt);
    void ResetRunState();
    void RaiseIf(int code);
    void RunPasses(int start, int checkOnlyRun);
    int ReportError(const CVbException& e);
    bool IsProgramLine() const { return programLastLine >= nextLine - 1; }

    // Tokenizer and expressions (ScriptExpr.cpp)
    void ScanToken();
    // ScanToken without the token cache; true when the token is a plain
    // name whose kind still needs ClassifyTableName.
    bool ScanFresh();
    bool ClassifyStaticName(bool atLineEnd);
    void ClassifyTableName();
    void UnscanToken();
    int CheckExpressionStart();
    int CheckOperandAfterOperator();
    CScriptValue EvaluateExpression();
    CScriptValue EvaluateOperand();
    CScriptValue EvaluateLevel(int level);
    void EvaluateInto(int level, CScriptValue& out);
    CScriptValue ApplyOperator(int level, char op, const CScriptValue& l, const CScriptValue& r);
    CScriptValue Primary();
    CScriptValue NumberLiteral(const std::string& text);
    CScriptValue CurrentNumber();
    CScriptValue ConstantValue(int id);
    CScriptValue CallBuiltin(int id);
    CScriptValue HostObjectMember();
    CScriptValue CallUserFunction(const std::string& name);
    int ParseArraySubscripts(const std::string& name, std::vector<LONG>& indices);
    CScriptValue ArrayElementValue(const std::string& name);
    CString ArgumentText(const CScriptValue& v);
    double ArgumentNumber(const CScriptValue& v);
    LONG ArgumentInteger(const CScriptValue& v);
    int MakeNumeric(CScriptValue& v);
    static int IsNumericText(const char* text);
    // Inline so that the length of a literal text is known where it is asked.
    bool IsToken(int kind, const char* text) const { return tokenKind == kind && tokenText == text; }
    bool IsKeyword(int id) const { return tokenKind == tkKeyword && keywordId == id; }
    bool AtLineEnd() const { return tokenKind == tkLineEnd; }
    // Procedure calls shared by expressions and statements (ScriptCall.cpp)
    int ReadCallArguments(const ScriptProcedure& proc, std::vector<CScriptValue>& args, ScriptBindings& bindings);
    CScriptValue InvokeProcedure(const ScriptProcedure& proc, const std::vector<CScriptValue>& args,
                                 const ScriptBindings& bindings);
    int CallProcedure(const std::string& name);
    CScriptValue RunProcedureBody(const ScriptProcedure& proc, const ScriptBindings& bindings);
    CScriptValue DryRunBody(const ScriptProcedure& proc, const ScriptBindings& bindings);
    int DryRunCall(const std::string& name);
    int ResultAssignment(const ScriptProcedure& proc, CScriptValue& result);
    bool IsOwnResultAssignment(const ScriptProcedure* body);
    void CloseCallLevel(const ScriptProcedure& proc, const ScriptBindings& bindings);

    // Tables (ScriptTables.cpp)
    int FindProcedure(const std::string& name, int* kind = nullptr) const;
    int AddProcedure(const ScriptProcedure& rec);
    bool CopyProcedure(const std::string& name, ScriptProcedure& out) const;
    ScriptVariable* FindVariable(const std::string& name, int* isGlobal = nullptr);
    ScriptArray* FindArray(const std::string& name, int* isGlobal = nullptr);
    // A value of the type with a zero payload (the empty text for String).
    static CScriptValue ZeroValue(int type);
    CScriptValue CreateVariable(const std::string& name, int type);
    CScriptValue VariableValue(const std::string& name);
    int SetVariable(const std::string& name, CScriptValue value);
    void* VariableStorageAddress(const std::string& name);
    int CreateArray(const std::string& name, int dimCount, const LONG* bounds, int dynamic);
    static int AllocateElements(ScriptArray& a, int dimCount, const LONG* bounds, std::vector<CScriptValue>& out);
    static size_t ElementPosition(const ScriptArray& a, const std::vector<LONG>& indices);
    int SetArrayElement(const std::string& name, const std::vector<LONG>& indices, const CScriptValue& value);
    void RemoveLevel(int level);

    // Declarations and checking passes (ScriptCheck.cpp)
    void CollectDeclarations(int start);
    void CheckStatements(int firstLine, int lastLine);
    int DeclareProcedure(int kind);
    int DeclareLibraryProcedure();
    int ParseProcedureName(ScriptProcedure& rec);
    int ParseParameterList(ScriptProcedure& rec);
    int ParseLibClause(ScriptProcedure& rec);
    int ParseLibraryParameterList(ScriptProcedure& rec);
    int ParseParameterType(ScriptProcedure& rec, int index);
    int ParseResultType(ScriptProcedure& rec);
    int MatchEndProcedure(int kind, int fromLine);
    int CheckKeywordStatement(int lastLine);
    int CheckBuiltinStatement();
    int CheckObjectStatement();
    int CheckCallKeyword();
    int CheckProcedureDefinition();
    int CheckForHeader();
    int CheckFor(int lastLine);
    int CheckWhile(int lastLine);
    int CheckDo(int lastLine);
    int CheckLoopBody(int kind, int firstLine, int closeIdx);
    int CheckBranchBlock(int openKeyword, int lastLine);
    int CheckIf(int lastLine);
    int CheckSelect(int lastLine);
    int CheckEnd();
    int CheckExit(int lastLine);
    int CheckCondition();
    int CheckDoHeader(int& form);
    int CheckSelectHeader();
    int CheckNestedHeader(int openKeyword);
    int MatchBlockEnd(int openKeyword, int closeKeyword, int fromLine, int lastLine, int missingCode);
    int MatchNext(int fromLine, int lastLine);
    int MatchWend(int fromLine, int lastLine);
    int MatchLoop(int form, int fromLine, int lastLine);
    int MatchEndIf(int fromLine, int lastLine);
    int MatchEndSelect(int fromLine, int lastLine);

    // Statement execution (ScriptExec.cpp)
    void Execute(int startLine);
    int ExecuteStatement(int lastLine, const ScriptProcedure* body, CScriptValue* result);
    int ExecuteKeywordStatement(int lastLine);
    int ExecuteBuiltinStatement();
    int CallStatement();
    int OpenBranchBlock(int openKeyword, int headerLine, std::vector<int>& branches, int& finalLine, int& endIdx);
    int ExecuteIf();
    int ExecuteElse();
    int ExecuteSelect();
    int ExecuteCase();
    int ExecuteFor();
    int ExecuteNext();
    int ExecuteWhile();
    int ExecuteWend();
    int ExecuteDo();
    int ExecuteLoop();
    int ExecuteEnd();
    int ExecuteExit(int lastLine);
    int SkipProcedure();
    int SkipBlock(int openKeyword, int closeKeyword, bool closeAfterEnd, int missingCode);
    int FindBlockEnd(int openKeyword, int closeKeyword, bool closeAfterEnd, int missingCode);
    int ScanIfBlock(int& elseCount, int& elseLine, int& elseIfCount, std::vector<int>& elseIfLines);
    int ScanSelectBlock(int& caseElseCount, int& caseElseLine, int& caseCount, std::vector<int>& caseLines);
    int EvaluateCondition(int notNumericCode, bool& holds);
    void SaveDepths(int depths[kStatementStacks]) const;
    void CutStacks(const int depths[kStatementStacks]);

    // One-line statements (ScriptStatements.cpp)
    // The type code of the type keyword that is the current token (Dim and
    // Declare; only Declare takes Variant), -1 for any other token.
    int TypeKeywordCode(bool variantAllowed) const;
    int AssignStatement();
    int DimStatement();
    int ReDimStatement();
    int EraseStatement();
    int OptionStatement();
    int RandomizeStatement();
    int ObjectStatement(bool check);
    int DimArray(const std::string& name);
    int ReDimArray(const std::string& name, bool preserve);
    int ReadBoundsList(std::vector<LONG>& bounds);

    // Built-in functions (ScriptBuiltins.cpp)
    CScriptValue RunBuiltin(int id);
    CScriptValue MessageBoxCall(bool statementForm);
    CScriptValue InputBoxCall();

    // Library routines (ScriptLibrary.cpp)
    int CoerceLibraryArgument(const std::string& paramName, int type, const CScriptValue& value);
    int BuildLibraryArguments(struct ScriptLibraryCall& call, const ScriptProcedure& proc);
    CScriptValue CallLibraryRoutine(const ScriptProcedure& proc, const ScriptBindings& bindings);


    const ScriptProfile* m_pProfile;
    IScriptUi* m_pUi = nullptr;
    CVbException m_lastError{0, 0, CString()};
};
