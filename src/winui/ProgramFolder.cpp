/*
 * Finds the folder of the running executable by asking for its full path and cutting off the last
 * backslash.
 */
#include "winui/ProgramFolder.h"

#include "winui/WinText.h"

namespace morvane::wingui
{

std::optional<std::string> ProgramFolder()
{
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        // A return equal to the buffer size means the path was cut short, so the buffer doubles
        // and the call repeats: 260, 520, and so on.
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2);
    }
    const auto slash = program.find_last_of(L'\\');
    // With no backslash there is no folder part to return.
    if (slash == std::wstring::npos)
        return std::nullopt;
    return HostPath(program.substr(0, slash));
}

} // namespace morvane::wingui
