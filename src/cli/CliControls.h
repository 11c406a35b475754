#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Window.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// Controls held in memory, for running the windows' logic from the command line.
namespace morvane::cli
{

template <class Interface> class MemoryControl : public Interface
{
public:
    bool visible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    void refresh() override {}

private:
    bool m_visible = true;
    bool m_enabled = true;
};

template <class Interface> class MemoryTextControl : public MemoryControl<Interface>
{
public:
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }

private:
    std::string m_text;
};

using MemoryLabel = MemoryTextControl<ui::Label>;
using MemoryTextBox = MemoryTextControl<ui::TextBox>;

class MemoryComboBox : public MemoryTextControl<ui::ComboBox>
{
public:
    int count() const override { return static_cast<int>(m_items.size()); }
    std::string item(int index) const override
    {
        return m_items.at(static_cast<std::size_t>(index));
    }
    void addItem(const std::string& text) override { m_items.push_back(text); }
    void clear() override
    {
        m_items.clear();
        setText("");
    }

private:
    std::vector<std::string> m_items;
};

// Passes its percentages on (to a progress line).
class ReportingProgressBar : public MemoryControl<ui::ProgressBar>
{
public:
    explicit ReportingProgressBar(std::function<void(int)> report) : m_report(std::move(report)) {}
    int value() const override { return m_value; }
    void setValue(int percent) override
    {
        m_value = percent;
        if (m_report)
            m_report(percent);
    }

private:
    std::function<void(int)> m_report;
    int m_value = 0;
};

class NoWindow : public ui::Window
{
public:
    void setBusyPointer(bool) override {}
    void refresh() override {}
};

// Message boxes on the command line: OK boxes are kept for the command to print; a Yes/No
// question is answered by --yes, or asked on the terminal, or else answered No.
class CliPrompter : public ui::Prompter
{
public:
    CliPrompter(std::ostream& err, bool yes, bool askOnTerminal)
        : m_err(err), m_yes(yes), m_askOnTerminal(askOnTerminal)
    {
    }
    ui::Answer ask(const ui::Message& message) override;

    std::vector<ui::Message> told;

private:
    std::ostream& m_err;
    bool m_yes;
    bool m_askOnTerminal;
};

} // namespace morvane::cli
