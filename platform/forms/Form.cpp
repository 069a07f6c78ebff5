/*
 * Runs a window of the old forms model on a Qt widget: it builds the controls from design records,
 * keeps the outer size in twips and turns Qt input into the events the handlers take. create makes
 * and registers a control, and its container must exist before it. From then on eventFilter sees
 * the control's input first, raises the events and hands what is left to the control's widgets.
 * Input that no control took reaches the window's own event methods. Handlers run through the
 * Application and may hide or unload the window, so show tests its state again after raising
 * events.
 */
#include "platform/forms/Form.h"

#include "platform/forms/Application.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DirListBox.h"
#include "platform/forms/DriveListBox.h"
#include "platform/forms/FileListBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Image.h"
#include "platform/forms/InputMap.h"
#include "platform/forms/KeyState.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/PropertyName.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/Shape.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/print/ImageSurface.h"
#include "platform/system/UserAction.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace plat::forms {

namespace {

// What the old window system drew around a window's client area at 96 dpi, by border
// style (none, fixed single, sizable, fixed dialog, fixed tool window, sizable tool
// window): the frame on each side and the title bar. Width and Height include them.
struct FrameAllowance {
    // Pixels at the left, the right and the bottom; the top has them too, above the title bar.
    int side;
    // Added to the top margin only, and only when the window has a title bar.
    int title;
};
// Indexed by borderStyle_, which the constructor clamps to 0 to 5; a change in the number of
// entries needs the same change there.
constexpr FrameAllowance kFrames[] = {{0, 0}, {3, 19}, {4, 19}, {3, 19}, {3, 16}, {4, 16}};
// The menu bar lies inside the outer height, above the client area.
constexpr int kMenuBarPixels = 19;

// The inner area of a window: holds the controls and shows what was drawn on the window.
class FormClient : public QWidget {
public:
    FormClient(Form* form) : QWidget(form), form_(form) { setObjectName(QStringLiteral("client")); }
    // The surface's picture as last taken over by refresh or by the surface's change callback.
    // Null until something was drawn, and then only the background shows.
    QImage drawing;

protected:
    // The painter ends with its block, before Paint is raised, so the handler never runs while a
    // painter is still open on this widget.
    void paintEvent(QPaintEvent*) override {
        if (!drawing.isNull()) {
            QPainter p(this);
            p.drawImage(0, 0, drawing);
        }
        form_->raise("Paint", form_->onPaint);
    }

private:
    Form* form_;
};

// Set while a control's own widgets take a key or mouse event the runtime has raised
// already: the panel or window it climbs to afterwards must not raise it again.
bool g_handingOn = false;

// The events that g_handingOn holds back in eventFilter. FocusIn is not among them, so a focus
// change that happens while a key or press is handed on still reaches focusChanged.
bool isInput(QEvent::Type t) {
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::MouseButtonPress ||
           t == QEvent::MouseButtonRelease || t == QEvent::MouseMove || t == QEvent::MouseButtonDblClick;
}

// The control's widgets handle what its handlers left; the event ends with this control.
bool handOn(QObject* watched, QEvent* event) {
    // The former value is put back instead of false, so a nested call does not end the marking of
    // the outer one.
    const bool before = g_handingOn;
    g_handingOn = true;
    // The event meets eventFilter a second time here. The filter lets it pass because g_handingOn
    // is set, and the widget handles it as usual.
    QCoreApplication::sendEvent(watched, event);
    g_handingOn = before;
    // Acceptance and the result true belong together: the widget has had the event, so Qt must
    // neither deliver it again nor offer it to the parents.
    event->accept();
    return true;
}

// The last press, release or double click a control raised. Qt hands a click the widget
// leaves on to its parents as a copy with the same time and place; the panel or window
// it reaches must not raise it again, while the widgets above still see it (a list's row
// choice needs its press).
struct RaisedClick {
    // Type, time and place must all agree. A press and its release at the same spot differ in
    // type, and two clicks at the same spot differ in time, so neither hides the other.
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
    QPointF global;
} g_raisedClick;

bool raisedAlready(const QMouseEvent* e) {
    return g_raisedClick.type == e->type() && g_raisedClick.timestamp == e->timestamp() &&
           g_raisedClick.global == e->globalPosition();
}

void noteRaised(const QMouseEvent* e) {
    g_raisedClick = {e->type(), e->timestamp(), e->globalPosition()};
}

// The control or window whose double click was raised last: the release that ends a double
// click raises MouseUp but no second Click.
const void* g_doubleClicked = nullptr;

// Where the mouse is in the control's own widget, when one of its inner widgets took it.
QPointF pointIn(const Control* c, QObject* watched, const QMouseEvent* e) {
    // The position counts from the widget that took the event. For a viewport lying 2 pixels
    // inside its list, a click at (10, 5) becomes (12, 7), which is what the control's handlers
    // expect.
    QPointF p = e->position();
    if (auto* w = qobject_cast<QWidget*>(watched); w && w != c->widget() && c->widget())
        p = w->mapTo(c->widget(), p.toPoint());
    return p;
}

// A disabled control (or one inside a disabled container) takes no presses: it raises no
// MouseDown, MouseUp, Click or DblClick, and the press goes on to what lies below it. Moves
// still give their hints.
bool pressesDisabled(const Control* c) {
    return !c->widget()->isEnabled();
}

// Buttons and check boxes know no double click: the second press is one more click.
bool clicksTwice(Kind k) {
    return k == Kind::CommandButton || k == Kind::Command3D || k == Kind::CheckBox || k == Kind::Check3D;
}

// Moves without a button reach a widget only when it tracks the mouse: every control does,
// so every hint works.
void trackMouse(QWidget* w) {
    // Qt does not pass mouse tracking on to child widgets, so each one is switched on. Children
    // made after this call are not covered.
    w->setMouseTracking(true);
    for (QWidget* child : w->findChildren<QWidget*>())
        child->setMouseTracking(true);
}

Control* controlOf(QObject* o) {
    // Looks at the object and its direct parent only, so an inner widget without the property is
    // still found through the widget that holds it.
    for (int i = 0; o && i < 2; ++i, o = o->parent()) {
        QVariant v = o->property("plat.control");
        if (v.isValid())
            return static_cast<Control*>(v.value<void*>());
    }
    return nullptr;
}

QString key(const QString& name, int index) {
    // Lower case makes the lookup independent of case: "Feld" with index 5 gives "feld(5)", and
    // with a negative index "feld". All access to byName_ has to build its key here.
    return index < 0 ? name.toLower() : QStringLiteral("%1(%2)").arg(name.toLower()).arg(index);
}

// "feld(5)" -> ("feld", 5); "feld" -> ("feld", -1).
std::pair<QString, int> splitElement(const QString& text) {
    const QString t = text.trimmed();
    const int open = t.indexOf(QLatin1Char('('));
    // A bracket at the very start is no element, since a name must precede it. "Feld( 5 )" gives
    // ("Feld", 5), while "feld(x)" has no number inside and stays a plain name with index -1.
    if (open > 0 && t.endsWith(QLatin1Char(')'))) {
        bool ok = false;
        const int i = t.mid(open + 1, t.size() - open - 2).trimmed().toInt(&ok);
        if (ok)
            return {t.left(open).trimmed(), i};
    }
    return {t, -1};
}

} // namespace

// The order counts: client_, borderStyle_ and titleBar_ must be set before move, which computes
// the frame and lays out the client area. The controls come after that, because client_ is the
// parent of those without a container.
Form::Form(const FormDesign& design, std::span<const ControlDesign> controls) : QWidget(nullptr) {
    app_ = &Application::current();
    name_ = QString::fromUtf8(design.name);
    setObjectName(name_);
    client_ = new FormClient(this);
    setMouseTracking(true);
    client_->setMouseTracking(true);
    // Keeps the style a valid index into kFrames.
    borderStyle_ = std::clamp(design.borderStyle, 0, 5);
    // A window without caption text and without window buttons has no title bar.
    titleBar_ = borderStyle_ != 0 && (*design.caption || design.controlBox ||
                                      (borderStyle_ == 2 && (design.minButton || design.maxButton)));
    // A fixed dialog (style 3) with a control box gets a title, a system menu and a close button.
    // The minimize and maximize buttons are added for style 2 only.
    Qt::WindowFlags flags = Qt::Window;
    if (design.borderStyle == 0)
        flags |= Qt::FramelessWindowHint;
    else if (!titleBar_)
        flags |= Qt::CustomizeWindowHint; // a frame without a title bar
    else {
        flags |= Qt::WindowTitleHint;
        if (design.controlBox)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (design.minButton && design.borderStyle == 2)
            flags |= Qt::WindowMinimizeButtonHint;
        if (design.maxButton && design.borderStyle == 2)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    setCaption(QString::fromUtf8(design.caption));
    if (design.backColor)
        setBackColor(*design.backColor);
    else
        setBackColor(vbButtonFace);
    foreColor_ = design.foreColor.value_or(vbButtonText);
    if (*design.fontName)
        setFontName(QString::fromUtf8(design.fontName));
    if (design.fontSize > 0)
        setFontSize(design.fontSize);
    if (design.fontBold)
        setFontBold(*design.fontBold);
    keyPreview_ = design.keyPreview;
    if (*design.icon) {
        const QImage icon = LoadPicture(QString::fromUtf8(design.icon));
        if (!icon.isNull())
            setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    // The design holds the client area; the window is that plus its frame, title bar and
    // (once the controls have made one) menu bar.
    const QMargins frame = frameMargins();
    // A sizable window with a title bar grows by 8 pixels in width (4 + 4) and 27 in height (23
    // above, 4 below).
    move(design.left, design.top, design.width + toTwips(frame.left() + frame.right()),
         design.height + toTwips(frame.top() + frame.bottom()));
    // The records are kept because loadElement later looks up the one a new array element is made
    // from.
    designs_.assign(controls.begin(), controls.end());
    for (const ControlDesign& s : designs_)
        create(s);
    if (menuBar_) {
        // The bar takes its height from the client area, so the window grows by as much and the
        // client keeps its designed height. height_ is written directly, which raises no Resize.
        height_ += toTwips(kMenuBarPixels);
        applyGeometry();
    }
    if (design.windowState != vbNormal)
        setWindowState(design.windowState);
}

Form::~Form() {
    // A modal show still waiting on this window has to end its loop.
    for (QEventLoop* loop : modalLoops_)
        loop->quit();
    // Controls hold no widget memory; the widgets go with this QWidget, after they were
    // cut off from the controls that are deleted first.
    active_ = nullptr;
    // All controls are detached before the first one is deleted, so no late event or signal of a
    // widget can reach a control that is gone.
    for (const auto& c : controls_)
        detach(c.get());
    controls_.clear();
}

// The counterpart of addControl: it removes the event filters from the widget and its inner
// widgets and cuts their signals. A control without a widget has nothing to undo.
void Form::detach(Control* c) {
    QWidget* w = c->widget();
    if (!w)
        return;
    w->removeEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        area->viewport()->removeEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        combo->lineEdit()->removeEventFilter(this);
        // Cuts every connection from the line edit, including those Qt's combo box made itself, so
        // the widget is only fit to be deleted afterwards.
        QObject::disconnect(combo->lineEdit(), nullptr, nullptr, nullptr);
    }
    QObject::disconnect(w, nullptr, nullptr, nullptr);
    w->setProperty("plat.control", QVariant());
}

// --- controls

Control* Form::create(const ControlDesign& design) {
    // The container is looked up among the controls made so far. A name not found gives null, and
    // the control then lies directly on the client area.
    Control* containerCtl = *design.container ? control(QString::fromUtf8(design.container)) : nullptr;
    // A menu gets the client area as its parent even when it has a container; that container is
    // used further down, as the menu it belongs to.
    QWidget* parent = design.kind == Kind::Menu ? client_ : widgetFor(containerCtl);
    std::unique_ptr<Control> c;
    switch (design.kind) {
    case Kind::Label:
        c = std::make_unique<Label>(*this, design, parent);
        break;
    case Kind::TextBox:
        c = std::make_unique<TextBox>(*this, design, parent);
        break;
    case Kind::MaskEdBox:
        c = std::make_unique<MaskEdBox>(*this, design, parent);
        break;
    case Kind::CommandButton:
    case Kind::Command3D:
        c = std::make_unique<CommandButton>(*this, design, parent);
        break;
    case Kind::CheckBox:
    case Kind::Check3D:
        c = std::make_unique<CheckBox>(*this, design, parent);
        break;
    case Kind::OptionButton:
    case Kind::Option3D:
        c = std::make_unique<OptionButton>(*this, design, parent);
        break;
    case Kind::Ribbon:
        c = std::make_unique<RibbonButton>(*this, design, parent);
        break;
    case Kind::Frame:
    case Kind::Frame3D:
    case Kind::Panel3D:
        c = std::make_unique<Frame>(*this, design, parent);
        break;
    case Kind::ListBox:
        c = std::make_unique<ListBox>(*this, design, parent);
        break;
    case Kind::ComboBox:
        c = std::make_unique<ComboBox>(*this, design, parent);
        break;
    case Kind::Image:
        c = std::make_unique<Image>(*this, design, parent);
        break;
    case Kind::PictureBox:
        c = std::make_unique<PictureBox>(*this, design, parent);
        break;
    case Kind::Timer:
        c = std::make_unique<Timer>(*this, design, parent);
        break;
    case Kind::Line:
        c = std::make_unique<Line>(*this, design, parent);
        break;
    case Kind::Shape:
        c = std::make_unique<Shape>(*this, design, parent);
        break;
    case Kind::HScrollBar:
    case Kind::VScrollBar:
        c = std::make_unique<ScrollBar>(*this, design, parent);
        break;
    case Kind::Menu:
        c = std::make_unique<Menu>(*this, design, parent);
        break;
    case Kind::Grid:
        c = std::make_unique<Grid>(*this, design, parent);
        break;
    case Kind::DBGrid:
        c = std::make_unique<DataGrid>(*this, design, parent);
        break;
    case Kind::RichTextBox:
        c = std::make_unique<RichTextBox>(*this, design, parent);
        break;
    case Kind::DriveListBox:
        c = std::make_unique<DriveListBox>(*this, design, parent);
        break;
    case Kind::DirListBox:
        c = std::make_unique<DirListBox>(*this, design, parent);
        break;
    case Kind::FileListBox:
        c = std::make_unique<FileListBox>(*this, design, parent);
        break;
    case Kind::CommonDialog:
        c = std::make_unique<CommonDialog>(*this, design, parent);
        break;
    case Kind::Data:
        c = std::make_unique<DataControl>(*this, design, parent);
        break;
    case Kind::KeyState:
        c = std::make_unique<KeyState>(*this, design, parent);
        break;
    }
    // addControl takes over the ownership but does not move the object, so raw stays valid. The
    // control is registered before its design is applied, and can be found by name from then on.
    Control* raw = c.get();
    raw->setContainer(containerCtl);
    addControl(std::move(c));
    raw->keepLayer();
    raw->applyDesign(design);
    if (design.tabIndex < 0)
        raw->setTabIndex(int(controls_.size()) - 1); // undesigned: the order of creation
    // A container that is no menu, or none at all, arrives at attach as null.
    if (design.kind == Kind::Menu)
        static_cast<Menu*>(raw)->attach(dynamic_cast<Menu*>(containerCtl));
    // Last, so that an extra value wins over what the design record set for the same property.
    applyExtra(*raw, design.extra);
    return raw;
}

void Form::addControl(std::unique_ptr<Control> c) {
    // Qt delivers the mouse events of a scroll area to its viewport and the keys of an editable
    // combo box to its line edit. These inner widgets therefore need the filter and the
    // plat.control property as well. The control's widget must carry the property already, since
    // its value is copied from there.
    if (QWidget* w = c->widget()) {
        w->installEventFilter(this);
        trackMouse(w);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            area->viewport()->installEventFilter(this);
            area->viewport()->setProperty("plat.control", w->property("plat.control"));
        }
        // An editable combo box types into its own line edit.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
            combo->lineEdit()->installEventFilter(this);
            combo->lineEdit()->setProperty("plat.control", w->property("plat.control"));
        }
    }
    // byName_ only points to the control; controls_ owns it. Whoever removes a control must take
    // it out of both.
    byName_[key(c->name(), c->index())] = c.get();
    controls_.push_back(std::move(c));
}

// Reads "Name=value" pairs divided by semicolons. The first equals sign divides, so
// "Cols=3;Tag=a=b" sets Cols to "3" and Tag to "a=b". Names are trimmed but values are not, and a
// value cannot contain a semicolon. An item that fails is reported and the next one is still
// applied.
void Form::applyExtra(Control& c, const char* extra) {
    const QString text = QString::fromUtf8(extra);
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq <= 0 || !c.set(item.left(eq).trimmed(), item.mid(eq + 1)))
            app_->reportError(name_, QStringLiteral("%1: cannot set %2").arg(c.fullName(), item));
    }
}

Control* Form::control(const QString& nameOrElement, int index) const {
    // With an index given, the name is taken as it stands; without one it may carry its own, as in
    // "feld(5)". Plain "feld" finds only a control without an index, never an element of an array.
    auto [name, i] = index >= 0 ? std::pair<QString, int>{nameOrElement, index} : splitElement(nameOrElement);
    auto it = byName_.find(key(name, i));
    return it == byName_.end() ? nullptr : it->second;
}

// A copy of the list, so a caller can run handlers that load or unload elements without upsetting
// its loop. The pointers remain owned by the form.
std::vector<Control*> Form::controls() const {
    std::vector<Control*> out;
    for (const auto& c : controls_)
        out.push_back(c.get());
    return out;
}

std::vector<int> Form::arrayIndexes(const QString& name) const {
    std::vector<int> out;
    for (const auto& c : controls_)
        if (c->index() >= 0 && c->name().compare(name, Qt::CaseInsensitive) == 0)
            out.push_back(c->index());
    std::sort(out.begin(), out.end());
    return out;
}

// Adds an element to an existing control array. It refuses a negative index, one already in use
// and a name of which no element exists.
bool Form::loadElement(const QString& name, int index) {
    if (index < 0 || control(name, index))
        return false;
    std::vector<int> have = arrayIndexes(name);
    if (have.empty())
        return false;
    // The element with the lowest index is the model, and it needs a record in designs_; without
    // one nothing is loaded.
    Control* model = control(name, have.front());
    const ControlDesign* design = nullptr;
    for (const ControlDesign& s : designs_)
        if (QString::fromUtf8(s.name).compare(name, Qt::CaseInsensitive) == 0 && s.index == have.front())
            design = &s;
    if (!design)
        return false;
    ControlDesign copy = *design;
    copy.index = index;
    copy.visible = false; // a loaded element starts hidden, as the old Load did
    // Place and size come from the model as it is now, since the program may have moved it; the
    // other values come from the design.
    copy.left = model->left();
    copy.top = model->top();
    copy.width = model->width();
    copy.height = model->height();
    Control* c = create(copy);
    // Only elements noted here can be unloaded again; designed ones stay as long as the window.
    loadedElements_.push_back(c);
    return true;
}

// Takes the element out of every list that points to it before its widget is cut off. An unknown
// element and a designed one are both refused.
bool Form::unloadElement(const QString& name, int index) {
    Control* c = control(name, index);
    auto it = std::find(loadedElements_.begin(), loadedElements_.end(), c);
    if (!c || it == loadedElements_.end())
        return false;
    loadedElements_.erase(it);
    if (active_ == c)
        active_ = nullptr;
    byName_.erase(key(c->name(), c->index()));
    auto owned =
        std::find_if(controls_.begin(), controls_.end(), [c](const auto& p) { return p.get() == c; });
    // Ownership leaves the list before the entry is erased; otherwise erase would delete the
    // control while it is still needed below.
    std::unique_ptr<Control> doomed = std::move(*owned);
    controls_.erase(owned);
    detach(doomed.get());
    if (QWidget* w = doomed->widget()) {
        // Hidden at once but deleted later, from the event loop, because the widget may be in the
        // middle of delivering the very event that led here.
        w->hide();
        w->deleteLater();
    }
    // A handler of the element may be running: the control goes when no handler runs.
    if (app_->handlerDepth() > 0)
        retired_.push_back(std::move(doomed));
    return true;
}

// Null, or a container that has no widget of its own, leads to the client area.
QWidget* Form::widgetFor(Control* container) const {
    if (container && container->widget())
        return container->widget();
    return client_;
}

// Only direct children count; null asks for the controls that lie on the window itself.
std::vector<Control*> Form::controlsIn(Control* container) const {
    std::vector<Control*> out;
    for (const auto& c : controls_)
        if (c->container() == container)
            out.push_back(c.get());
    return out;
}

// Must run before the parent's palette changes. Qt hands palette colours down to children that
// have none of their own, so each control below the parent first gets its present colour written
// in as its own.
void Form::keepOwnColours(const QWidget* parent, std::initializer_list<QPalette::ColorRole> roles) {
    for (const auto& c : controls_) {
        QWidget* w = c->widget();
        if (!w || w == parent || !parent->isAncestorOf(w))
            continue;
        QPalette p = w->palette();
        bool pinned = false;
        for (const auto role : roles)
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                if (!p.isBrushSet(group, role)) {
                    // This looks like no change, but setting the brush marks it as the control's
                    // own, and it is no longer inherited.
                    p.setBrush(group, role, p.brush(group, role));
                    pinned = true;
                }
        if (pinned)
            w->setPalette(p);
    }
}

QMenuBar* Form::ensureMenuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        // The bar must stay inside the window, because layoutClient reserves its space there.
        menuBar_->setNativeMenuBar(false);
        // Qt does not show a child added to a window that is visible already, so the bar is shown
        // explicitly.
        menuBar_->show();
        layoutClient();
    }
    return menuBar_;
}

QMargins Form::frameMargins() const {
    const FrameAllowance& f = kFrames[borderStyle_];
    const int title = titleBar_ ? f.title : 0;
    // In the order left, top, right, bottom: a sizable window with a title bar has 4, 23, 4, 4.
    return {f.side, f.side + title, f.side, f.side};
}

void Form::applyGeometry() {
    // QWidget:: is needed, since Form::move hides it and would lead back here.
    QWidget::move(toPixels(left_), toPixels(top_));
    const QMargins frame = frameMargins();
    // Qt's size excludes the frame, so it is taken off the outer size: 308 by 227 pixels with a
    // sizable border and title leave 300 by 200. At least one pixel remains each way.
    const QSize size(std::max(1, toPixels(width_) - frame.left() - frame.right()),
                     std::max(1, toPixels(height_) - frame.top() - frame.bottom()));
    // Fixed borders (single, dialog, fixed tool window) let only the program change the size.
    if (borderStyle_ == 1 || borderStyle_ == 3 || borderStyle_ == 4)
        setFixedSize(size);
    else
        QWidget::resize(size);
    // Called directly because Qt holds back the resize event of a hidden window until it is shown.
    // The surface comes after it, as it takes the client's new size.
    layoutClient();
    if (surface_)
        surface_->resize(client_->size());
}

void Form::layoutClient() {
    const int bar = menuBar_ ? kMenuBarPixels : 0;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, QWidget::width(), bar);
    client_->setGeometry(0, bar, QWidget::width(), std::max(0, QWidget::height() - bar));
}

// --- properties

void Form::setCaption(const QString& text) {
    caption_ = text;
    setWindowTitle(text);
}

double Form::left() const {
    return left_;
}
double Form::top() const {
    return top_;
}
double Form::width() const {
    return width_;
}
double Form::height() const {
    return height_;
}
void Form::setLeft(double v) {
    move(v, top_);
}
void Form::setTop(double v) {
    move(left_, v);
}
void Form::setWidth(double v) {
    move(left_, top_, v, height_);
}
void Form::setHeight(double v) {
    move(left_, top_, width_, v);
}

// A negative width or height keeps the present one. A pure move raises no Resize, and neither does
// a size equal to the old one.
void Form::move(double l, double t, double w, double h) {
    // Compared before the new values are stored.
    const bool sized = (w >= 0 && w != width_) || (h >= 0 && h != height_);
    left_ = l;
    top_ = t;
    if (w >= 0)
        width_ = w;
    if (h >= 0)
        height_ = h;
    // Applied before Resize is raised, so the handler finds the new client size.
    applyGeometry();
    if (sized && app_ && !unloaded_)
        raise("Resize", onResize);
}

void Form::fitToScreen() {
    // The comparison is made in whole pixels. Only edges that really moved are converted back,
    // since the way through pixels would round the others.
    const QRect outer(toPixels(left_), toPixels(top_), toPixels(width_), toPixels(height_));
    const QRect fit = Screen::fitted(outer);
    if (fit == outer)
        return;
    // What fits already keeps its twips.
    move(fit.left() == outer.left() ? left_ : toTwips(fit.left()),
         fit.top() == outer.top() ? top_ : toTwips(fit.top()),
         fit.width() == outer.width() ? -1 : toTwips(fit.width()),
         fit.height() == outer.height() ? -1 : toTwips(fit.height()));
}

// Measured on the client area itself, so the frame, title bar and menu bar are not in it.
double Form::scaleWidth() const {
    return toTwips(client_->width());
}
double Form::scaleHeight() const {
    return toTwips(client_->height());
}

void Form::setBackColor(OleColor c) {
    backColor_ = c;
    // Has to come before setPalette; afterwards the controls would already show the window's new
    // colour and that one would be pinned.
    keepOwnColours(this, {QPalette::Window});
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(c));
    setPalette(p);
    setAutoFillBackground(true);
    if (surface_)
        surface_->setBackColor(c);
}

void Form::setForeColor(OleColor c) {
    // Kept even without a surface; surface hands it on when it makes one.
    foreColor_ = c;
    if (surface_)
        surface_->setForeColor(c);
}

double Form::fontSize() const {
    return font().pointSizeF();
}
bool Form::fontBold() const {
    return font().bold();
}
bool Form::fontItalic() const {
    return font().italic();
}

void Form::setFontName(const QString& family) {
    // No name (a setting never written) keeps the font; Qt would take any font for it.
    if (family.trimmed().isEmpty())
        return;
    // The name is kept as written, because Qt may draw with another family, and reading FontName
    // has to return what was set.
    fontName_ = family;
    QFont f = font();
    f.setFamilies({family});
    setFont(f);
}

void Form::setFontSize(double points) {
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void Form::setFontBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void Form::setFontItalic(bool on) {
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}

int Form::windowState() const {
    const Qt::WindowStates s = QWidget::windowState();
    // Tested first, since a minimized window can carry the maximized flag as well.
    if (s & Qt::WindowMinimized)
        return vbMinimized;
    if (s & Qt::WindowMaximized)
        return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(int state) {
    Qt::WindowStates s = Qt::WindowNoState;
    if (state == vbMinimized)
        s = Qt::WindowMinimized;
    else if (state == vbMaximized)
        s = Qt::WindowMaximized;
    QWidget::setWindowState(s);
}

void Form::setMousePointer(int pointer) {
    mousePointer_ = pointer;
    if (pointer == 0)
        unsetCursor();
    else
        setCursor(cursorFor(pointer));
}

void Form::setShown(bool on) {
    if (on)
        show();
    else
        hide();
}

double Form::textWidth(const QString& text) const {
    return toTwips(QFontMetrics(font()).horizontalAdvance(text));
}

double Form::textHeight(const QString& text) const {
    // "a" and the empty text count as one line; one line break makes two.
    const int lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return toTwips(QFontMetrics(font()).height() * lines);
}

void Form::setAlwaysOnTop(bool on) {
    // Qt hides a visible window when its flags change, so it is shown again below. That goes past
    // Form::show and raises no events.
    const bool wasVisible = QWidget::isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible)
        QWidget::show();
}

// --- actions

void Form::show(int modal) {
    if (unloaded_)
        return;
    // True also when the window returns after hide, which clears shown_. Resize is then raised
    // again.
    const bool first = !shown_;
    const bool onScreen = QWidget::isVisible();
    shown_ = true;
    if (modal == vbModal)
        setWindowModality(Qt::ApplicationModal); // Qt takes it only before showing
    QWidget::show();
    if (onScreen) {
        // Shown already, perhaps behind another window: Show brings it to the front.
        QWidget::raise();
        QWidget::activateWindow();
    }
    if (first)
        raise("Resize", onResize);
    app_->noteActivated(this);
    if (first && !active_) {
        // The first control in tab order gets the focus, as when the window opened.
        std::vector<Control*> order = controls();
        // Stable, so controls with equal tab indexes keep the order they were made in. The first
        // tab stop that accepts the focus ends the search below.
        std::stable_sort(order.begin(), order.end(),
                         [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
        for (Control* c : order)
            if (c->tabStop() && c->setFocus())
                break;
    }
    // Handlers of the events above may have hidden or unloaded the window, and then there is
    // nothing to wait for.
    if (modal != vbModal || unloaded_ || !shown_)
        return;
    // The nested loop runs inside the handler boundary, so an unload during it only
    // hides the window; the object stays until the outermost handler returns.
    app_->runHandler(name_ + QStringLiteral("_ShowModal"), [this] {
        // When runModal returns true the window has been dealt with and no loop starts. Otherwise
        // the state is tested once more before waiting.
        if (app_->dialogs().runModal(*this))
            return;
        if (unloaded_ || !shown_)
            return;
        const plat::sys::UserAction::AskUser asking;
        QEventLoop loop;
        // The loop lives on the stack, so its address must leave the list before this block ends.
        // hide and the destructor use the list to end the wait.
        modalLoops_.push_back(&loop);
        loop.exec();
        modalLoops_.erase(std::find(modalLoops_.begin(), modalLoops_.end(), &loop));
    });
    if (!unloaded_)
        setWindowModality(Qt::NonModal);
}

void Form::hide() {
    // Cleared first, so that code woken by the steps below sees the window as hidden already.
    shown_ = false;
    QWidget::hide();
    // Lets a modal show return to its caller.
    endModal();
    app_->formHidden(this);
}

void Form::endModal() {
    // Only asks the loops to stop; each show removes its own entry once its loop has returned.
    for (QEventLoop* loop : modalLoops_)
        loop->quit();
}

void Form::unload() {
    app_->unload(*this);
}

void Form::refresh() {
    if (surface_)
        static_cast<FormClient*>(client_)->drawing = surface_->image();
    // Draws at once instead of at the next turn of the event loop, so output appears while a long
    // handler is still running.
    repaint();
}

void Form::popupMenu(Menu& menu) {
    if (QMenu* m = menu.subMenu())
        m->popup(QCursor::pos());
}

plat::print::Surface& Form::surface() {
    // Made on first use, so a window that is never drawn on has no picture to keep.
    if (!surface_) {
        surface_ = std::make_unique<plat::print::ImageSurface>(client_->size(), backColor_);
        surface_->setForeColor(foreColor_);
        // The callback copies the new picture into the client and only asks for a repaint, so Qt
        // can merge many drawing calls into one. It may hold this because the form owns the
        // surface.
        surface_->setChanged([this] {
            static_cast<FormClient*>(client_)->drawing = surface_->image();
            client_->update();
        });
    }
    return *surface_;
}

QImage Form::image() const {
    return surface_ ? surface_->image() : QImage();
}

void Form::cls() {
    if (surface_)
        surface_->cls();
}

// --- events

void Form::raiseImpl(const char* event, const std::function<void()>& call) {
    QString where = QString::fromUtf8(event);
    // An event of the window itself gets "Form_" in front: Resize of a window named Main runs as
    // "Main.Form_Resize". A name that has an underscore already is used as it is.
    if (!where.contains(QLatin1Char('_')))
        where = QStringLiteral("%1_%2").arg(QStringLiteral("Form"), where);
    app_->runHandler(name_ + QLatin1Char('.') + where, call);
}

void Form::focusChanged(Control* to) {
    if (active_ == to)
        return;
    Control* from = active_;
    // Set before the handlers run, so they see the new active control and a nested change starts
    // from the right state.
    active_ = to;
    if (from)
        from->noteFocus(false);
    // The handler for the lost focus may have moved the focus on or unloaded the control, and then
    // it must not be told that it gained it.
    if (to && active_ == to)
        to->noteFocus(true);
}

void Form::focusNext(bool backwards) {
    std::vector<Control*> order;
    for (Control* c : controls())
        if (c->tabStop() && c->visible() && c->enabled() && c->kind() != Kind::Menu)
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    if (backwards)
        std::reverse(order.begin(), order.end());
    auto it = std::find(order.begin(), order.end(), active_);
    // Begins behind the active control and wraps round. With A, B, C and C active, start is 3 and
    // the tries are A, B, C. Without an active control it begins at the first. An empty order
    // never enters the loop, so there is no division by zero.
    const size_t start = it == order.end() ? 0 : size_t(it - order.begin()) + 1;
    for (size_t n = 0; n < order.size(); ++n)
        if (order[(start + n) % order.size()]->setFocus())
            return;
}

// The way of a key sent by the program: the window if it previews keys or no control is active,
// then the control's handler, its default action, Tab, and last the default or cancel button. Any
// handler can stop it by setting keyCode to 0, which is why it is a reference.
void Form::routeKeyDown(Control* target, int& keyCode, int shift) {
    if (keyPreview_ || !target)
        raise("KeyDown", onKeyDown, keyCode, shift);
    if (keyCode == 0 || !target)
        return;
    target->dispatchKeyDown(keyCode, shift);
    if (keyCode == 0 || target->defaultKeyDown(keyCode, shift))
        return;
    if (keyCode == vbKeyTab) {
        focusNext(shift & vbShiftMask);
        return;
    }
    // In a multi-line text box Return starts a new line and must not click the default button.
    const bool multiLineText = target->kind() == Kind::TextBox && static_cast<TextBox*>(target)->multiLine();
    if ((keyCode == vbKeyReturn && !multiLineText) || keyCode == vbKeyEscape) {
        for (Control* c : controls())
            if (auto* b = dynamic_cast<CommandButton*>(c))
                if ((keyCode == vbKeyReturn ? b->isDefault() : b->isCancel()) && b->visible() &&
                    b->enabled()) {
                    b->click();
                    // Marks the key as used up for a caller that reads the code afterwards.
                    keyCode = 0;
                    return;
                }
    }
}

void Form::routeKeyUp(Control* target, int& keyCode, int shift) {
    if (keyPreview_ || !target)
        raise("KeyUp", onKeyUp, keyCode, shift);
    if (keyCode != 0 && target)
        target->dispatchKeyUp(keyCode, shift);
}

void Form::routeKeyPress(Control* target, int& keyAscii) {
    if (keyPreview_ || !target)
        raise("KeyPress", onKeyPress, keyAscii);
    if (keyAscii == 0 || !target)
        return;
    // The handler may replace the character: if it turns 97 into 65, the default action receives
    // "A" instead of "a".
    target->dispatchKeyPress(keyAscii);
    if (keyAscii != 0)
        target->defaultKeyPress(keyAscii);
}

// --- automation

QVariant Form::get(const QString& p) const {
    if (is(p, "Caption"))
        return caption_;
    if (is(p, "Name"))
        return name_;
    if (is(p, "Left"))
        return left();
    if (is(p, "Top"))
        return top();
    if (is(p, "Width"))
        return width();
    if (is(p, "Height"))
        return height();
    if (is(p, "ScaleWidth"))
        return scaleWidth();
    if (is(p, "ScaleHeight"))
        return scaleHeight();
    if (is(p, "BackColor"))
        return backColor_;
    if (is(p, "ForeColor"))
        return foreColor_;
    // Before a name was set, the family of the Qt font answers.
    if (is(p, "FontName"))
        return fontName_.isEmpty() ? font().family() : fontName_;
    if (is(p, "FontSize"))
        return fontSize();
    if (is(p, "FontBold"))
        return fontBold();
    if (is(p, "FontItalic"))
        return fontItalic();
    if (is(p, "WindowState"))
        return windowState();
    if (is(p, "MousePointer"))
        return mousePointer_;
    if (is(p, "KeyPreview"))
        return keyPreview_;
    // The runtime's own state, as show and hide left it, not Qt's.
    if (is(p, "Visible"))
        return shown_;
    if (is(p, "Enabled"))
        return isEnabled();
    if (is(p, "Tag"))
        return tag_;
    if (is(p, "BorderStyle"))
        return borderStyle_;
    // An invalid value tells the caller that the window has no such property.
    return {};
}

bool Form::set(const QString& p, const QVariant& v) {
    // Stays true for text and boolean properties, which have no number to convert. The result is
    // false for an unknown property or a value that is no number.
    bool ok = true;
    if (is(p, "Caption"))
        setCaption(v.toString());
    else if (is(p, "Left"))
        setLeft(v.toDouble(&ok));
    else if (is(p, "Top"))
        setTop(v.toDouble(&ok));
    else if (is(p, "Width"))
        setWidth(v.toDouble(&ok));
    else if (is(p, "Height"))
        setHeight(v.toDouble(&ok));
    else if (is(p, "BackColor"))
        setBackColor(v.toLongLong(&ok));
    else if (is(p, "ForeColor"))
        setForeColor(v.toLongLong(&ok));
    else if (is(p, "FontName"))
        setFontName(v.toString());
    else if (is(p, "FontSize"))
        setFontSize(v.toDouble(&ok));
    else if (is(p, "FontBold"))
        setFontBold(v.toBool());
    else if (is(p, "FontItalic"))
        setFontItalic(v.toBool());
    else if (is(p, "WindowState"))
        setWindowState(v.toInt(&ok));
    else if (is(p, "MousePointer"))
        setMousePointer(v.toInt(&ok));
    else if (is(p, "KeyPreview"))
        setKeyPreview(v.toBool());
    else if (is(p, "Visible"))
        setShown(v.toBool());
    else if (is(p, "Enabled"))
        setEnabled(v.toBool());
    else if (is(p, "Tag"))
        setTag(v.toString());
    else
        return false;
    return ok;
}

void Form::keyDown(int keyCode, int shift) {
    routeKeyDown(active_, keyCode, shift);
}
void Form::keyUp(int keyCode, int shift) {
    routeKeyUp(active_, keyCode, shift);
}
void Form::keyPress(int keyAscii) {
    routeKeyPress(active_, keyAscii);
}

void Form::pressKey(int keyCode, int shift) {
    if (active_) {
        active_->pressKey(keyCode, shift);
        return;
    }
    // Without an active control the window takes the whole sequence itself; KeyPress comes in only
    // for keys that have a character.
    keyDown(keyCode, shift);
    if (int ascii = asciiForKey(keyCode, shift))
        keyPress(ascii);
    keyUp(keyCode, shift);
}

void Form::type(const QString& text) {
    if (active_) {
        active_->type(text);
        return;
    }
    for (QChar c : text)
        keyPress(c.unicode());
}

// Positions are in twips and count from the corner of the client area, not of the window.
void Form::mouseDown(int b, int s, double x, double y) {
    raise("MouseDown", onMouseDown, b, s, x, y);
}
void Form::mouseUp(int b, int s, double x, double y) {
    raise("MouseUp", onMouseUp, b, s, x, y);
}
void Form::mouseMove(int b, int s, double x, double y) {
    raise("MouseMove", onMouseMove, b, s, x, y);
}
void Form::click() {
    raise("Click", onClick);
}
void Form::dblClick() {
    raise("DblClick", onDblClick);
}

// Makes closing by the user act as a click on the button. The button is held by reference and must
// exist as long as ownClose may run. While it is disabled the request has no effect.
void Form::closeBy(Control& button) {
    ownClose = [&button] {
        if (button.enabled())
            button.click();
    };
}

bool Form::userClose() {
    if (!ownClose)
        return app_->unload(*this, vbFormControlMenu);
    raise("OwnClose", ownClose);
    // The button's handler decides. Hiding the window counts as closed, just as unloading does.
    return unloaded_ || !isShown();
}

// --- Qt events

void Form::closeEvent(QCloseEvent* e) {
    // The runtime decides: a refused unload keeps the window; an accepted one already hid it.
    e->ignore();
    if (!unloaded_)
        userClose();
}

void Form::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layoutClient();
    // Only a resize from the window system is taken over here. One made by the program has already
    // stored its twips and raised Resize in move.
    if (e->spontaneous()) {
        const QMargins frame = frameMargins();
        width_ = toTwips(QWidget::width() + frame.left() + frame.right());
        height_ = toTwips(QWidget::height() + frame.top() + frame.bottom());
        if (surface_)
            surface_->resize(client_->size());
        raise("Resize", onResize);
    }
}

void Form::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // A move by the program stored its exact twips already; reading them back from pixels would
    // round them.
    if (e->spontaneous()) {
        left_ = toTwips(x());
        top_ = toTwips(y());
    }
}

void Form::keyPressEvent(QKeyEvent* e) {
    // The control has raised this key already, and it only climbed up because its widget left it.
    if (g_handingOn)
        return e->ignore();
    int code = keyCodeFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    const int shift = shiftFromQt(e->modifiers());
    // Without a target the window raises the event whether or not it previews keys.
    if (code)
        routeKeyDown(nullptr, code, shift);
    // Codes below 8 raise no KeyPress, for example the 1 that Ctrl+A yields.
    if (!e->text().isEmpty() && e->text().at(0).unicode() >= 8) {
        int ascii = e->text().at(0).unicode();
        routeKeyPress(nullptr, ascii);
    }
}

void Form::keyReleaseEvent(QKeyEvent* e) {
    if (g_handingOn)
        return e->ignore();
    int code = keyCodeFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    // Qt also sends releases while a held key repeats; only the real one raises KeyUp.
    if (code && !e->isAutoRepeat())
        routeKeyUp(nullptr, code, shiftFromQt(e->modifiers()));
}

void Form::mousePressEvent(QMouseEvent* e) {
    if (g_handingOn || raisedAlready(e))
        return e->ignore();
    // Takes off the menu bar's height: with a bar of 19 pixels, y = 29 in the window is 10 in the
    // client area.
    const QPointF p = client_->mapFrom(this, e->position());
    mouseDown(buttonFromQt(e->button()), shiftFromQt(e->modifiers()), p.x() * kTwipsPerPixel,
              p.y() * kTwipsPerPixel);
}

void Form::mouseReleaseEvent(QMouseEvent* e) {
    if (g_handingOn || raisedAlready(e))
        return e->ignore();
    const QPointF p = client_->mapFrom(this, e->position());
    mouseUp(buttonFromQt(e->button()), shiftFromQt(e->modifiers()), p.x() * kTwipsPerPixel,
            p.y() * kTwipsPerPixel);
    // Read and then cleared, so the mark silences one release only.
    const bool endsDoubleClick = g_doubleClicked == this;
    g_doubleClicked = nullptr;
    // A button let go outside the window is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && !endsDoubleClick)
        click();
}

void Form::mouseMoveEvent(QMouseEvent* e) {
    if (g_handingOn)
        return e->ignore();
    const QPointF p = client_->mapFrom(this, e->position());
    mouseMove(buttonFromQt(e->buttons()), shiftFromQt(e->modifiers()), p.x() * kTwipsPerPixel,
              p.y() * kTwipsPerPixel);
}

void Form::mouseDoubleClickEvent(QMouseEvent* e) {
    if (g_handingOn || raisedAlready(e))
        return e->ignore();
    // Qt sends the double click in place of the second press. The release that follows finds this
    // mark and raises no second Click.
    g_doubleClicked = this;
    dblClick();
}

void Form::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A late activation of a window hidden since is none: it would take the place of the
    // window that is active now.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && app_ && !unloaded_)
        app_->noteActivated(this);
}

// Sees a control's input before its widgets do. True means the event ends here; false lets Qt
// deliver it to the widget.
bool Form::eventFilter(QObject* watched, QEvent* event) {
    // The second pass of an event that handOn is delivering: its handlers have run.
    if (g_handingOn && isInput(event->type()))
        return false;
    Control* c = controlOf(watched);
    if (!c || unloaded_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        int code = keyCodeFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
        const int shift = shiftFromQt(e->modifiers());
        // Zero stands for a key without a code; it may still have text and raise KeyPress below.
        if (code) {
            if (keyPreview_)
                raise("KeyDown", onKeyDown, code, shift);
            // Tested again, because the window's preview may have set the code to 0. A key
            // swallowed either way gives no KeyPress and never reaches the widget.
            if (code)
                c->dispatchKeyDown(code, shift);
            if (code == 0)
                return true;
            // Taken here so that the tab indexes decide, not Qt's own focus chain.
            if (code == vbKeyTab) {
                focusNext(shift & vbShiftMask);
                return true;
            }
            if (code == vbKeyReturn && dynamic_cast<CommandButton*>(c)) {
                c->click(); // the focused button takes Enter
                return true;
            }
            // A multi-line text box keeps both keys for itself. Of several matching buttons the
            // first one made is clicked.
            if ((code == vbKeyReturn || code == vbKeyEscape) &&
                !(c->kind() == Kind::TextBox && static_cast<TextBox*>(c)->multiLine())) {
                for (Control* other : controls())
                    if (auto* b = dynamic_cast<CommandButton*>(other))
                        if ((code == vbKeyReturn ? b->isDefault() : b->isCancel()) && b->visible() &&
                            b->enabled()) {
                            b->click();
                            return true;
                        }
            }
        }
        const QString text = e->text();
        // Printable characters, backspace (8) and Return (13) raise KeyPress; the texts of other
        // control keys, such as Escape (27), do not.
        if (!text.isEmpty() &&
            (text.at(0).isPrint() || text.at(0).unicode() == 8 || text.at(0).unicode() == 13)) {
            const int original = text.at(0).unicode();
            int ascii = original;
            if (keyPreview_)
                raise("KeyPress", onKeyPress, ascii);
            if (ascii)
                c->dispatchKeyPress(ascii);
            if (ascii == 0)
                return true;
            // An unchanged Return does not go through the control: it fails all three tests and is
            // handed to the widget. Return replaced by another character passes the first test and
            // is entered here.
            if (ascii != original || ascii >= 32 || ascii == 8) {
                // Characters go in through the control, so MaxLength, Locked and the
                // handler's replacement apply as with automation.
                if (c->defaultKeyPress(ascii))
                    return true;
            }
        }
        return handOn(watched, event);
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        int code = keyCodeFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
        if (code && !e->isAutoRepeat())
            routeKeyUp(c, code, shiftFromQt(e->modifiers()));
        return handOn(watched, event);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (event->type() != QEvent::MouseMove && (pressesDisabled(c) || raisedAlready(e)))
            return false;
        const QPointF p = pointIn(c, watched, e);
        // 0 is a press, 1 a release and 2 a move, as dispatchMouse takes them.
        const int what = event->type() == QEvent::MouseButtonPress     ? 0
                         : event->type() == QEvent::MouseButtonRelease ? 1
                                                                       : 2;
        // A move has no button of its own, so the buttons held down are reported.
        const int buttons = what == 2 ? buttonFromQt(e->buttons()) : buttonFromQt(e->button());
        auto* list = what == 0 && e->button() == Qt::LeftButton ? dynamic_cast<ListBox*>(c) : nullptr;
        // The row is chosen before MouseDown is raised, so the handler already reads the new
        // choice.
        const bool chosen = list && list->pressAt(p.toPoint());
        c->dispatchMouse(what, buttons, shiftFromQt(e->modifiers()), p.x() * kTwipsPerPixel,
                         p.y() * kTwipsPerPixel);
        const bool endsDoubleClick = what == 1 && g_doubleClicked == c;
        // A press or a release ends the mark; moves in between leave it alone.
        if (what != 2)
            g_doubleClicked = nullptr;
        if (what == 1 && e->button() == Qt::LeftButton && !endsDoubleClick &&
            (c->kind() == Kind::Label || c->kind() == Kind::TextBox || c->kind() == Kind::Image ||
             c->kind() == Kind::PictureBox || c->kind() == Kind::Frame || c->kind() == Kind::Frame3D ||
             c->kind() == Kind::Panel3D))
            c->click();
        if (what == 2)
            return handOn(watched, event);
        // Noted so that the parents do not raise the same click when the widget passes it on.
        noteRaised(e);
        // The old text boxes knew no pasting of the X selection with the middle button.
        if (what == 1 && e->button() == Qt::MiddleButton &&
            (c->kind() == Kind::TextBox || c->kind() == Kind::MaskEdBox))
            return true;
        // A press that already chose a row must not reach the list widget as well; everything else
        // goes on to the widget.
        return chosen;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (pressesDisabled(c) || raisedAlready(e))
            return false;
        // These kinds get MouseDown in place of DblClick, since Qt sends no second press of its
        // own.
        if (clicksTwice(c->kind())) {
            const QPointF p = pointIn(c, watched, e);
            c->dispatchMouse(0, buttonFromQt(e->button()), shiftFromQt(e->modifiers()),
                             p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
        } else {
            g_doubleClicked = c;
            c->dblClick();
        }
        noteRaised(e);
        // The widget still gets the double click for its own use, such as selecting a word.
        return false;
    }
    case QEvent::FocusIn:
        // Focus changes made by the user and by Qt arrive here, which keeps active_ in step with
        // the real focus.
        focusChanged(c);
        return false;
    default:
        return false;
    }
}

} // namespace plat::forms
