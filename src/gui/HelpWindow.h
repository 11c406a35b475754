#pragma once

#include <QDialog>

class QTextBrowser;

namespace morvane::gui
{

// frmHelp: one help page in an HTML view, with Back along the links followed.  Opens over most
// of the screen, centred.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // A host file; a missing one is shown as a page that cannot be displayed.
    void showPage(const QString& hostPath);

private:
    QTextBrowser* m_browser;
};

} // namespace morvane::gui
