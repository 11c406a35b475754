#include "qtui/QtPrompter.h"

#include "qtui/QtText.h"

#include <QMessageBox>

namespace morvane::gui
{

ui::Answer QtPrompter::ask(const ui::Message& message)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(ToQt(message.title));
    // Messages quote names from files and containers: plain text, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQt(message.text));
    switch (message.icon) {
    case ui::Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case ui::Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case ui::Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (message.buttons == ui::Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return ui::Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? ui::Answer::Yes : ui::Answer::No;
}

} // namespace morvane::gui
