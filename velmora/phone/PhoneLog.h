#pragma once

#include <QString>

namespace velmora {

// The call log (table Telephone of Telephone.mdb, the recordset PhoneRs): the rows the
// dialer makes and the routines that show them in the record and list windows.
class PhoneLog {
public:
    static constexpr const char* Separator = "------------------------";

    // The list line of a row: the first 40 characters of the name, TAB, the first 40 of
    // the number; the separator for a row without a number (null).
    static QString line(const QString& name, const QString& phoneNumber, bool numberIsNull);

    // Rebuilds the list of malatelephone from the whole log; the log then stands after its
    // last row.
    static void FillPhoneLogList();
    // Shows the current row in Formtel and selects its line while the list is visible.
    static void ShowPhoneLogRecord();
    // The same into a record window that is loading.
    static void showRecordIn(class Formtel& window);

    // A dialled call: the row is begun when the line opens and stored when the call ends.
    // A log that cannot take the row (missing, read-only or locked file) leaves the
    // dialling alone: the row is skipped with one notice.
    static void StartCallLogRow(const QString& number, const QString& name);
    static void FinishCallLogRow();
    static bool rowPending();
};

} // namespace velmora
