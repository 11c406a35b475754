/*
 * Builds the select-path dialog. BuildWidgets makes and lays out the raw widgets, and Parts wraps
 * each in its adapter and hands them, with a prompter, to SelectPathLogic. The constructor
 * connects widget signals to the logic before loading it for the given mode and backup path.
 * Escape and the title bar go through reject to the logic's cancel, while the logic closes the
 * window through QDialog::done. The chosen path is read from the logic after the dialog ends.
 */
#include "gui/SelectPathWindow.h"

#include "gui/QtButton.h"
#include "gui/QtComboBox.h"
#include "gui/QtLabel.h"
#include "gui/QtListBox.h"
#include "gui/QtTextBox.h"
#include "gui/WidgetHelpers.h"
#include "qtui/QtPrompter.h"
#include "windowlogic/SelectPathDesign.h"
#include "windowlogic/SelectPathLogic.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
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

// The raw widgets, made by BuildWidgets and read by Parts to build the adapters that wrap them.
struct Widgets {
    QComboBox* driveBox;
    QListWidget* folderList;
    QLabel* chosenPath;
    QPushButton* newFolderButton;
    QLabel* newFolderTitle;
    QLineEdit* newFolderName;
    QPushButton *setButton, *cancelButton;
};

QPushButton* NewButton(SelectPathRole role)
{
    auto* button = Made(new QPushButton(DesignOf(role).caption), role);
    // Enter belongs to the name box (it creates the folder); no button takes it.
    button->setAutoDefault(false);
    button->setMinimumWidth(110);
    return button;
}

Widgets BuildWidgets(QDialog* window)
{
    Widgets w{};
    w.driveBox = Made(new QComboBox, SelectPathRole::DriveBox);
    w.folderList = Made(new QListWidget, SelectPathRole::FolderList);
    // Only one folder at a time can be highlighted.
    w.folderList->setSelectionMode(QAbstractItemView::SingleSelection);
    w.folderList->setMinimumSize(260, 220);
    // Every item is a folder; ".." leads up.
    const QIcon folder = window->style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon up = window->style()->standardIcon(QStyle::SP_FileDialogToParent);
    QListWidget* list = w.folderList;
    // Icons are set as rows arrive, whatever code inserts them; inserting rows 0 to 2 sets three
    // icons, the up one only where the text is ParentFolderItem.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                     [list, folder, up](const QModelIndex&, int first, int last) {
                         for (int row = first; row <= last; ++row) {
                             QListWidgetItem* item = list->item(row);
                             item->setIcon(item->text() == ParentFolderItem ? up : folder);
                         }
                     });
    w.chosenPath =
        Made(new QLabel(DesignOf(SelectPathRole::ChosenPath).caption), SelectPathRole::ChosenPath);
    w.chosenPath->setWordWrap(true);
    w.chosenPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.chosenPath->setFrameShape(QFrame::StyledPanel);
    w.chosenPath->setFrameShadow(QFrame::Sunken);
    w.chosenPath->setMargin(4);
    // Room for a long path over three lines; a longer one never widens the window.
    w.chosenPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Three lines plus 12 pixels for the margins and frame; at a line spacing of 17 that gives 63
    // pixels.
    w.chosenPath->setFixedHeight(w.chosenPath->fontMetrics().lineSpacing() * 3 + 12);
    w.newFolderButton = NewButton(SelectPathRole::NewFolderButton);
    // Hidden where the mode makes no folders, keeping its room.
    KeepSizeWhenHidden(w.newFolderButton);
    w.newFolderTitle = Made(new QLabel(DesignOf(SelectPathRole::NewFolderTitle).caption),
                            SelectPathRole::NewFolderTitle);
    w.newFolderName = Made(new QLineEdit, SelectPathRole::NewFolderName);
    w.setButton = NewButton(SelectPathRole::SetButton);
    w.cancelButton = NewButton(SelectPathRole::CancelButton);

    // The drive and its folders on the left; the buttons and the name of a new folder on the
    // right; the chosen path along the bottom.
    auto* left = new QVBoxLayout;
    left->addWidget(w.driveBox);
    left->addWidget(w.folderList, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(w.newFolderButton);
    right->addSpacing(10);
    right->addWidget(w.newFolderTitle);
    right->addWidget(w.newFolderName);
    // The stretch pushes Set and Cancel to the bottom of the right column.
    right->addStretch(1);
    right->addWidget(w.setButton);
    right->addWidget(w.cancelButton);
    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    // Only the left column grows with the body.
    body->addLayout(left, 1);
    body->addLayout(right);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(body, 1);
    layout->addSpacing(4);
    layout->addWidget(w.chosenPath);
    // The dialog keeps its layout's size, and with the label's ignored width policy a long path
    // cannot widen it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

} // namespace

struct SelectPathWindow::Parts {
    // A prompter passed in replaces the window's own. The close handler calls QDialog::done
    // directly, past the overridden reject, so that closing from the logic does not run cancel
    // again.
    Parts(SelectPathWindow* owner, ui::Prompter* seam)
        : w(BuildWidgets(owner)), driveBox(w.driveBox), folderList(w.folderList),
          chosenPath(w.chosenPath), newFolderButton(w.newFolderButton),
          newFolderTitle(w.newFolderTitle), newFolderName(w.newFolderName), prompter(owner),
          logic({.driveBox = driveBox,
                 .folderList = folderList,
                 .chosenPath = chosenPath,
                 .newFolderButton = newFolderButton,
                 .newFolderTitle = newFolderTitle,
                 .newFolderName = newFolderName},
                {.prompter = seam ? *seam : prompter,
                 .close = [owner] { owner->QDialog::done(QDialog::Rejected); }})
    {
    }

    // Declared first, so the widgets exist before the adapters that the later members build from
    // them.
    Widgets w;
    QtDropDownList driveBox;
    QtListBox folderList;
    QtPathLabel chosenPath;
    QtButton newFolderButton;
    QtLabel newFolderTitle;
    QtTextBox newFolderName;
    QtPrompter prompter;
    // Built last, after every adapter and the prompter it refers to.
    SelectPathLogic logic;
};

SelectPathWindow::SelectPathWindow(PickMode mode, const std::string& backupPath, QWidget* parent,
                                   ui::Prompter* prompter)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("frmGetPath");
    setWindowTitle("Select Path");
    // BuildWidgets lays its widgets out on this dialog, so Parts is made in the body, once the
    // QDialog base is complete.
    m_parts = std::make_unique<Parts>(this, prompter);
    Widgets& w = m_parts->w;
    SelectPathLogic& logic = m_parts->logic;

    // activated fires only when the user picks a drive, not when the logic sets one, so the
    // logic's own setText does not call driveChange.
    connect(w.driveBox, &QComboBox::activated, this, [&logic] { logic.driveChange(); });
    // Opening a folder is a double click (or Enter); highlighting one chooses nothing.
    connect(w.folderList, &QListWidget::itemDoubleClicked, this,
            [&logic, list = w.folderList](QListWidgetItem* item) {
                // The row is the index that the logic's list box adapter uses.
                logic.openFolder(list->row(item));
            });
    connect(w.newFolderButton, &QPushButton::clicked, this, [&logic] { logic.newFolder(); });
    connect(w.newFolderName, &QLineEdit::returnPressed, this, [&logic] { logic.createFolder(); });
    connect(w.setButton, &QPushButton::clicked, this, [&logic] { logic.set(); });
    connect(w.cancelButton, &QPushButton::clicked, this, [&logic] { logic.cancel(); });

    // Loaded only after every connection exists.
    logic.load(mode, backupPath);
}

SelectPathWindow::~SelectPathWindow() = default;

const std::string& SelectPathWindow::pickedPath() const
{
    // The reference lives only as long as the window; QtDialogs copies it out before the window is
    // destroyed.
    return m_parts->logic.pickedPath();
}

void SelectPathWindow::reject()
{
    // Escape and the title bar's close both reach here; the logic decides whether the window
    // closes, and it closes through done.
    m_parts->logic.cancel();
}

void SelectPathWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on every show, not only the first.
    CentreOnScreen(this);
}

} // namespace morvane::gui
