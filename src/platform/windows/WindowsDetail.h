#pragma once

// Helpers of the Windows host layer.  Host paths are absolute, with '/' between their
// components ("C:/a/b", "//server/share/a"), which the system's calls take as they take '\':
// so they cannot be mistaken for the program's drive paths ("c:\a\b"), which a prefix may map
// elsewhere.

#include "platform/Detail.h"
#include "platform/windows/WideText.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::platform::detail
{

// A path of any form the system understands ("C:\x", "x", "..\y", "C:/x") as an absolute host
// path with "." and ".." applied; nothing when it cannot be one (a device path among them).
std::optional<std::string> FullHostPath(std::string_view path);

// Whether a single path component is a name that a file on Windows can have: no character the
// system reserves (<>:"/\|?* and control characters, ':' above all, which would name a stream
// of another file), no trailing dot or blank, and not a device name (CON, NUL, COM1, ...).
bool IsWindowsName(std::string_view name);

// Security for a new file or folder: owner-only gives the creating user alone full access (a
// protected access list, nothing inherited); otherwise the folder's inherited defaults.
class NewFileSecurity
{
public:
    explicit NewFileSecurity(Access access);
    NewFileSecurity(const NewFileSecurity&) = delete;
    NewFileSecurity& operator=(const NewFileSecurity&) = delete;
    ~NewFileSecurity();
    SECURITY_ATTRIBUTES* get() { return m_descriptor ? &m_attributes : nullptr; }
    // Puts the owner-only access list on an existing file; 0 or the error code.
    DWORD applyTo(HANDLE handle) const;

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

// The identity of an open file or folder.
std::optional<FileIdentity> IdentityOfHandle(HANDLE handle);
// Of what stands at a host path, a link itself rather than its target.
std::optional<FileIdentity> IdentityAt(const std::string& hostPath);

// The system's times (100 ns since 1601) as nanoseconds since 1970.
std::int64_t UnixNanoseconds(std::int64_t fileTime);

// Opens a host path with CreateFileW; an invalid handle with the last error set otherwise.
HANDLE OpenHost(const std::string& hostPath, DWORD access, DWORD share, DWORD disposition,
                DWORD flags, SECURITY_ATTRIBUTES* security = nullptr);

// Sharing that lets others read, write and delete (as Linux does), for files the program reads
// or writes.
// A handle of the layer as the HANDLE it is on Windows, and back.
inline HANDLE Native(NativeHandle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}
inline NativeHandle Held(HANDLE handle)
{
    return reinterpret_cast<NativeHandle>(handle);
}

inline constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Calls `visit` for every entry of a host folder but "." and "..", with its name in the
// program's text when the code page carries it.
void ForEachFound(
    const std::string& hostFolder,
    const std::function<void(const WIN32_FIND_DATAW&, const std::optional<std::string>&)>& visit);

// Writes all of `size` bytes from the file's current position; 0 or the error code.
DWORD WriteAll(HANDLE handle, const char* data, std::size_t size);

} // namespace morvane::platform::detail
