// The variable, array and procedure tables: lookups by scope, creation,
// element storage in row-major order and the kept rule that decides which
// records belong to the program and survive between event runs.
#include <algorithm>
#include <utility>

#include "MxCodePage.h"
#include "ScriptMachineInt.h"
#include "ScriptInt.h"

// The scan compares names exactly and returns the first match, so a later record with the same
// name stays hidden behind the earlier one. On a miss the result is -1 and *kind is left
// untouched.
int CScriptMachine::FindProcedure(const std::string& name, int* kind) const
{
    for (size_t i = 0; i < procedures.size(); ++i) {
        if (procedures[i]->name == name) {
            if (kind)
                *kind = procedures[i]->kind;
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Appends without looking for an existing name. Appending keeps indices already returned by
// FindProcedure valid, and the copy's kept flag is set here whatever rec carried.
int CScriptMachine::AddProcedure(const ScriptProcedure& rec)
{
    auto copy = std::make_unique<ScriptProcedure>(rec);
    copy->kept = IsProgramLine() ? 1 : 0;
    procedures.push_back(std::move(copy));
    return 0;
}

// Copies the whole record, so the caller's version does not change with the table. When the name
// is unknown, out keeps its old contents.
bool CScriptMachine::CopyProcedure(const std::string& name, ScriptProcedure& out) const
{
    const int i = FindProcedure(name);
    if (i < 0)
        return false;
    out = *procedures[static_cast<size_t>(i)];
    return true;
}

namespace {

using VarTable = std::vector<std::unique_ptr<ScriptVariable>>;

// Gives the first record whose name is not less than the one asked for, or end(). It relies on the
// table being sorted by name, which CreateVariable maintains, and the caller must still compare
// the name for equality.
VarTable::iterator LowerBound(VarTable& table, const std::string& name)
{
    return std::lower_bound(table.begin(), table.end(), name,
                            [](const std::unique_ptr<ScriptVariable>& v, const std::string& n) { return v->name < n; });
}

}  // namespace

// Searches exactly one table: the globals at global level, otherwise the table of the current call
// level. Unlike FindArray, it does not go on to the globals after a miss in a level. Records are
// held by unique_ptr, so a returned pointer survives insertions that shift the table.
ScriptVariable* CScriptMachine::FindVariable(const std::string& name, int* isGlobal)
{
    VarTable* table = atGlobalLevel ? &globalVars
                                    : (callDepth >= 0 && callDepth < kCallLevels ? &levelVars[static_cast<size_t>(callDepth)] : nullptr);
    if (isGlobal)
        *isGlobal = 0;
    if (!table)
        return nullptr;
    // The table is sorted by name: in a short one the first equal name, found
    // by a straight pass, is the record that the binary search would give.
    ScriptVariable* found = nullptr;
    if (table->size() <= 16) {
        for (const auto& v : *table)
            if (v->name == name) {
                found = v.get();
                break;
            }
    } else {
        auto it = LowerBound(*table, name);
        if (it != table->end() && (*it)->name == name)
            found = it->get();
    }
    if (!found)
        return nullptr;
    if (isGlobal)
        *isGlobal = atGlobalLevel ? 1 : 0;
    return found;
}

// Looks in the current level first, so a local array hides a global one of the same name. Arrays
// are appended unsorted, which is why both passes are linear and LowerBound cannot be used here.
ScriptArray* CScriptMachine::FindArray(const std::string& name, int* isGlobal)
{
    if (isGlobal)
        *isGlobal = 0;
    if (!atGlobalLevel && callDepth >= 0 && callDepth < kCallLevels)
        for (auto& a : levelArrays[static_cast<size_t>(callDepth)])
            if (a->name == name)
                return a.get();
    for (auto& a : globalArrays) {
        if (a->name == name) {
            if (isGlobal)
                *isGlobal = 1;
            return a.get();
        }
    }
    return nullptr;
}

CScriptValue CScriptMachine::ZeroValue(int type)
{
    CScriptValue v;
    v.m_nType = static_cast<SHORT>(type);
    v.m_dblVal = 0.0;
    return v;
}

// Does not check whether the name exists; VariableValue and SetVariable look first. A duplicate
// would be inserted ahead of the older record and hide it from FindVariable.
CScriptValue CScriptMachine::CreateVariable(const std::string& name, int type)
{
    auto rec = std::make_unique<ScriptVariable>();
    rec->name = name;
    rec->value = ZeroValue(type);
    // Taken before rec is moved into the table, because rec is null after the insert.
    CScriptValue copy = rec->value;
    VarTable* table;
    if (atGlobalLevel) {
        // Records made while checking are dropped before the run, so only
        // those made by execution can belong to the program.
        rec->kept = IsProgramLine() && !checkOnly ? 1 : 0;
        table = &globalVars;
    } else {
        if (callDepth < 0 || callDepth >= 256)
            return CScriptValue::MakeError(seOutOfMemory);
        table = &levelVars[static_cast<size_t>(callDepth)];
    }
    // Inserting at the lower bound keeps the table sorted; a plain push_back would break the
    // binary search that FindVariable uses above 16 records.
    table->insert(LowerBound(*table, name), std::move(rec));
    return copy;
}

// Reading can change the table: without optionExplicit, an unknown name is created as a Long zero
// and that value is returned.
CScriptValue CScriptMachine::VariableValue(const std::string& name)
{
    if (ScriptVariable* v = FindVariable(name))
        return v->value;
    if (optionExplicit)
        return CScriptValue::MakeError(seUndefinedVariable);
    return CreateVariable(name, svtLong);
}

int CScriptMachine::SetVariable(const std::string& name, CScriptValue value)
{
    ScriptVariable* v = FindVariable(name);
    if (!v) {
        if (optionExplicit)
            return seUndefinedVariable;
        const CScriptValue made = CreateVariable(name, svtLong);
        if (made.IsError())
            return made.GetError();
        // CreateVariable returns a copy of the value, not the record, so the new record has to be
        // looked up before it can be assigned.
        v = FindVariable(name);
        if (!v)
            return -1;
    }
    // The checking pass never changes what earlier runs left in the
    // program's globals (it would apply an event's assignments twice).
    if (checkOnly && v->kept)
        return 0;
    // Replaces the type along with the value, so a variable just created as Long becomes a String
    // when a String is assigned.
    v->value = std::move(value);
    return 0;
}

// The address points into the live record, so it must not be used after the record is dropped. For
// a String it is the character buffer, which a later assignment may move. A null result means
// either an unknown name or a type without a case here.
void* CScriptMachine::VariableStorageAddress(const std::string& name)
{
    ScriptVariable* v = FindVariable(name);
    if (!v)
        return nullptr;
    CScriptValue& value = v->value;
    switch (value.m_nType) {
    case svtBoolean:
    case svtByte:
    case svtInteger:
    case svtLong:
    case svtSingle:
    case svtDouble:
        return &value.m_dblVal;
    case svtDate:
        return &value.m_dtVal.m_dt;
    case svtString:
        return value.m_strVal.str().data();
    default:
        return nullptr;
    }
}

// Allocates the Empty elements for the given bounds; 58 when the count is
// beyond what the engine allows (the product is checked for overflow).
int CScriptMachine::AllocateElements(ScriptArray&, int dimCount, const LONG* bounds, std::vector<CScriptValue>& out)
{
    size_t count = 1;
    for (int d = 0; d < dimCount; ++d) {
        if (bounds[d] < 0)
            return seOutOfMemory;
        // Bounds are inclusive and start at 0, so a bound of 9 means 10 elements.
        const size_t extent = static_cast<size_t>(bounds[d]) + 1;
        // Dividing the limit instead of multiplying the counts keeps the test itself from
        // overflowing. The extent is at least 1 here, so the division is valid.
        if (extent > kMaxArrayElements || count > kMaxArrayElements / extent)
            return seOutOfMemory;
        count *= extent;
    }
    try {
        out.assign(count, CScriptValue::MakeEmpty());
    } catch (const std::bad_alloc&) {
        return seOutOfMemory;
    }
    return 0;
}

// Each step multiplies by the extent of the next dimension, so the last index varies fastest. With
// upper bounds (2, 3) and indices (1, 2), pos goes 0 * 3 + 1 = 1, then 1 * 4 + 2 = 6.
size_t CScriptMachine::ElementPosition(const ScriptArray& a, const std::vector<LONG>& indices)
{
    size_t pos = 0;
    for (int d = 0; d < a.dimCount && d < static_cast<int>(indices.size()); ++d)
        pos = pos * (static_cast<size_t>(a.upperBounds[static_cast<size_t>(d)]) + 1) + static_cast<size_t>(indices[static_cast<size_t>(d)]);
    return pos;
}

int CScriptMachine::CreateArray(const std::string& name, int dimCount, const LONG* bounds, int dynamic)
{
    auto rec = std::make_unique<ScriptArray>();
    rec->upperBounds.fill(-1);
    rec->name = name;
    // Without dimensions the array is dynamic whatever the argument says, and it holds no elements
    // yet.
    if (dimCount < 1) {
        rec->dynamic = 1;
    } else {
        rec->dynamic = dynamic;
        rec->dimCount = dimCount;
        for (int d = 0; d < dimCount; ++d)
            rec->upperBounds[static_cast<size_t>(d)] = bounds[d];
        // Allocation comes before the record joins a table, so a failure leaves no half-made array
        // behind.
        if (AllocateElements(*rec, dimCount, bounds, rec->elements) != 0)
            return seOutOfMemory;
    }
    if (atGlobalLevel)
        globalArrays.push_back(std::move(rec));
    else if (callDepth >= 0 && callDepth < kCallLevels)
        levelArrays[static_cast<size_t>(callDepth)].push_back(std::move(rec));
    else
        return seOutOfMemory;
    return 0;
}

int CScriptMachine::SetArrayElement(const std::string& name, const std::vector<LONG>& indices, const CScriptValue& value)
{
    ScriptArray* a = FindArray(name);
    if (!a)
        return seArrayParenExpected;
    const size_t pos = ElementPosition(*a, indices);
    // A dynamic array without elements has size 0, so each position is refused here.
    if (pos >= a->elements.size())
        return seSubscriptOutOfRange;
    // Placed after the lookup and the position test, so the checking pass still reports those
    // errors but leaves kept arrays unchanged.
    if (checkOnly && a->kept)
        return 0;
    a->elements[pos] = value;
    return 0;
}
