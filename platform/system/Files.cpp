/*
 * Checks, copies and names files. Both forms of copying end in one loop that reads pieces from a
 * callback and writes them to an atomic file, so the target changes only at the commit. After each
 * written piece a hook shared by the whole process is called, if one is set.
 */
#include "Files.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/Folders.h"
#include "platform/system/TemporaryNames.h"

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <mutex>

namespace plat::sys {

namespace {

using PieceHook = std::function<void(const QString&)>;

// Set and ended on the test's thread, reached on whatever thread copies.
std::mutex& hookGuard() {
    // Allocated and never freed, so a thread still copying while the program exits does not meet a
    // destroyed mutex.
    static auto* m = new std::mutex;
    return *m;
}
std::shared_ptr<const PieceHook>& pieceHook() {
    static auto* h = new std::shared_ptr<const PieceHook>;
    return *h;
}

} // namespace

Files::AfterPiece::AfterPiece(std::function<void(const QString& from)> hook) {
    const std::lock_guard g(hookGuard());
    pieceHook() = std::make_shared<const PieceHook>(std::move(hook));
}

Files::AfterPiece::~AfterPiece() {
    const std::lock_guard g(hookGuard());
    pieceHook().reset();
}

void Files::pieceCopied(const QString& from) {
    std::shared_ptr<const PieceHook> h;
    {
        // The lock covers only taking a reference. The hook runs outside it, and the reference
        // keeps it alive even if its AfterPiece ends meanwhile.
        const std::lock_guard g(hookGuard());
        h = pieceHook();
    }
    if (h && *h)
        (*h)(from);
}

bool Files::exists(const QString& path) {
    if (path.trimmed().isEmpty())
        return false;
    return QFileInfo(Folders::normalize(path)).isFile();
}

bool Files::copy(const QString& from, const QString& to, const std::function<bool()>& goOn, int* noRoom) {
    if (noRoom)
        *noRoom = 0;
    const QString src = Folders::normalize(from);
    const QString dst = Folders::normalize(to);
    // Canonical paths see through links and relative parts, so a file is not copied onto itself
    // under another name. Two paths that both do not exist also compare equal, as empty strings.
    if (src.isEmpty() || dst.isEmpty() ||
        QFileInfo(src).canonicalFilePath() == QFileInfo(dst).canonicalFilePath())
        return false;
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The source name goes on as the caller gave it, because the hook is promised that form.
    return copy(
        from, [&in](char* to, qint64 most) { return in.read(to, most); }, dst, goOn, noRoom);
}

bool Files::copy(const QString& from, const Reader& read, const QString& to,
                 const std::function<bool()>& goOn, int* noRoom) {
    if (noRoom)
        *noRoom = 0;
    const QString dst = Folders::normalize(to);
    // A copy killed while it wrote left its marked temporary file beside the target, often
    // in a folder no start looks at (a backup drive): this run removes it.
    TemporaryNames::removeStaleIn(QFileInfo(dst).absolutePath());
    AtomicFile out(dst);
    const auto failed = [&] {
        if (noRoom)
            *noRoom = out.noRoom();
        return false;
    };
    if (!out.open())
        return failed();
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = read(buffer, sizeof buffer);
        // A read failure leaves noRoom at 0, since only the writing side can run out of space.
        if (n < 0)
            return false; // the destructor drops the temporary file
        if (n == 0)
            break;
        if (!out.write(buffer, n))
            return failed();
        pieceCopied(from);
    }
    if (goOn && !goOn())
        return false; // the destructor drops the temporary file
    return out.commit() || failed();
}

QString Files::plainFileName(const QString& text) {
    QString name;
    for (QChar c : text)
        if (c != '/' && c != '\\' && c.unicode() >= 0x20 && c.unicode() != 0x7F)
            name += c;
    // The separators are gone by now: "../a...b" has become "..a...b" and ends as "a.b".
    while (name.contains(QLatin1String("..")))
        name.remove(QLatin1String(".."));
    name = name.trimmed();
    // A single dot, left over from "..." for instance, would name the folder itself.
    if (name == QLatin1String("."))
        return {};
    return name;
}

} // namespace plat::sys
