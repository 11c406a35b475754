#pragma once

#include <QDialog>
#include <memory>

namespace morvane
{
class CreateSystemLogic;
namespace ui
{
class Prompter;
}
} // namespace morvane

namespace morvane::gui
{

// frmCreate, "Create System": the System's name, how many of each key component to generate,
// the depth and the style.  Create writes a new System and closes the window; Exit closes it
// without writing.  When a System is in place the window says so and closes as soon as it is
// shown.  The logic behind it is CreateSystemLogic.
class CreateSystemWindow : public QDialog
{
    Q_OBJECT

public:
    // `prompter` stands in for the window's message boxes (tests).
    explicit CreateSystemWindow(QWidget* parent = nullptr, ui::Prompter* prompter = nullptr);
    ~CreateSystemWindow() override;

    // Whether Create wrote a System before the window closed.
    bool systemCreated() const;
    CreateSystemLogic& logic();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    bool m_activated = false;
};

} // namespace morvane::gui
