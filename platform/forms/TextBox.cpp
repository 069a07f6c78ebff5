/*
 * Puts one text box interface over two Qt editors, a line edit or a plain text edit, chosen once
 * at construction. lastText_ is the text callers see; the editor shows it and reports edits
 * through textChangedInWidget, which updates lastText_ and raises Change. Multi-line text has CR
 * LF breaks outside and single ones inside the editor, so text and positions are converted on each
 * crossing. The default key handlers edit by setting a selection and replacing it, so typing and
 * code share one path to Change.
 */
#include "platform/forms/TextBox.h"

#include "platform/forms/PropertyName.h"
#include "platform/forms/TextPositions.h"

#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace plat::forms {

namespace {

// The old boxes kept their selection when the focus left them; code reads it afterwards
// (SelText of a box that handed its focus on at once).
class LineBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Beside a selection Qt clips the text to its line, as high as the font's ascent; the
    // font that draws the old system font reports an ascent below the marks of Ä, Ö and Ü,
    // so "Änne" read "Anne" while part of the text was selected. The text is drawn once
    // more above its line, where only those marks (and the tops of quotes) reach.
    void paintEvent(QPaintEvent* e) override {
        QLineEdit::paintEvent(e);
        // The clipping described above needs a selection, and the other echo modes do not show the
        // plain text.
        if (!hasSelectedText() || echoMode() != QLineEdit::Normal)
            return;
        QTextLayout layout(displayText(), font());
        QTextOption option = layout.textOption();
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        // The caret's place tells where the line edit has put its text: the caret's box
        // starts 5 pixels before the caret, at the top of the line.
        const QRect caret = cursorRect();
        // Subtracting the caret's offset within the line from its place in the widget gives the
        // left edge of the text. With the caret's box at 40 and an offset of 30, the text starts
        // at 40 + 5 - 30 = 15; for scrolled text the result can be negative.
        const QPointF origin(caret.x() + 5 - qRound(line.cursorToX(cursorPosition())), caret.y());
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
        QPainter painter(this);
        // The clip ends where the text line begins, so the part Qt has already drawn, selection
        // included, is not painted over.
        painter.setClipRect(QRect(inside.left(), inside.top(), inside.width(), caret.y() - inside.top()));
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        layout.draw(&painter, origin);
    }

    void focusOutEvent(QFocusEvent* e) override {
        // The selection has to be read before the base class runs, since that call may clear it.
        const int start = selectionStart();
        const int length = int(selectedText().size());
        const bool caretAtStart = cursorPosition() == start;
        QLineEdit::focusOutEvent(e);
        if (length > 0 && !hasSelectedText()) {
            // A negative length puts the caret at the front again. For characters 2 to 5 selected
            // backwards, setSelection(5, -3) restores both the range and the caret at 2.
            if (caretAtStart)
                setSelection(start + length, -length);
            else
                setSelection(start, length);
        }
    }
};

QWidget* makeEditor(const ControlDesign& design, QWidget* parent) {
    if (design.multiLine) {
        auto* e = new QPlainTextEdit(parent);
        e->setTabChangesFocus(true);
        // The style is used as two bits, so 3 switches on both bars. A horizontal bar also turns
        // wrapping off, as wrapped lines would leave it nothing to scroll.
        const int bars = design.style; // 0 none, 1 horizontal, 2 vertical, 3 both
        e->setHorizontalScrollBarPolicy(bars & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(bars & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode(bars & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        return e;
    }
    return new LineBox(parent);
}

} // namespace

TextBox::TextBox(Form& form, const ControlDesign& design, QWidget* parent)
    : Control(form, design, makeEditor(design, parent)), multiLine_(design.multiLine) {
    if (line())
        QObject::connect(line(), &QLineEdit::textChanged, widget_, [this] { textChangedInWidget(); });
    else
        QObject::connect(plain(), &QPlainTextEdit::textChanged, widget_, [this] { textChangedInWidget(); });
}

// One of line() and plain() is null and the other is the editor. The casts are unchecked, so
// multiLine_ must keep the value makeEditor branched on.
QLineEdit* TextBox::line() const {
    return multiLine_ ? nullptr : static_cast<QLineEdit*>(widget_);
}
QPlainTextEdit* TextBox::plain() const {
    return multiLine_ ? static_cast<QPlainTextEdit*>(widget_) : nullptr;
}

void TextBox::applyDesign(const ControlDesign& design) {
    Control::applyDesign(design);
    // This reads the first byte to test for an empty string, so the pointer must not be null.
    if (*design.passwordChar)
        setPasswordChar(QString::fromUtf8(design.passwordChar));
    maxLength_ = design.maxLength;
    setLocked(design.locked);
    if (design.alignment >= 0)
        setAlignment(design.alignment);
    if (design.borderStyle == 0) {
        if (line())
            line()->setFrame(false);
        else
            plain()->setFrameStyle(QFrame::NoFrame);
    }
    // Designed text raises nothing: no handler is set while the table is applied.
    setWidgetText(QString::fromUtf8(design.caption));
    // Later changes are compared with the text as the editor gives it back, line breaks already in
    // CR LF form.
    lastText_ = widgetText();
}

QString TextBox::widgetText() const {
    if (line())
        return line()->text();
    QString t = plain()->toPlainText();
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

void TextBox::setWidgetText(const QString& t) {
    if (line()) {
        line()->setText(t);
        return;
    }
    QString p = t;
    // The pairs go first; if lone CRs were replaced before them, each CR LF would turn into two
    // line breaks.
    p.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    p.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    plain()->setPlainText(p);
}

void TextBox::textChangedInWidget() {
    const QString now = widgetText();
    // The editor can signal without a different text, for instance when only formatting changes.
    // lastText_ is updated before the event so that a handler reading Text gets the new one.
    if (now == lastText_)
        return;
    lastText_ = now;
    raise("Change", onChange);
}

QString TextBox::text() const {
    return lastText_;
}

void TextBox::setText(const QString& t) {
    // Going through single LFs first keeps existing pairs from being doubled: "a", CR LF, "b", LF,
    // "c" ends with CR LF at both breaks.
    QString value = t;
    if (multiLine_)
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (value == lastText_)
        return;
    // The text is kept as written (a single-line editor would drop line breaks); the
    // editor only shows it.
    lastText_ = value;
    {
        // Unblocked, the editor's signal would reach textChangedInWidget, which could replace
        // lastText_ with the editor's version and raise Change in addition to the one below.
        const QSignalBlocker quiet(widget_);
        setWidgetText(value);
    }
    raise("Change", onChange);
}

void TextBox::setPasswordChar(const QString& ch) {
    passwordChar_ = ch.left(1);
    if (line())
        line()->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

// The limit is only stored here; defaultKeyPress applies it to typed characters, and setText does
// not consult it.
void TextBox::setMaxLength(int n) {
    maxLength_ = std::max(0, n);
}

void TextBox::setLocked(bool on) {
    locked_ = on;
    if (line())
        line()->setReadOnly(on);
    else
        plain()->setReadOnly(on);
}

void TextBox::setAlignment(int a) {
    alignment_ = a;
    const Qt::Alignment al = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (line())
        line()->setAlignment(al | Qt::AlignVCenter);
}

// --- selection, in the box's counting (CR LF = 2)

int TextBox::selStart() const {
    // Without a selection QLineEdit reports a start of -1, so the caret's position is used
    // instead.
    if (line())
        return line()->hasSelectedText() ? line()->selectionStart() : line()->cursorPosition();
    return textpos::fromEditor(plain()->toPlainText(), plain()->textCursor().selectionStart());
}

int TextBox::selLength() const {
    if (line())
        return int(line()->selectedText().size());
    const QTextCursor c = plain()->textCursor();
    const QString p = plain()->toPlainText();
    // Each end is converted by itself, so breaks inside the selection count twice: "a", break, "b"
    // fully selected is 3 in the editor and 4 here.
    return textpos::fromEditor(p, c.selectionEnd()) - textpos::fromEditor(p, c.selectionStart());
}

QString TextBox::selText() const {
    // The cut is made from lastText_ and not from the editor, because both numbers count CR LF as
    // two.
    return lastText_.mid(selStart(), selLength());
}

void TextBox::setSelStart(int pos) {
    pos = std::clamp(pos, 0, int(lastText_.size()));
    if (line()) {
        line()->setCursorPosition(pos);
        return;
    }
    QTextCursor c = plain()->textCursor();
    c.setPosition(textpos::toEditor(lastText_, pos));
    plain()->setTextCursor(c);
}

void TextBox::setSelLength(int length) {
    const int start = selStart();
    // The length stops at the end of the text: with 5 characters and start 3, a request for 10
    // selects 2.
    length = std::clamp(length, 0, int(lastText_.size()) - start);
    if (line()) {
        line()->setSelection(start, length);
        return;
    }
    QTextCursor c = plain()->textCursor();
    textpos::select(c, lastText_, start, length);
    plain()->setTextCursor(c);
}

void TextBox::setSelText(const QString& text) {
    // Signals stay on here, so the edit itself updates lastText_ and raises Change through
    // textChangedInWidget. An empty text just deletes the selection.
    if (line()) {
        line()->insert(text);
        return;
    }
    QString p = text;
    p.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain()->textCursor().insertText(p);
}

// --- keys

bool TextBox::defaultKeyPress(int ascii) {
    // A locked box reports the key as dealt with and changes nothing.
    if (locked_)
        return true;
    if (ascii == 8) {
        if (selLength() == 0) {
            const int at = selStart();
            if (at == 0)
                return true;
            // A line break has to go as a whole. In "a", CR LF, "b" with the caret at 3, the two
            // characters before it are the pair, so positions 1 to 3 are selected and removed.
            const int back = multiLine_ && lastText_.mid(at - 2, 2) == QLatin1String("\r\n") ? 2 : 1;
            setSelStart(at - back);
            setSelLength(back);
        }
        setSelText(QString());
        return true;
    }
    if (ascii == 13) {
        if (!multiLine_)
            return true;
        // The break counts as two characters and replaces the selection. With MaxLength 10 and 9
        // characters, 9 + 2 is refused, but with one of them selected 8 + 2 fits.
        if (maxLength_ > 0 && lastText_.size() - selLength() + 2 > maxLength_)
            return true;
        setSelText(QStringLiteral("\r\n"));
        return true;
    }
    if (ascii < 32)
        return false;
    if (maxLength_ > 0 && lastText_.size() - selLength() + 1 > maxLength_)
        return true;
    setSelText(QString(QChar(ascii)));
    return true;
}

bool TextBox::defaultKeyDown(int code, int shift) {
    const int at = selStart();
    switch (code) {
    case 37:
        setSelStart(at - 1);
        return true; // left
    case 39:
        // The step counts from the end of the selection; setSelStart limits it to the text's
        // length and drops the selection.
        setSelStart(at + selLength() + 1);
        return true; // right
    case 36:
        setSelStart(0);
        return true; // home
    case 35:
        setSelStart(int(lastText_.size()));
        return true; // end
    case 46:         // delete
        if (locked_)
            return true;
        // At the end of the text setSelLength cuts this to 0, so the replacement below changes
        // nothing.
        if (selLength() == 0)
            setSelLength(multiLine_ && lastText_.mid(at, 2) == QLatin1String("\r\n") ? 2 : 1);
        setSelText(QString());
        return true;
    default:
        return false;
    }
}

QVariant TextBox::get(const QString& p, int index) const {
    if (is(p, "Text"))
        return text();
    if (is(p, "PasswordChar"))
        return passwordChar_;
    if (is(p, "MaxLength"))
        return maxLength_;
    if (is(p, "Locked"))
        return locked_;
    if (is(p, "MultiLine"))
        return multiLine_;
    if (is(p, "Alignment"))
        return alignment_;
    if (is(p, "SelStart"))
        return selStart();
    if (is(p, "SelLength"))
        return selLength();
    if (is(p, "SelText"))
        return selText();
    return Control::get(p, index);
}

// SelStart has to be written before SelLength, since moving the start empties the selection.
// MultiLine can be read but is not handled here, because the editor is already chosen.
bool TextBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Text"))
        setText(v.toString());
    else if (is(p, "PasswordChar"))
        setPasswordChar(v.toString());
    else if (is(p, "MaxLength"))
        setMaxLength(v.toInt());
    else if (is(p, "Locked"))
        setLocked(v.toBool());
    else if (is(p, "Alignment"))
        setAlignment(v.toInt());
    else if (is(p, "SelStart"))
        setSelStart(v.toInt());
    else if (is(p, "SelLength"))
        setSelLength(v.toInt());
    else if (is(p, "SelText"))
        setSelText(v.toString());
    else
        return Control::set(p, v, index);
    return true;
}

} // namespace plat::forms
