/*
 * Translates between field numbers and day-table columns through one ordered table, and formats
 * the numbers as codes and hints. A number outside 1 to 12 gives empty text.
 */
#include "orbendal/core/FreeFields.h"

namespace orbendal {

namespace {

// The order is the numbering: field 1 stands at index 0, so moving a name renumbers its field.
const char* const Columns[FreeFields::Count] = {"Nome",   "Sobrenome", "Telefone", "Telefax",
                                                "Telex",  "Rua",       "Bairro",   "CEP",
                                                "Cidade", "Estado",    "Pais",     "Chave"};

bool known(int number) {
    return number >= 1 && number <= FreeFields::Count;
}

} // namespace

QString FreeFields::column(int number) {
    return known(number) ? QString::fromLatin1(Columns[number - 1]) : QString();
}

int FreeFields::number(const QString& column) {
    for (int n = 1; n <= Count; ++n)
        if (column.compare(QLatin1String(Columns[n - 1]), Qt::CaseInsensitive) == 0)
            return n;
    return 0;
}

// Padded to two digits: 7 gives "07", 12 stays "12".
QString FreeFields::code(int number) {
    return known(number) ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : QString();
}

QString FreeFields::hint(int number) {
    return known(number) ? QStringLiteral("Feld %1").arg(number) : QString();
}

} // namespace orbendal
