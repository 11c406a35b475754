#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/NodeItems.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Window.h"
#include "windowlogic/Dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// In-memory controls that keep what a user would see, so that window logic is tested without a
// display.
namespace morvane::test
{

// What every fake control is to the keyboard focus, which one of them holds at a time, as on a
// display: the one that loses it is told.
class FakeFocusable
{
public:
    virtual ~FakeFocusable();

protected:
    static FakeFocusable*& Focused();
    void takeFocus();
    virtual void focusLost() {}
};

template <class Interface> class FakeControl : public Interface, public FakeFocusable
{
public:
    bool visible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    bool enabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override
    {
        m_enabled = enabled;
        // A control that is disabled loses the focus, as it does on a display.
        if (!enabled && hasFocus()) {
            Focused() = nullptr;
            focusLost();
        }
    }
    void refresh() override { ++refreshes; }
    bool hasFocus() const override { return Focused() == this; }
    void setFocus() override
    {
        if (m_enabled)
            takeFocus();
    }
    void onKey(ui::KeyHandler handler) override { m_keys = std::move(handler); }

    // The user presses `key` in the control: whether the logic took it.
    bool pressKey(ui::Key key) { return m_keys && m_keys(key); }

    int refreshes = 0;

private:
    bool m_visible = true;
    bool m_enabled = true;
    ui::KeyHandler m_keys;
};

class FakeLabel : public FakeControl<ui::Label>
{
public:
    explicit FakeLabel(std::string text = {}) : m_text(std::move(text)) {}
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }
    // The text at every repaint, in order: what the user saw during a long operation.
    void refresh() override;
    std::vector<std::string> painted;

private:
    std::string m_text;
};

class FakeTextBox : public FakeControl<ui::TextBox>
{
public:
    explicit FakeTextBox(std::string text = {}) : m_text(std::move(text)) {}
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }
    void onClick(std::function<void()> handler) override { m_click = std::move(handler); }
    void onLeave(std::function<void()> handler) override { m_leave = std::move(handler); }

    // The user clicks into the box (it takes the focus), or leaves it for another control.
    void click();
    void leave();

protected:
    void focusLost() override;

private:
    std::string m_text;
    std::function<void()> m_click;
    std::function<void()> m_leave;
};

class FakeButton : public FakeControl<ui::Button>
{
};

class FakeProgressBar : public FakeControl<ui::ProgressBar>
{
public:
    int value() const override { return m_value; }
    void setValue(int percent) override { m_value = percent; }

private:
    int m_value = 0;
};

class FakeListBox : public FakeControl<ui::ListBox>
{
public:
    int count() const override { return static_cast<int>(m_items.size()); }
    std::string item(int index) const override { return at(index).text; }
    void addItem(const std::string& text) override;
    void setItem(int index, const std::string& text) override { at(index).text = text; }
    void removeItem(int index) override;
    void clear() override { m_items.clear(); }
    bool selected(int index) const override { return at(index).selected; }
    void setSelected(int index, bool selected) override { at(index).selected = selected; }
    void onDrop(std::function<void(const std::vector<std::string>&)> handler) override
    {
        m_drop = std::move(handler);
    }

    std::vector<std::string> items() const;
    // The user drops files or folders, given as host paths, on the list.
    void drop(const std::vector<std::string>& hostPaths);

private:
    struct Item {
        std::string text;
        bool selected = false;
    };
    Item& at(int index);
    const Item& at(int index) const;

    std::vector<Item> m_items;
    std::function<void(const std::vector<std::string>&)> m_drop;
};

class FakeComboBox : public FakeControl<ui::ComboBox>
{
public:
    explicit FakeComboBox(std::string text = {}) : m_text(std::move(text)) {}
    int count() const override { return static_cast<int>(m_items.size()); }
    std::string item(int index) const override;
    void addItem(const std::string& text) override { m_items.push_back(text); }
    void clear() override;
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override { m_text = text; }
    void acceptWholeNumbersOnly() override { m_wholeNumbersOnly = true; }

    const std::vector<std::string>& items() const { return m_items; }
    // The user types at the end of the text, one character at a time, each one taken only when
    // the box accepts it.
    void typeText(const std::string& typed);

private:
    std::vector<std::string> m_items;
    std::string m_text;
    bool m_wholeNumbersOnly = false;
};

class FakeTreeView : public FakeControl<ui::TreeView>
{
public:
    bool expanded(Node node) const override { return m_shown.at(node).expanded; }
    void setExpanded(Node node, bool expanded) override { m_shown.at(node).expanded = expanded; }
    std::optional<Node> selectedNode() const override { return m_selected; }
    void select(Node node) override;
    void onEvents(Events events) override { m_events = std::move(events); }

    // What the user does, reported as the toolkits report it: a click on a node that is not
    // current makes it current first; an expansion opens the node, then reports it.
    void clickNode(Node node);
    void expandNode(Node node);
    void doubleClickNode(Node node);

private:
    struct Shown {
        bool expanded = false;
    };
    void showNode(Node) override { m_shown.add({}); }
    void removeShownNodes() override;

    ui::NodeItems<Shown> m_shown;
    std::optional<Node> m_selected;
    Events m_events;
};

// Records every message box in order.  OK boxes answer OK; each Yes/No box takes the next
// answer of the script, and one asked beyond the script answers No and counts as unscripted.
class FakePrompter : public ui::Prompter
{
public:
    ui::Answer ask(const ui::Message& message) override;

    std::vector<ui::Message> shown;
    std::deque<ui::Answer> script;
    int unscripted = 0;
};

class FakeWindow : public ui::Window
{
public:
    void setBusyPointer(bool busy) override { pointer.push_back(busy); }
    void refresh() override { ++refreshes; }

    bool busy() const { return !pointer.empty() && pointer.back(); }
    std::vector<bool> pointer; // every change of the pointer, in order
    int refreshes = 0;
};

class FakeApplication : public ui::Application
{
public:
    void yield() override
    {
        ++yields;
        if (onYield)
            onYield();
    }
    void quit() override { ++quits; }

    int yields = 0;
    int quits = 0;
    std::function<void()> onYield; // what the user does while the event loop runs
};

// Records the modal windows opened, in order: "About", "Help " and the page, "Create System",
// or "Select Path " with the mode and the folder it was given.  Create System answers what
// `createSystem` does (nothing: the user left with Exit); each Select Path answers the next of
// `picks`, and one opened beyond them answers empty, as Cancel does.
class FakeDialogs : public ui::Dialogs
{
public:
    void openHelp(const std::string& page) override { opened.push_back("Help " + page); }
    void openAbout() override { opened.push_back("About"); }
    bool openCreateSystem() override;
    std::string openSelectPath(PickMode mode, const std::string& backupPath) override;
    void openRestoreBackups(const std::string& backupPath, bool) override
    {
        opened.push_back("Restore Backups " + backupPath);
    }

    std::vector<std::string> opened;
    std::function<bool()> createSystem;
    std::deque<std::string> picks;
};

} // namespace morvane::test
