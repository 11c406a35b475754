#pragma once

#include "gui/QtControl.h"
#include "platform/ui/Label.h"
#include "qtui/QtText.h"

#include <QLabel>

namespace morvane::gui
{

// Labels show texts that come from files (a System's name, folder paths): always as plain text,
// never as the rich text that a name holding markup would otherwise turn into, and with their
// controls escaped; the text read back is the one that was set.
class QtLabel : public QtControl<ui::Label, QLabel>
{
public:
    explicit QtLabel(QLabel* widget) : QtControl(widget), m_text(FromQt(widget->text()))
    {
        widget->setTextFormat(Qt::PlainText);
    }
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override
    {
        m_text = text;
        widget()->setText(ShownInQt(text));
    }

private:
    std::string m_text;
};

// A label that shows a folder path.  When it wraps, a line may break after any backslash (a
// path seldom has blanks to break at); the text read back is the path as it was set.
class QtPathLabel : public QtControl<ui::Label, QLabel>
{
public:
    explicit QtPathLabel(QLabel* widget) : QtControl(widget), m_text(FromQt(widget->text()))
    {
        widget->setTextFormat(Qt::PlainText);
    }
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override
    {
        m_text = text;
        widget()->setText(ShownInQt(text).replace(QChar('\\'), QStringLiteral("\\\u200B")));
    }

private:
    std::string m_text;
};

} // namespace morvane::gui
