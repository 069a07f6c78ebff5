// Criteria, sort texts and statements of the old dialect, as users and files give them.
#include "platform/db/CriteriaParser.h"
#include "platform/db/Schema.h"

#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plat::db;
    static const TableDef table = *schemas::byName(QStringLiteral("AddressRecord"));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)CriteriaParser::translateCriteria(text, table);
    (void)CriteriaParser::translateValue(text, table);
    (void)CriteriaParser::parseSort(text, table);
    if (CriteriaParser::looksLikeStatement(text))
        (void)CriteriaParser::parseStatement(text);
    return 0;
}
