#pragma once

#include "platform/RegionalFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TextBox.h"
#include "selection/FileSummary.h"

#include <string>

namespace morvane
{

// The main window's controls that the Selected Folders list works with.
struct SelectedFoldersControls {
    ui::ListBox& selectedFolders;
    ui::Button& encryptButton;
    ui::Button& decryptButton;
    ui::Label& statusLine;
    ui::TextBox& currentPath; // the folder picked in the tree; empty while none is
};

// The Selected Folders list: adding the folder picked in the tree (or dropped on the list),
// deleting, selecting and deselecting entries, the list saved in dirs.dat after each change,
// and the file summary on the status line.
class SelectedFoldersLogic
{
public:
    SelectedFoldersLogic(const SelectedFoldersControls& controls, ui::Prompter& prompter,
                         platform::NumberFormat format)
        : m_c(controls), m_prompter(prompter), m_format(format)
    {
    }

    // At start-up: the saved list with each folder marked encrypted or decrypted, counted into
    // the summary (which starts from zero).
    void load();
    // Encrypt and Decrypt are enabled while the list holds entries and a System is in place;
    // told whenever the System shown changes.
    void setSystemPresent(bool present);
    // Add to List (the button, a double click or Enter in the tree): the current path.
    void addCurrentPath(bool hasWindowsFolder);
    // A folder given as a drive path (a drop from a file manager): added as Add to List would.
    // Refused with a message: a folder that the program may not encrypt, and one whose path
    // dirs.dat could not keep as one line.
    void addFolder(const std::string& folder, bool hasWindowsFolder);
    // Delete: removes the selected entries, uncounts them, saves the list.
    void deleteSelected();
    void selectAll();
    void reset();
    // After an encryption or decryption changed a folder: it is counted as it is now.
    void recount(const std::string& entry);
    // The summary on the status line, repainted at once.
    void showSummary();

    const FileSummary& summary() const { return m_summary; }
    // The list's entries as they stand, marks included.
    std::vector<std::string> entries() const;

private:
    void save();
    void updateCipherButtons();

    SelectedFoldersControls m_c;
    ui::Prompter& m_prompter;
    platform::NumberFormat m_format;
    FileSummary m_summary;
    bool m_systemPresent = false;
};

// Add to List before any folder has been picked in the tree.
inline constexpr const char* NoFolderPickedText =
    "Pick a folder in the tree on the left first, then add it to the list.";
inline constexpr const char* NoFolderPickedTitle = "No Folder Picked";

} // namespace morvane
