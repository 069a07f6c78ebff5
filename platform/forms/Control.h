#pragma once

#include "platform/forms/ControlDesign.h"
#include "platform/forms/Units.h"

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class QFont;

namespace plat::forms {

class Form;

// Base of every control. The control owns no widget memory: the widget sits in the
// window's widget tree and dies with it. Its Qt objectName is the control's name, with the
// index for array elements ("feld(5)").
//
// Events are std::function members the window sets. The runtime raises them both for the
// user's actions and for writes from code (a Value or Text written by code raises its
// Click/Change inside the writing call, and only when the value really changes). Every
// handler runs behind a boundary that catches and reports exceptions.
class Control {
public:
    Control(Form& form, const ControlDesign& design, QWidget* widget);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }
    int index() const { return index_; } // -1 for a single control
    QString fullName() const;            // "feld(5)" or "feld"
    Form& form() const { return form_; }
    Control* container() const { return container_; }
    QWidget* widget() const { return widget_; }

    // Geometry in twips within the container.
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    // Move left, top and, when not negative, width and height.
    void move(double left, double top, double width = -1, double height = -1);

    bool visible() const;
    virtual void setVisible(bool on);
    virtual bool enabled() const;
    virtual void setEnabled(bool on);
    // A rule outside the window that its code must not overrule (a file that takes no
    // writes now): while allowed() gives false the control stays off whatever code sets,
    // and comes back as code last set it once reapplyEnabled() finds it true again.
    void holdEnabledTo(std::function<bool()> allowed);
    void reapplyEnabled();
    // While work runs that takes no click: the control looks off and is off for Qt, with the
    // focus left where it is and Enabled as code set it; false shows it as before.
    void setWaiting(bool on);
    // Shows again whatever this control holds to a rule outside the window (its Enabled
    // here, a Frame's caption too), as the rule stands now; nothing for a control that
    // holds to none. See Application::reapplyHolds.
    virtual void reapplyHolds();

    OleColor foreColor() const { return foreColor_; }
    OleColor backColor() const { return backColor_; }
    virtual void setForeColor(OleColor c);
    virtual void setBackColor(OleColor c);

    // The family name is kept as given; the look comes from font substitution.
    QString fontName() const { return fontName_; }
    double fontSize() const;
    bool fontBold() const;
    bool fontItalic() const;
    bool fontUnderline() const;
    void setFontName(const QString& family);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);

    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool on) { tabStop_ = on; }
    QString tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    QString toolTipText() const;
    void setToolTipText(const QString& t);
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);

    // Gives the control the focus; quietly false where it cannot take it (hidden,
    // disabled, a label ...).
    bool setFocus();
    bool hasFocus() const;
    void refresh();
    // ZOrder: 0 to the top, 1 to the bottom of the control's layer. Labels, images, lines
    // and shapes lie below the controls with a window of their own, as the old ones did.
    void zOrder(int position = 0);
    // Puts a drawn control just made below the others (Form does it as it makes each one).
    void keepLayer();

    // --- Events -------------------------------------------------------------------
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onChange; // text, label caption, combo text, scroll value, paths
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    // The handler may zero KeyCode to swallow the key.
    std::function<void(int& KeyCode, int Shift)> onKeyDown;
    std::function<void(int& KeyCode, int Shift)> onKeyUp;
    // The handler may zero KeyAscii (swallow) or change it (another character goes in).
    std::function<void(int& KeyAscii)> onKeyPress;
    // Button and Shift as vbLeftButton.. / vbShiftMask..; X and Y in twips.
    std::function<void(int Button, int Shift, double X, double Y)> onMouseDown;
    std::function<void(int Button, int Shift, double X, double Y)> onMouseUp;
    std::function<void(int Button, int Shift, double X, double Y)> onMouseMove;

    // --- Generic automation ---------------------------------------------------------
    // Property by name, case-insensitive ("Text", "Caption", "Value", "ListIndex",
    // "List" with index, "ItemData" with index, "Visible", "Enabled", "Left", "Top",
    // "Width", "Height", "ForeColor", "BackColor", "FontName", "FontSize", "FontBold",
    // "FontItalic", "TabIndex", "Tag" ...). An unknown name gives an invalid QVariant.
    virtual QVariant get(const QString& property, int index = -1) const;
    // Writes as code would (raising the same events); false for an unknown or read-only
    // property or a value of the wrong kind.
    virtual bool set(const QString& property, const QVariant& value, int index = -1);

    // Actions raising what the user's action would raise.
    virtual void click();
    virtual void dblClick();
    // A whole key stroke: KeyDown, KeyPress (for keys that give a character), KeyUp;
    // the window sees each first when its KeyPreview is on.
    void pressKey(int keyCode, int shift = 0);
    void keyDown(int keyCode, int shift = 0);
    void keyUp(int keyCode, int shift = 0);
    void keyPress(int keyAscii);
    // Types each character as a key stroke.
    void type(const QString& text);
    void mouseDown(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);

    // --- For the runtime and control classes -------------------------------------
    // Runs a handler behind the reporting boundary.
    template <class F, class... A> void raise(const char* event, F& handler, A&&... args) {
        if (handler)
            raiseImpl(event, [&] { handler(std::forward<A>(args)...); });
    }
    // What the control itself does with a character typed into it after the handlers
    // (a text box inserts it); returns true when it used it.
    virtual bool defaultKeyPress(int keyAscii);
    // What the control does with a key after KeyDown (arrows in lists, space on buttons).
    virtual bool defaultKeyDown(int keyCode, int shift);
    // Applies the kind-specific fields of the table row.
    virtual void applyDesign(const ControlDesign& design);
    void setContainer(Control* c) { container_ = c; }
    void noteFocus(bool in); // raised by the window's focus bookkeeping
    void dispatchKeyDown(int& keyCode, int shift);
    void dispatchKeyUp(int& keyCode, int shift);
    void dispatchKeyPress(int& keyAscii);
    void dispatchMouse(int what, int button, int shift, double x, double y); // 0 down 1 up 2 move

protected:
    void raiseImpl(const char* event, const std::function<void()>& call);
    void applyFont();
    QFont currentFont() const;

    Form& form_;
    Kind kind_;
    QString name_;
    int index_ = -1;
    Control* container_ = nullptr;
    QWidget* widget_ = nullptr;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0; // designed twips, kept exactly
    OleColor foreColor_ = vbWindowText;
    OleColor backColor_ = vbWindowBackground;
    QString fontName_;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    QString tag_;
    int mousePointer_ = 0;
    bool visible_ = true;     // own Visible, apart from the window being shown
    bool wantEnabled_ = true; // as code last set it, apart from the rule held to
    bool waiting_ = false;
    std::function<bool()> enabledRule_;
};

} // namespace plat::forms
