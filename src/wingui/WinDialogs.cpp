#include "wingui/WinDialogs.h"

#include "common/TextLines.h"
#include "windowlogic/AboutTexts.h"
#include "windowlogic/HelpPages.h"
#include "wingui/WinPrompter.h"
#include "wingui/WinText.h"

#include <shellapi.h>

namespace morvane::wingui
{

PageOpener OpenWithShell(HWND owner)
{
    return [owner](const std::string& hostFile) {
        const std::wstring file = Wide(hostFile);
        ::ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
}

void WinDialogs::openHelp(const std::string& page)
{
    m_openPage(HelpPageFile(page, m_helpFolders));
}

void WinDialogs::openAbout()
{
    const AboutTexts texts = MakeAboutTexts(MORVANE_VERSION);
    std::string text = texts.productName + "\n" + texts.ownership + "\n" + texts.rights + "\n" +
                       texts.author + "\n\n";
    for (const std::string& line : TextLines(texts.contact))
        text += line + "\n";
    text += "\n" + texts.legal;
    WinPrompter(m_owner).tell(text, "About Brisel Hard Disk Encryptor");
}

bool WinDialogs::openCreateSystem()
{
    tellMissing("Create System");
    return false;
}

std::string WinDialogs::openSelectPath(PickMode, const std::string&)
{
    tellMissing("Select Path");
    return {};
}

void WinDialogs::openRestoreBackups(const std::string&, bool)
{
    tellMissing("Restore Backup Encryptions");
}

void WinDialogs::tellMissing(const char* title) const
{
    WinPrompter(m_owner).tell("This window is not part of Morvane for Windows yet.  Until it is, "
                              "morvane-cli does the same (morvane-cli help lists its commands).",
                              title, ui::Icon::Information);
}

std::vector<std::string> InstalledHelpFolders()
{
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2);
    }
    std::vector<std::string> folders;
    const auto slash = program.find_last_of(L'\\');
    if (slash != std::wstring::npos) {
        if (auto folder = HostPath(program.substr(0, slash + 1) + L"help"))
            folders.push_back(std::move(*folder));
    }
    return folders;
}

} // namespace morvane::wingui
