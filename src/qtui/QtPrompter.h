#pragma once

#include "platform/ui/Prompter.h"

class QWidget;

namespace morvane::gui
{

// Message boxes as QMessageBox, modal over their parent window; the keyboard focus goes back to
// where it was when a box closes.
class QtPrompter : public ui::Prompter
{
public:
    explicit QtPrompter(QWidget* parent) : m_parent(parent) {}
    ui::Answer ask(const ui::Message& message) override;

private:
    QWidget* m_parent;
};

} // namespace morvane::gui
