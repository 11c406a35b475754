#include "gui/CreateSystemWindow.h"

#include "gui/DialogPlacement.h"
#include "gui/QtLabel.h"
#include "gui/QtProgressBar.h"
#include "gui/QtPrompter.h"
#include "gui/QtTextBox.h"
#include "gui/QtWindow.h"
#include "keysystem/CreateSystemLogic.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace morvane::gui
{

namespace
{

struct Widgets {
    QLabel *Label17, *Label1, *Label5, *Label9, *Label2, *Label6, *Label4, *Label8, *Label13,
        *Label16;
    QLineEdit *Text8, *Text1, *Text2, *Text4, *Text7;
    QRadioButton *Option1, *Option2, *Option3;
    QProgressBar* ProgressBar1;
    QPushButton *Command2, *Command1;
};

template <class Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel* NewLabel(const char* name, const char* text)
{
    return Named(new QLabel(text), name);
}

QLineEdit* NewBox(const char* name, int width)
{
    auto* box = Named(new QLineEdit, name);
    box->setFixedWidth(width);
    return box;
}

Widgets BuildWidgets(QDialog* window)
{
    Widgets w{};
    w.Label17 = NewLabel("Label17", "System Name");
    w.Text8 = Named(new QLineEdit, "Text8");
    w.Label1 = NewLabel("Label1", "Key Component 1");
    w.Label5 = NewLabel("Label5", "Number");
    w.Text1 = NewBox("Text1", 80);
    w.Label9 = NewLabel("Label9", "Depth");
    w.Text2 = NewBox("Text2", 80);
    w.Label2 = NewLabel("Label2", "Key Component 2");
    w.Label6 = NewLabel("Label6", "Number");
    w.Text4 = NewBox("Text4", 80);
    w.Label4 = NewLabel("Label4", "Key Component 3");
    w.Label8 = NewLabel("Label8", "Number");
    w.Text7 = NewBox("Text7", 80);
    w.Label13 = NewLabel("Label13", "Style");
    w.Label13->setAlignment(Qt::AlignCenter);
    w.Option1 = Named(new QRadioButton("Low"), "Option1");
    w.Option2 = Named(new QRadioButton("Medium"), "Option2");
    w.Option3 = Named(new QRadioButton("High"), "Option3");
    w.Option1->setChecked(true);
    w.Label16 = NewLabel("Label16", "");
    w.Label16->setAlignment(Qt::AlignCenter);
    w.ProgressBar1 = Named(new QProgressBar, "ProgressBar1");
    w.ProgressBar1->setRange(0, 100);
    w.ProgressBar1->setValue(0);
    // The bar comes and goes while the window keeps its size.
    QSizePolicy keepSize = w.ProgressBar1->sizePolicy();
    keepSize.setRetainSizeWhenHidden(true);
    w.ProgressBar1->setSizePolicy(keepSize);
    w.Command2 = Named(new QPushButton("&Create"), "Command2");
    w.Command1 = Named(new QPushButton("&Exit"), "Command1");
    for (QPushButton* button : {w.Command2, w.Command1}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(100);
    }
    w.Command2->setDefault(true);

    // The name along the top; below it one row per key component, each with its number, the
    // depth beside the first and the style beside the third.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->setColumnMinimumWidth(0, 24);
    grid->addWidget(w.Label17, 0, 0, 1, 2);
    grid->addWidget(w.Text8, 0, 2, 1, 4);
    grid->setRowMinimumHeight(1, 8);
    grid->addWidget(w.Label1, 2, 0, 1, 3);
    grid->addWidget(w.Label5, 3, 1);
    grid->addWidget(w.Text1, 3, 2);
    grid->addWidget(w.Label9, 3, 4, Qt::AlignRight);
    grid->addWidget(w.Text2, 3, 5);
    grid->addWidget(w.Label2, 4, 0, 1, 3);
    grid->addWidget(w.Label6, 5, 1);
    grid->addWidget(w.Text4, 5, 2);
    grid->addWidget(w.Label4, 6, 0, 1, 3);
    grid->addWidget(w.Label8, 7, 1);
    grid->addWidget(w.Text7, 7, 2);
    auto* options = new QHBoxLayout;
    options->setSpacing(12);
    for (QRadioButton* option : {w.Option1, w.Option2, w.Option3})
        options->addWidget(option);
    grid->addWidget(w.Label13, 6, 4, 1, 2);
    grid->addLayout(options, 7, 4, 1, 2);
    grid->setColumnMinimumWidth(3, 24);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(w.Command2);
    buttons->addSpacing(16);
    buttons->addWidget(w.Command1);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(w.Label16);
    layout->addWidget(w.ProgressBar1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

// The window as the logic sees it: while the busy pointer shows, the boxes, the style and the
// buttons take no input; the name of the component and the bar stay readable.
class InputLock : public ui::Window
{
public:
    InputLock(QWidget* window, std::vector<QWidget*> inputs)
        : m_pointer(window), m_window(window), m_inputs(std::move(inputs))
    {
    }

    void setBusyPointer(bool busy) override
    {
        if (busy == m_busy)
            return;
        m_busy = busy;
        if (busy)
            m_focus = m_window->focusWidget();
        for (QWidget* input : m_inputs)
            input->setEnabled(!busy);
        m_pointer.setBusyPointer(busy);
        if (!busy && m_focus)
            m_focus->setFocus(Qt::OtherFocusReason);
        m_window->repaint();
    }
    void refresh() override { m_pointer.refresh(); }

    bool busy() const { return m_busy; }

private:
    QtWindow m_pointer;
    QWidget* m_window;
    std::vector<QWidget*> m_inputs;
    QWidget* m_focus = nullptr;
    bool m_busy = false;
};

} // namespace

struct CreateSystemWindow::Parts {
    Parts(CreateSystemWindow* owner, ui::Prompter* seam)
        : w(BuildWidgets(owner)), Text8(w.Text8), Text1(w.Text1), Text2(w.Text2), Text4(w.Text4),
          Text7(w.Text7), Label16(w.Label16), ProgressBar1(w.ProgressBar1),
          window(owner, {w.Text8, w.Text1, w.Text2, w.Text4, w.Text7, w.Option1, w.Option2,
                         w.Option3, w.Command2, w.Command1}),
          prompter(owner),
          logic({Text8, Text1, Text2, Text4, Text7, Label16, ProgressBar1},
                {seam ? *seam : prompter, window, [owner] { owner->done(QDialog::Rejected); },
                 [this] { created = true; }, random})
    {
    }

    Widgets w;
    QtTextBox Text8, Text1, Text2, Text4, Text7;
    QtLabel Label16;
    QtProgressBar ProgressBar1;
    InputLock window;
    QtPrompter prompter;
    SecureRandomSource random;
    bool created = false;
    CreateSystemLogic logic;

    // The logic's box behind a widget; nothing for another widget.
    QtTextBox* box(QObject* widget)
    {
        for (QtTextBox* box : {&Text8, &Text1, &Text2, &Text4, &Text7}) {
            if (box->widget() == widget)
                return box;
        }
        return nullptr;
    }
};

CreateSystemWindow::CreateSystemWindow(QWidget* parent, ui::Prompter* prompter)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmCreate");
    setWindowTitle("Create System");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
    setPalette(grey);
    setAutoFillBackground(true);

    m_parts = std::make_unique<Parts>(this, prompter);
    Widgets& w = m_parts->w;
    CreateSystemLogic& logic = m_parts->logic;
    for (QLineEdit* box : {w.Text8, w.Text1, w.Text2, w.Text4, w.Text7})
        box->installEventFilter(this);

    auto* style = new QButtonGroup(this);
    const std::pair<QRadioButton*, KeyStyle> options[] = {
        {w.Option1, KeyStyle::Low}, {w.Option2, KeyStyle::Medium}, {w.Option3, KeyStyle::High}};
    for (const auto& [option, keyStyle] : options) {
        style->addButton(option);
        connect(option, &QRadioButton::clicked, this,
                [&logic, keyStyle = keyStyle] { logic.SetStyle(keyStyle); });
    }
    connect(w.Command2, &QPushButton::clicked, this, [&logic] { logic.CreateSystem(); });
    connect(w.Command1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    logic.Open();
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

void CreateSystemWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(this);
    // The check runs once the window is on screen and the event loop runs, so that closing it
    // at once ends the dialog properly.
    if (m_activated)
        return;
    m_activated = true;
    QTimer::singleShot(0, this, [this] { m_parts->logic.Activate(); });
}

bool CreateSystemWindow::eventFilter(QObject* watched, QEvent* event)
{
    QtTextBox* box = m_parts->box(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress)
        m_parts->logic.ClickBox(*box);
    if (event->type() == QEvent::FocusOut && !m_parts->window.busy()) {
        // Leaving the box for another control of this window; the window losing the focus to
        // a message box or to another program leaves the box as it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_parts->logic.LeaveBox(*box);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvane::gui
