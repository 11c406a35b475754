/*
 * Gives the fake controls the behaviour that is more than reading or writing a field: checked
 * indexing, focus hand-over, the order of tree-view events, and the scripted prompter and dialogs.
 * All fakes share one focused pointer, kept in a function-local static. takeFocus swaps that
 * pointer and tells the previous holder it lost focus, and a fake that is destroyed clears the
 * pointer if it still points at it. The tree view's user actions build on each other:
 * doubleClickNode calls clickNode, which calls select, so madeCurrent, clicked and doubleClicked
 * fire in that order. The prompter and the dialogs take their answers from the front of their
 * deques.
 */
#include "support/FakeControls.h"

#include <stdexcept>
#include <utility>

namespace morvane::test
{

namespace
{

// An index outside the list is a fault of the logic under test: fail loudly.
template <class Vector> auto& Checked(Vector& items, int index, const char* what)
{
    // A negative index is rejected before the cast to size_t. For example, index 3 in a list box
    // with three items throws "list box: no item 3".
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        throw std::out_of_range(std::string(what) + ": no item " + std::to_string(index));
    return items[static_cast<std::size_t>(index)];
}

} // namespace

void FakeLabel::refresh()
{
    FakeControl::refresh();
    // The base refresh runs first to count the repaint, then the text shown at that moment is
    // recorded.
    painted.push_back(m_text);
}

void FakeListBox::addItem(const std::string& text)
{
    m_items.push_back(Item{text});
}

void FakeListBox::removeItem(int index)
{
    (void)at(index);
    // at() has already thrown for a bad index, so erase only ever gets a valid position.
    m_items.erase(m_items.begin() + index);
}

std::vector<std::string> FakeListBox::items() const
{
    std::vector<std::string> texts;
    for (const auto& item : m_items)
        texts.push_back(item.text);
    return texts;
}

FakeListBox::Item& FakeListBox::at(int index)
{
    return Checked(m_items, index, "list box");
}

const FakeListBox::Item& FakeListBox::at(int index) const
{
    return Checked(m_items, index, "list box");
}

std::string FakeComboBox::item(int index) const
{
    return Checked(m_items, index, "combo box");
}

void FakeComboBox::clear()
{
    m_items.clear();
    m_text.clear();
}

void FakeComboBox::typeText(const std::string& typed)
{
    for (const char c : typed) {
        if (!m_wholeNumbersOnly || (c >= '0' && c <= '9'))
            m_text += c;
    }
}

void FakeTreeView::removeShownNodes()
{
    m_shown.clear();
    m_selected.reset();
}

void FakeTreeView::select(Node node)
{
    (void)m_shown.at(node);
    // std::exchange returns the old selection, so madeCurrent fires only when the selection
    // actually changes; selecting the current node again reports nothing.
    if (std::exchange(m_selected, node) != node && m_events.madeCurrent)
        m_events.madeCurrent(node);
}

void FakeTreeView::clickNode(Node node)
{
    select(node);
    if (m_events.clicked)
        m_events.clicked(node);
}

void FakeTreeView::expandNode(Node node)
{
    setExpanded(node, true);
    if (m_events.expanded)
        m_events.expanded(node);
}

void FakeTreeView::doubleClickNode(Node node)
{
    clickNode(node);
    if (m_events.doubleClicked)
        m_events.doubleClicked(node);
}

FakeFocusable::~FakeFocusable()
{
    // The destroyed fake clears the shared pointer, so that no later hasFocus or takeFocus
    // compares against it or calls focusLost on it.
    if (Focused() == this)
        Focused() = nullptr;
}

FakeFocusable*& FakeFocusable::Focused()
{
    // There is one pointer for every fake of every type, so at most one control holds the focus at
    // any time.
    static FakeFocusable* focused = nullptr;
    return focused;
}

void FakeFocusable::takeFocus()
{
    FakeFocusable* previous = std::exchange(Focused(), this);
    // A control that takes the focus again does not tell itself it lost it.
    if (previous && previous != this)
        previous->focusLost();
}

void FakeTextBox::click()
{
    setFocus();
    if (m_click)
        m_click();
}

void FakeTextBox::leave()
{
    if (!hasFocus())
        return;
    // The pointer is cleared before the leave handler runs, so the handler already sees that no
    // control has the focus.
    Focused() = nullptr;
    focusLost();
}

void FakeTextBox::focusLost()
{
    if (m_leave)
        m_leave();
}

void FakeListBox::drop(const std::vector<std::string>& hostPaths)
{
    if (m_drop)
        m_drop(hostPaths);
}

ui::Answer FakePrompter::ask(const ui::Message& message)
{
    shown.push_back(message);
    // OK boxes are answered without using up the script.
    if (message.buttons == ui::Buttons::Ok)
        return ui::Answer::Ok;
    if (script.empty()) {
        ++unscripted;
        return ui::Answer::No;
    }
    const ui::Answer answer = script.front();
    script.pop_front();
    return answer;
}

bool FakeDialogs::openCreateSystem()
{
    opened.push_back("Create System");
    // If no createSystem handler is set, the dialog answers false.
    return createSystem ? createSystem() : false;
}

std::string FakeDialogs::openSelectPath(PickMode mode, const std::string& backupPath)
{
    // For example, mode 1 with backup path "/b" is recorded as "Select Path 1 /b".
    opened.push_back("Select Path " + std::to_string(static_cast<int>(mode)) + " " + backupPath);
    if (picks.empty())
        return {};
    std::string picked = std::move(picks.front());
    picks.pop_front();
    return picked;
}

} // namespace morvane::test
