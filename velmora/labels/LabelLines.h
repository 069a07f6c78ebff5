#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace velmora {

// The contents a label's text line can show: the 17 choices of the layout window's line
// lists and the text each gives for an entry's fields (the slots of CurrentRecordFields).
class LabelLines {
public:
    using Fields = std::array<QString, 51>;
    static const QStringList& choices();
    // The printed text of one line; a choice that is none of the 17, and "Leer", give "".
    static QString text(const QString& choice, const Fields& f, const QString& phonePrefix,
                        const QString& mobilePrefix);
};

} // namespace velmora
