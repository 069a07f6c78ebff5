#pragma once

#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "velmora/labels/etiquet.h"

namespace bench {

// The label layout of the label benchmarks: three labels a row, eight rows, four lines each.
inline void setLabelSheet3x8(velmora::etiquet& labels) {
    const std::pair<const char*, const char*> layout[] = {{"Text1", "7"},      {"Text2", "3.5"},
                                                          {"Text6", "0.5"},    {"dishor", "0"},
                                                          {"Quantidade", "3"}, {"colunas", "8"}};
    for (const auto& [box, value] : layout)
        labels.ctl<plat::forms::TextBox>(QString::fromLatin1(box)).setText(QString::fromLatin1(value));
    const char* lines[] = {"Vorname + Nachname", "Strasse", "PLZ + Stadt", "Telefon"};
    for (int i = 0; i < 4; ++i)
        labels.ctl<plat::forms::ComboBox>(QStringLiteral("Combo1"), i).setText(QString::fromLatin1(lines[i]));
}

} // namespace bench
