#pragma once

#include "platform/DriveInfo.h"
#include "platform/HostFolders.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace morvane
{

// The controls of the main window that the drive and folder tree works with.
struct TreeControls {
    ui::TreeView& folderTree;
    ui::Label& statusLine;
    ui::TextBox& currentPath; // the folder last clicked or expanded; empty before the first
};

// What the tree asks of the host: a drive's type and volume label (by its upper-case letter), and
// whether two names that differ only in letter case are one name there.  The platform answers by
// default; tests stand in for drives this machine lacks and for the other kind of host.
struct HostProbe {
    std::function<platform::DriveType(char)> typeOf = platform::TypeOfDrive;
    std::function<std::string(char)> labelOf = platform::VolumeLabel;
    bool namesFoldCase = platform::HostNamesFoldCase();
};

// The drives and folders of the machine in the tree, read lazily: a drive's first level when the
// drive is listed (a removable drive's when it is first clicked), a folder's sub-folders when it
// is clicked, or one level ahead when its parent is expanded.
class FolderTree
{
public:
    explicit FolderTree(const TreeControls& controls, HostProbe probe = {})
        : m_c(controls), m_probe(std::move(probe))
    {
    }

    // Adds a node per listed drive, A to Z, with the first level of folders of every drive that
    // is read at once; the status line names each drive as it is examined.
    void listDrives();
    // Adds the sub-folders of the folder `parent` shows as its children, in ascending order
    // ignoring case, their names as shown (see shownName).  The folder is found by the host path
    // that `parent` was read from, when it has one, and by its path (NodePath) otherwise.
    void displayDir(ui::TreeView::Node parent);
    // A click on a node: reads its sub-folders when it has none, and makes it the current path.
    void nodeClick(ui::TreeView::Node node);
    // An expansion: every child reads its own sub-folders; the node becomes current and selected.
    void expand(ui::TreeView::Node node);
    // Empties the tree and lists the drives again.
    void refresh();

private:
    // A name as the tree shows it.  Where names that differ only in case are one name, in proper
    // case, as the design shows them; elsewhere as the file system holds it, since `notes` and
    // `NOTES` are two folders there and a node's path must lead to its own.
    std::string shownName(std::string_view name) const;

    TreeControls m_c;
    HostProbe m_probe;
    std::set<char> m_mayHang; // upper-case letters of the drives read with patience
    // Per node, the host folder it shows, by the names the file system gave: a node's text may
    // be in proper case, and finding the folder again from it would mean matching every
    // component of the path without regard to case.
    std::unordered_map<ui::TreeView::Node, std::string> m_hostOf;
};

// "my documents" -> "My Documents", "WINNT" -> "Winnt": each word's first ASCII letter upper
// case, the others lower case; a word starts at the text's start and after each blank.
std::string ProperCase(std::string_view text);

// The drive path of a node: "C:" for a drive node, "C:\Program Files\Common Files" below it.
// The drive is its drive node's, whatever the drive's label holds.
std::string NodePath(const ui::TreeNodes& nodes, ui::TreeView::Node node);

} // namespace morvane
