/*
 * Sends every dialog with the user through a replaceable Ui. ui() returns the Ui installed by
 * setUi or ScopedUi, or else a QtUi built on first use. QtUi shows Qt message boxes, input boxes
 * and file dialogs and switches the wait cursor on and off, and BusyCursor pairs setBusy(true) and
 * setBusy(false) by scope. ScriptedUi records every call, answers from a queue of scripted answers
 * in order, and logs a problem for an unscripted call, an answer of the wrong kind or an
 * unbalanced busy call.
 */
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

// This is the answer when a box is closed without a button: Cancel where it is offered, else No,
// Ignore or Ok. It is also the escape button, and ScriptedUi's answer when none is scripted.
MsgResult closeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkOnly: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Ignore;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgResult::Cancel;
    }
    return MsgResult::Cancel;
}

// Turns "desc|patterns|desc|patterns" into Qt's form; "Text|*.txt;*.csv|All|*.*" becomes "Text
// (*.txt *.csv);;All (*.*)". A trailing description without patterns is dropped, as is any pair
// with empty patterns.
QString qtFileFilter(const QString& vbFilter)
{
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        if (patterns.isEmpty()) continue;
        // A description that already ends in its patterns ("Text(*.txt)") is taken as it stands.
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters << description;
        else if (description.isEmpty())
            filters << QLatin1Char('(') + patterns + QLatin1Char(')');
        else
            filters << description + QLatin1String(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QLatin1String(";;"));
}

namespace {

QWidget* dialogParent() { return QApplication::activeWindow(); }

QString existingFolder(const QString& folder)
{
    // A relative folder resolves against the current directory. The loop climbs to parents until
    // one exists; a path that is its own parent, the root, ends the climb at the current
    // directory.
    QString path = QDir::cleanPath(QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString up = QFileInfo(path).path();
        if (up == path) return QDir::currentPath();
        path = up;
    }
    return path;
}

// While a dialog waits for the user, the pointer is an arrow even when the work around it shows
// the hourglass; the hourglass comes back when the dialog closes.
class ArrowWhileAsking {
public:
    ArrowWhileAsking()
    {
        // This acts only in a GUI application that already has an override cursor; the arrow is
        // pushed on top of that cursor, so the destructor's restore brings it back.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())
            && QGuiApplication::overrideCursor()) {
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            pushed_ = true;
        }
    }
    ~ArrowWhileAsking()
    {
        if (pushed_) QGuiApplication::restoreOverrideCursor();
    }

private:
    bool pushed_ = false;
};

class QtUi : public Ui {
public:
    MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon) override
    {
        ArrowWhileAsking arrow;
        QMessageBox box(dialogParent());
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        }

        struct Choice { MsgResult result; const char* caption; QMessageBox::ButtonRole role; };
        QList<Choice> choices;
        const Choice ok{MsgResult::Ok, "确定", QMessageBox::AcceptRole};
        const Choice cancel{MsgResult::Cancel, "取消", QMessageBox::RejectRole};
        const Choice yes{MsgResult::Yes, "是(&Y)", QMessageBox::YesRole};
        const Choice no{MsgResult::No, "否(&N)", QMessageBox::NoRole};
        const Choice abort{MsgResult::Abort, "中止(&A)", QMessageBox::RejectRole};
        const Choice retry{MsgResult::Retry, "重试(&R)", QMessageBox::AcceptRole};
        const Choice ignore{MsgResult::Ignore, "忽略(&I)", QMessageBox::AcceptRole};
        switch (buttons) {
        case MsgButtons::OkOnly: choices = {ok}; break;
        case MsgButtons::OkCancel: choices = {ok, cancel}; break;
        case MsgButtons::AbortRetryIgnore: choices = {abort, retry, ignore}; break;
        case MsgButtons::YesNoCancel: choices = {yes, no, cancel}; break;
        case MsgButtons::YesNo: choices = {yes, no}; break;
        case MsgButtons::RetryCancel: choices = {retry, cancel}; break;
        }

        const MsgResult onClose = closeAnswer(buttons);
        // widgets is filled in the order of choices, so the index of the clicked button maps back
        // to its result.
        QList<QPushButton*> widgets;
        for (const Choice& c : choices) {
            QPushButton* b = box.addButton(QString::fromUtf8(c.caption), c.role);
            widgets << b;
            // Escape or closing the window counts as pressing the close answer's button.
            if (c.result == onClose) box.setEscapeButton(b);
        }
        box.setDefaultButton(widgets.first());
        box.exec();
        for (int i = 0; i < widgets.size(); ++i)
            if (box.clickedButton() == widgets[i]) return choices[i].result;
        // When no listed button was clicked, the close answer is returned.
        return onClose;
    }

    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override
    {
        ArrowWhileAsking arrow;
        QInputDialog dialog(dialogParent());
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultText);
        dialog.setOkButtonText(QStringLiteral("确定"));
        dialog.setCancelButtonText(QStringLiteral("取消"));
        // Cancel or closing gives nullopt; an accepted empty text comes back as an empty string,
        // which is not the same as cancelling.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.textValue();
    }

    QString openFileDialog(const QString& initialFolder, const QString& filter) override
    {
        ArrowWhileAsking arrow;
        QFileDialog dialog(dialogParent(), QStringLiteral("打开"), QString(), qtFileFilter(filter));
        // The dialog shows the folder with an empty name box; a folder that is not there gives way
        // to the nearest folder above it that is.
        dialog.setDirectory(existingFolder(initialFolder));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围:"));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("文件名:"));
        dialog.setLabelText(QFileDialog::FileType, QStringLiteral("文件类型:"));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("打开"));
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
        // Room for a file's name, size, type and date whole: the list's columns take the width of
        // their texts, the name the rest.
        dialog.resize(880, 500);
        // The list is found by object name; when no child has that name, the columns keep their
        // default sizing.
        if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = list->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(QHeaderView::ResizeToContents);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
        }
        // An empty path means the dialog was cancelled.
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.selectedFiles().value(0);
    }

    void setBusy(bool busy) override
    {
        // Without a GUI application there is no cursor to change.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }
};

Ui*& installed()
{
    // setUi stores the pointer only; the caller keeps the object alive while it is installed.
    static Ui* ui = nullptr;
    return ui;
}

}  // namespace

Ui& ui()
{
    if (installed()) return *installed();
    static QtUi real;
    return real;
}

Ui* setUi(Ui* ui)
{
    Ui* previous = installed();
    installed() = ui;
    return previous;
}

// The Ui is captured at construction, so setBusy(false) goes to the same Ui even if another one is
// installed in between.
BusyCursor::BusyCursor() : ui_(&ui()) { ui_->setBusy(true); }

BusyCursor::~BusyCursor() { release(); }

void BusyCursor::release()
{
    // active_ keeps an early release() and the destructor from switching the hourglass off twice.
    if (!active_) return;
    active_ = false;
    ui_->setBusy(false);
}

// The previous Ui, possibly null, is put back on destruction, so nested scopes have to end in
// reverse order.
ScopedUi::ScopedUi(Ui& ui) : previous_(setUi(&ui)) {}

ScopedUi::~ScopedUi() { setUi(previous_); }

// ---- ScriptedUi ----

void ScriptedUi::answerButton(MsgResult result) { answers_.emplace_back(result); }

void ScriptedUi::answerInput(std::optional<QString> text) { answers_.emplace_back(std::move(text)); }

void ScriptedUi::answerFile(const QString& path) { answers_.emplace_back(FileAnswer{path}); }

template <class T>
bool ScriptedUi::take(Kind kind, const QString& what, T& out)
{
    // These names are indexed by Kind's value, so their order follows the enum's.
    static const char* const kindNames[] = {"message box", "input box", "file dialog"};
    if (answers_.empty()) {
        problems_ << QStringLiteral("unscripted %1: %2").arg(QLatin1String(kindNames[int(kind)]), what);
        return false;
    }
    // A mismatched answer stays at the front of the queue, and the calls after this one meet it
    // too.
    if (!std::holds_alternative<T>(answers_.front())) {
        problems_ << QStringLiteral("%1 found an answer of another kind: %2")
                         .arg(QLatin1String(kindNames[int(kind)]), what);
        return false;
    }
    out = std::move(std::get<T>(answers_.front()));
    answers_.pop_front();
    return true;
}

MsgResult ScriptedUi::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                 MsgIcon icon)
{
    calls_.append(Call{Kind::MessageBox, text, title, buttons, icon, QString(), busyDepth_ > 0});
    // The result is preset to the close answer, so an unscripted or mismatched box returns what
    // closing it would.
    MsgResult answer = closeAnswer(buttons);
    take(Kind::MessageBox, title + QLatin1String(": ") + text, answer);
    return answer;
}

std::optional<QString> ScriptedUi::inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText)
{
    calls_.append(Call{Kind::InputBox, prompt, title, MsgButtons::OkCancel, MsgIcon::None,
                       defaultText, busyDepth_ > 0});
    std::optional<QString> answer;
    take(Kind::InputBox, title + QLatin1String(": ") + prompt, answer);
    return answer;
}

QString ScriptedUi::openFileDialog(const QString& initialFolder, const QString& filter)
{
    // The filter is kept in the field that holds an input box's default text.
    calls_.append(Call{Kind::OpenFile, initialFolder, QString(), MsgButtons::OkCancel,
                       MsgIcon::None, filter, busyDepth_ > 0});
    FileAnswer answer;
    take(Kind::OpenFile, initialFolder, answer);
    return answer.path;
}

void ScriptedUi::setBusy(bool busy)
{
    if (busy) {
        // busyDepth_ tracks nesting, while busyCount_ counts every switch-on and never goes down.
        ++busyDepth_;
        ++busyCount_;
    } else if (busyDepth_ > 0) {
        --busyDepth_;
    } else {
        problems_ << QStringLiteral("hourglass switched off more often than on");
    }
}

QList<ScriptedUi::Call> ScriptedUi::calls(Kind kind) const
{
    QList<Call> out;
    for (const Call& c : calls_)
        if (c.kind == kind) out << c;
    return out;
}

void ScriptedUi::clear()
{
    // Answers, records, problems and counters are reset together, so one ScriptedUi can serve
    // several tests.
    answers_.clear();
    calls_.clear();
    problems_.clear();
    busyDepth_ = 0;
    busyCount_ = 0;
}

}  // namespace platform
