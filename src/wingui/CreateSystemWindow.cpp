/*
 * Builds the Create System dialog from its design and hands its controls to CreateSystemLogic. The
 * constructor walks CreateSystemDesign in order, asks LookOf for each role's window class, styles
 * and 96-dpi place, then adds and places the control under the design's name. Only after that is
 * Parts made: it looks each control up by that name, wraps it in an adapter and builds the logic
 * over them, so Parts must follow the controls. Button clicks reach the logic through command, and
 * the first showing reaches it through firstShown.
 */
#include "wingui/CreateSystemWindow.h"

#include "windowlogic/CreateSystemDesign.h"
#include "windowlogic/CreateSystemLogic.h"
#include "wingui/DesignedControl.h"
#include "wingui/WinButton.h"
#include "wingui/WinLabel.h"
#include "wingui/WinProgressBar.h"
#include "wingui/WinTextBox.h"
#include "winui/WinPrompter.h"
#include "winui/WinText.h"

#include <commctrl.h>
#include <stdexcept>

namespace morvane::wingui
{

namespace
{

constexpr DWORD Title = SS_LEFT | SS_NOPREFIX;
constexpr DWORD Box = WS_TABSTOP | ES_AUTOHSCROLL;
// Auto radio buttons check themselves when clicked and uncheck the others of their group.
constexpr DWORD Option = WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD Button = WS_TABSTOP | BS_PUSHBUTTON;

// A key component's row, from `top` down: its title, the title of its number, and the number's
// box.
struct KeyRow {
    ControlLook title, numberTitle, box;
};

// Example: KeyRowAt(52) puts the title at y 52, the number's title at 79 and its box at 76, level
// with the depth's title and box. The rows at 108 and 164 repeat the same offsets 56 pixels apart.
KeyRow KeyRowAt(int top)
{
    return {{WC_STATICW, Title, 0, {18, top, 200, 20}},
            {WC_STATICW, Title, 0, {42, top + 27, 64, 20}},
            {WC_EDITW, Box, WS_EX_CLIENTEDGE, {110, top + 24, 80, 24}}};
}

// The name along the top; below it one row per key component, each with its number, the depth
// beside the first and the style beside the third.
ControlLook LookOf(CreateSystemRole role)
{
    using enum CreateSystemRole;
    switch (role) {
    case NameTitle:
        return {WC_STATICW, Title, 0, {18, 19, 110, 20}};
    case NameBox:
        return {WC_EDITW, Box, WS_EX_CLIENTEDGE, {140, 16, 306, 24}};
    case Key1Title:
        return KeyRowAt(52).title;
    case Key1FilesTitle:
        return KeyRowAt(52).numberTitle;
    case Key1FilesBox:
        return KeyRowAt(52).box;
    case DepthTitle:
        return {WC_STATICW, SS_RIGHT | SS_NOPREFIX, 0, {290, 79, 66, 20}};
    case DepthBox:
        return {WC_EDITW, Box, WS_EX_CLIENTEDGE, {366, 76, 80, 24}};
    case Key2Title:
        return KeyRowAt(108).title;
    case Key2RecordsTitle:
        return KeyRowAt(108).numberTitle;
    case Key2RecordsBox:
        return KeyRowAt(108).box;
    case Key3Title:
        return KeyRowAt(164).title;
    case Key3RecordsTitle:
        return KeyRowAt(164).numberTitle;
    case Key3RecordsBox:
        return KeyRowAt(164).box;
    case StyleTitle:
        // The style's title starts at y 164, level with the third key row, and the options sit at
        // 190, beside that row's box at 188.
        return {WC_STATICW, SS_CENTER | SS_NOPREFIX, 0, {266, 164, 180, 20}};
    // The options are one group: the arrow keys move between them.
    case LowOption:
        return {WC_BUTTONW, Option | WS_GROUP, 0, {266, 190, 52, 20}};
    case MediumOption:
        return {WC_BUTTONW, Option, 0, {322, 190, 68, 20}};
    case HighOption:
        return {WC_BUTTONW, Option, 0, {394, 190, 52, 20}};
    case PhaseLabel:
        return {WC_STATICW, SS_CENTER | SS_NOPREFIX | WS_GROUP, 0, {18, 230, 428, 20}};
    case ProgressBar:
        return {PROGRESS_CLASSW, 0, 0, {18, 254, 428, 20}};
    case CreateButton:
        return {WC_BUTTONW, Button | WS_GROUP, 0, {118, 290, 100, 28}};
    case ExitButton:
        return {WC_BUTTONW, Button, 0, {246, 290, 100, 28}};
    }
    // Reached only for a role value outside the cases above, since every listed role returns.
    throw std::invalid_argument("Create System: a role without a look");
}

} // namespace

struct CreateSystemWindow::Parts {
    // Members are initialised in their declared order, so every adapter, the prompter and the
    // random source exist before logic, declared last, takes references to them. A prompter given
    // by the caller replaces the window's own.
    Parts(CreateSystemWindow& owner, ui::Prompter* seam)
        : nameBox(owner.control(NameOf(CreateSystemRole::NameBox))),
          key1FilesBox(owner.control(NameOf(CreateSystemRole::Key1FilesBox))),
          depthBox(owner.control(NameOf(CreateSystemRole::DepthBox))),
          key2RecordsBox(owner.control(NameOf(CreateSystemRole::Key2RecordsBox))),
          key3RecordsBox(owner.control(NameOf(CreateSystemRole::Key3RecordsBox))),
          phaseLabel(owner.control(NameOf(CreateSystemRole::PhaseLabel))),
          progressBar(owner.control(NameOf(CreateSystemRole::ProgressBar))),
          lowOption(owner.control(NameOf(CreateSystemRole::LowOption))),
          mediumOption(owner.control(NameOf(CreateSystemRole::MediumOption))),
          highOption(owner.control(NameOf(CreateSystemRole::HighOption))),
          createButton(owner.control(NameOf(CreateSystemRole::CreateButton))),
          exitButton(owner.control(NameOf(CreateSystemRole::ExitButton))), prompter(owner.window()),
          logic({.nameBox = nameBox,
                 .key1FilesBox = key1FilesBox,
                 .depthBox = depthBox,
                 .key2RecordsBox = key2RecordsBox,
                 .key3RecordsBox = key3RecordsBox,
                 .phaseLabel = phaseLabel,
                 .progressBar = progressBar,
                 .lowOption = lowOption,
                 .mediumOption = mediumOption,
                 .highOption = highOption,
                 .createButton = createButton,
                 .exitButton = exitButton},
                {.prompter = seam ? *seam : prompter,
                 .window = owner.busyWindow(),
                 .close = [&owner] { owner.close(); },
                 .systemCreated = [this] { created = true; },
                 .random = random})
    {
    }

    WinTextBox nameBox, key1FilesBox, depthBox, key2RecordsBox, key3RecordsBox;
    WinLabel phaseLabel;
    WinProgressBar progressBar;
    WinButton lowOption, mediumOption, highOption, createButton, exitButton;
    WinPrompter prompter;
    SecureRandomSource random;
    // Set by the logic through its systemCreated callback and read by systemCreated() once the
    // window has closed.
    bool created = false;
    // Must stay the last member, because its initialiser refers to all the others.
    CreateSystemLogic logic;
};

CreateSystemWindow::CreateSystemWindow(HWND owner, ui::Prompter* prompter)
    : DialogWindow(owner, L"Create System", false, true)
{
    // Added in the order of the Tab key.
    for (const CreateSystemControlDesign& design : CreateSystemDesign()) {
        const ControlLook look = LookOf(design.role);
        add(design.name, look.windowClass, Wide(design.caption).c_str(), look.style, look.exStyle);
        place(design.name, look.place.x, look.place.y, look.place.width, look.place.height);
    }
    ::SendMessageW(control(NameOf(CreateSystemRole::LowOption)), BM_SETCHECK, BST_CHECKED, 0);
    // Enter presses Create.
    setDefaultButton(NameOf(CreateSystemRole::CreateButton));
    // Leaves room for the rightmost edge (266 + 180 = 446) and the buttons' bottom (290 + 28 =
    // 318), with margins of 18 and 16.
    setClientSize(464, 334);

    // Parts looks the controls up by name, so it comes after the loop; open runs once the logic
    // has its controls.
    m_parts = std::make_unique<Parts>(*this, prompter);
    m_parts->logic.open();
}

CreateSystemWindow::~CreateSystemWindow() = default;

bool CreateSystemWindow::systemCreated() const
{
    return m_parts->created;
}

CreateSystemLogic& CreateSystemWindow::logic()
{
    return m_parts->logic;
}

void CreateSystemWindow::command(std::string_view name, WORD code)
{
    // Commands that arrive before Parts exists are dropped, and only clicks count; the edit boxes'
    // other notifications are ignored.
    if (!m_parts || code != BN_CLICKED)
        return;
    CreateSystemLogic& logic = m_parts->logic;
    // Matches the clicked control's name against the design name of a role.
    const auto is = [name](CreateSystemRole role) { return name == NameOf(role); };
    if (is(CreateSystemRole::LowOption))
        logic.setStyle(KeyStyle::Low);
    else if (is(CreateSystemRole::MediumOption))
        logic.setStyle(KeyStyle::Medium);
    else if (is(CreateSystemRole::HighOption))
        logic.setStyle(KeyStyle::High);
    else if (is(CreateSystemRole::CreateButton))
        logic.createSystem();
    else if (is(CreateSystemRole::ExitButton))
        close();
}

void CreateSystemWindow::firstShown()
{
    // Deferred from the constructor to the first showing, so the logic acts on a window that is
    // already on screen.
    m_parts->logic.activate();
}

} // namespace morvane::wingui
