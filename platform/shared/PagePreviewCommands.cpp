/*
 * Connects a preview window's scroll bars, colour dialog and font dialog to its display controls
 * and its redraw routine. Controls are looked up by name in the window passed in, and no state is
 * kept here apart from the handlers stored in the bars. A bar's change goes through scaleText into
 * its display before the redraw, so the redraw can already read the new text.
 */
#include "platform/shared/PagePreviewCommands.h"

#include "platform/forms/Application.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"

namespace plat::shared {

using namespace plat::forms;

QString PagePreviewCommands::scaleText(int value, const QString& decimalSign) {
    // The 'g' format drops trailing zeros: 20 gives "2", 25 gives "2.5".
    QString text = QString::number(value / 10.0, 'g', 10);
    // An empty search text would match at every position and scatter dots through the number.
    if (!decimalSign.isEmpty())
        text.replace(decimalSign, QStringLiteral("."));
    return text.left(10);
}

void PagePreviewCommands::place(Form& window) {
    Screen& screen = window.app().screen();
    window.move(0, 0, screen.width(), screen.height());
}

void PagePreviewCommands::installScrollBars(Form& window, std::function<QString()> decimalSign,
                                            std::function<void()> redraw) {
    const struct {
        const char* bar;
        const char* display;
        bool isText;
    } bars[] = {{"HScroll1", "Label3", false},
                {"HScroll2", "Text2", true},
                {"HScroll3", "Text3", true},
                {"HScroll4", "Label4", false}};
    for (const auto& b : bars) {
        auto& bar = window.ctl<ScrollBar>(QString::fromLatin1(b.bar));
        Control& display = *window.control(QString::fromLatin1(b.display));
        const bool isText = b.isText;
        // The handler outlives this call, so it copies the flag and both functions, while the
        // controls are held by reference and must live as long as the bar. The decimal sign is
        // asked for at each change, not once at installation.
        bar.onChange = [&bar, &display, isText, decimalSign, redraw] {
            const QString text = scaleText(bar.value(), decimalSign ? decimalSign() : QString());
            // The casts are unchecked: the flag in the table must agree with the real type of the
            // display control.
            if (isText)
                static_cast<TextBox&>(display).setText(text);
            else
                static_cast<Label&>(display).setCaption(text);
            if (redraw)
                redraw();
        };
    }
}

void PagePreviewCommands::chooseColour(Form& window, const std::function<void()>& redraw) {
    auto& dialog = window.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    dialog.state().color = window.foreColor();
    if (dialog.showColor())
        window.setForeColor(dialog.color());
    // The redraw also runs after a cancelled dialog.
    if (redraw)
        redraw();
}

void PagePreviewCommands::chooseFont(Form& window, const std::function<void()>& redraw) {
    auto& dialog = window.ctl<CommonDialog>(QStringLiteral("CMDialog1"));
    // A reference, not a copy: the fields set below preselect the window's font, and after OK the
    // same fields are read back as the choice.
    CommonDialogState& d = dialog.state();
    // Screen and printer fonts.
    d.flags = 3;
    d.fontName = window.fontName();
    d.fontSize = window.fontSize();
    d.fontBold = window.fontBold();
    d.fontItalic = window.fontItalic();
    if (dialog.showFont()) {
        window.setFontName(d.fontName);
        window.setFontSize(d.fontSize);
        window.setFontBold(d.fontBold);
        window.setFontItalic(d.fontItalic);
    }
    if (redraw)
        redraw();
}

} // namespace plat::shared
