/*
 * Answers a program's dialogs from a queue prepared beforehand. The answer... methods and onModal
 * append entries; each question is recorded in asked_, then answer() runs its reply, directly or
 * inside a nested event loop, and take() matches it against the front of the queue. Order
 * therefore matters: an entry further back is not considered until those before it are used.
 */
#include "platform/forms/ScriptedDialogs.h"

#include "platform/forms/Form.h"
#include "platform/system/UserAction.h"

#include <QEventLoop>
#include <QPrinter>
#include <QTimer>
#include <utility>

namespace plat::forms {

// These names are also the kinds that take() compares. Script entries and questions both get them
// here, so they cannot differ.
QString commonDialogKindName(CommonDialogKind kind) {
    switch (kind) {
    case CommonDialogKind::Open:
        return QStringLiteral("Open");
    case CommonDialogKind::Save:
        return QStringLiteral("Save");
    case CommonDialogKind::Color:
        return QStringLiteral("Color");
    case CommonDialogKind::Font:
        return QStringLiteral("Font");
    case CommonDialogKind::Printer:
        return QStringLiteral("Printer");
    }
    return {};
}

namespace {

// The answer of an unexpected message box: Cancel where there is one, else No / OK.
int harmless(int buttons) {
    // The low three bits hold the button set; icon and default button lie above them. Yes/No with
    // a question icon is 4 + 32 = 36, and 36 & 7 gives 4 again, so the answer is No.
    switch (buttons & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    case vbAbortRetryIgnore:
        return vbAbort;
    case vbYesNo:
        return vbNo;
    default:
        return vbOK;
    }
}

} // namespace

ScriptedDialogs& ScriptedDialogs::answerMsgBox(int result, const QString& promptContains) {
    script_.push_back({.kind = QStringLiteral("MsgBox"), .match = promptContains, .result = result});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInputBox(const QString& text, const QString& promptContains) {
    script_.push_back({.kind = QStringLiteral("InputBox"), .match = promptContains, .text = text});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerCommon(CommonDialogKind kind,
                                               std::function<bool(CommonDialogState&)> answer) {
    script_.push_back({.kind = commonDialogKindName(kind), .common = std::move(answer)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerOpen(const QString& fileName) {
    // The name is captured by value, since the answer runs later, when the question comes.
    return answerCommon(CommonDialogKind::Open, [fileName](CommonDialogState& s) {
        s.fileName = fileName;
        return true;
    });
}

ScriptedDialogs& ScriptedDialogs::answerSave(const QString& fileName) {
    return answerCommon(CommonDialogKind::Save, [fileName](CommonDialogState& s) {
        s.fileName = fileName;
        return true;
    });
}

ScriptedDialogs& ScriptedDialogs::answerColor(OleColor color) {
    return answerCommon(CommonDialogKind::Color, [color](CommonDialogState& s) {
        s.color = color;
        return true;
    });
}

ScriptedDialogs& ScriptedDialogs::cancelCommon(CommonDialogKind kind) {
    return answerCommon(kind, [](CommonDialogState&) { return false; });
}

ScriptedDialogs& ScriptedDialogs::answerPrinter(std::function<bool(QPrinter&)> choose) {
    return answerCommon(CommonDialogKind::Printer, [choose = std::move(choose)](CommonDialogState& s) {
        // A fresh printer is given the choices the dialog would open with, choose() alters it, and
        // the result is read back. On false the state's choices stay untouched.
        QPrinter printer;
        s.print.setOn(printer);
        if (!choose(printer))
            return false;
        s.print = plat::print::PrintChoices::of(printer);
        return true;
    });
}

ScriptedDialogs& ScriptedDialogs::onModal(const QString& formName, std::function<void(Form&)> act) {
    script_.push_back({.kind = QStringLiteral("Modal"), .match = formName, .modal = std::move(act)});
    return *this;
}

QStringList ScriptedDialogs::pendingDescriptions() const {
    QStringList out;
    for (const Answer& a : script_)
        out << (a.match.isEmpty() ? a.kind : QStringLiteral("%1 \"%2\"").arg(a.kind, a.match));
    return out;
}

void ScriptedDialogs::clear() {
    // Script and record are emptied; the event loop setting, a waiting whileAsked action and
    // onUnexpected stay as they were.
    script_.clear();
    asked_.clear();
}

bool ScriptedDialogs::take(const QString& kind, const QString& prompt, Answer& out) {
    if (!script_.empty()) {
        const Answer& next = script_.front();
        // A window's name must match as a whole, in any case of letters. For the other kinds a
        // part of the prompt is enough, with case counting, and an empty match accepts any prompt.
        const bool matches = kind == QLatin1String("Modal")
                                 ? next.match.compare(prompt, Qt::CaseInsensitive) == 0
                                 : next.match.isEmpty() || prompt.contains(next.match);
        if (next.kind == kind && matches) {
            // Copied before pop_front destroys the entry that next refers to. It leaves the queue
            // before it is carried out, so questions asked by a modal action meet the entries
            // after it.
            out = next;
            script_.pop_front();
            return true;
        }
    }
    // A mismatch removes nothing. If the script expects a MsgBox and an InputBox comes, the MsgBox
    // entry stays in front for a later question.
    const QString expected = script_.empty() ? QStringLiteral("nothing") : pendingDescriptions().front();
    if (onUnexpected)
        onUnexpected(QStringLiteral("unexpected %1 \"%2\" (script expects %3)").arg(kind, prompt, expected));
    return false;
}

void ScriptedDialogs::answer(const std::function<void()>& give) {
    // The program waits for the user here, as at a real dialog.
    const plat::sys::UserAction::AskUser asking;
    // Emptied before it runs, so the action serves one question and is not repeated for a question
    // it may itself cause.
    const auto meanwhile = std::exchange(whileAsked_, {});
    const auto giveNow = [&] {
        if (meanwhile)
            meanwhile();
        give();
    };
    if (!inEventLoop_) {
        giveNow();
        return;
    }
    // The timer is started before exec() but fires inside it, where quit() takes effect; called
    // before exec(), quit() would be lost. The captured references stay valid because this
    // function does not return until the loop has ended.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        giveNow();
        loop.quit();
    });
    loop.exec();
}

int ScriptedDialogs::msgBox(const QString& prompt, int buttons, const QString& title) {
    // Recorded before the answer, so a question shows in asked() even when it turns out to be
    // unexpected.
    asked_.push_back(
        {.kind = QStringLiteral("MsgBox"), .prompt = prompt, .title = title, .buttons = buttons});
    int result = 0;
    answer([&] {
        Answer a;
        result = take(QStringLiteral("MsgBox"), prompt, a) ? a.result : harmless(buttons);
    });
    return result;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    asked_.push_back({.kind = QStringLiteral("InputBox"), .prompt = prompt, .title = title});
    // Stays empty, as after a cancel, when the question is unexpected. defaultText is neither
    // returned nor recorded.
    QString text;
    answer([&] {
        Answer a;
        if (take(QStringLiteral("InputBox"), prompt, a))
            text = a.text;
    });
    return text;
}

bool ScriptedDialogs::commonDialog(CommonDialogKind kind, CommonDialogState& state) {
    const QString name = commonDialogKindName(kind);
    asked_.push_back({.kind = name, .prompt = state.dialogTitle, .title = state.dialogTitle, .state = state});
    bool given = false;
    answer([&] {
        Answer a;
        if (!take(name, state.dialogTitle, a))
            return;
        // The answer works on a copy, so a cancelled dialog leaves the caller's state as it was,
        // even if the answer function had already changed fields.
        CommonDialogState chosen = state;
        if (!a.common || !a.common(chosen))
            return;
        state = chosen;
        given = true;
    });
    return given;
}

bool ScriptedDialogs::runModal(Form& form) {
    asked_.push_back({.kind = QStringLiteral("Modal"), .prompt = form.formName(), .title = form.caption()});
    bool done = false;
    answer([&] {
        Answer a;
        if (!take(QStringLiteral("Modal"), form.formName(), a) || !a.modal)
            return;
        a.modal(form);
        // The action has to close the window, by unloading or by hiding it. Otherwise this is
        // reported and the window is hidden below.
        done = form.unloaded() || !form.isShown();
        if (!done && onUnexpected)
            onUnexpected(
                QStringLiteral("modal window %1 still shown after the scripted action").arg(form.formName()));
    });
    // Never block: the window goes away again.
    if (!done)
        form.hide();
    // True even for an unexpected or forcibly hidden window; such cases are told through
    // onUnexpected, not through the result.
    return true;
}

} // namespace plat::forms
