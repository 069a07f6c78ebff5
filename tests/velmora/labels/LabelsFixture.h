#pragma once

#include "tests/velmora/letters/LettersFixture.h"

namespace velmora {
class etiquet;
class form4;
} // namespace velmora

namespace velmora::test {

// The address book with the label layout window at its initial layout, labels printed on
// the recording printer (A4, no margins).
class LabelsTest : public LettersTest {
protected:
    void SetUp() override;

    etiquet& labels();
    form4& sheet();
    // "Etiketten" in the main window's menu: the preview and the layout window.
    void openLabels();
    plat::forms::Control& at(const char* name, int index = -1);
    // A value set as loading a file or the settings would set it.
    void set(const char* name, const QString& value);
    QString text(const char* name);
    // Replaces a box's text by typing it.
    void retype(const char* name, const QString& typed);
    // F6 on the sheet, its question (starting with question) answered yes, and the message
    // after it, when given, OK.
    void printSheet(const QString& question, const QString& message = {});
    // "Etiketten drucken" from the main window's menu, its question answered yes, and the
    // message after it, when given, OK. replacing: the question whether the labels may replace
    // the document in their PDF file comes too, answered yes.
    void printList(const QString& message = {}, bool replacing = false);
    // Text runs of a recorded page that are not empty.
    static QStringList texts(const plat::print::RecordedPage& page);
};

} // namespace velmora::test
