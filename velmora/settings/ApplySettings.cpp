#include "velmora/settings/ApplySettings.h"

#include "platform/system/SettingsConversion.h"

#include <QLocale>

namespace velmora::settings {

using plat::forms::ControlAccess;
using plat::forms::ControlRef;

namespace {

ControlRef ref(const char* window, const char* control = "") {
    return ControlRef::parse(QString::fromLatin1(window), QString::fromLatin1(control));
}

ControlRef element(const char* window, const char* control, int index) {
    return ControlRef{QString::fromLatin1(window), QString::fromLatin1(control), index};
}

constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kBlack = 0;

} // namespace

const ApplySettings::Step ApplySettings::kSteps[10] = {
    {1000, "Laden von persönlichen Einstellungen"},
    {2000, "Laden von allgemeinen Einstellungen"},
    {3000, "Laden der Einstellungen der Etiketten"},
    {4000, "Laden der Typen"},
    {5000, "Laden der Texte"},
    {6000, "Laden der Positionen"},
    {6250, "Laden der Farben"},
    {6500, "Laden der Schriftarten"},
    {6800, "Einstellungen überprüfen"},
    {7000, "Alle Einstellungen sind geladen"},
};

ApplySettings::ApplySettings(ControlAccess& access, SettingsArray& settings,
                             std::array<QString, 9>& typeNames, Hooks hooks)
    : access_(access), s_(settings), typeNames_(typeNames), hooks_(std::move(hooks)) {}

ApplySettings::Result ApplySettings::run() {
    result_ = {};
    closeWindows();
    progress(1);
    splashPicture();
    progress(2);
    generalOptions();
    progress(3);
    labelLayout();
    progress(4);
    entryTypes();
    progress(5);
    sortOrder();
    progress(6);
    positions();
    progress(7);
    colours();
    progress(8);
    fonts();
    progress(9);
    columnFallbacks();
    progress(10);
    return result_;
}

void ApplySettings::progress(int step) {
    const Step& s = kSteps[step - 1];
    access_.set(ref("AboutBox", "Label5"), QStringLiteral("Width"), s.width);
    access_.set(ref("AboutBox", "Label6"), QStringLiteral("Caption"), QString::fromUtf8(s.text));
    access_.repaint(ref("AboutBox", "Label6"));
}

std::optional<QVariant> ApplySettings::convert(const QString& text, Conv conv) const {
    switch (conv) {
    case Conv::Text:
        return QVariant(text);
    case Conv::Integer:
        if (auto v = plat::sys::SettingsConversion::toInteger(text))
            return QVariant(*v);
        return std::nullopt;
    case Conv::Long:
        if (auto v = plat::sys::SettingsConversion::toLong(text))
            return QVariant(int(*v));
        return std::nullopt;
    case Conv::Single:
        if (auto v = plat::sys::SettingsConversion::toSingle(text))
            return QVariant(*v);
        return std::nullopt;
    case Conv::Boolean:
    case Conv::CheckText:
        if (auto v = plat::sys::SettingsConversion::toBoolean(text))
            return QVariant(*v);
        return std::nullopt;
    case Conv::LeadingNumber:
        return QVariant(plat::sys::SettingsConversion::leadingNumber(text));
    }
    return std::nullopt;
}

void ApplySettings::skip(int item, const ControlRef& r, const QString& property) {
    result_.skipped << QStringLiteral("item %1 %2.%3").arg(item).arg(r.path(), property);
}

bool ApplySettings::put(int item, const ControlRef& r, const QString& property, const QVariant& value) {
    if (!access_.set(r, property, value)) {
        skip(item, r, property);
        return false;
    }
    ++result_.applied;
    return true;
}

bool ApplySettings::assign(int item, const ControlRef& r, const QString& property, Conv conv) {
    const auto value = convert(s_[item], conv);
    if (!value) {
        skip(item, r, property);
        return false;
    }
    return put(item, r, property, *value);
}

void ApplySettings::rows(std::initializer_list<Row> table) {
    for (const Row& row : table) {
        auto item = row.items.begin();
        for (const char* control : row.controls) {
            assign(*item, ref(row.window, control), QString::fromLatin1(row.property), row.conv);
            if (item + 1 != row.items.end())
                ++item; // a single item serves every control of its row
        }
    }
}

void ApplySettings::closeWindows() {
    for (const char* w : {"Message", "mala", "malasp", "Schnellsuchen", "DIALER", "Form3"})
        access_.unload(QString::fromLatin1(w));
}

void ApplySettings::splashPicture() {
    if (s_[125].isEmpty())
        return;
    const ControlRef image = ref("AboutBox", "Image3");
    access_.set(image, QStringLiteral("Stretch"), false);
    if (!access_.loadPicture(image, s_[125]))
        skip(125, image, QStringLiteral("Picture"));
    if (hooks_.fitSplashPicture)
        hooks_.fitSplashPicture();
}

void ApplySettings::generalOptions() {
    rows({{{69, 101, 118}, "config", {"Check3D6", "Check3D7", "Check3D8"}, "Value", Conv::CheckText}});
    access_.set(ref("config", "CMDialog1"), QStringLiteral("FileName"), QStringLiteral("velmora.cfg"));
    rows({
        {{102}, "config", {"Check3D5"}, "Value", Conv::CheckText},
        {{32, 33, 34, 35, 36},
         "config",
         {"SSCheck4", "SSCheck5", "SSCheck6", "SSCheck7", "SSCheck8"},
         "Value",
         Conv::CheckText},
        {{132, 133, 134, 135},
         "config",
         {"prefeld(0)", "prefeld(1)", "prefeld(2)", "prefeld(3)"},
         "Text",
         Conv::Text},
        {{136, 137, 138, 139, 140},
         "config",
         {"Text12", "Text13", "Text14", "Text8", "Text9"},
         "Text",
         Conv::Text},
        {{62, 63}, "Form5", {"Text3", "Text2"}, "Text", Conv::Text},
        {{151, 152}, "config", {"Check3D3", "SSCheck3"}, "Value", Conv::CheckText},
        {{153, 154, 155, 156}, "config", {"Text15", "Text16", "Text17", "Text18"}, "Text", Conv::Text},
    });
    put(156, ref("Hauptmaske", "progshow"), QStringLiteral("Caption"),
        QStringLiteral("Zusatzprogramm: ") + s_[156]);
    rows({
        {{157, 158, 159}, "config", {"Check3D10", "Check3D11", "SSCheck2"}, "Value", Conv::CheckText},
        {{162, 163, 164}, "config", {"Check3D9", "Check3D12", "Check3D13"}, "Value", Conv::CheckText},
    });
}

void ApplySettings::labelLayout() {
    rows({{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
           "etiquet",
           {"Text5", "Text6", "Text3", "Text4", "tabh", "Text1", "Text2", "Text7", "Text8", "dishor",
            "disver"},
           "Text",
           Conv::Text}});
    // A quantity or column count of 0 would print nothing: the item becomes 1.
    assign(12, ref("etiquet", "Quantidade"), QStringLiteral("Text"), Conv::Text);
    if (plat::sys::SettingsConversion::leadingNumber(s_[12]) == 0)
        s_[12] = QStringLiteral("1");
    assign(13, ref("etiquet", "colunas"), QStringLiteral("Text"), Conv::Text);
    if (plat::sys::SettingsConversion::leadingNumber(s_[13]) == 0)
        s_[13] = QStringLiteral("1");
    rows({
        {{13, 12}, "etiquet", {"HScroll1", "HScroll2"}, "Value", Conv::Integer},
        {{16, 17, 18, 19, 20},
         "etiquet",
         {"Combo1(0)", "Combo1(1)", "Combo1(2)", "Combo1(3)", "Combo1(4)"},
         "Text",
         Conv::Text},
        {{37}, "config", {"SSCheck1"}, "Value", Conv::CheckText},
        {{38, 39, 40, 44}, "etiquet", {"Check3", "Check1", "Check2", "Check4"}, "Value", Conv::Integer},
        {{45}, "config", {"Text1"}, "Text", Conv::Text},
        {{46}, "etiquet", {"Text15"}, "Text", Conv::Text},
        {{47, 48}, "config", {"SSCheck9", "SSCheck10"}, "Value", Conv::CheckText},
        {{49, 64, 71}, "etiquet", {"Check7", "Check6", "Check5"}, "Value", Conv::Integer},
        {{72, 73}, "etiquet", {"Text10", "InfoFontname"}, "Text", Conv::Text},
    });
    // The font size shows with the regional decimal sign.
    QString size = QString::number(plat::sys::SettingsConversion::leadingNumber(s_[74]), 'g', 15);
    size.replace(QLatin1Char('.'), QLocale().decimalPoint());
    put(74, ref("etiquet", "InfoFontsize"), QStringLiteral("Text"), size);
    rows({
        {{75, 76}, "etiquet", {"Infoforecolor", "Campoforecolor"}, "BackColor", Conv::Long},
        {{77, 78}, "etiquet", {"Check10", "Check20"}, "Value", Conv::Integer},
        {{81}, "Hauptmaske", {""}, "BackColor", Conv::Long},
        {{81, 81}, "Hauptmaske", {"SSPanel2", "Panel3D2"}, "BackColor", Conv::Long},
        {{82}, "config", {"Label34"}, "BackColor", Conv::Long},
    });
    for (int i = 0; i <= 24; ++i) {
        assign(82, element("Hauptmaske", "beschreibung", i), QStringLiteral("ForeColor"), Conv::Long);
        assign(30, element("Hauptmaske", "beschreibung", i), QStringLiteral("BackColor"), Conv::Long);
    }
    rows({
        {{98}, "etiquet", {"Label38"}, "Caption", Conv::Text},
        {{103}, "etiquet", {"Text13"}, "Text", Conv::Text},
        {{165}, "etiquet", {"bordercolor"}, "BackColor", Conv::Long},
        {{166, 167, 168, 169, 170, 171, 172, 173},
         "Hauptmaske",
         {"beschreibungnum(0)", "beschreibungnum(1)", "beschreibungnum(2)", "beschreibungnum(3)",
          "beschreibungnum(4)", "beschreibungnum(5)", "beschreibungnum(6)", "beschreibungnum(7)"},
         "Caption",
         Conv::Text},
        {{174}, "Form6", {"Label4"}, "Caption", Conv::Text},
        {{175}, "config", {"SSCheck11"}, "Value", Conv::CheckText},
    });
    // The grid-search field choice only matters while the grid search is on.
    const auto grid = access_.get(ref("config", "SSCheck11"), QStringLiteral("Value"));
    put(175, ref("config", "Check3D9"), QStringLiteral("Visible"),
        grid && plat::sys::SettingsConversion::variantToBool(*grid));
    rows({
        {{176}, "config", {"Text2"}, "Text", Conv::Text},
        {{191, 192, 193}, "etiquet", {"Label32", "Label33", "Label34"}, "Caption", Conv::Text},
        {{191, 192, 193}, "etiquet", {"HScroll3", "HScroll4", "HScroll5"}, "Value", Conv::Integer},
        {{194}, "config", {"Label34"}, "ForeColor", Conv::Long},
        {{195, 196}, "etiquet", {"impbordavertical", "impborda"}, "Text", Conv::Text},
    });
}

void ApplySettings::entryTypes() {
    for (int i = 0; i < 7; ++i)
        assign(21 + i, element("Hauptmaske", "Typenliste", i), QStringLiteral("Caption"), Conv::Text);
    for (int i = 0; i < 7; ++i)
        typeNames_[1 + i] = s_[21 + i];
    rows({
        {{21, 22, 23, 24, 25, 26, 27},
         "Hauptmaske",
         {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"},
         "Text",
         Conv::Text},
        {{29}, "Hauptmaske", {"Label36"}, "Caption", Conv::Text},
        {{31}, "Hauptmaske", {"dataold"}, "Caption", Conv::Text},
    });
}

void ApplySettings::sortOrder() {
    const QString index =
        plat::sys::SettingsConversion::leadingNumber(s_[65]) == 0 ? QStringLiteral("21") : s_[65];
    put(65, ref("Hauptmaske", "currentindex"), QStringLiteral("Caption"), index);
    if (const auto n = plat::sys::SettingsConversion::toInteger(s_[65]))
        put(65, element("Form3", "Option3D1", *n), QStringLiteral("Value"), true);
    else
        skip(65, ref("Form3", "Option3D1"), QStringLiteral("Value"));
    assign(66, ref("Form3", "AZCHECK"), QStringLiteral("Value"), Conv::CheckText);
    put(66, ref("Hauptmaske", "Label5"), QStringLiteral("Caption"),
        s_[66] == QLatin1String("True") ? QStringLiteral("Z - A") : QStringLiteral("A - Z"));
    assign(67, ref("Form3"), QStringLiteral("Top"), Conv::Single);
    assign(68, ref("Form3"), QStringLiteral("Left"), Conv::Single);
    access_.unload(QStringLiteral("Form3"));
}

void ApplySettings::positions() {
    assign(56, ref("Hauptmaske"), QStringLiteral("Top"), Conv::Single);
    assign(57, ref("Hauptmaske"), QStringLiteral("Left"), Conv::Single);
    for (const char* button :
         {"AdresseAendernAbbruch", "NeueAdresseAbbruch", "AdresseAendern", "AdresseLoeschen"})
        put(0, ref("Hauptmaske", button), QStringLiteral("Enabled"), false);
}

void ApplySettings::colours() {
    for (int i = 0; i <= 22; ++i) {
        assign(90, element("Hauptmaske", "feld", i), QStringLiteral("BackColor"), Conv::Long);
        assign(91, element("Hauptmaske", "feld", i), QStringLiteral("ForeColor"), Conv::Long);
    }
    assign(90, ref("Hauptmaske", "Partido"), QStringLiteral("BackColor"), Conv::Long);
    // Text in the colour of its background could not be read: black on white instead.
    const auto back = access_.get(element("Hauptmaske", "feld", 0), QStringLiteral("BackColor"));
    const auto fore = access_.get(element("Hauptmaske", "feld", 0), QStringLiteral("ForeColor"));
    if (back && fore && back->toLongLong() == fore->toLongLong()) {
        for (int i = 0; i <= 22; ++i) {
            put(0, element("Hauptmaske", "feld", i), QStringLiteral("BackColor"), kWhite);
            put(0, element("Hauptmaske", "feld", i), QStringLiteral("ForeColor"), kBlack);
        }
        put(0, ref("Hauptmaske", "Partido"), QStringLiteral("BackColor"), kWhite);
    }
    assign(90, ref("Hauptmaske", "Bildschutz"), QStringLiteral("BackColor"), Conv::Long);
}

void ApplySettings::fonts() {
    assign(106, ref("Hauptmaske"), QStringLiteral("Height"), Conv::Single);
    assign(107, ref("Hauptmaske"), QStringLiteral("Width"), Conv::Single);
    for (int i = 0; i <= 22; ++i) {
        const ControlRef f = element("Hauptmaske", "feld", i);
        assign(121, f, QStringLiteral("FontName"), Conv::Text);
        assign(122, f, QStringLiteral("FontSize"), Conv::LeadingNumber);
        assign(123, f, QStringLiteral("FontBold"), Conv::Boolean);
        assign(124, f, QStringLiteral("FontItalic"), Conv::Boolean);
    }
    for (const char* box : {"Partido", "Ramal"}) {
        const ControlRef b = ref("Hauptmaske", box);
        assign(90, b, QStringLiteral("BackColor"), Conv::Long);
        assign(91, b, QStringLiteral("ForeColor"), Conv::Long);
        assign(121, b, QStringLiteral("FontName"), Conv::Text);
        assign(122, b, QStringLiteral("FontSize"), Conv::LeadingNumber);
        put(0, b, QStringLiteral("Height"), 256);
        assign(123, b, QStringLiteral("FontBold"), Conv::Boolean);
        assign(124, b, QStringLiteral("FontItalic"), Conv::Boolean);
    }
    assign(125, ref("Hauptmaske", "Label17"), QStringLiteral("Caption"), Conv::Text);
    const ControlRef image = ref("Hauptmaske", "Image2");
    if (!access_.loadPicture(image, s_[125]))
        skip(125, image, QStringLiteral("Picture"));
    if (hooks_.fitEntryPicture)
        hooks_.fitEntryPicture();
    put(125, image, QStringLiteral("Visible"), true);
}

void ApplySettings::columnFallbacks() {
    const char* boxes[] = {"Text12", "Text13", "Text14"};
    for (int i = 0; i < 3; ++i)
        if (s_[136 + i].isEmpty())
            put(136 + i, ref("config", boxes[i]), QStringLiteral("Text"), QStringLiteral("20"));
}

} // namespace velmora::settings
