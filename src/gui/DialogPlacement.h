#pragma once

#include <QScreen>
#include <QWidget>

namespace morvane::gui
{

// Puts a window, frame included, in the middle of the screen it is shown on.
inline void CentreOnScreen(QWidget* window)
{
    if (const QScreen* shown = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace morvane::gui
