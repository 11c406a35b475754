#include "keysystem/CreateSystem.h"

#include "common/FileHasData.h"
#include "common/FixedFolders.h"
#include "common/Numbers.h"
#include "keysystem/Key1Directory.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"
#include "keysystem/SystemState.h"
#include "platform/FileOps.h"

namespace morvane
{

bool CheckNoSystem()
{
    const auto& paths = SystemPaths();
    // Every test runs, so that each zero-length file is removed.
    const bool k1 = FileHasData(paths.k1Dat);
    const std::int64_t count = k1 ? ReadKey1Directory(paths.k1Dat).count : 0;
    const bool k2 = FileHasData(paths.k2Dat);
    const bool k3Txt = FileHasData(paths.k3Txt);
    const bool k3 = FileHasData(paths.k3Bin);
    KeySystem().key1Count = ClampToInt32(count);
    return count == 0 && !k2 && !k3Txt && !k3;
}

CreateSystemWindow::CreateSystemWindow(const CreateControls& controls,
                                       const CreateServices& services)
    : m_controls(controls), m_services(services)
{
}

void CreateSystemWindow::Open()
{
    m_controls.Text8.setText("");
    m_controls.Text1.setText("10");
    m_controls.Text2.setText("20");
    m_controls.Text4.setText("1000");
    m_controls.Text7.setText("1000");
    m_controls.ProgressBar1.setVisible(false);
    m_style = KeyStyle::Low;
}

void CreateSystemWindow::Activate()
{
    if (CheckNoSystem())
        return;
    m_services.prompter.tell("Some or all System files are currently in place.  You must first "
                             "Copy and then Delete the current System files before you can "
                             "create a new System.",
                             "System in Place", ui::Icon::Critical);
    m_services.close();
}

void CreateSystemWindow::ClickBox(ui::TextBox& box)
{
    box.setText("");
}

void CreateSystemWindow::LeaveBox(ui::TextBox& box)
{
    if (!box.text().empty())
        return;
    if (&box == &m_controls.Text1)
        box.setText("10");
    else if (&box == &m_controls.Text2)
        box.setText("Omra");
    else if (&box == &m_controls.Text4 || &box == &m_controls.Text7)
        box.setText("100");
}

void CreateSystemWindow::Refuse(const std::string& text, const std::string& title, ui::Icon icon)
{
    m_services.window.setBusyPointer(false);
    m_services.prompter.tell(text, title, icon);
}

void CreateSystemWindow::CreateSystem()
{
    const auto& paths = SystemPaths();
    m_services.window.setBusyPointer(true);
    const std::string name = m_controls.Text8.text();
    if (name.empty())
        return Refuse("Missing System Name", "No System Name", ui::Icon::Information);
    const double key1Count = NumberOfText(m_controls.Text1.text());
    // The Key 1 directory holds 500 entries; refused before anything is written.
    if (key1Count >= MaxKey1Files + 1)
        return Refuse("Too many Key Component 1 files.  Enter a number up to 500.",
                      "Bad Component Data", ui::Icon::Information);
    // A mistyped count would otherwise write for hours and fill the disk.
    if (RoundHalfEven(NumberOfText(m_controls.Text7.text())) > MaxKey3Records)
        return Refuse("Too many Key Component 3 records.  Enter a number up to 32767.",
                      "Bad Component Data", ui::Icon::Information);
    if (Status written = WriteSystemName(paths.sysName, name); !written)
        return Refuse(written.failure().text, written.failure().title, ui::Icon::Critical);
    if (key1Count == 0)
        return Refuse("Invalid Number to Generate of Key Component 1.", "Bad Component Data",
                      ui::Icon::Information);
    const std::int64_t depth = RoundHalfEven(NumberOfText(m_controls.Text2.text()));
    KeySystem().systemDepth = ClampToInt32(depth);
    if (depth == 0)
        return Refuse("Missing Depth", "Bad Data", ui::Icon::Information);
    if (Status written = WriteSystemDepth(paths.sysDepth, depth); !written)
        return Refuse(written.failure().text, written.failure().title, ui::Icon::Critical);
    if (depth < MinSystemDepth || depth > MaxSystemDepth)
        return Refuse("Depth is out of range.  Enter a number between 3 and 65535.", "Bad Depth",
                      ui::Icon::Critical);
    const double key2Count = NumberOfText(m_controls.Text4.text());
    if (key2Count < 1 || key2Count > 9999)
        return Refuse("Invalid Number to Generate of Key Component 2.", "Bad Data",
                      ui::Icon::Information);

    if (!Generate(depth))
        return;
    m_services.window.setBusyPointer(false);
    m_controls.Label16.setText("");
    m_controls.Label16.refresh();
    m_controls.ProgressBar1.setVisible(false);
    m_services.prompter.tell("New System has been created.", "New System in Place",
                             ui::Icon::Information);
    m_services.close();
    m_services.systemCreated();
}

bool CreateSystemWindow::Generate(std::int64_t depth)
{
    auto& bar = m_controls.ProgressBar1;
    const PhaseProgress progress = [&bar](int percent) {
        bar.setValue(percent);
        bar.refresh();
    };
    auto phase = [&](const char* label) {
        bar.setValue(0);
        bar.setVisible(true);
        m_controls.Label16.setText(label);
        m_controls.Label16.refresh();
    };
    auto failed = [&](const Failure& failure) {
        m_controls.Label16.setText("");
        bar.setVisible(false);
        Refuse(failure.text, failure.title, ui::Icon::Critical);
        return false;
    };

    // Partial key files of a Create that a crash interrupted.
    (void)platform::RemoveStaleTemps(SystemFolder);
    phase("Generating Key Component 1");
    auto entries = GenerateKey1Files(NumberOfText(m_controls.Text1.text()), depth,
                                     m_services.random, m_services.clock, progress);
    if (!entries)
        return failed(entries.failure());
    KeySystem().key1Count = static_cast<std::int32_t>(entries->size());
    if (Status written = WriteKey1Directory(std::move(*entries)); !written)
        return failed(written.failure());

    phase("Generating Key Component 2");
    if (Status written = GenerateKey2File(NumberOfText(m_controls.Text4.text()), depth,
                                          m_services.random, progress);
        !written)
        return failed(written.failure());

    phase("Generating Key Component 3");
    const std::int64_t key3Count = RoundHalfEven(NumberOfText(m_controls.Text7.text()));
    if (Status written = GenerateKey3File(key3Count, depth, m_style, m_services.random, progress);
        !written)
        return failed(written.failure());
    return true;
}

} // namespace morvane
