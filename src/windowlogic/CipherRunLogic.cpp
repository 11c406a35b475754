#include "windowlogic/CipherRunLogic.h"

#include "folders/FolderEncryption.h"
#include "selection/FolderRun.h"

namespace morvane
{

namespace
{

bool Encrypting(CipherDirection direction)
{
    return direction == CipherDirection::Encipher;
}

// What the completion message adds about the folders of the run: files left unencrypted,
// files kept because they changed, containers made elsewhere.
std::string Details(const RunReport& report)
{
    std::string details;
    for (const auto& folder : report.folders) {
        const FolderResult& result = folder.result;
        if (result.outcome != FolderOutcome::Done)
            continue;
        std::string lines;
        if (const std::string left = LeftPlainText(result.leftPlain); !left.empty())
            lines += "\n" + left;
        for (const auto& file : result.changedFiles)
            lines += "\n" + file + " changed while it was being encrypted and was kept as it is.";
        if (!result.containerFrom.empty())
            lines += "\nIts container was made in " + result.containerFrom + ".";
        if (!lines.empty())
            details += "\n\n" + folder.folder + ":" + lines;
    }
    return details;
}

} // namespace

bool CipherRunLogic::checkSelection(CipherDirection direction)
{
    const char* verb = Encrypting(direction) ? "encrypt" : "decrypt";
    auto& list = m_c.selectedFolders;
    if (list.count() == 0) {
        m_s.prompter.tell(std::string("You must first select the folders to ") + verb + ".",
                          "Select Folders");
        return false;
    }
    for (int i = 0; i < list.count(); ++i) {
        if (list.selected(i))
            return true;
    }
    m_s.prompter.tell(std::string("No Folders have been selected.  Please select the folders you "
                                  "want to ") +
                          verb + " or click on the Select All button.",
                      "No Folders Selected");
    return false;
}

void CipherRunLogic::run(CipherDirection direction)
{
    if (m_running || !checkSelection(direction))
        return;
    const bool encrypt = Encrypting(direction);
    const std::string statusBefore = m_c.statusLine.text();
    m_c.statusLine.setText(encrypt ? "Preparing to Encrypt ..." : "Preparing to Decrypt ...");
    m_c.statusLine.refresh();
    m_s.window.setBusyPointer(true);
    m_running = true;
    m_stopRequested = false;
    m_s.lockActions(true);
    m_c.progressBar.setValue(0);
    m_c.progressBar.setVisible(true);
    m_c.stopButton.setVisible(true);
    m_c.stopButton.setEnabled(true);

    auto& list = m_c.selectedFolders;
    std::vector<std::string> entries;
    std::vector<bool> selected;
    for (int i = 0; i < list.count(); ++i) {
        entries.push_back(list.item(i));
        selected.push_back(list.selected(i));
    }
    const RunSettings settings{
        .keys = {m_c.key1Box.text(), m_c.key2Box.text(), m_c.key3Box.text()},
        .depth = m_s.systemDepth(),
        .backupPath = m_s.backupPath(),
        .replaceFiles =
            [this](const std::vector<std::string>& files) {
                std::string names;
                for (const auto& file : files)
                    names += (names.empty() ? "" : ", ") + file;
                return m_s.prompter.ask({"Decrypting would replace " + names +
                                             ", which stand in the folder now, with the "
                                             "container's versions.  Replace them?",
                                         "Files in the Way", ui::Icon::Question, ui::Buttons::YesNo,
                                         ui::Answer::No}) == ui::Answer::Yes;
            },
        .stopRequested =
            [this] {
                m_s.application.yield();
                return m_stopRequested;
            },
        .wipe = m_s.wipePlainFiles()};
    const FolderObserver observer{[this](const std::string& text) {
                                      m_c.statusLine.setText(text);
                                      m_c.statusLine.refresh();
                                  },
                                  {[this](int percent) {
                                       m_c.progressBar.setValue(percent);
                                       m_c.progressBar.refresh();
                                   },
                                   [this] { m_s.application.yield(); }}};
    const RunReport report = encrypt ? EncryptEntries(entries, selected, settings, observer)
                                     : DecryptEntries(entries, selected, settings, observer);
    for (int i = 0; i < list.count() && i < static_cast<int>(entries.size()); ++i) {
        if (list.item(i) != entries[static_cast<std::size_t>(i)])
            list.setItem(i, entries[static_cast<std::size_t>(i)]);
        list.setSelected(i, selected[static_cast<std::size_t>(i)]);
    }
    list.refresh();
    for (const auto& folder : report.folders) {
        if (folder.result.outcome == FolderOutcome::Done)
            m_s.list.recount(entries[folder.position]);
    }
    finish(direction, report, statusBefore);
}

void CipherRunLogic::finish(CipherDirection direction, const RunReport& report,
                            const std::string& statusBefore)
{
    m_s.window.setBusyPointer(false);
    m_c.stopButton.setVisible(false);
    if (!report.recovered.empty())
        m_s.prompter.tell(report.recovered, "Interrupted Work", ui::Icon::Information);
    bool stopShown = false;
    for (const auto& folder : report.folders) {
        const FolderResult& result = folder.result;
        if (result.outcome == FolderOutcome::Done || result.outcome == FolderOutcome::PassedOver)
            continue;
        m_s.prompter.tell(result.failure.text, result.failure.title, ui::Icon::Critical);
        stopShown = stopShown || (report.stopped && report.stopped->text == result.failure.text);
    }
    if (report.stopped && !stopShown)
        m_s.prompter.tell(report.stopped->text, report.stopped->title, ui::Icon::Critical);
    const bool encrypt = Encrypting(direction);
    m_s.prompter.tell(std::string(encrypt ? "Encryption Completed" : "Decryption Completed") +
                          (report.stoppedByUser ? "\n\nStopped as asked: the entries still "
                                                  "selected were not reached."
                                                : "") +
                          Details(report),
                      "Done");
    m_c.statusLine.setText(statusBefore);
    m_c.statusLine.refresh();
    m_c.progressBar.setVisible(false);
    m_running = false;
    m_s.lockActions(false);
    m_s.list.showSummary();
}

} // namespace morvane
