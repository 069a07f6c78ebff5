/*
 * Joins the list state inherited from ListControl with a text of its own and mirrors both into a
 * Qt combo box. In the editable styles, typing, key presses and text written by code end in text_
 * and raise Change when it differs; style 2 has no edit field, so there text is turned into a
 * choice of item through setListIndex. Qt's signals are blocked while the combo is written, so
 * these updates do not come back as user actions.
 */
#include "platform/forms/ComboBox.h"

#include "platform/forms/PropertyName.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace plat::forms {

ComboBox::ComboBox(Form& form, const ControlDesign& design, QWidget* parent)
    : ListControl(form, design, new QComboBox(parent)), style_(design.style) {
    combo()->setEditable(style_ != 2);
    combo()->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo(), &QComboBox::activated, widget_, [this](int row) { userPicked(row); });
    if (combo()->lineEdit())
        QObject::connect(combo()->lineEdit(), &QLineEdit::textEdited, widget_,
                         [this](const QString& t) { editTextChanged(t); });
}

QComboBox* ComboBox::combo() const {
    return static_cast<QComboBox*>(widget_);
}

void ComboBox::applyDesign(const ControlDesign& design) {
    ListControl::applyDesign(design);
    if (style_ != 2) {
        text_ = QString::fromUtf8(design.caption);
        const QSignalBlocker quiet(combo());
        combo()->setEditText(text_);
    }
}

void ComboBox::syncItems() {
    const QSignalBlocker quiet(combo());
    combo()->clear();
    combo()->addItems(items_);
    // Setting the index makes Qt replace the edit text with the item's, so the stored text is
    // written back after it.
    combo()->setCurrentIndex(listIndex_);
    if (style_ != 2)
        combo()->setEditText(text_);
    else
        text_ = list(listIndex_);
}

void ComboBox::syncIndex() {
    const QSignalBlocker quiet(combo());
    combo()->setCurrentIndex(listIndex_);
}

void ComboBox::listIndexChanged() {
    // Choosing an item sets the text without a Change of its own.
    if (listIndex_ >= 0 || style_ == 2)
        text_ = list(listIndex_);
    const QSignalBlocker quiet(combo());
    if (style_ != 2)
        combo()->setEditText(text_);
}

void ComboBox::editTextChanged(const QString& t) {
    if (t == text_)
        return;
    text_ = t;
    raise("Change", onChange);
}

bool ComboBox::setText(const QString& t) {
    if (style_ == 2) {
        // Clearing a box with nothing chosen succeeds without effect; other text has to match an
        // item.
        if (t.isEmpty() && listIndex_ < 0)
            return true;
        for (int i = 0; i < listCount(); ++i)
            if (items_[i].compare(t, Qt::CaseInsensitive) == 0)
                return setListIndex(i);
        return false;
    }
    if (t == text_)
        return true;
    text_ = t;
    {
        const QSignalBlocker quiet(combo());
        combo()->setEditText(t);
    }
    raise("Change", onChange);
    return true;
}

int ComboBox::selStart() const {
    return combo()->lineEdit() ? combo()->lineEdit()->cursorPosition() : 0;
}
int ComboBox::selLength() const {
    return combo()->lineEdit() ? int(combo()->lineEdit()->selectedText().size()) : 0;
}

bool ComboBox::defaultKeyPress(int ascii) {
    if (style_ == 2) {
        // A letter chooses the next item starting with it.
        const QString c(QChar{ascii});
        // The search starts after the current item and wraps round to it: with three items and
        // index 1 it tries 2, 0, 1. Index -1 starts it at 0, and an empty list skips the loop, so
        // there is no division by zero.
        for (int n = 1; n <= listCount(); ++n) {
            const int i = (listIndex_ + n) % listCount();
            if (items_[i].startsWith(c, Qt::CaseInsensitive))
                return setListIndex(i), true;
        }
        return true;
    }
    QLineEdit* e = combo()->lineEdit();
    if (ascii == 8)
        e->backspace();
    else if (ascii >= 32)
        e->insert(QString(QChar(ascii)));
    else
        return false;
    // If the edit field has already signalled this text, editTextChanged finds it equal to text_
    // and raises no second Change.
    editTextChanged(e->text());
    return true;
}

void ComboBox::click() {
    raise("Click", onClick);
}

QVariant ComboBox::get(const QString& p, int index) const {
    if (is(p, "Text"))
        return text_;
    if (is(p, "Style"))
        return style_;
    if (is(p, "SelStart"))
        return selStart();
    if (is(p, "SelLength"))
        return selLength();
    return ListControl::get(p, index);
}

bool ComboBox::set(const QString& p, const QVariant& v, int index) {
    if (is(p, "Text"))
        return setText(v.toString());
    return ListControl::set(p, v, index);
}

} // namespace plat::forms
