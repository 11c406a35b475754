/*
 * Runs the Create System window. Opening resets the entries, and activating closes the window at
 * once when CheckCreateAllowed does not report done. Create passes the five box texts and the
 * chosen style to CreateNewSystem. While that call runs, setBusy disables every input and
 * remembers which one had the focus, so it can give the focus back afterwards. The observer shows
 * each phase and its percentage. A box is emptied on a click and refilled when left empty, except
 * while busy.
 */
#include "windowlogic/CreateSystemLogic.h"

namespace morvane
{

CreateSystemLogic::CreateSystemLogic(const CreateControls& controls, const CreateServices& services)
    : m_controls(controls), m_services(services)
{
    // The click and leave handlers capture the box pointer, so one pair of methods serves all five
    // boxes.
    for (ui::TextBox* box : {&m_controls.nameBox, &m_controls.key1FilesBox, &m_controls.depthBox,
                             &m_controls.key2RecordsBox, &m_controls.key3RecordsBox}) {
        box->onClick([this, box] { clickBox(*box); });
        box->onLeave([this, box] { leaveBox(*box); });
    }
}

std::vector<ui::Control*> CreateSystemLogic::inputs() const
{
    const CreateControls& c = m_controls;
    return {&c.nameBox,   &c.key1FilesBox, &c.depthBox,   &c.key2RecordsBox, &c.key3RecordsBox,
            &c.lowOption, &c.mediumOption, &c.highOption, &c.createButton,   &c.exitButton};
}

void CreateSystemLogic::setBusy(bool busy)
{
    // A repeated call with the same value does nothing, so m_focusBeforeBusy is captured only on
    // the change to busy and not overwritten later.
    if (busy == m_busy)
        return;
    // Set first: disabling the box that holds the focus makes the focus leave it.
    m_busy = busy;
    const std::vector<ui::Control*> controls = inputs();
    if (busy) {
        m_focusBeforeBusy = nullptr;
        // If more than one input reports focus, the last one in inputs() order is kept; if none
        // does, it stays null and no focus is given back.
        for (ui::Control* input : controls) {
            if (input->hasFocus())
                m_focusBeforeBusy = input;
        }
    }
    for (ui::Control* input : controls)
        input->setEnabled(!busy);
    m_services.window.setBusyPointer(busy);
    // The focus is given back only after the controls are enabled again, since it is restored to
    // one of them.
    if (!busy && m_focusBeforeBusy)
        m_focusBeforeBusy->setFocus();
    m_services.window.refresh();
}

void CreateSystemLogic::open()
{
    m_controls.nameBox.setText("");
    m_controls.key1FilesBox.setText("10");
    m_controls.depthBox.setText("20");
    m_controls.key2RecordsBox.setText("1000");
    m_controls.key3RecordsBox.setText("1000");
    m_controls.progressBar.setVisible(false);
    m_style = KeyStyle::Low;
}

void CreateSystemLogic::activate()
{
    const SystemOutcome allowed = CheckCreateAllowed();
    if (allowed.done())
        return;
    m_services.prompter.tell(allowed.message);
    m_services.close();
}

void CreateSystemLogic::clickBox(ui::TextBox& box)
{
    box.setText("");
}

void CreateSystemLogic::leaveBox(ui::TextBox& box)
{
    // A box left while busy is being disabled rather than left by the user, so it keeps its text.
    // A box holding text is never touched, and the name box has no branch, so it stays empty.
    if (m_busy || !box.text().empty())
        return;
    if (&box == &m_controls.key1FilesBox)
        box.setText("10");
    else if (&box == &m_controls.depthBox)
        box.setText("Omra");
    else if (&box == &m_controls.key2RecordsBox || &box == &m_controls.key3RecordsBox)
        box.setText("100");
}

void CreateSystemLogic::createSystem()
{
    setBusy(true);
    const SystemRecipe recipe{m_controls.nameBox.text(),        m_controls.key1FilesBox.text(),
                              m_controls.depthBox.text(),       m_controls.key2RecordsBox.text(),
                              m_controls.key3RecordsBox.text(), m_style};
    auto& bar = m_controls.progressBar;
    bool generating = false;
    // The first callback runs when a component starts: it resets and shows the bar, names the
    // phase and sets generating, so the cleanup below runs only if generation began. The second
    // moves the bar to the given percent. Both repaint at once.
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
    setBusy(false);
    // When CreateNewSystem fails before any phase, the bar and label were never shown and nothing
    // is reset. Otherwise the label is cleared in both cases but repainted only on success.
    if (generating) {
        m_controls.phaseLabel.setText("");
        if (outcome.done())
            m_controls.phaseLabel.refresh();
        bar.setVisible(false);
    }
    m_services.prompter.tell(outcome.message);
    // On failure the window stays open with every entry as it was, ready for another try.
    if (!outcome.done())
        return;
    // The window is closed before systemCreated runs, so the main window's follow-up happens with
    // this window gone.
    m_services.close();
    m_services.systemCreated();
}

} // namespace morvane
