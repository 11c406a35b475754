#include "gui/AboutWindow.h"

#include "common/TextLines.h"
#include "qtui/QtText.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace morvane::gui
{

namespace
{

QLabel* AddLabel(QLayout* layout, const char* name, const std::string& text,
                 Qt::Alignment alignment)
{
    auto* label = new QLabel(ToQt(text));
    label->setObjectName(name);
    label->setAlignment(alignment);
    layout->addWidget(label);
    return label;
}

} // namespace

AboutWindow::AboutWindow(const AboutTexts& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("frmAbout");
    setWindowTitle("About Brisel Hard Disk Encryptor");

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* inside = new QVBoxLayout(frame);
    inside->setSpacing(8);
    inside->setContentsMargins(24, 16, 24, 16);

    QLabel* name = AddLabel(inside, "Label1", texts.productName, Qt::AlignHCenter);
    QFont big("Arial", 18);
    big.setBold(true);
    big.setItalic(true);
    name->setFont(big);
    AddLabel(inside, "Label2", texts.ownership, Qt::AlignHCenter);
    AddLabel(inside, "Label3", texts.rights, Qt::AlignHCenter);
    AddLabel(inside, "Label5", texts.author, Qt::AlignHCenter);
    inside->addSpacing(8);
    // The contact block stands left-aligned in the middle of the window.
    QStringList contact;
    for (const std::string& line : TextLines(texts.contact))
        contact << ToQt(line);
    QLabel* block = AddLabel(inside, "Label4", FromQt(contact.join('\n')), Qt::AlignLeft);
    inside->setAlignment(block, Qt::AlignHCenter);
    inside->addSpacing(8);
    QLabel* legal = AddLabel(inside, "Label6", texts.legal, Qt::AlignLeft);
    legal->setWordWrap(true);
    legal->setMinimumWidth(440);

    // An OK button as well as the close box: the keyboard alone closes the window.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName("cmdOK");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addWidget(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* shown = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace morvane::gui
