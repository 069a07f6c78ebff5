/*
 * Wraps a text editor so that it answers in plain text with CR LF, in RTF and in formatting of the
 * selection. Edits by the user and by code meet in textChangedInWidget, which compares the text
 * with lastText_ and raises Change when it differs. Positions given to or taken from the box count
 * in lastText_ and are converted for the editor's cursor. Apart from that, a change of the
 * document's text or format ends the reuse of the RTF last given.
 */
#include "platform/forms/RichTextBox.h"

#include "platform/forms/PropertyName.h"
#include "platform/forms/TextPositions.h"
#include "platform/system/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace plat::forms {

namespace {
// Plain text as the old box gave it: paragraphs joined with CR LF.
QString plainOf(const QTextEdit* e) {
    // The editor separates paragraphs with one LF, so "a", LF, "b" has 3 characters there and 4 in
    // the result. Positions in the two texts therefore drift apart by one for each paragraph end
    // before them.
    QString t = e->toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}
} // namespace

RichTextBox::RichTextBox(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, new QTextEdit(parent)) {
    edit()->setAcceptRichText(false);
    edit()->setTabChangesFocus(true);
    QObject::connect(edit(), &QTextEdit::textChanged, widget_, [this] { textChangedInWidget(); });
    // Any change of text or format, by the user or by code, ends the given RTF's turn.
    QObject::connect(edit()->document(), &QTextDocument::contentsChange, widget_,
                     [this](int, int, int) { keepGivenRtf_ = false; });
    // The font that draws the old system font reports an ascent below the marks of Ä, Ö and
    // Ü: they reach into the line above, which a change of their own line did not draw
    // again, so a new line read "Arger mit Ol" while typed. A change draws its neighbours'
    // edges too, where such marks of its own or of the line below reach.
    QTextEdit* e = edit();
    // This is the layout of the document the editor has now. Giving the editor another document or
    // layout would lose the extra drawing, and another document would also lose the contentsChange
    // connection above.
    QAbstractTextDocumentLayout* layout = e->document()->documentLayout();
    const auto drawAround = [e](const QRectF& changed) {
        const int reach = QFontMetrics(e->font()).height();
        // A change may reach to the end of the document, far beyond what whole pixels count.
        const QPointF scrolled(e->horizontalScrollBar()->value(), e->verticalScrollBar()->value());
        // Grown by one line height up and down, then moved from document to viewport coordinates.
        // With a height of 16 and 50 pixels scrolled, a change from y 100 to 120 draws 34 to 86.
        const QRectF shown = changed.adjusted(0, -reach, 0, reach).translated(-scrolled);
        e->viewport()->update(shown.intersected(QRectF(e->viewport()->rect())).toAlignedRect());
    };
    QObject::connect(layout, &QAbstractTextDocumentLayout::update, e->viewport(), drawAround);
    QObject::connect(
        layout, &QAbstractTextDocumentLayout::updateBlock, e->viewport(),
        [layout, drawAround](const QTextBlock& block) { drawAround(layout->blockBoundingRect(block)); });
}

QTextEdit* RichTextBox::edit() const {
    return static_cast<QTextEdit*>(widget_);
}

void RichTextBox::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    setLocked(design.locked);
    // Keeps the design's text from raising Change; lastText_ is then set by hand, as the blocked
    // signal would have done.
    const QSignalBlocker quiet(edit());
    edit()->setPlainText(QString::fromUtf8(design.caption));
    lastText_ = plainOf(edit());
}

void RichTextBox::textChangedInWidget() {
    // The editor also reports changes of format alone. Comparing the text filters those out, so
    // making a word bold raises no Change.
    const QString now = plainOf(edit());
    if (now == lastText_)
        return;
    // Stored before the event, so a handler that reads Text gets the new text, and one that sets
    // the same text again raises no second Change.
    lastText_ = now;
    raise("Change", onChange);
}

QString RichTextBox::text() const {
    return lastText_;
}

void RichTextBox::setText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    {
        // Blocks the editor's signals but not those of its document, so the given RTF is still
        // dropped. The call after the block raises Change at most once for the whole replacement,
        // and not at all for equal text.
        const QSignalBlocker quiet(edit());
        edit()->setPlainText(t);
    }
    textChangedInWidget();
}

QString RichTextBox::textRTF() const {
    if (keepGivenRtf_)
        return givenRtf_;
    return plat::sys::Rtf::fromDocument(*edit()->document());
}

bool RichTextBox::setTextRTF(const QString& rtf) {
    bool ok;
    {
        const QSignalBlocker quiet(edit());
        ok = plat::sys::Rtf::toDocument(rtf, *edit()->document());
    }
    // A stored note or template is given back as it was stored, whatever our writer
    // would make of it; plain text is given back as RTF like any edited note.
    givenRtf_ = rtf;
    // Set after loading, because loading changes the document and that clears the flag, and before
    // the Change event, so a handler reading TextRTF gets the given RTF. Damage does not matter
    // here: RTF that isRtf accepts is kept even when ok is false.
    keepGivenRtf_ = plat::sys::Rtf::isRtf(rtf);
    textChangedInWidget();
    return ok;
}

void RichTextBox::setLocked(bool on) {
    locked_ = on;
    edit()->setReadOnly(on);
}

int RichTextBox::selStart() const {
    // The result counts in the CR LF text. In "ab", paragraph end, "cd", the place before c is 3
    // for the editor and 4 here.
    return textpos::fromEditor(edit()->toPlainText(), edit()->textCursor().selectionStart());
}

int RichTextBox::selLength() const {
    // Both ends are converted before subtracting, so a paragraph end inside the selection counts
    // as two characters, matching the mid() in selText.
    return textpos::fromEditor(edit()->toPlainText(), edit()->textCursor().selectionEnd()) - selStart();
}

QString RichTextBox::selText() const {
    return lastText_.mid(selStart(), selLength());
}

void RichTextBox::setSelStart(int pos) {
    QTextCursor c = edit()->textCursor();
    // Moving the cursor this way drops the selection, so callers set SelStart first and SelLength
    // after it.
    c.setPosition(textpos::toEditor(lastText_, pos));
    edit()->setTextCursor(c);
}

void RichTextBox::setSelLength(int length) {
    const int start = selStart();
    QTextCursor c = edit()->textCursor();
    textpos::select(c, lastText_, start, length);
    edit()->setTextCursor(c);
}

void RichTextBox::setSelText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Replaces the selection, or inserts at the cursor when there is none. Signals are not
    // blocked, so the editor reports the change and Change follows.
    edit()->textCursor().insertText(t);
}

bool RichTextBox::selBold() const {
    // Like the italic, underline and strikeout readers below, this looks at the format at the
    // cursor, one character's worth. For a mixed selection it does not say that the rest differs.
    return edit()->textCursor().charFormat().fontWeight() >= QFont::Bold;
}
bool RichTextBox::selItalic() const {
    return edit()->textCursor().charFormat().fontItalic();
}
bool RichTextBox::selUnderline() const {
    return edit()->textCursor().charFormat().fontUnderline();
}
bool RichTextBox::selStrikeThru() const {
    return edit()->textCursor().charFormat().fontStrikeOut();
}

QString RichTextBox::familyOf(const QTextCharFormat& f) const {
    // Text without a family of its own is drawn in the editor's font, so that font's name is the
    // answer.
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? edit()->font().family() : families.front();
}

QString RichTextBox::selFontName() const {
    const QTextCursor c = edit()->textCursor();
    const QString name = familyOf(c.charFormat());
    if (!c.hasSelection())
        return name;
    // Like the old box: no name for a selection of several fonts.
    const int from = c.selectionStart(), to = c.selectionEnd();
    // Walks the blocks from the one holding the selection's start up to its end and compares each
    // run of equal format that overlaps the selection. For a selection 5 to 10, a run 0 to 5
    // merely touches and is skipped, while a run 8 to 12 counts.
    for (QTextBlock b = edit()->document()->findBlock(from); b.isValid() && b.position() < to; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.position() < to && frag.position() + frag.length() > from &&
                familyOf(frag.charFormat()) != name)
                return {};
        }
    return name;
}

double RichTextBox::selFontSize() const {
    // The size is 0 when the text carries none of its own; the editor's font size then stands in.
    const double s = edit()->textCursor().charFormat().fontPointSize();
    return s > 0 ? s : edit()->font().pointSizeF();
}

OleColor RichTextBox::selColor() const {
    const QTextCharFormat f = edit()->textCursor().charFormat();
    // Without a colour of its own the text shows in the control's ForeColor, so that is returned.
    return f.hasProperty(QTextFormat::ForegroundBrush) ? fromQColor(f.foreground().color()) : foreColor_;
}

void RichTextBox::mergeSel(const QTextCharFormat& f) {
    // f holds just the property to change, and merging leaves the others as they are. The call on
    // the editor also covers a cursor without selection, where the format applies to what is typed
    // next.
    QTextCursor c = edit()->textCursor();
    c.mergeCharFormat(f);
    edit()->mergeCurrentCharFormat(f);
}

void RichTextBox::setSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSel(f);
}

void RichTextBox::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSel(f);
}

void RichTextBox::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSel(f);
}

void RichTextBox::setSelStrikeThru(bool on) {
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeSel(f);
}

void RichTextBox::setSelFontName(const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    mergeSel(f);
}

void RichTextBox::setSelFontSize(double points) {
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSel(f);
}

void RichTextBox::setSelColor(OleColor c) {
    QTextCharFormat f;
    f.setForeground(toQColor(c));
    mergeSel(f);
}

bool RichTextBox::defaultKeyPress(int ascii) {
    // The edits below go through the text cursor, which the widget's read-only state does not
    // stop, so Locked has to be tested here.
    if (locked_)
        return true;
    if (ascii == 8) {
        // Backspace removes the selection if there is one, else the character before the cursor.
        // textCursor() returns a copy, so it is set back on the editor.
        QTextCursor c = edit()->textCursor();
        c.deletePreviousChar();
        edit()->setTextCursor(c);
        return true;
    }
    if (ascii == 13) {
        edit()->textCursor().insertBlock();
        return true;
    }
    // Other control characters insert nothing; Tab (9), for example, ends here.
    if (ascii < 32)
        return false;
    edit()->textCursor().insertText(QString(QChar(ascii)));
    return true;
}

QVariant RichTextBox::get(const QString& p, int index) const {
    if (is(p, "Text"))
        return text();
    if (is(p, "TextRTF"))
        return textRTF();
    if (is(p, "Locked"))
        return locked_;
    if (is(p, "SelStart"))
        return selStart();
    if (is(p, "SelLength"))
        return selLength();
    if (is(p, "SelText"))
        return selText();
    if (is(p, "SelBold"))
        return selBold();
    if (is(p, "SelItalic"))
        return selItalic();
    if (is(p, "SelUnderline"))
        return selUnderline();
    if (is(p, "SelStrikeThru"))
        return selStrikeThru();
    if (is(p, "SelFontName"))
        return selFontName();
    if (is(p, "SelFontSize"))
        return selFontSize();
    if (is(p, "SelColor"))
        return selColor();
    return Control::get(p, index);
}

bool RichTextBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Text"))
        setText(v.toString());
    else if (is(p, "TextRTF"))
        return setTextRTF(v.toString());
    else if (is(p, "Locked"))
        setLocked(v.toBool());
    else if (is(p, "SelStart"))
        setSelStart(v.toInt());
    else if (is(p, "SelLength"))
        setSelLength(v.toInt());
    else if (is(p, "SelText"))
        setSelText(v.toString());
    else if (is(p, "SelBold"))
        setSelBold(v.toBool());
    else if (is(p, "SelItalic"))
        setSelItalic(v.toBool());
    else if (is(p, "SelUnderline"))
        setSelUnderline(v.toBool());
    else if (is(p, "SelStrikeThru"))
        setSelStrikeThru(v.toBool());
    else if (is(p, "SelFontName"))
        setSelFontName(v.toString());
    else if (is(p, "SelFontSize"))
        setSelFontSize(v.toDouble());
    else if (is(p, "SelColor"))
        setSelColor(v.toLongLong());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms
