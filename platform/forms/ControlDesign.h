#pragma once

#include "platform/forms/Units.h"

#include <optional>

namespace plat::forms {

// The kinds of control a window can place. 3-D variants share the class of their plain
// kind (Command3D is a CommandButton, Check3D a CheckBox ...); the kind stays readable.
enum class Kind {
    Label,
    TextBox,
    CommandButton,
    Command3D,
    CheckBox,
    Check3D,
    OptionButton,
    Option3D,
    Ribbon,
    Frame,
    Frame3D,
    Panel3D,
    ListBox,
    ComboBox,
    Image,
    PictureBox,
    Timer,
    Line,
    Shape,
    HScrollBar,
    VScrollBar,
    Menu,
    Grid,
    DBGrid,
    RichTextBox,
    MaskEdBox,
    DriveListBox,
    DirListBox,
    FileListBox,
    CommonDialog,
    Data,     // data control: database name and record source for bound controls
    KeyState, // indicator of Caps Lock (Style 0), Num Lock (1), Insert (2), Scroll Lock (3)
};

// One row of a window's control table, written with designated initialisers:
//   {.kind = Kind::Label, .name = "Label2", .container = "Panel3D1",
//    .left = 48, .top = 360, .width = 1788, .height = 192, .foreColor = vbCyan}
// Positions are twips within the container ("" = the window; "Frame1(2)" for an array
// element). Rows of containers come before the rows they contain; menus name their parent
// menu as container. Anything without a field goes into `extra` as "Prop=Value;Prop=Value"
// and is set through the control's generic property access after creation.
struct ControlDesign {
    Kind kind = Kind::Label;
    const char* name = "";
    int index = -1; // element of a control array; -1 for a single control
    const char* container = "";
    double left = 0, top = 0, width = 0, height = 0;
    // Caption, or the text of text boxes, combo boxes and masked edit boxes.
    const char* caption = "";
    std::optional<OleColor> foreColor{};
    std::optional<OleColor> backColor{};
    const char* fontName = "";
    double fontSize = 0;
    std::optional<bool> fontBold{};
    std::optional<bool> fontItalic{};
    int alignment = -1; // 0 left, 1 right, 2 centre; -1 the kind's default
    int tabIndex = -1;
    bool visible = true;
    bool enabled = true;
    int style = 0; // combo box Style, scroll bars of a text box (0..3), Shape's shape
    int value = 0; // check 0/1/2, option/ribbon 0/1, scroll bar Value
    bool multiLine = false;
    const char* passwordChar = "";
    int maxLength = 0;
    bool locked = false;
    bool sorted = false;
    const char* picture = ""; // file path of a picture, loaded at creation
    bool stretch = false;
    int interval = 0; // timer, in milliseconds
    int min = 0, max = 32767, smallChange = 1, largeChange = 1;
    const char* shortcut = ""; // menu shortcut in Qt's text form ("Ctrl+N", "F5", "Del")
    bool checked = false;      // menu
    int borderStyle = -1;
    const char* tag = "";
    const char* extra = "";
};

// The window's own designed values.
struct FormDesign {
    const char* name = ""; // the window's class name, e.g. "Hauptmaske"
    const char* caption = "";
    // Outer position; width and height of the client area (the runtime adds the frame,
    // title bar and menu bar for the window's Width and Height). Twips.
    double left = 0, top = 0, width = 4800, height = 3600;
    std::optional<OleColor> backColor{};
    std::optional<OleColor> foreColor{};
    const char* fontName = "";
    double fontSize = 0;
    std::optional<bool> fontBold{};
    int borderStyle = 2; // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4/5 tool windows
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool keyPreview = false;
    int windowState = 0;
    const char* icon = "";
};

} // namespace plat::forms
