// Private to the window layer: the per-kind entry points of the standard
// controls, rows of the kind table in ControlKinds.cpp, and what the files of
// the standard controls share.
#pragma once

#include "DC.h"
#include "UiInt.h"

namespace mx::ui {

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
