// CAssetsTypeDlg ("固定资产类别管理", 103): the asset types as a tree with the
// selected type's fields (code in the level-code control, one cell per
// level; name; salvage rate; life; depreciation method and attribute), a
// tool bar (add, delete, modify, help, exit) and Save. Codes follow the
// book's scheme; every write goes through AssetsBaseStore.
#pragma once

#include <vector>

#include "AssetsBaseDlgs.h"
#include "AssetsBaseStore.h"

enum : UINT {
    IDD_ASSETS_TYPE = 103,
    IDC_TYPE_CODE = 1019,
    IDC_TYPE_NAME = 1002,
    IDC_TYPE_RATE = 1004,
    IDC_TYPE_YEARS = 1003,
    IDC_TYPE_MONTHS = 1005,
    IDC_TYPE_ATTR = 1008,
    IDC_TYPE_METHOD = 1007,
};

class CAssetsTypeDlg : public CAssetsBaseTreeDlg
{
public:
    explicit CAssetsTypeDlg(CWnd* pParent = nullptr);

    // The level-code control: its structure and cells (0-based).
    CString Layers();
    void SetLayers(const CString& levels);
    CString Unit(int i);
    void SetUnit(int i, const CString& text, bool bReadOnly);
    // The full code of the cells.
    CString FullCode();

protected:
    void Fill() override;
    void OnSelected(HTREEITEM item) override;
    void Add() override;
    void Save() override;
    bool Delete(const CString& code, CString& error) override;
    void SetMode(EBaseMode mode) override;
    const char* DeleteQuestion() const override { return "删除本类型不能恢复, 你是否真的要删除本类型?"; }

private:
    void Load(HTREEITEM item, const CString& id);
    void ShowType(const assets::CAssetsType& t);
    std::vector<CString> m_methodIds;  // by method list index
};
