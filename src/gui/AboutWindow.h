#pragma once

#include "windowlogic/AboutTexts.h"

#include <QDialog>

namespace morvane::gui
{

// frmAbout: the product name and the project's particulars, in one frame, with no buttons.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(const AboutTexts& texts, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace morvane::gui
