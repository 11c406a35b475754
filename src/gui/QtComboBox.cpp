#include "gui/QtComboBox.h"

#include "qtui/QtText.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <stdexcept>

namespace morvane::gui
{

namespace
{

// A drop-down item keeps its text as the program gave it, byte for byte, and shows it escaped.
QVariant Kept(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string KeptText(const QVariant& kept)
{
    const QByteArray text = kept.toByteArray();
    return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

} // namespace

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
    return KeptText(widget()->itemData(index));
}

void QtDropDownList::addItem(const std::string& text)
{
    // Qt picks the first item added to an empty box; the pick stays the logic's.
    const int current = widget()->currentIndex();
    widget()->addItem(ShownInQt(text), Kept(text));
    widget()->setCurrentIndex(current);
}

std::string QtDropDownList::text() const
{
    return KeptText(widget()->currentData());
}

void QtDropDownList::setText(const std::string& text)
{
    widget()->setCurrentIndex(widget()->findData(Kept(text)));
}

} // namespace morvane::gui
