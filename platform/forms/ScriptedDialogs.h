#pragma once

#include "platform/forms/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QPrinter;

namespace plat::forms {

// Dialog seam for tests: each question is recorded, and answered from the script in
// order. A question the script does not expect (none left, or another kind or window)
// goes to onUnexpected (the test base fails the test) and gets a harmless answer: Cancel
// where there is one, "" from an input box, a cancelled common dialog, a modal window
// hidden again. Nothing ever blocks.
//
// A real dialog runs an event loop of its own until the user answers, and the window's
// event loop waits for the user meanwhile. answerInEventLoop() gives each answer from a
// timer inside one round of such a nested loop, so a test sees what a dialog's loop does
// to the handler that asked.
class ScriptedDialogs : public Dialogs {
public:
    struct Question {
        QString kind{};   // "MsgBox", "InputBox", "Open", "Save", "Color", "Font", "Printer", "Modal"
        QString prompt{}; // message, or the modal window's name
        QString title{};
        int buttons = 0;
        CommonDialogState state{}; // as the program set it, for common dialogs
    };

    // Answers for the next questions, in order. promptContains (when given) must be
    // part of the prompt, or the question counts as unexpected.
    ScriptedDialogs& answerMsgBox(int result, const QString& promptContains = {});
    ScriptedDialogs& answerInputBox(const QString& text, const QString& promptContains = {});
    ScriptedDialogs& cancelInputBox(const QString& promptContains = {}) {
        return answerInputBox({}, promptContains);
    }
    // The answer function fills the state and returns false to cancel.
    ScriptedDialogs& answerCommon(CommonDialogKind kind, std::function<bool(CommonDialogState&)> answer);
    ScriptedDialogs& answerOpen(const QString& fileName);
    ScriptedDialogs& answerSave(const QString& fileName);
    ScriptedDialogs& answerColor(OleColor color);
    ScriptedDialogs& cancelCommon(CommonDialogKind kind);
    // The printer dialog answered as a user answers it: choose() sets the dialog's printer as
    // the dialog would (a printer or a PDF file, copies, grey, two-sided, the queue's options,
    // ...) starting from where the dialog opens, and returns false to cancel. The choices are
    // taken from that printer as from the real dialog's.
    ScriptedDialogs& answerPrinter(std::function<bool(QPrinter&)> choose);
    // Acts on a window shown modally (for example sets a text and clicks OK); the modal
    // show returns afterwards. A window the action leaves visible is hidden and counts as
    // unexpected.
    ScriptedDialogs& onModal(const QString& formName, std::function<void(Form&)> act);
    // From now on every answer comes from a timer inside one round of a nested event loop.
    ScriptedDialogs& answerInEventLoop(bool on = true) {
        inEventLoop_ = on;
        return *this;
    }
    // What happens while the next question is open, before its answer (another program
    // takes the file, say).
    ScriptedDialogs& whileAsked(std::function<void()> act) {
        whileAsked_ = std::move(act);
        return *this;
    }

    const std::vector<Question>& asked() const { return asked_; }
    const Question& last() const { return asked_.back(); }
    // Scripted answers not used yet.
    int pending() const { return int(script_.size()); }
    QStringList pendingDescriptions() const;
    void clear();

    // Told about each unexpected question.
    std::function<void(const QString& what)> onUnexpected;

    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool commonDialog(CommonDialogKind kind, CommonDialogState& state) override;
    bool runModal(Form& form) override;

private:
    struct Answer {
        QString kind{};
        QString match{};
        int result = 0;
        QString text{};
        std::function<bool(CommonDialogState&)> common{};
        std::function<void(Form&)> modal{};
    };
    bool take(const QString& kind, const QString& prompt, Answer& out);
    // Runs the answer, inside one round of a nested event loop when asked to.
    void answer(const std::function<void()>& give);
    std::deque<Answer> script_;
    bool inEventLoop_ = false;
    std::function<void()> whileAsked_;
    std::vector<Question> asked_;
};

QString commonDialogKindName(CommonDialogKind kind);

} // namespace plat::forms
