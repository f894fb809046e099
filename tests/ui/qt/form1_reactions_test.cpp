// The window's reactions: clicks on the file list and the buttons run the handlers on a folder
// of fixture files, the help button shows the quick help, the link asks the shell, and the
// message box shows prompts as plain text.
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

#include "runtime/failure.h"
#include "runtime/shell.h"
#include "tests/support/stand_ins.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/form1_window.h"
#include "window_fixture.h"

using vexaro::testing::RecordingMessageBox;
using vexaro::testing::ShownBox;
using vexaro::testing::StandInShell;
using vexaro::ui::Form1Window;

namespace {

using Fixtures = QList<QPair<QString, QByteArray>>;

// conversion() compares this text whole, in the rows that convert LEGAL to KORVAL. Paragraphs are
// parted by two carriage returns with no line feed, because the test sees the prompt as it is
// handed to the box, before any change for display.
const std::string kWarningPrompt =
    "El nombre de los archivos con formato LEGAL y convertidos al formato propio del programa KORVAL, "
    "deberán tener como máximo 8 letras para el nombre y 3 para la extensión, que únicamente podrá ser .LOT"
    "\r\r"
    "En caso de que estos requisitos no se cumplan, deberá renombrar a mano el nombre de los ficheros "
    "resultantes para que puedan ser abiertos por el programa KORVAL.";

// The quick help as Command4 hands it over, again with bare carriage returns;
// helpShowsTheQuickHelp() compares it whole and also refuses any line feed.
const std::string kHelpPrompt =
    "VEXARO es una extensión del programa KORVAL, destinado a la investigación de juegos de azar 6/49 a "
    "través de la simulación.\r\r"
    "Esta utilidad sirve para adaptar los ficheros de combinaciones generados por la aplicación KORVAL y "
    "almacenados en archivos con extensión .LOT, al formato LEGAL reconocido por las administraciones para "
    "su validación.\r\r"
    "También permite convertir los archivos de combinaciones con formato LEGAL (.ASC) al formato propio del "
    "programa KORVAL (.LOT) y cuyo nombre no puede exceder de 8 letras.\r\r"
    "Esta utilidad genera nuevos ficheros a partir de los archivos originales que deseamos convertir pero "
    "nunca modifica dichos archivos.\r\r"
    "Los ficheros resultantes pueden ser .LOT (para trabajarlos desde KORVAL) o de extensión .ASC una vez "
    "convertidos al formato LEGAL requerido para su validación en administraciones.";

}  // namespace

// Opens the window on the fixture files; a test whose fixtures cannot be written goes no further.
#define START_IN(...)                           \
    do {                                        \
        startIn(__VA_ARGS__);                   \
        if (QTest::currentTestFailed()) return; \
    } while (false)

// Each test, and each row of a data-driven one, gets its own folder and window: init() makes the
// folder, START_IN fills it and opens the window, cleanup() closes it. Boxes that the window shows
// are recorded in boxes_, where a test can also queue answers beforehand, so no test waits on a
// person. The fixture base is private, since Qt Test needs just the QObject side and its slots.
class Form1ReactionsTest : public QObject, vexaro::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileListShowsTheStartFoldersCombinationFiles();
    void folderAndDriveListsShowWhereTheStartFolderLies();
    void clickingAnEntrySelectsItAndChangesNothingElse();
    void aDroppedFileIsChosenAsAClickWould_data();
    void aDroppedFileIsChosenAsAClickWould();
    void f5ReadsTheListsAgain();
    void verification_data();
    void verification();
    void verificationWithNoEntrySelectedChangesNothing();
    void failedVerificationIsReportedAndLeavesTheWindow();
    void conversion_data();
    void conversion();
    void conversionWorksOnTheVerifiedFileNotTheHighlightedOne();
    void failedConversionIsReportedAndWritesNoFile();
    void disabledButtonsDoNothing();
    void helpShowsTheQuickHelp();
    void linkBindsTheShellAtTheFirstClickOnly();
    void linkThatCannotBindIsReported();
    void messageBoxShowsThePromptAsPlainText_data();
    void messageBoxShowsThePromptAsPlainText();

  private:
    void startIn(const Fixtures& files);
    QStringList entries() const;
    void clickEntry(const QString& name);
    QByteArray fileBytes(const QString& name) const;
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
};

// Runs once, before any window exists, so every window in the run is built on an application
// already set up.
void Form1ReactionsTest::initTestCase() {
    vexaro::ui::prepareApplication(*qApp);
}

// Qt Test calls this before every data row as well as before every plain test, so files written by
// one row cannot show up in the list of the next.
void Form1ReactionsTest::init() {
    QVERIFY(makeFolder());
}

// Closing belongs here and not at the end of each test, because a failed QVERIFY or QCOMPARE
// returns from the test early while Qt Test still calls cleanup().
void Form1ReactionsTest::cleanup() {
    closeWindow();
}

// Writes the fixture files and opens the window with their folder as the current folder, as the
// program is started from the folder that holds the files.
void Form1ReactionsTest::startIn(const Fixtures& files) {
    // The files have to be on disk before the window opens, as it reads its list then. A failed
    // QVERIFY returns from this function alone; the START_IN macro checks for that and makes the
    // calling test return too.
    for (const auto& [name, bytes] : files) QVERIFY(writeFile(name.toStdString(), bytes.toStdString()));
    QVERIFY(showWindow());
}

// Gives the names in the order of the rows, so comparing the result with a fixed list checks the
// sorting as well as the filter.
QStringList Form1ReactionsTest::entries() const {
    QStringList names;
    auto* list = control<QListWidget>("File1");
    for (int row = 0; row < list->count(); ++row) names << list->item(row)->text();
    return names;
}

// Needs exactly one entry with this very name. If there is none, the comparison marks the test as
// failed and returns before front() is reached on an empty list, but the caller goes on to its
// next step.
void Form1ReactionsTest::clickEntry(const QString& name) {
    auto* list = control<QListWidget>("File1");
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // The click goes to the viewport because that is the widget in which a list receives the
    // mouse, and visualItemRect() gives its rectangle in the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

// Reads without the text flag, so line ends are compared as the bytes CR LF. A file that cannot be
// opened gives "(missing)", which tells it apart from an empty file in a failed comparison.
QByteArray Form1ReactionsTest::fileBytes(const QString& name) const {
    QFile file(folder_->filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("(missing)");
    return file.readAll();
}

// Covers both sides of the filter: .LOT, .TXT and .ASC count in any mix of case, while a folder
// with a fitting name, a file called just "lot", a name that starts with a dot and another
// extension stay out.
void Form1ReactionsTest::fileListShowsTheStartFoldersCombinationFiles() {
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("carpeta.lot")));
    START_IN({{"APUESTA.LOT", "05\r\n"},
              {"apuesta.txt", ""},
              {"APUESTA.LOT.ASC", ""},
              {"b.Asc", ""},
              {"NOTAS.DOC", ""},
              {"lot", ""},
              {".oculto.lot", ""}});
    // The order ignores case: "APUESTA.LOT" stands before the longer "APUESTA.LOT.ASC", and
    // "apuesta.txt" follows both because L sorts before T.
    QCOMPARE(entries(), (QStringList{"APUESTA.LOT", "APUESTA.LOT.ASC", "apuesta.txt", "b.Asc"}));
    QVERIFY(control<QListWidget>("File1")->selectedItems().isEmpty());
    QCOMPARE(window_->chosenFileName(), std::string());
    QCOMPARE(QApplication::focusWidget(), control("File1"));
}

void Form1ReactionsTest::folderAndDriveListsShowWhereTheStartFolderLies() {
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("sub")));
    START_IN({});
    auto* folders = control<QTreeWidget>("Dir1");
    QTreeWidgetItem* current = folders->currentItem();
    QVERIFY(current != nullptr);
    // The tree shows bare folder names, so the current item is compared with the last part of the
    // path and not with the whole of it.
    QCOMPARE(current->text(0), QFileInfo(folder_->path()).fileName());
    QCOMPARE(current->childCount(), 1);
    QCOMPARE(current->child(0)->text(0), QStringLiteral("sub"));
    // From the root down, each folder one level further in.
    QStringList path;
    // Walks up through the parents and prepends, which turns the leaf-to-root walk into
    // root-to-leaf order.
    for (QTreeWidgetItem* item = current; item != nullptr; item = item->parent()) path.prepend(item->text(0));
    // The topmost item is the root "/" itself, so joining "/", "tmp" and "x" gives "//tmp/x";
    // mid(1) drops the doubled slash and leaves "/tmp/x". The canonical path is used because the
    // temporary folder may be reached through a symbolic link.
    QCOMPARE(path.join(QLatin1Char('/')).mid(1), QFileInfo(folder_->path()).canonicalFilePath());
    QCOMPARE(control<QComboBox>("Drive1")->count(), 1);
    QVERIFY(!control<QComboBox>("Drive1")->currentText().isEmpty());

    // Both are disabled: clicks on them change nothing.
    click("Drive1");
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {},
                      folders->visualItemRect(current->child(0)).center());
    // Comparing the item pointers shows that the selection did not move to "sub"; the current
    // directory is checked apart from it, since a handler could change one without the other.
    QCOMPARE(folders->currentItem(), current);
    QCOMPARE(QDir::currentPath(), folder_->path());
    QVERIFY(boxes_.shown.empty());
}

// Choosing an entry records its name and nothing more. The captions keep their starting texts and
// both conversion buttons stay disabled until Command2 has verified the file.
void Form1ReactionsTest::clickingAnEntrySelectsItAndChangesNothingElse() {
    START_IN({{"APUESTA.LOT", "05\r\n"}, {"SORTEO.ASC", "031119273845\r\n"}});
    clickEntry(QStringLiteral("SORTEO.ASC"));
    QCOMPARE(window_->chosenFileName(), std::string("SORTEO.ASC"));
    QCOMPARE(label("Label2"), QStringLiteral("FORMATO RECONOCIDO:"));
    QCOMPARE(label("Label3"), QStringLiteral("COMBINACIONES DE 6/49 VALIDADAS:"));
    QVERIFY(!control("Command1")->isEnabled());
    QVERIFY(!control("Command3")->isEnabled());
    QVERIFY(boxes_.shown.empty());
}

void Form1ReactionsTest::aDroppedFileIsChosenAsAClickWould_data() {
    QTest::addColumn<QString>("dropped");  // in the start folder, or with a folder in front
    QTest::addColumn<QString>("chosen");   // empty: refused with a box, nothing chosen
    QTest::newRow("a combination file") << "SORTEO.ASC"
                                        << "SORTEO.ASC";
    // This file is written after START_IN, so the list does not hold it yet; the drop has to bring
    // the list up to date before the entry can be selected.
    QTest::newRow("an accented name made after the list was read") << "A\u00F1o nuevo.LOT"
                                                                   << "A\u00F1o nuevo.LOT";
    // The extension fits, so this row can be refused for its folder alone, while the next one lies
    // in the right folder and is refused for its extension.
    QTest::newRow("another folder's file") << "sub/OTRO.LOT"
                                           << "";
    QTest::newRow("no combination file") << "NOTAS.DOC"
                                         << "";
}

// As the file manager drops it: a drag that enters with the file's address, then the drop, sent
// to the window through Qt's own events.
void Form1ReactionsTest::aDroppedFileIsChosenAsAClickWould() {
    QFETCH(QString, dropped);
    QFETCH(QString, chosen);
    // Made before the fixtures are written, as one of them goes into this folder.
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("sub")));
    START_IN({{"SORTEO.ASC", "031119273845\r\n"}, {"NOTAS.DOC", ""}, {"sub/OTRO.LOT", "05\r\n"}});
    // The bytes C3 B1 are the UTF-8 form of the U+00F1 in the data row, so both spell the same
    // file name. They stand in a string literal of their own kind because writeFile() gets bytes
    // here and not a QString.
    QVERIFY(writeFile("A\xC3\xB1o nuevo.LOT", "05\r\n"));
    // Both events keep a pointer to this object and do not own it, so it has to outlive them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder_->filePath(dropped))});
    const QPoint middle = window_->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    // The drag is accepted in every row, even for files that are refused later: the verdict, and
    // the box that explains it, come with the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    QCOMPARE(QString::fromStdString(window_->chosenFileName()), chosen);
    if (chosen.isEmpty()) {
        QCOMPARE(boxes_.shown.size(), std::size_t{1});
        QCOMPARE(boxes_.shown[0].style, 64);
        QCOMPARE(boxes_.shown[0].title, std::string("VEXARO"));
    } else {
        QVERIFY(boxes_.shown.empty());
        QCOMPARE(control<QListWidget>("File1")->selectedItems().size(), 1);
        QCOMPARE(control<QListWidget>("File1")->selectedItems().front()->text(), chosen);
    }
}

// Adds a file and a folder behind the window's back. F5 must bring both into their lists and still
// keep the entry chosen before.
void Form1ReactionsTest::f5ReadsTheListsAgain() {
    START_IN({{"APUESTA.LOT", "05\r\n"}});
    clickEntry(QStringLiteral("APUESTA.LOT"));
    QVERIFY(writeFile("NUEVO.ASC", "031119273845\r\n"));
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("nueva")));
    window_->activateWindow();
    // Activation is asked of the window system and arrives later, so the key is held back until
    // the window really is active.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(control("File1"), Qt::Key_F5);
    QCOMPARE(entries(), (QStringList{"APUESTA.LOT", "NUEVO.ASC"}));
    QCOMPARE(window_->chosenFileName(), std::string("APUESTA.LOT"));
    QTreeWidgetItem* current = control<QTreeWidget>("Dir1")->currentItem();
    QVERIFY(current != nullptr);
    QCOMPARE(current->childCount(), 1);
    QCOMPARE(current->child(0)->text(0), QStringLiteral("nueva"));
    QVERIFY(boxes_.shown.empty());
}

void Form1ReactionsTest::verification_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("label3");
    // Which button is enabled follows from the format alone: command1 for KORVAL, command3 for
    // LEGAL. Faults do not disable it, as the two middle rows show.
    QTest::addColumn<bool>("command1");
    QTest::addColumn<bool>("command3");
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<QString>("label4");  // the verdict, shown for both outcomes
    // KORVAL holds one number to a line and six lines to a combination, so these 12 lines make 2.
    // A clean file is captioned "validadas"; a file with faults gets "leídas" and the number of
    // faults.
    QTest::newRow("KORVAL, two combinations")
        << "APUESTA.LOT"
        << QByteArray("05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n")
        << " El archivo APUESTA.LOT contiene combinaciones en el formato KORVAL"
        << " Combinaciones de 6/49 validadas en APUESTA.LOT :  2" << true << false << false
        << "Verificado: ningún fallo. Apto para enviar a la administración.";
    // LEGAL holds a combination to a line, as six numbers of two digits. Here the empty second
    // line is the first of the two faults that the captions count.
    QTest::newRow("LEGAL, last line without its end")
        << "jugadas.txt" << QByteArray("031119273845\r\n\r\n010714223649")
        << "  El archivo jugadas.txt contiene combinaciones en el formato LEGAL"
        << " Combinaciones de 6/49 leídas en jugadas.txt :  2, con 2 fallos" << false << true << true
        << "No apto para enviar: 2 fallos; el primero, en la línea 2.";
    // A single number does not fill a combination, hence 0 read and 1 fault, with "fallo" in the
    // singular. The name would lose its tags and turn "&amp;" into "&" if a label took it for rich
    // text.
    QTest::newRow("name that looks like markup")
        << "<b>&amp;x.lot" << QByteArray("5\r\n")
        << " El archivo <b>&amp;x.lot contiene combinaciones en el formato KORVAL"
        << " Combinaciones de 6/49 leídas en <b>&amp;x.lot :  0, con 1 fallo" << true << false << true
        << "No apto para enviar: 1 fallo; en la línea 1.";
    // The two spaces belong to the name, so the caption has three between "archivo" and
    // "lead.txt". Trimming the entry's text would make the program look for another file.
    QTest::newRow("name with spaces at its ends, opened as listed")
        << "  lead.txt" << QByteArray("031119273845\r\n")
        << "  El archivo   lead.txt contiene combinaciones en el formato LEGAL"
        << " Combinaciones de 6/49 validadas en   lead.txt :  1" << false << true << false
        << "Verificado: ningún fallo. Apto para enviar a la administración.";
}

void Form1ReactionsTest::verification() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, label2);
    QFETCH(QString, label3);
    QFETCH(bool, command1);
    QFETCH(bool, command3);
    QFETCH(bool, faulty);
    QFETCH(QString, label4);
    START_IN({{file, content}});
    // Checked before the click, so that a name changed on its way into the list fails here and not
    // as a puzzling caption further down.
    QCOMPARE(entries(), QStringList{file});
    clickEntry(file);
    click("Command2");
    QCOMPARE(label("Label2"), label2);
    QCOMPARE(label("Label3"), label3);
    QCOMPARE(label("Label4"), label4);
    QCOMPARE(control<QLabel>("Label2")->textFormat(), Qt::PlainText);
    QCOMPARE(control<QLabel>("Label3")->textFormat(), Qt::PlainText);
    QCOMPARE(control("Command1")->isEnabled(), command1);
    QCOMPARE(control("Command3")->isEnabled(), command3);
    // The cursor has to change together with the enabled state: the special shape over a button
    // that can be used, the plain arrow over one that cannot.
    QCOMPARE(control("Command1")->cursor().shape(), command1 ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    QCOMPARE(control("Command3")->cursor().shape(), command3 ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    // Verifying reads the file and must leave its bytes as they were, faults included.
    QCOMPARE(fileBytes(file), content);
    // The empty line and the cut combination are faults: the captions stay, and a box says so;
    // then the offer of a corrected copy.
    if (faulty) {
        QCOMPARE(boxes_.shown.size(), std::size_t(2));
        QCOMPARE(boxes_.shown[0].style, 52);
        QCOMPARE(boxes_.shown[0].title, std::string(" VEXARO"));
        QCOMPARE(boxes_.shown[1].style, 52);
        QCOMPARE(boxes_.shown[1].title, std::string(" VEXARO"));
        QCOMPARE(entries(), QStringList{file});  // both declined: no report, no copy written
    } else {
        QVERIFY(boxes_.shown.empty());
    }
}

// Pressing Command2 without a selection is quietly ignored: it is not treated as a failure, so no
// box appears.
void Form1ReactionsTest::verificationWithNoEntrySelectedChangesNothing() {
    START_IN({{"APUESTA.LOT", "05\r\n"}});
    click("Command2");
    QCOMPARE(label("Label2"), QStringLiteral("FORMATO RECONOCIDO:"));
    QCOMPARE(label("Label3"), QStringLiteral("COMBINACIONES DE 6/49 VALIDADAS:"));
    QVERIFY(!control("Command1")->isEnabled());
    QVERIFY(!control("Command3")->isEnabled());
    QVERIFY(boxes_.shown.empty());
}

// An empty file is a failure and not a file with faults: one error box names it, no question
// follows, and neither conversion button is enabled.
void Form1ReactionsTest::failedVerificationIsReportedAndLeavesTheWindow() {
    START_IN({{"VACIO.LOT", ""}});
    clickEntry(QStringLiteral("VACIO.LOT"));
    click("Command2");
    QCOMPARE(boxes_.shown.size(), std::size_t(1));
    QCOMPARE(boxes_.shown[0].style, 16);
    QCOMPARE(boxes_.shown[0].title, std::string("VEXARO"));
    QVERIFY2(boxes_.shown[0].prompt.find("VACIO.LOT") != std::string::npos, boxes_.shown[0].prompt.c_str());
    QCOMPARE(label("Label2"), QStringLiteral("FORMATO RECONOCIDO:"));
    QVERIFY(!control("Command1")->isEnabled());
    QVERIFY(!control("Command3")->isEnabled());
}

void Form1ReactionsTest::conversion_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("faulty");
    // Single digits are padded, so 5 becomes 05 and 1 becomes 01. The last number has no line end,
    // yet it completes the second combination and counts as no fault.
    QTest::newRow("KORVAL to LEGAL") << "APUESTA.LOT"
                                     << QByteArray(
                                            "5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6")
                                     << "Command1"
                                     << "APUESTA.LOT.ASC" << QByteArray("051223314049\r\n010203040506\r\n")
                                     << false << false;
    // The second line has ten digits, 01 07 14 22 36, so its sixth number is missing and is
    // written as an empty line. The output keeps six lines for each combination.
    QTest::newRow("LEGAL to KORVAL, a short last line")
        << "SORTEO.ASC" << QByteArray("031119273845\r\n0107142236\r\n") << "Command3"
        << "SORTEO.ASC.LOT"
        << QByteArray("03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n01\r\n07\r\n14\r\n22\r\n36\r\n\r\n") << true
        << true;
    // The first line lacks its sixth number and gives one empty line; the empty second line gives
    // six more. That is why seven line ends follow the one after 05.
    QTest::newRow("LEGAL to KORVAL, an empty line gives six empty lines")
        << "VACIA.txt" << QByteArray("0102030405\r\n\r\n") << "Command3"
        << "VACIA.txt.LOT" << QByteArray("01\r\n02\r\n03\r\n04\r\n05\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n") << true
        << true;
    QTest::newRow("KORVAL to LEGAL, a name with a space in front")
        << " APUESTA.LOT" << QByteArray("5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n") << "Command1"
        << " APUESTA.LOT.ASC" << QByteArray("051223314049\r\n") << false << false;
}

void Form1ReactionsTest::conversion() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, button);
    QFETCH(QString, written);
    QFETCH(QByteArray, expected);
    QFETCH(bool, warned);
    QFETCH(bool, faulty);
    START_IN({{file, content}});
    // A file with faults: no report, no corrected copy, then converted all the same.
    boxes_.answers = {vexaro::runtime::kButtonNo, vexaro::runtime::kButtonNo, vexaro::runtime::kButtonYes};
    clickEntry(file);
    click("Command2");
    // Kept to show below that converting does not touch the captions set by the verification.
    const QString label2 = label("Label2");
    const QString label3 = label("Label3");
    QCOMPARE(boxes_.shown.size(), std::size_t(faulty ? 2 : 0));
    // Drops the boxes of the verification, so the counts further down cover the conversion alone.
    boxes_.shown.clear();

    // A file another program adds shows only when the list is read again, after the conversion.
    QFile later(folder_->filePath(QStringLiteral("OTRO.txt")));
    QVERIFY(later.open(QIODevice::WriteOnly));
    later.close();
    // The list does not watch the folder: the new file is on disk but not yet shown. That makes
    // its presence after the conversion proof that the list was read again.
    QCOMPARE(entries(), QStringList{file});

    click(button.toLatin1().constData());
    QCOMPARE(fileBytes(written), expected);
    QCOMPARE(fileBytes(file), content);
    QStringList listed{file, written, QStringLiteral("OTRO.txt")};
    // Sorted without regard to case, as the window sorts, because where the written file and
    // OTRO.txt fall depends on the row's own name.
    listed.sort(Qt::CaseInsensitive);
    QCOMPARE(entries(), listed);
    // Reading the list again rebuilds its entries, and the choice has to survive that.
    QCOMPARE(window_->chosenFileName(), file.toStdString());
    QCOMPARE(label("Label2"), label2);
    QCOMPARE(label("Label3"), label3);
    QVERIFY(control(button.toLatin1().constData())->isEnabled());
    // The two boxes are independent. When both appear, the naming advice comes first and the
    // question about the faults last, which is why one is looked up at index 0 and the other at
    // the back.
    QCOMPARE(boxes_.shown.size(), std::size_t((warned ? 1 : 0) + (faulty ? 1 : 0)));
    if (warned) {
        QCOMPARE(boxes_.shown[0].prompt, kWarningPrompt);
        QCOMPARE(boxes_.shown[0].style, 64);
        QCOMPARE(boxes_.shown[0].title, std::string("ADVERTENCIA IMPORTANTE DE VEXARO"));
    }
    if (faulty) {
        QCOMPARE(boxes_.shown.back().style, 308);
        QCOMPARE(boxes_.shown.back().title, std::string(" VEXARO"));
    }
}

// The window converts the file it last verified. Highlighting another entry afterwards neither
// replaces that file nor disables the button.
void Form1ReactionsTest::conversionWorksOnTheVerifiedFileNotTheHighlightedOne() {
    START_IN({{"APUESTA.LOT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"}, {"SORTEO.ASC", "031119273845\r\n"}});
    clickEntry(QStringLiteral("APUESTA.LOT"));
    click("Command2");
    clickEntry(QStringLiteral("SORTEO.ASC"));
    click("Command1");
    QCOMPARE(fileBytes(QStringLiteral("APUESTA.LOT.ASC")), QByteArray("010203040506\r\n"));
    // This is the name that would appear if the conversion took the highlighted entry.
    QVERIFY(!QFile::exists(folder_->filePath(QStringLiteral("SORTEO.ASC.ASC"))));
    QVERIFY(boxes_.shown.empty());
}

void Form1ReactionsTest::failedConversionIsReportedAndWritesNoFile() {
    // Seven numbers: the second combination breaks off at the end of the file.
    START_IN({{"CORTO.LOT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n"}});
    // That is a fault: no report, no corrected copy, converted all the same, and the conversion
    // fails.
    boxes_.answers = {vexaro::runtime::kButtonNo, vexaro::runtime::kButtonNo, vexaro::runtime::kButtonYes};
    clickEntry(QStringLiteral("CORTO.LOT"));
    click("Command2");
    // The file has faults, but its format was recognised, so conversion is still on offer.
    QVERIFY(control("Command1")->isEnabled());
    QCOMPARE(boxes_.shown.size(), std::size_t(2));
    boxes_.shown.clear();
    click("Command1");
    QCOMPARE(boxes_.shown.size(), std::size_t(2));
    // The first box asks whether to convert despite the faults and is answered with yes; it is
    // removed so that index 0 is the failure report.
    boxes_.shown.erase(boxes_.shown.begin());
    QCOMPARE(boxes_.shown[0].style, 16);
    QCOMPARE(boxes_.shown[0].title, std::string("VEXARO"));
    QVERIFY2(boxes_.shown[0].prompt.find("CORTO.LOT") != std::string::npos, boxes_.shown[0].prompt.c_str());
    // A failed conversion must not leave a partial file behind, even though the first six numbers
    // made a full combination.
    QVERIFY(!QFile::exists(folder_->filePath(QStringLiteral("CORTO.LOT.ASC"))));
    QCOMPARE(entries(), QStringList{"CORTO.LOT"});
    QVERIFY(control("Command1")->isEnabled());
}

// The file is chosen but not verified, so both conversion buttons are still disabled and a click
// on either must have no effect.
void Form1ReactionsTest::disabledButtonsDoNothing() {
    START_IN({{"SORTEO.ASC", "031119273845\r\n"}});
    clickEntry(QStringLiteral("SORTEO.ASC"));
    click("Command1");
    click("Command3");
    QCOMPARE(entries(), QStringList{"SORTEO.ASC"});
    QVERIFY(boxes_.shown.empty());
}

void Form1ReactionsTest::helpShowsTheQuickHelp() {
    START_IN({});
    click("Command4");
    QCOMPARE(boxes_.shown.size(), std::size_t(1));
    QCOMPARE(boxes_.shown[0].prompt, kHelpPrompt);
    QCOMPARE(boxes_.shown[0].style, 64);
    QCOMPARE(boxes_.shown[0].title, std::string(" Ayuda rápida de VEXARO"));
    QVERIFY(boxes_.shown[0].prompt.find('\n') == std::string::npos);
}

void Form1ReactionsTest::linkBindsTheShellAtTheFirstClickOnly() {
    START_IN({});
    // The link's library is bound on demand: opening the window alone must not bind it.
    QCOMPARE(StandInShell::bindings(), 0);
    QVERIFY(!shell_->isBound());
    click("Label1");
    QCOMPARE(StandInShell::bindings(), 1);
    // The picture and the label lead to the same page, and they share the binding made by the
    // first click. Three clicks therefore give three calls but one binding.
    click("Image2");
    click("Label1");
    QCOMPARE(StandInShell::bindings(), 1);
    const std::vector<vexaro::testing::ShellCall>& calls = StandInShell::calls();
    QCOMPARE(calls.size(), std::size_t(3));
    for (const vexaro::testing::ShellCall& call : calls) {
        QCOMPARE(call.window,
                 reinterpret_cast<void*>(window_->winId()));  // NOLINT(performance-no-int-to-ptr)
        QCOMPARE(call.operation, std::string("Open"));
        QCOMPARE(call.file, std::string(VEXARO_WEB_PAGE_URL));
        QVERIFY(call.nullParameters);
        QVERIFY(call.nullDirectory);
        QCOMPARE(call.showCommand, 0);
    }
    QVERIFY(QString::fromLatin1(VEXARO_WEB_PAGE_URL).endsWith(QLatin1String("/korval")));
    // The shell's answer (a failure here) shows nothing.
    QVERIFY(boxes_.shown.empty());
}

void Form1ReactionsTest::linkThatCannotBindIsReported() {
    // A static local can be counted inside the lambda without a capture. It is set to zero again
    // because it keeps its value between calls of this function.
    static int attempts = 0;
    attempts = 0;
    // Replaced before START_IN, because the window is built on the shell layer; swapping it under
    // an open window would destroy the object that the window uses.
    shell_ = std::make_unique<vexaro::runtime::ShellLayer>([]() -> vexaro::runtime::ShellExecuteEntry {
        ++attempts;
        throw vexaro::runtime::Failure("No se puede cargar la biblioteca shell32.dll.");
    });
    START_IN({});
    click("Image2");
    click("Label1");
    // A failed binding is not remembered: the second click tries again and reports again, hence
    // two attempts and two boxes.
    QCOMPARE(attempts, 2);
    QCOMPARE(boxes_.shown.size(), std::size_t(2));
    for (const ShownBox& box : boxes_.shown) {
        QCOMPARE(box.prompt, std::string("No se puede cargar la biblioteca shell32.dll."));
        QCOMPARE(box.style, 16);
        QCOMPARE(box.title, std::string("VEXARO"));
    }
    QCOMPARE(label("Label2"), QStringLiteral("FORMATO RECONOCIDO:"));
}

// Each carriage return must come out as a line feed, so "\r\r" becomes an empty line between
// paragraphs. Tags and "&amp;" must stay as written, and the style picks the icon: 16 for an
// error, 64 for information.
void Form1ReactionsTest::messageBoxShowsThePromptAsPlainText_data() {
    QTest::addColumn<QByteArray>("prompt");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("icon");
    QTest::newRow("failure naming a file")
        << QByteArray("No se puede abrir «<b>&amp;x.lot»:\rno existe.") << 16
        << QStringLiteral("No se puede abrir «<b>&amp;x.lot»:\nno existe.") << int(QMessageBox::Critical);
    QTest::newRow("two paragraphs") << QByteArray("Uno.\r\rDos.") << 64 << QStringLiteral("Uno.\n\nDos.")
                                    << int(QMessageBox::Information);
}

void Form1ReactionsTest::messageBoxShowsThePromptAsPlainText() {
    QFETCH(QByteArray, prompt);
    QFETCH(int, style);
    QFETCH(QString, shown);
    QFETCH(int, icon);
    START_IN({});
    Form1Window window(*shell_);  // its own Qt message box
    // Named through QWidget because Form1Window has a show() of its own, the one that opens the
    // message box, and it hides the one without arguments.
    window.QWidget::show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // These are filled by the lambda while the box is open and compared after it has closed, so
    // they live outside it.
    QString text;
    QString title;
    int format = -1;
    int shownIcon = -1;
    QMessageBox::StandardButtons buttons;
    QString okText;
    // Reads the open box and closes it with its OK button, so that the test never waits on it.
    std::function<void()> closeBox = [&] {
        // The timer may fire before the box is up. There is no modal widget then, the cast gives
        // null, and the lambda tries again 10 milliseconds later.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QTimer::singleShot(10, closeBox);
            return;
        }
        text = box->text();
        title = box->windowTitle();
        format = box->textFormat();
        shownIcon = box->icon();
        buttons = box->standardButtons();
        okText = box->button(QMessageBox::Ok)->text();
        // Comes last, since the click ends the box and everything has to be read from it first.
        box->button(QMessageBox::Ok)->click();
    };
    // Has to be set before show(), which does not return until the box is closed; the timer fires
    // inside the event loop that the box runs.
    QTimer::singleShot(0, closeBox);
    // The result 1 is the answer for the OK button.
    QCOMPARE(window.show(prompt.toStdString(), style, " Ayuda rápida de VEXARO"), 1);
    QCOMPARE(text, shown);
    QCOMPARE(title, QStringLiteral(" Ayuda rápida de VEXARO"));
    QCOMPARE(format, int(Qt::PlainText));
    QCOMPARE(shownIcon, icon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(okText, QStringLiteral("Aceptar"));
}

// Creates the QApplication before the first slot runs, so qApp is valid in initTestCase(). The moc
// output is included below because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(Form1ReactionsTest)
#include "form1_reactions_test.moc"
