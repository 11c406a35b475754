/*
 * Drives the Create System window. Open fills the boxes with the recipe's defaults, and Activate
 * closes the window when a System is already in place. CreateSystem builds a recipe from the boxes
 * and shows generation progress while CreateNewSystem runs.
 */
#include "keysystem/CreateSystemLogic.h"

namespace morvane
{

CreateSystemLogic::CreateSystemLogic(const CreateControls& controls, const CreateServices& services)
    : m_controls(controls), m_services(services)
{
}

void CreateSystemLogic::Open()
{
    m_controls.Text8.setText("");
    m_controls.Text1.setText("10");
    m_controls.Text2.setText("20");
    m_controls.Text4.setText("1000");
    m_controls.Text7.setText("1000");
    m_controls.ProgressBar1.setVisible(false);
    m_style = KeyStyle::Low;
}

void CreateSystemLogic::Activate()
{
    const SystemOutcome allowed = CheckCreateAllowed();
    if (allowed.done())
        return;
    m_services.prompter.tell(allowed.message);
    m_services.close();
}

void CreateSystemLogic::ClickBox(ui::TextBox& box)
{
    box.setText("");
}

void CreateSystemLogic::LeaveBox(ui::TextBox& box)
{
    if (!box.text().empty())
        return;
    // Only an emptied box is refilled, each with its own fallback; Text4 and Text7 get 100, not
    // Open's 1000, and the name box Text8 stays empty.
    if (&box == &m_controls.Text1)
        box.setText("10");
    else if (&box == &m_controls.Text2)
        box.setText("Omra");
    else if (&box == &m_controls.Text4 || &box == &m_controls.Text7)
        box.setText("100");
}

void CreateSystemLogic::CreateSystem()
{
    m_services.window.setBusyPointer(true);
    // Boxes map in the recipe's order: Text8 the name, Text1 the Key 1 files, Text2 the depth,
    // Text4 the Key 2 records, Text7 the Key 3 records.
    const SystemRecipe recipe{m_controls.Text8.text(), m_controls.Text1.text(),
                              m_controls.Text2.text(), m_controls.Text4.text(),
                              m_controls.Text7.text(), m_style};
    auto& bar = m_controls.ProgressBar1;
    bool generating = false;
    const CreateObserver observer{[&](const std::string& phase) {
                                      generating = true;
                                      bar.setValue(0);
                                      bar.setVisible(true);
                                      m_controls.Label16.setText(phase);
                                      m_controls.Label16.refresh();
                                  },
                                  [&bar](int percent) {
                                      bar.setValue(percent);
                                      bar.refresh();
                                  }};
    const SystemOutcome outcome =
        CreateNewSystem(recipe, m_services.random, m_services.clock, observer);
    m_services.window.setBusyPointer(false);
    // The bar and label are shown only once a phase begins, so a recipe refused by its checks
    // leaves them untouched.
    if (generating) {
        m_controls.Label16.setText("");
        if (outcome.done())
            m_controls.Label16.refresh();
        bar.setVisible(false);
    }
    m_services.prompter.tell(outcome.message);
    if (!outcome.done())
        return;
    // The window closes before systemCreated is called, and only after the message was told.
    m_services.close();
    m_services.systemCreated();
}

} // namespace morvane
