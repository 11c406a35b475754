/*
 * Builds the main window's menu bar as a static tree of MenuDesign values. Four small helpers set
 * the command, the check mark and the sub-items for each kind of entry.
 */
#include "windowlogic/MainMenus.h"

namespace morvane
{

namespace
{

MenuDesign Item(const char* name, const char* caption, MenuCommand command)
{
    // A plain item runs its command, shows no check mark and opens nothing.
    return {name, caption, command, false, {}};
}

MenuDesign CheckItem(const char* name, const char* caption, MenuCommand command)
{
    return {name, caption, command, true, {}};
}

MenuDesign Separator(const char* name)
{
    // The null caption is what makes separator() true; a separator carries no command.
    return {name, nullptr, std::nullopt, false, {}};
}

MenuDesign Menu(const char* name, const char* caption, std::vector<MenuDesign> items)
{
    // A menu has no command of its own; its items are moved in.
    return {name, caption, std::nullopt, false, std::move(items)};
}

} // namespace

const std::vector<MenuDesign>& MainMenus()
{
    using enum MenuCommand;
    // Built once, on the first call, and returned by reference for the rest of the program. C++
    // runs this static initialisation only once, even with concurrent callers.
    static const std::vector<MenuDesign> menus = {
        Menu("fle", "&File",
             {
                 Menu("fleback", "&Backups",
                      {
                          Item("flechgpth", "&Change Backup Path", ChangeBackupPath),
                          Item("flerest", "&Restore Backup Encryptions", RestoreBackups),
                      }),
                 Item("fleverify", "&Verify Containers", Verify),
                 CheckItem("flewipe", "&Wipe Plain Files", WipePlainFiles),
                 Item("fleext", "E&xit", Exit),
             }),
        Menu("sys", "&System",
             {
                 Item("syscop", "Co&py System", CopySystem),
                 Item("syscre", "&Create System", CreateSystem),
                 Item("sysdel", "&Delete System", DeleteSystem),
                 Item("sysres", "Rest&ore System", RestoreSystem),
             }),
        Menu("hlp", "&Help",
             {
                 Item("hlpabt", "&About", About),
                 Separator("hlpdiv"),
                 Item("hlpOver", "&Overview", HelpOverview),
                 Item("hlpdec", "&Decrypting Folders", HelpDecrypting),
                 Item("hlpenc", "&Encrypting Folders", HelpEncrypting),
                 Item("hlpsys", "&System Control Files", HelpSystemFiles),
             }),
    };
    return menus;
}

} // namespace morvane
