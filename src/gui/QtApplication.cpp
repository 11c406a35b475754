#include "gui/QtApplication.h"

#include <QCoreApplication>

namespace morvane::gui
{

void QtApplication::yield()
{
    QCoreApplication::processEvents();
}

void QtApplication::quit()
{
    // Leaves the event loop without closing the windows, so no close request comes after it.
    QCoreApplication::exit(0);
}

} // namespace morvane::gui
