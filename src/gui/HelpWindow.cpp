#include "gui/HelpWindow.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_browser);
    // Maximised; covering the screen as well for a desktop without a window manager to do it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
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
