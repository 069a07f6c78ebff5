/*
 * Gives the window's controls their common behaviour: geometry, visibility, enabling, colours,
 * font, focus, stacking, events and access by property name. A Control keeps its own record of
 * what code asked for and passes it on to its Qt widget, if it has one; a control without a widget
 * keeps the record alone. Events run from the dispatch and action methods through raise and
 * raiseImpl to the form, while simulated keys enter at the form's routing first. applyDesign calls
 * virtual setters, so it has to run on a fully built control, after the constructor. The get and
 * set methods translate names into the same typed accessors that code calls directly.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/InputMap.h"
#include "platform/forms/PropertyName.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace plat::forms {

namespace {

// Kinds that never take the focus.
bool focusable(Kind k) {
    // A kind missing from this list counts as focusable, so a new kind that takes no input has to
    // be added here, or setFocus would make it the active control.
    switch (k) {
    case Kind::Label:
    case Kind::Frame:
    case Kind::Frame3D:
    case Kind::Panel3D:
    case Kind::Image:
    case Kind::Timer:
    case Kind::Line:
    case Kind::Shape:
    case Kind::Menu:
    case Kind::CommonDialog:
        return false;
    default:
        return true;
    }
}

// Labels, images, lines and shapes were drawn on their container itself, below every
// control with a window of its own, whatever their order in the design.
bool drawnOnContainer(Kind k) {
    return k == Kind::Label || k == Kind::Image || k == Kind::Line || k == Kind::Shape;
}

// The lowest sibling of w that is a control with a window of its own.
QWidget* lowestWindowed(const QWidget* w) {
    if (!w->parentWidget())
        return nullptr;
    // Qt keeps child widgets in stacking order, bottom first, so the first match is the lowest
    // one.
    for (QObject* o : w->parentWidget()->children()) {
        auto* sibling = qobject_cast<QWidget*>(o);
        if (!sibling || sibling == w)
            continue;
        // A widget without the property yields a null pointer here and is passed over, so helper
        // widgets in the same container do not count as controls.
        auto* c = static_cast<Control*>(sibling->property("plat.control").value<void*>());
        if (c && !drawnOnContainer(c->kind()))
            return sibling;
    }
    return nullptr;
}

} // namespace

Control::Control(Form& form, const ControlDesign& design, QWidget* widget)
    : form_(form), kind_(design.kind), name_(QString::fromUtf8(design.name)), index_(design.index),
      widget_(widget) {
    // The property leads from a widget back to its control. It holds a Control pointer turned into
    // void*, so a reader has to cast it back to Control*, not straight to a derived class.
    if (widget_) {
        widget_->setObjectName(fullName());
        widget_->setProperty("plat.control", QVariant::fromValue(static_cast<void*>(this)));
    }
}

Control::~Control() = default;

QString Control::fullName() const {
    return index_ < 0 ? name_ : QStringLiteral("%1(%2)").arg(name_).arg(index_);
}

void Control::applyDesign(const ControlDesign& design) {
    // A Line gets no geometry here; the other kinds take all four values, where a negative width
    // or height keeps the present one.
    if (design.kind != Kind::Line)
        move(design.left, design.top, design.width, design.height);
    // The colours, the bold and italic flags, the font name and the font size are optional in the
    // design; one left out keeps what the widget already has.
    if (design.foreColor)
        setForeColor(*design.foreColor);
    if (design.backColor)
        setBackColor(*design.backColor);
    if (*design.fontName)
        setFontName(QString::fromUtf8(design.fontName));
    if (design.fontSize > 0)
        setFontSize(design.fontSize);
    if (design.fontBold)
        setFontBold(*design.fontBold);
    if (design.fontItalic)
        setFontItalic(*design.fontItalic);
    tabIndex_ = design.tabIndex;
    tag_ = QString::fromUtf8(design.tag);
    setEnabled(design.enabled);
    setVisible(design.visible);
}

// --- geometry

double Control::left() const {
    // Answered from the stored twips, not from the widget: its whole pixels would not convert back
    // to the exact value that was set.
    return left_;
}
double Control::top() const {
    return top_;
}
double Control::width() const {
    return width_;
}
double Control::height() const {
    return height_;
}
void Control::setLeft(double v) {
    move(v, top_);
}
void Control::setTop(double v) {
    move(left_, v);
}
void Control::setWidth(double v) {
    move(left_, top_, v, height_);
}
void Control::setHeight(double v) {
    move(left_, top_, width_, v);
}

void Control::move(double l, double t, double w, double h) {
    left_ = l;
    top_ = t;
    // A negative size means "keep", which is how setLeft and setTop move a control without
    // resizing it. It also means that setWidth(-10) leaves the width as it was.
    if (w >= 0)
        width_ = w;
    if (h >= 0)
        height_ = h;
    // These kinds still store their position, so it reads back as set, but no widget is moved for
    // them.
    if (widget_ && kind_ != Kind::Menu && kind_ != Kind::Timer && kind_ != Kind::CommonDialog)
        widget_->setGeometry(toPixels(left_), toPixels(top_), std::max(0, toPixels(width_)),
                             std::max(0, toPixels(height_)));
}

// --- state

bool Control::visible() const {
    return visible_;
}

void Control::setVisible(bool on) {
    visible_ = on;
    if (!widget_ || kind_ == Kind::Timer || kind_ == Kind::CommonDialog)
        return;
    widget_->setVisible(on);
    // Checked after hiding, because Qt may itself move the focus while a widget is being hidden;
    // the form is told only if this control is still its active one.
    if (!on && form_.activeControl() == this)
        form_.focusChanged(nullptr);
}

bool Control::enabled() const {
    // During a wait the widget is forced off by setWaiting, so its attribute says nothing about
    // what code wants; the answer comes from the stored wish and the rule.
    if (waiting_) // as code set it
        return wantEnabled_ && (!enabledRule_ || enabledRule_());
    // WA_ForceDisabled marks a widget that was itself switched off, whereas isEnabled() is also
    // false inside a disabled container. A button in a disabled frame thus still reports enabled
    // here.
    return !widget_ || !widget_->testAttribute(Qt::WA_ForceDisabled);
}

namespace {
// The old platform greys only a control that is itself disabled; the controls inside a
// disabled frame keep their look. Qt draws both with the disabled colours, so those stay
// the normal ones unless the control itself is switched off.
void setDisabledLook(QWidget* w, bool greyed) {
    QPalette p = w->palette();
    // The normal look is a copy of the Active colours taken now, so it has to be made again
    // whenever the text colour changes, as setForeColor does.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role,
                   greyed ? QColor(128, 128, 128) : p.color(QPalette::Active, role));
    w->setPalette(p);
}
} // namespace

void Control::setEnabled(bool on) {
    // The wish is stored before the rule is asked, and the rule does not alter it. With a rule
    // giving false, setEnabled(true) leaves wantEnabled_ true and the widget off; once the rule
    // gives true, reapplyEnabled switches the widget on.
    wantEnabled_ = on;
    if (!widget_)
        return;
    if (waiting_) // shown so once the work is done
        return;
    const bool shown = on && (!enabledRule_ || enabledRule_());
    widget_->setEnabled(shown);
    setDisabledLook(widget_, !shown);
}

void Control::setWaiting(bool on) {
    // A control that is already off does not enter the wait, so waiting_ stays false and the later
    // setWaiting(false) returns here as well.
    if (!widget_ || on == waiting_ || (on && !widget_->isEnabled()))
        return;
    // Has to be read before waiting_ is cleared. Afterwards enabled() would look at
    // WA_ForceDisabled, which the wait itself has set, and the control would stay off.
    const bool off = !enabled(); // as code set it meanwhile
    waiting_ = on;
    // Not QWidget::setEnabled, which moves the focus off the control at once and so runs the
    // focus handlers inside the work. Forced, so that a container switched on meanwhile leaves
    // it off.
    if (on) {
        widget_->setAttribute(Qt::WA_ForceDisabled);
        widget_->setAttribute(Qt::WA_Disabled);
    } else {
        widget_->setAttribute(Qt::WA_ForceDisabled, off);
        // WA_Disabled is the effective state and includes the container's, so it is cleared only
        // when neither code, the rule nor the parent keeps the control off.
        if (!off && (!widget_->parentWidget() || widget_->parentWidget()->isEnabled()))
            widget_->setAttribute(Qt::WA_Disabled, false);
    }
    setDisabledLook(widget_, !widget_->isEnabled());
    // Setting the attributes directly sends no EnabledChange event as QWidget::setEnabled does, so
    // the repaint is requested here.
    widget_->update();
}

void Control::holdEnabledTo(std::function<bool()> allowed) {
    // The rule is kept and asked again on later calls, so whatever it captures has to live as long
    // as the control or until another rule replaces it. An empty function lifts the hold.
    enabledRule_ = std::move(allowed);
    reapplyEnabled();
}

void Control::reapplyEnabled() {
    setEnabled(wantEnabled_);
}

void Control::reapplyHolds() {
    if (enabledRule_)
        reapplyEnabled();
}

void Control::setForeColor(OleColor c) {
    foreColor_ = c;
    if (!widget_)
        return;
    form_.keepOwnColours(widget_, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
    QPalette p = widget_->palette();
    const QColor q = toQColor(c);
    // Widget classes draw their text from different roles: labels from WindowText, edit fields
    // from Text, buttons from ButtonText. Setting all three lets one method serve them all.
    p.setColor(QPalette::WindowText, q);
    p.setColor(QPalette::Text, q);
    p.setColor(QPalette::ButtonText, q);
    widget_->setPalette(p);
    // setColor without a group changes the Disabled colours too, so a switched-off control would
    // lose its grey without this call.
    setDisabledLook(widget_, !enabled());
}

void Control::setBackColor(OleColor c) {
    backColor_ = c;
    if (!widget_)
        return;
    form_.keepOwnColours(widget_, {QPalette::Window, QPalette::Base, QPalette::Button});
    QPalette p = widget_->palette();
    const QColor q = toQColor(c);
    p.setColor(QPalette::Window, q);
    p.setColor(QPalette::Base, q);
    p.setColor(QPalette::Button, q);
    widget_->setPalette(p);
    // A child widget does not fill its background by default, so the new colour might not show
    // without this.
    widget_->setAutoFillBackground(true);
}

QFont Control::currentFont() const {
    return widget_ ? widget_->font() : QFont();
}

double Control::fontSize() const {
    return currentFont().pointSizeF();
}
bool Control::fontBold() const {
    return currentFont().bold();
}
bool Control::fontItalic() const {
    return currentFont().italic();
}
bool Control::fontUnderline() const {
    return currentFont().underline();
}

void Control::setFontName(const QString& family) {
    // No name (a setting never written) keeps the font; Qt would take any font for it.
    if (family.trimmed().isEmpty())
        return;
    // The name is kept even when Qt draws with a substitute, so FontName reads back as given.
    fontName_ = family;
    if (!widget_)
        return;
    QFont f = widget_->font();
    f.setFamilies({family});
    widget_->setFont(f);
}

void Control::setFontSize(double points) {
    // Unlike the name, the size has no field of its own: without a widget it is not remembered.
    // The same holds for bold, italic and underline.
    if (!widget_ || points <= 0)
        return;
    QFont f = widget_->font();
    f.setPointSizeF(points);
    widget_->setFont(f);
}

void Control::setFontBold(bool on) {
    if (!widget_)
        return;
    QFont f = widget_->font();
    f.setBold(on);
    widget_->setFont(f);
}

void Control::setFontItalic(bool on) {
    if (!widget_)
        return;
    QFont f = widget_->font();
    f.setItalic(on);
    widget_->setFont(f);
}

void Control::setFontUnderline(bool on) {
    if (!widget_)
        return;
    QFont f = widget_->font();
    f.setUnderline(on);
    widget_->setFont(f);
}

void Control::setTabIndex(int i) {
    tabIndex_ = i;
}

QString Control::toolTipText() const {
    return widget_ ? widget_->toolTip() : QString();
}

void Control::setToolTipText(const QString& t) {
    if (widget_)
        widget_->setToolTip(t);
}

void Control::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    if (!widget_)
        return;
    // Pointer 0 removes the widget's own cursor, so that of its parent shows through again.
    if (pointer == 0)
        widget_->unsetCursor();
    else
        widget_->setCursor(cursorFor(pointer));
}

bool Control::setFocus() {
    if (!focusable(kind_) || !visible_ || !enabled() || !widget_)
        return false;
    // The form is told before Qt moves the focus, so its bookkeeping is already up to date when
    // the widget receives it.
    form_.focusChanged(this);
    // A GotFocus handler that handed the focus on has the last word.
    if (form_.activeControl() == this)
        widget_->setFocus(Qt::OtherFocusReason);
    // True means that the control was able to take the focus, even if a handler has passed it on
    // since.
    return true;
}

bool Control::hasFocus() const {
    return form_.activeControl() == this;
}

namespace {

// A window just shown is on screen only once the window system has exposed it: what is
// painted before is lost, so a long loop that refreshes a notice it has just shown, and
// never yields, would leave it blank throughout. Window events only, and not for long;
// without a screen (the offscreen platform) nothing can stay blank, so nothing waits.
void waitUntilExposed(QWidget* w) {
    QWindow* handle = w ? w->windowHandle() : nullptr;
    if (!handle || !w->isVisible() || handle->isExposed())
        return;
    static const bool screenless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (screenless)
        return;
    QElapsedTimer waited;
    waited.start();
    while (!handle->isExposed() && waited.elapsed() < 500) {
        // User input is left in the queue for later, not dropped, so no click or key is handled in
        // the middle of a refresh.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        // processEvents returns early when nothing is pending; the short sleep keeps the loop from
        // spinning until the window appears.
        if (!handle->isExposed())
            QThread::msleep(2);
    }
}

} // namespace

void Control::refresh() {
    if (!widget_)
        return;
    waitUntilExposed(widget_->window());
    // Painted now, but at most once a frame: a loop that shows its progress on every row
    // would spend its time painting what no screen can show. A refresh within the frame
    // paints with the next paint.
    constexpr qint64 kFrameMs = 16;
    // One clock serves all controls, while the time of the last paint is kept per widget. With a
    // paint at 100 ms, a refresh at 110 is 10 ms later and only queues an update; one at 117 is 17
    // ms later and paints at once. The queued one leaves the stamp alone, so a steady stream of
    // calls still paints.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed();
    const QVariant last = widget_->property("refreshedAt");
    if (last.isValid() && now - last.toLongLong() < kFrameMs) {
        widget_->update();
        return;
    }
    widget_->setProperty("refreshedAt", now);
    widget_->repaint();
}

void Control::zOrder(int position) {
    if (!widget_)
        return;
    // Each control moves within its own layer: the drawn ones stay below the others.
    if (position == 0)
        widget_->raise();
    else
        widget_->lower();
    QWidget* windowed = lowestWindowed(widget_);
    // Two cases cross the layers and are put right here. A drawn control raised to the top goes
    // back under the lowest windowed sibling, and a windowed control sent to the bottom is lifted
    // to just under that sibling, above the drawn ones. The other two moves already end in the
    // right layer.
    if (windowed && drawnOnContainer(kind_) == (position == 0))
        widget_->stackUnder(windowed);
}

void Control::keepLayer() {
    // Qt puts a new child on top of its siblings, so a label made after a button would otherwise
    // cover it.
    if (!widget_ || !drawnOnContainer(kind_))
        return;
    if (QWidget* windowed = lowestWindowed(widget_))
        widget_->stackUnder(windowed);
}

// --- events

void Control::raiseImpl(const char* event, const std::function<void()>& call) {
    // Builds the handler's name, such as "feld(5)_Click". The text is a temporary that lives only
    // until this call returns, so the pointer must not be kept.
    form_.raiseImpl(QStringLiteral("%1_%2").arg(fullName(), QLatin1String(event)).toUtf8().constData(), call);
}

void Control::noteFocus(bool in) {
    if (in)
        raise("GotFocus", onGotFocus);
    else
        raise("LostFocus", onLostFocus);
}

void Control::dispatchKeyDown(int& keyCode, int shift) {
    // keyCode travels by reference through raise, so a handler that sets it to 0 changes the
    // caller's variable. The same goes for KeyUp and for keyAscii in KeyPress.
    raise("KeyDown", onKeyDown, keyCode, shift);
}
void Control::dispatchKeyUp(int& keyCode, int shift) {
    raise("KeyUp", onKeyUp, keyCode, shift);
}
void Control::dispatchKeyPress(int& keyAscii) {
    raise("KeyPress", onKeyPress, keyAscii);
}

void Control::dispatchMouse(int what, int button, int shift, double x, double y) {
    switch (what) {
    case 0:
        raise("MouseDown", onMouseDown, button, shift, x, y);
        break;
    case 1:
        raise("MouseUp", onMouseUp, button, shift, x, y);
        break;
    default:
        raise("MouseMove", onMouseMove, button, shift, x, y);
        break;
    }
}

bool Control::defaultKeyPress(int) {
    // The base uses no key; false tells the caller so. Classes with key behaviour of their own
    // override this and defaultKeyDown.
    return false;
}
bool Control::defaultKeyDown(int, int) {
    return false;
}

// --- automation

void Control::click() {
    raise("Click", onClick);
}
void Control::dblClick() {
    raise("DblClick", onDblClick);
}

void Control::keyDown(int keyCode, int shift) {
    form_.routeKeyDown(this, keyCode, shift);
}
void Control::keyUp(int keyCode, int shift) {
    form_.routeKeyUp(this, keyCode, shift);
}
void Control::keyPress(int keyAscii) {
    form_.routeKeyPress(this, keyAscii);
}

void Control::pressKey(int keyCode, int shift) {
    keyDown(keyCode, shift);
    // A code of 0 means that the key gives no character, as with a key that only moves the cursor,
    // so KeyPress is left out.
    if (int ascii = asciiForKey(keyCode, shift))
        keyPress(ascii);
    keyUp(keyCode, shift);
}

void Control::type(const QString& text) {
    for (QChar c : text) {
        int shift = 0;
        const int code = keyCodeForChar(c, &shift);
        // A character without a key code gets a KeyPress alone, with no KeyDown or KeyUp around
        // it.
        if (code)
            keyDown(code, shift);
        // A line feed (10) is sent as 13, the character of the Return key. Other characters go in
        // as their UTF-16 unit, so one outside the basic plane arrives as two key presses.
        keyPress(c == QLatin1Char('\n') ? 13 : c.unicode());
        if (code)
            keyUp(code, shift);
    }
}

void Control::mouseDown(int b, int s, double x, double y) {
    // Unlike the simulated keys, mouse actions go straight to this control's handlers without
    // passing the form's routing; they raise no Click and move no focus.
    dispatchMouse(0, b, s, x, y);
}
void Control::mouseUp(int b, int s, double x, double y) {
    dispatchMouse(1, b, s, x, y);
}
void Control::mouseMove(int b, int s, double x, double y) {
    dispatchMouse(2, b, s, x, y);
}

QVariant Control::get(const QString& p, int) const {
    if (is(p, "Name"))
        return name_;
    if (is(p, "Index"))
        return index_;
    if (is(p, "Left"))
        return left();
    if (is(p, "Top"))
        return top();
    if (is(p, "Width"))
        return width();
    if (is(p, "Height"))
        return height();
    if (is(p, "Visible"))
        return visible();
    if (is(p, "Enabled"))
        return enabled();
    if (is(p, "ForeColor"))
        return foreColor_;
    if (is(p, "BackColor"))
        return backColor_;
    // Until a name has been set, the family of the font in use is reported.
    if (is(p, "FontName"))
        return fontName_.isEmpty() ? currentFont().family() : fontName_;
    if (is(p, "FontSize"))
        return fontSize();
    if (is(p, "FontBold"))
        return fontBold();
    if (is(p, "FontItalic"))
        return fontItalic();
    if (is(p, "FontUnderline"))
        return fontUnderline();
    if (is(p, "TabIndex"))
        return tabIndex_;
    if (is(p, "TabStop"))
        return tabStop_;
    if (is(p, "Tag"))
        return tag_;
    if (is(p, "ToolTipText"))
        return toolTipText();
    if (is(p, "MousePointer"))
        return mousePointer_;
    return {};
}

bool Control::set(const QString& p, const QVariant& v, int) {
    bool ok = true;
    // Numeric conversions report through ok, so text that is no number makes the whole call answer
    // false. toBool and toString do not touch ok, so those properties answer true.
    auto num = [&] { return v.toDouble(&ok); };
    if (is(p, "Left"))
        setLeft(num());
    else if (is(p, "Top"))
        setTop(num());
    else if (is(p, "Width"))
        setWidth(num());
    else if (is(p, "Height"))
        setHeight(num());
    else if (is(p, "Visible"))
        setVisible(v.toBool());
    else if (is(p, "Enabled"))
        setEnabled(v.toBool());
    else if (is(p, "ForeColor"))
        setForeColor(v.toLongLong(&ok));
    else if (is(p, "BackColor"))
        setBackColor(v.toLongLong(&ok));
    else if (is(p, "FontName"))
        setFontName(v.toString());
    else if (is(p, "FontSize"))
        setFontSize(num());
    else if (is(p, "FontBold"))
        setFontBold(v.toBool());
    else if (is(p, "FontItalic"))
        setFontItalic(v.toBool());
    else if (is(p, "FontUnderline"))
        setFontUnderline(v.toBool());
    else if (is(p, "TabIndex"))
        setTabIndex(v.toInt(&ok));
    else if (is(p, "TabStop"))
        setTabStop(v.toBool());
    else if (is(p, "Tag"))
        setTag(v.toString());
    else if (is(p, "ToolTipText"))
        setToolTipText(v.toString());
    else if (is(p, "MousePointer"))
        setMousePointer(v.toInt(&ok));
    else
        return false;
    // Name and Index have no branch above, which makes them read-only: writing them ends in the
    // false of the last else.
    return ok;
}

} // namespace plat::forms
