#include "windowlogic/MainWindowDesign.h"

#include "windowlogic/MainMenus.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace morvane
{
namespace
{

// One place where Alt and a letter are to lead to one caption: the window itself (its buttons
// and the menu bar's menus), or one menu's items.
struct KeyScope {
    std::string name;
    std::vector<std::string> captions;
};

void AddMenuScopes(const std::string& name, const std::vector<MenuDesign>& items,
                   std::vector<KeyScope>& scopes)
{
    KeyScope scope{name, {}};
    for (const MenuDesign& item : items) {
        if (item.separator())
            continue;
        scope.captions.push_back(item.caption);
        if (!item.command)
            AddMenuScopes(item.name, item.items, scopes);
    }
    scopes.push_back(scope);
}

std::vector<KeyScope> MainWindowKeyScopes()
{
    KeyScope window{"frmMain", {}};
    for (const MainControlDesign& control : MainWindowDesign()) {
        if (control.kind == ControlKind::Button)
            window.captions.push_back(control.caption);
    }
    for (const MenuDesign& menu : MainMenus())
        window.captions.push_back(menu.caption);
    std::vector<KeyScope> scopes{window};
    for (const MenuDesign& menu : MainMenus())
        AddMenuScopes(menu.name, menu.items, scopes);
    return scopes;
}

// Every button and menu item has an access key, and within the window and within each menu a key
// leads to one of them.
TEST(MainWindowDesignTest, EachAccessKeyLeadsToOneCaption)
{
    const std::vector<KeyScope> scopes = MainWindowKeyScopes();
    ASSERT_EQ(scopes.size(), 5u); // the window, File, Backups, System, Help
    for (const KeyScope& scope : scopes) {
        SCOPED_TRACE(scope.name);
        std::map<char, std::string> owners;
        for (const std::string& caption : scope.captions) {
            const char key = AccessKey(caption);
            EXPECT_NE(key, '\0') << caption << " has no access key";
            const auto [owner, first] = owners.emplace(key, caption);
            EXPECT_TRUE(first) << "Alt+" << key << " leads to " << owner->second << " and "
                               << caption;
        }
    }
}

// The tests and the styles find a control or a menu item by its design name, and the logic finds
// a control by its role: each is used once.
TEST(MainWindowDesignTest, NamesAndRolesAreUsedOnce)
{
    std::set<std::string> names;
    std::set<MainRole> roles;
    for (const MainControlDesign& control : MainWindowDesign()) {
        EXPECT_TRUE(names.insert(control.name).second) << control.name;
        EXPECT_TRUE(roles.insert(control.role).second) << control.name;
        EXPECT_EQ(&DesignOf(control.role), &control) << control.name;
    }
    std::vector<const std::vector<MenuDesign>*> menus{&MainMenus()};
    for (std::size_t i = 0; i < menus.size(); ++i) {
        for (const MenuDesign& item : *menus[i]) {
            EXPECT_TRUE(names.insert(item.name).second) << item.name;
            if (!item.items.empty())
                menus.push_back(&item.items);
        }
    }
}

} // namespace
} // namespace morvane
