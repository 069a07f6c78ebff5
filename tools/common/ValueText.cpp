/*
 * Turns a database value into display text by its stored type, settling Null first.
 */
#include "tools/common/ValueText.h"

#include <QDateTime>

namespace tools {

QString valueText(const QVariant& v) {
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Exactly midnight counts as no time: 24.12.1999 00:00:00 shows as 24.12.1999, one second
        // later shows in full.
        return dt.time() == QTime(0, 0) ? dt.date().toString("dd.MM.yyyy")
                                        : dt.toString("dd.MM.yyyy hh:mm:ss");
    }
    case QMetaType::QDate:
        return v.toDate().toString("dd.MM.yyyy");
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0,3.
        return QString::number(v.toDouble(), 'g', 15).replace('.', ',');
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        return v.toString();
    }
}

} // namespace tools
