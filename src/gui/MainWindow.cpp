/*
 * Builds the main window from the MainWindowDesign table: one widget per design entry, kept in a
 * map by role. The widgets are arranged as a folder tree on the left and the folder, key and
 * progress groups on the right. Each widget is wrapped in a ui::Control adapter of the same kind,
 * and MainWindowLogic is bound to those adapters and to window, application, prompter and dialog
 * services; the last three can be replaced by seams. Menus come from MainMenus. Menu choices,
 * button clicks, activation, show and close events are all passed on to the logic.
 */
#include "gui/MainWindow.h"

#include "gui/AppIcon.h"
#include "gui/ImageList.h"
#include "gui/QtApplication.h"
#include "gui/QtButton.h"
#include "gui/QtComboBox.h"
#include "gui/QtDialogs.h"
#include "gui/QtLabel.h"
#include "gui/QtListBox.h"
#include "gui/QtProgressBar.h"
#include "gui/QtTextBox.h"
#include "gui/QtTreeView.h"
#include "gui/QtWindow.h"
#include "gui/WidgetHelpers.h"
#include "qtui/QtPrompter.h"
#include "windowlogic/MainMenus.h"
#include "windowlogic/MainWindowDesign.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace morvane::gui
{

namespace
{

using Widgets = std::map<MainRole, QWidget*>;

// The widget of a control of the design, with the design's name and caption.
QWidget* NewWidget(const MainControlDesign& design)
{
    // The tree view, list box and progress bar cases never read the caption.
    const QString caption = design.caption;
    // Each kind returns from its own case. The nullptr after the switch is reached only for a
    // value outside the enumeration.
    switch (design.kind) {
    case ControlKind::TreeView: {
        auto* tree = new QTreeWidget;
        tree->setHeaderHidden(true);
        tree->setMinimumWidth(260);
        return Named(tree, design.name);
    }
    case ControlKind::Label: {
        auto* label = new QLabel(caption);
        label->setAlignment((design.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        if (design.bold)
            SetBold(label);
        return Named(label, design.name);
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget;
        // ExtendedSelection lets shift- and ctrl-click select several entries at once.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        return Named(list, design.name);
    }
    case ControlKind::TextBox:
        return Named(new QLineEdit(caption), design.name);
    case ControlKind::Button: {
        auto* button = new QPushButton(caption);
        button->setMinimumWidth(100);
        return Named(button, design.name);
    }
    case ControlKind::ComboBox: {
        auto* box = new QComboBox;
        // setEditText has no effect on a non-editable combo box, so the box is made editable
        // first.
        box->setEditable(true);
        box->setEditText(caption);
        box->setMinimumWidth(110);
        return Named(box, design.name);
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar;
        bar->setRange(0, 100);
        bar->setValue(0);
        return Named(bar, design.name);
    }
    }
    return nullptr;
}

// The adapter that the logic sees a widget through.
std::unique_ptr<ui::Control> NewAdapter(ControlKind kind, QWidget* widget, const QStyle& style)
{
    // The static_casts do no checking, so `kind` must be the kind NewWidget built the widget for.
    // NewAdapters takes both from the same design entry.
    switch (kind) {
    case ControlKind::TreeView:
        // Each tree adapter gets its own picture map, taken from the window's style.
        return std::make_unique<QtTreeView>(static_cast<QTreeWidget*>(widget), TreeImages(style));
    case ControlKind::Label:
        return std::make_unique<QtLabel>(static_cast<QLabel*>(widget));
    case ControlKind::ListBox:
        return std::make_unique<QtListBox>(static_cast<QListWidget*>(widget));
    case ControlKind::TextBox:
        return std::make_unique<QtTextBox>(static_cast<QLineEdit*>(widget));
    case ControlKind::Button:
        return std::make_unique<QtButton>(static_cast<QPushButton*>(widget));
    case ControlKind::ComboBox:
        return std::make_unique<QtComboBox>(static_cast<QComboBox*>(widget));
    case ControlKind::ProgressBar:
        return std::make_unique<QtProgressBar>(static_cast<QProgressBar*>(widget));
    }
    return nullptr;
}

// A group box without a caption.
QGroupBox* NewFrame(const char* name)
{
    return Named(new QGroupBox, name);
}

// The design's controls, laid out in their groups.
Widgets BuildWidgets(QMainWindow* window)
{
    Widgets w;
    // Every role the layout code below names must have a design entry here.
    for (const MainControlDesign& design : MainWindowDesign())
        w[design.role] = NewWidget(design);
    auto* central = Named(new QWidget(window), "Central");
    window->setCentralWidget(central);

    // The Selected Folders group.
    auto* folders = NewFrame("Frame1");
    auto* listButtons = new QHBoxLayout;
    for (MainRole button : {MainRole::AddToListButton, MainRole::DeleteButton,
                            MainRole::SelectAllButton, MainRole::ResetButton})
        listButtons->addWidget(w[button]);
    auto* foldersLayout = new QVBoxLayout(folders);
    foldersLayout->addWidget(w[MainRole::SelectedFoldersTitle]);
    foldersLayout->addWidget(w[MainRole::SelectedFolders], 1);
    foldersLayout->addWidget(w[MainRole::CurrentPath]);
    foldersLayout->addLayout(listButtons);

    // The keys group.
    auto* keys = NewFrame("Frame2");
    auto* keyGrid = new QGridLayout;
    keyGrid->setHorizontalSpacing(16);
    const std::pair<MainRole, MainRole> columns[] = {{MainRole::Key1Title, MainRole::Key1Box},
                                                     {MainRole::Key2Title, MainRole::Key2Box},
                                                     {MainRole::Key3Title, MainRole::Key3Box}};
    // Title on row 0 and box on row 1, with equal stretch, so the three key columns share the
    // width evenly.
    for (int column = 0; column < 3; ++column) {
        keyGrid->addWidget(w[columns[column].first], 0, column);
        keyGrid->addWidget(w[columns[column].second], 1, column);
        keyGrid->setColumnStretch(column, 1);
    }
    auto* cipherButtons = new QHBoxLayout;
    cipherButtons->addStretch(1);
    cipherButtons->addWidget(w[MainRole::EncryptButton]);
    cipherButtons->addSpacing(24);
    cipherButtons->addWidget(w[MainRole::DecryptButton]);
    cipherButtons->addStretch(1);
    auto* keysLayout = new QVBoxLayout(keys);
    keysLayout->addWidget(w[MainRole::SystemNameLine]);
    keysLayout->addSpacing(4);
    keysLayout->addLayout(keyGrid);
    keysLayout->addSpacing(8);
    keysLayout->addLayout(cipherButtons);

    // The progress group keeps its size while the bar is hidden, so nothing moves when a run
    // shows it.
    auto* progress = NewFrame("Frame3");
    KeepSizeWhenHidden(w[MainRole::ProgressBar]);
    KeepSizeWhenHidden(w[MainRole::StopButton]);
    auto* progressLayout = new QHBoxLayout(progress);
    progressLayout->addWidget(w[MainRole::ProgressBar], 1);
    progressLayout->addWidget(w[MainRole::StopButton]);

    // The status strip.
    auto* status = NewFrame("Frame4");
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(8, 4, 8, 4);
    statusLayout->addWidget(w[MainRole::StatusLine]);

    auto* right = new QVBoxLayout;
    right->addWidget(folders, 1);
    right->addWidget(keys);
    right->addWidget(progress);
    auto* body = new QHBoxLayout;
    // The tree and the right-hand side share the width in the ratio 4 to 5.
    body->addWidget(w[MainRole::FolderTree], 4);
    body->addLayout(right, 5);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(body, 1);
    layout->addWidget(status);
    return w;
}

std::map<MainRole, std::unique_ptr<ui::Control>> NewAdapters(const Widgets& widgets,
                                                             const QStyle& style)
{
    // Built from the same design table as the widgets, so widgets.at() finds every role; at()
    // throws for a missing one.
    std::map<MainRole, std::unique_ptr<ui::Control>> adapters;
    for (const MainControlDesign& design : MainWindowDesign())
        adapters[design.role] = NewAdapter(design.kind, widgets.at(design.role), style);
    return adapters;
}

// The items of a menu that show a check mark, each with its command.
using CheckItems = std::vector<std::pair<QAction*, MenuCommand>>;

// The items of a menu of the design, each choice handed to the logic; a checkable item then
// shows the logic's choice.
void AddMenuItems(QMenu* menu, const std::vector<MenuDesign>& items, QObject* receiver,
                  MainWindowLogic& logic, CheckItems& checkItems)
{
    // An entry is a separator, a submenu (no command, recursed into with its own items), or a
    // command item.
    for (const MenuDesign& item : items) {
        if (item.separator()) {
            menu->addSeparator()->setObjectName(item.name);
        } else if (!item.command) {
            AddMenuItems(Named(menu->addMenu(item.caption), item.name), item.items, receiver, logic,
                         checkItems);
        } else {
            QAction* action = menu->addAction(item.caption);
            action->setObjectName(item.name);
            const MenuCommand command = *item.command;
            action->setCheckable(item.checkable);
            if (item.checkable)
                checkItems.emplace_back(action, command);
            // After the logic has handled the command, a checkable item is set from menuChecked()
            // instead of being left in the state Qt toggled it to, so the mark shows what the
            // logic decided. The logic is captured by reference and lives in Parts.
            QObject::connect(action, &QAction::triggered, receiver, [&logic, action, command] {
                logic.menuChosen(command);
                if (action->isCheckable())
                    action->setChecked(logic.menuChecked(command));
            });
        }
    }
}

} // namespace

// Member order is construction order. Widgets come before controls, which wrap them. The services
// come before the logic, which is bound to them. Controls come before the logic, whose binding
// lambda looks adapters up by role. checkItems starts empty and is filled later by buildMenus().
struct MainWindow::Parts {
    Parts(MainWindow* owner, const Seams& seams)
        : widgets(BuildWidgets(owner)), controls(NewAdapters(widgets, *owner->style())),
          window(owner), prompter(owner), dialogs(owner, InstalledHelpFolders()),
          logic(BindMainControls(
                    [this](MainRole role) -> ui::Control& { return *controls.at(role); }),
                {
                    .window = window,
                    .application = seams.application ? *seams.application : application,
                    .prompter = seams.prompter ? *seams.prompter : prompter,
                    .dialogs = seams.dialogs ? *seams.dialogs : dialogs,
                    .lockMenus = [owner](bool locked) { owner->menuBar()->setEnabled(!locked); },
                })
    {
    }

    Widgets widgets;
    std::map<MainRole, std::unique_ptr<ui::Control>> controls;

    QtWindow window;
    // Fallbacks used only when the matching seam is null; the window service has no seam.
    QtApplication application;
    QtPrompter prompter;
    QtDialogs dialogs;

    MainWindowLogic logic;
    CheckItems checkItems;
};

MainWindow::MainWindow(const Seams& seams, QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMain");
    setWindowTitle("Brisel Hard Disk Encryptor");
    setWindowIcon(AppIcon());
    // Parts comes first, because the menus and the button connections need its logic and widgets.
    m_parts = std::make_unique<Parts>(this, seams);
    buildMenus();

    connectButtons();

    // The size is at most 1040 by 700, or nine tenths of the screen's free area if that is
    // smaller. For example, with 1366 by 728 free, the result is 1040 by 655 (728 * 9 / 10 in
    // integer division).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        const QSize size(std::min(1040, available.width() * 9 / 10),
                         std::min(700, available.height() * 9 / 10));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
    }
    // Runs after buildMenus(), so checkItems is filled by the time the marks are set below.
    m_parts->logic.load();
    // The choices kept (wipe.dat), known once the window has loaded.
    for (const auto& [action, command] : m_parts->checkItems)
        action->setChecked(m_parts->logic.menuChecked(command));
}

MainWindow::~MainWindow() = default;

void MainWindow::connectButtons()
{
    MainWindowLogic& logic = m_parts->logic;
    // Every Button-kind entry in the design gets a click connection that hands its role, copied
    // into the lambda, to the logic.
    for (const MainControlDesign& design : MainWindowDesign()) {
        if (design.kind != ControlKind::Button)
            continue;
        connect(static_cast<QPushButton*>(m_parts->widgets.at(design.role)), &QPushButton::clicked,
                this, [&logic, role = design.role] { logic.buttonClicked(role); });
    }
    // Escape anywhere in the window goes to stopClicked(), a separate entry point from the
    // buttons' buttonClicked().
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [&logic] { logic.stopClicked(); });
}

MainWindowLogic& MainWindow::logic()
{
    return m_parts->logic;
}

void MainWindow::buildMenus()
{
    // Top-level menus are added in MainMenus order. checkItems collects every checkable action, so
    // the constructor can set the marks after load().
    for (const MenuDesign& menu : MainMenus())
        AddMenuItems(Named(menuBar()->addMenu(menu.caption), menu.name), menu.items, this,
                     m_parts->logic, m_parts->checkItems);
}

bool MainWindow::event(QEvent* event)
{
    // m_parts is tested because Qt can deliver events to the window while it is being constructed,
    // before make_unique has assigned it.
    if (m_parts && event->type() == QEvent::WindowActivate)
        m_parts->logic.activate();
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A bare X server (no window manager) or the offscreen platform may never activate the
    // window; the start-up must not wait for that.  Later calls do nothing.
    m_parts->logic.activate();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An accepted event lets the window close; a false answer from the logic keeps it open.
    event->setAccepted(m_parts->logic.closeRequested());
}

} // namespace morvane::gui
