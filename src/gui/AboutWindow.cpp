#include "gui/AboutWindow.h"

#include "common/TextLines.h"
#include "gui/WidgetHelpers.h"
#include "qtui/QtText.h"
#include "windowlogic/AboutDesign.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace morvane::gui
{

namespace
{

// The label of `role`, showing `text`, centred or left-aligned as the design has it.
QLabel* AddLabel(QLayout* layout, AboutRole role, const std::string& text)
{
    auto* label = Made(new QLabel(ToQt(text)), role);
    label->setAlignment(DesignOf(role).centred ? Qt::AlignHCenter : Qt::AlignLeft);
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

    using enum AboutRole;
    const auto addLabel = [&texts, inside](AboutRole role) {
        return AddLabel(inside, role, AboutTextOf(texts, role));
    };
    QLabel* name = addLabel(ProductName);
    QFont big("Arial", 18);
    big.setBold(true);
    big.setItalic(true);
    name->setFont(big);
    addLabel(Ownership);
    addLabel(Rights);
    addLabel(Author);
    inside->addSpacing(8);
    // The contact block stands left-aligned in the middle of the window.
    QStringList contact;
    for (const std::string& line : TextLines(AboutTextOf(texts, Contact)))
        contact << ToQt(line);
    QLabel* block = AddLabel(inside, Contact, FromQt(contact.join('\n')));
    inside->setAlignment(block, Qt::AlignHCenter);
    inside->addSpacing(8);
    QLabel* legal = addLabel(Legal);
    legal->setWordWrap(true);
    legal->setMinimumWidth(440);

    // An OK button as well as the close box: the keyboard alone closes the window.  The box
    // bears the design's name; the button in it is Qt's own OK.
    auto* buttons = Made(new QDialogButtonBox(QDialogButtonBox::Ok, this), OkButton);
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
