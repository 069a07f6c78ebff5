#pragma once

#include <QString>

namespace velmora {

// Telephone numbers as the main window hands them to the dialer.
class PhoneNumbers {
public:
    // The local form of a number: the own area code at its start is removed together with
    // one separator after it (a character that is no digit). A digit after the code stays;
    // the rest is never cut; an empty own code leaves every number as it is.
    static QString StripOwnAreaCode(const QString& number, const QString& ownAreaCode);
};

} // namespace velmora
