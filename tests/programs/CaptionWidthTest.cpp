#include "platform/forms/Application.h"
#include "platform/forms/FontSubstitutes.h"
#include "platform/forms/ScriptedDialogs.h"
#include "tests/support/CaptionFit.h"
#include "tests/support/TestBase.h"
#include "tools/fennick/AboutBox.h"
#include "tools/fennick/fDataForm.h"
#include "tools/transvik/copiarfrm.h"
#include "zifra7/Calculator.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <functional>
#include <set>

namespace {

using namespace plat::forms;

// A program's windows as its start makes them known to the runtime.
struct Program {
    const char* name;
    std::function<QStringList(Application&)> install;
};

QStringList calculator(Application& app) {
    app.registerForm<zifra7::Calculator>(QStringLiteral("Calculator"));
    return {QStringLiteral("Calculator")};
}
QStringList copyTool(Application& app) {
    app.registerForm<transvik::copiarfrm>(QStringLiteral("copiarfrm"));
    return {QStringLiteral("copiarfrm")};
}
QStringList importTool(Application& app) {
    app.registerForm<fennick::fDataForm>(QStringLiteral("fDataForm"));
    app.registerForm<fennick::AboutBox>(QStringLiteral("AboutBox"));
    return {QStringLiteral("fDataForm"), QStringLiteral("AboutBox")};
}

const Program kPrograms[] = {{"zifra7", calculator}, {"transvik", copyTool}, {"fennick", importTool}};

// Captions the design itself makes wider than their control ("window.control").
const std::set<QString> kKnownOverflows = {};

// Every caption of a window that does not fit, as "window.control \"text\" needs n px, has m".
// With SUITE_WINDOW_SHOTS set to a folder, each window measured is also saved there as a
// picture for a person to look at.
QStringList overflowsOf(Form& form) {
    const QString shots = qEnvironmentVariable("SUITE_WINDOW_SHOTS");
    if (!shots.isEmpty())
        form.grab().save(shots + "/" + form.formName() + ".png");
    QStringList out;
    for (const suite::test::CaptionOverflow& o : suite::test::CaptionFit::overflows(form)) {
        const QString where = form.formName() + "." + o.control;
        if (!kKnownOverflows.count(where))
            out << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                       .arg(where, o.text)
                       .arg(o.needed)
                       .arg(o.room);
    }
    return out;
}

// Start-up questions get their default answer; a window shown modally on the way (a splash,
// a password) is measured before it goes away again.
class MeasuringDialogs : public ScriptedDialogs {
public:
    QStringList found;
    int msgBox(const QString&, int, const QString&) override { return vbCancel; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool commonDialog(CommonDialogKind, CommonDialogState&) override { return false; }
    bool runModal(Form& form) override {
        found << overflowsOf(form);
        form.hide();
        return true;
    }
};

class CaptionWidthTest : public suite::test::TestBase {};

TEST_F(CaptionWidthTest, OldFontNamesAreDrawnWithInstalledFontsOfCloseMetrics) {
    const struct {
        const char* oldName;
        const char* drawnWith;
    } kCases[] = {{"MS Sans Serif", "Tahoma"},
                  {"Arial", "Liberation Sans"},
                  {"Times New Roman", "Liberation Serif"},
                  {"Courier New", "Liberation Mono"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.oldName);
        QFont f(QString::fromLatin1(c.oldName));
        f.setPointSizeF(8);
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.drawnWith));
        // The name stays what the program asked for.
        EXPECT_EQ(f.family(), QString::fromLatin1(c.oldName));
    }
    // Windows without a font of their own use the old system font, 8 points: 11 pixels
    // to the em at 96 dpi, the size the old windows were laid out for.
    const QFont system = QGuiApplication::font();
    EXPECT_EQ(system.family(), QString::fromLatin1(FontSubstitutes::kSystemFont));
    EXPECT_EQ(QFontInfo(system).pixelSize(), 11);
}

TEST_F(CaptionWidthTest, EveryCaptionOfEveryWindowFitsItsControl) {
    allowHandlerErrors();
    auto seam = std::make_unique<MeasuringDialogs>();
    MeasuringDialogs& measuring = *seam;
    forms().setDialogs(std::move(seam));
    for (const Program& program : kPrograms) {
        for (const QString& window : program.install(forms())) {
            SCOPED_TRACE(std::string(program.name) + " " + window.toStdString());
            Form* form = forms().byName(window);
            ASSERT_NE(form, nullptr);
            measuring.found << overflowsOf(*form);
        }
    }
    measuring.found.removeDuplicates();
    EXPECT_EQ(measuring.found, QStringList());
}

} // namespace
