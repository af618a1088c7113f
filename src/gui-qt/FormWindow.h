// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QDialog>
#include <QPoint>
#include <QString>

#include "core/Form.h"

class QTableView;
class QToolButton;

namespace veltra::qt {

// The window of one dialog template: its widgets bound by control id, and what a person does
// to the window itself (keys, closing, dragging, the window menu) turned into the logic's
// events. It holds no rule of its own: whatever the person does goes to the logic.
class FormWindow final : public QDialog {
public:
    FormWindow(int templateId, QWidget* parent);

    int TemplateId() const { return m_templateId; }

    // Building, by the views.
    void Bind(int id, QWidget* widget);
    QWidget* Control(int id) const;  // nullptr when the template has no such control
    template <class Widget>
    Widget* ControlAs(int id) const {
        return qobject_cast<Widget*>(Control(id));
    }
    const std::map<int, QWidget*>& Controls() const { return m_controls; }
    // A small button that opens the window menu, for desktops that show no window menu.
    void SetMenuButton(QToolButton* button);
    // Shown after each item of a list whose row `marked` accepts (every item when it is empty),
    // never part of the item's text (e.g. "simulated").
    void SetItemMark(int listId, const QString& mark, std::function<bool(int row)> marked = {}) {
        m_itemMarks[listId] = {mark, std::move(marked)};
    }
    QString ItemMark(int listId, int row) const;
    // The view a person sees of a list whose form control is not shown (the main dialog's
    // carriers): it takes the list's columns too.
    void SetShownList(int listId, QTableView* view) { m_shownLists[listId] = view; }
    QTableView* ShownList(int listId) const;
    // `follow` hears of each logic attached to the window and of its going (nullptr).
    void FollowEvents(std::function<void(FormEvents*)> follow) { m_followers.push_back(std::move(follow)); }
    // Called once the widgets exist: Enter and Esc are caught before any widget sees them.
    void FinishBuilding();

    // The form's side.
    void SetEvents(FormEvents* events);
    FormEvents* Events() const { return m_events; }  // the dialog's logic, while attached
    void Raise(const std::function<void(FormEvents&)>& event);
    void AddMenuCommand(int command, const QString& text);
    // The logic has ended the dialog: the window may close now.
    void MarkEnded(int result);
    bool Ended() const { return m_ended; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool HandleKey(int key);
    static bool InPopup(QObject* watched);

    int m_templateId;
    std::map<int, QWidget*> m_controls;
    struct ItemMarkRule {
        QString mark;
        std::function<bool(int row)> marked;
    };
    std::map<int, ItemMarkRule> m_itemMarks;
    std::map<int, QTableView*> m_shownLists;
    std::vector<std::function<void(FormEvents*)>> m_followers;
    QToolButton* m_menuButton = nullptr;
    FormEvents* m_events = nullptr;
    bool m_ended = false;
    bool m_popupKey = false;  // an Enter that an open drop-down or menu has taken
    bool m_dragging = false;  // moving by hand where the window system cannot do it
    QPoint m_dragOffset;
};

}  // namespace veltra::qt
