// The shell layer on its own: the entry is bound once, at the first call, and the desktop's
// opener gets the address as one argument that no shell reads.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifndef _WIN32
#include <sys/wait.h>

#include <cerrno>
#endif

#include "runtime/failure.h"
#include "runtime/shell.h"
#include "tests/support/stand_ins.h"

using vexaro::runtime::ShellExecuteEntry;
using vexaro::runtime::ShellLayer;
using vexaro::testing::StandInShell;

class ShellLayerTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { StandInShell::reset(); }
    void bindsAtTheFirstCallAndKeepsTheEntry();
    void aFailedBindingThrowsAndIsTriedAgain();
#ifndef _WIN32
    void theOpenerGetsTheAddressAsOneArgument_data();
    void theOpenerGetsTheAddressAsOneArgument();
    void noFinishedOpenerStaysBehind();
#endif
};

void ShellLayerTest::bindsAtTheFirstCallAndKeepsTheEntry() {
    ShellLayer shell(&StandInShell::bind);
    // Building the layer must not call the binder yet; the count of 0 below checks the same from
    // the other side.
    QVERIFY(!shell.isBound());
    QCOMPARE(StandInShell::bindings(), 0);
    // Only its address matters, as a window handle that can be recognised in the recorded call.
    int window = 0;
    shell.execute(&window, "Open", "https://korval.example/korval", nullptr, nullptr, 0);
    // Differs from the first call in file, folder and show command, so a swapped or remembered
    // argument would show in the checks below.
    shell.execute(&window, "Open", "https://korval.example/otra", nullptr, "C:\\", 5);
    QVERIFY(shell.isBound());
    QCOMPARE(StandInShell::bindings(), 1);
    QCOMPARE(StandInShell::calls().size(), std::size_t(2));
    QCOMPARE(StandInShell::calls()[0].window, static_cast<void*>(&window));
    QCOMPARE(StandInShell::calls()[0].file, std::string("https://korval.example/korval"));
    QCOMPARE(StandInShell::calls()[1].file, std::string("https://korval.example/otra"));
    QVERIFY(StandInShell::calls()[1].nullParameters);
    QVERIFY(!StandInShell::calls()[1].nullDirectory);
    QCOMPARE(StandInShell::calls()[1].showCommand, 5);
}

void ShellLayerTest::aFailedBindingThrowsAndIsTriedAgain() {
    int attempts = 0;
    ShellLayer shell([&]() -> ShellExecuteEntry {
        ++attempts;
        return attempts == 1 ? nullptr : StandInShell::bind();
    });
    QVERIFY_THROWS_EXCEPTION(
        vexaro::runtime::Failure,
        shell.execute(nullptr, "Open", "https://korval.example/korval", nullptr, nullptr, 0));
    QVERIFY(!shell.isBound());
    QVERIFY(StandInShell::calls().empty());
    shell.execute(nullptr, "Open", "https://korval.example/korval", nullptr, nullptr, 0);
    shell.execute(nullptr, "Open", "https://korval.example/korval", nullptr, nullptr, 0);
    QCOMPARE(attempts, 2);
    QCOMPARE(StandInShell::calls().size(), std::size_t(2));
}

#ifndef _WIN32
// Qt Test pairs this with the test of the same name by its _data ending and runs that test once
// for each row.
void ShellLayerTest::theOpenerGetsTheAddressAsOneArgument_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("plain") << QByteArray("https://korval.example/korval");
    // A shell reading this address would split it at the space, the & and the | and would run the
    // touch command.
    QTest::newRow("shell characters")
        << QByteArray("https://korval.example/korval?a=1&b=$(touch hecho);c='d' e|f");
}

void ShellLayerTest::theOpenerGetsTheAddressAsOneArgument() {
    QFETCH(QByteArray, address);
    // A stand-in opener first on the path: it writes each argument it gets on a line of its own.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString log = folder.filePath(QStringLiteral("arguments"));
    QFile opener(folder.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // Writes under another name and then renames, so the waiting test cannot see the log half
    // written.
    opener.write(
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OPENER_LOG.part\"\n"
        "mv \"$OPENER_LOG.part\" \"$OPENER_LOG\"\n");
    // Closing flushes the script to disk, and Linux refuses to run a file that is still open for
    // writing.
    opener.close();
    QVERIFY(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The old path stays behind the folder because the script itself needs mv from it.
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    qputenv("OPENER_LOG", QFile::encodeName(log));
    const QString previous = QDir::currentPath();
    // If a shell did run the touch command, its file would land here, where the last check looks.
    QDir::setCurrent(folder.path());

    ShellLayer shell;
    shell.execute(nullptr, "Open", address.constData(), nullptr, nullptr, 0);

    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(log) && waited.elapsed() < 10000) QTest::qWait(20);
    // Put back before the checks, since a failed QVERIFY or QCOMPARE returns from the function at
    // once.
    qputenv("PATH", path);
    QDir::setCurrent(previous);
    QFile written(log);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // One line means one argument; a split address would give several.
    QCOMPARE(written.readAll(), address + '\n');
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("hecho"))));
}

// A click leaves this process no child: neither an opener still running nor, once it has ended,
// a defunct one waiting to be collected.
void ShellLayerTest::noFinishedOpenerStaysBehind() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString done = folder.filePath(QStringLiteral("done"));
    QFile opener(folder.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$OPENER_LOG\"\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    qputenv("OPENER_LOG", QFile::encodeName(done));

    ShellLayer shell;
    for (int click = 0; click < 2; ++click) {
        // Without this the second round would find the first round's file and stop waiting too
        // early.
        QFile::remove(done);
        QVERIFY(shell.execute(nullptr, "Open", "https://korval.example/korval", nullptr, nullptr, 0) !=
                nullptr);
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(done) && waited.elapsed() < 10000) QTest::qWait(20);
        QVERIFY2(QFile::exists(done), "the opener did not run");
        // Time for the opener to end after it wrote its file.
        QTest::qWait(200);
        errno = 0;
        // WNOHANG makes 0 mean a child still running and a process id mean an ended one just
        // collected. Only -1 with ECHILD says there is no child, so errno is saved before anything
        // else can change it.
        const pid_t left = waitpid(-1, nullptr, WNOHANG);
        const int reason = errno;
        QVERIFY2(left == -1 && reason == ECHILD,
                 qPrintable(QStringLiteral("click %1 left child %2 behind").arg(click + 1).arg(left)));
    }
    qputenv("PATH", path);
}
#endif

// Makes an application object without a GUI, so the test runs where there is no display.
QTEST_GUILESS_MAIN(ShellLayerTest)
#include "shell_layer_test.moc"
