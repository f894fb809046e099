// The wait pointer while Verificar or a conversion runs, the ordinary one for a message box
// asked for meanwhile, and none left once the operation is over.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>

#include "runtime/shell.h"
#include "tests/support/stand_ins.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/form1_window.h"

using vexaro::testing::RecordingMessageBox;
using vexaro::testing::StandInShell;
using vexaro::ui::Form1Window;

namespace {

// The pointer the application shows over every window: its override, or none.
QString pointerNow() {
    // A null pointer means that no override is set, so "none" is told apart from an arrow that was
    // set on purpose. The shapes become words so that a failed comparison prints something
    // readable.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor == nullptr) return QStringLiteral("none");
    if (cursor->shape() == Qt::WaitCursor) return QStringLiteral("wait");
    if (cursor->shape() == Qt::ArrowCursor) return QStringLiteral("arrow");
    return QStringLiteral("other");
}

// Notes the pointer each time a box is asked for, then closes it at once.
class PointerAtEachBox : public RecordingMessageBox {
  public:
    int show(std::string_view prompt, int style, std::string_view title) override {
        // Noted before the base class handles the request, so the entry is the pointer as it stood
        // at the moment of asking.
        pointers << pointerNow();
        return RecordingMessageBox::show(prompt, style, title);
    }
    QStringList pointers;
};

}  // namespace

class Form1BusyPointerTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { vexaro::ui::prepareApplication(*qApp); }
    void init();
    void cleanup();

    void eachOperationShowsTheWaitPointerUntilItEnds_data();
    void eachOperationShowsTheWaitPointerUntilItEnds();
    void aMessageBoxDuringAnOperationHasTheOrdinaryPointer();

  private:
    void write(const char* name, const std::string& bytes);
    void click(QWidget& window, const char* name);

    std::unique_ptr<QTemporaryDir> folder_;
    QString previousFolder_;
    vexaro::runtime::ShellLayer shell_{&StandInShell::bind};
};

void Form1BusyPointerTest::init() {
    // Kept before the switch: write() opens bare names, which resolve against the current folder,
    // and cleanup() needs the way back.
    previousFolder_ = QDir::currentPath();
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    QVERIFY(QDir::setCurrent(folder_->path()));
}

void Form1BusyPointerTest::cleanup() {
    // The temporary folder is left first, because reset() deletes it and some systems refuse to
    // delete a folder that is still the current one.
    QDir::setCurrent(previousFolder_);
    folder_.reset();
}

void Form1BusyPointerTest::write(const char* name, const std::string& bytes) {
    std::ofstream file(name, std::ios::binary);
    file << bytes;
    QVERIFY(file.good());
}

void Form1BusyPointerTest::click(QWidget& window, const char* name) {
    auto* widget = window.findChild<QWidget*>(QLatin1String(name));
    // A failed check here leaves only this helper; the calling test is marked as failed but runs
    // on.
    QVERIFY(widget != nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void Form1BusyPointerTest::eachOperationShowsTheWaitPointerUntilItEnds_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("button");
    // Each one asks for a box while it runs: the failure of an empty file, the naming warning.
    QTest::newRow("Verificar") << QByteArray("") << "Command2";
    // Five numbers, one short of a 6/49 combination. The row needs a box during the conversion,
    // and form1_byte_names_test shows that a file with one full combination converts through
    // Command1 without any.
    QTest::newRow("to LEGAL") << QByteArray("05\r\n12\r\n23\r\n31\r\n40\r\n") << "Command1";
    QTest::newRow("to KORVAL") << QByteArray("031119273845\r\n") << "Command3";
}

void Form1BusyPointerTest::eachOperationShowsTheWaitPointerUntilItEnds() {
    QFETCH(QByteArray, content);
    QFETCH(QString, button);
    write(button == "Command3" ? "A.ASC" : "A.LOT", content.toStdString());
    // Declared before the window, which is given its address, so that it is destroyed after the
    // window.
    PointerAtEachBox boxes;
    Form1Window window(shell_, &boxes);
    window.QWidget::show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.chooseFile(button == "Command3" ? "A.ASC" : "A.LOT");
    if (button != "Command2") {
        click(window, "Command2");  // the verification that enables the conversion
        QVERIFY(window.findChild<QPushButton*>(button)->isEnabled());
        // Drops what the verification click may have noted, so that front() below belongs to the
        // conversion.
        boxes.pointers.clear();
    }
    QCOMPARE(pointerNow(), QStringLiteral("none"));
    click(window, button.toLatin1().constData());
    // Guards front(), which must not be called on an empty list, and proves that the operation did
    // ask for a box.
    QVERIFY(!boxes.pointers.isEmpty());
    QCOMPARE(boxes.pointers.front(), QStringLiteral("wait"));
    QCOMPARE(pointerNow(), QStringLiteral("none"));
}

void Form1BusyPointerTest::aMessageBoxDuringAnOperationHasTheOrdinaryPointer() {
    write("A.LOT", "");
    Form1Window window(shell_);  // its own Qt message box
    window.QWidget::show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.chooseFile("A.LOT");
    QString whileAsking;
    // Held in a std::function and captured by reference so that it can schedule itself again,
    // every 10 ms, until the box is up.
    std::function<void()> closeBox = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QTimer::singleShot(10, closeBox);
            return;
        }
        whileAsking = pointerNow();
        box->button(QMessageBox::Ok)->click();
    };
    // Queued before the click, because the click does not return while the modal box is open; the
    // timer fires inside the box's own event loop.
    QTimer::singleShot(0, closeBox);
    click(window, "Command2");
    // "arrow" and not "none": an ordinary override has to stand over the wait pointer. If no box
    // was met, the string is still empty and this fails too.
    QCOMPARE(whileAsking, QStringLiteral("arrow"));
    QCOMPARE(pointerNow(), QStringLiteral("none"));
}

QTEST_MAIN(Form1BusyPointerTest)
#include "form1_busy_pointer_test.moc"
