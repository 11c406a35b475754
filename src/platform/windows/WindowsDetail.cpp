/*
 * Implements the Windows side of the host layer: its constants, turning paths of any form into
 * absolute '/'-separated host paths and into the names the system finally gives them, owner-only
 * security for new files, opening through CreateFileW, and folder listing. Paths cross to UTF-16
 * through ToWide and back through FromWide, so a name the code page cannot carry gives nothing, an
 * error or an entry marked unnamable, never another name.
 */
#include "platform/windows/WindowsDetail.h"

#include "platform/FileNames.h"

#include <limits>
#include <sddl.h>
#include <vector>

namespace morvane::platform::detail
{

// Host paths use '/', names compare without regard to case, and the error constants are Windows
// error codes.
const char HostSeparator = '/';
const bool NamesFoldCase = true;
const int DiskFullError = ERROR_DISK_FULL;
// ERROR_DIRECTORY_NOT_SUPPORTED, which MinGW's headers do not name.
const int IsAFolderError = 336;
const int NotAFolderError = ERROR_DIRECTORY;
const int InvalidArgError = ERROR_INVALID_PARAMETER;
const int ExistsError = ERROR_ALREADY_EXISTS;
const int LockHeldError = ERROR_LOCK_VIOLATION;

// Example: "C:/a" and "//server/share" are host paths; "C:\a" and "C:" are not.
bool IsHostPath(std::string_view path)
{
    return (IsDrivePath(path) && path.size() >= 3 && path[2] == '/') || path.starts_with("//");
}

std::string ErrorText(int error)
{
    return SystemErrorText(static_cast<DWORD>(error));
}

void KillThisProcess()
{
    // 137 is what a shell shows for a process killed by SIGKILL; the crash tests look for it.
    ::TerminateProcess(::GetCurrentProcess(), 137);
    ::ExitProcess(137); // not reached
}

// Both NoHandle and 0 are taken as no handle, so nothing is closed for either.
void CloseNative(NativeHandle handle)
{
    if (handle != NoHandle && handle != 0)
        ::CloseHandle(Native(handle));
}

std::optional<std::string> FullHostPath(std::string_view path)
{
    const auto wide = ToWide(path);
    // An embedded NUL is refused because c_str() would end the path there and name another file.
    if (!wide || wide->empty() || wide->find(L'\0') != std::wstring::npos)
        return std::nullopt;
    std::vector<wchar_t> full(MAX_PATH);
    // GetFullPathNameW returns the size needed, terminator included, when the buffer is too small,
    // and the length without it on success; the loop grows the buffer until the answer fits.
    for (;;) {
        const DWORD length = ::GetFullPathNameW(wide->c_str(), static_cast<DWORD>(full.size()),
                                                full.data(), nullptr);
        if (length == 0)
            return std::nullopt;
        if (length < full.size())
            break;
        full.resize(length + 1);
    }
    std::wstring absolute(full.data());
    if (absolute.starts_with(L"\\\\.\\") || absolute.starts_with(L"\\\\?\\"))
        return std::nullopt; // a device, not a file
    for (wchar_t& c : absolute) {
        if (c == L'\\')
            c = L'/';
    }
    // "C:/" keeps its separator: "C:" alone is the drive's current folder.
    while (absolute.size() > 3 && absolute.back() == L'/')
        absolute.pop_back();
    return FromWide(absolute);
}

namespace
{

// A path the system gave, as a host path: its "\\?\" or "\\?\UNC" taken off, written with '/',
// no separator after the last component.
std::optional<std::string> AsHostPath(std::wstring path)
{
    // Example: "\\?\UNC\server\share\a" has its first 8 characters replaced by "\\", which then
    // becomes "//server/share/a".
    if (path.starts_with(L"\\\\?\\UNC\\"))
        path.replace(0, 8, L"\\\\");
    else if (path.starts_with(L"\\\\?\\"))
        path.erase(0, 4);
    for (wchar_t& c : path) {
        if (c == L'\\')
            c = L'/';
    }
    // "C:/" keeps its separator: "C:" alone is the drive's current folder.
    while (path.size() > 3 && path.back() == L'/')
        path.pop_back();
    return FromWide(path);
}

} // namespace

std::optional<std::string> FinalPathOf(HANDLE handle)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    // The same growing loop as FullHostPath: a returned length at least the buffer's size is the
    // size needed.
    for (;;) {
        const DWORD length =
            ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return std::nullopt;
        if (length < buffer.size())
            return AsHostPath(std::wstring(buffer.data(), length));
        buffer.resize(length + 1);
    }
}

std::optional<std::string> FinalHostPath(std::string_view path)
{
    const auto full = FullHostPath(path);
    if (!full)
        return std::nullopt;
    // The longest part that exists is asked for; what is below it is kept as spelled.
    const std::size_t root = RootEnd(*full);
    // Example for "C:/a/b/c" (root 3) where only "C:/a" exists: it tries "C:/a/b/c", then
    // "C:/a/b", then "C:/a", and joins "b/c" to the final name of "C:/a"; when even "C:/" cannot
    // be opened, the full path is returned unchanged.
    for (std::size_t end = full->size();;) {
        const HANDLE opened = OpenHost(full->substr(0, end), FILE_READ_ATTRIBUTES, ShareAll,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
        if (opened != INVALID_HANDLE_VALUE) {
            const HeldHandle held(Held(opened));
            auto final = FinalPathOf(opened);
            if (!final)
                return full;
            if (end == full->size())
                return final;
            return JoinHost(*final, full->substr(end == root ? root : end + 1));
        }
        const auto separator = full->rfind('/', end - 1);
        if (end <= root || separator == std::string::npos || separator + 1 < root)
            return full;
        // A separator right at the root keeps it, so "C:/" is tried rather than "C:".
        end = separator + 1 == root ? root : separator;
    }
}

std::optional<std::string> AbsoluteHostPath(std::string_view hostPath)
{
    return FullHostPath(hostPath);
}

// Example: "//server/share/a" gives 15, the length of "//server/share/"; "//server" alone gives
// its whole length; any other path is taken to start with a drive and gives 3.
std::size_t RootEnd(std::string_view absolute)
{
    if (!absolute.starts_with("//"))
        return 3; // "C:/"
    // "//server/share/"
    const auto share = absolute.find('/', 2);
    const auto end = share == std::string_view::npos ? share : absolute.find('/', share + 1);
    return end == std::string_view::npos ? absolute.size() : end + 1;
}

bool CanNameAFile(std::string_view component)
{
    // A name the code page does not define would be no name at all.
    return IsWindowsName(component) && ToWide(component).has_value();
}

NewFileSecurity::NewFileSecurity(Access access)
{
    // Without owner-only no descriptor is built and get() gives null, so the system's inherited
    // defaults apply.
    if (access != Access::OwnerOnly)
        return;
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        m_error = static_cast<int>(::GetLastError());
        return;
    }
    const HeldHandle tokenHandle(Held(token));
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    wchar_t* sid = nullptr;
    if (size == 0 || !::GetTokenInformation(token, TokenUser, user.data(), size, &size) ||
        !::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) {
        m_error = static_cast<int>(::GetLastError());
        return;
    }
    // Protected (nothing inherited), full access for the user alone, passed on to what a folder
    // holds.
    const std::wstring sddl = std::wstring(L"D:P(A;OICI;FA;;;") + sid + L")";
    ::LocalFree(sid);
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                &m_descriptor, nullptr)) {
        m_error = static_cast<int>(::GetLastError());
        m_descriptor = nullptr;
    }
    // A conversion that reports success yet gives no descriptor still counts as an error, so that
    // case too leaves error() set.
    if (m_error == 0 && m_descriptor == nullptr)
        m_error = ERROR_INVALID_SECURITY_DESCR;
    m_attributes.nLength = sizeof m_attributes;
    m_attributes.lpSecurityDescriptor = m_descriptor;
    m_attributes.bInheritHandle = FALSE;
}

// The descriptor comes from the SDDL conversion, which is freed with LocalFree.
NewFileSecurity::~NewFileSecurity()
{
    if (m_descriptor != nullptr)
        ::LocalFree(m_descriptor);
}

std::int64_t UnixNanoseconds(std::int64_t fileTime)
{
    constexpr std::int64_t From1601To1970 = 116'444'736'000'000'000;
    // Nanoseconds since 1970 reach from 1677 to 2262; a time beyond (a file dated 2300) is taken
    // as the nearest one they hold.
    std::int64_t value = 0;
    // Example: a file time one second after 1970, From1601To1970 + 10'000'000, gives
    // 1'000'000'000; a product that overflows saturates toward the side of 1970 the time lies on.
    if (__builtin_mul_overflow(fileTime - From1601To1970, 100, &value))
        return fileTime < From1601To1970 ? std::numeric_limits<std::int64_t>::min()
                                         : std::numeric_limits<std::int64_t>::max();
    return value;
}

HANDLE OpenHost(const std::string& hostPath, DWORD access, DWORD share, DWORD disposition,
                DWORD flags, SECURITY_ATTRIBUTES* security)
{
    const auto wide = ToWide(hostPath);
    // The error is set so that a caller reading GetLastError learns why no handle came back.
    if (!wide) {
        ::SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return INVALID_HANDLE_VALUE;
    }
    return ::CreateFileW(wide->c_str(), access, share, security, disposition, flags, nullptr);
}

DWORD AccessFor(Intent intent)
{
    return intent == Intent::Read ? GENERIC_READ : GENERIC_WRITE | FILE_READ_ATTRIBUTES;
}

HANDLE OpenFor(const std::string& hostPath, Intent intent, DWORD flags)
{
    return OpenHost(hostPath, AccessFor(intent), ShareAll, OPEN_EXISTING,
                    intent == Intent::Read ? flags | FILE_FLAG_SEQUENTIAL_SCAN : flags);
}

int Opened(HANDLE opened, NativeHandle& handle)
{
    if (opened == INVALID_HANDLE_VALUE)
        return static_cast<int>(::GetLastError());
    handle = Held(opened);
    return 0;
}

void ForEachFound(
    const std::string& hostFolder,
    const std::function<void(const WIN32_FIND_DATAW&, const std::optional<std::string>&)>& visit)
{
    // Lists with the "*" pattern; a folder whose path the code page cannot carry, or that cannot
    // be opened, visits nothing and reports no error.
    const auto wide = ToWide(JoinHost(hostFolder, "*"));
    if (!wide)
        return;
    WIN32_FIND_DATAW found{};
    // FindExInfoBasic leaves out the 8.3 short names, and FIND_FIRST_EX_LARGE_FETCH asks for
    // larger batches.
    HANDLE search = ::FindFirstFileExW(wide->c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring_view name = found.cFileName;
        // In a do-while, continue jumps to the loop's condition, so FindNextFileW still moves past
        // "." and "..".
        if (name == L"." || name == L"..")
            continue;
        visit(found, FromWide(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

void ForEachEntry(const std::string& hostFolder,
                  const std::function<void(const FolderEntry&)>& visit)
{
    ForEachFound(
        hostFolder, [&](const WIN32_FIND_DATAW& found, const std::optional<std::string>& name) {
            // The size's two 32-bit halves are joined, the high half shifted by 32 bits.
            visit(EntryOf(found.dwFileAttributes,
                          static_cast<std::int64_t>((std::uint64_t{found.nFileSizeHigh} << 32) |
                                                    found.nFileSizeLow),
                          name));
        });
}

FolderEntry EntryOf(DWORD attributes, std::int64_t size, const std::optional<std::string>& name)
{
    FolderEntry entry;
    // A name the code page cannot carry is counted, never shown under another name.
    entry.name = name ? std::string_view(*name) : std::string_view("?");
    entry.unnamable = !name;
    // Reparse and device bits are tested before the directory bit, so a junction, which carries
    // both, counts as Special.
    entry.kind = (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0
                     ? EntryKind::Special
                 : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder
                                                                : EntryKind::File;
    // The program's own staged files carry no attribute: their names mark them.
    entry.hidden = (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0 ||
                   (name && name->starts_with(StagingPrefix));
    entry.size = size;
    return entry;
}

bool MarkedHidden(const std::string& hostPath)
{
    const auto wide = ToWide(hostPath);
    // A path the code page cannot carry, or one whose attributes the system cannot read, counts as
    // not hidden.
    const DWORD attributes = wide ? ::GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

// This host has no pseudo file systems, whatever the path.
bool IsPseudoFileSystem(const std::string&, std::string_view)
{
    return false;
}

} // namespace morvane::platform::detail
