#include "winsetup/StartMenuShortcut.h"

#include "installer/Installation.h"
#include "platform/DriveMap.h"
#include "platform/windows/WideText.h"
#include "winui/WinText.h"

#include <memory>
#include <windows.h>
// The shell's and COM's declarations need the system's types first.
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

namespace morvane::installer
{

namespace
{

// COM on this thread while the shortcut is made; a thread that already has COM keeps it.
class ComOnThread
{
public:
    ComOnThread()
        : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))
    {
    }
    ~ComOnThread()
    {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }
    ComOnThread(const ComOnThread&) = delete;
    ComOnThread& operator=(const ComOnThread&) = delete;

    // A thread whose COM was started in the other model still has COM to use.
    bool usable() const { return SUCCEEDED(m_result) || m_result == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_result;
};

struct Release {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface> using Held = std::unique_ptr<Interface, Release>;

// A drive path of the installation as Windows names it ("C:\brisel\hard\Morvane.exe"), through
// the drive map, so that a prefix's drive C: is the one the shortcut leads to.
std::optional<std::wstring> WindowsPath(const std::string& drivePath)
{
    const auto host = platform::HostPath(drivePath);
    if (!host)
        return std::nullopt;
    return platform::detail::ToWide(wingui::WindowsWrittenPath(*host));
}

} // namespace

std::optional<std::wstring> UserProgramsFolder()
{
    PWSTR found = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_Programs, 0, nullptr, &found);
    std::optional<std::wstring> folder;
    if (SUCCEEDED(result) && found != nullptr)
        folder = found;
    ::CoTaskMemFree(found);
    return folder;
}

bool AddProgramShortcut(const std::wstring& folder)
{
    const std::string installed = InstallFolder;
    const auto program = WindowsPath(installed + "Morvane.exe");
    const auto workingFolder = WindowsPath(installed.substr(0, installed.size() - 1));
    if (folder.empty() || !program || !workingFolder)
        return false;
    const ComOnThread com;
    if (!com.usable())
        return false;
    IShellLinkW* made = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&made))))
        return false;
    const Held<IShellLinkW> link(made);
    IPersistFile* persisted = nullptr;
    if (FAILED(link->SetPath(program->c_str())) ||
        FAILED(link->SetWorkingDirectory(workingFolder->c_str())) ||
        FAILED(link->SetIconLocation(program->c_str(), 0)) ||
        FAILED(link->SetDescription(L"Brisel Hard Disk Encryptor")) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persisted))))
        return false;
    const Held<IPersistFile> file(persisted);
    const std::wstring separator = folder.ends_with(L'\\') || folder.ends_with(L'/') ? L"" : L"\\";
    return SUCCEEDED(file->Save((folder + separator + ShortcutFileName).c_str(), TRUE));
}

} // namespace morvane::installer
