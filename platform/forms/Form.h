#pragma once

// The window runtime: how a window is written.
//
//   // Calculator.h
//   class Calculator : public plat::forms::Form {
//   public:
//       Calculator();
//       // Controls bound by name after the table has made them (members are initialised
//       // after the Form base, so the references are valid in the constructor body).
//       plat::forms::TextBox& readout = ctl<plat::forms::TextBox>("readout");
//       plat::forms::Label& Label2 = ctl<plat::forms::Label>("Label2");
//       plat::forms::ControlArray<plat::forms::CommandButton> Number{*this, "Number"};
//       plat::forms::CommonDialog& CMDialog1 = ctl<plat::forms::CommonDialog>("CMDialog1");
//   };
//
//   // Calculator.cpp
//   using namespace plat::forms;
//   namespace {
//   const FormDesign kForm{.name = "Calculator", .caption = "Zifra7", .left = 2970, .top = 3825,
//                        .width = 4635, .height = 2760, .backColor = 0xC0C0C0, .keyPreview = true};
//   const ControlDesign kControls[] = {
//       {.kind = Kind::Panel3D, .name = "Panel3D1", .top = 30, .width = 4605, .height = 600,
//        .backColor = vbBlack},
//       {.kind = Kind::TextBox, .name = "readout", .container = "Panel3D1", .left = 36, .top = 48,
//        .width = 4512, .height = 300, .fontName = "Arial", .fontSize = 13.5, .fontBold = true,
//        .alignment = 1},
//       {.kind = Kind::Command3D, .name = "Number", .index = 7, .container = "Panel3D2",
//        .left = 24, .width = 504, .height = 456, .caption = "7"},
//       {.kind = Kind::Menu, .name = "mnuDatei", .caption = "&Datei"},
//       {.kind = Kind::Menu, .name = "mnuEnde", .container = "mnuDatei", .caption = "&Beenden",
//        .shortcut = "Ctrl+Q"},
//       {.kind = Kind::CommonDialog, .name = "CMDialog1"},
//   };
//   }
//
//   Calculator::Calculator() : Form(kForm, kControls) {
//       onLoad = [this] { start(); };
//       onKeyDown = [this](int& KeyCode, int Shift) { keyboard(KeyCode, Shift); };
//       Number.setAll(&Control::onClick, [this](int i) { digitEntry(i); });
//       readout.onMouseDown = [this](int Button, int Shift, double X, double Y) { ... };
//   }
//
//   // Anywhere in the program (one Application per running program):
//   auto& app = plat::forms::Application::current();
//   app.get<Calculator>().show();              // loads on first touch: designed values, Load
//   app.get<Calculator>().readout.setText("0"); // raises readout.onChange (if it changed)
//   app.unload<Calculator>();                  // QueryUnload, Unload; the next get<> is fresh
//   int answer = MsgBox("Speichern?", vbYesNo + vbQuestion); // through the dialog seam
//
// Automation (tests): app.byName("Calculator")->control("Number(7)")->click();
// control->get("Text"), control->set("ListIndex", 2), form->pressKey(vbKeyF1) ...

#include "platform/forms/Constants.h"
#include "platform/forms/Control.h"
#include "platform/forms/ControlDesign.h"
#include "platform/forms/FormsError.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class QMenuBar;
class QEventLoop;

namespace plat::print {
class Surface;
class ImageSurface;
} // namespace plat::print

namespace plat::forms {

class Application;
class Menu;

// Base of every window: a QWidget whose objectName is the window's class name. Made and
// loaded by the Application (one instance per class); never constructed by hand.
class Form : public QWidget {
public:
    Form(const FormDesign& design, std::span<const ControlDesign> controls = {});
    ~Form() override;

    const QString& formName() const { return name_; }
    Application& app() const { return *app_; }

    // --- Controls by name -----------------------------------------------------------
    // "feld(5)" or ("feld", 5); nullptr when there is none.
    Control* control(const QString& nameOrElement, int index = -1) const;
    // The control of that name and class; throws FormsError when missing or of another
    // class (a fault of the program, reported by the handler boundary).
    template <class T> T& ctl(const QString& name, int index = -1) const {
        T* c = dynamic_cast<T*>(control(name, index));
        if (!c)
            throw FormsError(
                QStringLiteral("%1: no control %2%3 of the expected kind")
                    .arg(name_, name, index < 0 ? QString() : QStringLiteral("(%1)").arg(index)));
        return *c;
    }
    std::vector<Control*> controls() const;
    std::vector<int> arrayIndexes(const QString& name) const;
    bool loadElement(const QString& name, int index);
    bool unloadElement(const QString& name, int index);

    // --- Properties -------------------------------------------------------------------
    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    // Outer position and size in twips: frame, title bar and menu bar included. The
    // design's width and height are the client area.
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void move(double left, double top, double width = -1, double height = -1);
    // Moves and where need be shrinks the window into the screen it opens on (see
    // Screen::fitted): after a settings file placed or sized it.
    void fitToScreen();
    // The inner area (below the menu bar) in twips.
    double scaleWidth() const;
    double scaleHeight() const;
    OleColor backColor() const { return backColor_; }
    OleColor foreColor() const { return foreColor_; }
    void setBackColor(OleColor c);
    void setForeColor(OleColor c);
    QString fontName() const { return fontName_; }
    double fontSize() const;
    bool fontBold() const;
    bool fontItalic() const;
    void setFontName(const QString& family);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    int windowState() const;
    void setWindowState(int state); // vbNormal, vbMinimized, vbMaximized
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool isShown() const { return shown_; } // Visible
    void setShown(bool on);                 // Visible = ..., like Show / Hide
    bool isEnabled() const { return QWidget::isEnabled(); }
    QString tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    int borderStyle() const { return borderStyle_; }
    Control* activeControl() const { return active_; }
    // Printed width and height of a text in the window's font, in twips.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("X")) const;
    // Stays above other windows (the old topmost call).
    void setAlwaysOnTop(bool on);

    // --- Actions ------------------------------------------------------------------------
    // Show; vbModal runs a nested event loop until the window hides or unloads.
    void show(int modal = vbModeless);
    void hide();
    void unload(); // Unload Me: deferred while a handler of this window runs
    void refresh();
    void popupMenu(Menu& menu);
    // Drawing on the window itself (Print, Line, Cls ...), kept over the back colour.
    plat::print::Surface& surface();
    void cls();
    // What was drawn on the window (null before the first drawing).
    QImage image() const;

    // --- Events -------------------------------------------------------------------------
    std::function<void()> onLoad;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    std::function<void()> onResize;
    std::function<void()> onPaint;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(int& Cancel, int UnloadMode)> onQueryUnload;
    std::function<void(int& Cancel)> onUnload;
    std::function<void(int& KeyCode, int Shift)> onKeyDown;
    std::function<void(int& KeyCode, int Shift)> onKeyUp;
    std::function<void(int& KeyAscii)> onKeyPress;
    std::function<void(int Button, int Shift, double X, double Y)> onMouseDown;
    std::function<void(int Button, int Shift, double X, double Y)> onMouseUp;
    std::function<void(int Button, int Shift, double X, double Y)> onMouseMove;
    // The window's own way of closing (its close button or Esc), where that does more than
    // unload it: keeps a place or a list, sets a flag, asks first. Set, the close box and
    // Alt+F4 run it in place of the runtime's unload, so the frame closes the same way.
    std::function<void()> ownClose;
    // The close box and Alt+F4 press this button, the window's own close (a disabled one
    // keeps the window).
    void closeBy(Control& button);

    // --- Generic automation -------------------------------------------------------------
    // "Caption", "Left", "Top", "Width", "Height", "ScaleWidth", "ScaleHeight", "BackColor",
    // "ForeColor", "FontName", "FontSize", "FontBold", "FontItalic",
    // "WindowState", "MousePointer",
    // "KeyPreview", "Visible", "Enabled", "Tag".
    QVariant get(const QString& property) const;
    bool set(const QString& property, const QVariant& value);
    // Keys and mouse on the window: keys go to the active control (the window first when
    // KeyPreview is on), or to the window itself when no control has the focus.
    void pressKey(int keyCode, int shift = 0);
    void keyDown(int keyCode, int shift = 0);
    void keyUp(int keyCode, int shift = 0);
    void keyPress(int keyAscii);
    void type(const QString& text);
    void mouseDown(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void click();
    void dblClick();
    // The user closes the window (close box, Alt+F4): the window's own close when it has
    // one, else QueryUnload with vbFormControlMenu and Unload. True when the window is gone
    // (unloaded or hidden).
    bool userClose();

    // --- For the runtime ----------------------------------------------------------------
    template <class F, class... A> void raise(const char* event, F& handler, A&&... args) {
        if (handler)
            raiseImpl(event, [&] { handler(std::forward<A>(args)...); });
    }
    void raiseImpl(const char* event, const std::function<void()>& call);
    void routeKeyDown(Control* target, int& keyCode, int shift);
    void routeKeyUp(Control* target, int& keyCode, int shift);
    void routeKeyPress(Control* target, int& keyAscii);
    void focusChanged(Control* to); // bookkeeping of GotFocus/LostFocus
    QWidget* clientArea() const { return client_; }
    QWidget* widgetFor(Control* container) const;
    std::vector<Control*> controlsIn(Control* container) const;
    // Before a colour of `parent` changes: the controls inside it keep their own colours
    // of these roles (Qt would hand the parent's down to them; the old controls kept
    // theirs whatever their container's colour).
    void keepOwnColours(const QWidget* parent, std::initializer_list<QPalette::ColorRole> roles);
    void attachRuntime(Application* app) { app_ = app; }
    void markUnloaded() { unloaded_ = true; }
    bool unloaded() const { return unloaded_; }
    void endModal();
    QMenuBar* ensureMenuBar();
    // Moves the focus to the next (or previous) control in tab order.
    void focusNext(bool backwards = false);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Application;
    Control* create(const ControlDesign& design);
    void layoutClient();
    // The frame and title bar around the window's widget, in pixels (no menu bar).
    QMargins frameMargins() const;
    // Puts the widget where the outer Left/Top/Width/Height say.
    void applyGeometry();
    void addControl(std::unique_ptr<Control> c);
    void applyExtra(Control& c, const char* extra);
    void detach(Control* c);

    Application* app_ = nullptr;
    QString name_;
    QString caption_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<ControlDesign> designs_;            // designed rows, for Load of array elements
    std::vector<std::string> designStrings_;        // storage for rows made at run time
    std::vector<Control*> loadedElements_;          // elements made by loadElement
    std::vector<std::unique_ptr<Control>> retired_; // unloaded elements, kept while handlers run
    std::map<QString, Control*> byName_;            // lower-case "name" / "name(i)"
    Control* active_ = nullptr;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    OleColor backColor_ = vbButtonFace;
    OleColor foreColor_ = vbButtonText;
    QString fontName_;
    int mousePointer_ = 0;
    bool keyPreview_ = false;
    bool shown_ = false;
    bool unloaded_ = false;
    int borderStyle_ = 2;
    bool titleBar_ = true;
    QString tag_;
    std::vector<QEventLoop*> modalLoops_;
    std::unique_ptr<plat::print::ImageSurface> surface_;
};

} // namespace plat::forms
