#pragma once

#include "tests/velmora/search/SearchFixture.h"

namespace velmora {
class mala;
class malasp;
class malaview;
} // namespace velmora

namespace velmora::test {

// The address book on a small table for the list windows: Null Firma and Typ, birthdays
// in and out of the ten-character form; labels printed on the recording printer.
class LettersTest : public SearchTest {
protected:
    // Entries 1..6 (see the .cpp); the serial-letter list shows type 1 unless told.
    void openLetters(const QString& typeChoice = QStringLiteral("0"));
    mala& letters();
    malasp& birthdays();
    malaview& view();
    // The serial-letter window opened with the main window's "Briefe" button.
    void openSerialLetters();
    // The item data of every line of a list.
    static QList<qint64> numbers(const plat::forms::ListBox& list);
    // Texts printed on every page of the last document.
    QStringList printedTexts() const;
};

} // namespace velmora::test
