#pragma once

#include "platform/ui/Prompter.h"

class QWidget;

namespace morvane::gui
{

// Message boxes as QMessageBox, modal over their parent window.
class QtPrompter : public ui::Prompter
{
public:
    explicit QtPrompter(QWidget* parent) : m_parent(parent) {}
    ui::Answer ask(const ui::Message& message) override;

private:
    QWidget* m_parent;
};

} // namespace morvane::gui
