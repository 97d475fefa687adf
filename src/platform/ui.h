#pragma once
// What the program asks of the user, in one place: message boxes, input boxes, the file dialog and
// the hourglass pointer. Logic code calls only platform::ui(); the real implementation shows Qt
// dialogs, tests install a ScriptedUi that answers from a queue and records every call.
#include <QList>
#include <QString>
#include <deque>
#include <optional>
#include <variant>

namespace platform {

// Button sets of a message box (VB MsgBox values).
enum class MsgButtons {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};

// Icon of a message box (VB MsgBox values); None shows no icon.
enum class MsgIcon {
    None = 0,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};

// The button the user chose (VB MsgBox results).
enum class MsgResult {
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
};

// The answer a box gives when the user closes it without choosing a button (Escape or the close
// box): Cancel where there is one, OK for a box with only OK, No for Yes/No, Ignore for
// Abort/Retry/Ignore.
MsgResult closeAnswer(MsgButtons buttons);

class Ui {
public:
    virtual ~Ui() = default;

    // A modal message box; the first button is the default. Returns the button chosen.
    virtual MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                 MsgIcon icon) = 0;

    // A modal input box with OK and Cancel. Returns the text typed (possibly empty) on OK,
    // nullopt on Cancel or when the box is closed.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;

    // The open-file dialog, opened in initialFolder, with a filter in the "Text(*.txt)|*.txt"
    // form (description|patterns pairs; empty for no filter). Returns the chosen file's full
    // path, or an empty string when the user cancelled.
    virtual QString openFileDialog(const QString& initialFolder, const QString& filter) = 0;

    // The hourglass pointer, on and off; nested calls balance. Use BusyCursor rather than these.
    virtual void setBusy(bool busy) = 0;
};

// The Ui in use: the real one unless a test has installed another.
Ui& ui();
// Installs ui (not owned) for every later call of ui(); nullptr restores the real one.
// Returns the Ui installed before (nullptr: the real one).
Ui* setUi(Ui* ui);

// Shows the hourglass pointer for the lifetime of the guard.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    // Ends the hourglass before the guard's end (for a message that follows the work).
    void release();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Ui* ui_;   // the Ui that showed the hourglass takes it away again
    bool active_ = true;
};

// "Text(*.txt)|*.txt" -> "Text(*.txt) (*.txt)": the VB filter form as the Qt dialog takes it.
QString qtFileFilter(const QString& vbFilter);

// The double for tests: answers come from a queue in the order of the calls, and every call is
// recorded. A call without a scripted answer, or whose next answer is of another kind, gets the
// answer of a user who backs out (closeAnswer, nullopt, empty path) and is noted in problems().
class ScriptedUi : public Ui {
public:
    enum class Kind { MessageBox, InputBox, OpenFile };

    struct Call {
        Kind kind;
        QString text;          // message text, input prompt, or the dialog's initial folder
        QString title;         // box title (empty for the file dialog)
        MsgButtons buttons = MsgButtons::OkOnly;
        MsgIcon icon = MsgIcon::None;
        QString defaultText;   // input box default, or the file dialog's filter
        bool busy = false;     // whether the hourglass was on when the call came
    };

    // Scripted answers, consumed in call order.
    void answerButton(MsgResult result);
    void answerInput(std::optional<QString> text);   // nullopt: Cancel
    void answerFile(const QString& path);            // empty: cancelled

    MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString openFileDialog(const QString& initialFolder, const QString& filter) override;
    void setBusy(bool busy) override;

    const QList<Call>& calls() const { return calls_; }
    // The calls of one kind, in order.
    QList<Call> calls(Kind kind) const;
    // Answers not yet used.
    int pendingAnswers() const { return int(answers_.size()); }
    // Calls that found no matching scripted answer, described for a test's failure message.
    const QStringList& problems() const { return problems_; }
    // Current depth of the hourglass (0: normal pointer).
    int busyDepth() const { return busyDepth_; }
    // How often the hourglass was switched on.
    int busyCount() const { return busyCount_; }
    void clear();

private:
    struct FileAnswer { QString path; };
    using Answer = std::variant<MsgResult, std::optional<QString>, FileAnswer>;
    template <class T> bool take(Kind kind, const QString& what, T& out);

    std::deque<Answer> answers_;
    QList<Call> calls_;
    QStringList problems_;
    int busyDepth_ = 0;
    int busyCount_ = 0;
};

// Installs a Ui for the lifetime of the guard and restores the previous one after.
class ScopedUi {
public:
    explicit ScopedUi(Ui& ui);
    ~ScopedUi();
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

private:
    Ui* previous_;
};

}  // namespace platform
