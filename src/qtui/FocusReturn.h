#pragma once

#include <QPointer>
#include <QWidget>

namespace morvane::gui
{

// Gives the keyboard focus back, when it goes, to the window and the widget that held it when it
// came.  Qt hands activation back to a modal window's parent when the modal closes, but a window
// manager may activate another window (or none) instead, and a modal window that closes itself
// after its own box leaves the activation with a window that is gone: the keyboard would then
// reach nothing until the user clicks.
class FocusReturn
{
public:
    // `fallback`'s window is the one to come back to when no window of the program is active.
    explicit FocusReturn(QWidget* fallback = nullptr);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_widget;
};

} // namespace morvane::gui
