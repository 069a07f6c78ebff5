#pragma once

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "velmora/labels/LabelEngine.h"
#include "velmora/labels/LabelLayout.h"

namespace velmora {

// The label layout window: one label sheet's values in its controls, read by everything
// that prints labels through layout(). It loads and saves layout files, prints the sheet
// of the shown entry, chooses that entry, sets up the printer and keeps the preview form4
// in step with every change. Its close only hides it, so the values last.
class etiquet : public plat::forms::Form {
public:
    etiquet();

    // The stored values as they stand in the controls.
    LabelLayout layout() const;
    // Puts the values of a layout file into the controls, each through its change rule,
    // in the order the file is taken over; then the lengths are cleaned.
    void applyFileValues(const QStringList& values);

    // Normalises ConversionText in place.
    void decimalconvertor();
    void ConverterTexto();
    void changer();
    void FitRowsToPage();
    void ShowPrintableArea();
    void ShowLabelEntry();
    void ShowCurrentEntryNumber();
    void PrintLabelSheet();
    // The entry the sheet shows, as the main window shows it now.
    static LabelEntry shownEntry();
    // The decimal sign the layout's font sizes and counts are written with.
    static QString decimalSign();

    QString ConversionText;

    plat::forms::Label& Label38 = ctl<plat::forms::Label>(QStringLiteral("Label38"));
    plat::forms::Label& Label31 = ctl<plat::forms::Label>(QStringLiteral("Label31"));
    plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>(QStringLiteral("CMDialog1"));

private:
    plat::forms::TextBox& box(const char* name) const;
    plat::forms::CheckBox& check(const char* name) const;
    plat::forms::ScrollBar& scroll(const char* name) const;
    void refreshPreview();
    void lengthChanged(const char* name);
    void countChanged(const char* name);
    void optionClicked(const char* name);
    void chooseColour(const char* swatch);
    void chooseFont(bool notes);
    void askEntry(const QString& prompt, bool withBlank);
    void keyCommand(int& key);
    void loadLayout();
    void saveLayout();
    void printSheet();
    void printerSetup();
    void close();
    void hint(const QString& text);

    bool dragging_ = false;
    double dragX_ = 0, dragY_ = 0;
};

} // namespace velmora
