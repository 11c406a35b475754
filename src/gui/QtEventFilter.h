#pragma once

#include "platform/ui/Key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace morvane::gui
{

// Hands a widget's events to a function, which answers whether it took the event.  Owned by the
// adapter that installed it, so that it goes with the adapter even while the widget stays.
class QtEventFilter : public QObject
{
public:
    using Handler = std::function<bool(QEvent*)>;

    QtEventFilter(QObject* watched, Handler handler) : m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return m_handler(event); }

private:
    Handler m_handler;
};

// The key of a key press that the logic acts on, whatever modifier is held.
inline std::optional<ui::Key> KeyOf(const QKeyEvent& press)
{
    switch (press.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ui::Key::Enter;
    case Qt::Key_Delete:
        return ui::Key::Delete;
    case Qt::Key_Escape:
        return ui::Key::Escape;
    case Qt::Key_F5:
        return ui::Key::F5;
    default:
        return std::nullopt;
    }
}

// A filter that passes the widget's key presses to `handler`.
inline std::unique_ptr<QtEventFilter> KeyFilter(QObject* widget, ui::KeyHandler handler)
{
    return std::make_unique<QtEventFilter>(widget, [handler = std::move(handler)](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto key = KeyOf(*static_cast<QKeyEvent*>(event));
        return key && handler(*key);
    });
}

} // namespace morvane::gui
