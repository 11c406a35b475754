/*
 * Reads a line from the console without echoing it, and tells whether a file's access list lets in
 * anyone besides its owner and the local system. ReadConsoleLineUnechoed changes the console mode
 * only for the read, and once the mode is set it restores it before returning, on a read error
 * too.
 */
#include "platform/windows/WindowsDetail.h"

#include <aclapi.h>

// The console and access lists on Windows.
namespace morvane::platform::detail
{

bool StandardInputIsConsole()
{
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

int ReadConsoleLineUnechoed(std::string_view prompt, std::size_t most, std::string& line,
                            bool& ended)
{
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD before = 0;
    if (!::GetConsoleMode(in, &before))
        return static_cast<int>(::GetLastError());
    // Line input and Ctrl+C processing stay on; only the echo is off.
    const DWORD unechoed = (before | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) &
                           ~static_cast<DWORD>(ENABLE_ECHO_INPUT);
    if (!::SetConsoleMode(in, unechoed))
        return static_cast<int>(::GetLastError());
    const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    ::WriteFile(err, prompt.data(), static_cast<DWORD>(prompt.size()), &written, nullptr);
    std::wstring typed;
    ended = false;
    int error = 0;
    while (true) {
        wchar_t c = 0;
        DWORD got = 0;
        if (!::ReadConsoleW(in, &c, 1, &got, nullptr)) {
            error = static_cast<int>(::GetLastError());
            break;
        }
        // A read of nothing is the end of input; it counts as ended only when nothing was typed on
        // the line.
        if (got == 0) {
            ended = typed.empty();
            break;
        }
        if (c == L'\n')
            break;
        // Characters past `most` are dropped but still read, so the whole line is consumed.
        if (c != L'\r' && typed.size() < most)
            typed += c;
    }
    ::SetConsoleMode(in, before);
    // The console shows no line break where it echoes nothing.
    ::WriteFile(err, "\r\n", 2, &written, nullptr);
    // A line the code page cannot carry comes back empty.
    line = FromWide(typed).value_or(std::string());
    return error;
}

int OpenToOthers(NativeHandle handle, bool& open)
{
    PSID owner = nullptr;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD status = ::GetSecurityInfo(Native(handle), SE_FILE_OBJECT,
                                           OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                           &owner, nullptr, &acl, nullptr, &descriptor);
    if (status != ERROR_SUCCESS)
        return static_cast<int>(status);
    // No access list lets everyone in.  SYSTEM reads every file anyway, and Wine always lists it.
    open = acl == nullptr;
    // The loop stops at the first allowed entry naming neither the owner nor the local system;
    // entries of other types, denials included, are skipped.
    for (DWORD i = 0; !open && i < acl->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(acl, i, &ace) ||
            static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
        open = !::EqualSid(sid, owner) && !::IsWellKnownSid(sid, WinLocalSystemSid);
    }
    ::LocalFree(descriptor);
    return 0;
}

} // namespace morvane::platform::detail
