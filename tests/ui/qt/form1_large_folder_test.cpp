// A start folder of 100,000 combination files: the file list holds every one of them, and a
// verification and a conversion on an entry at its far end still work, the list read again after
// the conversion. How long the window takes to open and to refresh there is printed, not checked.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "runtime/shell.h"
#include "tests/support/stand_ins.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/form1_window.h"
#include "window_fixture.h"

using vexaro::testing::RecordingMessageBox;
using vexaro::testing::StandInShell;
using vexaro::ui::Form1Window;

namespace {

constexpr int kFiles = 100'000;

}  // namespace

class Form1LargeFolderTest : public QObject, vexaro::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { vexaro::ui::prepareApplication(*qApp); }
    void cleanup() { closeWindow(); }
    void aHundredThousandFilesFillTheListAndTheOperationsStillWork();
};

void Form1LargeFolderTest::aHundredThousandFilesFillTheListAndTheOperationsStillWork() {
    QVERIFY(makeFolder());
    // Empty KORVAL files between the two real ones, which sort first and last.
    for (int i = 0; i < kFiles - 2; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "J%06d.LOT", i);
        const int fd = ::open((folderPath() / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY2(fd >= 0, name);
        ::close(fd);
    }
    QVERIFY(writeFile("APUESTA.LOT", "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n"));
    QVERIFY(writeFile("SORTEO.ASC", "031119273845\r\n010203040506\r\n"));

    QElapsedTimer timer;
    timer.start();
    QVERIFY(openWindow());
    Form1Window* window = window_.get();
    window->QWidget::show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const qint64 openedIn = timer.elapsed();

    auto* list = window->findChild<QListWidget*>(QStringLiteral("File1"));
    QVERIFY(list != nullptr);
    QCOMPARE(list->count(), kFiles);
    QCOMPARE(list->item(0)->text(), QStringLiteral("APUESTA.LOT"));
    QCOMPARE(list->item(kFiles - 1)->text(), QStringLiteral("SORTEO.ASC"));

    // The last entry, as a user scrolls down to it and clicks it.
    QListWidgetItem* last = list->item(kFiles - 1);
    list->scrollToItem(last);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(last).center());
    QCOMPARE(window->chosenFileName(), std::string("SORTEO.ASC"));
    auto* verify = window->findChild<QPushButton*>(QStringLiteral("Command2"));
    QTest::mouseClick(verify, Qt::LeftButton, {}, verify->rect().center());
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("  El archivo SORTEO.ASC contiene combinaciones en el formato LEGAL"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             QStringLiteral(" Combinaciones de 6/49 validadas en SORTEO.ASC :  2"));

    auto* toKorval = window->findChild<QPushButton*>(QStringLiteral("Command3"));
    QVERIFY(toKorval->isEnabled());
    timer.restart();
    QTest::mouseClick(toKorval, Qt::LeftButton, {}, toKorval->rect().center());
    const qint64 convertedIn = timer.elapsed();
    QFile written(QStringLiteral("SORTEO.ASC.LOT"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(),
             QByteArray("03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n"));
    QCOMPARE(list->count(), kFiles + 1);
    QCOMPARE(list->item(kFiles)->text(), QStringLiteral("SORTEO.ASC.LOT"));
    QCOMPARE(window->chosenFileName(), std::string("SORTEO.ASC"));
    QCOMPARE(boxes_.shown.size(), std::size_t(1));  // the naming warning, nothing else

    std::printf(
        "[ figures ] %d files: the window opened with its list full in %lld ms; the conversion, "
        "with the list read again, took %lld ms\n",
        kFiles, static_cast<long long>(openedIn), static_cast<long long>(convertedIn));
}

QTEST_MAIN(Form1LargeFolderTest)
#include "form1_large_folder_test.moc"
