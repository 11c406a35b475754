/*
 * Wipes a plain file by renaming it to a hidden name made from its list index, overwriting it with
 * zeros, then removing it; FinishWiping repeats the overwrite and removal for every hidden name
 * below a count.
 */
#include "folders/PlainFileWipe.h"

namespace morvane
{

std::string WipingName(std::size_t index)
{
    return ".morvane-wipe-" + std::to_string(index);
}

Status WipeAndRemove(const platform::OpenFolder& folder, std::string_view name, std::size_t index)
{
    const std::string hidden = WipingName(index);
    if (Status renamed = folder.rename(name, hidden); !renamed)
        return renamed;
    if (Status wiped = folder.overwriteWithZeros(hidden); !wiped)
        return Failure{wiped.failure().text + "  It is the plain file " + folder.shown(name) +
                           ", which the next Encrypt or Decrypt finishes wiping.",
                       wiped.failure().title};
    return folder.remove(hidden);
}

Status FinishWiping(const platform::OpenFolder& folder, std::size_t count)
{
    for (std::size_t index = 0; index < count; ++index) {
        const std::string hidden = WipingName(index);
        // A hidden name that is absent was already removed or never reached, so it is skipped.
        if (!folder.identityOf(hidden))
            continue;
        if (Status wiped = folder.overwriteWithZeros(hidden); !wiped)
            return wiped;
        if (Status removed = folder.remove(hidden); !removed)
            return removed;
    }
    return {};
}

} // namespace morvane
