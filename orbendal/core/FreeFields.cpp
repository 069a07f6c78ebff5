#include "orbendal/core/FreeFields.h"

namespace orbendal {

namespace {

const char* const Columns[FreeFields::Count] = {"Nome",   "Sobrenome", "Telefone", "Telefax",
                                                "Telex",  "Rua",       "Bairro",   "CEP",
                                                "Cidade", "Estado",    "Pais",     "Chave"};

} // namespace

QString FreeFields::column(int number) {
    if (number < 1 || number > Count)
        return {};
    return QString::fromLatin1(Columns[number - 1]);
}

} // namespace orbendal
