/*
 * Drives the main window through an Encrypt, Decrypt or Verify run. First the selection is
 * checked. Then begin locks the window and snapshots the list. The folder engine works through the
 * callbacks of settings and observer, and end restores the window. Those callbacks yield to the
 * message loop, so requestStop can run in the middle of a run; the engine reads its flag before
 * each selected entry. After a cipher run the list is rewritten from the entries and selection as
 * the engine left them.
 */
#include "windowlogic/CipherRunLogic.h"

#include "folders/FolderEncryption.h"
#include "selection/ListMarks.h"
#include "windowlogic/MessageLines.h"
#include "windowlogic/RunClosingMessage.h"
#include "windowlogic/VerifyClosingMessage.h"

#include <algorithm>

namespace morvane
{

namespace
{

bool Encrypting(CipherDirection direction)
{
    return direction == CipherDirection::Encipher;
}

} // namespace

// At most MaxListedLines names are given, comma-separated, and the rest are counted. If the limit
// were 3, five files would read "a, b, c and 2 more".
std::string ReplaceFilesQuestion(const std::vector<std::string>& files)
{
    std::string names;
    const std::size_t named = std::min(files.size(), MaxListedLines);
    for (std::size_t i = 0; i < named; ++i)
        names += (i == 0 ? "" : ", ") + files[i];
    if (files.size() > named)
        names += " and " + std::to_string(files.size() - named) + " more";
    // Exactly one file takes the singular wording; any other count takes the plural.
    if (files.size() == 1)
        return "Decrypting would replace " + names +
               ", which stands in the folder now, with the container's version.  Replace it?";
    return "Decrypting would replace " + names +
           ", which stand in the folder now, with the container's versions.  Replace them?";
}

bool CipherRunLogic::checkSelection(const char* verb)
{
    auto& list = m_c.selectedFolders;
    // An empty list and a list with nothing selected get different prompts.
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

bool CipherRunLogic::replaceFiles(const std::vector<std::string>& files)
{
    // No is the default answer, so only an explicit Yes replaces the files.
    return m_s.prompter.ask({ReplaceFilesQuestion(files), "Files in the Way", ui::Icon::Question,
                             ui::Buttons::YesNo, ui::Answer::No}) == ui::Answer::Yes;
}

void CipherRunLogic::showStatus(const std::string& text)
{
    m_c.statusLine.setText(text);
    m_c.statusLine.refresh();
}

void CipherRunLogic::requestStop()
{
    // Outside a run, or after the first request, nothing happens, so Stop is disabled and the line
    // is written once.
    if (!m_running || m_stopRequested)
        return;
    m_stopRequested = true;
    m_c.stopButton.setEnabled(false);
    // The engine's own status texts no longer show from here: the line says what happens next.
    showStatus(m_reached == 0 ? std::string("Stopping ...")
                              : "Stopping after " + m_selectedFolders[m_reached - 1] + " ...");
}

CipherRunLogic::Entries CipherRunLogic::begin(const char* preparing)
{
    // end writes this text back once the run is over.
    m_statusBefore = m_c.statusLine.text();
    showStatus(preparing);
    m_s.window.setBusyPointer(true);
    m_running = true;
    m_stopRequested = false;
    m_s.lockActions(true);
    m_c.progressBar.setValue(0);
    m_c.progressBar.setVisible(true);
    m_c.stopButton.setVisible(true);
    m_c.stopButton.setEnabled(true);

    auto& list = m_c.selectedFolders;
    Entries entries;
    // Only selected entries go into m_selectedFolders, in list order, which is the order the run
    // takes them; m_reached indexes into it.
    m_selectedFolders.clear();
    m_reached = 0;
    for (int i = 0; i < list.count(); ++i) {
        entries.items.push_back(list.item(i));
        entries.selected.push_back(list.selected(i));
        if (entries.selected.back())
            m_selectedFolders.push_back(EntryFolder(entries.items.back()));
    }
    return entries;
}

RunSettings CipherRunLogic::settings()
{
    return {.keys = {m_c.key1Box.text(), m_c.key2Box.text(), m_c.key3Box.text()},
            .depth = m_s.systemDepth(),
            .backupPath = m_s.backupPath(),
            .replaceFiles =
                [this](const std::vector<std::string>& files) { return replaceFiles(files); },
            // Asked before each selected entry, in order: the one it is asked for is in hand
            // next.
            .stopRequested =
                [this] {
                    // The yield lets a pending Stop click be handled before the answer. After a
                    // stop, m_reached still counts only the folders already begun.
                    m_s.application.yield();
                    if (!m_stopRequested)
                        ++m_reached;
                    return m_stopRequested;
                },
            .wipe = m_s.wipePlainFiles(),
            .keyRecords = m_s.keyRecords()};
}

FolderObserver CipherRunLogic::observer()
{
    return {[this](const std::string& text) {
                // Once Stop is pressed the engine's texts are dropped, so the "Stopping" line
                // stays.
                if (!m_stopRequested)
                    showStatus(text);
            },
            {[this](int percent) {
                 m_c.progressBar.setValue(percent);
                 m_c.progressBar.refresh();
             },
             [this] { m_s.application.yield(); }}};
}

void CipherRunLogic::end(const ui::Message& closing, const std::string& recovered)
{
    m_s.window.setBusyPointer(false);
    m_c.stopButton.setVisible(false);
    // The notice about interrupted work, when there is one, comes before the closing message.
    if (!recovered.empty())
        m_s.prompter.tell(recovered, "Interrupted Work", ui::Icon::Information);
    m_s.prompter.tell(closing);
    showStatus(m_statusBefore);
    m_c.progressBar.setVisible(false);
    m_running = false;
    // Actions unlock only after both messages are closed and the status line is restored.
    m_s.lockActions(false);
    m_s.list.showSummary();
}

void CipherRunLogic::run(CipherDirection direction)
{
    const bool encrypt = Encrypting(direction);
    // A second run while one is going returns at once, as does a failed selection check.
    if (m_running || !checkSelection(encrypt ? "encrypt" : "decrypt"))
        return;
    Entries entries = begin(encrypt ? "Preparing to Encrypt ..." : "Preparing to Decrypt ...");
    const RunReport report =
        encrypt ? EncryptEntries(entries.items, entries.selected, settings(), observer())
                : DecryptEntries(entries.items, entries.selected, settings(), observer());
    auto& list = m_c.selectedFolders;
    // The engine's entries can change (for example a decrypted mark), so each one and its
    // selection is written back. The bound covers a list whose length now differs from the
    // snapshot.
    for (int i = 0; i < list.count() && i < static_cast<int>(entries.items.size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (list.item(i) != entries.items[at])
            list.setItem(i, entries.items[at]);
        list.setSelected(i, entries.selected[at]);
    }
    list.refresh();
    for (const auto& folder : report.folders) {
        // folder.position indexes the snapshot; only folders that ended Done are recounted.
        if (folder.result.outcome == FolderOutcome::Done)
            m_s.list.recount(entries.items[folder.position]);
    }
    end(RunClosingMessage(report, direction), report.recovered);
}

void CipherRunLogic::verify()
{
    if (m_running || !checkSelection("verify"))
        return;
    const Entries entries = begin("Preparing to Verify ...");
    const VerifyReport report =
        VerifyEntries(entries.items, entries.selected, settings(), observer());
    // Verify leaves the list as it is and has no interrupted work to report.
    end(VerifyClosingMessage(report));
}

} // namespace morvane
