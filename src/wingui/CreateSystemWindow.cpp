#include "wingui/CreateSystemWindow.h"

#include "windowlogic/CreateSystemLogic.h"
#include "wingui/WinButton.h"
#include "wingui/WinLabel.h"
#include "wingui/WinProgressBar.h"
#include "wingui/WinTextBox.h"
#include "winui/WinPrompter.h"

#include <commctrl.h>

namespace morvane::wingui
{

namespace
{

constexpr DWORD Title = SS_LEFT | SS_NOPREFIX;
constexpr DWORD Box = WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD Option = WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD Button = WS_TABSTOP | BS_PUSHBUTTON;

} // namespace

struct CreateSystemWindow::Parts {
    Parts(CreateSystemWindow& owner, ui::Prompter* seam)
        : nameBox(owner.control("Text8")), key1FilesBox(owner.control("Text1")),
          depthBox(owner.control("Text2")), key2RecordsBox(owner.control("Text4")),
          key3RecordsBox(owner.control("Text7")), phaseLabel(owner.control("Label16")),
          progressBar(owner.control("ProgressBar1")), lowOption(owner.control("Option1")),
          mediumOption(owner.control("Option2")), highOption(owner.control("Option3")),
          createButton(owner.control("Command2")), exitButton(owner.control("Command1")),
          prompter(owner.window()), logic({.nameBox = nameBox,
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
    bool created = false;
    CreateSystemLogic logic;
};

CreateSystemWindow::CreateSystemWindow(HWND owner, ui::Prompter* prompter)
    : DialogWindow(owner, L"Create System", false, true)
{
    // The name along the top; below it one row per key component, each with its number, the
    // depth beside the first and the style beside the third.  Added in the order of the Tab key.
    add("Label17", WC_STATICW, L"System Name", Title);
    add("Text8", WC_EDITW, L"", Box, WS_EX_CLIENTEDGE);
    add("Label1", WC_STATICW, L"Key Component 1", Title);
    add("Label5", WC_STATICW, L"Number", Title);
    add("Text1", WC_EDITW, L"", Box, WS_EX_CLIENTEDGE);
    add("Label9", WC_STATICW, L"Depth", SS_RIGHT | SS_NOPREFIX);
    add("Text2", WC_EDITW, L"", Box, WS_EX_CLIENTEDGE);
    add("Label2", WC_STATICW, L"Key Component 2", Title);
    add("Label6", WC_STATICW, L"Number", Title);
    add("Text4", WC_EDITW, L"", Box, WS_EX_CLIENTEDGE);
    add("Label4", WC_STATICW, L"Key Component 3", Title);
    add("Label8", WC_STATICW, L"Number", Title);
    add("Text7", WC_EDITW, L"", Box, WS_EX_CLIENTEDGE);
    add("Label13", WC_STATICW, L"Style", SS_CENTER | SS_NOPREFIX);
    // The options are one group: the arrow keys move between them.
    add("Option1", WC_BUTTONW, L"Low", Option | WS_GROUP);
    add("Option2", WC_BUTTONW, L"Medium", Option);
    add("Option3", WC_BUTTONW, L"High", Option);
    add("Label16", WC_STATICW, L"", SS_CENTER | SS_NOPREFIX | WS_GROUP);
    add("ProgressBar1", PROGRESS_CLASSW, L"", 0);
    add("Command2", WC_BUTTONW, L"&Create", Button | WS_GROUP);
    add("Command1", WC_BUTTONW, L"&Exit", Button);
    ::SendMessageW(control("Option1"), BM_SETCHECK, BST_CHECKED, 0);
    setDefaultButton("Command2");

    place("Label17", 18, 19, 110, 20);
    place("Text8", 140, 16, 306, 24);
    const struct {
        const char *title, *number, *box;
        int top;
    } rows[] = {{"Label1", "Label5", "Text1", 52},
                {"Label2", "Label6", "Text4", 108},
                {"Label4", "Label8", "Text7", 164}};
    for (const auto& row : rows) {
        place(row.title, 18, row.top, 200, 20);
        place(row.number, 42, row.top + 27, 64, 20);
        place(row.box, 110, row.top + 24, 80, 24);
    }
    place("Label9", 290, 79, 66, 20);
    place("Text2", 366, 76, 80, 24);
    place("Label13", 266, 164, 180, 20);
    place("Option1", 266, 190, 52, 20);
    place("Option2", 322, 190, 68, 20);
    place("Option3", 394, 190, 52, 20);
    place("Label16", 18, 230, 428, 20);
    place("ProgressBar1", 18, 254, 428, 20);
    place("Command2", 118, 290, 100, 28);
    place("Command1", 246, 290, 100, 28);
    setClientSize(464, 334);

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
    if (!m_parts || code != BN_CLICKED)
        return;
    CreateSystemLogic& logic = m_parts->logic;
    if (name == "Option1")
        logic.setStyle(KeyStyle::Low);
    else if (name == "Option2")
        logic.setStyle(KeyStyle::Medium);
    else if (name == "Option3")
        logic.setStyle(KeyStyle::High);
    else if (name == "Command2")
        logic.createSystem();
    else if (name == "Command1")
        close();
}

void CreateSystemWindow::firstShown()
{
    m_parts->logic.activate();
}

} // namespace morvane::wingui
