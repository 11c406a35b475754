/*
 * Adapts a QWidget to the window interface, remembering whether it set the busy cursor so that the
 * destructor can undo it.
 */
#pragma once

#include "platform/ui/Window.h"

class QWidget;

namespace morvane::gui
{

class QtWindow : public ui::Window
{
public:
    explicit QtWindow(QWidget* window) : m_window(window) {}
    ~QtWindow() override;
    QtWindow(const QtWindow&) = delete;
    QtWindow& operator=(const QtWindow&) = delete;

    void setBusyPointer(bool busy) override;
    void refresh() override;

private:
    QWidget* m_window;
    bool m_busy = false;
};

} // namespace morvane::gui
