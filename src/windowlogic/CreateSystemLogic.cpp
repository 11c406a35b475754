#include "windowlogic/CreateSystemLogic.h"

namespace morvane
{

CreateSystemLogic::CreateSystemLogic(const CreateControls& controls, const CreateServices& services)
    : m_controls(controls), m_services(services)
{
}

void CreateSystemLogic::Open()
{
    m_controls.nameBox.setText("");
    m_controls.key1FilesBox.setText("10");
    m_controls.depthBox.setText("20");
    m_controls.key2RecordsBox.setText("1000");
    m_controls.key3RecordsBox.setText("1000");
    m_controls.progressBar.setVisible(false);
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
    if (&box == &m_controls.key1FilesBox)
        box.setText("10");
    else if (&box == &m_controls.depthBox)
        box.setText("Omra");
    else if (&box == &m_controls.key2RecordsBox || &box == &m_controls.key3RecordsBox)
        box.setText("100");
}

void CreateSystemLogic::CreateSystem()
{
    m_services.window.setBusyPointer(true);
    const SystemRecipe recipe{m_controls.nameBox.text(),        m_controls.key1FilesBox.text(),
                              m_controls.depthBox.text(),       m_controls.key2RecordsBox.text(),
                              m_controls.key3RecordsBox.text(), m_style};
    auto& bar = m_controls.progressBar;
    bool generating = false;
    const CreateObserver observer{[&](const std::string& phase) {
                                      generating = true;
                                      bar.setValue(0);
                                      bar.setVisible(true);
                                      m_controls.phaseLabel.setText(phase);
                                      m_controls.phaseLabel.refresh();
                                  },
                                  [&bar](int percent) {
                                      bar.setValue(percent);
                                      bar.refresh();
                                  }};
    const SystemOutcome outcome =
        CreateNewSystem(recipe, m_services.random, m_services.clock, observer);
    m_services.window.setBusyPointer(false);
    if (generating) {
        m_controls.phaseLabel.setText("");
        if (outcome.done())
            m_controls.phaseLabel.refresh();
        bar.setVisible(false);
    }
    m_services.prompter.tell(outcome.message);
    if (!outcome.done())
        return;
    m_services.close();
    m_services.systemCreated();
}

} // namespace morvane
