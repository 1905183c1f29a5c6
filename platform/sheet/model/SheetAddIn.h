// Added spreadsheet functions: libraries registered with the workbook by
// path and an enabled flag, each contributing named functions. When two
// libraries register one name, the first enabled registration is called.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SheetFormula.h"

// A registered function: fills `result` (leaving it empty means "no value")
// from the arguments; ranges are read through the context.
using CSheetAddInFn = std::function<void(const std::vector<CSheetArg>& args, CSheetValue& result, ISheetEvalContext& ctx)>;

class MX_API CSheetAddIns
{
public:
    CSheetAddIns();
    ~CSheetAddIns();
    CSheetAddIns(const CSheetAddIns&) = delete;
    CSheetAddIns& operator=(const CSheetAddIns&) = delete;

    // Registers a library by path: loads it and calls its init entry, which
    // registers its functions. Returns the add-in id (0, 1, ...) or -1 when
    // the library cannot be loaded or its init fails.
    int RegisterLibrary(const std::string& path, bool bEnabled);
    // An add-in without a library, whose functions the caller adds.
    int RegisterLocal(const std::string& name, bool bEnabled);
    // argc -1 accepts any number of arguments.
    bool AddFunction(int id, const std::string& name, int argc, CSheetAddInFn fn);
    // A library's hook around each recalculation of a workbook: called with
    // true before the formulas are evaluated and with false after the last,
    // so that the library may keep what its functions read for the length of
    // one recalculation and no longer. The loader sets it for a library
    // that exports one.
    bool SetRecalcHook(int id, std::function<void(bool bStarting)> hook);
    // Runs every add-in's recalculation hook (enabled or not).
    void RecalcStarting() const;
    void RecalcEnded() const;
    bool SetEnabled(int id, bool bEnabled);
    bool IsEnabled(int id) const;
    // An add-in whose every answer stands for the whole cell that calls it
    // (a design-time add-in answering a fixed text in place of a figure):
    // its results are marked CSheetValue::bForCell.
    bool SetAnswersForCell(int id, bool bForCell);
    bool AnswersForCell(int id) const;
    int Count() const { return static_cast<int>(m_addIns.size()); }
    const std::string& Path(int id) const;

    // Calls the function `name` (upper case) of the first enabled add-in
    // that has it. False when none has; an argument count that the
    // function was not registered for gives #VALUE!.
    bool Call(const std::string& name, const std::vector<CSheetArg>& args, CSheetValue& result, ISheetEvalContext& ctx) const;

    // The loader for native add-in libraries (installed by the dispatch
    // layer, which knows the automation value types of their interface).
    // It loads `path`, runs its init entry against `self` and `id`, and
    // returns an opaque handle to free later (nullptr on failure).
    struct Loader
    {
        std::function<void*(CSheetAddIns& self, int id, const std::string& path)> load;
        std::function<void(void*)> unload;
    };
    static void SetLoader(Loader loader);

private:
    struct Function
    {
        std::string name;
        int argc;
        CSheetAddInFn fn;
    };
    struct AddIn
    {
        std::string path;
        bool bEnabled;
        void* hLib = nullptr;
        bool bForCell = false;
        std::vector<Function> funcs;
        std::function<void(bool)> recalc;
    };
    std::vector<AddIn> m_addIns;
};
