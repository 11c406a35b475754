#include "gui/HelpWindow.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace morvane::gui
{

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("frmHelp");
    setWindowTitle("Help");
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName("WebBrowser1");
    // Links lead to the other help pages; nothing opens outside the window.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    // Back along the links followed, while there is a page to go back to.
    auto* back = new QPushButton("&Back", this);
    back->setObjectName("cmdBack");
    back->setEnabled(false);
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);
    // Most of the screen, centred, with the windows below still in sight around it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, available.size() * 0.8,
                                        available));
    }
}

void HelpWindow::showPage(const QString& hostPath)
{
    if (hostPath.isEmpty() || !QFileInfo(hostPath).isFile()) {
        m_browser->setHtml(
            QStringLiteral("<h2>This page cannot be displayed</h2><p>The help file %1 was not "
                           "found.  Reinstalling the program puts the help pages back.</p>")
                .arg(hostPath.toHtmlEscaped()));
        return;
    }
    m_browser->setSource(QUrl::fromLocalFile(hostPath));
}

} // namespace morvane::gui
