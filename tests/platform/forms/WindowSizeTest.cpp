#include "tests/support/TestBase.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"

#include <QApplication>
#include <QMenuBar>
#include <QWindow>

namespace plat::forms::test {
namespace {

// One window per border style, each designed with a client area of 3000 x 2010 twips
// (200 x 134 pixels).
template <int Style, bool Titled, bool WithMenu> class Rahmen : public Form {
public:
    static constexpr FormDesign kDesign{.name = "Rahmen",
                                        .caption = Titled ? "Rahmen" : "",
                                        .left = 600,
                                        .top = 450,
                                        .width = 3000,
                                        .height = 2010,
                                        .borderStyle = Style,
                                        .controlBox = Titled,
                                        .minButton = Titled,
                                        .maxButton = Titled};
    static constexpr ControlDesign kMenus[] = {{.kind = Kind::Menu, .name = "mnuDatei", .caption = "&Datei"}};
    Rahmen()
        : Form(kDesign,
               WithMenu ? std::span<const ControlDesign>(kMenus) : std::span<const ControlDesign>()) {
        onResize = [this] { ++resized; };
    }
    int resized = 0;
};

class WindowSize : public suite::test::TestBase {};

struct Case {
    const char* what;
    Form& (*make)(Application&);
    double outerWidth, outerHeight; // twips
    bool fixed;                     // only the program sizes it
};

template <int Style, bool Titled, bool WithMenu> Form& make(Application& app) {
    app.setRegistry(FormRegistry().add<Rahmen<Style, Titled, WithMenu>>(QStringLiteral("Rahmen")));
    return app.get<Rahmen<Style, Titled, WithMenu>>();
}

// Frame (each side) and title bar of the old system at 96 dpi, 15 twips a pixel.
const Case kCases[] = {
    {"no border", &make<0, true, false>, 3000, 2010, false},
    {"fixed single", &make<1, true, false>, 3000 + 6 * 15, 2010 + (6 + 19) * 15, true},
    {"sizable", &make<2, true, false>, 3000 + 8 * 15, 2010 + (8 + 19) * 15, false},
    {"sizable with a menu bar", &make<2, true, true>, 3000 + 8 * 15, 2010 + (8 + 19 + 19) * 15, false},
    {"sizable without caption and buttons", &make<2, false, false>, 3000 + 8 * 15, 2010 + 8 * 15, false},
    {"fixed dialog", &make<3, true, false>, 3000 + 6 * 15, 2010 + (6 + 19) * 15, true},
    {"fixed tool window", &make<4, true, false>, 3000 + 6 * 15, 2010 + (6 + 16) * 15, true},
    {"sizable tool window", &make<5, true, false>, 3000 + 8 * 15, 2010 + (8 + 16) * 15, false},
};

TEST_F(WindowSize, TheDesignIsTheClientAreaAndWidthAndHeightTheOuterSize) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Form& f = c.make(forms());
        EXPECT_EQ(f.clientArea()->size(), QSize(200, 134)) << "the designed client area is shown";
        EXPECT_DOUBLE_EQ(f.get("ScaleWidth").toDouble(), 3000);
        EXPECT_DOUBLE_EQ(f.get("ScaleHeight").toDouble(), 2010) << "below the menu bar";
        EXPECT_DOUBLE_EQ(f.get("Width").toDouble(), c.outerWidth);
        EXPECT_DOUBLE_EQ(f.get("Height").toDouble(), c.outerHeight);
        EXPECT_DOUBLE_EQ(f.get("Left").toDouble(), 600);
        EXPECT_DOUBLE_EQ(f.get("Top").toDouble(), 450);

        // Setting the outer size moves the client area by the same amount.
        ASSERT_TRUE(f.set("Width", c.outerWidth + 600));
        ASSERT_TRUE(f.set("Height", c.outerHeight + 300));
        EXPECT_DOUBLE_EQ(f.width(), c.outerWidth + 600);
        EXPECT_DOUBLE_EQ(f.height(), c.outerHeight + 300);
        EXPECT_DOUBLE_EQ(f.scaleWidth(), 3600);
        EXPECT_DOUBLE_EQ(f.scaleHeight(), 2310);
        EXPECT_EQ(f.clientArea()->size(), QSize(240, 154));
        if (c.fixed) {
            EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "the user cannot resize it";
        }
        forms().unload(f);
    }
}

// The user's resizing comes from the window system with the size of the window's inside;
// Width and Height follow with the frame added, the client area without the menu bar.
TEST_F(WindowSize, ResizingByTheUserUpdatesOuterAndClientSize) {
    using Window = Rahmen<2, true, true>;
    forms().setRegistry(FormRegistry().add<Window>(QStringLiteral("Rahmen")));
    Window& f = forms().get<Window>();
    f.show();
    ASSERT_NE(f.windowHandle(), nullptr);
    const int before = f.resized;
    f.windowHandle()->resize(QSize(300, 219)); // client 300 x 200 below a 19-pixel menu bar
    QApplication::processEvents();
    EXPECT_GT(f.resized, before) << "the window hears of the new size";
    EXPECT_DOUBLE_EQ(f.scaleWidth(), 4500);
    EXPECT_DOUBLE_EQ(f.scaleHeight(), 3000);
    EXPECT_DOUBLE_EQ(f.width(), 4500 + 8 * 15);
    EXPECT_DOUBLE_EQ(f.height(), 3000 + (8 + 19 + 19) * 15);
}

} // namespace
} // namespace plat::forms::test
