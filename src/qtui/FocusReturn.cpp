#include "qtui/FocusReturn.h"

#include <QApplication>

namespace morvane::gui
{

FocusReturn::FocusReturn(QWidget* fallback)
    : m_window(QApplication::activeWindow()), m_widget(QApplication::focusWidget())
{
    if (!m_window && fallback)
        m_window = fallback->window();
}

FocusReturn::~FocusReturn()
{
    // A window closed meanwhile (the modal that asked, closing itself) is passed over.
    if (!m_window || !m_window->isVisible())
        return;
    m_window->activateWindow();
    if (m_widget && m_widget->window() == m_window && m_widget->isVisible() &&
        m_widget->isEnabled())
        m_widget->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace morvane::gui
