#include "platform/forms/PrinterDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLineEdit>
#include <QMap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cups/ppd.h>

namespace plat::forms {

namespace {

using plat::print::PrintChoices;

// Qt's dialog of a queue's properties ("Eigenschaften"): made at the first click on its button
// or, never shown, when the print dialog is confirmed; a change of printer makes a new one.
bool isProperties(const QObject* o) {
    return o->inherits("QPrintPropertiesDialog");
}

// Marks a properties dialog the user saw: its choices are the user's.
constexpr const char* kSeen = "plat_seen";

// The properties dialog opens on the queue's own options chosen before; Qt opens it on the
// queue's defaults, and its answer would drop them.
void showQueueOptions(QWidget& properties, const QStringList& options) {
    QMap<QString, QString> set;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        set.insert(options[i], options[i + 1]);
    // The queue's own options: each list holds the option it stands for, its entries the
    // place of their choice in it.
    for (QComboBox* list : properties.findChildren<QComboBox*>()) {
        const QVariant stands = list->property("_q_ppd_option");
        if (!stands.isValid() || !QByteArray(stands.metaType().name()).contains("ppd_option"))
            continue;
        const auto* option = *static_cast<const ppd_option_t* const*>(stands.constData());
        const QString value = set.value(QString::fromLatin1(option->keyword));
        for (int i = 0; !value.isEmpty() && i < option->num_choices; ++i) {
            const int entry = list->findData(i);
            if (value != QLatin1String(option->choices[i].choice) || entry < 0)
                continue;
            list->setCurrentIndex(entry);
            // A cancel of the properties goes back to it, not to the default.
            list->setProperty("_q_ppd_originally_selected_choice", i);
        }
    }
    // Pages a sheet: its entries in the order of the numbers the queue takes.
    static const QStringList kPerSheet = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                          QStringLiteral("6"), QStringLiteral("9"), QStringLiteral("16")};
    auto* perSheet = properties.findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"));
    const auto up = kPerSheet.indexOf(set.value(QStringLiteral("number-up")));
    for (int entry = 0; perSheet && up >= 0 && entry < perSheet->count(); ++entry)
        if (perSheet->itemData(entry).toInt() == up)
            perSheet->setCurrentIndex(entry);
}

// Pages a sheet and their order as the properties opened on them, which their cancel keeps:
// Qt's own cancel goes back to what it set them to itself, the queue's defaults, not to the
// choice from before that they showed.
constexpr const char* kOpenedOn = "plat_openedOn";
constexpr const char* kPerSheetLists[] = {"pagesPerSheetCombo", "pagesPerSheetLayoutCombo"};

void keepPerSheet(QDialog& properties) {
    QVariantList kept;
    for (const char* name : kPerSheetLists) {
        auto* list = properties.findChild<QComboBox*>(QLatin1String(name));
        kept << (list ? list->currentIndex() : -1);
    }
    properties.setProperty(kOpenedOn, kept);
}

void putBackPerSheet(QDialog& properties) {
    const QVariantList indexes = properties.property(kOpenedOn).toList();
    for (qsizetype i = 0; i < indexes.size() && i < qsizetype(std::size(kPerSheetLists)); ++i)
        if (auto* list = properties.findChild<QComboBox*>(QLatin1String(kPerSheetLists[i]));
            list && indexes[i].toInt() >= 0)
            list->setCurrentIndex(indexes[i].toInt());
}

// Where Qt's dialog offers a part of the document: the range, the page list, the selection,
// the current page, the odd or even pages. Offered, the selection stays beside all.
void hideThePartsOfADocument(QPrintDialog& dialog, bool selection) {
    for (const char* name : {"pageSetLabel", "pageSetCombo"})
        if (auto* part = dialog.findChild<QWidget*>(QLatin1String(name)))
            part->setVisible(false);
    auto* range = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    if (!range)
        return;
    range->setVisible(selection);
    if (!selection)
        return;
    for (QWidget* part : range->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (part->objectName() != QLatin1String("printAll") &&
            part->objectName() != QLatin1String("printSelection"))
            part->setVisible(false);
}

// The choices below the printer ("Optionen >>") opened, so that a part offered is seen.
void openTheOptions(QPrintDialog& dialog) {
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                button->click();
}

// Sets Qt's dialog and its properties as the choices say when each is shown.
class OpenOnTheChoices : public QObject {
public:
    OpenOnTheChoices(QPrintDialog& dialog, const PrintChoices& before, bool selection)
        : dialog_(dialog), before_(before), selection_(selection) {
        qApp->installEventFilter(this);
    }
    ~OpenOnTheChoices() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        // Qt puts the spooler's range back at each showing, even with the range options off.
        if (watched == &dialog_) {
            hideThePartsOfADocument(dialog_, selection_);
        } else if (auto* properties = qobject_cast<QDialog*>(watched);
                   properties && isProperties(properties) && properties->parent() == &dialog_) {
            if (!properties->property(kSeen).toBool()) {
                properties->setProperty(kSeen, true);
                if (onTheQueueBefore())
                    showQueueOptions(*properties, before_.queueOptions);
                QObject::connect(properties, &QDialog::rejected, properties,
                                 [properties] { putBackPerSheet(*properties); });
            }
            keepPerSheet(*properties);
        }
        return false;
    }

    // Whether the user saw the properties the dialog answers with.
    bool propertiesSeen() const {
        for (QObject* child : dialog_.children())
            if (isProperties(child) && child->property(kSeen).toBool())
                return true;
        return false;
    }

private:
    bool onTheQueueBefore() const {
        auto* printers = dialog_.findChild<QComboBox*>(QStringLiteral("printers"));
        return before_.printToFile.isEmpty() && printers && printers->currentText() == before_.printerName &&
               dialog_.printer()->outputFormat() == QPrinter::NativeFormat;
    }

    QPrintDialog& dialog_;
    const PrintChoices& before_;
    const bool selection_;
};

} // namespace

bool PrinterDialog::ask(PrintChoices& choices, bool& selection) {
    QPrinter printer;
    choices.setOn(printer);
    QPrintDialog dialog(&printer);
    // Made, the dialog puts the first printer it lists on the printer, a PDF file chosen
    // before or not: set again, the dialog opens on where the program prints now.
    choices.setOn(printer);
    for (auto option : {QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintSelection,
                        QAbstractPrintDialog::PrintCurrentPage})
        dialog.setOption(option, false);
    if (selection) {
        dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
        openTheOptions(dialog);
    }
    // On a queue the file field offers the file chosen last, not a name of Qt's.
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (file && choices.printToFile.isEmpty() && !choices.lastFile.isEmpty())
        file->setText(choices.lastFile);
    OpenOnTheChoices opening(dialog, choices, selection);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    selection = selection && printer.printRange() == QPrinter::Selection;
    PrintChoices chosen = PrintChoices::of(printer);
    // Properties never shown answer with the queue's defaults: the queue's options and its
    // grey, which only they set, stay as they were.
    if (!opening.propertiesSeen() && chosen.printToFile.isEmpty() && choices.printToFile.isEmpty() &&
        chosen.printerName == choices.printerName) {
        chosen.queueOptions = choices.queueOptions;
        chosen.grey = choices.grey;
    }
    if (chosen.lastFile.isEmpty())
        chosen.lastFile = choices.lastFile;
    choices = chosen;
    return true;
}

} // namespace plat::forms
