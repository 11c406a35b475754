#include "windowlogic/FolderTree.h"

#include "platform/DriveInfo.h"
#include "platform/DriveMap.h"
#include "platform/FolderListing.h"

#include <algorithm>

namespace morvane
{

namespace
{

bool IsDriveNode(const ui::TreeView& tree, ui::TreeView::Node node)
{
    return tree.key(node).starts_with("root");
}

// The two characters before the final ")" of a drive node's text: "C:" of "System (C:)".
std::string DriveSpec(const ui::TreeView& tree, ui::TreeView::Node node)
{
    const std::string text = tree.text(node);
    return text.size() >= 3 ? text.substr(text.size() - 3, 2) : std::string();
}

const char* ImageOf(platform::DriveType type)
{
    switch (type) {
    case platform::DriveType::Removable:
        return "remove";
    case platform::DriveType::Fixed:
        return "fixed";
    case platform::DriveType::Remote:
        return "remote";
    case platform::DriveType::RamDisk:
        return "ram";
    default:
        return "unknown";
    }
}

// The current path as it is written: one trailing backslash for a drive root, none otherwise.
std::string CurrentPathOf(std::string path)
{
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
        if (wordStart && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        else if (!wordStart && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        wordStart = c == ' ';
    }
    return cased;
}

std::string NodePath(const ui::TreeView& tree, ui::TreeView::Node node)
{
    auto drive = node;
    while (const auto up = tree.parent(drive))
        drive = *up;
    std::string spec = DriveSpec(tree, drive);
    if (!spec.empty())
        spec[0] = static_cast<char>(spec[0] & ~0x20);
    // Below the drive node's own text: "\Program Files\Common Files".
    return spec + ui::FullPath(tree, node).substr(tree.text(drive).size());
}

std::string FolderTree::shownName(std::string_view name) const
{
    return m_probe.namesFoldCase ? ProperCase(name) : std::string(name);
}

void FolderTree::listDrives()
{
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const platform::DriveType type = m_probe.typeOf(letter);
        if (type == platform::DriveType::Remote || type == platform::DriveType::Removable ||
            type == platform::DriveType::Unknown)
            m_mayHang.insert(letter);
        const std::string key = "root" + std::to_string(static_cast<int>(letter));
        const std::string spec = std::string(1, letter) + ":";
        switch (type) {
        case platform::DriveType::Removable:
            m_c.folderTree.addNode({std::nullopt, key, "(" + spec + ")", ImageOf(type), ""});
            continue;
        case platform::DriveType::Unknown:
        case platform::DriveType::Fixed:
        case platform::DriveType::Remote:
        case platform::DriveType::RamDisk:
            break;
        default:
            continue;
        }
        const std::string label = shownName(m_probe.labelOf(letter));
        const auto node = m_c.folderTree.addNode(
            {std::nullopt, key, label + " (" + spec + ")", ImageOf(type), ""});
        m_c.statusLine.setText("Examining " + spec + " Drive ....");
        m_c.statusLine.refresh();
        displayDir(spec, node);
    }
}

void FolderTree::displayDir(std::string_view path, ui::TreeView::Node parent)
{
    // A drive that may not answer (a network mount gone away, a removable medium) is given up on
    // after a while, as one that cannot be read: the window must not wait for it for ever.
    const auto known = m_hostOf.find(parent);
    const std::optional<std::string> folder =
        known != m_hostOf.end() ? known->second : platform::HostPath(std::string(path) + "\\");
    if (!folder)
        return;
    const bool mayHang = !path.empty() && m_mayHang.count(static_cast<char>(path[0] & ~0x20));
    const auto listed = mayHang ? platform::ListFoldersWithin(*folder, platform::DrivePatience)
                                : platform::ListFolders(*folder);
    // Proper case can change the order of names that differed in case only.
    std::vector<std::pair<std::string, std::string>> names; // shown, on disk
    for (const auto& name : listed.value_or(std::vector<std::string>{}))
        names.emplace_back(shownName(name), name);
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return platform::ListingOrder(a.first, b.first);
    });
    const std::string base = folder->ends_with('/') ? *folder : *folder + "/";
    for (const auto& [shown, onDisk] : names) {
        const auto node = m_c.folderTree.addNode({parent, "", shown, "folder", "open"});
        m_hostOf[node] = base + onDisk;
    }
}

void FolderTree::nodeClick(ui::TreeView::Node node)
{
    // A node's sub-folders are read while it has none; one that has children is not read again.
    auto& tree = m_c.folderTree;
    if (tree.children(node).empty())
        displayDir(IsDriveNode(tree, node) ? DriveSpec(tree, node) : NodePath(tree, node), node);
    m_c.currentPath.setText(CurrentPathOf(NodePath(tree, node)));
}

void FolderTree::expand(ui::TreeView::Node node)
{
    for (const auto child : m_c.folderTree.children(node))
        nodeClick(child);
    nodeClick(node);
    m_c.folderTree.select(node);
}

void FolderTree::refresh()
{
    m_c.folderTree.clear();
    m_mayHang.clear();
    m_hostOf.clear();
    listDrives();
}

} // namespace morvane
