#include "gui/SelectPathWindow.h"

#include "gui/DialogPlacement.h"
#include "gui/QtButton.h"
#include "gui/QtComboBox.h"
#include "gui/QtLabel.h"
#include "gui/QtListBox.h"
#include "gui/QtPrompter.h"
#include "gui/QtTextBox.h"
#include "selection/SelectPathLogic.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace morvane::gui
{

namespace
{

struct Widgets {
    QComboBox* Drive1;
    QListWidget* Dir1;
    QLabel* Label1;
    QPushButton* Command3;
    QLabel* Label2;
    QLineEdit* Text1;
    QPushButton *Command2, *Command1;
};

template <class Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

QPushButton* NewButton(const char* name, const char* caption)
{
    auto* button = Named(new QPushButton(caption), name);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    // Enter belongs to the name box (it creates the folder); no button takes it.
    button->setAutoDefault(false);
    button->setMinimumWidth(110);
    return button;
}

// Keeps its place in the layout while hidden, so that the window does not change its size.
void KeepSizeWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

Widgets BuildWidgets(QDialog* window)
{
    Widgets w{};
    w.Drive1 = Named(new QComboBox, "Drive1");
    w.Dir1 = Named(new QListWidget, "Dir1");
    w.Dir1->setSelectionMode(QAbstractItemView::SingleSelection);
    w.Dir1->setMinimumSize(260, 220);
    // Every item is a folder; ".." leads up.
    const QIcon folder = window->style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon up = window->style()->standardIcon(QStyle::SP_FileDialogToParent);
    QListWidget* list = w.Dir1;
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                     [list, folder, up](const QModelIndex&, int first, int last) {
                         for (int row = first; row <= last; ++row) {
                             QListWidgetItem* item = list->item(row);
                             item->setIcon(item->text() == ParentFolderItem ? up : folder);
                         }
                     });
    w.Label1 = Named(new QLabel("Label1"), "Label1");
    w.Label1->setWordWrap(true);
    w.Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.Label1->setFrameShape(QFrame::StyledPanel);
    w.Label1->setFrameShadow(QFrame::Sunken);
    w.Label1->setMargin(4);
    // Room for a long path over three lines; a longer one never widens the window.
    w.Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    w.Label1->setFixedHeight(w.Label1->fontMetrics().lineSpacing() * 3 + 12);
    w.Command3 = NewButton("Command3", "&New Folder");
    w.Label2 = Named(new QLabel("New Folder Name"), "Label2");
    w.Text1 = Named(new QLineEdit, "Text1");
    for (QWidget* hidden : {static_cast<QWidget*>(w.Label2), static_cast<QWidget*>(w.Text1)}) {
        KeepSizeWhenHidden(hidden);
        hidden->hide();
    }
    KeepSizeWhenHidden(w.Command3);
    w.Command2 = NewButton("Command2", "&Set");
    w.Command1 = NewButton("Command1", "&Cancel");

    // The drive and its folders on the left; the buttons and the name of a new folder on the
    // right; the chosen path along the bottom.
    auto* left = new QVBoxLayout;
    left->addWidget(w.Drive1);
    left->addWidget(w.Dir1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(w.Command3);
    right->addSpacing(10);
    right->addWidget(w.Label2);
    right->addWidget(w.Text1);
    right->addStretch(1);
    right->addWidget(w.Command2);
    right->addWidget(w.Command1);
    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addLayout(left, 1);
    body->addLayout(right);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(body, 1);
    layout->addSpacing(4);
    layout->addWidget(w.Label1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

} // namespace

struct SelectPathWindow::Parts {
    Parts(SelectPathWindow* owner, ui::Prompter* seam)
        : w(BuildWidgets(owner)), Drive1(w.Drive1), Dir1(w.Dir1), Label1(w.Label1),
          Command3(w.Command3), Label2(w.Label2), Text1(w.Text1), prompter(owner),
          logic({Drive1, Dir1, Label1, Command3, Label2, Text1},
                {seam ? *seam : prompter, [owner] { owner->QDialog::done(QDialog::Rejected); },
                 [this] { w.Text1->setFocus(Qt::OtherFocusReason); }})
    {
    }

    Widgets w;
    QtDropDownList Drive1;
    QtListBox Dir1;
    QtPathLabel Label1;
    QtButton Command3;
    QtLabel Label2;
    QtTextBox Text1;
    QtPrompter prompter;
    SelectPathLogic logic;
};

SelectPathWindow::SelectPathWindow(PickMode mode, const std::string& backupPath, QWidget* parent,
                                   ui::Prompter* prompter)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("frmGetPath");
    setWindowTitle("Select Path");
    m_parts = std::make_unique<Parts>(this, prompter);
    Widgets& w = m_parts->w;
    SelectPathLogic& logic = m_parts->logic;

    connect(w.Drive1, &QComboBox::activated, this, [&logic] { logic.DriveChange(); });
    // Opening a folder is a double click (or Enter); highlighting one chooses nothing.
    connect(w.Dir1, &QListWidget::itemDoubleClicked, this,
            [&logic, list = w.Dir1](QListWidgetItem* item) { logic.OpenFolder(list->row(item)); });
    w.Dir1->installEventFilter(this);
    connect(w.Command3, &QPushButton::clicked, this, [&logic] { logic.NewFolder(); });
    connect(w.Text1, &QLineEdit::returnPressed, this, [&logic] { logic.CreateFolder(); });
    connect(w.Command2, &QPushButton::clicked, this, [&logic] { logic.Set(); });
    connect(w.Command1, &QPushButton::clicked, this, [&logic] { logic.Cancel(); });

    logic.Load(mode, backupPath);
}

SelectPathWindow::~SelectPathWindow() = default;

const std::string& SelectPathWindow::pickedPath() const
{
    return m_parts->logic.pickedPath();
}

void SelectPathWindow::reject()
{
    m_parts->logic.Cancel();
}

void SelectPathWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

bool SelectPathWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_parts->w.Dir1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = m_parts->w.Dir1->currentRow();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row >= 0) {
            m_parts->logic.OpenFolder(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvane::gui
