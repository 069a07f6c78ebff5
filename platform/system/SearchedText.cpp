/*
 * Null is tested before the note flag, so a Null note also gives "*" without reaching the RTF
 * reader.
 */
#include "platform/system/SearchedText.h"

#include "platform/system/Rtf.h"

namespace plat::sys {

QString SearchedText::of(const QVariant& value, bool richTextNote) {
    if (value.isNull())
        return QStringLiteral("*");
    return richTextNote ? Rtf::toPlainText(value.toString()) : value.toString();
}

} // namespace plat::sys
