#include "tools/fennick/MdbHelper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace fennick {

using plat::db::ErrorCode;
using plat::db::Status;

QString MdbHelper::program() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fennick-mdb");
}

plat::db::Result<plat::db::Database> MdbHelper::load(const QString& mdbPath, const QString& table,
                                                     const QString& target, const Limits& limits,
                                                     const plat::db::ForeignLoader::Progress& progress) {
    QFile::remove(target);
    QProcess helper;
    helper.setProgram(program());
    helper.setArguments({mdbPath, table, target, QString::number(limits.megabytes)});
    helper.start(QIODevice::ReadOnly);
    if (!helper.waitForStarted())
        return Status(
            ErrorCode::CannotOpen,
            QStringLiteral("O leitor de arquivos MS Access (%1) não pôde ser iniciado.").arg(program()));
    QElapsedTimer clock;
    clock.start();
    auto readProgress = [&] {
        while (helper.canReadLine()) {
            const QList<QByteArray> parts = helper.readLine().trimmed().split(' ');
            if (parts.size() == 2 && progress)
                progress(parts[0].toInt(), parts[1].toInt());
        }
    };
    bool timedOut = false, cancelled = false;
    for (;;) {
        // Asked before each wait, so a cancel is seen even when the helper is quick.
        if (limits.goOn && !limits.goOn()) {
            cancelled = true;
            helper.kill();
            helper.waitForFinished();
            break;
        }
        // The cancel check lets events through, which may already have seen the helper end:
        // waitForFinished then says false for a process that is no longer running.
        if (helper.state() == QProcess::NotRunning || helper.waitForFinished(50))
            break;
        readProgress();
        if (clock.elapsed() > qint64(limits.seconds) * 1000) {
            timedOut = true;
            helper.kill();
            helper.waitForFinished();
            break;
        }
    }
    if (cancelled) {
        QFile::remove(target);
        return Status(ErrorCode::Cancelled, QStringLiteral("A leitura de %1 foi cancelada.").arg(mdbPath));
    }
    // A reading that outlived its limit is refused even when it ended within the last poll.
    if (clock.elapsed() > qint64(limits.seconds) * 1000)
        timedOut = true;
    readProgress();
    const QString damaged =
        QStringLiteral(
            "O arquivo %1 não pôde ser lido: está danificado ou não é um banco de dados MS Access.")
            .arg(mdbPath);
    if (timedOut || helper.exitStatus() != QProcess::NormalExit) {
        QFile::remove(target);
        return Status(ErrorCode::CannotOpen, damaged);
    }
    switch (helper.exitCode()) {
    case 0:
        break;
    case 3:
        QFile::remove(target);
        return Status(ErrorCode::TableNotFound,
                      QStringLiteral("A tabela %1 não pôde ser lida de %2.").arg(table, mdbPath));
    default:
        QFile::remove(target);
        return Status(ErrorCode::CannotOpen, damaged);
    }
    // The copy the reader just wrote: a failure to open it is the reader's, in its words.
    auto copy = plat::db::Database::open(target);
    if (!copy) {
        qWarning().noquote() << target << copy.message();
        return Status(ErrorCode::CannotOpen, damaged);
    }
    return copy;
}

} // namespace fennick
