#include "tests/velmora/selection/SelectionFixture.h"

#include <QApplication>
#include <QFile>

namespace velmora::test {

void SelectionTest::SetUp() {
    EntryTest::SetUp();
    // The user works in the shown main window, where clicks move the focus.
    hm().show();
    QApplication::setActiveWindow(&hm());
}

QList<Row> SelectionTest::fixtureRows() {
    QList<Row> rows;
    auto add = [&](const char* vor, const char* nach, const QVariant& stadt, const QVariant& firma) {
        rows << Row{{"Vorname", QString::fromUtf8(vor)},
                    {"Nachname", QString::fromUtf8(nach)},
                    {"Stadt", stadt},
                    {"Firma", firma},
                    {"Typ", QStringLiteral("1000000")}};
    };
    add("Anna", "Meier", "Bonn", "Acme");           // 1
    add("Bernd", "Brameier", "Köln", QVariant());   // 2
    add("Carla", "Müller", "Bonn", "Böhm & Söhne"); // 3
    add("Dieter", "Zander", QVariant(), "Acme");    // 4
    add("Emil", "Özdemir", "bonn", QVariant());     // 5
    add("Frieda", "Meierhof", "Köln", "Acme");      // 6
    add("Gustav", "Abel", "Berlin", QVariant());    // 7
    add("Hanna", "Krüger", "B*n", "Acme");          // 8
    add("Ida", "Nolte", "O'Hara", QVariant());      // 9
    add("Jonas", "Weiß", "Bonn", "Acme");           // 10
    add("Karl", "Ahrens", "Essen", QVariant());     // 11
    add("Lena", "Vogel", "Bonn", "Acme");           // 12
    add("Moritz", "Engel", "Celle", QVariant());    // 13
    return rows;
}

QByteArray SelectionTest::bytes(const QString& name) const {
    QFile f(work(name));
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

void SelectionTest::writeBytes(const QString& name, const QByteArray& data) const {
    QFile f(work(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

int SelectionTest::rowOf(plat::forms::ListBox& list, const QString& text) {
    for (int i = 0; i < list.listCount(); ++i)
        if (list.list(i) == text)
            return i;
    return -1;
}

QStringList SelectionTest::listed() const {
    QStringList out;
    auto rs = vm().AddressRs.clone();
    if (!rs)
        return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out << rs->text(QStringLiteral("Laufendenummer"));
    return out;
}

} // namespace velmora::test
