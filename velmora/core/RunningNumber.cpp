/*
 * Turns a running number into a search criterion and moves a recordset to the entry it finds; text
 * that is no such number yields an empty criterion, which ends the search before the recordset is
 * touched.
 */
#include "velmora/core/RunningNumber.h"

namespace velmora {

using plat::db::ErrorCode;
using plat::db::Status;

QString RunningNumberCriterion(const QString& number) {
    const QString digits = number.trimmed();
    if (digits.isEmpty() || digits.size() > 10)
        return {};
    // isDigit also accepts digits of other scripts, so the code limit leaves just 0 to 9, and no
    // quote can reach the quoted key.
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > 127)
            return {};
    const QString key = digits + QLatin1Char(' ');
    return QStringLiteral("LEFT(") + QStringLiteral("[Laufendenummer]") + QLatin1Char(',') +
           QString::number(key.size()) + QStringLiteral(") = '") + key + QLatin1Char('\'');
}

Status FindRunningNumber(plat::db::Recordset& rs, const QString& number) {
    const QString criterion = RunningNumberCriterion(number);
    if (criterion.isEmpty())
        return Status(ErrorCode::SyntaxError, QStringLiteral("\"%1\" ist keine Eintragsnummer.").arg(number));
    if (Status st = rs.findFirst(criterion); !st)
        return st;
    if (rs.noMatch())
        return Status(ErrorCode::NoCurrentRecord,
                      QStringLiteral("Eintrag %1 wurde nicht gefunden.").arg(number));
    return Status::ok();
}

} // namespace velmora
