/*
 * Builds the restore-backups dialog. Parts owns the list widget, its QtListBox adapter, a prompter
 * and the RestoreBackupsLogic, created in that member order since each uses the ones before it.
 * The constructor lays out the title, the list and four buttons. It wires three buttons to the
 * logic and Cancel to reject, then loads the list. The first show centres the window and hands the
 * logic's activate to the event loop.
 */
#include "gui/RestoreBackupsWindow.h"

#include "gui/QtListBox.h"
#include "gui/WidgetHelpers.h"
#include "qtui/QtPrompter.h"
#include "windowlogic/RestoreBackupsDesign.h"
#include "windowlogic/RestoreBackupsLogic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace morvane::gui
{

struct RestoreBackupsWindow::Parts {
    // A prompter passed in replaces the window's own QtPrompter; the logic closes the window by
    // rejecting the dialog.
    Parts(RestoreBackupsWindow* owner, const std::string& backupPath, bool hasWindowsFolder,
          ui::Prompter* seam)
        : list(Made(new QListWidget, RestoreBackupsRole::Backups)), backups(list), prompter(owner),
          logic(backups, {.prompter = seam ? *seam : prompter,
                          .close = [owner] { owner->reject(); },
                          .backupPath = backupPath,
                          .hasWindowsFolder = hasWindowsFolder})
    {
    }

    // Made without a parent; the layout it is added to later gives it the dialog as parent.
    QListWidget* list;
    QtListBox backups;
    QtPrompter prompter;
    // Declared last, so it is built after the controls it refers to and destroyed before them.
    RestoreBackupsLogic logic;
};

RestoreBackupsWindow::RestoreBackupsWindow(const std::string& backupPath, bool hasWindowsFolder,
                                           QWidget* parent, ui::Prompter* prompter)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_parts(std::make_unique<Parts>(this, backupPath, hasWindowsFolder, prompter))
{
    setObjectName("frmBack");
    setWindowTitle("Restore Backup Encryptions");
    SetBold(this);

    QLabel* title = MadeLabel(RestoreBackupsRole::Title);
    QListWidget* list = m_parts->list;
    // Several backups can be selected at once, with Shift and Ctrl.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Wide enough for a name, a folder, and the copy's date, size and state behind it.
    list->setMinimumSize(780, 260);
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setBold(true);
    list->setFont(fixed); // the names stand in a column

    RestoreBackupsLogic& logic = m_parts->logic;
    auto button = [this](RestoreBackupsRole role) {
        auto* created = Made(new QPushButton(DesignOf(role).caption, this), role);
        // With no auto default, Enter presses none of these buttons.
        created->setAutoDefault(false);
        created->setMinimumWidth(100);
        return created;
    };
    QPushButton* selectAll = button(RestoreBackupsRole::SelectAllButton);
    QPushButton* reset = button(RestoreBackupsRole::ResetButton);
    QPushButton* restore = button(RestoreBackupsRole::RestoreButton);
    QPushButton* cancel = button(RestoreBackupsRole::CancelButton);
    connect(selectAll, &QPushButton::clicked, this, [&logic] { logic.selectAll(); });
    connect(reset, &QPushButton::clicked, this, [&logic] { logic.reset(); });
    connect(restore, &QPushButton::clicked, this, [&logic] { logic.restore(); });
    // Cancel rejects directly without asking the logic.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {selectAll, reset, restore, cancel})
        buttons->addWidget(each);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    // Keeps the dialog at its layout's size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The list is filled in the constructor, before the window is first shown.
    logic.load();
}

RestoreBackupsWindow::~RestoreBackupsWindow() = default;

void RestoreBackupsWindow::showEvent(QShowEvent* event)
{
    // The zero-delay timer runs activate after the show has been handled, so the logic can close
    // the window from inside it; m_activated keeps later shows from activating again.
    QDialog::showEvent(event);
    CentreOnScreen(this);
    // Once on screen: with nothing recorded it says so and closes.
    if (!std::exchange(m_activated, true))
        QTimer::singleShot(0, this, [this] { m_parts->logic.activate(); });
}

} // namespace morvane::gui
