// The picker buttons' focus rule.
#include "AssetsPickerButtons.h"

void CAssetsPickerButtons::Shown(CMxForm& form, const char* button)
{
    if (!button)
        return;
    form.SetCellHide(button, FALSE);
    m_strShown = button;
}

void CAssetsPickerButtons::Left(CMxForm& form, const char* cell, const char* button, const char* buttonOfNext)
{
    if (button) {
        if (m_strNext != button) {
            form.SetCellHide(button, TRUE);
            m_strShown.Empty();
        }
        return;
    }
    // The shown button itself loses the focus: it stays only for its own cell.
    if (!m_strShown.IsEmpty() && m_strShown == (cell ? cell : "") && m_strShown != (buttonOfNext ? buttonOfNext : "")) {
        form.SetCellHide(m_strShown, TRUE);
        m_strShown.Empty();
    }
}
