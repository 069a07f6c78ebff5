/*
 * Turns a database failure into the Portuguese sentence a user sees, and sorts failures by what
 * they concern. The text is chosen by the error code alone, while the library's own message goes
 * to the log. failureText() is the base; stepFailureText() has other words for a database that is
 * held for the moment and hands the rest on, and goneText() builds on the text for a deleted
 * record. The last two functions tell trouble with the whole file from one refused record.
 */
#include "tools/common/FailureText.h"

#include <QDebug>
#include <QDir>

namespace tools {

using plat::db::ErrorCode;

// Gives an empty text for ErrorCode::None, so an empty result means there is nothing to report.
// Some texts name no file, such as the one for a value too long for its field; path then serves
// only the log.
QString failureText(const plat::db::Status& failure, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    // The database layer speaks German and passes on the engine's English: its words are
    // for whoever reads the log.
    if (!failure.message().isEmpty())
        qWarning().noquote() << shown << failure.message();
    // There is no default label, so a compiler that warns about unhandled enum values can point to
    // a new code without a text. Such a code gets the empty text at the end.
    switch (failure.code()) {
    case ErrorCode::None:
        return {};
    case ErrorCode::NotOpen:
        return QStringLiteral("O banco de dados %1 não está aberto.").arg(shown);
    case ErrorCode::FileNotFound:
        return QStringLiteral("O arquivo %1 não foi encontrado.").arg(shown);
    case ErrorCode::CannotOpen:
        return QStringLiteral("O arquivo %1 não pôde ser aberto: não é um banco de dados que o programa "
                              "saiba ler.")
            .arg(shown);
    case ErrorCode::ReadOnly:
        return QStringLiteral("O banco de dados %1 não aceita gravações: o arquivo está protegido contra "
                              "gravação ou foi substituído por outro programa. Nada foi gravado nele.")
            .arg(shown);
    case ErrorCode::TableNotFound:
        return QStringLiteral("A tabela procurada não existe no banco de dados %1.").arg(shown);
    case ErrorCode::FieldNotFound:
        return QStringLiteral("Um dos campos não existe no banco de dados %1.").arg(shown);
    case ErrorCode::Gone:
        return QStringLiteral("O registro foi apagado por outro programa no banco de dados %1.").arg(shown);
    case ErrorCode::NoCurrentRecord:
    case ErrorCode::InvalidBookmark:
        return QStringLiteral("O registro não existe mais no banco de dados %1.").arg(shown);
    case ErrorCode::NotInEditMode:
        return QStringLiteral("O registro não está sendo editado.");
    case ErrorCode::FieldTooSmall:
        return QStringLiteral("O texto é longo demais para o campo.");
    case ErrorCode::TypeMismatch:
        return QStringLiteral("O valor não combina com o tipo do campo.");
    case ErrorCode::SyntaxError:
        return QStringLiteral("O critério ou a ordem não pôde ser entendido.");
    case ErrorCode::CannotCreate:
        return QStringLiteral("O banco de dados %1 não pôde ser criado.").arg(shown);
    case ErrorCode::SqlError:
        return QStringLiteral("O banco de dados %1 não pôde ser lido ou gravado.").arg(shown);
    case ErrorCode::ChangedByOther:
        return QStringLiteral("O registro foi alterado por outro programa depois que você começou a "
                              "editá-lo. Nada foi gravado.");
    case ErrorCode::Damaged:
        return QStringLiteral("O banco de dados %1 está danificado. Os cadastros não podem ser alterados; "
                              "restaure uma cópia de segurança.")
            .arg(shown);
    case ErrorCode::Cancelled:
        return QStringLiteral("A leitura de %1 foi cancelada.").arg(shown);
    // This text and the next two say that nothing was written, so they fit only an operation that
    // was turned down as a whole.
    case ErrorCode::BeingChecked:
        return QStringLiteral("O banco de dados %1 ainda não foi verificado por inteiro. Nada foi gravado "
                              "nele; tente de novo daqui a pouco.")
            .arg(shown);
    case ErrorCode::BeingPrepared:
        return QStringLiteral("O banco de dados %1 está sendo preparado. Nada foi gravado nele; tente de "
                              "novo daqui a pouco.")
            .arg(shown);
    case ErrorCode::InUse:
        return QStringLiteral("O banco de dados %1 está sendo usado por outro programa. Nada foi gravado "
                              "nele; tente de novo quando o outro programa terminar.")
            .arg(shown);
    case ErrorCode::DiskFull:
        return QStringLiteral("O disco do banco de dados %1 está cheio. Libere espaço no disco e tente de "
                              "novo.")
            .arg(shown);
    case ErrorCode::Duplicate:
        return QStringLiteral("O banco de dados %1 já tem um registro com o mesmo valor num campo que não "
                              "aceita valores repetidos.")
            .arg(shown);
    case ErrorCode::Refused:
        return QStringLiteral("Uma regra do banco de dados %1 não aceita o registro.").arg(shown);
    case ErrorCode::HeldInWalMode:
        return QStringLiteral("Outro programa mantém o banco de dados %1 aberto no modo WAL (com um arquivo "
                              "de registro ao lado), que este programa não pode compartilhar. Feche o outro "
                              "programa e tente de novo.")
            .arg(shown);
    // In WAL mode the log lies beside the database, so the right to write in the folder counts,
    // not just access to the file.
    case ErrorCode::WalLogNotMade:
        return QStringLiteral("O banco de dados %1 está no modo WAL e precisa de um arquivo de registro ao "
                              "lado, que este programa não pode criar na pasta dele: não tem permissão de "
                              "gravar nela. Copie o banco de dados para uma pasta em que possa gravar e "
                              "abra-o lá.")
            .arg(shown);
    case ErrorCode::CutOffWrite:
        return QStringLiteral("Um programa foi interrompido no meio de uma gravação no banco de dados %1; o "
                              "seu diário ainda está ao lado. Abra o banco de dados uma vez com o programa "
                              "(a alteração incompleta é desfeita) e tente de novo.")
            .arg(shown);
    }
    return {};
}

// For a step after which the shown record stays in place. When the database is held for the
// moment, the text says that this record is unchanged; other failures get the words of
// failureText().
QString stepFailureText(const plat::db::Status& failure, const QString& path) {
    if (!failure.heldForNow())
        return failureText(failure, path);
    // failureText() is not called on this path, so the library's message has to be logged here.
    if (!failure.message().isEmpty())
        qWarning().noquote() << QDir::toNativeSeparators(path) << failure.message();
    if (failure.code() == ErrorCode::BeingPrepared)
        return QStringLiteral("O banco de dados %1 está sendo preparado. O cadastro mostrado continua o "
                              "mesmo; tente de novo daqui a pouco.")
            .arg(QDir::toNativeSeparators(path));
    // Any other held code ends here and is reported as in use by another program; one that means
    // something else needs its own branch above.
    return QStringLiteral("O banco de dados %1 está sendo usado por outro programa. O cadastro mostrado "
                          "continua o mesmo; tente de novo quando o outro programa terminar.")
        .arg(QDir::toNativeSeparators(path));
}

// To be shown after the list has been read again, since the text says so. The status is made with
// an empty message, so this adds nothing to the log.
QString goneText(const QString& path) {
    return failureText(plat::db::Status(ErrorCode::Gone, QString()), path) +
           QStringLiteral(" A lista foi lida de novo e mostra o registro que está agora no lugar dele.");
}

// The number goes in first and the path last, so a path that itself contains %1 or %2 is left as
// it is. Unlike goneText(), this says that the record shown has not changed.
QString goneNumberText(qlonglong number, const QString& path) {
    return QStringLiteral("O registro %1 foi apagado por outro programa no banco de dados %2. O cadastro "
                          "mostrado continua o mesmo.")
        .arg(number)
        .arg(QDir::toNativeSeparators(path));
}

// True for four codes that concern the file as a whole, whichever record was meant. ReadOnly and
// DiskFull are not among them and give false here and in isRowRefusal().
bool isFileRefusal(const plat::db::Status& failure) {
    const ErrorCode code = failure.code();
    return code == ErrorCode::Damaged || code == ErrorCode::InUse || code == ErrorCode::BeingChecked ||
           code == ErrorCode::BeingPrepared;
}

// True when the record itself was turned down, by a field that takes no repeated values or by a
// rule of the database.
bool isRowRefusal(const plat::db::Status& failure) {
    return failure.code() == ErrorCode::Duplicate || failure.code() == ErrorCode::Refused;
}

} // namespace tools
