// CReportCells: the report-cell state of one grid (title, foot, page head and
// page foot bands, the operation focus, the designer's selections and the two
// undo histories) with the operations the control's members forward to. It
// reaches the control only through CReportHost, so the rules are tested with
// a small host as well as through the control.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CString.h"
#include "GridTitleCell.h"
#include "MxExport.h"
#include "ReportAlign.h"
#include "ReportBand.h"
#include "TitleBlob.h"
#include "TitlePaint.h"
#include "UndoHistory.h"

namespace mx::grid {

// What the report cells need of the control.
class MX_API CReportHost
{
public:
    virtual ~CReportHost() = default;
    virtual int GetColumnCount() const = 0;
    virtual void SetColumnCount(int nCount) = 0;
    virtual LONG GetColumnWidth(int nCol) const = 0;
    // Stores a width without moving title cells (the title gave it).
    virtual void StoreColumnWidth(int nCol, LONG nWidth) = 0;
    virtual bool IsColumnHidden(int nCol) const = 0;
    virtual int GetFixedColumnCount() const = 0;
    // The leftmost visible scrolling column of the last layout.
    virtual int GetLeftColumn() const = 0;
    // B: 2 with the three-dimensional border, else 0.
    virtual int GetBorderWidth() const = 0;
    virtual CRect GetReportClientRect() const = 0;
    // The bottom of the grid body of the last layout: the bound of the title
    // and foot heights (the client height before the first paint).
    virtual LONG GetBodyBottom() const = 0;
    virtual COLORREF GetGridBackColor() const = 0;
    virtual void RedrawReport() = 0;
    virtual void SetReportModified() = 0;
    // Runs the SelectTitleCell event code, then fires the event.
    virtual void FireSelectTitleCell() = 0;
    // The window that opens the clipboard for the designer (none: the process).
    virtual HWND GetReportWindow() const { return nullptr; }
};

enum class ReportFocus {
    None,
    Title,
    Foot,
};

// The four sets; Operate clear codes and templates name them so.
enum class ReportBandId {
    Title,
    Foot,
    PageHead,
    PageFoot,
};

// The width byte and the colour a width or colour option code names; null
// for a code without one.
MX_API BYTE GridTitleCell::*CellWidthField(LONG nOption);
MX_API COLORREF GridTitleCell::*CellColorField(LONG nOption);

class MX_API CReportCells
{
public:
    explicit CReportCells(CReportHost& host) : m_host(host) {}
    CReportCells(const CReportCells&) = delete;
    CReportCells& operator=(const CReportCells&) = delete;

    // Operation focus: 2 none, another non-zero value title, 0 foot.
    void SetOpFocus(BOOL bAtHead);
    ReportFocus GetOpFocus() const { return m_focus; }
    // A click into the grid body.
    void ClearOpFocus() { m_focus = ReportFocus::None; }

    // Adding cells.
    BOOL AddGridTitleCell(std::string_view name, LONG left, LONG top, LONG right, LONG bottom);
    BOOL AddGridFootCell(std::string_view name, LONG left, LONG top, LONG right, LONG bottom);
    BOOL AddPageHeadCell(std::string_view name, LONG left, LONG top, LONG right, LONG bottom);
    BOOL AddPageFootCell(std::string_view name, LONG left, LONG top, LONG right, LONG bottom);

    // Title-named operations: the set follows the focus (setters: title only
    // with title focus; getters and font setters: foot only with foot focus).
    BOOL SetGridTitleCellCaption(std::string_view name, std::string_view content);
    BOOL ChangeGridTitleCellName(std::string_view oldName, std::string_view newName);
    BOOL SetGridTitleSomeWidth(std::string_view name, LONG lOption, LONG lWidth);
    BOOL SetGridTitleCellSomeColor(std::string_view name, LONG lOption, COLORREF crColor);
    BOOL SetGridTitleCellAlign(std::string_view name, LONG lAlign);
    BOOL SetGridTitleCellPosition(std::string_view name, LONG left, LONG top, LONG right, LONG bottom);
    BOOL SetGridTitleCellFont(std::string_view name, const LOGFONT* lpFont);
    BOOL SetGridTitleCellFontEx(std::string_view name, const LOGFONT& fields, std::string_view face);
    LONG GetGridTitleCellAlign(std::string_view name) const;
    CString GetGridTitleCellCaption(std::string_view name) const;
    BOOL GetGridTitleCellPosition(std::string_view name, LONG* pLeft, LONG* pTop, LONG* pRight, LONG* pBottom) const;
    LONG GetGridTitleSomeWidth(std::string_view name, LONG lOption) const;
    LONG GetGridTitleCellSomeColor(std::string_view name, LONG lOption) const;
    GridTitleCell* GetGridTitleCellByName(std::string_view name) const;
    BOOL GetGridTitleCellFont(std::string_view name, LOGFONT* lpFont) const;
    // The name of the title cell at a position; false when there is none.
    bool GetGridTitleCellName(int iIndex, CString& name) const;
    GridTitleCell* GetGridFootCellByName(std::string_view name) const { return m_foot.Find(name); }

    // Page cells (their own sets; the focus plays no part).
    BOOL SetPageCellCaption(ReportBandId band, std::string_view name, std::string_view content);
    BOOL ChangePageCellName(ReportBandId band, std::string_view oldName, std::string_view newName);
    BOOL SetPageCellSomeWidth(ReportBandId band, std::string_view name, LONG lOption, LONG lWidth);
    BOOL SetPageCellSomeColor(ReportBandId band, std::string_view name, LONG lOption, COLORREF crColor);
    BOOL SetPageCellAlign(ReportBandId band, std::string_view name, LONG lAlign);
    BOOL SetPageCellPosition(ReportBandId band, std::string_view name, LONG left, LONG top, LONG right, LONG bottom);
    BOOL SetPageCellFont(ReportBandId band, std::string_view name, const LOGFONT* lpFont);
    BOOL SetPageCellFontEx(ReportBandId band, std::string_view name, const LOGFONT& fields, std::string_view face);
    LONG GetPageCellAlign(ReportBandId band, std::string_view name) const;
    CString GetPageCellCaption(ReportBandId band, std::string_view name) const;
    BOOL GetPageCellPosition(ReportBandId band, std::string_view name, LONG* pLeft, LONG* pTop, LONG* pRight,
                             LONG* pBottom) const;
    LONG GetPageCellSomeWidth(ReportBandId band, std::string_view name, LONG lOption) const;
    LONG GetPageCellSomeColor(ReportBandId band, std::string_view name, LONG lOption) const;

    // Blobs and title files.
    HGLOBAL GetGridTitleData() const;
    HGLOBAL GetGridFootData() const;
    void SetGridTitleData(HGLOBAL hTitleData);
    void SetGridFootData(HGLOBAL hFootData);
    BOOL ReadTitleBlob(std::string_view bytes);
    BOOL ReadFootBlob(std::string_view bytes);
    BOOL SaveGridTitle(LPCSTR lpszFileName) const;
    BOOL LoadGridTitleFromFile(LPCSTR lpszFileName);
    BOOL LoadGridFootFromFile(LPCSTR lpszFileName);

    // Empties a whole set; a title or foot set's selection and undo history
    // go with it (their records point at the freed cells).
    void ClearBand(ReportBandId band);

    // Title layout.
    void CollectTitleEdges(std::vector<LONG>& edges) const;
    void CollectBottomLineCells(std::vector<CRect>& list) const;
    // Gives the columns the widths of the title's bottom line: the column
    // count becomes (bOnlyRaise: is raised to) the number of edges - 1.
    void ApplyTitleEdgeWidths(bool bOnlyRaise);
    // Moves the title for a column about to change width by delta; in design
    // mode it starts a pending column-width record.
    void ShiftTitleForColumnWidth(int nColumn, LONG delta);
    // Pushes the pending record on the title history (SetColumnWidth does it
    // at once); false when none was pending.
    bool CommitPendingRecord();
    UndoRecord* GetPendingRecord() const { return m_pending.get(); }
    // The one pending record the designer's drags and arrow keys fill.
    std::unique_ptr<UndoRecord>& Pending() { return m_pending; }
    CReportHost& Host() const { return m_host; }

    // Painting with the geometry of the host's last layout.
    ReportPaintContext MakePaintContext() const;
    void DrawTitleBand(CDC& dc) const;
    void DrawFootBand(CDC& dc) const;

    // Designer state.
    BOOL GetGridTitleEditable() const { return m_bTitleEditable; }
    void SetGridTitleEditable(BOOL bEditable);
    BOOL GetSaveGridTitleToFile() const { return m_bSaveGridTitleToFile; }
    void SetSaveGridTitleToFile(BOOL bSave);

    CReportBand& Band(ReportBandId band);
    const CReportBand& Band(ReportBandId band) const;
    std::vector<GridTitleCell*>& Selection(bool bTitle) { return bTitle ? m_selTitle : m_selFoot; }
    CUndoHistory& History(bool bTitle) { return bTitle ? m_undoTitle : m_undoFoot; }

private:
    CReportBand& SetterBand() { return m_focus == ReportFocus::Title ? m_title : m_foot; }
    const CReportBand& GetterBand() const { return m_focus == ReportFocus::Foot ? m_foot : m_title; }
    CUndoHistory& HistoryOf(const CReportBand& band) { return &band == &m_title ? m_undoTitle : m_undoFoot; }
    void PushRecord(const CReportBand& band, std::unique_ptr<UndoRecord> record);
    BOOL SetTitleHeight(LONG lWidth);
    void SetFootHeight(LONG lWidth);
    void ReplaceCells(CReportBand& band, const BandBlob& blob);
    void EmptySelection(std::vector<GridTitleCell*>& selection);

    CReportHost& m_host;
    CReportBand m_title;
    CReportBand m_foot;
    CReportBand m_pageHead;
    CReportBand m_pageFoot;
    std::vector<GridTitleCell*> m_selTitle;
    std::vector<GridTitleCell*> m_selFoot;
    ReportFocus m_focus = ReportFocus::None;
    BOOL m_bTitleEditable = FALSE;
    BOOL m_bSaveGridTitleToFile = TRUE;
    CUndoHistory m_undoTitle;
    CUndoHistory m_undoFoot;
    std::unique_ptr<UndoRecord> m_pending;
};

}  // namespace mx::grid
