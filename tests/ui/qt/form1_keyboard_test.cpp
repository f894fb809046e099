// The window without a mouse: Return and keypad Enter press the focused button, Tab reaches the
// link and the logo, which open the page on Return, Enter or Space, and screen readers find a
// name for every list, picture and the link.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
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

const QByteArray kOneKorvalCombination("05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");

}  // namespace

// Every test starts from a fresh folder and an active window with the one KORVAL file listed.
// Those that count StandInShell::calls() expect exact totals, so the record has to be empty when
// each of them begins.
class Form1KeyboardTest : public QObject, vexaro::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void tabReachesTheLinkAndTheLogoLast();
    void keysOpenThePageFromTheLinkAndTheLogo_data();
    void keysOpenThePageFromTheLinkAndTheLogo();
    void theFocusedControlShowsASolidFrame_data();
    void theFocusedControlShowsASolidFrame();
    void otherKeysOnTheLinkOpenNothing();
    void clickingTheLinkLeavesTheFocusWhereItWas();
    void screenReadersFindANameForEachListPictureAndTheLink_data();
    void screenReadersFindANameForEachListPictureAndTheLink();
    void screenReadersPressTheLinkAndTheLogo_data();
    void screenReadersPressTheLinkAndTheLogo();

  private:
    // Chooses APUESTA.LOT and verifies it with a click, which enables Command1.
    void verifyWithTheMouse();
    QString label(const char* name) const { return window_->findChild<QLabel*>(QLatin1String(name))->text(); }
};

void Form1KeyboardTest::initTestCase() {
    vexaro::ui::prepareApplication(*qApp);
}

void Form1KeyboardTest::init() {
    QVERIFY(makeFolder());
    // Written before the window opens, so that File1 has the entry the tests rely on.
    QVERIFY(writeFile("APUESTA.LOT", kOneKorvalCombination.toStdString()));
    QVERIFY(openWindow());
    window_->QWidget::show();
    window_->activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so without
    // this wait the focus comparisons could meet a null pointer.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void Form1KeyboardTest::cleanup() {
    closeWindow();
}

void Form1KeyboardTest::verifyWithTheMouse() {
    // The cast is not checked at run time, so File1 has to remain a QListWidget.
    auto* list = static_cast<QListWidget*>(control(QStringLiteral("File1")));
    QCOMPARE(list->count(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QWidget* verify = control(QStringLiteral("Command2"));
    QTest::mouseClick(verify, Qt::LeftButton, {}, verify->rect().center());
    // Conversion tests depend on this state. A failure here ends only this helper, not the test
    // that called it.
    QVERIFY(control(QStringLiteral("Command1"))->isEnabled());
}

void Form1KeyboardTest::keysPressTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Return and the keypad's Enter are different key codes in Qt, and the keypad one also carries
    // a modifier, so each needs rows of its own.
    QTest::newRow("Return on Command4") << "Command4" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter on Command4") << "Command4" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Space on Command4") << "Command4" << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Return on Command2") << "Command2" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter on Command1") << "Command1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void Form1KeyboardTest::keysPressTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto* list = static_cast<QListWidget*>(control(QStringLiteral("File1")));
    // Command1 cannot take the focus while it is disabled, so its row verifies the file first; for
    // the other buttons selecting the file is enough.
    if (button == QLatin1String("Command1")) {
        verifyWithTheMouse();
    } else {
        list->item(0)->setSelected(true);
    }
    QWidget* target = control(button);
    target->setFocus(Qt::TabFocusReason);
    // Makes sure that the button really took the focus, since keyClick() delivers to the widget it
    // is given whether focused or not.
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Each button is judged by its own effect: Command4 by the help box, Command2 by the two
    // result lines, Command1 by the file it writes.
    if (button == QLatin1String("Command4")) {
        QCOMPARE(boxes_.shown.size(), std::size_t(1));
        QCOMPARE(boxes_.shown.front().title, std::string(" Ayuda rápida de VEXARO"));
    } else if (button == QLatin1String("Command2")) {
        QCOMPARE(label("Label2"),
                 QStringLiteral(" El archivo APUESTA.LOT contiene combinaciones en el formato KORVAL"));
        QCOMPARE(label("Label3"), QStringLiteral(" Combinaciones de 6/49 validadas en APUESTA.LOT :  1"));
    } else {
        QFile written(folder_->filePath(QStringLiteral("APUESTA.LOT.ASC")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("051223314049\r\n"));
    }
    // The action must not move the focus, so that someone at the keyboard can go on from the same
    // button.
    QCOMPARE(QApplication::focusWidget(), target);
}

void Form1KeyboardTest::tabReachesTheLinkAndTheLogoLast() {
    verifyWithTheMouse();
    // The verification used the mouse and may have moved the focus, so the walk is given a fixed
    // start.
    control(QStringLiteral("File1"))->setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int press = 0; press < 6; ++press) {
        // The key goes to whichever widget has the focus by then, as it would from a real
        // keyboard. The start and six presses give seven names, the last being File1 again, which
        // shows that the round closes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // Command3 stays disabled for a KORVAL file and is passed over.
    QCOMPARE(visited,
             (QStringList{"File1", "Command2", "Command4", "Command1", "Label1", "Image2", "File1"}));
}

void Form1KeyboardTest::keysOpenThePageFromTheLinkAndTheLogo_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return on Label1") << "Label1" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Space on Label1") << "Label1" << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter on Label1") << "Label1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Return on Image2") << "Image2" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Space on Image2") << "Image2" << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void Form1KeyboardTest::keysOpenThePageFromTheLinkAndTheLogo() {
    QFETCH(QString, link);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget* target = control(link);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one call: a key that acted on both press and release would open the page twice.
    QCOMPARE(StandInShell::calls().size(), std::size_t(1));
    QCOMPARE(StandInShell::calls().front().operation, std::string("Open"));
    QCOMPARE(StandInShell::calls().front().file, std::string(VEXARO_WEB_PAGE_URL));
    QVERIFY(boxes_.shown.empty());
}

void Form1KeyboardTest::theFocusedControlShowsASolidFrame_data() {
    QTest::addColumn<QColor>("line");
    QTest::newRow("Label1") << QColor(0x80, 0x80, 0xFF);
    QTest::newRow("Image2") << QColor(Qt::white);
    // The file list: its frame in the highlight colour, where the row's text colour alone changed.
    QTest::newRow("File1") << QColor();
}

// A mark the eye finds: two whole lines of pixels along the top edge in the mark's colour, where
// a 1-pixel dotted line, or none, was.
void Form1KeyboardTest::theFocusedControlShowsASolidFrame() {
    QFETCH(QColor, line);
    QWidget* target = control(QString::fromLatin1(QTest::currentDataTag()));
    // The row without a colour stands for the palette's highlight, which is read from the control
    // itself because it depends on the style and palette in use.
    if (!line.isValid()) line = target->palette().color(QPalette::Active, QPalette::Highlight);
    // Grabs the control's rectangle out of the window, so the count is of what the window really
    // shows there. Two pixels at either end are left out, which keeps the corners from deciding
    // the result.
    auto topRows = [&] {
        const QImage image =
            window_->grab(QRect(target->mapTo(window_.get(), QPoint()), target->size())).toImage();
        int marked = 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x) marked += image.pixelColor(x, y) == line ? 1 : 0;
        return marked;
    };
    // The most that topRows() can count: two rows, each four pixels short of the width. A control
    // 104 pixels wide gives 200.
    const int whole = 2 * (target->width() - 4);
    // The file list has the focus when the window opens.
    control(QStringLiteral("Command4"))->setFocus(Qt::TabFocusReason);
    // Measured with the focus elsewhere, to show that the line comes from the focus and is not
    // part of the control's usual look.
    const int unfocused = topRows();
    target->setFocus(Qt::TabFocusReason);
    const int focused = topRows();
    // With the 200 of that example, the focused count must be exactly 200, so a gap or a dotted
    // line fails, and the unfocused one must stay below 100, which leaves room for stray pixels of
    // the same colour.
    QVERIFY2(focused == whole && unfocused < whole / 2,
             qPrintable(QStringLiteral("%1 of %2 pixels marked, %3 without the focus")
                            .arg(focused)
                            .arg(whole)
                            .arg(unfocused)));
}

void Form1KeyboardTest::otherKeysOnTheLinkOpenNothing() {
    QWidget* link = control(QStringLiteral("Label1"));
    link->setFocus(Qt::TabFocusReason);
    // A letter, Escape and an arrow key stand for the keys that must not act as a press.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Down}) QTest::keyClick(link, key);
    QVERIFY(StandInShell::calls().empty());
}

void Form1KeyboardTest::clickingTheLinkLeavesTheFocusWhereItWas() {
    QWidget* list = control(QStringLiteral("File1"));
    // The rest of the test only means something if the list holds the focus at the start.
    QCOMPARE(QApplication::focusWidget(), list);
    for (const char* name : {"Label1", "Image2"}) {
        QWidget* link = control(QLatin1String(name));
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    }
    // Both clicks have to open the page; otherwise the focus would stay on the list merely because
    // nothing happened.
    QCOMPARE(StandInShell::calls().size(), std::size_t(2));
    QCOMPARE(QApplication::focusWidget(), list);
}

void Form1KeyboardTest::screenReadersFindANameForEachListPictureAndTheLink_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("Drive1") << "Unidad de la carpeta de trabajo"
                            << "Muestra la unidad en la que está la carpeta de trabajo.";
    QTest::newRow("Dir1") << "Carpetas de la carpeta de trabajo"
                          << "Muestra la ruta de la carpeta de trabajo y sus subcarpetas.";
    QTest::newRow("File1")
        << "Archivos de combinaciones"
        << "Archivos .txt, .asc y .lot de la carpeta de trabajo; elija uno para verificarlo.";
    // Pictures that are not links are expected to have a name and an empty description.
    QTest::newRow("Image1") << "VEXARO, conversor de combinaciones 6/49"
                            << "";
    QTest::newRow("Image3") << "Globo terráqueo"
                            << "";
    QTest::newRow("Label1") << "Descubre el proyecto del programa KORVAL"
                            << "Enlace: abre la web del programa KORVAL en el navegador.";
    QTest::newRow("Image2") << "Logotipo de KORVAL"
                            << "Enlace: abre la web oficial del programa KORVAL en el navegador.";
}

void Form1KeyboardTest::screenReadersFindANameForEachListPictureAndTheLink() {
    QFETCH(QString, name);
    QFETCH(QString, description);
    // The row's tag is the control's object name, so renaming a row breaks the lookup.
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    // Qt keeps and frees this interface itself; the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    // The name set on the widget is checked for every row, the drop-down list included, as the
    // next check leaves that one out.
    QCOMPARE(widget->accessibleName(), name);
    // Qt on Linux announces a drop-down list by the entry it shows, the drive, and leaves the set
    // name to the desktop's reader; every other control is announced by the name itself.
    if (!widget->inherits("QComboBox")) QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

void Form1KeyboardTest::screenReadersPressTheLinkAndTheLogo_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("Label1") << "Label1";
    QTest::newRow("Image2") << "Image2";
}

void Form1KeyboardTest::screenReadersPressTheLinkAndTheLogo() {
    QFETCH(QString, link);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control(link));
    QVERIFY(accessible != nullptr);
    // The role is what makes a reader announce a link instead of plain text or a picture.
    QCOMPARE(accessible->role(), QAccessible::Link);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions != nullptr);
    // Press must be the only action on offer, so a reader has one unambiguous way to follow the
    // link.
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // Goes through the accessibility interface with no key, click or focus set by the test, and
    // must lead to the same single opening of the page.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(StandInShell::calls().size(), std::size_t(1));
    QCOMPARE(StandInShell::calls().front().file, std::string(VEXARO_WEB_PAGE_URL));
}

QTEST_MAIN(Form1KeyboardTest)
#include "form1_keyboard_test.moc"
