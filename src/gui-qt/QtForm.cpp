// SPDX-License-Identifier: MIT
#include "gui-qt/QtForm.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTableWidget>

#include "gui-qt/FieldValidator.h"
#include "gui-qt/ListControl.h"
#include "gui-qt/QtText.h"

namespace veltra::qt {

// The person's events are connected once, for the controls the window holds when the form is made.
QtForm::QtForm(FormWindow& window, UiThread& ui, Prompts& prompts)
    : m_window(window), m_ui(ui), m_prompts(prompts) {
    ConnectPersonEvents();
}

// Detaches the events handler from the window as the form goes.
QtForm::~QtForm() {
    m_window.SetEvents(nullptr);
}

// Only what a person does raises events here; the form's own setters raise theirs themselves.
void QtForm::ConnectPersonEvents() {
    // The id is copied because a structured binding cannot be captured by a lambda before C++20.
    for (const auto& [id, widget] : m_window.Controls()) {
        const int control = id;
        // One helper for every signal kind: it raises the given FormEvents member with this
        // control's id.
        auto raise = [this, control](void (FormEvents::*event)(int)) {
            m_window.Raise([&](FormEvents& e) { (e.*event)(control); });
        };
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QObject::connect(button, &QAbstractButton::clicked, [=] { raise(&FormEvents::OnClicked); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // textEdited fires only for a person's edits, not for setText, and activated only for
            // a person's choice, not for setCurrentIndex, which keeps the form's own setters from
            // raising these events.
            QObject::connect(edit, &QLineEdit::textEdited, [=] { raise(&FormEvents::OnTextChanged); });
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QObject::connect(combo, &QComboBox::activated, [=] { raise(&FormEvents::OnSelectionChanged); });
        } else if (auto* box = qobject_cast<QListWidget*>(widget)) {
            QObject::connect(box, &QListWidget::itemDoubleClicked, [=] { raise(&FormEvents::OnDoubleClicked); });
        } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            QObject::connect(table, &QTableWidget::cellDoubleClicked, [=] { raise(&FormEvents::OnDoubleClicked); });
        }
    }
}

void QtForm::SetEvents(FormEvents* events) { m_window.SetEvents(events); }

// A missing control, or one of any other kind, gives an empty string.
std::string QtForm::GetText(int id) {
    QWidget* widget = m_window.Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return ToStd(edit->text());
    if (auto* label = qobject_cast<QLabel*>(widget)) return ToStd(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return ToStd(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return ToStd(group->title());
    return "";
}

// Raises the change event whether or not the text differs, as the headless form does.
void QtForm::SetText(int id, const std::string& text) {
    QWidget* widget = m_window.Control(id);
    const QString value = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QSignalBlocker quiet(edit);
        edit->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(value);
    }
    m_window.Raise([id](FormEvents& e) { e.OnTextChanged(id); });
}

// Inserting into an empty Qt combo selects the item; a Windows combo keeps no selection.
void QtForm::InsertComboItem(int id, int index, const std::string& text) {
    auto* combo = m_window.ControlAs<QComboBox>(id);
    if (!combo) return;
    const QSignalBlocker quiet(combo);
    const int selection = combo->currentIndex();
    combo->insertItem(std::clamp(index, 0, combo->count()), ToQString(text));
    if (selection < 0) combo->setCurrentIndex(-1);
}

int QtForm::GetComboSelection(int id) {
    auto* combo = m_window.ControlAs<QComboBox>(id);
    return combo ? combo->currentIndex() : -1;
}

void QtForm::SetComboSelection(int id, int index) {
    auto* combo = m_window.ControlAs<QComboBox>(id);
    if (!combo) return;
    const QSignalBlocker quiet(combo);
    // An index out of range clears the selection rather than being clamped.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void QtForm::Enable(int id, bool enabled) {
    if (QWidget* widget = m_window.Control(id)) widget->setEnabled(enabled);
}

bool QtForm::IsEnabled(int id) {
    QWidget* widget = m_window.Control(id);
    // isEnabledTo checks the control and its parents up to the window, so a control inside a
    // disabled group answers false.
    return widget && widget->isEnabledTo(&m_window);
}

void QtForm::Show(int id, bool visible) {
    if (QWidget* widget = m_window.Control(id)) widget->setVisible(visible);
}

bool QtForm::IsVisible(int id) {
    QWidget* widget = m_window.Control(id);
    // isVisibleTo answers as if the window were shown, so it holds before the window first
    // appears, as long as the control and its parents are not hidden.
    return widget && widget->isVisibleTo(&m_window);
}

void QtForm::SetLimit(int id, int maxChars) {
    auto* edit = m_window.ControlAs<QLineEdit>(id);
    if (!edit) return;
    // A field with a FieldValidator keeps the limit in the validator; validator() returns a const
    // pointer, hence the const_cast.
    if (auto* validator = dynamic_cast<FieldValidator*>(const_cast<QValidator*>(edit->validator()))) {
        validator->SetLimit(maxChars);
    } else {
        // Zero or a negative limit means no limit of its own, so Qt's default maximum length of
        // 32767 is used.
        edit->setMaxLength(maxChars > 0 ? maxChars : 32767);
    }
}

void QtForm::Focus(int id, bool selectAll) {
    QWidget* widget = m_window.Control(id);
    if (!widget) return;
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && selectAll) edit->selectAll();
}

void QtForm::SetListColumns(int id, const std::vector<ListColumn>& columns) {
    // Each list call builds a temporary ListControl holding no state of its own. The columns go to
    // the bound control, then to the table that shows the list, if there is one.
    ListControl(m_window.Control(id), {}).SetColumns(columns);
    if (QTableView* shown = m_window.ShownList(id)) ShowColumns(*shown, columns);
}

int QtForm::ListCount(int id) { return ListControl(m_window.Control(id), {}).Count(); }

int QtForm::ListInsert(int id, int index, const std::string& text) {
    // The window's mark for that row is passed, to be shown after the row's first text.
    return ListControl(m_window.Control(id), m_window.ItemMark(id, index)).Insert(index, text);
}

void QtForm::ListSetCell(int id, int row, int column, const std::string& text) {
    ListControl(m_window.Control(id), m_window.ItemMark(id, row)).SetCell(row, column, text);
}

std::string QtForm::ListCell(int id, int row, int column) {
    return ListControl(m_window.Control(id), {}).Cell(row, column);
}

void QtForm::ListClear(int id) { ListControl(m_window.Control(id), {}).Clear(); }

int QtForm::GetListSelection(int id) { return ListControl(m_window.Control(id), {}).Selection(); }

void QtForm::SetListSelection(int id, int row) { ListControl(m_window.Control(id), {}).Select(row); }

void QtForm::SetProgressRange(int id, int low, int high) {
    // A high below low gives an empty range at low: (10, 5) becomes 10 to 10.
    if (auto* bar = m_window.ControlAs<QProgressBar>(id)) bar->setRange(low, std::max(low, high));
}

// A Windows progress bar clamps a position outside its range; Qt's would ignore it.
void QtForm::SetProgress(int id, int position) {
    if (auto* bar = m_window.ControlAs<QProgressBar>(id)) {
        // Example: with a range of 0 to 100, a position of 150 sets 100.
        bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    }
}

int QtForm::Progress(int id) {
    auto* bar = m_window.ControlAs<QProgressBar>(id);
    // A reset bar reports one below its minimum; taking the maximum reports the minimum instead.
    return bar ? std::max(bar->value(), bar->minimum()) : 0;
}

void QtForm::SetCaption(const std::string& caption) { m_window.setWindowTitle(ReadableCaption(ToQString(caption))); }

void QtForm::AddSystemMenuCommand(int command, const std::string& text) {
    m_window.AddMenuCommand(command, ToQString(text));
}

void QtForm::MessageBox(const Message& message, const std::string& caption, MessageIcon icon) {
    m_prompts.ShowMessage(&m_window, message.text, caption, icon);
}

std::optional<std::string> QtForm::SaveFileDialog(const SaveDialogRequest& request) {
    return m_prompts.AskSaveFile(&m_window, request);
}

void QtForm::SetTimer(int timerId, int ms) { m_timers.Set(timerId, ms); }

void QtForm::KillTimer(int timerId) { m_timers.Kill(timerId); }

void QtForm::EndDialog(int result) {
    // Only the first result is kept; later calls do nothing.
    if (m_endResult) return;
    m_endResult = result;
    m_window.MarkEnded(result);
}

void QtForm::Send(std::function<void()> work) { m_ui.Send(work); }

// Waits under the UI thread's default guard.
bool QtForm::PumpUntil(const std::function<bool()>& done) {
    return m_ui.PumpUntil(done, m_ui.DefaultGuard());
}

}  // namespace veltra::qt
