#include "platform/ui/TreeView.h"

namespace morvane::ui
{

std::string FullPath(const TreeView& tree, TreeView::Node node)
{
    std::string path = tree.text(node);
    for (auto up = tree.parent(node); up; up = tree.parent(*up))
        path = tree.text(*up) + "\\" + path;
    return path;
}

} // namespace morvane::ui
