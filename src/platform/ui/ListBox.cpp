/*
 * Finds a text's place in a sorted list box, scanning back from the end past items it precedes.
 */
#include "platform/ui/ListBox.h"

#include "platform/FolderListing.h"

namespace morvane::ui
{

int SortedPosition(const ListBox& list, std::string_view text)
{
    int position = list.count();
    while (position > 0 && platform::ListingOrder(text, list.item(position - 1)))
        --position;
    return position;
}

} // namespace morvane::ui
