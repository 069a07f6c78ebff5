#include "tools/common/FailureText.h"

#include <QDir>

namespace tools {

using plat::db::ErrorCode;

QString failureText(const plat::db::Status& failure, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    switch (failure.code()) {
    case ErrorCode::Damaged:
        return QStringLiteral("O banco de dados %1 está danificado. Os cadastros não podem ser alterados; "
                              "restaure uma cópia de segurança.")
            .arg(shown);
    case ErrorCode::InUse:
        return QStringLiteral("O banco de dados %1 está sendo usado por outro programa. Nada foi gravado "
                              "nele; tente de novo quando o outro programa terminar.")
            .arg(shown);
    case ErrorCode::BeingChecked:
        return QStringLiteral("O banco de dados %1 ainda não foi verificado por inteiro. Nada foi gravado "
                              "nele; tente de novo daqui a pouco.")
            .arg(shown);
    default:
        return failure.message();
    }
}

bool isFileRefusal(const plat::db::Status& failure) {
    const ErrorCode code = failure.code();
    return code == ErrorCode::Damaged || code == ErrorCode::InUse || code == ErrorCode::BeingChecked;
}

} // namespace tools
