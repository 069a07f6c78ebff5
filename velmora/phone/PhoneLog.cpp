/*
 * Records dialled calls in the log and shows its rows in the record and list windows. A call is
 * written in two steps: StartCallLogRow opens a new row with number, name and start time, and
 * FinishCallLogRow adds the end time and stores it. Between the two the row exists only as a
 * pending add in the recordset PhoneRs. The display routines work on the same recordset, so
 * filling the list also moves the cursor the record window reads from.
 */
#include "velmora/phone/PhoneLog.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/system/Clock.h"
#include "velmora/core/Velmora.h"
#include "velmora/phone/Formtel.h"
#include "velmora/phone/malatelephone.h"

namespace velmora {

using namespace plat::forms;

namespace {
// The row of the call under way could not be begun: its end gives the notice.
bool rowFailed = false;

const char* const BoxColumns[7][2] = {
    {"Text1", "Numeroatual"}, {"Text2", "PhoneNumber"}, {"Text3", "Datainicial"}, {"Text4", "Datafinal"},
    {"Text5", "Horainicial"}, {"Text6", "Horafinal"},   {"Text7", "Name"}};

void notice() {
    MsgBox(QStringLiteral("Der Anruf konnte nicht in das Anrufprotokoll (Telephone.mdb) eingetragen werden. "
                          "Das Wählen ist davon nicht betroffen."),
           vbExclamation);
}
} // namespace

QString PhoneLog::line(const QString& name, const QString& phoneNumber, bool numberIsNull) {
    // Only a null number gives the separator. An empty one still gives the name and a TAB.
    if (numberIsNull)
        return QString::fromLatin1(Separator);
    return name.left(40) + QLatin1Char('\t') + phoneNumber.left(40);
}

void PhoneLog::FillPhoneLogList() {
    malatelephone& w = Application::current().get<malatelephone>();
    auto& list = w.Schnelleauswahlliste;
    // The list is emptied before the log is tested, so a closed or empty log leaves no old lines
    // and a count of 0.
    list.clear();
    auto& rs = vm().PhoneRs;
    if (rs.isOpen() && rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QVariant number = rs.value(QStringLiteral("phonenumber"));
            list.addItem(
                line(rs.value(QStringLiteral("Name")).toString(), number.toString(), number.isNull()));
            // The row's Numeroatual travels with the line as item data. Clicks and showRecordIn
            // match rows by it, so two calls with the same name and number stay distinct.
            list.setItemData(list.newIndex(), rs.value(QStringLiteral("Numeroatual")).toLongLong());
        }
    }
    w.Label3.setCaption(QString::number(list.listCount()));
}

void PhoneLog::ShowPhoneLogRecord() {
    showRecordIn(Application::current().get<Formtel>());
}

void PhoneLog::showRecordIn(Formtel& window) {
    auto& rs = vm().PhoneRs;
    if (!rs.isOpen() || rs.recordCount() < 1) {
        window.clearBoxes();
        return;
    }
    if (rs.bof() || rs.eof())
        return; // no current row: the boxes keep what they show
    for (const auto& bc : BoxColumns)
        window.ctl<TextBox>(QString::fromLatin1(bc[0])).setText(rs.text(QString::fromLatin1(bc[1])));
    // The line is looked up only while the list is visible. When no line carries this row's
    // number, the selection stays as it is.
    malatelephone* list = Application::current().peek<malatelephone>();
    if (!list || !list->isShown())
        return;
    const qint64 current = rs.value(QStringLiteral("Numeroatual")).toLongLong();
    auto& lines = list->Schnelleauswahlliste;
    for (int i = 0; i < lines.listCount(); ++i)
        if (lines.itemData(i) == current) {
            // A changed selection counts as a click, which shows this row once more.
            lines.setListIndex(i);
            return;
        }
}

void PhoneLog::StartCallLogRow(const QString& number, const QString& name) {
    auto& rs = vm().PhoneRs;
    if (rs.isOpen() && rs.editMode() != plat::db::EditMode::None)
        rs.cancelUpdate(); // a row begun before is dropped: a run keeps the row of its last "OK"
    rowFailed = !rs.isOpen();
    if (rowFailed)
        return;
    if (rs.recordCount() > 0)
        rs.moveLast();
    const QDateTime now = plat::sys::Clock::now();
    // The chain stops at the first step that fails. Datafinal and Horafinal stay unset here, since
    // the end of the call is not known yet.
    rowFailed = !rs.addNew() || !rs.setValue(QStringLiteral("PhoneNumber"), number) ||
                !rs.setValue(QStringLiteral("Name"), name) ||
                !rs.setValue(QStringLiteral("Datainicial"), now.date()) ||
                !rs.setValue(QStringLiteral("Horainicial"), now.time());
    // A row that was opened but not filled completely is dropped, so rowPending does not report it
    // and the end of the call cannot store half a row.
    if (rowFailed && rs.editMode() != plat::db::EditMode::None)
        rs.cancelUpdate();
}

// Only an add counts as pending; an edit of an existing row does not.
bool PhoneLog::rowPending() {
    const auto& rs = vm().PhoneRs;
    return rs.isOpen() && rs.editMode() == plat::db::EditMode::Add;
}

void PhoneLog::FinishCallLogRow() {
    auto& rs = vm().PhoneRs;
    if (rowFailed) {
        // The flag is cleared before the notice, so one failed start is reported once and does not
        // carry over to the next call.
        rowFailed = false;
        notice();
        return;
    }
    if (rowPending()) {
        const QDateTime now = plat::sys::Clock::now();
        // update runs only when both end values were accepted. On a failure the pending row is
        // cancelled, so it cannot linger into the next call.
        const bool stored = rs.setValue(QStringLiteral("Datafinal"), now.date()) &&
                            rs.setValue(QStringLiteral("Horafinal"), now.time()) && rs.update();
        if (!stored) {
            rs.cancelUpdate();
            notice();
            return;
        }
    }
    // This is reached even when no row was pending; the record window then shows the last call
    // already in the log.
    if (rs.isOpen() && rs.recordCount() > 0)
        rs.moveLast();
    ShowPhoneLogRecord();
}

} // namespace velmora
