/*
 * Builds the sort order window and turns each click in it into a new order of the main list.
 * optionClick and directionClick each read the other half of the choice, the direction from
 * AZCHECK and the column from the shared SortField, and pass both to SortOrder::ApplySortOrder.
 * What was applied goes into labels of the main window, and close() reads the option number back
 * from one of them for the settings. load() restores position, direction and option from those
 * settings, with loading_ holding back the notices meanwhile.
 */
#include "velmora/selection/Form3.h"

#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "velmora/core/Velmora.h"
#include "velmora/mainwindow/Hauptmaske.h"
#include "velmora/selection/SelectionCommon.h"
#include "velmora/selection/SortOrder.h"
#include "velmora/settings/SettingsItems.h"

#include <vector>

namespace velmora {

using namespace plat::forms;

namespace {

const FormDesign kForm{.name = "Form3",
                       .caption = "Sortierung",
                       .left = 3000,
                       .top = 2000,
                       .width = 4470,
                       .height = 4380,
                       .borderStyle = 3,
                       .minButton = false,
                       .maxButton = false,
                       .keyPreview = true};

// Two columns of options, then the direction and the close button.
// clang-format off
std::vector<ControlDesign> controls() {
    std::vector<ControlDesign> rows;
    // Rounded up, so the left column takes the extra option of an odd count. With 9 options half
    // is 5: i = 4 is the last on the left at top 1080, and i = 5 starts the right column at top
    // 120.
    const int half = (SortOrder::optionCount() + 1) / 2;
    for (int i = 0; i < SortOrder::optionCount(); ++i) {
        const auto& o = SortOrder::optionAt(i);
        rows.push_back({.kind = Kind::Option3D, .name = "Option3D1", .index = o.index, .left = i < half ? 120.0 : 2220.0, .top = 120.0 + 240.0 * (i % half), .width = 2040, .height = 240, .caption = o.caption});
    }
    rows.push_back({.kind = Kind::Ribbon, .name = "AZCHECK", .left = 120, .top = 3120, .width = 1200, .height = 420, .caption = "A - Z / Z - A"});
    rows.push_back({.kind = Kind::Command3D, .name = "Command3D1", .left = 2700, .top = 3120, .width = 1560, .height = 420, .caption = "Schliessen"});
    return rows;
}
// clang-format on

const std::vector<ControlDesign>& kControls() {
    // Built on the first call and kept, so later windows use the same rows.
    static const std::vector<ControlDesign> rows = controls();
    return rows;
}

Label& mainLabel(const char* name) {
    return SelectionCommon::main().ctl<Label>(QString::fromLatin1(name));
}

void setSortDescending(bool descending) {
    vm().Settings[settings::item::SortDescending] =
        descending ? QStringLiteral("True") : QStringLiteral("False");
}

void cannotSort(const plat::db::Status& st) {
    MsgBox(QStringLiteral("Die Adressen konnten nicht neu sortiert werden.\r") + st.message(),
           vbOKOnly + vbExclamation);
}

} // namespace

Form3::Form3() : Form(kForm, kControls()) {
    onLoad = [this] { load(); };
    Option3D1.setAll(&Control::onClick, [this](int i) { optionClick(i); });
    AZCHECK.onClick = [this] { directionClick(); };
    Command3D1.onClick = [this] { close(); };
    closeBy(Command3D1);
    onKeyDown = [this](int& key, int) {
        if (key == vbKeyEscape) {
            // A zero key marks Escape as handled before the window closes.
            key = 0;
            close();
        } else if (key == vbKeyF1) {
            MsgBox(QStringLiteral(" \rFunções do teclado\r \rESC = Beenden \r"), vbOKOnly);
        }
    };
}

void Form3::load() {
    const auto& s = vm().Settings;
    bool ok = false;
    // Text that is not a number leaves the designed position; ok is set anew by each conversion.
    if (const double top = s[67].trimmed().toDouble(&ok); ok)
        setTop(top);
    if (const double left = s[68].trimmed().toDouble(&ok); ok)
        setLeft(left);
    fitToScreen();
    // Switching on from here applies the stored order once, without notices.
    loading_ = true;
    // Both "True" and "-1" mean descending; anything else, an empty setting included, means
    // ascending.
    const bool descending = s[66] == QLatin1String("True") || s[66].trimmed() == QLatin1String("-1");
    // The direction must stand before the option is switched on, because optionClick reads it from
    // AZCHECK.
    AZCHECK.setValue(descending);
    if (const int n = s[65].trimmed().toInt(&ok); ok && Option3D1.exists(n))
        Option3D1(n).setValue(true);
    loading_ = false;
    mainLabel("Label5").setCaption(SortOrder::directionText(SelectionCommon::descending()));
}

// Sorts by the chosen column in the current direction. SortField and the labels change only after
// the sort succeeded, so after an error they still name the order in force. An index without an
// option is ignored.
void Form3::optionClick(int n) {
    const SortOrder::Option* o = SortOrder::option(n);
    if (!o)
        return;
    const bool descending = AZCHECK.value();
    Velmora& s = vm();
    // While SortLeftToMainLoad is set, nothing is sorted here; the field and labels below are
    // still recorded.
    if (!s.SortLeftToMainLoad)
        if (const auto st = SortOrder::ApplySortOrder(QString::fromLatin1(o->column), descending); !st) {
            cannotSort(st);
            return;
        }
    // directionClick sorts by this field, so it must hold the column name and not the caption.
    s.SortField = QString::fromLatin1(o->column);
    mainLabel("currentindex").setCaption(QString::number(n));
    mainLabel("SortiertNach").setCaption(QString::fromLatin1(o->shown));
    if (isShown() && !loading_)
        SelectionCommon::notice(QStringLiteral("Sortierung der Datenbank:    ") +
                                    QString::fromLatin1(o->caption).toUpper() + QStringLiteral("   ") +
                                    SortOrder::directionText(descending),
                                1000);
}

// Sorts again by the field optionClick stored last. Without a field there is nothing to sort, but
// the direction is still saved and shown. A failed sort returns before the setting and Label5
// change.
void Form3::directionClick() {
    const bool descending = AZCHECK.value();
    Velmora& s = vm();
    if (!s.SortField.isEmpty()) {
        if (const auto st = SortOrder::ApplySortOrder(s.SortField, descending); !st) {
            cannotSort(st);
            return;
        }
    }
    if (isShown() && !loading_)
        SelectionCommon::notice(QStringLiteral("Sortierung der Datenbank:    ") + s.SortField +
                                    QStringLiteral("   ") + SortOrder::directionText(descending),
                                1000);
    setSortDescending(descending);
    mainLabel("Label5").setCaption(SortOrder::directionText(descending));
}

void Form3::close() {
    Velmora& s = vm();
    // The caption holds the number of the last option that optionClick accepted, which load()
    // looks up again as an index of Option3D1.
    s.Settings[settings::item::SortPosition] = mainLabel("currentindex").caption();
    setSortDescending(AZCHECK.value());
    s.Settings[settings::item::SortWindowTop] = QString::number(qRound(top()));
    s.Settings[settings::item::SortWindowLeft] = QString::number(qRound(left()));
    // Comes last, since the lines above still read the direction and the position from the window.
    unload();
}

} // namespace velmora
