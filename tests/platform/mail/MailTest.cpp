/*
 * Checks how a message becomes a mailto URL and where compose() sends it. While the mail recorder
 * runs, the message is only noted; otherwise its URL goes through ProgramStarter, whose own
 * recorder catches it here, so no mail program opens.
 */
#include "platform/mail/Mail.h"
#include "platform/system/ProgramStarter.h"
#include "tests/support/TestBase.h"

using namespace plat::mail;

namespace {

class MailTest : public suite::test::TestBase {
protected:
    // Both recorders are static and outlast a test. Stopping them here also covers a test that a
    // failed ASSERT ended early.
    void TearDown() override {
        Mail::stopRecording();
        plat::sys::ProgramStarter::stopRecording();
        TestBase::TearDown();
    }
};

TEST_F(MailTest, MailtoUrlIsPercentEncoded) {
    struct Case {
        const char* name;
        Message message;
        const char* url;
    };
    // Empty fields add nothing, the first one present follows "?" and later ones "&". Blanks
    // around an address are dropped, and "\n" and "\r\n" each become one %0D%0A. In an address "@"
    // stays as it is, while "?", "=" and "&" are encoded.
    const Case cases[] = {
        {"recipient only", {{"max@example.de"}, {}, {}, {}}, "mailto:max@example.de"},
        {"the default subject with its blank",
         {{"max@example.de"}, {}, "Betreff: ", {}},
         "mailto:max@example.de?subject=Betreff%3A%20"},
        {"umlauts as UTF-8, line breaks as CR LF",
         {{"jörg@example.de"}, {}, "Grüße", "Zeile 1\nZeile 2\r\nZeile 3"},
         "mailto:j%C3%B6rg@example.de?subject=Gr%C3%BC%C3%9Fe&body=Zeile%201%0D%0AZeile%202%0D%0AZeile%203"},
        {"several recipients and cc",
         {{"a@x.de", " b@y.de "}, {"c@z.de"}, {}, "&=?#%+"},
         "mailto:a@x.de,b@y.de?cc=c@z.de&body=%26%3D%3F%23%25%2B"},
        {"a typed address cannot add fields",
         {{"a@x.de?bcc=spy@evil.com&subject=x"}, {}, "S", {}},
         "mailto:a@x.de%3Fbcc%3Dspy@evil.com%26subject%3Dx?subject=S"},
        {"empty message", {}, "mailto:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mail::mailtoUrl(c.message), QString::fromUtf8(c.url));
    }
}

TEST_F(MailTest, ComposeIsRecordedOrHandedToTheDesktop) {
    Message m{{"max@example.de"}, {}, "Betreff: ", "Notiz"};
    Mail::startRecording();
    EXPECT_TRUE(Mail::compose(m));
    ASSERT_EQ(Mail::recorded().size(), 1);
    EXPECT_EQ(Mail::recorded().front(), m);
    Mail::stopRecording();

    // Without the mail recorder the URL goes to the desktop opener.
    plat::sys::ProgramStarter::startRecording();
    EXPECT_TRUE(Mail::compose(m));
    auto starts = plat::sys::ProgramStarter::recorded();
    ASSERT_EQ(starts.size(), 1);
    EXPECT_TRUE(starts.front().arguments.contains(Mail::mailtoUrl(m)));
}

} // namespace
