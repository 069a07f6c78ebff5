/*
 * Holds the table by which ImportEngine pairs the source column chosen for a slot with the target
 * column it writes.
 */
#include "tools/fennick/ImportSlots.h"

namespace fennick {

// Position is the key: entry 0 belongs to columns[0] of SlotColumns, and kFirmaSlot is such an
// index too, so moving an entry redirects values to another column.
const std::array<ImportSlot, kSlotCount> kImportSlots{{
    {"Chave", "Chave"},       {"Titulo", "Titulo"},
    {"Firma", "Firma"},       {"Departamento", "Departamento"},
    {"Nome", "Nome"},         {"SobreNome", "SobreNome"},
    {"Rua", "Rua"},           {"CEP", "CEP"},
    {"Cidade", "Cidade"},     {"Estado", "Estado"},
    {"Bairro", "Bairro"},     {"CodigoPais", "CodigoPais"},
    {"Pais", "Pais"},         {"Datanascimento", "Datanacimento"},
    {"Telefone", "Telefone"}, {"Telefax", "Telefax"},
    {"Celular", "Celular"},   {"Anotação", "Anotação"},
    {"CGC", "CGC"},           {"Inscrição estadual", "Inscestad"},
    {"Carteira", "Carteira"}, {"CPF", "CPF"},
    {"E-Mail", "C1"},         {"Imagem", "telex"},
    {"Associado1", "PROG1"},  {"Partido", "Partido"},
    {"Tel1", "TEL1"},         {"Tel3", "TEL3"},
}};

} // namespace fennick
