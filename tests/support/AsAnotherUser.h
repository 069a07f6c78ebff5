#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <sys/fsuid.h>
#include <unistd.h>

namespace suite::test {

// While it lives, the test's thread reaches files as a user who is not root, as most users of
// the programs are: run as root, it takes the user nobody's file rights (setfsuid: root's
// power over files ends for this thread only), after giving that user the test's folder so
// that what the test does there is its own. Run as another user already, it changes nothing.
// Make a folder read-only (0555) meanwhile, and the program cannot write there.
class AsAnotherUser {
public:
    explicit AsAnotherUser(const QString& folder) : root_(::geteuid() == 0) {
        if (!root_)
            return;
        (void)::lchown(QFile::encodeName(folder).constData(), kNobody, kNobody);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            (void)::lchown(QFile::encodeName(it.next()).constData(), kNobody, kNobody);
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
    }
    ~AsAnotherUser() {
        if (!root_)
            return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    AsAnotherUser(const AsAnotherUser&) = delete;
    AsAnotherUser& operator=(const AsAnotherUser&) = delete;

    // Whether the file rights are another user's now (false: the test runs as one).
    bool switched() const { return root_ && ::setfsuid(uid_t(-1)) == kNobody; }

private:
    static constexpr uid_t kNobody = 65534;
    bool root_;
};

} // namespace suite::test
