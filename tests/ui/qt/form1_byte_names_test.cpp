// Files whose names are Latin-1 bytes, as files copied from Windows are: the list, the result
// lines and the message boxes show the name readably, and the window still opens and writes the
// files by their exact bytes.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

// "AÑO.LOT" and "CAMIÓN.ASC" in Latin-1, and "AÑO.LOT" in UTF-8.
const std::string kLatin1Korval = "A\xD1O.LOT";
// The escape ends at N because N is no hex digit; a letter from A to F there would be read as part
// of it.
const std::string kLatin1Legal = "CAMI\xD3N.ASC";
// U+00D1 takes the two bytes C3 91 in UTF-8 where Latin-1 has the single byte D1, so this and
// kLatin1Korval are different names on disk.
const std::string kUtf8Korval = "A\xC3\x91O.LOT";

const std::string kOneKorval = "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
const std::string kOneLegal = "031119273845\r\n";

}  // namespace

// Each test writes its files first and opens the window afterwards, then compares two things: the
// text on show, which is made readable, and the name from chosenFileName() or on disk, which has
// to keep its bytes.
class Form1ByteNamesTest : public QObject, vexaro::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theListShowsLatin1NamesAsLatin1();
    void verificationAndConversionUseTheExactBytes_data();
    void verificationAndConversionUseTheExactBytes();
    void messageBoxShowsALatin1Name();
    void namesThatLookLikeOtherNamesShowWhatTheyHold_data();
    void namesThatLookLikeOtherNamesShowWhatTheyHold();

  private:
    void write(const std::string& name, const std::string& bytes);
    std::string read(const std::string& name) const;
    QListWidget* fileList() const { return window_->findChild<QListWidget*>(QStringLiteral("File1")); }
    QString label(const char* name) const { return window_->findChild<QLabel*>(QLatin1String(name))->text(); }
};

void Form1ByteNamesTest::initTestCase() {
    vexaro::ui::prepareApplication(*qApp);
}

void Form1ByteNamesTest::init() {
    QVERIFY(makeFolder());
}

void Form1ByteNamesTest::cleanup() {
    closeWindow();
}

void Form1ByteNamesTest::write(const std::string& name, const std::string& bytes) {
    QVERIFY(writeFile(name, bytes));
}

std::string Form1ByteNamesTest::read(const std::string& name) const {
    // The name is joined as raw bytes, with no QString in between, since decoding and encoding
    // again could change a lone Latin-1 byte and look for another file.
    std::ifstream file(std::filesystem::path(folder_->path().toStdString()) / name, std::ios::binary);
    // A missing file gives a text of its own, so a failed comparison tells it from a file that was
    // written empty.
    if (!file) return "(missing)";
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void Form1ByteNamesTest::theListShowsLatin1NamesAsLatin1() {
    write(kLatin1Korval, kOneKorval);
    write(kLatin1Legal, kOneLegal);
    write(kUtf8Korval, kOneKorval);
    QVERIFY(showWindow());
    QStringList shown;
    for (int row = 0; row < fileList()->count(); ++row) shown << fileList()->item(row)->text();
    // The two spellings of AÑO.LOT read alike and stay two entries, each its own file.
    QCOMPARE(shown, (QStringList{"AÑO.LOT", "AÑO.LOT", "CAMIÓN.ASC"}));
    std::vector<std::string> chosen;
    for (int row = 0; row < fileList()->count(); ++row) {
        // Clearing first leaves one row selected at a time, so chosenFileName() answers for
        // exactly that row.
        fileList()->clearSelection();
        fileList()->item(row)->setSelected(true);
        chosen.push_back(window_->chosenFileName());
    }
    // The first two rows read alike, so their order cannot be told from the text. Sorting settles
    // it by bytes, compared as unsigned: 41 C3 comes before 41 D1, and both before the 43 of
    // CAMIÓN.
    std::sort(chosen.begin(), chosen.end());
    QCOMPARE(chosen, (std::vector<std::string>{kUtf8Korval, kLatin1Korval, kLatin1Legal}));
}

void Form1ByteNamesTest::verificationAndConversionUseTheExactBytes_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("label3");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("writtenContent");
    // Six lines become one line of twelve digits, and the new extension is added to the whole
    // name: A\xD1O.LOT gives A\xD1O.LOT.ASC.
    QTest::newRow("KORVAL, Latin-1 name")
        << QByteArray::fromStdString(kLatin1Korval) << QByteArray::fromStdString(kOneKorval)
        << " El archivo AÑO.LOT contiene combinaciones en el formato KORVAL"
        << " Combinaciones de 6/49 validadas en AÑO.LOT :  1"
        << QByteArray::fromStdString(kLatin1Korval + ".ASC") << QByteArray("051223314049\r\n");
    // The opposite way: 031119273845 is cut into pairs, 03, 11, 19, 27, 38 and 45, one to a line.
    QTest::newRow("LEGAL, Latin-1 name")
        << QByteArray::fromStdString(kLatin1Legal) << QByteArray::fromStdString(kOneLegal)
        << "  El archivo CAMIÓN.ASC contiene combinaciones en el formato LEGAL"
        << " Combinaciones de 6/49 validadas en CAMIÓN.ASC :  1"
        << QByteArray::fromStdString(kLatin1Legal + ".LOT")
        << QByteArray("03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n");
}

void Form1ByteNamesTest::verificationAndConversionUseTheExactBytes() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, label2);
    QFETCH(QString, label3);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, writtenContent);
    write(name.toStdString(), content.toStdString());
    QVERIFY(showWindow());
    QCOMPARE(fileList()->count(), 1);
    QListWidgetItem* entry = fileList()->item(0);
    // The viewport is the widget that takes the list's mouse events, and visualItemRect() is given
    // in its coordinates.
    QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, {}, fileList()->visualItemRect(entry).center());
    QCOMPARE(window_->chosenFileName(), name.toStdString());
    click("Command2");
    QCOMPARE(label("Label2"), label2);
    QCOMPARE(label("Label3"), label3);
    // The verification enables the button that fits the format it found, so Command1 being enabled
    // stands for a KORVAL file here. The label check above has already pinned the format, so a
    // wrong one cannot slip through.
    const bool korval = window_->findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled();
    click(korval ? "Command1" : "Command3");
    QCOMPARE(QByteArray::fromStdString(read(written.toStdString())), writtenContent);
    // The source has to come through the conversion byte for byte.
    QCOMPARE(QByteArray::fromStdString(read(name.toStdString())), content);
    // The naming warning of the LEGAL conversion is the only box.
    QCOMPARE(boxes_.shown.size(), std::size_t(korval ? 0 : 1));
}

void Form1ByteNamesTest::messageBoxShowsALatin1Name() {
    write(kLatin1Korval, "");
    // This test builds its own window in place of the fixture's, so it enters the folder itself,
    // before the window is made, for File1 to list the one file there.
    QVERIFY(QDir::setCurrent(folder_->path()));
    Form1Window window(*shell_);  // its own Qt message box
    window.QWidget::show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("File1"));
    QCOMPARE(list->count(), 1);
    list->item(0)->setSelected(true);

    QString text;
    // Reads the open box and closes it, so that the test never waits on it.
    std::function<void()> closeBox = [&] {
        // Null until the verification has raised its box, and also if the active modal widget is
        // of some other type; both cases try again 10 ms later.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QTimer::singleShot(10, closeBox);
            return;
        }
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
    // It has to be waiting before the click below, which stays inside the open box until somebody
    // closes it.
    QTimer::singleShot(0, closeBox);
    // An empty file fails the verification with a message that names it.
    auto* verify = window.findChild<QWidget*>(QStringLiteral("Command2"));
    QTest::mouseClick(verify, Qt::LeftButton, {}, verify->rect().center());
    QVERIFY2(text.contains(QStringLiteral("AÑO.LOT")), qPrintable(text));
    // U+FFFD is what a UTF-8 decoder puts in place of a byte it cannot read, such as the lone D1
    // of this name.
    QVERIFY2(!text.contains(QChar(0xFFFD)), qPrintable(text));
}

void Form1ByteNamesTest::namesThatLookLikeOtherNamesShowWhatTheyHold_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    // A newline would make two rows, the first like a real file; U+202E turns "txt.LOT" round to
    // read "DTOL.txt"; U+009B, in UTF-8 or as a lone byte, is a terminal's command start.
    QTest::newRow("newline") << QByteArray("REAL.LOT\nB.LOT") << QStringLiteral("REAL.LOT\\nB.LOT");
    // Hidden characters are expected as one octal escape for each byte: E2 80 AE becomes
    // \342\200\256.
    QTest::newRow("right-to-left override")
        << QByteArray("D\xE2\x80\xAEtxt.LOT") << QStringLiteral("D\\342\\200\\256txt.LOT");
    QTest::newRow("C1 in UTF-8") << QByteArray("C\xC2\x9B.LOT") << QStringLiteral("C\\302\\233.LOT");
    // The lone byte gives \233 where the UTF-8 form above gives \302\233, so the two names stay
    // distinguishable on screen.
    QTest::newRow("C1 as a lone byte") << QByteArray("C\x9B.LOT") << QStringLiteral("C\\233.LOT");
    QTest::newRow("escape") << QByteArray("E\x1B[2J.LOT") << QStringLiteral("E\\033[2J.LOT");
    // Characters that show as nothing: each of these would read "APUESTA.LOT".
    QTest::newRow("zero width space")
        << QByteArray("APUES\xE2\x80\x8BTA.LOT") << QStringLiteral("APUES\\342\\200\\213TA.LOT");
    QTest::newRow("word joiner") << QByteArray("APUES\xE2\x81\xA0TA.LOT")
                                 << QStringLiteral("APUES\\342\\201\\240TA.LOT");
    // The literal is split after \xBF because the A of APUESTA is a hex digit and would otherwise
    // be taken into the escape.
    QTest::newRow("byte order mark") << QByteArray(
                                            "\xEF\xBB\xBF"
                                            "APUESTA.LOT")
                                     << QStringLiteral("\\357\\273\\277APUESTA.LOT");
    QTest::newRow("soft hyphen") << QByteArray("APUES\xC2\xADTA.LOT")
                                 << QStringLiteral("APUES\\302\\255TA.LOT");
    QTest::newRow("tag A") << QByteArray("APUESTA\xF3\xA0\x81\x81.LOT")
                           << QStringLiteral("APUESTA\\363\\240\\201\\201.LOT");
}

void Form1ByteNamesTest::namesThatLookLikeOtherNamesShowWhatTheyHold() {
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    write(name.toStdString(), kOneKorval);
    QVERIFY(showWindow());
    // One entry even for the name with a newline, and a guard for item(0), which is null in an
    // empty list.
    QCOMPARE(fileList()->count(), 1);
    QListWidgetItem* entry = fileList()->item(0);
    QCOMPARE(entry->text(), shown);
    QTest::mouseClick(fileList()->viewport(), Qt::LeftButton, {}, fileList()->visualItemRect(entry).center());
    // The escapes are for show only: the selection still yields the raw name, and the conversion
    // below writes beside it under that same raw name plus .ASC.
    QCOMPARE(window_->chosenFileName(), name.toStdString());
    click("Command2");
    QCOMPARE(label("Label2"), " El archivo " + shown + " contiene combinaciones en el formato KORVAL");
    click("Command1");
    QCOMPARE(QByteArray::fromStdString(read(name.toStdString() + ".ASC")), QByteArray("051223314049\r\n"));
}

QTEST_MAIN(Form1ByteNamesTest)
#include "form1_byte_names_test.moc"
