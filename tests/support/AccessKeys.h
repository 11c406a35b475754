#pragma once

// The access keys of a window, for the Qt tests: every key is to lead to one control.

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

namespace morvane::test
{

// The captions of one scope (a window, or one menu) that share an access key, as
// "frmBack Alt+R: &Reset | &Restore"; empty when every key is one control's.
inline QStringList SharedKeys(const QString& scope, const QStringList& captions)
{
    QMap<QString, QStringList> byKey;
    for (const QString& caption : captions) {
        const QString key = QKeySequence::mnemonic(caption).toString();
        if (!key.isEmpty())
            byKey[key] << caption;
    }
    QStringList shared;
    for (auto each = byKey.cbegin(); each != byKey.cend(); ++each) {
        if (each.value().size() > 1)
            shared << scope + " " + each.key() + ": " + each.value().join(" | ");
    }
    return shared;
}

// Every access key of `window` that leads to more than one control: among its buttons, the
// labels that lead to a buddy, its group boxes and its menu bar's menus; and, menu by menu, among
// the items of each menu.
inline QStringList SharedAccessKeys(const QWidget& window)
{
    QStringList captions;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        captions << button->text();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy())
            captions << label->text();
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        captions << group->title();
    if (const auto* main = qobject_cast<const QMainWindow*>(&window)) {
        for (const QAction* menu : main->menuBar()->actions())
            captions << menu->text();
    }
    QStringList shared = SharedKeys(window.objectName(), captions);
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        QStringList items;
        for (const QAction* item : menu->actions()) {
            if (!item->isSeparator())
                items << item->text();
        }
        shared << SharedKeys(window.objectName() + " " + menu->objectName(), items);
    }
    return shared;
}

} // namespace morvane::test
