#include "gui/QtWindow.h"

#include <QApplication>
#include <QWidget>

namespace morvane::gui
{

QtWindow::~QtWindow()
{
    setBusyPointer(false);
}

void QtWindow::setBusyPointer(bool busy)
{
    // The override cursor covers the window's children too (a text box keeps its own cursor
    // otherwise); it stacks, so only a change of state touches it.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtWindow::refresh()
{
    m_window->repaint();
}

} // namespace morvane::gui
