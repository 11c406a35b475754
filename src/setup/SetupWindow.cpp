/*
 * Builds the grey, bold Setup window from the texts MakeSetupTexts gives for this version, and
 * runs the installation when Install is pressed. Line makes each plain-text label in its size and
 * style. The constructor stacks the title, notice, licence and contact lines above a centred pair
 * of buttons. install hides the window, calls Install on the source folder, tells the outcome
 * through Show and then emits finished. Cancel emits finished straight away.
 */
#include "setup/SetupWindow.h"

#include "installer/Installation.h"
#include "installer/SetupTexts.h"
#include "platform/ui/Prompter.h"
#include "qtui/QtPrompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace morvane::installer
{

namespace
{

// A points value of 0 or less keeps the inherited font size, as the notice and licence lines do;
// PlainText keeps the texts from being read as rich text.
QLabel* Line(const char* name, const QString& text, int points, bool bold, bool italic,
             Qt::Alignment alignment)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    QFont font = label->font();
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    return label;
}

// The message boxes are Morvane's own; a test may stand in for them.  The window is hidden while
// it installs, so a box stands alone.
void Show(ui::Prompter* seam, const ui::Message& message)
{
    // A parentless QtPrompter is built on every call, even when a seam is given; a non-null seam
    // gets the message instead of it.
    gui::QtPrompter boxes(nullptr);
    (seam ? *seam : static_cast<ui::Prompter&>(boxes)).tell(message);
}

} // namespace

SetupWindow::SetupWindow(std::string sourceFolder, ui::Prompter* prompter, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_sourceFolder(std::move(sourceFolder)), m_seam(prompter)
{
    setObjectName("Setup");
    setWindowTitle("Brisel Hard Disk Setup");
    QPalette grey = palette();
    // The colour is set through the palette, and setAutoFillBackground is needed for a plain
    // QWidget to paint that background.
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    const SetupTexts texts = MakeSetupTexts(MORVANE_VERSION);
    auto* title = Line("Label1", "Brisel Hard Disk Encryption", 24, true, true, Qt::AlignHCenter);
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, QColor(128, 0, 0));
    title->setPalette(red);
    auto* notice =
        Line("Label2", QString::fromStdString(texts.notice), 0, true, false, Qt::AlignHCenter);
    auto* licence =
        Line("Label3", QString::fromStdString(texts.licence), 0, true, false, Qt::AlignHCenter);
    QString contacts = QString::fromStdString(texts.contacts);
    // The contact text's CRLF line ends become single newlines before it goes into the label.
    contacts.replace("\r\n", "\n");
    auto* contactLines = Line("Label4", contacts, 10, true, false, Qt::AlignHCenter);

    auto* installButton = new QPushButton("&Install");
    installButton->setObjectName("Command1");
    auto* cancelButton = new QPushButton("&Cancel");
    cancelButton->setObjectName("Command2");
    // Both buttons end in finished, which main connects to QApplication::quit.
    connect(installButton, &QPushButton::clicked, this, [this] { install(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { emit finished(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(installButton);
    buttons->addSpacing(24);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addSpacing(24);
    layout->addWidget(notice);
    layout->addWidget(licence);
    layout->addSpacing(24);
    layout->addWidget(contactLines);
    layout->addSpacing(36);
    layout->addLayout(buttons);
    layout->addStretch(2);
}

SetupWindow::~SetupWindow() = default;

void SetupWindow::install()
{
    hide();
    const InstallReport report = Install(m_sourceFolder);
    // complete() chooses only the title and the icon; the text is OutcomeText of the report either
    // way.
    Show(m_seam, report.complete()
                     ? ui::Message{OutcomeText(report), InstalledTitle, ui::Icon::Information}
                     : ui::Message{OutcomeText(report), IncompleteTitle, ui::Icon::Critical});
    emit finished();
}

} // namespace morvane::installer
