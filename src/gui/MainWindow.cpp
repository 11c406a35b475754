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
#include "gui/QtPrompter.h"
#include "gui/QtTextBox.h"
#include "gui/QtTreeView.h"
#include "gui/QtWindow.h"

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
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvane::gui
{

namespace
{

struct Widgets {
    QTreeWidget* DirTree;
    QLabel* Label4;
    QListWidget* List2;
    QPushButton *Command2, *Command3, *Command4, *Command5;
    QLabel *Label8, *Label1, *Label2, *Label3;
    QComboBox *Combo1, *Combo2, *Combo3;
    QPushButton *Command6, *Command7;
    QProgressBar* ProgressBar1;
    QLabel* Label7;
    QLineEdit* Text1;
    QListWidget *List1, *List3, *List4;
};

template <class Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel* NewLabel(const char* name, const char* text, bool bold, Qt::Alignment alignment)
{
    auto* label = Named(new QLabel(text), name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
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

    w.DirTree = Named(new QTreeWidget, "DirTree");
    w.DirTree->setHeaderHidden(true);
    w.DirTree->setMinimumWidth(260);

    // The Selected Folders group.
    auto* folders = NewFrame("Frame1");
    w.Label4 = NewLabel("Label4", "Selected Folders", true, Qt::AlignHCenter);
    w.List2 = Named(new QListWidget, "List2");
    w.List2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    w.Text1 = Named(new QLineEdit, "Text1");
    w.Command2 = NewButton("Command2", "&Add to List");
    w.Command3 = NewButton("Command3", "De&lete");
    w.Command4 = NewButton("Command4", "&Select All");
    w.Command5 = NewButton("Command5", "&Reset");
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* button : {w.Command2, w.Command3, w.Command4, w.Command5})
        listButtons->addWidget(button);
    auto* foldersLayout = new QVBoxLayout(folders);
    foldersLayout->addWidget(w.Label4);
    foldersLayout->addWidget(w.List2, 1);
    foldersLayout->addWidget(w.Text1);
    foldersLayout->addLayout(listButtons);

    // The keys group.
    auto* keys = NewFrame("Frame2");
    w.Label8 = NewLabel("Label8", "", true, Qt::AlignHCenter);
    w.Label1 = NewLabel("Label1", "Key Component 1", false, Qt::AlignHCenter);
    w.Label2 = NewLabel("Label2", "Key Component 2", false, Qt::AlignHCenter);
    w.Label3 = NewLabel("Label3", "Key Component 3", false, Qt::AlignHCenter);
    w.Combo1 = Named(new QComboBox, "Combo1");
    w.Combo2 = Named(new QComboBox, "Combo2");
    w.Combo3 = Named(new QComboBox, "Combo3");
    auto* keyGrid = new QGridLayout;
    keyGrid->setHorizontalSpacing(16);
    const std::pair<QLabel*, QComboBox*> columns[] = {
        {w.Label1, w.Combo1}, {w.Label2, w.Combo2}, {w.Label3, w.Combo3}};
    for (int column = 0; column < 3; ++column) {
        auto [label, box] = columns[column];
        box->setEditable(true);
        box->setEditText("Combo1");
        box->setMinimumWidth(110);
        keyGrid->addWidget(label, 0, column);
        keyGrid->addWidget(box, 1, column);
        keyGrid->setColumnStretch(column, 1);
    }
    w.Command6 = NewButton("Command6", "&Encrypt");
    w.Command7 = NewButton("Command7", "&Decrypt");
    auto* cipherButtons = new QHBoxLayout;
    cipherButtons->addStretch(1);
    cipherButtons->addWidget(w.Command6);
    cipherButtons->addSpacing(24);
    cipherButtons->addWidget(w.Command7);
    cipherButtons->addStretch(1);
    auto* keysLayout = new QVBoxLayout(keys);
    keysLayout->addWidget(w.Label8);
    keysLayout->addSpacing(4);
    keysLayout->addLayout(keyGrid);
    keysLayout->addSpacing(8);
    keysLayout->addLayout(cipherButtons);

    // The progress group keeps its size while the bar is hidden, so nothing moves when a run
    // shows it.
    auto* progress = NewFrame("Frame3");
    w.ProgressBar1 = Named(new QProgressBar, "ProgressBar1");
    w.ProgressBar1->setRange(0, 100);
    w.ProgressBar1->setValue(0);
    QSizePolicy keepSize = w.ProgressBar1->sizePolicy();
    keepSize.setRetainSizeWhenHidden(true);
    w.ProgressBar1->setSizePolicy(keepSize);
    auto* progressLayout = new QHBoxLayout(progress);
    progressLayout->addWidget(w.ProgressBar1);

    // The status strip.
    auto* status = NewFrame("Frame4");
    w.Label7 = NewLabel("Label7", "Label1", true, Qt::AlignLeft);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(8, 4, 8, 4);
    statusLayout->addWidget(w.Label7);

    auto* right = new QVBoxLayout;
    right->addWidget(folders, 1);
    right->addWidget(keys);
    right->addWidget(progress);
    auto* body = new QHBoxLayout;
    body->addWidget(w.DirTree, 4);
    body->addLayout(right, 5);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(body, 1);
    layout->addWidget(status);

    // Working lists that the user never sees.
    w.List1 = Named(new QListWidget(central), "List1");
    w.List3 = Named(new QListWidget(central), "List3");
    w.List4 = Named(new QListWidget(central), "List4");
    for (QListWidget* hidden : {w.List1, w.List3, w.List4})
        hidden->hide();
    return w;
}

} // namespace

struct MainWindow::Parts {
    Parts(MainWindow* owner, const Seams& seams)
        : w(BuildWidgets(owner)), DirTree(w.DirTree, TreeImages(*owner->style())), Label4(w.Label4),
          List2(w.List2), Command2(w.Command2), Command3(w.Command3), Command4(w.Command4),
          Command5(w.Command5), Label8(w.Label8), Label1(w.Label1), Label2(w.Label2),
          Label3(w.Label3), Combo1(w.Combo1), Combo2(w.Combo2), Combo3(w.Combo3),
          Command6(w.Command6), Command7(w.Command7), ProgressBar1(w.ProgressBar1),
          Label7(w.Label7), Text1(w.Text1), List1(w.List1, true), List3(w.List3), List4(w.List4),
          window(owner), prompter(owner), dialogs(owner, InstalledHelpFolders()),
          logic({DirTree,      Label4, List2,  Command2, Command3, Command4, Command5, Label8,
                 Label1,       Label2, Label3, Combo1,   Combo2,   Combo3,   Command6, Command7,
                 ProgressBar1, Label7, Text1,  List1,    List3,    List4},
                {window, seams.application ? *seams.application : application,
                 seams.prompter ? *seams.prompter : prompter,
                 seams.dialogs ? *seams.dialogs : dialogs})
    {
    }

    Widgets w;
    QtTreeView DirTree;
    QtLabel Label4;
    QtListBox List2;
    QtButton Command2, Command3, Command4, Command5;
    QtLabel Label8, Label1, Label2, Label3;
    QtComboBox Combo1, Combo2, Combo3;
    QtButton Command6, Command7;
    QtProgressBar ProgressBar1;
    QtLabel Label7;
    QtTextBox Text1;
    QtListBox List1, List3, List4;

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

    // Their handling comes with the subsystems that own them; until then they cannot be used.
    for (QPushButton* waiting : {m_parts->w.Command2, m_parts->w.Command3, m_parts->w.Command4,
                                 m_parts->w.Command5, m_parts->w.Command6, m_parts->w.Command7})
        waiting->setEnabled(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        const QSize size(std::min(1040, available.width() * 9 / 10),
                         std::min(700, available.height() * 9 / 10));
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
    }
    m_parts->logic.load();
}

MainWindow::~MainWindow() = default;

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
    connect(item(fleback, "flechgpth", "Change Backup Path"), &QAction::triggered, this,
            [&logic] { logic.changeBackupPathClicked(); });
    // Its window comes with the restoring of backups; until then it cannot be used.
    item(fleback, "flerest", "Restore Backup Encryptions")->setEnabled(false);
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
    const std::pair<const char*, const char*> pages[] = {{"hlpOver", "Overview"},
                                                         {"hlpdec", "Decrypting Folders"},
                                                         {"hlpenc", "Encrypting Folders"},
                                                         {"hlpsys", "System Control Files"}};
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
