/*
 * Builds the lines and the matching header of the result list for a search in one field. The
 * options come from the settings window as a plain value, which line() applies to the record set's
 * current row, so the caller has to position the record set first. The found text leads uncut;
 * cut() shortens the columns beside it, while telephone and street stay whole.
 */
#include "velmora/search/FieldResultLines.h"

#include "platform/db/Recordset.h"
#include "velmora/entry/EntryCommon.h"

#include <QRegularExpression>

namespace velmora {

namespace {

const QString kTab = QStringLiteral("\t");

} // namespace

FieldResultLines::Options FieldResultLines::Options::fromSettingsWindow() {
    // The width boxes hold free text, so a box without a leading number ends up as width 0.
    Options o;
    o.withNumber = EntryCommon::option("Check3D11");
    o.w1 = widthOf(EntryCommon::configValue("Text12", "Text").toString());
    o.w2 = widthOf(EntryCommon::configValue("Text13", "Text").toString());
    o.w3 = widthOf(EntryCommon::configValue("Text14", "Text").toString());
    o.spacer = EntryCommon::configValue("Text8", "Text").toString();
    return o;
}

QString FieldResultLines::cut(const QString& x, int w, const QString& spacer) {
    // The spacer comes on top of w: "Vertrieb" with w 4 and spacer ".." gives "Vert..". Width 0
    // leaves just the spacer of a non-empty value.
    if (w < 0 || x.isEmpty() || x.size() <= w)
        return x;
    return x.left(w) + spacer;
}

int FieldResultLines::widthOf(const QString& boxText) {
    // Six digits at most are taken, so toInt() cannot overflow: "1234567" gives 123456. Only
    // blanks may stand before the number; "ca. 20" gives 0. A sign is kept, so "-1" turns cutting
    // off in cut().
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d{1,6})"));
    const auto m = number.match(boxText);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString FieldResultLines::line(const QuickSearchField& field, const plat::db::Recordset& rs, const Options& o,
                               qint64* number) {
    auto v = [&rs](const char* column) { return rs.text(QString::fromLatin1(column)); };
    // The notes are rich text: the list does not show them.
    const QString found = field.index == 19 ? QString() : v(field.column);
    const QVariant running = rs.value(QStringLiteral("Laufendenummer"));
    // Without a running number the layout is not used: the line is the found text and a notice.
    if (running.isNull()) {
        *number = 0;
        return o.withNumber ? QStringLiteral(" ") + found + QStringLiteral(" >>> Registiernummer fehlt  <<< ")
                            : found + QStringLiteral(" >>> Registiernummer fehlt <<< ");
    }
    *number = running.toLongLong();
    QString line;
    switch (field.layout) {
    case ResultLayout::Firm:
        line = found + kTab + cut(v("Departament"), o.w2, o.spacer) + kTab +
               cut(v("Vorname"), o.w3, o.spacer) + QLatin1Char(' ') + cut(v("Nachname"), o.w3, o.spacer) +
               kTab + QStringLiteral("Tel.: ") + v("Telefon");
        break;
    case ResultLayout::FirstName:
        // The surname follows after a blank, not a tab, so both share one tab column although the
        // header lists them apart.
        line = found + QLatin1Char(' ') + cut(v("Nachname"), o.w1, o.spacer) + kTab +
               cut(v("Titel"), o.w3, o.spacer) + kTab + cut(v("Firma"), o.w1, o.spacer) + kTab +
               QStringLiteral("Tel.: ") + v("Telefon") + kTab + v("Strasse");
        break;
    case ResultLayout::General:
        line = found + kTab + cut(v("Firma"), o.w1, o.spacer) + kTab + cut(v("Vorname"), o.w1, o.spacer) +
               QLatin1Char(' ') + cut(v("Nachname"), o.w1, o.spacer) + kTab + QStringLiteral("Tel.: ") +
               v("Telefon");
        break;
    }
    return o.withNumber ? QString::number(*number) + kTab + line : line;
}

QString FieldResultLines::header(ResultLayout layout, bool withNumber) {
    switch (layout) {
    case ResultLayout::Firm:
        return withNumber
                   ? QStringLiteral("LF-NR. | Gefundener Text | Abteilung | Vorname-Nachname | Telefon")
                   : QStringLiteral("Gefundener Text | Abteilung | Vorname-Nachname | Telefon");
    case ResultLayout::FirstName:
        return withNumber
                   ? QStringLiteral(
                         "LF-NR.. | Gefundener Text | Nachname | Titel | Firma | Tel.: Telefon | Strasse")
                   : QStringLiteral("Gefundener Text | Nachname | Titel | Firma | Tel.: Telefon | Strasse");
    // General leaves the switch for the return below it, which gives every path a value.
    case ResultLayout::General:
        break;
    }
    return withNumber ? QStringLiteral("LF-NR.. | Gefundener Text | Firma | Vorname-Nachname | Telefon")
                      : QStringLiteral("Gefundener Text | Firma | Vorname-Nachname | Telefon");
}

} // namespace velmora
