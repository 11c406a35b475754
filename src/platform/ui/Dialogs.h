#pragma once

#include <string>

namespace morvane::ui
{

// Opens the program's modal windows: each is built afresh, and the call returns when the user
// has closed it.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // The Help window showing one page, a drive path ("c:\brisel\hard\over.htm").
    virtual void openHelp(const std::string& page) = 0;
    virtual void openAbout() = 0;
};

} // namespace morvane::ui
