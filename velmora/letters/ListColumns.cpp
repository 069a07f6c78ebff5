/*
 * Turns three texts into one list line with columns of set width, taking the widths and the fill
 * character from the settings window. fromSettingsWindow reads each box through widthOf, and line
 * passes each text through fit before joining them with tabs.
 */
#include "velmora/letters/ListColumns.h"

#include "platform/forms/Application.h"
#include "platform/forms/TextBox.h"

namespace velmora {

namespace {
QString boxText(plat::forms::Form& settings, const char* name) {
    auto* box = dynamic_cast<plat::forms::TextBox*>(settings.control(QString::fromLatin1(name)));
    return box ? box->text() : QString();
}
} // namespace

int ListColumns::widthOf(const QString& box) {
    // The leading whole number of the box; what is not a number counts as 0, which is 20.
    const QString t = box.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    bool ok = false;
    const int w = t.left(end).toInt(&ok);
    // "15 mm" gives 15 and "-3" gives -3, which fit takes as "no limit". A lone sign or a number
    // too large for int fails the conversion and gives 20, as 0 does.
    return ok && w != 0 ? w : 20;
}

ListColumns ListColumns::fromSettingsWindow() {
    ListColumns c;
    plat::forms::Form* settings = plat::forms::Application::current().byName(QStringLiteral("config"));
    if (!settings)
        return c;
    c.w1 = widthOf(boxText(*settings, "Text12"));
    c.w2 = widthOf(boxText(*settings, "Text13"));
    c.w3 = widthOf(boxText(*settings, "Text14"));
    c.fill = boxText(*settings, "Text8").left(1);
    return c;
}

QString ListColumns::fit(const QString& text, int w) const {
    if (w < 0)
        return text;
    if (text.size() >= w)
        return text.left(w);
    if (fill.isEmpty())
        return text;
    // With w = 5, "abc" gets two fill characters. fill[0] relies on the empty check above.
    return text + QString(w - text.size(), fill[0]);
}

QString ListColumns::line(const QString& c1, const QString& c2, const QString& c3) const {
    return fit(c1, w1) + QLatin1Char('\t') + fit(c2, w2) + QLatin1Char('\t') + fit(c3, w3);
}

} // namespace velmora
