// Private to the window layer: the per-kind entry points of the standard
// controls, rows of the kind table in ControlKinds.cpp, and what the files of
// the standard controls share.
#pragma once

#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

#include "DC.h"
#include "UiInt.h"

namespace mx::ui {

// The height of a row of a list box, list view or tree in the font it
// shows: the font's height with two pixels above and below, as a desktop's
// controls lay them out (16 for 宋体 9). Qt's own rows are the font's height,
// which cuts the glyphs of fonts whose ink reaches past their ascent (AR PL
// UMing's) and lets neighbouring rows run into each other.
inline int ItemRowHeight(const QFontMetrics& fm) { return fm.height() + 4; }

// A delegate that gives plain rows that height; a row with its own size
// (LB_SETITEMHEIGHT) keeps it.
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& ix) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(o, ix);
        if (!ix.data(Qt::SizeHintRole).isValid())
            s.setHeight(std::max(s.height(), ItemRowHeight(o.fontMetrics)));
        return s;
    }
};

QString MnemonicText(const std::string& gb, bool keepPrefix);
int QtPosOfByte(const std::string& gb, int nByte);
int BytePosOfQt(const QString& s, int nQt);
void SendDrawItem(HWND h, QPainter& p, QPaintDevice* dev, UINT ctlType, UINT itemID, UINT state, const QRect& r,
                  ULONG_PTR data);
void CheckAutoRadio(HWND h);
void SetEditWidgetText(Window& w);
// The style bits a family applies when they change (StdButton, StdEdit, StdStatic).
void ApplyButtonStyle(Window& w);
void ApplyEditStyle(Window& w);
void ApplyStaticStyle(Window& w);

// Owner-drawn fixed combo boxes (StdComboOwnerDraw.cpp): the messages of
// item heights, list width and edit selection (true when handled), the
// height set for items (0: none), and the selection field drawn by its owner.
bool ComboOwnerDrawMessage(Window& w, QWidget* pCombo, UINT msg, WPARAM wp, LPARAM lp, LRESULT* pResult);
int ComboItemHeight(HWND h);
bool PaintOwnerDrawnField(HWND h, QWidget* pCombo, QPainter& p, const QRect& rcField);

LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
QWidget* CreateButton(Window& w, QWidget* parent);
QWidget* CreateEdit(Window& w, QWidget* parent);
QWidget* CreateStatic(Window& w, QWidget* parent);
QWidget* CreateCombo(Window& w, QWidget* parent);
QWidget* CreateListBox(Window& w, QWidget* parent);
QWidget* CreateScrollBar(Window& w, QWidget* parent);

}  // namespace mx::ui
