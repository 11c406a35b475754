#include "gui/QtTextBox.h"

#include <QFocusEvent>

namespace morvane::gui
{

void QtTextBox::onClick(std::function<void()> handler)
{
    m_clicks =
        std::make_unique<QtEventFilter>(widget(), [handler = std::move(handler)](QEvent* event) {
            if (event->type() == QEvent::MouseButtonPress)
                handler();
            return false;
        });
}

void QtTextBox::onLeave(std::function<void()> handler)
{
    m_leaves =
        std::make_unique<QtEventFilter>(widget(), [handler = std::move(handler)](QEvent* event) {
            if (event->type() != QEvent::FocusOut)
                return false;
            // The window losing the focus to a message box or to another program, or a popup
            // opening, leaves the box where it was.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                handler();
            return false;
        });
}

} // namespace morvane::gui
