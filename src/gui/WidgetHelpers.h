#pragma once

// Small helpers that every window of the program builds its widgets with.

#include "windowlogic/ControlDesign.h"

#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QSizePolicy>
#include <QWidget>

namespace morvane::gui
{

// A new widget with its object name: the name the tests and the style find it by.
template <class Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

inline void SetBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

// Keeps its place in the layout while hidden, so that nothing moves when it comes and goes.
inline void KeepSizeWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// The widget of a control of a window's design (`role`, which DesignOf finds in its window's
// design), with the design's name, and its look as the window opens: in bold, or hidden and
// keeping its room.
template <class Widget, class Role> Widget* Made(Widget* widget, Role role)
{
    const ControlDesign<Role>& design = DesignOf(role);
    if (design.bold)
        SetBold(widget);
    if (!design.shown) {
        KeepSizeWhenHidden(widget);
        widget->hide();
    }
    return Named(widget, design.name);
}

// A label of a window's design with its caption, centred where the design centres it.
template <class Role> QLabel* MadeLabel(Role role)
{
    QLabel* label = Made(new QLabel(DesignOf(role).caption), role);
    if (DesignOf(role).centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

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
