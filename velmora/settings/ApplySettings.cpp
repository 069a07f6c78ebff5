/*
 * Carries the settings array onto controls that are addressed by window and control name through
 * ControlAccess. run() goes through the stages in a fixed order and moves the splash bar between
 * them. Most values pass from assign(), which converts the stored text, to put(), which writes the
 * control and records success or a skip in result_. items() finds the control in the settings
 * table, while the explicit calls serve settings that feed several controls or need reshaping. The
 * order matters: some steps read controls back after they were set, and positions() leaves
 * mainPlaced_ for fonts().
 */
#include "velmora/settings/ApplySettings.h"

#include "platform/system/SettingsConversion.h"

#include <QLocale>

namespace velmora::settings {

using plat::forms::ControlAccess;
using plat::forms::ControlRef;

namespace {

// An empty control name addresses the window itself, as sortOrder() does for the top and left of
// Form3.
ControlRef ref(const char* window, const char* control = "") {
    return ControlRef::parse(QString::fromLatin1(window), QString::fromLatin1(control));
}

// Addresses one member of a control array, with the index given directly instead of being parsed
// from a name.
ControlRef element(const char* window, const char* control, int index) {
    return ControlRef{QString::fromLatin1(window), QString::fromLatin1(control), index};
}

// Red, green and blue each at 255, one byte apiece: 255 + 65280 + 16711680 = 16777215.
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kBlack = 0;

} // namespace

// progress(n) reads entry n - 1, so the entries must stay in the order of the calls in run(). A
// new stage needs an entry here, a larger array size in the header and renumbered calls after it.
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

// Access, settings and type names are kept as references and must outlive this object; the hooks
// are moved into it.
ApplySettings::ApplySettings(ControlAccess& access, SettingsArray& settings,
                             std::array<QString, 9>& typeNames, Hooks hooks)
    : access_(access), s_(settings), typeNames_(typeNames), hooks_(std::move(hooks)) {}

// Each progress call announces the stage after it, and the last one reports the end. Clearing
// result_ first lets a second run count from zero. A skipped item does not stop the run, so the
// caller learns of it from the returned list.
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

// Steps count from 1 to 10 and are not checked: step 1 reads kSteps[0] and sets the bar to 1000.
// These writes go straight to access_, so they do not appear in the result. The repaint shows the
// text while run() is still busy.
void ApplySettings::progress(int step) {
    const Step& s = kSteps[step - 1];
    access_.set(ref("AboutBox", "Label5"), QStringLiteral("Width"), s.width);
    access_.set(ref("AboutBox", "Label6"), QStringLiteral("Caption"), QString::fromUtf8(s.text));
    access_.repaint(ref("AboutBox", "Label6"));
}

void ApplySettings::skip(int item, const ControlRef& r, const QString& property) {
    result_.skipped << QStringLiteral("item %1 %2.%3").arg(item).arg(r.path(), property);
}

// The one place that raises the applied count. Callers pass item 0 for a write that belongs to no
// setting, such as disabling a button.
bool ApplySettings::put(int item, const ControlRef& r, const QString& property, const QVariant& value) {
    if (!access_.set(r, property, value)) {
        skip(item, r, property);
        return false;
    }
    ++result_.applied;
    return true;
}

// There are two ways to be skipped: the text does not convert, in which case the control is not
// touched, or put() finds that the control refuses the value.
bool ApplySettings::assign(int item, const ControlRef& r, const QString& property, Encoding encoding) {
    const auto value = controlValue(s_[item], encoding);
    if (!value) {
        skip(item, r, property);
        return false;
    }
    return put(item, r, property, *value);
}

bool ApplySettings::items(std::initializer_list<int> numbers) {
    // In the loop assign() stands to the left of ||, so it runs for each number even after an
    // earlier one succeeded; swapped round, the first success would stop the rest from being
    // applied.
    bool any = false;
    for (int n : numbers) {
        const SettingsItem& item = settingsItems()[n];
        // Items with another source are passed over without counting as applied or skipped.
        if (item.source == Source::Control)
            any = assign(n, item.control, item.property, item.encoding) || any;
    }
    return any;
}

void ApplySettings::assignNumber(int item, const ControlRef& r, const QString& property) {
    put(item, r, property, plat::sys::SettingsConversion::leadingNumber(s_[item]));
}

void ApplySettings::closeWindows() {
    for (const char* w : {"Message", "mala", "malasp", "Schnellsuchen", "DIALER", "Form3"})
        access_.unload(QString::fromLatin1(w));
}

void ApplySettings::splashPicture() {
    // An empty item leaves the splash picture as it is, and the hook is not called.
    if (s_[item::Picture].isEmpty())
        return;
    const ControlRef image = ref("AboutBox", "Image3");
    access_.set(image, QStringLiteral("Stretch"), false);
    if (!access_.loadPicture(image, s_[item::Picture]))
        skip(item::Picture, image, QStringLiteral("Picture"));
    // Runs after a failed load as well, because a failure is just recorded above.
    if (hooks_.fitSplashPicture)
        hooks_.fitSplashPicture();
}

void ApplySettings::generalOptions() {
    items({69, 101, 118});
    // A fixed name and no setting, so it bypasses put() and stays out of the result.
    access_.set(ref("config", "CMDialog1"), QStringLiteral("FileName"), QStringLiteral("velmora.cfg"));
    items({102, 32,  33,  34, 35, 36,  132, 133, 134, 135, 136, 137,
           138, 139, 140, 62, 63, 151, 152, 153, 154, 155, 156});
    // Written by hand because the caption needs a prefix that items() could not add.
    put(item::ExtraProgram, ref("Hauptmaske", "progshow"), QStringLiteral("Caption"),
        QStringLiteral("Zusatzprogramm: ") + s_[item::ExtraProgram]);
    items({157, 158, 159, 162, 163, 164});
}

void ApplySettings::labelLayout() {
    items({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    items({12});
    // Both counts are corrected before the scroll bars below take the same two items, so the bars
    // work from the corrected settings.
    countAtLeastOne(s_, item::LabelQuantity);
    items({13});
    countAtLeastOne(s_, item::LabelColumns);
    // Mind the pairing: HScroll1 takes the columns and HScroll2 the quantity, the reverse of the
    // order in which they were corrected.
    assign(item::LabelColumns, ref("etiquet", "HScroll1"), QStringLiteral("Value"), Encoding::Integer);
    assign(item::LabelQuantity, ref("etiquet", "HScroll2"), QStringLiteral("Value"), Encoding::Integer);
    items({16, 17, 18, 19, 20, 37, 38, 39, 40, 44, 45, 46, 47, 48, 49, 64, 71, 72, 73});
    // The font size shows with the regional decimal sign.
    QString size =
        QString::number(plat::sys::SettingsConversion::leadingNumber(s_[item::LabelInfoFontSize]), 'g', 15);
    // QString::number writes a point whatever the locale, so 8.25 becomes "8,25" where the decimal
    // sign is a comma.
    size.replace(QLatin1Char('.'), QLocale().decimalPoint());
    put(item::LabelInfoFontSize, ref("etiquet", "InfoFontsize"), QStringLiteral("Text"), size);
    items({75, 76, 77, 78, 81});
    // The settings table holds one control per item, so further panels sharing this background are
    // assigned one by one.
    assign(item::MainBack, ref("Hauptmaske", "SSPanel2"), QStringLiteral("BackColor"), Encoding::Long);
    assign(item::MainBack, ref("Hauptmaske", "Panel3D2"), QStringLiteral("BackColor"), Encoding::Long);
    items({82});
    // The caption labels run from 0 to 24, two more than the feld boxes, which end at 22.
    for (int i = 0; i <= 24; ++i) {
        assign(item::FieldCaptionFore, element("Hauptmaske", "beschreibung", i), QStringLiteral("ForeColor"),
               Encoding::Long);
        assign(item::FieldCaptionBack, element("Hauptmaske", "beschreibung", i), QStringLiteral("BackColor"),
               Encoding::Long);
    }
    items({98, 103, 165});
    // The first three captions are written as fixed texts but read back onto their labels.
    for (int i = 0; i <= 2; ++i)
        assign(item::FixedCaptions + i, element("Hauptmaske", "beschreibungnum", i),
               QStringLiteral("Caption"), Encoding::Text);
    items({169, 170, 171, 172, 173, 174, 175});
    // The grid-search field choice only matters while the grid search is on.
    const auto grid = access_.get(ref("config", "SSCheck11"), QStringLiteral("Value"));
    // The state is read back from the check box and not from the settings; if it cannot be read,
    // the choice is hidden.
    put(item::GridSearch, ref("config", "Check3D9"), QStringLiteral("Visible"),
        grid && plat::sys::SettingsConversion::variantToBool(*grid));
    items({176, 191, 192, 193});
    // Three consecutive items feed HScroll3, HScroll4 and HScroll5 in that order.
    assign(item::LabelScrollValues, ref("etiquet", "HScroll3"), QStringLiteral("Value"), Encoding::Integer);
    assign(item::LabelScrollValues + 1, ref("etiquet", "HScroll4"), QStringLiteral("Value"),
           Encoding::Integer);
    assign(item::LabelScrollValues + 2, ref("etiquet", "HScroll5"), QStringLiteral("Value"),
           Encoding::Integer);
    items({194, 195, 196});
}

void ApplySettings::entryTypes() {
    for (int i = 0; i < 7; ++i)
        assign(item::TypeNames + i, element("Hauptmaske", "Typenliste", i), QStringLiteral("Caption"),
               Encoding::Text);
    // The names are copied from the settings themselves, so they arrive even when a caption was
    // skipped. Of the nine places in typeNames_ just the first seven are written; the last two
    // keep their values.
    for (int i = 0; i < 7; ++i)
        typeNames_[i] = s_[item::TypeNames + i];
    items({21, 22, 23, 24, 25, 26, 27, 29, 31});
}

void ApplySettings::sortOrder() {
    // A position that reads as 0 is shown as 21, while "5" stays "5". The substitute goes to the
    // caption alone; the stored setting is not changed.
    const QString index = plat::sys::SettingsConversion::leadingNumber(s_[item::SortPosition]) == 0
                              ? QStringLiteral("21")
                              : s_[item::SortPosition];
    put(item::SortPosition, ref("Hauptmaske", "currentindex"), QStringLiteral("Caption"), index);
    // The position serves as index into the option buttons, so a text that is no integer names no
    // button and is recorded as skipped.
    if (const auto n = plat::sys::SettingsConversion::toInteger(s_[item::SortPosition]))
        put(item::SortPosition, element("Form3", "Option3D1", *n), QStringLiteral("Value"), true);
    else
        skip(item::SortPosition, ref("Form3", "Option3D1"), QStringLiteral("Value"));
    assign(item::SortDescending, ref("Form3", "AZCHECK"), QStringLiteral("Value"), Encoding::Boolean);
    // Just the exact text "True" gives "Z - A"; other text, an empty one included, gives "A - Z".
    put(item::SortDescending, ref("Hauptmaske", "Label5"), QStringLiteral("Caption"),
        s_[item::SortDescending] == QLatin1String("True") ? QStringLiteral("Z - A")
                                                          : QStringLiteral("A - Z"));
    assign(item::SortWindowTop, ref("Form3"), QStringLiteral("Top"), Encoding::Single);
    assign(item::SortWindowLeft, ref("Form3"), QStringLiteral("Left"), Encoding::Single);
    // closeWindows() unloaded this window at the start, but the steps above have addressed it
    // since, so it is unloaded again.
    access_.unload(QStringLiteral("Form3"));
}

void ApplySettings::positions() {
    // True when at least one of the two items went in; fonts() uses it to decide whether the main
    // window must be fitted to the screen.
    mainPlaced_ = items({56, 57});
    for (const char* button :
         {"AdresseAendernAbbruch", "NeueAdresseAbbruch", "AdresseAendern", "AdresseLoeschen"})
        put(0, ref("Hauptmaske", button), QStringLiteral("Enabled"), false);
}

void ApplySettings::colours() {
    for (int i = 0; i <= 22; ++i) {
        assign(item::FieldBack, element("Hauptmaske", "feld", i), QStringLiteral("BackColor"),
               Encoding::Long);
        assign(item::FieldFore, element("Hauptmaske", "feld", i), QStringLiteral("ForeColor"),
               Encoding::Long);
    }
    assign(item::FieldBack, ref("Hauptmaske", "Partido"), QStringLiteral("BackColor"), Encoding::Long);
    // Text in the colour of its background could not be read: black on white instead.
    const auto back = access_.get(element("Hauptmaske", "feld", 0), QStringLiteral("BackColor"));
    // All feld boxes were given the same two settings, so box 0 stands for the 23 of them.
    // Comparing what the control now holds also covers a colour that was skipped and kept its old
    // value.
    const auto fore = access_.get(element("Hauptmaske", "feld", 0), QStringLiteral("ForeColor"));
    if (back && fore && back->toLongLong() == fore->toLongLong()) {
        for (int i = 0; i <= 22; ++i) {
            put(0, element("Hauptmaske", "feld", i), QStringLiteral("BackColor"), kWhite);
            put(0, element("Hauptmaske", "feld", i), QStringLiteral("ForeColor"), kBlack);
        }
        put(0, ref("Hauptmaske", "Partido"), QStringLiteral("BackColor"), kWhite);
    }
    assign(item::FieldBack, ref("Hauptmaske", "Bildschutz"), QStringLiteral("BackColor"), Encoding::Long);
}

void ApplySettings::fonts() {
    // items() comes first so that 106 and 107 are applied even when mainPlaced_ is already true.
    // One fit then follows if either the place or one of these items was set, which is why
    // positions() must run earlier.
    if (items({106, 107}) || mainPlaced_)
        access_.fitToScreen(QStringLiteral("Hauptmaske"));
    for (int i = 0; i <= 22; ++i) {
        const ControlRef f = element("Hauptmaske", "feld", i);
        assign(item::FieldFontName, f, QStringLiteral("FontName"), Encoding::Text);
        assignNumber(item::FieldFontSize, f, QStringLiteral("FontSize"));
        assign(item::FieldFontBold, f, QStringLiteral("FontBold"), Encoding::Boolean);
        assign(item::FieldFontItalic, f, QStringLiteral("FontItalic"), Encoding::Boolean);
    }
    for (const char* box : {"Partido", "Ramal"}) {
        const ControlRef b = ref("Hauptmaske", box);
        assign(item::FieldBack, b, QStringLiteral("BackColor"), Encoding::Long);
        assign(item::FieldFore, b, QStringLiteral("ForeColor"), Encoding::Long);
        assign(item::FieldFontName, b, QStringLiteral("FontName"), Encoding::Text);
        assignNumber(item::FieldFontSize, b, QStringLiteral("FontSize"));
        // A fixed height, whatever font size the settings give.
        put(0, b, QStringLiteral("Height"), 256);
        assign(item::FieldFontBold, b, QStringLiteral("FontBold"), Encoding::Boolean);
        assign(item::FieldFontItalic, b, QStringLiteral("FontItalic"), Encoding::Boolean);
    }
    items({125});
    const ControlRef image = ref("Hauptmaske", "Image2");
    // Unlike splashPicture(), this also tries an empty item. A failed load is recorded, and the
    // image is still fitted and made visible.
    if (!access_.loadPicture(image, s_[item::Picture]))
        skip(item::Picture, image, QStringLiteral("Picture"));
    if (hooks_.fitEntryPicture)
        hooks_.fitEntryPicture();
    put(item::Picture, image, QStringLiteral("Visible"), true);
}

// Fills in 20 just where the stored width is empty; Text12, Text13 and Text14 match the three
// consecutive width items. The settings array itself stays empty there.
void ApplySettings::columnFallbacks() {
    const char* boxes[] = {"Text12", "Text13", "Text14"};
    for (int i = 0; i < 3; ++i)
        if (s_[item::ColumnWidths + i].isEmpty())
            put(item::ColumnWidths + i, ref("config", boxes[i]), QStringLiteral("Text"),
                QStringLiteral("20"));
}

} // namespace velmora::settings
