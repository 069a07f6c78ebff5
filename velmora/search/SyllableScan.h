#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace velmora {

// What the syllable search finds in one column value and how it lists it.
class SyllableScan {
public:
    // Every place (0-based) where the text starts inside the value, letter case aside;
    // overlapping places count each. An empty text or a longer one finds nothing.
    static std::vector<int> places(const QString& value, const QString& text);
    // "(Hans Meier)"; a Null name is written as "*".
    static QString namePair(const QVariant& first, const QVariant& last);
    // " 4711     Hauptstrasse 5 (Hans Meier)".
    static QString line(const QVariant& number, const QString& value, const QString& namePair);
    // The running number a line begins with; none for a line without one.
    static std::optional<qint64> numberOf(const QString& line);
};

} // namespace velmora
