// The real vexaro-cli converting into faults a user or an attacker can arrange: a full disk, a file
// size limit, folders it may not change, symbolic links, signals and many runs at once. Every row
// checks the same things afterwards: the source untouched, the old target as it was (or replaced
// as it should be), no temporary file, the exact Spanish message, and the next conversion working
// once the fault is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/check/json_counts.h"
#include "tests/cli/fault_scene.h"
#include "tests/support/child_process.h"

namespace vexaro::cli {
namespace {

using testing::Child;
using testing::ChildOptions;
using testing::ChildResult;

// The other user to whom rows hand a planted or old target, and the owner that rows setting
// expectedOwner look for after the replacement.
constexpr uid_t kNobody = 65534;

// What one run into the fault gives.
struct Expectation {
    // Rows fill these members by position: {0, 0, "", true} reads as status 0, no signal, nothing
    // on standard error, target replaced. A new member belongs at the end, or the values in
    // existing rows shift to other members.
    int exitStatus = 1;  // -1 when a signal ends the program
    int signal = 0;
    std::string errors;            // the whole standard error
    bool replaced = false;         // the target holds the new conversion (else: the old target as it was)
    bool leavesTemporary = false;  // only SIGKILL may; the next conversion must clear it
    // While this is null the test derives the output: the target's name and a line end at status
    // 0, nothing at any other status.
    const char* out = nullptr;     // the whole standard output, where it is not the target's name
};

// The function pointers accept only lambdas without captures, so whatever one step leaves for the
// next has to travel in the Scene.
struct Row {
    const char* name;
    // The text is shown as the reason when the row is skipped for want of root.
    const char* needsRoot;  // why the row needs root, or null
    // Applies to the run into the fault and to the next conversion alike.
    bool asNobody;
    void (*arrange)(Scene&);
    // Gives one result per process started; each is held against the same expectation.
    std::vector<ChildResult> (*act)(Scene&, const ChildOptions&);
    Expectation expected;
    // Runs after the checks on the fault and must remove whatever would make an ordinary
    // conversion fail.
    void (*clear)(Scene&);
};

// Opens with the full stop that closes the reason before it. The strings that kRows uses must stay
// defined above it, because objects in one source file are initialised in the order of their
// definitions.
const std::string kCannotWriteTail = ". No se ha creado ni modificado ningún archivo.\n";

std::vector<ChildResult> convertOnce(Scene& scene, const ChildOptions& options) {
    return {scene.convert(options)};
}

// Starts a conversion of the large source and sends `signalNumber` once its temporary file shows.
// The child shares this thread's CPU at the lowest priority, so however busy the machine, the
// conversion cannot get far between the moment the file shows and the signal.
template <int signalNumber>
std::vector<ChildResult> signalDuringConversion(Scene& scene, const ChildOptions& options) {
    // Has to exist before the child starts, since its CPU number goes into the child's options,
    // and it stays in force until the child has been waited for.
    const testing::PinnedToOneCpu pinned;
    ChildOptions slowed = options;
    slowed.sharedCpu = pinned.cpu();
    const std::unique_ptr<Child> child = scene.start(slowed);
    // If no temporary file shows, nothing is sent: the child runs to its own end and the row fails
    // on the signal it expected.
    if (scene.waitForTemporaryFile(child->pid())) ::kill(child->pid(), signalNumber);
    return {child->finish()};
}

// Starts every run before waiting for any, so that they compete for the same source and target.
// Each must still succeed and print the target's name.
template <int count>
std::vector<ChildResult> convertAtOnce(Scene& scene, const ChildOptions& options) {
    std::vector<std::unique_ptr<Child>> children;
    children.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) children.push_back(scene.start(options));
    std::vector<ChildResult> results;
    results.reserve(children.size());
    // Waiting belongs in this second loop; in the first one it would make the runs follow one
    // another.
    for (auto& child : children) results.push_back(child->finish());
    return results;
}

std::vector<ChildResult> watchTheTemporaryFileAppear(Scene& scene, const ChildOptions& options) {
    // The watch must be set before the run starts, or the creation of the file could be missed.
    TemporaryFileWatch watch(scene.folder());
    ChildResult result = scene.convert(options);
    // The watch ends with this function, so what it saw is copied to the scene, where the test
    // body reads it.
    scene.temporaryModeSeen = watch.firstModeSeen();
    scene.temporaryGroupSeen = watch.firstGroupSeen();
    // Without this failure a missed file would pass unnoticed, because the test body skips the
    // mode check when the mode is negative.
    if (scene.temporaryModeSeen < 0) ADD_FAILURE() << "no temporary file was seen";
    return {result};
}

// The same with the run slowed on the watching thread's CPU: the watch looks at the file the moment
// it is created, before the run can change it.
std::vector<ChildResult> watchTheTemporaryFileBeBorn(Scene& scene, const ChildOptions& options) {
    const testing::PinnedToOneCpu pinned;  // the watch's thread, started below, shares it
    ChildOptions slowed = options;
    slowed.sharedCpu = pinned.cpu();
    return watchTheTemporaryFileAppear(scene, slowed);
}

// For rows whose next conversion must work in the very state the first run left.
void nothingMore(Scene&) {}

// For rows where something other than a regular file holds the target's name: conversions are
// refused until that name is free.
void removeTheTarget(Scene& s) {
    s.removeTarget();
}

// Runs the row's own command instead of the usual conversion. The next conversion is still the
// usual one, so the row's scene must suit both.
std::vector<ChildResult> runTheCommand(Scene& scene, const ChildOptions& options) {
    return {scene.runCommand(options)};
}

// Continues a sentence: the row's message supplies the name of the source and the comma before it.
const std::string kSameFile = "que nunca se modifica. No se ha creado ni modificado ningún archivo.\n";

// `what` carries its own Spanish article, as in "un socket", because it is placed directly after
// "hay".
std::string notRegular(const std::string& target, const std::string& what) {
    return "vexaro-cli: No se puede crear el archivo «" + target + "»: con ese nombre hay " + what +
           ", no un archivo normal, y nunca se sustituye. No se ha escrito nada.\n";
}

// /dev/null itself, in a mount namespace of the run's own where /dev is a tmpfs holding a
// /dev/null of its own: whatever happens to it stays there. The run prints its status and what
// /dev/null is afterwards.
const char* const kDevNullRun =
    "unshare -m sh -c 'mount -t tmpfs -o mode=755 none /dev && mknod -m 666 /dev/null c 1 3 && "
    "\"$CLI\" to-legal --output /dev/null A.LOT; echo \"$? $(stat -c %F /dev/null)\"'";

// check --json on a name of characters that show as nothing, each spelled out.
const std::string kHiddenCharactersJson =
    "{\"files\":[{\"file\":\"A\\u00ad\\u2060\\ufeff\\udb40\\udc41\\u202e.LOT\",\"format\":\"KORVAL\","
    "\"formatFrom\":\"firstLine\",\"firstLineLength\":2,\"findings\":[],\"unlisted\":0,\"unlistedFaults\":0,"
    "\"notes\":[],\"combinations\":1,\"combinationsWithoutFault\":1,\"faultCount\":0,\"warningCount\":0," +
    check::testing::jsonKindCounts() +
    ",\"unorderedCombinations\":0,\"lines\":6,\"lineEnds\":{\"crLf\":6,\"lfOnly\":0,\"crOnly\":0,"
    "\"missingFinal\":false},\"byteOrderMark\":false,\"utf16\":false}]}\n";

const Row kRows[] = {
    {"FullDisk",
     "only root can mount the small tmpfs that fills up",
     false,
     [](Scene& s) {
         s.mountSmallDisk(std::size_t{256} * 1024);
         // A combination takes 24 bytes in the source (six lines of two digits and CR LF) and 14
         // once converted. 8192 of them fill 192 KiB of the 256 KiB disk, and the 112 KiB of
         // output do not fit in the rest.
         s.writeSource(8192);
         s.writeOldTarget(0644);
     },
     convertOnce,
     {1, 0,
      "vexaro-cli: No se puede escribir el archivo «A.LOT.ASC»: no queda espacio en el disco" +
          kCannotWriteTail},
     [](Scene& s) { s.growDisk(std::size_t{8} * 1024 * 1024); }},
    {"FileSizeLimit",
     nullptr,
     false,
     [](Scene& s) {
         s.writeSource(10000);
         s.writeOldTarget(0644);
         // 10000 combinations convert to 140000 bytes, well past this limit of 65536.
         s.fileSizeLimit = 64LL * 1024;
     },
     convertOnce,
     {1, 0,
      "vexaro-cli: No se puede escribir el archivo «A.LOT.ASC»: el archivo supera el tamaño máximo "
      "permitido" +
          kCannotWriteTail},
     [](Scene& s) { s.fileSizeLimit = -1; }},
    {"ReadOnlyFolder",
     nullptr,
     true,
     [](Scene& s) {
         s.writeSource(3);
         s.writeOldTarget(0666);
         // Closed only after both files are written. The old target is writable by all, so it is
         // the folder's mode that stops the run.
         s.setFolderMode(0555);
     },
     convertOnce,
     {1, 0,
      "vexaro-cli: No se puede crear el archivo «A.LOT.ASC»: no tiene permiso para ello. No se ha escrito "
      "nada.\n"},
     [](Scene& s) { s.setFolderMode(0777); }},
    {"StickyFolderOthersTarget",
     "a target owned by another user needs root to arrange",
     true,
     [](Scene& s) {
         s.writeSource(3);
         s.writeOldTarget(0666);  // root's, writable by all, in a folder where only its owner may replace it
         // In a sticky folder anyone may create a file, but only the file's owner, the folder's
         // owner or root may rename over it. The run therefore fails at the replacement, and not
         // when it creates its temporary file.
         s.setFolderMode(01777);
     },
     convertOnce,
     {1, 0,
      "vexaro-cli: No se puede escribir el archivo «A.LOT.ASC»: no tiene permiso para ello" +
          kCannotWriteTail},
     [](Scene& s) { s.giveTargetTo(kNobody); }},
    {"SymbolicLinkAtTheTarget",
     nullptr,
     true,
     [](Scene& s) {
         s.writeSource(3);
         s.writeVictim();
         s.linkTargetTo("VICTIM");
     },
     convertOnce,
     {0, 0, "", true},
     nothingMore},
    {"SymbolicLinksAtTheTemporaryNames",
     nullptr,
     true,
     [](Scene& s) {
         s.writeSource(3);
         s.writeOldTarget(0666);
         s.writeVictim();
         s.linkTemporaryNamesToVictim = true;
     },
     convertOnce,
     {0, 0, "", true},
     nothingMore},
    {"PrivateTargetStaysPrivateWhileWritten",
     nullptr,
     false,
     [](Scene& s) {
         // About 2.8 MB of output, so that the temporary file exists long enough for the watch to
         // see it.
         s.writeSource(200000);
         s.writeOldTarget(0600);
     },
     watchTheTemporaryFileAppear,
     {0, 0, "", true},
     nothingMore},
    {"AnotherGroupsTargetIsNeverOpenToTheCreatorsGroup",
     "a target of another user and group needs root to arrange",
     false,
     [](Scene& s) {
         s.writeSource(200000);
         s.writeOldTarget(0640);
         s.giveTargetTo(kNobody);  // nobody:nogroup 0640, replaced by root, whose group is 0
         s.setFolderMode(0755);    // root's own folder: nobody else put the target there
         s.expectedOwner = kNobody;
         s.closedToTheCreatorsGroup = true;
     },
     watchTheTemporaryFileBeBorn,
     {0, 0, "", true},
     nothingMore},
    {"RootReplacesAnotherUsersSetuidTarget",
     "the conversion must run as root",
     false,
     [](Scene& s) {
         s.writeSource(3);
         s.writeOldTarget(04755);
         s.giveTargetTo(kNobody);
         s.setFolderMode(0755);
         // The set-user-ID bit must be gone from the new file, 04755 becoming 0755, while the
         // owner stays the same.
         s.expectedMode = 0755;
         s.expectedOwner = kNobody;
     },
     convertOnce,
     {0, 0, "", true},
     nothingMore},
    {"TargetNameOf255Bytes",
     nullptr,
     false,
     [](Scene& s) {
         // 247 letters and ".LOT" make 251 bytes, and ".ASC" brings the target to 255, the longest
         // name common Linux file systems take. Nothing can be appended to it to form a temporary
         // name.
         s.nameSource(std::string(247, 'L') + ".LOT");
         s.writeSource(3);
         s.writeOldTarget(0640);
     },
     convertOnce,
     {0, 0, "", true},
     nothingMore},
    {"CheckHtmlOverItsSource",
     nullptr,
     false,
     [](Scene& s) {
         s.writeSource(3);
         s.writeOldTarget(0644);
         s.command = {"check", "--html", "--output", "A.LOT", "A.LOT"};
     },
     runTheCommand,
     {2, 0,
      "vexaro-cli: No se puede escribir el archivo «A.LOT»: es el mismo archivo que se lee, «A.LOT», " +
          kSameFile},
     nothingMore},
    {"CheckHtmlOverItsSourceThroughALink",
     nullptr,
     false,
     [](Scene& s) {
         s.writeSource(3);
         s.writeOldTarget(0644);
         s.linkToSource("L.LOT");
         // The two names differ in spelling, so comparing them as text would not show that they
         // lead to one file.
         s.command = {"check", "--html", "--output", "./A.LOT", "L.LOT"};
     },
     runTheCommand,
     {2, 0,
      "vexaro-cli: No se puede escribir el archivo «./A.LOT»: es el mismo archivo que se lee, «L.LOT», " +
          kSameFile},
     nothingMore},
    {"FifoAtTheTarget",
     nullptr,
     true,
     [](Scene& s) {
         s.writeSource(3);
         s.makeSpecialTarget(S_IFIFO);
     },
     convertOnce,
     {1, 0, notRegular("A.LOT.ASC", "una tubería (FIFO)")},
     removeTheTarget},
    {"SocketAtTheTarget",
     nullptr,
     true,
     [](Scene& s) {
         s.writeSource(3);
         s.makeSpecialTarget(S_IFSOCK);
     },
     convertOnce,
     {1, 0, notRegular("A.LOT.ASC", "un socket")},
     removeTheTarget},
    {"DeviceAtTheTarget",
     "only root makes a device, and only root may replace one",
     false,
     [](Scene& s) {
         s.writeSource(3);
         // The run is root's, so no missing permission can cause the refusal: it has to come from
         // the kind of file.
         s.makeSpecialTarget(S_IFCHR);
     },
     convertOnce,
     {1, 0, notRegular("A.LOT.ASC", "un dispositivo de caracteres")},
     removeTheTarget},
    {"DevNullInAPrivateMountNamespace",
     "a mount namespace of its own needs root",
     false,
     [](Scene& s) {
         s.writeSource(3);
         s.writeOldTarget(0644);
         // Even root may be denied a mount namespace, in a container for instance, so this is
         // tried first and the row skipped if it fails.
         if (testing::runChild("/bin/sh", {"-c", "unshare -m true"}).exitStatus != 0)
             s.skipReason = "unshare -m is not allowed here";
         // The status expected below is 0 because the shell ends with echo; the program's own
         // status is the 1 at the start of the expected output.
         s.command = {"sh", "-c", kDevNullRun};
     },
     runTheCommand,
     {0, 0, notRegular("/dev/null", "un dispositivo de caracteres"), false, false,
      "1 character special file\n"},
     nothingMore},
    {"PlantedTargetInAStickyFolder",
     "a target of another user needs root to arrange",
     false,
     [](Scene& s) {
         s.writeSource(3);
         s.plantTarget(kNobody, 01777, 0);  // root's sticky folder, nobody's 0666 file with an access list
     },
     convertOnce,
     {0, 0, "", true},
     nothingMore},
    {"PlantedTargetInAThirdUsersFolder",
     "a target of another user needs root to arrange",
     false,
     [](Scene& s) {
         s.writeSource(3);
         s.plantTarget(kNobody, 0777, 4321);  // a third user's folder, open to all
     },
     convertOnce,
     {0, 0, "", true},
     nothingMore},
    {"InvisibleCharacterInTheName",
     nullptr,
     true,
     [](Scene& s) {
         // U+200B is E2 80 8B in UTF-8, printed as the octal escapes \342\200\213. The row spells
         // out its output because the target's raw name would not match.
         s.nameSource("APUES\u200BTA.LOT");
         s.writeSource(3);
     },
     convertOnce,
     {0, 0, "", true, false, "APUES\\342\\200\\213TA.LOT.ASC\n"},
     nothingMore},
    {"InvisibleCharactersInTheJson",
     nullptr,
     true,
     [](Scene& s) {
         // U+E0041 lies beyond 16 bits, so JSON needs a surrogate pair: less 0x10000 it is
         // 0xD0041, whose upper ten bits give udb40 and lower ten udc41.
         s.nameSource("A\u00AD\u2060\uFEFF\U000E0041\u202E.LOT");
         s.writeSource(1);
         s.writeOldTarget(0666);
         s.command = {"check", "--json", "--", "A\u00AD\u2060\uFEFF\U000E0041\u202E.LOT"};
     },
     runTheCommand,
     {0, 0, "", false, false, kHiddenCharactersJson.c_str()},
     nothingMore},
    {"AnotherLetterCaseOfTheSourceOnADiskThatFoldsCase",
     "only root mounts the FUSE disk that folds case",
     false,
     [](Scene& s) {
         // Mounted before the files are written, so that they lie on the disk that folds case.
         s.mountFoldingDisk();
         s.nameSource("APUESTA.LOT");
         s.writeSource(5);
         s.writeOldTarget(0644);
         s.command = {"to-legal", "--output", "apuesta.lot", "APUESTA.LOT"};
     },
     runTheCommand,
     {1, 0,
      "vexaro-cli: No se puede escribir el archivo «apuesta.lot»: este disco no distingue las mayúsculas de "
      "las minúsculas, y con ese nombre está el archivo que se lee, «APUESTA.LOT», " +
          kSameFile},
     nothingMore},
    {"SigtermInA4070ByteFolder",
     nullptr,
     false,
     [](Scene& s) {
         // Linux takes paths of up to 4095 bytes, which leaves 25 for a slash and a name. A
         // temporary name of more than 24 bytes can be reached only by a relative path.
         s.deepenFolder(4070);
         s.writeLargeSourceAndOldTarget();
     },
     signalDuringConversion<SIGTERM>,
     {-1, SIGTERM, ""},
     nothingMore},
    {"Sigint",
     nullptr,
     false,
     [](Scene& s) { s.writeLargeSourceAndOldTarget(); },
     signalDuringConversion<SIGINT>,
     {-1, SIGINT, ""},
     nothingMore},
    {"Sigterm",
     nullptr,
     false,
     [](Scene& s) { s.writeLargeSourceAndOldTarget(); },
     signalDuringConversion<SIGTERM>,
     {-1, SIGTERM, ""},
     nothingMore},
    {"Sighup",
     nullptr,
     false,
     [](Scene& s) { s.writeLargeSourceAndOldTarget(); },
     signalDuringConversion<SIGHUP>,
     {-1, SIGHUP, ""},
     nothingMore},
    {"SigkillThenTheNextConversionClearsUp",
     nullptr,
     false,
     [](Scene& s) { s.writeLargeSourceAndOldTarget(); },
     signalDuringConversion<SIGKILL>,
     {-1, SIGKILL, "", false, true},
     nothingMore},
    {"TwoAtOnce",
     nullptr,
     false,
     [](Scene& s) {
         s.writeSource(100000);
         s.writeOldTarget(0640);
     },
     convertAtOnce<2>,
     {0, 0, "", true},
     nothingMore},
    {"FiftyAtOnce",
     nullptr,
     false,
     [](Scene& s) {
         s.writeSource(20000);
         s.writeOldTarget(0640);
     },
     convertAtOnce<50>,
     {0, 0, "", true},
     nothingMore},
};

// Rows print as their names in test output.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class FaultMatrix : public ::testing::TestWithParam<Row> {};

TEST_P(FaultMatrix, LosesNothingLeavesNothingAndRecovers) {
    const Row& row = GetParam();
    // Decided before the scene exists, so a skipped row arranges nothing.
    if (row.needsRoot && !testing::runningAsRoot()) GTEST_SKIP() << row.name << " skipped: " << row.needsRoot;
    Scene scene;
    row.arrange(scene);
    if (scene.skipReason.size() > 0) GTEST_SKIP() << row.name << ": " << scene.skipReason;

    // Taken after arrange, which may have changed the scene's settings.
    ChildOptions options = scene.options(row.asNobody);
    const std::vector<ChildResult> results = row.act(scene, options);
    for (const ChildResult& result : results) {
        EXPECT_EQ(result.exitStatus, row.expected.exitStatus) << row.name << ": " << result.errors;
        EXPECT_EQ(result.signal, row.expected.signal) << row.name;
        EXPECT_EQ(result.errors, row.expected.errors) << row.name;
        if (row.expected.out)
            EXPECT_EQ(result.out, row.expected.out) << row.name;
        else
            EXPECT_EQ(result.out, row.expected.exitStatus == 0 ? scene.target() + "\n" : "") << row.name;
    }
    scene.expectSourceUntouched(row.name);
    if (scene.temporaryModeSeen >= 0) {
        // No permission bit may go beyond the final mode, even briefly: with a final 0600, a file
        // created 0644 leaves 044 here and fails.
        EXPECT_EQ(scene.temporaryModeSeen & ~scene.finalMode(), 0)
            << row.name << ": the temporary file was created with mode 0" << std::oct
            << scene.temporaryModeSeen;
    }
    // The check above cannot catch this: a final 0640 allows the group bit, but until the file
    // changes group that bit would serve the creator's group instead of the target's.
    if (scene.closedToTheCreatorsGroup) {
        EXPECT_FALSE(scene.temporaryGroupSeen == static_cast<int>(::getegid()) &&
                     (scene.temporaryModeSeen & 040) != 0)
            << row.name << ": the temporary file was created readable by the creator's group, mode 0"
            << std::oct << scene.temporaryModeSeen;
    }
    if (row.expected.replaced) {
        scene.expectTargetConverted(row.name);
    } else {
        scene.expectOldTargetAsItWas(row.name);
    }
    if (row.expected.leavesTemporary) {
        // A kill that came too late would find the temporary file already renamed, and the row
        // would prove nothing about clearing up.
        EXPECT_TRUE(scene.hasTemporaryFile()) << row.name << ": the kill came after the conversion";
    } else {
        scene.expectNoTemporaryFile(row.name);
    }

    row.clear(scene);
    // Built afresh, since clear may have changed settings such as the file size limit.
    options = scene.options(row.asNobody);
    const ChildResult next = scene.convert(options);
    EXPECT_EQ(next.exitStatus, 0) << row.name << ", next conversion: " << next.errors;
    EXPECT_EQ(next.errors, "") << row.name << ", next conversion";
    scene.expectTargetConverted(std::string(row.name) + ", next conversion");
    // For the SIGKILL row this shows that the file left by the killed run has been removed.
    scene.expectNoTemporaryFile(std::string(row.name) + ", next conversion");
}

INSTANTIATE_TEST_SUITE_P(Rows, FaultMatrix, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexaro::cli
