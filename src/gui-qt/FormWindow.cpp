// SPDX-License-Identifier: MIT
#include "gui-qt/FormWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

namespace veltra::qt {

FormWindow::FormWindow(int templateId, QWidget* parent)
    : QDialog(parent), m_templateId(templateId) {
    setContextMenuPolicy(Qt::ActionsContextMenu);  // the window menu's commands
}

void FormWindow::Bind(int id, QWidget* widget) {
    m_controls[id] = widget;
    // A hidden control leaves its place empty, as in a dialog template.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QWidget* FormWindow::Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

QString FormWindow::ItemMark(int listId, int row) const {
    const auto it = m_itemMarks.find(listId);
    if (it == m_itemMarks.end() || (it->second.marked && !it->second.marked(row))) return {};
    return it->second.mark;
}

QTableView* FormWindow::ShownList(int listId) const {
    const auto it = m_shownLists.find(listId);
    return it == m_shownLists.end() ? nullptr : it->second;
}

void FormWindow::SetEvents(FormEvents* events) {
    m_events = events;
    for (const auto& follow : m_followers) follow(events);
}

void FormWindow::SetMenuButton(QToolButton* button) {
    m_menuButton = button;
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(new QMenu(m_menuButton));
    m_menuButton->hide();  // until the logic registers a command
}

void FormWindow::FinishBuilding() {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void FormWindow::Raise(const std::function<void(FormEvents&)>& event) {
    if (m_events && !m_ended) event(*m_events);
}

void FormWindow::AddMenuCommand(int command, const QString& text) {
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* action = new QAction(text, this);
    action->setData(command);
    connect(action, &QAction::triggered,
            [this, command] { Raise([command](FormEvents& e) { e.OnSystemCommand(command); }); });
    addAction(separator);
    addAction(action);
    if (m_menuButton) {
        m_menuButton->menu()->addAction(action);
        m_menuButton->show();
    }
}

void FormWindow::MarkEnded(int result) {
    m_ended = true;
    done(result);
}

// Enter and Esc belong to the dialog, whichever control has the focus.
bool FormWindow::HandleKey(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Raise([](FormEvents& e) { e.OnEnter(); });
        return true;
    }
    if (key == Qt::Key_Escape) {
        Raise([](FormEvents& e) { e.OnEscape(); });
        return true;
    }
    return false;
}

// An open drop-down or menu takes its own keys: Enter there confirms the choice, nothing more.
// The popup may close before the key press itself goes round (it acts on the key's shortcut
// check), so that press is let go too, and so is the release that ends it.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!press && event->type() != QEvent::KeyRelease) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (press && enter && InPopup(watched)) m_popupKey = true;
    if (m_popupKey && enter) {
        if (event->type() == QEvent::KeyRelease) m_popupKey = false;
        return event->type() == QEvent::KeyPress && !InPopup(watched);
    }
    m_popupKey = false;
    if (event->type() == QEvent::KeyPress &&
        (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)) {
        if (HandleKey(key->key())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool FormWindow::InPopup(QObject* watched) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    return QApplication::activePopupWidget() || (widget && widget->window()->windowType() == Qt::Popup);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event->key())) QDialog::keyPressEvent(event);
}

// The close button asks the logic, which ends the dialog itself when it agrees.
void FormWindow::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    event->ignore();
    Raise([](FormEvents& e) { e.OnClose(); });
}

void FormWindow::reject() {
    if (!m_ended) Raise([](FormEvents& e) { e.OnClose(); });
}

// A press on a free spot (no control took it) moves the window.
void FormWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton)) return QDialog::mouseMoveEvent(event);
    move(event->globalPosition().toPoint() - m_dragOffset);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

}  // namespace veltra::qt
