// What the options and the native members need of the report cells.
#include "QuadrilleCtrl.h"

void CQuadrilleCtrl::SetReportTitleHeight(LONG nHeight) { m_nTitleHeightOption = nHeight; }
void CQuadrilleCtrl::SetReportFootHeight(LONG nHeight) { m_nFootHeightOption = nHeight; }
LONG CQuadrilleCtrl::GetReportTitleHeight() const { return m_nTitleHeightOption; }
LONG CQuadrilleCtrl::GetReportFootHeight() const { return m_nFootHeightOption; }
void CQuadrilleCtrl::ClearReportBand(mx::grid::ReportBandId) {}
BOOL CQuadrilleCtrl::NativeCellFont(CellFontBand, LPCSTR, LOGFONT*, bool) { return FALSE; }
GridTitleCell* CQuadrilleCtrl::NativeCellRecord(bool, LPCSTR) { return nullptr; }
void CQuadrilleCtrl::SetOpFocus(BOOL) {}
