/*
 * Gives the entry handlers one way to reach controls, settings, notices and the address set.
 * Controls are looked up by name, and the group helpers skip a name that is not found, so a
 * misspelt name has no visible effect. Number searches pass through wholeNumber before a criterion
 * is built. rebuildAddressRs replaces the shared address set only after its new one has proved
 * readable.
 */
#include "velmora/entry/EntryCommon.h"

#include "velmora/entry/EditState.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/shared/FileWritable.h"
#include "platform/system/Clock.h"
#include "platform/system/Folders.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/mainwindow/MainWindowMode.h"
#include "velmora/mainwindow/MainWindowServices.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/Message.h"

namespace velmora {

using namespace plat::forms;
using plat::db::Recordset;
using plat::db::Status;

Hauptmaske& EntryCommon::main() {
    return Application::current().get<Hauptmaske>();
}

Control* EntryCommon::control(const QString& name) {
    return main().control(name);
}

void EntryCommon::enable(std::initializer_list<const char*> names, bool on) {
    for (const char* n : names)
        if (Control* c = control(QString::fromLatin1(n)))
            c->setEnabled(on);
}

void EntryCommon::show(std::initializer_list<const char*> names, bool on) {
    for (const char* n : names)
        if (Control* c = control(QString::fromLatin1(n)))
            c->setVisible(on);
}

// Yields an invalid QVariant both when the settings form is not found and when it has no such
// control, so callers need a single check.
QVariant EntryCommon::configValue(const char* name, const char* property) {
    Form* config = Application::current().byName(QStringLiteral("config"));
    Control* c = config ? config->control(QString::fromLatin1(name)) : nullptr;
    return c ? c->get(QString::fromLatin1(property)) : QVariant();
}

// Without a settings form or box the option counts as off.
bool EntryCommon::option(const char* box) {
    const QVariant v = configValue(box, "Value");
    return v.isValid() && v.toInt() != 0;
}

bool EntryCommon::privacyShown() {
    return MainWindowMode::privacyShown(main());
}

void EntryCommon::setStatus(const QString& text) {
    MainWindowMode::setStatus(main(), text);
}

bool EntryCommon::addressFileWritable() {
    Velmora& s = vm();
    return plat::shared::fileWritable(s.AddressDb.path(), s.AddressFileDamage);
}

// Needs both a recorded damage text and an installed handler; otherwise nothing happens.
void EntryCommon::afterEditOfDamagedFile() {
    const Velmora& s = vm();
    if (!s.AddressFileDamage.isEmpty() && s.DamagedFileWindowOff)
        s.DamagedFileWindowOff();
}

// The interval is in milliseconds. The final refresh draws the text at once, even if the caller
// goes on working without returning to the event loop.
void EntryCommon::notice(const QString& text) {
    auto& m = Application::current().get<Message>();
    m.Timer1.setInterval(2000);
    m.label1.setForeColor(0x0000FF);
    m.label1.setCaption(text);
    m.show();
    m.label1.refresh();
}

// The label is changed whether or not the form is visible, but the refill runs only while it is
// shown. A caller that changes rows should therefore call this after the change, or a visible list
// is refilled from the old rows.
void EntryCommon::markLettersStale() {
    Form* letters = Application::current().byName(QStringLiteral("mala"));
    if (!letters)
        return;
    letters->ctl<Label>(QStringLiteral("Label14")).setCaption(QStringLiteral("NOT UPDATED"));
    if (letters->isShown())
        MainWindowServices::call(MainWindowServices::current().FillMailMergeList);
}

void EntryCommon::enableLettersList(bool on) {
    if (Form* letters = Application::current().byName(QStringLiteral("mala")))
        letters->ctl<ListBox>(QStringLiteral("Schnelleauswahlliste")).setEnabled(on);
}

// Only the first character of the caption counts, so "./" gives "."; an empty caption falls back
// to the dot.
QString EntryCommon::dateSeparator() {
    const QString sep = main().ctl<Label>(QStringLiteral("Label2")).caption();
    return sep.isEmpty() ? QStringLiteral(".") : sep.left(1);
}

QString EntryCommon::dateText() {
    const QString sep = dateSeparator();
    // The quotes in the pattern make the separator literal text, so a letter there is not read as
    // a format code. With "-" the pattern is dd'-'MM'-'yyyy, and the fifth of March starts with
    // 05-03-.
    return plat::sys::Clock::today().toString(QStringLiteral("dd'%1'MM'%1'yyyy").arg(sep));
}

QString EntryCommon::timeText() {
    return plat::sys::Clock::time().toString(QStringLiteral("hh:mm:ss"));
}

std::optional<qint64> EntryCommon::wholeNumber(const QString& text) {
    const QString t = text.trimmed();
    // Requiring a digit first rejects "-5" and "+5", which toLongLong would accept.
    if (t.isEmpty() || !t.at(0).isDigit())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // ok is also false for trailing text such as "12a" and for a number too large for 64 bits, so
    // neither turns into a wrong entry number.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A miss and a read failure both come back as false here; use findEntryRead where the difference
// matters.
bool EntryCommon::findEntry(Recordset& rs, const QString& numberText) {
    // The running number is compared as a number: "12" never finds 123, and a text that
    // is no number finds nothing instead of becoming part of the criterion.
    return findEntryRead(rs, numberText) == Found::Yes;
}

Found EntryCommon::findEntryRead(Recordset& rs, const QString& numberText) {
    return FindAddress(rs, EditState::EntryNumberCriterion(numberText));
}

// Filter and sort are set on the table-level set, and the working set is then opened from it, so
// they must be in place before that second open. An empty sortField sets no sort; otherwise the
// name goes into brackets, which lets it contain spaces.
Status EntryCommon::rebuildAddressRs(const QString& filter, const QString& sortField) {
    Velmora& s = vm();
    auto table = s.AddressDb.openRecordset(s.AddressTableName);
    if (!table)
        return table.status();
    table->setFilter(filter);
    if (!sortField.isEmpty())
        table->setSort(QStringLiteral("[%1]").arg(sortField));
    auto rs = table->openRecordset();
    if (!rs)
        return rs.status();
    if (const Status first = FirstEntryRead(*rs); !first)
        return first;
    // Assigned last: each failure above returns before this line, so the previous set stays in
    // use.
    s.AddressRs = *rs;
    return Status::ok();
}

void EntryCommon::report(const QString& what, const Status& st) {
    MsgBox(st.message().isEmpty() ? what : what + QStringLiteral("\r") + st.message(),
           vbOKOnly + vbExclamation);
}

void EntryCommon::reopenSecondAddressDb() {
    MainWindowServices::call(MainWindowServices::current().ReopenSecondDatabase);
}

} // namespace velmora
