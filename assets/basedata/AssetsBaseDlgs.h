// The base-data windows of use statuses (601) and increase and decrease
// methods (600): a tree of the rows, the fields of the selected one, a tool
// bar (add, delete, modify, help, exit) and Save. Every write goes through
// AssetsBaseStore; a refused one shows its text and changes neither the tree
// nor the mode.
#pragma once

#include "Controls.h"
#include "MxDialog.h"
#include "Process.h"

enum : UINT {
    IDD_ASSETS_STATUS = 601,
    IDD_ASSETS_ORIGIN = 600,
    IDC_BASE_TREE = 1001,
    IDC_BASE_NAME = 2111,
    IDC_STATUS_DEPR = 1021,
    IDC_ORIGIN_CODE = 1009,
    IDC_ORIGIN_ACCOUNT = 1015,
    IDC_ORIGIN_PICK = 2008,
    ID_BASE_ADD = 50002,
    ID_BASE_DELETE = 50003,
    ID_BASE_MODIFY = 50004,
    ID_BASE_HELP = 50009,
    ID_BASE_EXIT = 50010,
};

// The window's mode.
enum class EBaseMode { View = 0,
                       Add = 1,
                       Modify = 2 };

class CAssetsBaseTreeDlg : public CMxQueryDialog, public CProcess
{
public:
    CAssetsBaseTreeDlg(UINT nTemplate, CWnd* pParent);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override { Save(); }

    // The code of an item (the text before its first blank; "" for the top).
    CString CodeOf(HTREEITEM item) const;
    HTREEITEM SelectedItem() const { return m_tree.GetSelectedItem(); }

    CTreeCtrl m_tree;
    EBaseMode m_mode = EBaseMode::View;

protected:
    virtual void Fill() = 0;
    virtual void OnSelected(HTREEITEM item) = 0;
    virtual void Add() = 0;
    virtual void Save() = 0;
    virtual bool Delete(const CString& code, CString& error) = 0;
    virtual void SetMode(EBaseMode mode) = 0;
    // The question before a delete.
    virtual const char* DeleteQuestion() const { return "删除本状态不能恢复, 你是否真的要删除本状态?"; }
    // Appends an item "code name" under parent, which then has children.
    HTREEITEM Append(HTREEITEM parent, const CString& code, const CString& name);
    void Refuse(const CString& text);

private:
    void OnDelete();
};

class CAssetsStatusDlg : public CAssetsBaseTreeDlg
{
public:
    explicit CAssetsStatusDlg(CWnd* pParent = nullptr);

protected:
    void Fill() override;
    void OnSelected(HTREEITEM item) override;
    void Add() override;
    void Save() override;
    bool Delete(const CString& code, CString& error) override;
    void SetMode(EBaseMode mode) override;

private:
    void Load(HTREEITEM item, const CString& id);
};

class CAssetsOriginDlg : public CAssetsBaseTreeDlg
{
public:
    explicit CAssetsOriginDlg(CWnd* pParent = nullptr);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void Fill() override;
    void OnSelected(HTREEITEM item) override;
    void Add() override { SetMode(EBaseMode::Add); }
    void Save() override;
    bool Delete(const CString& code, CString& error) override;
    void SetMode(EBaseMode mode) override;

private:
    void Load(HTREEITEM item, const CString& id);
};

void RegisterAssetsBaseTemplates();
