/*
 * Turns a message into a mailto: URL and hands it to the desktop through ProgramStarter. mailtoUrl
 * encodes addresses and text by different rules, then joins the fields that are not empty. compose
 * either opens that URL or, while recording is on, stores the message in a recorder the whole
 * process shares and returns the preset result.
 */
#include "platform/mail/Mail.h"

#include "platform/system/ProgramStarter.h"

#include <QUrl>

namespace plat::mail {

namespace {

struct Recorder {
    bool on = false;
    bool succeed = true;
    QList<Message> messages;
};

Recorder& recorder() {
    static Recorder r;
    return r;
}

// An address list: the characters an address needs stay, everything that could end the
// address part or start a header ("?", "&", "#", "%", blanks, line breaks) is encoded.
QString encodeAddresses(const QStringList& addresses) {
    QStringList parts;
    for (const QString& a : addresses) {
        QString trimmed = a.trimmed();
        // Blank entries would leave stray commas. A comma inside an address becomes %2C, so the
        // joining commas only separate addresses.
        if (!trimmed.isEmpty())
            parts << QString::fromLatin1(QUrl::toPercentEncoding(trimmed, "@!$'()*+;:"));
    }
    return parts.join(QLatin1Char(','));
}

QString encodeText(QString text) {
    // Line breaks go as CR LF, as mail wants them.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // CR LF is already a single LF here; turning every CR first would double those breaks. A lone
    // CR between a and b ends as a%0D%0Ab.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString Mail::mailtoUrl(const Message& message) {
    QString url = QStringLiteral("mailto:") + encodeAddresses(message.to);
    QStringList fields;
    QString cc = encodeAddresses(message.cc);
    if (!cc.isEmpty())
        fields << QStringLiteral("cc=") + cc;
    if (!message.subject.isEmpty())
        fields << QStringLiteral("subject=") + encodeText(message.subject);
    if (!message.body.isEmpty())
        fields << QStringLiteral("body=") + encodeText(message.body);
    if (!fields.isEmpty())
        url += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    return url;
}

bool Mail::compose(const Message& message) {
    Recorder& r = recorder();
    if (r.on) {
        r.messages.append(message);
        return r.succeed;
    }
    return sys::ProgramStarter::openUrl(mailtoUrl(message));
}

// Starting again drops what was recorded before; succeed is what compose returns from now on.
void Mail::startRecording(bool succeed) {
    recorder().on = true;
    recorder().succeed = succeed;
    recorder().messages.clear();
}

void Mail::stopRecording() {
    recorder().on = false;
    recorder().messages.clear();
}

bool Mail::isRecording() {
    return recorder().on;
}

QList<Message> Mail::recorded() {
    return recorder().messages;
}

void Mail::clearRecorded() {
    recorder().messages.clear();
}

} // namespace plat::mail
