// CUnitComeDirectoryDlg, the units directory "单位往来目录": customers and
// suppliers under their classes (units without a class under "其它"), with
// add, change, move to another class and delete (refused while balances or
// voucher lines refer to a unit), the unit classes' own commands and the
// printed list; and the three small dialogs it opens.
#pragma once

#include "DirectoryDlg.h"

struct _EnterInfo;

class MX_API CUnitComeDirectoryDlg : public CDirectoryDlg
{
public:
    enum { IDD = 701 };
    explicit CUnitComeDirectoryDlg(CWnd* pParent = nullptr);

    // The commands of the unit row beyond the shared ones.
    void OnMenuModify();
    void OnMenuClassAdd();
    void OnMenuClassDel();
    // Rebuilds the tree: "其它" first, then the classes in lId order.
    void LoadEnterClass();
    // The selected item is a unit (classes are top-level items).
    bool IsUnitItem(HTREEITEM h) const { return h && m_tree.GetParentItem(h) != nullptr; }

    // The list printed for a range: all classes, or the class with key
    // lClassKey (0: the units without a class); bPreview picks the widths.
    CPrintList UnitList(bool bAll, LONG lClassKey, bool bPreview);

    CString m_strClass, m_strCode, m_strName;
    LONG m_lCredit = 0;
    CString m_strLoadedCode, m_strLoadedName;
    LONG m_lClassKey = 0;
    HTREEITEM m_hClassItem = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillTree() override { LoadEnterClass(); }
    void OnClickChange() override;
    void OnCheckData() override;
    void OnSave() override;
    void OnMenuAdd() override;
    void OnMenuDelete() override;
    void OnMenuFind() override {}
    void OnMenuPrint() override { PrintUnits(0); }
    void OnMenuPreview() override { PrintUnits(1); }

private:
    void ReadFields();
    void ShowUnit(const _EnterInfo* unit);
    void SaveNew();
    void SaveEdit();
    void PrintUnits(int bPreview);
    void ReloadCaches();
};

// The class added through "增加分类": its name, refused when a class has it.
class MX_API CUnitClassAddDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1939 };
    explicit CUnitClassAddDlg(CWnd* pParent = nullptr);
    CString m_strClassName;

protected:
    void OnOK() override;
};

// "改变分类": the unit's class by name ("其它" or the name of a class).
class MX_API CUnitClassChangeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 863 };
    explicit CUnitClassChangeDlg(CWnd* pParent = nullptr);
    CString m_strOldClass, m_strNewClass;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// "选择范围" of the printed list: 0 all classes, 1 the current class.
class MX_API CUnitPrintRangeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 861 };
    explicit CUnitPrintRangeDlg(CWnd* pParent = nullptr);
    int m_nRange = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

enum : UINT {
    IDC_UNIT_TREE = 2304,
    IDC_UNIT_CLASS = 2118,
    IDC_UNIT_VIEW = 2027,
    IDC_UNIT_CODE = 2110,
    IDC_UNIT_NAME = 2111,
    IDC_UNIT_TAX = 2124,
    IDC_UNIT_POST = 2122,
    IDC_UNIT_BANK = 2119,
    IDC_UNIT_ACCOUNT = 2120,
    IDC_UNIT_LEGAL = 2126,
    IDC_UNIT_TELE = 2125,
    IDC_UNIT_ADDR = 2121,
    IDC_UNIT_CREDIT = 2123,
    IDC_UNIT_STAMP = 8136,
    IDC_UNIT_SAVE = 1,
    IDC_UNITCLASS_NAME = 8046,
    IDC_UNITCLASS_OLD = 8045,
    IDC_UNITCLASS_NEW = 10331,
    IDC_UNITRANGE_ALL = 8046,
    IDC_UNITRANGE_CURRENT = 8044,
    ID_MXCMD_CLASSADD = 50074,
    ID_MXCMD_CLASSDEL = 50075,
};
