#include "gui/QtComboBox.h"

#include "qtui/QtText.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <stdexcept>

namespace morvane::gui
{

QtComboBox::QtComboBox(QComboBox* widget) : QtControl(widget)
{
    widget->setEditable(true);
    widget->setInsertPolicy(QComboBox::NoInsert);
}

std::string QtComboBox::item(int index) const
{
    if (index < 0 || index >= count())
        throw std::out_of_range("combo box: no item " + std::to_string(index));
    return FromQt(widget()->itemText(index));
}

void QtComboBox::addItem(const std::string& text)
{
    const QString shown = widget()->currentText();
    const int current = widget()->currentIndex();
    widget()->addItem(ToQt(text));
    widget()->setCurrentIndex(current);
    widget()->setEditText(shown);
}

void QtComboBox::clear()
{
    widget()->clear();
    widget()->clearEditText();
}

std::string QtComboBox::text() const
{
    return FromQt(widget()->currentText());
}

void QtComboBox::setText(const std::string& text)
{
    const QString shown = ToQt(text);
    widget()->setCurrentIndex(widget()->findText(shown, Qt::MatchExactly));
    widget()->setEditText(shown);
}

void QtComboBox::acceptWholeNumbersOnly()
{
    // The validator checks what is typed; setEditText from the logic passes unchecked.
    widget()->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), widget()));
}

QtDropDownList::QtDropDownList(QComboBox* widget) : QtControl(widget)
{
    widget->setEditable(false);
}

std::string QtDropDownList::item(int index) const
{
    if (index < 0 || index >= count())
        throw std::out_of_range("drop-down list: no item " + std::to_string(index));
    return FromQt(widget()->itemText(index));
}

void QtDropDownList::addItem(const std::string& text)
{
    // Qt picks the first item added to an empty box; the pick stays the logic's.
    const int current = widget()->currentIndex();
    widget()->addItem(ToQt(text));
    widget()->setCurrentIndex(current);
}

std::string QtDropDownList::text() const
{
    return FromQt(widget()->currentText());
}

void QtDropDownList::setText(const std::string& text)
{
    widget()->setCurrentIndex(widget()->findText(ToQt(text)));
}

} // namespace morvane::gui
