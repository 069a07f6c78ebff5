#pragma once

#include <QString>

class QTextDocument;

namespace plat::sys {

// Rich text of the notes: our own small RTF reader and writer over QTextDocument
// (paragraphs, bold, italic, underline, strike, font, size, colour, \'hh and \uN).
class Rtf {
public:
    // True when text looks like an RTF document ("{\rtf").
    static bool isRtf(const QString& text);
    // Fills doc from rtf; a text that is no RTF is taken as plain text. False when the RTF
    // is damaged (doc then holds what could be read).
    static bool toDocument(const QString& rtf, QTextDocument& doc);
    // The document as RTF; an empty document still gives a valid RTF document. The text is
    // pure ASCII: a double quote becomes \'22, other characters \'hh or \uN.
    static QString fromDocument(const QTextDocument& doc);
    // The plain text of an RTF document (paragraphs joined with "\r\n" like the old box).
    static QString toPlainText(const QString& rtf);
    // An RTF document holding plain text in the default font.
    static QString fromPlainText(const QString& text);
};

} // namespace plat::sys
