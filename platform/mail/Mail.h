#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace plat::mail {

// A new message for the desktop's mail program, which shows it for the user to finish.
struct Message {
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;
    bool operator==(const Message&) const = default;
};

// E-mail as a mailto: hand-over to the desktop's mail program. Every part is percent-encoded,
// so a recipient or subject can never add header fields of its own. Tests switch on
// recording: messages are then kept instead of handed over.
class Mail {
public:
    static QString mailtoUrl(const Message& message);
    // Hands the message over; false when no mail program could be started.
    static bool compose(const Message& message);

    static void startRecording(bool succeed = true);
    static void stopRecording();
    static bool isRecording();
    static QList<Message> recorded();
    static void clearRecorded();
};

} // namespace plat::mail
