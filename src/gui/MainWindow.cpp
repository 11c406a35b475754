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

namespace morvane::gui
{

namespace
{

struct Widgets {
    QTreeWidget* folderTree;
    QLabel* selectedFoldersTitle;
    QListWidget* selectedFolders;
    QPushButton *addToListButton, *deleteButton, *selectAllButton, *resetButton;
    QLabel *systemNameLine, *key1Title, *key2Title, *key3Title;
    QComboBox *key1Box, *key2Box, *key3Box;
    QPushButton *encryptButton, *decryptButton;
    QProgressBar* progressBar;
    QPushButton* stopButton;
    QLabel* statusLine;
    QLineEdit* currentPath;
};

QLabel* NewLabel(const char* name, const char* text, bool bold, Qt::Alignment alignment)
{
    auto* label = Named(new QLabel(text), name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (bold)
        SetBold(label);
    return label;
}

QPushButton* NewButton(const char* name, const char* caption)
{
    auto* button = Named(new QPushButton(caption), name);
    button->setMinimumWidth(100);
    return button;
}

// A group box without a caption.
QGroupBox* NewFrame(const char* name)
{
    return Named(new QGroupBox, name);
}

Widgets BuildWidgets(QMainWindow* window)
{
    Widgets w{};
    auto* central = Named(new QWidget(window), "Central");
    window->setCentralWidget(central);

    w.folderTree = Named(new QTreeWidget, "DirTree");
    w.folderTree->setHeaderHidden(true);
    w.folderTree->setMinimumWidth(260);

    // The Selected Folders group.
    auto* folders = NewFrame("Frame1");
    w.selectedFoldersTitle = NewLabel("Label4", "Selected Folders", true, Qt::AlignHCenter);
    w.selectedFolders = Named(new QListWidget, "List2");
    w.selectedFolders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    w.currentPath = Named(new QLineEdit, "Text1");
    w.addToListButton = NewButton("Command2", "&Add to List");
    w.deleteButton = NewButton("Command3", "De&lete");
    w.selectAllButton = NewButton("Command4", "Selec&t All");
    w.resetButton = NewButton("Command5", "&Reset");
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* button :
         {w.addToListButton, w.deleteButton, w.selectAllButton, w.resetButton})
        listButtons->addWidget(button);
    auto* foldersLayout = new QVBoxLayout(folders);
    foldersLayout->addWidget(w.selectedFoldersTitle);
    foldersLayout->addWidget(w.selectedFolders, 1);
    foldersLayout->addWidget(w.currentPath);
    foldersLayout->addLayout(listButtons);

    // The keys group.
    auto* keys = NewFrame("Frame2");
    w.systemNameLine = NewLabel("Label8", "", true, Qt::AlignHCenter);
    w.key1Title = NewLabel("Label1", "Key Component 1", false, Qt::AlignHCenter);
    w.key2Title = NewLabel("Label2", "Key Component 2", false, Qt::AlignHCenter);
    w.key3Title = NewLabel("Label3", "Key Component 3", false, Qt::AlignHCenter);
    w.key1Box = Named(new QComboBox, "Combo1");
    w.key2Box = Named(new QComboBox, "Combo2");
    w.key3Box = Named(new QComboBox, "Combo3");
    auto* keyGrid = new QGridLayout;
    keyGrid->setHorizontalSpacing(16);
    const std::pair<QLabel*, QComboBox*> columns[] = {
        {w.key1Title, w.key1Box}, {w.key2Title, w.key2Box}, {w.key3Title, w.key3Box}};
    for (int column = 0; column < 3; ++column) {
        auto [label, box] = columns[column];
        box->setEditable(true);
        box->setEditText("Combo1");
        box->setMinimumWidth(110);
        keyGrid->addWidget(label, 0, column);
        keyGrid->addWidget(box, 1, column);
        keyGrid->setColumnStretch(column, 1);
    }
    w.encryptButton = NewButton("Command6", "&Encrypt");
    w.decryptButton = NewButton("Command7", "&Decrypt");
    auto* cipherButtons = new QHBoxLayout;
    cipherButtons->addStretch(1);
    cipherButtons->addWidget(w.encryptButton);
    cipherButtons->addSpacing(24);
    cipherButtons->addWidget(w.decryptButton);
    cipherButtons->addStretch(1);
    auto* keysLayout = new QVBoxLayout(keys);
    keysLayout->addWidget(w.systemNameLine);
    keysLayout->addSpacing(4);
    keysLayout->addLayout(keyGrid);
    keysLayout->addSpacing(8);
    keysLayout->addLayout(cipherButtons);

    // The progress group keeps its size while the bar is hidden, so nothing moves when a run
    // shows it.
    auto* progress = NewFrame("Frame3");
    w.progressBar = Named(new QProgressBar, "ProgressBar1");
    w.progressBar->setRange(0, 100);
    w.progressBar->setValue(0);
    KeepSizeWhenHidden(w.progressBar);
    w.stopButton = NewButton("cmdStop", "St&op");
    KeepSizeWhenHidden(w.stopButton);
    auto* progressLayout = new QHBoxLayout(progress);
    progressLayout->addWidget(w.progressBar, 1);
    progressLayout->addWidget(w.stopButton);

    // The status strip.
    auto* status = NewFrame("Frame4");
    w.statusLine = NewLabel("Label7", "Label1", true, Qt::AlignLeft);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(8, 4, 8, 4);
    statusLayout->addWidget(w.statusLine);

    auto* right = new QVBoxLayout;
    right->addWidget(folders, 1);
    right->addWidget(keys);
    right->addWidget(progress);
    auto* body = new QHBoxLayout;
    body->addWidget(w.folderTree, 4);
    body->addLayout(right, 5);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(body, 1);
    layout->addWidget(status);
    return w;
}

} // namespace

struct MainWindow::Parts {
    Parts(MainWindow* owner, const Seams& seams)
        : w(BuildWidgets(owner)), folderTree(w.folderTree, TreeImages(*owner->style())),
          selectedFoldersTitle(w.selectedFoldersTitle), selectedFolders(w.selectedFolders),
          addToListButton(w.addToListButton), deleteButton(w.deleteButton),
          selectAllButton(w.selectAllButton), resetButton(w.resetButton),
          systemNameLine(w.systemNameLine), key1Title(w.key1Title), key2Title(w.key2Title),
          key3Title(w.key3Title), key1Box(w.key1Box), key2Box(w.key2Box), key3Box(w.key3Box),
          encryptButton(w.encryptButton), decryptButton(w.decryptButton),
          progressBar(w.progressBar), stopButton(w.stopButton), statusLine(w.statusLine),
          currentPath(w.currentPath), window(owner), prompter(owner),
          dialogs(owner, InstalledHelpFolders()),
          logic(
              {
                  .folderTree = folderTree,
                  .selectedFoldersTitle = selectedFoldersTitle,
                  .selectedFolders = selectedFolders,
                  .addToListButton = addToListButton,
                  .deleteButton = deleteButton,
                  .selectAllButton = selectAllButton,
                  .resetButton = resetButton,
                  .systemNameLine = systemNameLine,
                  .key1Title = key1Title,
                  .key2Title = key2Title,
                  .key3Title = key3Title,
                  .key1Box = key1Box,
                  .key2Box = key2Box,
                  .key3Box = key3Box,
                  .encryptButton = encryptButton,
                  .decryptButton = decryptButton,
                  .progressBar = progressBar,
                  .stopButton = stopButton,
                  .statusLine = statusLine,
                  .currentPath = currentPath,
              },
              {
                  .window = window,
                  .application = seams.application ? *seams.application : application,
                  .prompter = seams.prompter ? *seams.prompter : prompter,
                  .dialogs = seams.dialogs ? *seams.dialogs : dialogs,
                  .lockMenus = [owner](bool locked) { owner->menuBar()->setEnabled(!locked); },
              })
    {
    }

    Widgets w;
    QtTreeView folderTree;
    QtLabel selectedFoldersTitle;
    QtListBox selectedFolders;
    QtButton addToListButton, deleteButton, selectAllButton, resetButton;
    QtLabel systemNameLine, key1Title, key2Title, key3Title;
    QtComboBox key1Box, key2Box, key3Box;
    QtButton encryptButton, decryptButton;
    QtProgressBar progressBar;
    QtButton stopButton;
    QtLabel statusLine;
    QtTextBox currentPath;

    QtWindow window;
    QtApplication application;
    QtPrompter prompter;
    QtDialogs dialogs;

    MainWindowLogic logic;
};

MainWindow::MainWindow(const Seams& seams, QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMain");
    setWindowTitle("Brisel Hard Disk Encryptor");
    setWindowIcon(AppIcon());
    m_parts = std::make_unique<Parts>(this, seams);
    buildMenus();

    connectButtons();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        const QSize size(std::min(1040, available.width() * 9 / 10),
                         std::min(700, available.height() * 9 / 10));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
    }
    m_parts->logic.load();
    // The choice kept in wipe.dat, known once the window has loaded.
    findChild<QAction*>("flewipe")->setChecked(m_parts->logic.wipePlainFiles());
}

MainWindow::~MainWindow() = default;

void MainWindow::connectButtons()
{
    Widgets& w = m_parts->w;
    MainWindowLogic& logic = m_parts->logic;
    connect(w.addToListButton, &QPushButton::clicked, this, [&logic] { logic.addToListClicked(); });
    connect(w.deleteButton, &QPushButton::clicked, this, [&logic] { logic.deleteClicked(); });
    connect(w.selectAllButton, &QPushButton::clicked, this, [&logic] { logic.selectAllClicked(); });
    connect(w.resetButton, &QPushButton::clicked, this, [&logic] { logic.resetClicked(); });
    connect(w.encryptButton, &QPushButton::clicked, this, [&logic] { logic.encryptClicked(); });
    connect(w.decryptButton, &QPushButton::clicked, this, [&logic] { logic.decryptClicked(); });
    connect(w.stopButton, &QPushButton::clicked, this, [&logic] { logic.stopClicked(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [&logic] { logic.stopClicked(); });
}

MainWindowLogic& MainWindow::logic()
{
    return m_parts->logic;
}

void MainWindow::buildMenus()
{
    auto item = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    auto menu = [](QMenu* menu, const char* name) { return Named(menu, name); };
    MainWindowLogic& logic = m_parts->logic;

    QMenu* fle = menu(menuBar()->addMenu("&File"), "fle");
    QMenu* fleback = menu(fle->addMenu("&Backups"), "fleback");
    connect(item(fleback, "flechgpth", "&Change Backup Path"), &QAction::triggered, this,
            [&logic] { logic.changeBackupPathClicked(); });
    connect(item(fleback, "flerest", "&Restore Backup Encryptions"), &QAction::triggered, this,
            [&logic] { logic.restoreBackupsClicked(); });
    connect(item(fle, "fleverify", "&Verify Containers"), &QAction::triggered, this,
            [&logic] { logic.verifyClicked(); });
    QAction* wipe = item(fle, "flewipe", "&Wipe Plain Files");
    wipe->setCheckable(true);
    connect(wipe, &QAction::triggered, this, [&logic, wipe](bool on) {
        logic.wipePlainFilesToggled(on);
        wipe->setChecked(logic.wipePlainFiles());
    });
    connect(item(fle, "fleext", "E&xit"), &QAction::triggered, this,
            [&logic] { logic.exitClicked(); });

    QMenu* sys = menu(menuBar()->addMenu("&System"), "sys");
    connect(item(sys, "syscop", "Co&py System"), &QAction::triggered, this,
            [&logic] { logic.copySystemClicked(); });
    connect(item(sys, "syscre", "&Create System"), &QAction::triggered, this,
            [&logic] { logic.createSystemClicked(); });
    connect(item(sys, "sysdel", "&Delete System"), &QAction::triggered, this,
            [&logic] { logic.deleteSystemClicked(); });
    connect(item(sys, "sysres", "Rest&ore System"), &QAction::triggered, this,
            [&logic] { logic.restoreSystemClicked(); });

    QMenu* hlp = menu(menuBar()->addMenu("&Help"), "hlp");
    connect(item(hlp, "hlpabt", "&About"), &QAction::triggered, this,
            [&logic] { logic.aboutClicked(); });
    hlp->addSeparator()->setObjectName("hlpdiv");
    const std::pair<const char*, const char*> pages[] = {{"hlpOver", "&Overview"},
                                                         {"hlpdec", "&Decrypting Folders"},
                                                         {"hlpenc", "&Encrypting Folders"},
                                                         {"hlpsys", "&System Control Files"}};
    const HelpTopic topics[] = {HelpTopic::Overview, HelpTopic::Decrypting, HelpTopic::Encrypting,
                                HelpTopic::SystemFiles};
    for (int i = 0; i < 4; ++i) {
        const HelpTopic topic = topics[i];
        connect(item(hlp, pages[i].first, pages[i].second), &QAction::triggered, this,
                [&logic, topic] { logic.helpClicked(topic); });
    }
}

bool MainWindow::event(QEvent* event)
{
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
    event->setAccepted(m_parts->logic.closeRequested());
}

} // namespace morvane::gui
