#include "gui/QtListBox.h"

#include "qtui/QtText.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <stdexcept>

namespace morvane::gui
{

QListWidgetItem* QtListBox::at(int index) const
{
    QListWidgetItem* item = widget()->item(index);
    if (!item)
        throw std::out_of_range("list box: no item " + std::to_string(index));
    return item;
}

std::string QtListBox::item(int index) const
{
    return FromQt(at(index)->text());
}

void QtListBox::addItem(const std::string& text)
{
    widget()->addItem(ToQt(text));
}

void QtListBox::setItem(int index, const std::string& text)
{
    at(index)->setText(ToQt(text));
}

void QtListBox::removeItem(int index)
{
    delete widget()->takeItem(index);
}

bool QtListBox::selected(int index) const
{
    return at(index)->isSelected();
}

void QtListBox::setSelected(int index, bool selected)
{
    at(index)->setSelected(selected);
}

void QtListBox::onDrop(std::function<void(const std::vector<std::string>&)> handler)
{
    QWidget* viewport = widget()->viewport();
    widget()->setAcceptDrops(true);
    viewport->setAcceptDrops(true);
    m_drops =
        std::make_unique<QtEventFilter>(viewport, [handler = std::move(handler)](QEvent* event) {
            const QEvent::Type type = event->type();
            if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
                return false;
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData()->hasUrls())
                return false;
            if (type == QEvent::Drop) {
                std::vector<std::string> paths;
                for (const QUrl& url : drop->mimeData()->urls()) {
                    if (url.isLocalFile())
                        paths.push_back(FromQt(url.toLocalFile()));
                }
                handler(paths);
            }
            drop->acceptProposedAction();
            return true;
        });
}

} // namespace morvane::gui
