/*
 * Installs German, Brazilian Portuguese and English in turn and compares what the user then reads
 * in Qt's dialogs, in the message box button lists and in the file dialog's date column. An
 * installed language is state of the whole process, the default QLocale included, so a case
 * installs its language first and builds its dialogs afterwards. The fixture puts the C locale
 * back when a test ends.
 */
#include "platform/forms/QtTranslations.h"
#include "platform/forms/QtDialogs.h"
#include "tests/support/TestBase.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

namespace {

using plat::forms::QtTranslations;

// The accept button of Qt's own open dialog, as the user reads it.
QString openButtonText() {
    QFileDialog dialog;
    // Only Qt's own dialog is made of widgets; a native one would offer no QDialogButtonBox to
    // search for.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* box = dialog.findChild<QDialogButtonBox*>();
    // The shortcut mark goes, so "&Abrir" compares as "Abrir". A dialog without a button box gives
    // an empty text, which fails the comparison instead of crashing.
    return box ? box->buttons().first()->text().remove(QLatin1Char('&')) : QString();
}

QString cancelButtonText() {
    // A new box for each call takes its text from the translation installed at that moment.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
}

class QtTranslationsTest : public suite::test::TestBase {
protected:
    void TearDown() override {
        // Without this reset the last case's language would still be in force for the next test in
        // the process.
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
        // A default-constructed QLocale copies the program's default, so this shows that install()
        // changes number and date formats as well as texts.
        EXPECT_EQ(QLocale().name(), c.language.name());
        EXPECT_EQ(cancelButtonText(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(openButtonText(), QString::fromUtf8(c.open));
    }
    // Back to English: the earlier translation is gone.
    QtTranslations::install(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(cancelButtonText(), "Cancel");
}

// Message boxes name their buttons in the program's language: the tools' boxes are
// Portuguese, the German programs' German.
TEST_F(QtTranslationsTest, MessageBoxButtonsSpeakTheProgramsLanguage) {
    using plat::forms::QtDialogs;
    const struct {
        QLocale language;
        QStringList yesNoCancel, abortRetryIgnore;
    } kCases[] = {
        {QLocale(QLocale::German, QLocale::Germany),
         {"&Ja", "&Nein", "Abbrechen"},
         {"Abbrechen", "Wiederholen", "Ignorieren"}},
        {QLocale(QLocale::Portuguese, QLocale::Brazil),
         {"&Sim", "&Não", "Cancelar"},
         {"Cancelar", "Repetir", "Ignorar"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language.name().toStdString());
        QtTranslations::install(c.language);
        // The whole list is compared, so the order of the buttons counts, and here the shortcut
        // marks stay in the texts.
        EXPECT_EQ(QtDialogs::buttonTexts(plat::forms::vbYesNoCancel), c.yesNoCancel);
        EXPECT_EQ(QtDialogs::buttonTexts(plat::forms::vbAbortRetryIgnore), c.abortRetryIgnore);
        EXPECT_EQ(QtDialogs::buttonTexts(plat::forms::vbOKOnly), QStringList{"OK"});
    }
}

// The file dialogs write their dates and their read-only box in the program's language,
// whatever the system's locale is.
TEST_F(QtTranslationsTest, FileDialogsShowDatesAndTheReadOnlyBoxInTheProgramsLanguage) {
    const QString file = workDir() + QStringLiteral("/adressen.mdb");
    QDir().mkpath(workDir());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // Data still in the buffer would be written on closing and stamp the file with the current
        // time, over the one set next.
        f.flush();
        ASSERT_TRUE(
            f.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(9, 5)), QFileDevice::FileModificationTime));
    }
    // The 14th cannot be read as a month, so swapped fields would show, and 9:05 shows the leading
    // zero. The same moment has a two-digit year in German and a four-digit one in Portuguese.
    const struct {
        QLocale language;
        const char* date;
        const char* readOnly;
    } kCases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "14.12.26 09:05", "Schreibgeschützt öffnen"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "14/12/2026 09:05", "Abrir como somente leitura"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language.name().toStdString());
        QtTranslations::install(c.language);
        QFileDialog dialog;
        plat::forms::CommonDialogState state;
        state.initDir = workDir();
        QCheckBox* readOnly =
            plat::forms::QtDialogs::prepareFileDialog(dialog, plat::forms::CommonDialogKind::Open, state);
        ASSERT_NE(readOnly, nullptr);
        EXPECT_EQ(readOnly->text(), QString::fromUtf8(c.readOnly));
        // The list the user reads: the dialog's view over its (proxied) model.
        QAbstractItemModel* model = nullptr;
        // The dialog has several item views. The file list's model has name, size, type and date,
        // hence at least four columns, with the date in column 3.
        for (auto* view : dialog.findChildren<QAbstractItemView*>())
            if (view->model() && view->model()->columnCount() >= 4)
                model = view->model();
        ASSERT_NE(model, nullptr);
        QString shown;
        // The file system model reads the directory in the background, so the row turns up only
        // while events are processed. The search is repeated until its date is there or the wait
        // runs out.
        const bool listed = QTest::qWaitFor([&] {
            const QModelIndexList hits = model->match(
                model->index(0, 0,
                             dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"))->rootIndex()),
                Qt::DisplayRole, QStringLiteral("adressen.mdb"), 1, Qt::MatchExactly);
            if (!hits.isEmpty())
                shown = hits.front().siblingAtColumn(3).data().toString();
            return !shown.isEmpty();
        });
        EXPECT_TRUE(listed);
        EXPECT_EQ(shown, QString::fromUtf8(c.date));
    }
}

} // namespace
