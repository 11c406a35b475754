/*
 * Builds the Create System dialog's widgets and layout, wraps the widgets the logic touches in Qt
 * adapters, and hands these to CreateSystemLogic with a prompter, the window, a random source and
 * two callbacks. The dialog owns everything through one heap-held Parts, whose member order fixes
 * what is built before what. Radio-button and button clicks are forwarded to the logic. The
 * logic's open() runs in the constructor and its activate() runs once, after the first show, from
 * the event loop. A finished creation is recorded in Parts and read back through systemCreated().
 */
#include "gui/CreateSystemWindow.h"

#include "gui/QtButton.h"
#include "gui/QtLabel.h"
#include "gui/QtProgressBar.h"
#include "gui/QtTextBox.h"
#include "gui/QtWindow.h"
#include "gui/WidgetHelpers.h"
#include "qtui/QtPrompter.h"
#include "windowlogic/CreateSystemDesign.h"
#include "windowlogic/CreateSystemLogic.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace morvane::gui
{

namespace
{

// Plain pointers to the dialog's widgets; once the layouts are installed on the window, Qt
// reparents the widgets to it, and the window owns and deletes them.
struct Widgets {
    QLabel *nameTitle, *key1Title, *key1FilesTitle, *depthTitle, *key2Title, *key2RecordsTitle,
        *key3Title, *key3RecordsTitle, *styleTitle, *phaseLabel;
    QLineEdit *nameBox, *key1FilesBox, *depthBox, *key2RecordsBox, *key3RecordsBox;
    QRadioButton *lowOption, *mediumOption, *highOption;
    QProgressBar* progressBar;
    QPushButton *createButton, *exitButton;
};

// A named line edit held at exactly `width` pixels whatever room the layout offers.
QLineEdit* NewBox(CreateSystemRole role, int width)
{
    auto* box = Made(new QLineEdit, role);
    box->setFixedWidth(width);
    return box;
}

// Radio buttons and push buttons alike take their caption from the design entry of `role`.
template <class Button> Button* NewButton(CreateSystemRole role)
{
    return Made(new Button(DesignOf(role).caption), role);
}

Widgets BuildWidgets(QDialog* window)
{
    using enum CreateSystemRole;
    // Value-initialised, so every pointer is null until it is set below.
    Widgets w{};
    w.nameTitle = MadeLabel(NameTitle);
    w.nameBox = Made(new QLineEdit, NameBox);
    w.key1Title = MadeLabel(Key1Title);
    w.key1FilesTitle = MadeLabel(Key1FilesTitle);
    w.key1FilesBox = NewBox(Key1FilesBox, 80);
    w.depthTitle = MadeLabel(DepthTitle);
    w.depthBox = NewBox(DepthBox, 80);
    w.key2Title = MadeLabel(Key2Title);
    w.key2RecordsTitle = MadeLabel(Key2RecordsTitle);
    w.key2RecordsBox = NewBox(Key2RecordsBox, 80);
    w.key3Title = MadeLabel(Key3Title);
    w.key3RecordsTitle = MadeLabel(Key3RecordsTitle);
    w.key3RecordsBox = NewBox(Key3RecordsBox, 80);
    w.styleTitle = MadeLabel(StyleTitle);
    w.lowOption = NewButton<QRadioButton>(LowOption);
    w.mediumOption = NewButton<QRadioButton>(MediumOption);
    w.highOption = NewButton<QRadioButton>(HighOption);
    // One style is checked from the start; the button group made in the constructor keeps it at
    // exactly one afterwards.
    w.lowOption->setChecked(true);
    w.phaseLabel = MadeLabel(PhaseLabel);
    // The bar comes and goes (the design has it hidden) while the window keeps its size.
    w.progressBar = Made(new QProgressBar, ProgressBar);
    w.progressBar->setRange(0, 100);
    w.progressBar->setValue(0);
    w.createButton = NewButton<QPushButton>(CreateButton);
    w.exitButton = NewButton<QPushButton>(ExitButton);
    // With autoDefault off on both and Create made the default, Enter presses Create whichever
    // button has the focus.
    for (QPushButton* button : {w.createButton, w.exitButton}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(100);
    }
    w.createButton->setDefault(true);

    // The name along the top; below it one row per key component, each with its number, the
    // depth beside the first and the style beside the third.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // Column 0 is an indent under the key titles, which span columns 0 to 2. Column 1 holds the
    // count titles, column 2 the boxes, column 3 a gap, and columns 4 and 5 the depth and the
    // style.
    grid->setColumnMinimumWidth(0, 24);
    grid->addWidget(w.nameTitle, 0, 0, 1, 2);
    grid->addWidget(w.nameBox, 0, 2, 1, 4);
    // Row 1 stays empty as an 8-pixel gap between the name and the first key.
    grid->setRowMinimumHeight(1, 8);
    grid->addWidget(w.key1Title, 2, 0, 1, 3);
    grid->addWidget(w.key1FilesTitle, 3, 1);
    grid->addWidget(w.key1FilesBox, 3, 2);
    grid->addWidget(w.depthTitle, 3, 4, Qt::AlignRight);
    grid->addWidget(w.depthBox, 3, 5);
    grid->addWidget(w.key2Title, 4, 0, 1, 3);
    grid->addWidget(w.key2RecordsTitle, 5, 1);
    grid->addWidget(w.key2RecordsBox, 5, 2);
    grid->addWidget(w.key3Title, 6, 0, 1, 3);
    grid->addWidget(w.key3RecordsTitle, 7, 1);
    grid->addWidget(w.key3RecordsBox, 7, 2);
    auto* options = new QHBoxLayout;
    options->setSpacing(12);
    for (QRadioButton* option : {w.lowOption, w.mediumOption, w.highOption})
        options->addWidget(option);
    grid->addWidget(w.styleTitle, 6, 4, 1, 2);
    grid->addLayout(options, 7, 4, 1, 2);
    grid->setColumnMinimumWidth(3, 24);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(w.createButton);
    buttons->addSpacing(16);
    buttons->addWidget(w.exitButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(w.phaseLabel);
    layout->addWidget(w.progressBar);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

} // namespace

// Members are built in declaration order. The widgets come first, then the adapters made from
// their pointers, then the services, random and created. The logic, declared last, is built after
// everything it is given references to.
struct CreateSystemWindow::Parts {
    Parts(CreateSystemWindow* owner, ui::Prompter* seam)
        : w(BuildWidgets(owner)), nameBox(w.nameBox), key1FilesBox(w.key1FilesBox),
          depthBox(w.depthBox), key2RecordsBox(w.key2RecordsBox), key3RecordsBox(w.key3RecordsBox),
          phaseLabel(w.phaseLabel), progressBar(w.progressBar), lowOption(w.lowOption),
          mediumOption(w.mediumOption), highOption(w.highOption), createButton(w.createButton),
          exitButton(w.exitButton), window(owner), prompter(owner),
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
                 .window = window,
                 .close = [owner] { owner->done(QDialog::Rejected); },
                 .systemCreated = [this] { created = true; },
                 .random = random})
    {
    }

    Widgets w;
    QtTextBox nameBox, key1FilesBox, depthBox, key2RecordsBox, key3RecordsBox;
    QtLabel phaseLabel;
    QtProgressBar progressBar;
    QtButton lowOption, mediumOption, highOption, createButton, exitButton;
    QtWindow window;
    // Used only when the caller passes no prompter; the constructor picks `seam ? *seam :
    // prompter`.
    QtPrompter prompter;
    SecureRandomSource random;
    // Set only by the systemCreated callback given to the logic, and read by
    // CreateSystemWindow::systemCreated().
    bool created = false;
    CreateSystemLogic logic;
};

// Without Qt::WindowCloseButtonHint the title bar shows no close box, so Exit is the visible way
// out.
CreateSystemWindow::CreateSystemWindow(QWidget* parent, ui::Prompter* prompter)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmCreate");
    setWindowTitle("Create System");
    SetBold(this);
    // A fixed grey background in place of the platform's window colour; autoFill makes the dialog
    // paint it.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
    setPalette(grey);
    setAutoFillBackground(true);

    // Building Parts lays out the widgets on this dialog and constructs the logic. The connections
    // below need both, so this comes first.
    m_parts = std::make_unique<Parts>(this, prompter);
    Widgets& w = m_parts->w;
    CreateSystemLogic& logic = m_parts->logic;

    // The group keeps the three options exclusive, and each click tells the logic which style was
    // chosen.
    auto* style = new QButtonGroup(this);
    const std::pair<QRadioButton*, KeyStyle> options[] = {{w.lowOption, KeyStyle::Low},
                                                          {w.mediumOption, KeyStyle::Medium},
                                                          {w.highOption, KeyStyle::High}};
    for (const auto& [option, keyStyle] : options) {
        style->addButton(option);
        connect(option, &QRadioButton::clicked, this,
                [&logic, keyStyle = keyStyle] { logic.setStyle(keyStyle); });
    }
    connect(w.createButton, &QPushButton::clicked, this, [&logic] { logic.createSystem(); });
    connect(w.exitButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // Runs before the window is shown; activation follows later from showEvent.
    logic.open();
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

// Re-centres on every show, but the activation is queued only on the first, as guarded by
// m_activated.
void CreateSystemWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
    // The check runs once the window is on screen and the event loop runs, so that closing it
    // at once ends the dialog properly.
    if (m_activated)
        return;
    m_activated = true;
    // A zero timer defers activate() until control returns to the event loop. With `this` as the
    // context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { m_parts->logic.activate(); });
}

} // namespace morvane::gui
