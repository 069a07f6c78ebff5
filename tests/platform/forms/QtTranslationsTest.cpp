#include "platform/forms/QtTranslations.h"
#include "tests/support/TestBase.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

namespace {

using plat::forms::QtTranslations;

// The accept button of Qt's own open dialog, as the user reads it.
QString openButtonText() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    return box ? box->buttons().first()->text().remove(QLatin1Char('&')) : QString();
}

QString cancelButtonText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
}

class QtTranslationsTest : public suite::test::TestBase {
protected:
    void TearDown() override {
        QtTranslations::install(QLocale::c());
        TestBase::TearDown();
    }
};

TEST_F(QtTranslationsTest, QtDialogsSpeakTheProgramsLanguage) {
    const struct {
        QLocale language;
        const char* cancel;
        const char* open;
    } kCases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "Abbrechen", "Öffnen"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "Cancelar", "Abrir"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language.name().toStdString());
        EXPECT_TRUE(QtTranslations::install(c.language));
        EXPECT_EQ(QLocale().name(), c.language.name());
        EXPECT_EQ(cancelButtonText(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(openButtonText(), QString::fromUtf8(c.open));
    }
    // Back to English: the earlier translation is gone.
    QtTranslations::install(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(cancelButtonText(), "Cancel");
}

} // namespace
