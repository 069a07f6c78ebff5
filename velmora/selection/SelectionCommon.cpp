/*
 * Gives the selection windows their shared access to the main window's state and the steps that
 * replace the main address list. buildAddressRs makes a filtered and sorted set aside,
 * rebuildAddressRs places it on an entry and only then assigns it to AddressRs, so a failure
 * before that leaves the old list in use. Edit state and the shown entry are read from captions on
 * Hauptmaske, so those texts are part of the logic.
 */
#include "velmora/selection/SelectionCommon.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/PictureBox.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/RecordToMask.h"
#include "velmora/settings/Message.h"
#include "velmora/settings/SettingsItems.h"

namespace velmora {

using namespace plat::forms;
using plat::db::Recordset;
using plat::db::Status;

Hauptmaske& SelectionCommon::main() {
    return Application::current().get<Hauptmaske>();
}

bool SelectionCommon::editOpen() {
    auto& hm = main();
    return hm.AdresseAendern.caption() == QLatin1String("OK") ||
           hm.NeueAdresse.caption() == QLatin1String("Speichern");
}

bool SelectionCommon::privacyShown() {
    Control* cover = main().control(QStringLiteral("Bildschutz"));
    return cover && cover->visible();
}

void SelectionCommon::setStatus(const QString& text) {
    // A control that is absent or no Frame gives a null pointer here, and the text is dropped.
    if (auto* panel = dynamic_cast<Frame*>(main().control(QStringLiteral("Panel3D3"))))
        panel->setCaption(text);
}

void SelectionCommon::notice(const QString& text, int milliseconds) {
    auto& m = Application::current().get<Message>();
    m.label1.setCaption(text);
    m.label1.setForeColor(0xC40000); // RGB(0, 0, 196)
    // The modal show below holds this call until the window closes, so text and interval have to
    // be set before it.
    m.Timer1.setInterval(milliseconds);
    m.label1.refresh();
    m.show(vbModal);
}

QString SelectionCommon::typeFilter() {
    const QString& pattern = vm().TypeFilterPattern;
    return pattern.isEmpty() ? QString() : QStringLiteral("[Typ] like '%1'").arg(pattern);
}

bool SelectionCommon::descending() {
    // Any setting other than exactly "True", an empty one included, means ascending.
    return vm().Settings[settings::item::SortDescending] == QLatin1String("True");
}

QString SelectionCommon::sortText(const QString& field, bool descending) {
    return QLatin1Char('[') + field + (descending ? QStringLiteral("] DESC") : QStringLiteral("]"));
}

plat::db::Result<Recordset> SelectionCommon::buildAddressRs(const QString& selectionFilter,
                                                            const QString& sortField, bool descending) {
    Velmora& s = vm();
    auto table = s.AddressDb.openRecordset(s.AddressTableName);
    if (!table)
        return table.status();
    const QString types = typeFilter();
    QString filter = selectionFilter;
    // The brackets matter because a selection filter may contain OR, which binds weaker than AND:
    // without them, T AND a OR b would let rows matching b through whatever their type.
    if (!types.isEmpty())
        filter = filter.isEmpty() ? types : QStringLiteral("(%1) AND (%2)").arg(types, selectionFilter);
    table->setFilter(filter);
    if (!sortField.isEmpty())
        table->setSort(sortText(sortField, descending));
    return table->openRecordset();
}

Status SelectionCommon::rebuildAddressRs(const QString& selectionFilter, const QString& sortField,
                                         bool descending, bool keepShown) {
    auto rs = buildAddressRs(selectionFilter, sortField, descending);
    if (!rs)
        return rs.status();
    qint64 shown = 0;
    // keepShown drops to false when the caption holds no whole number or the new list lacks that
    // entry; the list is then placed on its first entry instead.
    if (keepShown && wholeNumber(main().LaufendeNummer.caption(), shown)) {
        const Status st = rs->findFirst(QStringLiteral("[Laufendenummer] = %1").arg(shown));
        if (!st)
            return st;
        if (rs->noMatch())
            keepShown = false;
    } else {
        keepShown = false;
    }
    if (!keepShown)
        if (const Status first = FirstEntryRead(*rs); !first)
            return first;
    vm().AddressRs = *rs;
    return Status::ok();
}

bool SelectionCommon::wholeNumber(const QString& text, qint64& out) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // A sign is no digit, so "-5" is refused, while " 12 " passes because of the trim above.
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    bool ok = false;
    // Digits beyond the qint64 range, such as 9223372036854775808, clear ok and are refused too.
    out = t.toLongLong(&ok);
    return ok;
}

bool SelectionCommon::findEntry(Recordset& rs, const QString& numberText) {
    // Compared as a number: 12 never finds 120, and a text that is no number becomes no
    // part of a criterion.
    qint64 n = 0;
    if (!rs.isOpen() || !wholeNumber(numberText, n))
        return false;
    const Status st = rs.findFirst(QStringLiteral("[Laufendenummer] = %1").arg(n));
    // EntryMoved runs first so that a failed read is told to the user; st is still tested because
    // EntryMoved lets a move off an end pass.
    return EntryMoved(st) && st && !rs.noMatch();
}

} // namespace velmora
