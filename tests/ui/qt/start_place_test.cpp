// Where the window starts: in the folder of the file it is given, with that file chosen; in the
// folder it is given; or, given nothing, in the current folder as before.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "runtime/failure.h"
#include "runtime/shell.h"
#include "tests/support/stand_ins.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/form1_window.h"
#include "ui/qt/start_place.h"
#include "window_fixture.h"

using vexaro::testing::RecordingMessageBox;
using vexaro::testing::StandInShell;
using vexaro::ui::enterStartPlace;
using vexaro::ui::Form1Window;
using vexaro::ui::startPlaceFor;

namespace fs = std::filesystem;

// Checks how the program's arguments become a current folder and a chosen file, first as plain
// values from startPlaceFor, then through a real window. Each test gets two fresh folders and
// begins in the one without the combination files, so a listing shows which folder was entered.
// The window tests go through start, which enters the place before it builds the window, because
// the window lists the folder that is current at that moment.
class StartPlaceTest : public QObject, vexaro::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placeForTheArguments_data();
    void placeForTheArguments();
    void windowStartsInTheFilesFolderWithTheFileChosen();
    void windowStartsInTheGivenFolderWithNothingChosen();
    void withoutArgumentsTheWindowListsTheCurrentFolder();
    void aFolderThatCannotBeEnteredIsSaidSoAndNoWindowOpens();
    void aLatin1NameIsChosenByItsBytes();

  private:
    void write(const fs::path& file, const std::string& bytes);
    // Enters the place for the arguments and opens the window there, as the program starts.
    void start(const std::vector<std::string>& arguments);
    QStringList entries() const;
    QStringList chosenEntries() const;

    fs::path files_;  // holds the combination files
    fs::path other_;  // where the program is started from
};

void StartPlaceTest::initTestCase() {
    vexaro::ui::prepareApplication(*qApp);
}

// Runs before every test and every data row, so the folder paths differ each time. makeFolder has
// to come before the change of current folder, since it notes the one that closeWindow later gives
// back.
void StartPlaceTest::init() {
    QVERIFY(makeFolder());
    // The temporary folder may be reached through a symbolic link, while the current path is
    // reported resolved; without canonical the comparisons with files_ and other_ could fail.
    const fs::path root = fs::canonical(folderPath());
    files_ = root / "jugadas";
    other_ = root / "casa";
    fs::create_directory(files_);
    fs::create_directory(other_);
    write(files_ / "APUESTA.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    write(files_ / "SORTEO.ASC", "031119273845\r\n");
    write(other_ / "CASA.txt", "010203040506\r\n");
    fs::current_path(other_);
}

void StartPlaceTest::cleanup() {
    closeWindow();
}

// A failed QVERIFY here marks the test as failed but returns only from this helper; the caller
// runs on.
void StartPlaceTest::write(const fs::path& file, const std::string& bytes) {
    std::ofstream stream(file, std::ios::binary);
    stream << bytes;
    QVERIFY(stream.good());
}

// An exception from enterStartPlace leaves before the window is made, so window_ stays null. With
// no file named, chooseFile is skipped and nothing is selected.
void StartPlaceTest::start(const std::vector<std::string>& arguments) {
    const std::string chosen = enterStartPlace(startPlaceFor(arguments));
    window_ = std::make_unique<Form1Window>(*shell_, &boxes_);
    if (!chosen.empty()) window_->chooseFile(chosen);
    window_->QWidget::show();
    window_->activateWindow();
    // Waits for an active window, not just a visible one: QApplication::focusWidget gives null
    // while no window of the program is active.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

QStringList StartPlaceTest::entries() const {
    QStringList names;
    auto* list = window_->findChild<QListWidget*>(QStringLiteral("File1"));
    for (int row = 0; row < list->count(); ++row) names << list->item(row)->text();
    return names;
}

QStringList StartPlaceTest::chosenEntries() const {
    QStringList names;
    for (QListWidgetItem* item : window_->findChild<QListWidget*>(QStringLiteral("File1"))->selectedItems())
        names << item->text();
    return names;
}

// Qt Test calls this once, before init has made the folders of any row, so the rows can't hold
// real paths and carry "@" instead.
void StartPlaceTest::placeForTheArguments_data() {
    QTest::addColumn<QStringList>("arguments");  // "@" stands for the files' folder
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("none") << QStringList{} << ""
                          << "";
    QTest::newRow("an empty argument") << QStringList{""} << ""
                                       << "";
    QTest::newRow("a file") << QStringList{"@/SORTEO.ASC"} << "@"
                            << "SORTEO.ASC";
    QTest::newRow("a folder") << QStringList{"@"} << "@"
                              << "";
    QTest::newRow("a folder with a final slash") << QStringList{"@/"} << "@/"
                                                 << "";
    // The path is split into folder and name even though no such file exists.
    QTest::newRow("a file not there") << QStringList{"@/NADA.LOT"} << "@"
                                      << "NADA.LOT";
    // No folder part gives an empty folder, which leaves the program in the current one.
    QTest::newRow("a bare name") << QStringList{"CASA.txt"} << ""
                                 << "CASA.txt";
    QTest::newRow("a name with spaces at its ends") << QStringList{"@/ X.LOT "} << "@"
                                                    << " X.LOT ";
    // The folder keeps its relative spelling; it leads to the files only from "casa", where init
    // puts the program.
    QTest::newRow("a relative path") << QStringList{"../jugadas/APUESTA.LOT"} << "../jugadas"
                                     << "APUESTA.LOT";
    QTest::newRow("only the first of two") << QStringList{"@/APUESTA.LOT", "@/SORTEO.ASC"} << "@"
                                           << "APUESTA.LOT";
}

// Puts the real folder in for "@" in the arguments and in the expected folder, then compares both
// halves of the place. Nothing is entered and no window opens. The loop takes each argument by
// value because replace changes the string itself.
void StartPlaceTest::placeForTheArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    QFETCH(QString, chosen);
    const QString files = QString::fromStdString(files_.string());
    std::vector<std::string> given;
    for (QString argument : arguments)
        given.push_back(argument.replace(QLatin1Char('@'), files).toStdString());
    const vexaro::ui::StartPlace place = startPlaceFor(given);
    QCOMPARE(QString::fromStdString(place.folder), QString(folder).replace(QLatin1Char('@'), files));
    QCOMPARE(QString::fromStdString(place.chosenFile), chosen);
}

void StartPlaceTest::windowStartsInTheFilesFolderWithTheFileChosen() {
    start({(files_ / "SORTEO.ASC").string()});
    QCOMPARE(fs::current_path(), files_);
    // CASA.txt must be missing here: its presence would mean the list was read before the folder
    // was entered.
    QCOMPARE(entries(), (QStringList{"APUESTA.LOT", "SORTEO.ASC"}));
    QCOMPARE(chosenEntries(), QStringList{"SORTEO.ASC"});
    QCOMPARE(window_->chosenFileName(), std::string("SORTEO.ASC"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("File1"));
    // The verification works on it at once, in its folder.
    auto* verify = window_->findChild<QWidget*>(QStringLiteral("Command2"));
    QTest::mouseClick(verify, Qt::LeftButton, {}, verify->rect().center());
    // The count is 1 because SORTEO.ASC holds one line, 031119273845, which is the six numbers 03
    // 11 19 27 38 45.
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             QStringLiteral(" Combinaciones de 6/49 validadas en SORTEO.ASC :  1"));
    QVERIFY(boxes_.shown.empty());
}

void StartPlaceTest::windowStartsInTheGivenFolderWithNothingChosen() {
    start({files_.string()});
    QCOMPARE(fs::current_path(), files_);
    QCOMPARE(entries(), (QStringList{"APUESTA.LOT", "SORTEO.ASC"}));
    QVERIFY(chosenEntries().isEmpty());
    QCOMPARE(window_->chosenFileName(), std::string());
}

void StartPlaceTest::withoutArgumentsTheWindowListsTheCurrentFolder() {
    start({});
    QCOMPARE(fs::current_path(), other_);
    QCOMPARE(entries(), QStringList{"CASA.txt"});
    QVERIFY(chosenEntries().isEmpty());
}

// Calls enterStartPlace directly, without start. If nothing is thrown the message stays empty and
// the first comparison fails. The text must name the folder, not the file asked for, and the
// current folder must be the one from before the attempt.
void StartPlaceTest::aFolderThatCannotBeEnteredIsSaidSoAndNoWindowOpens() {
    const fs::path missing = files_ / "no-existe";
    QString message;
    try {
        enterStartPlace(startPlaceFor({(missing / "APUESTA.LOT").string()}));
    } catch (const vexaro::runtime::Failure& failure) {
        message = QString::fromUtf8(failure.what());
    }
    QCOMPARE(message,
             "No se puede abrir la carpeta «" + QString::fromStdString(missing.string()) + "»: no existe.");
    QCOMPARE(fs::current_path(), other_);
}

// Two files whose names differ in bytes, D1 against C3 91, both show as AÑO.LOT. The shown text
// alone can't tell which entry was chosen, so the test also asks for the name's bytes; exactly one
// entry may be selected.
void StartPlaceTest::aLatin1NameIsChosenByItsBytes() {
    const std::string latin1 = "A\xD1O.LOT";
    write(files_ / latin1, "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    write(files_ / "A\xC3\x91O.LOT", "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    start({(files_ / latin1).string()});
    QCOMPARE(chosenEntries(), QStringList{"AÑO.LOT"});
    QCOMPARE(window_->chosenFileName(), latin1);
}

// Makes the QApplication that the widgets and qApp in initTestCase need.
QTEST_MAIN(StartPlaceTest)
#include "start_place_test.moc"
