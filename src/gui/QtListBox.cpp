/*
 * Adapts a QListWidget to the list box interface, keeping each item's exact bytes in a user role
 * beside its escaped display text. Index-based calls go through at, which throws std::out_of_range
 * for a missing row. onDrop installs an event filter on the viewport that turns drops of local
 * files into paths for the handler.
 */
#include "gui/QtListBox.h"

#include "qtui/QtText.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <stdexcept>

namespace morvane::gui
{

namespace
{

// An item keeps its text as the program gave it, byte for byte: the list shows it escaped, and a
// selected item's text is used as a folder's path.  An item put in by Qt itself keeps none and
// reads as it shows.
constexpr int TextRole = Qt::UserRole;

void Show(QListWidgetItem& item, const std::string& text)
{
    item.setData(TextRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    item.setText(ShownInQt(text));
}

} // namespace

QListWidgetItem* QtListBox::at(int index) const
{
    QListWidgetItem* item = widget()->item(index);
    if (!item)
        throw std::out_of_range("list box: no item " + std::to_string(index));
    return item;
}

std::string QtListBox::item(int index) const
{
    const QListWidgetItem* shown = at(index);
    const QVariant kept = shown->data(TextRole);
    if (!kept.isValid())
        return FromQt(shown->text());
    const QByteArray text = kept.toByteArray();
    return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

void QtListBox::addItem(const std::string& text)
{
    auto* item = new QListWidgetItem;
    Show(*item, text);
    widget()->addItem(item);
}

void QtListBox::setItem(int index, const std::string& text)
{
    Show(*at(index), text);
}

void QtListBox::removeItem(int index)
{
    // takeItem gives null for a missing row and deleting null does nothing, so unlike the other
    // index calls this one does not throw.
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
    // Both the list and its viewport accept drops; the filter sits on the viewport, which receives
    // the drag events.
    widget()->setAcceptDrops(true);
    viewport->setAcceptDrops(true);
    m_drops =
        std::make_unique<QtEventFilter>(viewport, [handler = std::move(handler)](QEvent* event) {
            const QEvent::Type type = event->type();
            // Enter and move are accepted as well as the drop itself, since a drag that is refused
            // on entry never drops here.
            if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
                return false;
            auto* drop = static_cast<QDropEvent*>(event);
            // Drags that carry no URLs pass on to the widget untouched.
            if (!drop->mimeData()->hasUrls())
                return false;
            if (type == QEvent::Drop) {
                std::vector<std::string> paths;
                for (const QUrl& url : drop->mimeData()->urls()) {
                    // URLs that are not local files are skipped, so the handler may receive an
                    // empty list.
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
