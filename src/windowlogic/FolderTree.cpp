/*
 * Keeps a tree view of the machine's drives and folders, filled one level at a time. listDrives
 * probes A to Z through HostProbe and reads the first level of the drives it does not hold back.
 * displayDir turns a node into a host folder, lists its sub-folders with a time limit on drives
 * that may hang, and adds them sorted by their shown names. nodeClick and expand call displayDir
 * on childless nodes and write the node's drive path to the current-path box. m_hostOf and
 * m_mayHang describe the nodes and drives now in the tree, so refresh clears them together with
 * it.
 */
#include "windowlogic/FolderTree.h"

#include "platform/DriveInfo.h"
#include "platform/DriveMap.h"
#include "platform/FolderListing.h"

#include <algorithm>

namespace morvane
{

namespace
{

// Any type without a case of its own, Unknown included, gets the unknown-drive picture.
ui::TreePicture PictureOf(platform::DriveType type)
{
    switch (type) {
    case platform::DriveType::Removable:
        return ui::TreePicture::RemovableDrive;
    case platform::DriveType::Fixed:
        return ui::TreePicture::FixedDrive;
    case platform::DriveType::Remote:
        return ui::TreePicture::RemoteDrive;
    case platform::DriveType::RamDisk:
        return ui::TreePicture::RamDrive;
    default:
        return ui::TreePicture::UnknownDrive;
    }
}

// The current path as it is written: one trailing backslash for a drive root, none otherwise.
std::string CurrentPathOf(std::string path)
{
    // Trace: "C:" becomes "C:\" and, at three characters, keeps its backslash; "C:\Windows"
    // becomes "C:\Windows\" and then loses it again.
    if (!path.ends_with('\\'))
        path += '\\';
    if (path.size() > 3)
        path.pop_back();
    return path;
}

} // namespace

std::string ProperCase(std::string_view text)
{
    std::string cased(text);
    bool wordStart = true;
    for (char& c : cased) {
        // Plain ASCII arithmetic: 'a' minus 32 is 'A'. Only a blank starts a word, so
        // "o'neil-smith" becomes "O'neil-smith".
        if (wordStart && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        else if (!wordStart && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        wordStart = c == ' ';
    }
    return cased;
}

std::string NodePath(const ui::TreeNodes& nodes, ui::TreeView::Node node)
{
    // The texts below the drive node: "\Program Files\Common Files".
    std::string below;
    auto drive = node;
    // Climbing to the root prepends each node's text, so "Common Files" under "Program Files"
    // under the C: node builds "\Program Files\Common Files". The root's own text, the label, is
    // never used.
    while (const auto up = nodes.parent(drive)) {
        below.insert(0, "\\" + nodes.text(drive));
        drive = *up;
    }
    const auto letter = nodes.driveOf(drive);
    // A root with no drive letter yields a path that begins with the backslash.
    return (letter ? std::string{*letter, ':'} : std::string()) + below;
}

std::string FolderTree::shownName(std::string_view name) const
{
    return m_probe.namesFoldCase ? ProperCase(name) : std::string(name);
}

void FolderTree::listDrives()
{
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const platform::DriveType type = m_probe.typeOf(letter);
        // Drives are marked before the switch, so a removable drive read later, on its first
        // click, is still read with a time limit.
        if (type == platform::DriveType::Remote || type == platform::DriveType::Removable ||
            type == platform::DriveType::Unknown)
            m_mayHang.insert(letter);
        const std::string spec = std::string(1, letter) + ":";
        switch (type) {
        // A removable drive gets a node without a label and is not read now. It has no children,
        // so its first click reads it.
        case platform::DriveType::Removable:
            m_c.folderTree.addNode(
                {.text = "(" + spec + ")", .picture = PictureOf(type), .drive = letter});
            continue;
        case platform::DriveType::Unknown:
        case platform::DriveType::Fixed:
        case platform::DriveType::Remote:
        case platform::DriveType::RamDisk:
            break;
        // Any other type gets no node at all.
        default:
            continue;
        }
        const std::string label = shownName(m_probe.labelOf(letter));
        const auto node = m_c.folderTree.addNode(
            {.text = label + " (" + spec + ")", .picture = PictureOf(type), .drive = letter});
        // The status line is repainted before displayDir, which may block, so it names the drive
        // while that drive is read.
        m_c.statusLine.setText("Examining " + spec + " Drive ....");
        m_c.statusLine.refresh();
        displayDir(node);
    }
}

void FolderTree::displayDir(ui::TreeView::Node parent)
{
    const ui::TreeNodes& nodes = m_c.folderTree.nodes();
    // A drive that may not answer (a network mount gone away, a removable medium) is given up on
    // after a while, as one that cannot be read: the window must not wait for it for ever.
    const auto known = m_hostOf.find(parent);
    // A node added by displayDir is found by the host path stored for it. A drive node is never
    // stored, so it goes through the drive map as "C:" plus a backslash. A node the map cannot
    // place gets no children.
    const std::optional<std::string> folder =
        known != m_hostOf.end() ? known->second
                                : platform::HostPath(NodePath(nodes, parent) + "\\");
    if (!folder)
        return;
    const auto drive = nodes.driveOf(parent);
    const bool mayHang = drive && m_mayHang.count(*drive);
    // A read that fails or runs out of patience gives an empty optional, which the loop below
    // treats as no sub-folders.
    const auto listed = mayHang ? platform::ListFoldersWithin(*folder, platform::DrivePatience)
                                : platform::ListFolders(*folder);
    // Proper case can change the order of names that differed in case only.
    std::vector<std::pair<std::string, std::string>> names; // shown, on disk
    for (const auto& name : listed.value_or(std::vector<std::string>{}))
        names.emplace_back(shownName(name), name);
    // stable_sort keeps the listing's own order for names that compare equal.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return platform::ListingOrder(a.first, b.first);
    });
    // The separator is added only when missing, so a host root path that already ends in a slash
    // does not get two.
    const std::string base = folder->ends_with('/') ? *folder : *folder + "/";
    for (const auto& [shown, onDisk] : names) {
        const auto node = m_c.folderTree.addNode({.parent = parent,
                                                  .text = shown,
                                                  .picture = ui::TreePicture::Folder,
                                                  .expandedPicture = ui::TreePicture::OpenFolder});
        // The on-disk name, not the shown one, is stored, so a proper-cased node still leads to
        // its own folder.
        m_hostOf[node] = base + onDisk;
    }
}

void FolderTree::nodeClick(ui::TreeView::Node node)
{
    // A node's sub-folders are read while it has none; one that has children is not read again.
    const ui::TreeNodes& nodes = m_c.folderTree.nodes();
    // A folder without sub-folders stays childless and is therefore read again on every click.
    if (nodes.children(node).empty())
        displayDir(node);
    m_c.currentPath.setText(CurrentPathOf(NodePath(nodes, node)));
}

void FolderTree::expand(ui::TreeView::Node node)
{
    // Each child is read one level ahead. The node itself is read afterwards only if it is still
    // childless, and it becomes the current path either way.
    for (const auto child : m_c.folderTree.nodes().children(node))
        nodeClick(child);
    nodeClick(node);
    m_c.folderTree.select(node);
}

void FolderTree::refresh()
{
    // The node handles in m_hostOf belong to the cleared tree, so they go with it; listDrives
    // rebuilds m_mayHang.
    m_c.folderTree.clear();
    m_mayHang.clear();
    m_hostOf.clear();
    listDrives();
}

} // namespace morvane
