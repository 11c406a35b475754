/*
 * Keeps the Selected Folders list box, the dirs.dat file, the file summary and the Encrypt and
 * Decrypt buttons in agreement. The list box itself holds the entries, and entries reads them back
 * whenever they are needed. Each change to the list re-enables the buttons, saves the list,
 * updates the summary and repaints the status line, in that order. load starts the summary from
 * zero and adds the saved folders to the list.
 */
#include "windowlogic/SelectedFoldersLogic.h"

#include "selection/DirsFile.h"
#include "selection/ListMarks.h"
#include "selection/VerifyPath.h"

namespace morvane
{

std::vector<std::string> SelectedFoldersLogic::entries() const
{
    std::vector<std::string> items;
    for (int i = 0; i < m_c.selectedFolders.count(); ++i)
        items.push_back(m_c.selectedFolders.item(i));
    return items;
}

void SelectedFoldersLogic::save()
{
    // A failed write is only reported. The list box keeps the change either way.
    if (Status written = WriteDirsFile(entries()); !written)
        m_prompter.tell(written.failure().text, written.failure().title, ui::Icon::Critical);
}

void SelectedFoldersLogic::updateCipherButtons()
{
    // Both buttons need a System in place and at least one entry. An empty list disables them even
    // with a System.
    const bool enabled = m_systemPresent && m_c.selectedFolders.count() > 0;
    m_c.encryptButton.setEnabled(enabled);
    m_c.decryptButton.setEnabled(enabled);
}

void SelectedFoldersLogic::setSystemPresent(bool present)
{
    m_systemPresent = present;
    updateCipherButtons();
}

void SelectedFoldersLogic::load()
{
    m_summary.clear();
    // When dirs.dat cannot be read, it is set aside and the list starts empty. The message says
    // whether the setting aside worked.
    auto saved = LoadSavedFolders();
    if (!saved) {
        // Kept for the user rather than written over by the next change to the list.
        const Status setAside = SetAsideDirsFile();
        m_prompter.tell(
            saved.failure().text +
                (setAside ? "  It has been kept as dirs-unreadable.dat, and the list "
                            "starts empty."
                          : "  It could not be set aside either: " + setAside.failure().text),
            saved.failure().title, ui::Icon::Critical);
        saved = std::vector<SavedFolder>{};
    }
    for (const auto& folder : *saved) {
        m_c.selectedFolders.addItem(folder.entry);
        m_summary.count(folder.entry, folder.files);
    }
    updateCipherButtons();
}

void SelectedFoldersLogic::addCurrentPath(bool hasWindowsFolder)
{
    const std::string path = m_c.currentPath.text();
    if (path.empty()) {
        m_prompter.tell(NoFolderPickedText, NoFolderPickedTitle, ui::Icon::Information);
        return;
    }
    addFolder(path, hasWindowsFolder);
}

void SelectedFoldersLogic::addFolder(const std::string& folder, bool hasWindowsFolder)
{
    // Listed already, with its mark or spelled another way: one folder is one entry.
    if (FindEntry(entries(), folder))
        return;
    if (const auto refused = RefusedAsEntry(folder)) {
        m_prompter.tell(refused->text, refused->title);
        return;
    }
    // VerifyPath is given a copy, so the entry added is the folder exactly as it was given.
    if (std::string checked = folder; !VerifyPath(checked, hasWindowsFolder)) {
        m_prompter.tell(RefusedFolderText, RefusedFolderTitle);
        return;
    }
    m_c.selectedFolders.addItem(folder);
    updateCipherButtons();
    save();
    m_summary.update({folder});
    showSummary();
}

void SelectedFoldersLogic::deleteSelected()
{
    auto& list = m_c.selectedFolders;
    // Walking from the end keeps removals from shifting items not yet visited. With items 1 and 2
    // of three selected, item 2 goes first and item 1 still has its index.
    for (int i = list.count() - 1; i >= 0; --i) {
        if (list.selected(i))
            list.removeItem(i);
    }
    updateCipherButtons();
    save();
    // The summary is given the entries that remain after the removal.
    m_summary.remove(entries());
    showSummary();
}

void SelectedFoldersLogic::selectAll()
{
    for (int i = 0; i < m_c.selectedFolders.count(); ++i)
        m_c.selectedFolders.setSelected(i, true);
}

void SelectedFoldersLogic::reset()
{
    for (int i = 0; i < m_c.selectedFolders.count(); ++i)
        m_c.selectedFolders.setSelected(i, false);
}

void SelectedFoldersLogic::recount(const std::string& entry)
{
    m_summary.recount(entry);
    showSummary();
}

void SelectedFoldersLogic::showSummary()
{
    m_c.statusLine.setText(SummaryText(m_summary.totalFiles(), m_summary.totalBytes(), m_format));
    m_c.statusLine.refresh();
}

} // namespace morvane
