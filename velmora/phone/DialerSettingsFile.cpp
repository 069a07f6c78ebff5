/*
 * Reads and writes the dialer's values as a plain sequence, with one table giving each position
 * its kind, window and control. The file carries no names, so position alone identifies a value:
 * reading counts upwards from 1, and writing follows the table's row order. Row n must therefore
 * carry number n, and the reserved rows 19, 21, 37 and 39 must stay to keep later values in place.
 * The static_assert checks the number of rows, not their order.
 */
#include "velmora/phone/DialerSettingsFile.h"

#include "platform/system/SeqFileReader.h"
#include "platform/system/SeqFileWriter.h"

namespace velmora {

namespace {
using K = DialerSettingsFile::Kind;
// clang-format off
constexpr DialerSettingsFile::Item kItems[] = {
    {1, K::Text, "DIALER", "Text6", false},
    {2, K::Text, "Form10", "Text1", true},     {3, K::Text, "Form10", "Text2", true},
    {4, K::Text, "Form10", "Text3", true},     {5, K::Text, "Form10", "Text4", true},
    {6, K::Text, "Form10", "Text5", true},     {7, K::Text, "Form10", "Text6", true},
    {8, K::Truth, "Form10", "Option3D1", true}, {9, K::Truth, "Form10", "Option3D2", true},
    {10, K::Truth, "Form10", "Option3D3", true}, {11, K::Truth, "Form10", "Option3D4", true},
    {12, K::Truth, "Form10", "Check3D1", true}, {13, K::Truth, "Form10", "Check3D2", true},
    {14, K::Truth, "Form10", "Check3D5", true},
    {15, K::Text, "Form10", "Text7", true},    {16, K::Text, "Form10", "Text8", true},
    {17, K::Text, "Form10", "Text9", true},
    {18, K::Truth, "Form10", "Check3D4", true},
    {19, K::Text, "", "", false},
    {20, K::Text, "Form10", "Text10", true},
    {21, K::Text, "", "", false},
    {22, K::Text, "Form10", "Text11", true},   {23, K::Text, "Form10", "Text12", true},
    {24, K::Text, "Form10", "Text13", true},   {25, K::Text, "Form10", "Text14", true},
    {26, K::Text, "Form10", "Text15", true},   {27, K::Text, "Form10", "Text16", true},
    {28, K::Text, "Form10", "Text17", true},   {29, K::Text, "Form10", "Text18", true},
    {30, K::Text, "Form10", "Text19", true},   {31, K::Text, "Form10", "Text20", true},
    {32, K::Text, "Form10", "Text21", true},
    {33, K::Truth, "Form10", "Option1", true}, {34, K::Truth, "Form10", "Option2", true},
    {35, K::Truth, "Form10", "OPtion3", true},
    {36, K::Truth, "Form10", "Option3d5", true},
    {37, K::Text, "", "", false},
    {38, K::Text, "DIALER", "Text1", true},
    {39, K::Text, "", "", false},
    {40, K::Twips, "DIALER", "@Top", true},    {41, K::Twips, "DIALER", "@Left", true},
    {42, K::Twips, "Form10", "@Top", true},    {43, K::Twips, "Form10", "@Left", true},
    {44, K::Twips, "Form1", "@Top", true},     {45, K::Twips, "Form1", "@Left", true},
    {46, K::Text, "DIALER", "Text2", true},
};
// clang-format on
static_assert(std::size(kItems) == DialerSettingsFile::ItemCount);
} // namespace

// The span points at the table in static storage, so it stays valid for the whole run.
std::span<const DialerSettingsFile::Item> DialerSettingsFile::items() {
    return kItems;
}

int DialerSettingsFile::read(const QString& path, Values& values) {
    plat::sys::SeqFileReader in;
    if (!in.open(path))
        return 0;
    int n = 0;
    QString v;
    // The count is tested first, so nothing past the 46th value is read. The increment comes
    // before the store: the first value goes to values[1], and a file with three values returns 3
    // with values[4] onwards untouched.
    while (n < ItemCount && in.readValue(v))
        values[size_t(++n)] = v;
    return n;
}

bool DialerSettingsFile::write(const QString& path, const Values& values, QString* error) {
    plat::sys::SeqFileWriter out(path);
    for (const Item& item : kItems) {
        const QString& v = values[size_t(item.number)];
        switch (item.kind) {
        case Kind::Text:
            // A reserved row writes an empty text whatever values holds for it, so its position
            // stays filled.
            out.writeText(item.window[0] ? v : QString());
            break;
        case Kind::Truth:
            out.writeBool(v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                          v == QLatin1String("-1") || v == QLatin1String("1"));
            break;
        case Kind::Twips:
            // Text that is no number, the empty string included, converts to 0; 1234.6 is written
            // as 1235.
            out.writeInt(qRound64(v.toDouble()));
            break;
        }
    }
    if (out.commit())
        return true;
    // The two-argument arg() fills both places in one pass, so a %2 inside the path is not
    // replaced.
    if (error)
        *error =
            QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(path, out.errorString());
    return false;
}

} // namespace velmora
