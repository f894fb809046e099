// What the window shows of a name's bytes: UTF-8 where the bytes are UTF-8, Latin-1 elsewhere.
#include <QTest>

#include "ui/qt/shown_text.h"

using vexaro::ui::shownText;

// Feeds raw name bytes to shownText and compares the text that comes back, one run of bytesAsShown
// for each row of its data table. The rows mark where the two readings part: a well-formed UTF-8
// sequence is decoded, and a byte outside one becomes the Latin-1 character of the same value.
class ShownTextTest : public QObject {
    Q_OBJECT

  private slots:
    void bytesAsShown_data();
    void bytesAsShown();
};

void ShownTextTest::bytesAsShown_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain ASCII") << QByteArray("APUESTA.LOT") << QStringLiteral("APUESTA.LOT");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("UTF-8 name") << QByteArray("A\xC3\x91O.LOT") << QStringLiteral("AÑO.LOT");
    QTest::newRow("Latin-1 name") << QByteArray("A\xD1O.LOT") << QStringLiteral("AÑO.LOT");
    QTest::newRow("Latin-1 at the end") << QByteArray("CAMI\xD3N") << QStringLiteral("CAMIÓN");
    QTest::newRow("Latin-1 pair that is no UTF-8") << QByteArray("\xE1\xE9.asc") << QStringLiteral("áé.asc");
    // The choice falls byte by byte, not once for the whole text: D1 is read as Latin-1 while C2
    // B7 still becomes one middle dot. The literal is split because the A after \xD1 would be
    // taken as another hex digit.
    QTest::newRow("UTF-8 text around a Latin-1 name")
        << QByteArray(
               " Combinaciones validadas en ESPA\xD1"
               "A.LOT \xC2\xB7 6/49")
        << QStringLiteral(" Combinaciones validadas en ESPAÑA.LOT · 6/49");
    QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x8E\xB2.txt")
                                     << QStringLiteral("\U0001F3B2.txt");
    // Decoded loosely, C0 AF would give 2F, a slash, which UTF-8 allows only as a single byte.
    QTest::newRow("overlong form is Latin-1") << QByteArray("\xC0\xAF") << QStringLiteral("À¯");
    QTest::newRow("surrogate is Latin-1") << QByteArray("\xED\xA0\x80") << QStringLiteral("í\u00A0\u0080");
    QTest::newRow("above U+10FFFF is Latin-1")
        << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("ô\u0090\u0080\u0080");
    QTest::newRow("cut-off sequence") << QByteArray("\xE2\x82") << QStringLiteral("â\u0082");
    QTest::newRow("carriage returns kept") << QByteArray("Uno.\r\rDos.") << QStringLiteral("Uno.\r\rDos.");
}

void ShownTextTest::bytesAsShown() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(shownText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))), shown);
}

QTEST_APPLESS_MAIN(ShownTextTest)
#include "shown_text_test.moc"
