#include "qtui/QtPrompter.h"

#include "qtui/FocusReturn.h"
#include "qtui/QtText.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace morvane::gui
{

namespace
{

QMessageBox::Icon BoxIcon(ui::Icon icon)
{
    switch (icon) {
    case ui::Icon::Information:
        return QMessageBox::Information;
    case ui::Icon::Critical:
        return QMessageBox::Critical;
    case ui::Icon::Question:
        return QMessageBox::Question;
    case ui::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The width that a title bar takes beyond its title: the window's icon and its three buttons,
// each about as wide as a line of text is high, and the gaps between them.
int TitleBarAllowance(const QFontMetrics& metrics)
{
    return 4 * metrics.height() + metrics.averageCharWidth() * 4;
}

// A message's text as the box shows it.
QString UnbrokenDrivePaths(const QString& text)
{
    // A line may be broken after the colon of "D:\": a word joiner there keeps the drive with the
    // rest of its path.
    static const QString joiner(QChar(0x2060));
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        shown += text[i];
        if (text[i] == ':' && i > 0 && text[i - 1].isLetter() && i + 1 < text.size() &&
            text[i + 1] == '\\')
            shown += joiner;
    }
    return shown;
}

// The box sizes itself to its text alone, which leaves a long title cut short in the title bar;
// a row as wide as the title, with room for the bar's icon and buttons, keeps it whole.
void MakeRoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + TitleBarAllowance(metrics);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

ui::Answer QtPrompter::ask(const ui::Message& message)
{
    const FocusReturn focus(m_parent);
    QMessageBox box(m_parent);
    box.setWindowTitle(ShownInQt(message.title));
    // Messages quote names from files and containers: plain text, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(UnbrokenDrivePaths(ToQt(platform::ShownLines(message.text))));
    box.setIcon(BoxIcon(message.icon));
    if (message.buttons == ui::Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(message.defaultAnswer == ui::Answer::No ? QMessageBox::No
                                                                     : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    // Last: setting the icon lays the box out anew.
    MakeRoomForTitle(box);
    const int pressed = box.exec();
    if (message.buttons == ui::Buttons::Ok)
        return ui::Answer::Ok;
    return pressed == QMessageBox::Yes ? ui::Answer::Yes : ui::Answer::No;
}

} // namespace morvane::gui
