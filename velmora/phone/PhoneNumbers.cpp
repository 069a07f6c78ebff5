/*
 * Shortens a number for local dialling: with the own code "030", both "030/1234" and "0301234"
 * become "1234", and "030" alone becomes empty.
 */
#include "velmora/phone/PhoneNumbers.h"

namespace velmora {

QString PhoneNumbers::StripOwnAreaCode(const QString& number, const QString& ownAreaCode) {
    if (ownAreaCode.isEmpty() || !number.startsWith(ownAreaCode, Qt::CaseSensitive))
        return number;
    QString rest = number.mid(ownAreaCode.size());
    if (!rest.isEmpty() && !rest.at(0).isDigit())
        rest.remove(0, 1);
    return rest;
}

} // namespace velmora
