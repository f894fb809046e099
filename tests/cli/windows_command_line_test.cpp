// How vexaro-cli.exe splits the command line Windows hands it, and which arguments it expands.
#include "cli/windows_command_line.h"

#include <gtest/gtest.h>

namespace vexaro::cli {
namespace {

// The arguments as text|quoted, one per line, to compare whole.
std::wstring shown(const std::vector<CommandLineArgument>& arguments) {
    std::wstring text;
    for (const CommandLineArgument& argument : arguments)
        text += argument.text + (argument.quoted ? L"|q\n" : L"|\n");
    return text;
}

TEST(WindowsCommandLine, SplitsAsTheCRuntimeDoes) {
    const struct {
        std::wstring line;
        std::wstring arguments;
    } cases[] = {
        {L"vexaro-cli.exe", L""},
        {L"vexaro-cli.exe   ", L""},
        {L"vexaro-cli.exe convert *.LOT", L"convert|\n*.LOT|\n"},
        {L"vexaro-cli.exe\tverify \t A.LOT", L"verify|\nA.LOT|\n"},
        // The program's name ends at a blank outside quotes; its backslashes are plain.
        {L"\"C:\\Program Files\\vexaro-cli.exe\" verify A.LOT", L"verify|\nA.LOT|\n"},
        {L"C:\\VEXARO\\vexaro-cli.exe\\ verify", L"verify|\n"},
        {L"x \"mis apuestas.LOT\" \"*.LOT\"", L"mis apuestas.LOT|q\n*.LOT|q\n"},
        {L"x SOR\"TEO 1\".ASC", L"SORTEO 1.ASC|q\n"},
        {L"x \"\"", L"|q\n"},
        {L"x C:\\juegos\\*.LOT", L"C:\\juegos\\*.LOT|\n"},
        // Backslashes before a quote: 2n give n and the quote counts, 2n+1 give n and a literal quote.
        {L"x \"C:\\juegos\\\\\" B", L"C:\\juegos\\|q\nB|\n"},
        {L"x a\\\"b", L"a\"b|\n"},
        {L"x a\\\\\\\"b c", L"a\\\"b|\nc|\n"},
        {L"x \"a\"\"b\" c", L"a\"b|q\nc|\n"},
        {L"x \"sin cerrar *.LOT", L"sin cerrar *.LOT|q\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(splitCommandLine(c.line)), c.arguments) << c.line.size();
}

TEST(WindowsCommandLine, OnlyUnquotedWildcardsAreExpanded) {
    const struct {
        CommandLineArgument argument;
        bool pattern;
    } cases[] = {
        {{L"*.LOT", false}, true}, {{L"SORTEO?.ASC", false}, true},  {{L"C:\\juegos\\*", false}, true},
        {{L"*.LOT", true}, false}, {{L"APUESTA.LOT", false}, false}, {{L"--force", false}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWildcardPattern(c.argument), c.pattern) << c.argument.text.size();
}

// Arguments written with | between them, quotes as typed; the expanded ones marked with !.
TEST(WindowsCommandLine, AnOptionAndItsValueAreNeverExpanded) {
    const struct {
        std::wstring line;
        std::wstring expanded;
    } cases[] = {
        {L"x to-legal --output K*.ASC *.LOT", L"to-legal|--output|K*.ASC|*.LOT!|"},
        {L"x to-legal --output=K*.ASC K?.LOT", L"to-legal|--output=K*.ASC|K?.LOT!|"},
        {L"x check --html --output R*.html --format text --max-faults 3 *.ASC",
         L"check|--html|--output|R*.html|--format|text|--max-faults|3|*.ASC!|"},
        // After "--" every argument is a name, even one that looks like an option.
        {L"x convert -- --output *.LOT -x*.ASC", L"convert|--|--output|*.LOT!|-x*.ASC!|"},
        // The tool reads a quoted "--output" as the option: its value stays as written.
        {L"x convert \"--output\" *.LOT", L"convert|--output|*.LOT|"},
        {L"x convert *.LOT --force", L"convert|*.LOT!|--force|"},
        // The short forms, from the same table of options.
        {L"x to-legal -o K*.ASC *.LOT", L"to-legal|-o|K*.ASC|*.LOT!|"},
        {L"x to-legal -fo K*.ASC *.LOT", L"to-legal|-fo|K*.ASC|*.LOT!|"},
        {L"x to-legal -oK*.ASC *.LOT", L"to-legal|-oK*.ASC|*.LOT!|"},
        {L"x split -m 8 *.ASC", L"split|-m|8|*.ASC!|"},
        {L"x draw --numbers 3,11,19,27,38,45 -c 1? *.ASC", L"draw|--numbers|3,11,19,27,38,45|-c|1?|*.ASC!|"},
        {L"x import -fe *.TXT", L"import|-fe|*.TXT!|"},
        {L"x fix --sin-repetidas *.ASC", L"fix|--sin-repetidas|*.ASC!|"},
    };
    for (const auto& c : cases) {
        const std::vector<CommandLineArgument> arguments = splitCommandLine(c.line);
        const std::vector<bool> expand = patternsToExpand(arguments);
        std::wstring shownExpanded;
        for (std::size_t i = 0; i < arguments.size(); ++i)
            shownExpanded += arguments[i].text + (expand[i] ? L"!|" : L"|");
        EXPECT_EQ(shownExpanded, c.expanded) << c.line.size();
    }
}

TEST(WindowsCommandLine, ANoMatchNamesThePattern) {
    EXPECT_EQ(noMatchMessage("*.LOT"), "Ningún archivo coincide con «*.LOT».");
    EXPECT_EQ(noMatchMessage("C:\\juegos\\S?RTEO.ASC"),
              "Ningún archivo coincide con «C:\\juegos\\S?RTEO.ASC».");
}

}  // namespace
}  // namespace vexaro::cli
