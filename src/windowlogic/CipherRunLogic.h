#pragma once

#include "cipher/CipherDirection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Window.h"
#include "selection/FolderRun.h"
#include "selection/VerifyRun.h"
#include "windowlogic/SelectedFoldersLogic.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace morvane
{

// What an Encrypt or Decrypt run works with in the main window.
struct CipherRunControls {
    ui::ListBox& selectedFolders;
    ui::ComboBox& key1Box;
    ui::ComboBox& key2Box;
    ui::ComboBox& key3Box;
    ui::ProgressBar& progressBar;
    ui::Label& statusLine;
    ui::Button& stopButton;
};

struct CipherRunServices {
    ui::Window& window;
    ui::Application& application;
    ui::Prompter& prompter;
    SelectedFoldersLogic& list;
    // Locks every action that could change what a run works with (list, keys, System, backup
    // folder, a second run), or unlocks them again.
    std::function<void(bool locked)> lockActions;
    std::function<std::string()> backupPath;
    // The depth of the System the window shows: the rows of the key schedule.
    std::function<std::int32_t()> systemDepth;
    // The key records of the System the window shows: the numbers Key Components 2 and 3 take.
    std::function<KeyRecordCounts()> keyRecords;
    // Whether an encryption overwrites the plain files before it deletes them.
    std::function<bool()> wipePlainFiles = [] { return false; };
};

// The Encrypt and Decrypt buttons, and File > Verify Containers: the selected entries encrypted,
// decrypted or verified one folder at a time, with the status line and the progress bar showing
// the folder in hand, the window alive meanwhile, and a Stop that ends the run after that folder.
class CipherRunLogic
{
public:
    CipherRunLogic(const CipherRunControls& controls, const CipherRunServices& services)
        : m_c(controls), m_s(services)
    {
    }

    void run(CipherDirection direction);
    // Verifies the containers of the selected entries (VerifyEntries): the list stays as it is.
    void verify();
    // Stop (the button or Esc): the run ends after the folder in hand; the status line says so
    // and Stop cannot be pressed again.
    void requestStop();
    bool running() const { return m_running; }

private:
    // The list's entries and their selection as a run starts.
    struct Entries {
        std::vector<std::string> items;
        std::vector<bool> selected;
    };

    // Whether there are selected entries to `verb`; if not, the user is told so.
    bool checkSelection(const char* verb);
    // The window as a run starts (controls locked, progress and Stop shown), and as it ends with
    // its closing message, after what was done about interrupted work, when anything was.
    Entries begin(const char* preparing);
    void end(const ui::Message& closing, const std::string& recovered = {});
    RunSettings settings();
    FolderObserver observer();
    bool replaceFiles(const std::vector<std::string>& files);
    void showStatus(const std::string& text);

    CipherRunControls m_c;
    CipherRunServices m_s;
    bool m_running = false;
    bool m_stopRequested = false;
    std::string m_statusBefore;                 // the status line as the run found it
    std::vector<std::string> m_selectedFolders; // of the run, in the order it takes them
    std::size_t m_reached = 0;                  // of those, how many it has begun
};

// The question of a decryption whose files would replace files that stand in the folder.
std::string ReplaceFilesQuestion(const std::vector<std::string>& files);

} // namespace morvane
